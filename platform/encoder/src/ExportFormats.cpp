#include "PresetData.h"

#include "Vantry/ExportFormat.h"

#include "kescore/String.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Vantry {

namespace {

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

template <class T>
T ValueOr(IEncoder& inEncoder, const char16_t* inIdentifier, T inDefault)
{
    const auto param = FindTargetParam(inEncoder, inIdentifier);
    Corv::ParamValue<T> value(inDefault);
    return param && param->GetValue(value) ? value.Get() : inDefault;
}

std::u16string Format(const char* inPattern, double inFirst, double inSecond = 0, double inThird = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, inPattern, inFirst, inSecond, inThird);
    return kescore::ToUTF16(text);
}

} // namespace

Tov::InterfaceRef<Corv::IExporterParam> FindTargetParam(IEncoder& inEncoder, const std::u16string& inIdentifier)
{
    const auto root = inEncoder.GetParamContainer();
    if (!root) return {};
    if (const auto target = root->GetParam(inEncoder.GetSelectedTarget()))
        if (const auto children = target->GetChildren())
            if (auto found = children->FindParam(inIdentifier)) return found;
    if (auto found = root->FindParam(inIdentifier)) return found;
    if (const auto effects = inEncoder.GetFilterGroupList()) return effects->FindParam(inIdentifier);
    return {};
}

Tov::InterfaceRef<IExportFormat> GetExportFormat(const Tov::InterfaceRef<Pell::IExporterModule>& inModule)
{
    return inModule.Query<IExportFormat>();
}

bool RegisterExporterModule(const Tov::InterfaceRef<Pell::IExporterModule>& inModule)
{
    if (!GetExportFormat(inModule)) return false;
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mMutex);
    for (auto& module : registry.mModules) {
        if (module == inModule ||
            (module->GetClassID() == inModule->GetClassID() && module->GetFileType() == inModule->GetFileType())) {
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
        if (std::erase(registry.mModules, inModule) == 0) return;
    }
    detail::ForgetCustomPreset(inModule->GetClassID(), inModule->GetFileType());
}

std::vector<Tov::InterfaceRef<Pell::IExporterModule>> GetRegisteredExporterModules()
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mMutex);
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
    if (sequence->HasVideo() && !rect.IsEmpty()) {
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
    if (inStream != 0 || !mInfo.mHasVideo || !inEncoder.GetExportVideo()) return false;
    outInfo.mWidth = ValueOr<int>(inEncoder, u"KOVXVideoWidth", 0);
    outInfo.mHeight = ValueOr<int>(inEncoder, u"KOVXVideoHeight", 0);
    const double fps = ValueOr<double>(inEncoder, u"KOVXVideoFPS", 0.0);
    outInfo.mFrameRate = fps > 0 ? kesmediatypes::FrameRate(double(kesmediatypes::kTicksPerSecond) / fps + 0.5)
                                 : kesmediatypes::kFrameRate_Zero;
    // 29.97 and 59.94 are given rounded; their exact rates are known.
    for (const auto exact : {kesmediatypes::kFrameRate_VideoNTSC, kesmediatypes::kFrameRate_Video5994,
                             kesmediatypes::kFrameRate_Video23976})
        if (outInfo.mFrameRate > 0 && std::llabs(outInfo.mFrameRate - exact) < exact / 10000)
            outInfo.mFrameRate = exact;
    const auto aspect = ValueOr<Corv::ParamPoint>(inEncoder, u"KOVXVideoAspect", Corv::ParamPoint(1, 1));
    if (aspect.x > 0 && aspect.y > 0) outInfo.mPixelAspectRatio = {aspect.x, aspect.y};
    outInfo.mFieldType = std::uint32_t(ValueOr<int>(inEncoder, u"KOVXVideoFieldType", 0));
    const double videoMbps = ValueOr<double>(inEncoder, u"KOVXVideoBitrate", 0.0);
    const int audioKbps = inEncoder.GetExportAudio() ? ValueOr<int>(inEncoder, u"KOVXAudioBitrate", 0) : 0;
    outInfo.mBitRate = std::uint32_t(std::max(0.0, videoMbps * 1000.0) + std::max(audioKbps, 0));
    return true;
}

void ExporterModuleBase::GetSummary(IEncoder& inEncoder, EncoderSummary& outSummary)
{
    outSummary = {};
    outSummary.mFormat = mInfo.mName;
    OutputVideoInfo video;
    if (GetOutputVideoInfo(inEncoder, 0, video)) {
        const double fps = video.mFrameRate > 0 ? double(kesmediatypes::kTicksPerSecond) / double(video.mFrameRate) : 0;
        outSummary.mVideo = Format("%.0fx%.0f (%.4g)", video.mWidth, video.mHeight, video.mPixelAspectRatio.AsDouble());
        if (fps > 0) outSummary.mVideo += Format(", %.4g fps", fps);
        outSummary.mVideoDetail = Format("%.4g Mbps", ValueOr<double>(inEncoder, u"KOVXVideoBitrate", 0.0));
    }
    if (mInfo.mHasAudio && inEncoder.GetExportAudio()) {
        const double rate = ValueOr<double>(inEncoder, u"KOVXAudioSampleRate", 0.0);
        if (rate > 0) outSummary.mAudio = Format("%.0f Hz", rate);
    }
}

} // namespace Vantry
