#pragma once

#include "Pell/ExporterModule.h"
#include "Vantry/Encoder.h"
#include "Vantry/EncoderUtils.h"
#include "Vantry/ExportWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// How a format plugs into the encoder host.
///
/// An exporter is a description: a module answers Pell::IExporterModule (who it is) and IExportFormat (its table
/// of parameters, targets and presets, and its few rules). One generic encoder serves every module; it keeps the
/// settings, change records, match source, crop and scaling, targets, flags and range, and asks the format only
/// what is the format's own. Derive from ExporterModuleBase, fill CreateDefaultParams, override what differs, and
/// register the module with RegisterExporterModule.
namespace Vantry {

class IEncoder;

/// One parameter that the format changed in answer to a change.
struct ParamChange {
    Tov::InterfaceRef<Corv::IExporterParam> mParam;
    /// Its list, range or kind changed, not only its value.
    bool mWholeChange = false;
    std::vector<ParamChange> mChildren;
};

/// The format's answer to a change of a parameter.
struct ParamChangeAnswer {
    std::vector<ParamChange> mChanges;
    /// Every view has to be rebuilt.
    bool mFullUpdate = false;
};

/// A predefined preset: values over the format's defaults, found by identifier in every target.
struct SystemPresetInfo {
    std::u16string mName;
    std::u16string mDescription;
    std::vector<std::pair<std::u16string, Corv::ParamData>> mValues;
    bool mExportVideo = true;
    bool mExportAudio = true;
    bool mIngest = false;
};

/// XMP abilities of a format (Vantry::GetXMPFlags).
inline constexpr std::uint32_t kXMPFlag_CannotEmbed = 1 << 0;
inline constexpr std::uint32_t kXMPFlag_NoXMP = 1 << 1;

/// What the generic encoder needs to know of a format beyond its module's answers.
struct FormatTraits {
    bool mPreviewSupported = true;
    bool mMatchSourceSupported = true;
    bool mMatchSourceForced = false;
    bool mAudioExportFixed = false;
    bool mVideoExportFixed = false;
    /// The third export flag at first.
    bool mMuxOption = true;
    bool mSaveEffectsDefault = true;
    std::uint32_t mXMPFlags = 0;
    std::uint32_t mDefaultXMPExportOptions = kDefaultXMPExportOptions;
    /// Extensions (without separator) of legacy preset files that ImportLegacyPreset reads.
    std::vector<std::u16string> mLegacyPresetExtensions;
    /// Parameters that take the source's value while they match it, and cannot be switched off matching.
    std::vector<std::u16string> mMatchSourceFixedParams;
};

/// The format's side of the generic encoder. Every call comes on the user-interface thread, except the writer's.
class IExportFormat : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("D9C3A7E5-1F4B-4806-B2D8-5E9A3C1F7B46");

    virtual FormatTraits GetTraits() = 0;
    /// A new root list of default settings: one target multigroup (type 5) holding the tab containers (type 10:
    /// "KOVXVideoTabGroup", "KOVXAudioTabGroup" ...), and the publish multigroup kPublishMultiGroup when the format
    /// has publish settings. Numeric ids are unique inside a target.
    virtual Tov::InterfaceRef<Corv::IExporterParamList> CreateDefaultParams() = 0;
    /// The predefined targets (multigroups like those of CreateDefaultParams); an empty list when there are none.
    virtual Tov::InterfaceRef<Corv::IExporterParamList> CreateSystemTargets() = 0;
    virtual std::vector<SystemPresetInfo> GetSystemPresets() = 0;

    /// The parameter (already holding its new value) changed in the selected target; fill in what else changed.
    virtual void OnParamChanged(IEncoder& inEncoder, const std::u16string& inContainerID,
                                const Tov::InterfaceRef<Corv::IExporterParam>& inParam,
                                ParamChangeAnswer& outAnswer) = 0;
    virtual void OnButtonPressed(IEncoder& inEncoder, const std::u16string& inContainerID,
                                 const Tov::InterfaceRef<Corv::IExporterParam>& inParam,
                                 ParamChangeAnswer& outAnswer) = 0;
    /// The settings were restored from a preset or the source changed: bring the rows that follow the source
    /// (their values and whether they are disabled) into line with the format's own switches.
    virtual void RefreshMatchedParams(IEncoder& inEncoder) = 0;
    /// The value of the source for a parameter that can match it; false for one that cannot.
    virtual bool GetSourceValue(IEncoder& inEncoder, const std::u16string& inParamID, Corv::ParamData& outValue) = 0;

    /// Negative, with a text for the user, when the settings cannot be exported.
    virtual std::int32_t ValidateSettings(IEncoder& inEncoder, std::u16string& outText) = 0;
    virtual bool IsReady(IEncoder& inEncoder) = 0;
    virtual void GetSummary(IEncoder& inEncoder, EncoderSummary& outSummary) = 0;
    virtual bool GetOutputVideoInfo(IEncoder& inEncoder, std::uint32_t inStream, OutputVideoInfo& outInfo) = 0;
    /// A still format's settings ask for a numbered sequence of pictures rather than one (IEncoder::QueryExportFlag).
    virtual bool ExportsStillSequence(IEncoder& inEncoder) = 0;

