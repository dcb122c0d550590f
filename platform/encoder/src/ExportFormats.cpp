/*
 * Keeps the process-wide list of exporter modules and supplies the default behaviour that modules
 * share through ExporterModuleBase. Registration accepts only modules that answer IExportFormat,
 * and lookups hand out copies of the list. The base class reads an encoder's settings by parameter
 * identifier: FindParamOf searches from the target outwards, ValueOr adds a default,
 * GetOutputVideoInfo turns the values into a stream description, and GetSummary formats that for
 * the user. GetSourceValue goes the other way and answers the same video identifiers from the
 * source sequence.
 */
#include "PresetData.h"

#include "Vantry/ExportFormat.h"

#include "kescore/String.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Vantry {

namespace {

// The mutex guards the list. Modules stand in the order they were first registered, and no two
// share both class id and file type at the time they are added.
struct Registry {
    std::mutex mMutex;
    std::vector<Tov::InterfaceRef<Pell::IExporterModule>> mModules;
};

Registry& TheRegistry()
{
    // Never destroyed: modules may be released by other libraries' static objects at exit.
    static auto* registry = new Registry;
    return *registry;
}

/// The target at the index of the encoder's root list; empty when there is none.
Tov::InterfaceRef<Corv::IExporterParam> TargetAt(IEncoder& inEncoder, std::uint32_t inTarget)
{
    // The index is checked against the count before the entry is fetched. An entry counts as a
    // target only if it is a multi-group, and the one named kPublishMultiGroup is left out
    // although it has that type.
    const auto root = inEncoder.GetParamContainer();
    if (!root || inTarget >= root->GetCount()) return {};
    auto target = root->GetParam(inTarget);
    if (!target || target->GetDataType() != Corv::kExParamType_MultiGroup ||
        target->GetIdentifier() == kPublishMultiGroup)
        return {};
    return target;
}

/// The parameter in the target (then anywhere in the root list, then in the effects).
Tov::InterfaceRef<Corv::IExporterParam> FindParamOf(IEncoder& inEncoder, std::uint32_t inTarget,
                                                    const std::u16string& inIdentifier)
{
    const auto root = inEncoder.GetParamContainer();
    if (!root) return {};
    // The target's own children come first, so when several targets hold the same identifier, the
    // value of the one asked for wins over what a search of the whole root list would find.
    if (const auto target = root->GetParam(inTarget))
        if (const auto children = target->GetChildren())
            if (auto found = children->FindParam(inIdentifier)) return found;
    if (auto found = root->FindParam(inIdentifier)) return found;
    if (const auto effects = inEncoder.GetFilterGroupList()) return effects->FindParam(inIdentifier);
    return {};
}

template <class T>
T ValueOr(IEncoder& inEncoder, std::uint32_t inTarget, const char16_t* inIdentifier, T inDefault)
{
    const auto param = FindParamOf(inEncoder, inTarget, inIdentifier);
    // The default is returned both when the parameter is missing and when GetValue reports
    // failure, so callers can't tell these from a parameter set to that same value.
    Corv::ParamValue<T> value(inDefault);
    return param && param->GetValue(value) ? value.Get() : inDefault;
}

template <class T>
T ValueOr(IEncoder& inEncoder, const char16_t* inIdentifier, T inDefault)
{
    // This overload reads from the target selected at the moment of the call.
    return ValueOr(inEncoder, inEncoder.GetSelectedTarget(), inIdentifier, inDefault);
}

std::u16string Format(const char* inPattern, double inFirst, double inSecond = 0, double inThird = 0)
{
    // All values arrive as double, so patterns must use floating conversions even for whole
    // numbers, such as %.0f for a width. Arguments that the pattern doesn't use are ignored by
    // snprintf. Text is cut at 127 characters.
    char text[128];
    std::snprintf(text, sizeof text, inPattern, inFirst, inSecond, inThird);
    return kescore::ToUTF16(text);
}

} // namespace

Tov::InterfaceRef<Corv::IExporterParam> FindTargetParam(IEncoder& inEncoder, const std::u16string& inIdentifier)
{
    return FindParamOf(inEncoder, inEncoder.GetSelectedTarget(), inIdentifier);
}

