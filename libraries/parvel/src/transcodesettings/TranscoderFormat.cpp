/*
 * Settles which exporter module an export uses and builds the encoder for it. Init binds the model
 * to an exporter handed in by the caller, while ChooseExporterModule picks a module from the
 * host's answers, the saved preferences or a default. SelectFormat turns a module into an encoder,
 * then brings the listener, XMP data, range, targets, switches and presets into step with it.
 * FormatChanged goes out last, and only when an encoder was made.
 */
#include "Transcoder.h"

#include "Messages.h"
#include "Targets.h"
#include "parvel/ParvelCallbacks.h"

#include "foundation/Preferences.h"

#include <algorithm>
#include <utility>

namespace Orvo {

namespace {

constexpr std::uint32_t kDefaultFileType = Tov::FourCC("AVIV");
constexpr std::uint32_t kDefaultClassID = Tov::FourCC("????");

bool IsFormat(const Transcoder::ExporterModuleRef& inModule, std::uint32_t inFileType, std::uint32_t inClassID)
{
    // An empty reference matches nothing, so list entries can be passed without a check.
    return inModule && inModule->GetFileType() == inFileType && inModule->GetClassID() == inClassID;
}

} // namespace

void Transcoder::Init(Tov::InterfaceRef<Pell::IExporter> inExporter, ExporterModuleRef inModule, bool inExportVideo,
                      bool inExportAudio)
{
    mExporter = std::move(inExporter);
    mExporterModule = std::move(inModule);
    // Fills mEncoder, which ListenToEncoder and the two switch calls below work on, so it has to
    // come before them.
    mEncoderFactory->CreateEncoderForExporter(mEncoder, nullptr, mExporter, mExporterModule, 0);
    ListenToEncoder();
    mExportAudio = inExportAudio;
    mExportVideo = inExportVideo;
    Encoder().SetExportAudio(mExportAudio, false);
    Encoder().SetExportVideo(mExportVideo, false);
    // RestoreExporterSettings hands this clone back to the exporter.
    mExporter->GetSettings()->Clone(mExporterSettingsSnapshot, 0);
}

void Transcoder::ChooseExporterModule(ExporterModuleRef inModule)
{
    mExporterModule = std::move(inModule);
    // The index moves on only when an entry stays, because erasing shifts the next one into its
    // place. With A, B, C and B refused at 1, C moves to 1 and is asked next.
    for (std::size_t i = 0; i < mExporterModules.size();) {
        bool select = false;
        if (!mCallbacks->OnListNextEncodingFormat(mExporterModules[i], select)) {
            mExporterModules.erase(mExporterModules.begin() + std::ptrdiff_t(i));
            continue;
        }
        // The host's choice replaces inModule, and if it selects several, the last one wins.
        if (select) mExporterModule = mExporterModules[i];
        ++i;
    }
    if (mExporterModule) return;

    auto& preferences = foundation::CPreferences::GetInstance();
    const auto fileType = preferences.Get<std::uint32_t>(kPreference_EncoderFileType);
    const auto classID = preferences.Get<std::uint32_t>(kPreference_EncoderClassID);
    // Both codes must be saved. A saved format that is no longer listed leaves the module empty,
    // and the default below applies.
    if (fileType && classID) {
        const auto found = std::ranges::find_if(
            mExporterModules, [&](const auto& inModule) { return IsFormat(inModule, *fileType, *classID); });
        if (found != mExporterModules.end()) mExporterModule = *found;
    }
    if (!mExporterModule) mExporterModule = FindDefaultModule();
}

Transcoder::ExporterModuleRef Transcoder::FindDefaultModule() const
{
    const auto found = std::ranges::find_if(
        mExporterModules, [](const auto& inModule) { return IsFormat(inModule, kDefaultFileType, kDefaultClassID); });
    if (found != mExporterModules.end()) return *found;
    // Without the default format the first listed module serves, and an empty list gives an empty
    // reference.
    return mExporterModules.empty() ? ExporterModuleRef() : mExporterModules.front();
}

void Transcoder::ListenToEncoder()
{
    Tov::StationUtils::AddListener(Encoder().GetStationID(), this);
}

std::int32_t Transcoder::SelectFormat(ExporterModuleRef inModule)
{
    if (!mExporterModule) mExporterModule = FindDefaultModule();
    auto module = inModule ? inModule : mExporterModule;
    std::vector<ExporterModuleRef> listed;
    mEncoderFactory->GetExporterModules(listed);
    // Modules are compared by file type and class ID, not by reference. An unlisted or empty
    // request falls back to the held module.
    if (std::ranges::none_of(listed, [&](const auto& inListed) {
            return module && IsFormat(inListed, module->GetFileType(), module->GetClassID());
        }))
        module = mExporterModule;

    const auto source = mCurrentSource >= 0 ? mSources[std::size_t(mCurrentSource)] : SourceRecord();
    // Built in a local, so that a failure returns with mEncoder and its listener still in place.
    Tov::InterfaceRef<Vantry::IEncoder> encoder;
    try {
        mEncoderFactory->CreateEncoder(encoder, source.sequence, source.source, module, u"", 0, false, mAuxiliaryItems);
    } catch (...) {
        return kResult_NoEncoder;
    }
    if (!encoder) return kResult_NoEncoder;

    // Events of the encoder that goes are of no interest any more.
    if (mEncoder) Tov::StationUtils::RemoveListener(mEncoder->GetStationID(), this);
    mEncoder = std::move(encoder);
    if (mXMPData && mXMPDataSize) mEncoder->SetXMPData(Corv::BinaryData(mXMPData.get(), mXMPDataSize));
    ListenToEncoder();
    mCurrentPreset = Preset::None();
    mCustomPreset = Preset(-1, kPresetType_Custom, nullptr);
    mEncoder->SetDropFrame(kesmediatypes::IsTimeDisplayDropFrame(source.timeDisplay));
    mEncoder->SetSourceStartTime(mSourceStartTime);
    // Must be set before SetExportAudio and SetExportVideo below, which ask mExporterModule what
    // it offers.
    mExporterModule = module;

    std::uint32_t option = 0;
    TickTime in = kesmediatypes::kTime_Zero, out = kesmediatypes::kTime_Zero;
    // With no current source, -1 is raised to 0. Cast directly it would become the index
    // 4294967295.
    GetExportRange(std::uint32_t(std::max(mCurrentSource, 0)), option, in, out);
    mEncoder->SetExportRange(in, out);
    mTargets->AttachEncoder(mEncoder);
    KeepTargetSelectionInStep();
    mEncoder->GetCuePointStore()->SetSequence(source.sequence);
    SetExportAudio(mEncoder->GetExportAudio());
    SetExportVideo(mEncoder->GetExportVideo());
    SetMuxOption(mEncoder->GetMuxOption());

    mPresetManager = Vantry::InstantiatePresetManager(mExporterModule, mHostConfig.get());
    mCustomPreset = Preset(-1, kPresetType_Custom, nullptr);
    mRecommendedPreset = mCurrentPreset = Preset::None();
    RefreshPresetLists(false);

    // The exchange empties mHostPreset, so it is applied once, and it takes the place of restoring
    // the last preset. Without a current source it stays for a later call.
    if (mHostPreset && mCurrentSource >= 0) {
        const Preset chosen = ResolvePreset(mHostPresetType, std::exchange(mHostPreset, nullptr));
        if (!chosen.IsNone()) mCurrentPreset = chosen;
        mRestoreLastPreset = false;
    }
    if (mRestoreLastPreset) {
        auto& preferences = foundation::CPreferences::GetInstance();
        const auto type = preferences.Get<std::uint32_t>(kPreference_LastPresetType);
        const auto name = preferences.Get<std::u16string>(kPreference_LastPresetName);
        if (type && name) {
            const auto last = FindPreset(PresetType(*type), *name);
            // A preset of the saved name may belong to another format, so it is taken only if both
            // codes match the module.
            if (!last.IsNone() && last.GetIPreset()->GetFileType() == mExporterModule->GetFileType() &&
                last.GetIPreset()->GetClassID() == mExporterModule->GetClassID())
                mCurrentPreset = last;
        }
        // Cleared even if nothing was found, so later format changes do not try again.
        mRestoreLastPreset = false;
    }

    // Forced: the preset is already the current one, but the new encoder has not been given it.
    if (Tov::Failed(ApplyPreset(mCurrentPreset, false, true)) && !mRecommendedPreset.IsNone())
        ApplyPreset(mRecommendedPreset, false, true);
    Broadcast(FormatChanged());
    return 0;
}

} // namespace Orvo