    /// The source as it is, or the output as the encoder's settings (frame size, crop, scaling) would make it.
    /// Empty when the format cannot render that preview.
    virtual Tov::InterfaceRef<IPreviewRenderer> CreatePreviewRenderer(IEncoder& inEncoder, bool inOutput) = 0;
    /// A writer for the source; empty when none can be made.
    virtual Tov::InterfaceRef<IExportWriter> CreateExportWriter(const Tov::UnknownRef& inSource) = 0;
    /// Reads a legacy preset file into the encoder's settings.
    virtual Tov::Result ImportLegacyPreset(IEncoder& inEncoder, const std::u16string& inPath,
                                           ImportedPresetRecord& outRecord) = 0;
};

/// Who a module is.
struct ExporterModuleInfo {
    std::u16string mName;
    std::uint32_t mClassID = 0;
    std::uint32_t mFileType = 0;
    std::u16string mFileExtension;
    bool mHasAudio = true;
    bool mHasVideo = true;
    bool mIsStill = false;
    bool mIsUnlisted = false;
    std::int32_t mMaxTargets = 1;
};

/// A module from its info, with the plain answers of a format: traits as given, no system targets or presets,
/// no reactions to changes, the common value of a few parameters for matching ("KOVXVideoWidth",
/// "KOVXVideoHeight", "KOVXVideoFPS", "KOVXVideoAspect" ...), always valid and ready, a summary from the video
/// and audio parameters, an output video from "KOVXVideoWidth", "KOVXVideoHeight", "KOVXVideoFPS" (fps),
/// "KOVXVideoAspect" (pixel aspect), "KOVXVideoFieldType" and the bit rate from "KOVXVideoBitrate" (Mbps) and
/// "KOVXAudioBitrate" (kbps), one picture rather than a sequence, no previews, writer or legacy presets.
class ExporterModuleBase : public Tov::UnknownImpl<Pell::IExporterModule, IExportFormat>
{
public:
    explicit ExporterModuleBase(ExporterModuleInfo inInfo, FormatTraits inTraits = {});
    ~ExporterModuleBase() override;

    std::u16string GetName() override { return mInfo.mName; }
    std::uint32_t GetClassID() override { return mInfo.mClassID; }
    std::uint32_t GetFileType() override { return mInfo.mFileType; }
    std::u16string GetFileExtension() override { return mInfo.mFileExtension; }
    bool HasAudio() override { return mInfo.mHasAudio; }
    bool HasVideo() override { return mInfo.mHasVideo; }
    bool IsStillFormat() override { return mInfo.mIsStill; }
    bool IsUnlisted() override { return mInfo.mIsUnlisted; }
    std::int32_t GetMaxTargets() override { return mInfo.mMaxTargets; }

    FormatTraits GetTraits() override { return mTraits; }
    Tov::InterfaceRef<Corv::IExporterParamList> CreateSystemTargets() override;
    std::vector<SystemPresetInfo> GetSystemPresets() override { return {}; }
    void OnParamChanged(IEncoder&, const std::u16string&, const Tov::InterfaceRef<Corv::IExporterParam>&,
                        ParamChangeAnswer&) override
    {
    }
    void OnButtonPressed(IEncoder&, const std::u16string&, const Tov::InterfaceRef<Corv::IExporterParam>&,
                         ParamChangeAnswer&) override
    {
    }
    void RefreshMatchedParams(IEncoder&) override {}
    bool GetSourceValue(IEncoder& inEncoder, const std::u16string& inParamID, Corv::ParamData& outValue) override;
    std::int32_t ValidateSettings(IEncoder&, std::u16string&) override { return 0; }
    bool IsReady(IEncoder&) override { return true; }
    void GetSummary(IEncoder& inEncoder, EncoderSummary& outSummary) override;
    bool GetOutputVideoInfo(IEncoder& inEncoder, std::uint32_t inStream, OutputVideoInfo& outInfo) override;
    bool ExportsStillSequence(IEncoder&) override { return false; }
    Tov::InterfaceRef<IPreviewRenderer> CreatePreviewRenderer(IEncoder&, bool) override { return {}; }
    Tov::InterfaceRef<IExportWriter> CreateExportWriter(const Tov::UnknownRef&) override { return {}; }
    Tov::Result ImportLegacyPreset(IEncoder&, const std::u16string&, ImportedPresetRecord&) override
    {
        return Tov::kResult_Failed;
    }

protected:
    ExporterModuleInfo mInfo;
    FormatTraits mTraits;
};

/// Adds the module to the list that the encoder factory gives (in order of registration). A module that does not
/// answer IExportFormat is refused (false); registering a module again, or one with the class id and file type of
/// a registered one, replaces that one in its place.
bool RegisterExporterModule(const Tov::InterfaceRef<Pell::IExporterModule>& inModule);
/// The module leaves the list, and its format's Custom preset is forgotten.
void UnregisterExporterModule(const Tov::InterfaceRef<Pell::IExporterModule>& inModule);
std::vector<Tov::InterfaceRef<Pell::IExporterModule>> GetRegisteredExporterModules();

/// The parameter with the identifier in the encoder's selected target (then anywhere in the root list, then in the
/// effects); empty when there is none.
Tov::InterfaceRef<Corv::IExporterParam> FindTargetParam(IEncoder& inEncoder, const std::u16string& inIdentifier);

/// The format side of a module; empty when the module has none.
Tov::InterfaceRef<IExportFormat> GetExportFormat(const Tov::InterfaceRef<Pell::IExporterModule>& inModule);

} // namespace Vantry