Tov::InterfaceRef<IExportFormat> GetExportFormat(const Tov::InterfaceRef<Pell::IExporterModule>& inModule)
{
    return inModule.Query<IExportFormat>();
}

bool RegisterExporterModule(const Tov::InterfaceRef<Pell::IExporterModule>& inModule)
{
    // This check is why code that takes modules from the registry can count on GetExportFormat
    // giving a format.
    if (!GetExportFormat(inModule)) return false;
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mMutex);
    for (auto& module : registry.mModules) {
        if (module == inModule ||
            (module->GetClassID() == inModule->GetClassID() && module->GetFileType() == inModule->GetFileType())) {
            // A module with the same class id and file type is replaced where it stands, so the
            // list neither grows nor changes its order when a module is registered again.
            module = inModule;
            return true;
        }
    }
    registry.mModules.push_back(inModule);
    return true;
}

void UnregisterExporterModule(const Tov::InterfaceRef<Pell::IExporterModule>& inModule)
{
    auto& registry = TheRegistry();
    {
        std::lock_guard lock(registry.mMutex);
        // Only this very object is removed. A module that has since been replaced by another with
        // the same ids is no longer found, and the function returns before it could drop the
        // custom preset now used by its successor.
        if (std::erase(registry.mModules, inModule) == 0) return;
    }
    // Called after the registry's lock is released, so the two pieces of code never hold their
    // locks nested from here.
    detail::ForgetCustomPreset(inModule->GetClassID(), inModule->GetFileType());
}

std::vector<Tov::InterfaceRef<Pell::IExporterModule>> GetRegisteredExporterModules()
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mMutex);
    // The copy holds references of its own, so callers can go through it without the lock while
    // others register or unregister modules.
    return registry.mModules;
}

ExporterModuleBase::ExporterModuleBase(ExporterModuleInfo inInfo, FormatTraits inTraits)
    : mInfo(std::move(inInfo)), mTraits(std::move(inTraits))
{
}

ExporterModuleBase::~ExporterModuleBase() = default;

Tov::InterfaceRef<Corv::IExporterParamList> ExporterModuleBase::CreateSystemTargets()
{
    return Corv::CreateExporterParamList();
}

bool ExporterModuleBase::GetSourceValue(IEncoder& inEncoder, const std::u16string& inParamID, Corv::ParamData& outValue)
{
    const auto sequence = inEncoder.GetSequence();
    if (!sequence) return false;
    const auto rect = sequence->GetFrameRect();
    const auto rate = sequence->GetFrameRate();
    const auto audioRate = sequence->GetAudioFrameRate();
    // Video values need a picture with a real size; otherwise these identifiers fall through to
    // false, as unknown ones do. outValue is written only when the result is true.
    if (sequence->HasVideo() && !rect.IsEmpty()) {
        // The comma expression assigns the value and then returns true. The casts matter: each
        // value is stored in the type that GetOutputVideoInfo later reads for that identifier,
        // such as a 32-bit integer for sizes and a double for the frame rate.
        if (inParamID == u"KOVXVideoWidth") return outValue = std::int32_t(rect.Width()), true;
        if (inParamID == u"KOVXVideoHeight") return outValue = std::int32_t(rect.Height()), true;
        if (inParamID == u"KOVXVideoAspect") {
            const auto par = sequence->GetPixelAspectRatio();
            return outValue = Corv::ParamPoint(par.numerator, par.denominator), true;
        }
        if (inParamID == u"KOVXVideoFieldType") return outValue = std::int32_t(sequence->GetFieldType()), true;
        if (inParamID == u"KOVXVideoFPS" && rate > 0)
            return outValue = double(kesmediatypes::kTicksPerSecond) / double(rate), true;
    }
    if (inParamID == u"KOVXAudioSampleRate" && sequence->HasAudio() && audioRate > 0)
        return outValue = double(kesmediatypes::kTicksPerSecond) / double(audioRate), true;
    return false;
}

bool ExporterModuleBase::GetOutputVideoInfo(IEncoder& inEncoder, std::uint32_t inStream, OutputVideoInfo& outInfo)
{
    // Every target is a stream of the output, numbered as the targets are.
    if (!TargetAt(inEncoder, inStream) || !mInfo.mHasVideo || !inEncoder.GetExportVideo()) return false;
    const auto value = [&]<class T>(const char16_t* inIdentifier, T inDefault) {
        return ValueOr<T>(inEncoder, inStream, inIdentifier, inDefault);
    };
    outInfo.mWidth = value(u"KOVXVideoWidth", 0);
    outInfo.mHeight = value(u"KOVXVideoHeight", 0);
    const double fps = value(u"KOVXVideoFPS", 0.0);
    // The parameter is in frames per second and the result in ticks per frame; adding 0.5 rounds
    // to the nearest tick. The loop below then replaces a rate within one part in 10000 of an
    // exact one. 29.97 is about one part in a million from 30000/1001 and is replaced, while 30 is
    // one part in a thousand away and stays.
    outInfo.mFrameRate = fps > 0 ? kesmediatypes::FrameRate(double(kesmediatypes::kTicksPerSecond) / fps + 0.5)
                                 : kesmediatypes::kFrameRate_Zero;
    // 29.97 and 59.94 are given rounded; their exact rates are known.
    for (const auto exact : {kesmediatypes::kFrameRate_VideoNTSC, kesmediatypes::kFrameRate_Video5994,
                             kesmediatypes::kFrameRate_Video23976})
        if (outInfo.mFrameRate > 0 && std::llabs(outInfo.mFrameRate - exact) < exact / 10000)
            outInfo.mFrameRate = exact;
    const auto aspect = value(u"KOVXVideoAspect", Corv::ParamPoint(1, 1));
    // A ratio with a zero or negative part is ignored, and the one already in outInfo stays.
    if (aspect.x > 0 && aspect.y > 0) outInfo.mPixelAspectRatio = {aspect.x, aspect.y};
    outInfo.mFieldType = std::uint32_t(value(u"KOVXVideoFieldType", 0));
    const double videoMbps = value(u"KOVXVideoBitrate", 0.0);
    const int audioKbps = inEncoder.GetExportAudio() ? value(u"KOVXAudioBitrate", 0) : 0;
    // The sum is in kilobits per second: 10 Mbps of video and 320 kbps of audio give 10320.
    // Negative settings count as 0, which also keeps the conversion to unsigned valid.
    outInfo.mBitRate = std::uint32_t(std::max(0.0, videoMbps * 1000.0) + std::max(audioKbps, 0));
    return true;
}

void ExporterModuleBase::GetSummary(IEncoder& inEncoder, EncoderSummary& outSummary)
{
    // Everything is reset first, so a part the encoder doesn't export stays empty instead of
    // showing an earlier summary.
    outSummary = {};
    outSummary.mFormat = mInfo.mName;
    OutputVideoInfo video;
    if (GetOutputVideoInfo(inEncoder, inEncoder.GetSelectedTarget(), video)) {
        const double fps = video.mFrameRate > 0 ? double(kesmediatypes::kTicksPerSecond) / double(video.mFrameRate) : 0;
        outSummary.mVideo = Format("%.0fx%.0f (%.4g)", video.mWidth, video.mHeight, video.mPixelAspectRatio.AsDouble());
        // Without a usable frame rate this piece is left out. A full text reads "1920x1080 (1),
        // 29.97 fps", where the number in brackets is the pixel aspect ratio.
        if (fps > 0) outSummary.mVideo += Format(", %.4g fps", fps);
        // This is the video setting alone, unlike mBitRate, which includes the audio.
        outSummary.mVideoDetail = Format("%.4g Mbps", ValueOr<double>(inEncoder, u"KOVXVideoBitrate", 0.0));
    }
    if (mInfo.mHasAudio && inEncoder.GetExportAudio()) {
        const double rate = ValueOr<double>(inEncoder, u"KOVXAudioSampleRate", 0.0);
        if (rate > 0) outSummary.mAudio = Format("%.0f Hz", rate);
    }
}

} // namespace Vantry
