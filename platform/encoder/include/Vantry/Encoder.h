#pragma once

#include "Brn/Sequence.h"
#include "Corv/BinaryData.h"
#include "Corv/ExporterParam.h"
#include "Pell/ExporterModule.h"
#include "Tov/Messaging.h"
#include "Vantry/CuePointStore.h"
#include "Vantry/ParamChangeRecord.h"
#include "Vantry/Preset.h"
#include "Vantry/PreviewRenderer.h"
#include "Vantry/StandardFilterSettings.h"
#include "kesmediatypes/Time.h"

#include <cstdint>
#include <string>

namespace Vantry {

/// What ImportPresetFile found in a legacy preset file.
struct ImportedPresetRecord {
    std::u16string mFormatName;
    std::u16string mName;
    std::u16string mDescription;
    bool mExportVideo = true;
    bool mExportAudio = true;
};

/// The six texts of a summary; the settings body shows the video, audio and video detail lines.
struct EncoderSummary {
    std::u16string mFormat;
    std::u16string mPreset;
    std::u16string mTarget;
    std::u16string mVideo;
    std::u16string mAudio;
    std::u16string mVideoDetail;
};

/// What the output video of a target is.
struct OutputVideoInfo {
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
    kesmediatypes::FrameRate mFrameRate = kesmediatypes::kFrameRate_Zero;
    kesmediatypes::PixelAspectRatio mPixelAspectRatio = kesmediatypes::kPixelAspectRatio_Square;
    std::uint32_t mFieldType = kesmediatypes::kFieldType_Progressive;
    /// Video and audio together, in kbit/s; 0 when unknown.
    std::uint32_t mBitRate = 0;
};

/// The encoder of one export: the settings of a format for a source. It broadcasts Pell::ExportEventMessage on its
/// station. Made by the encoder factory (IVantryHost); one generic encoder serves every exporter module.
class IEncoder : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("6B1E8D3F-2A9C-4F75-8E04-D3C7A5B9F162");

    virtual Tov::StationID GetStationID() = 0;
    virtual Tov::InterfaceRef<Pell::IExporterModule> GetExporterModule() = 0;

    // Parameters.
    /// The root list: one multigroup per target, and the publish multigroup "NimbrelMultiGroup" when the format has
    /// publish settings. The list is live: edits through the parameters' editors are the encoder's settings.
    virtual Tov::InterfaceRef<Corv::IExporterParamList> GetParamContainer() = 0;
    /// Takes the values of the parameters of another root list of this format that have a counterpart here. Given
    /// its own root list, after targets were added to it or removed, it keeps its members.
    virtual Tov::Result ApplyParamContainer(const Tov::InterfaceRef<Corv::IExporterParamList>& inParams) = 0;
    /// Negative with a text for the user when the settings cannot be exported.
    virtual std::int32_t ValidateSettings(std::u16string& outText) = 0;
    virtual bool IsReady() = 0;
    /// The parameter's new value is already in it. inRefresh (when the encoder changed other parameters: ask
    /// GetChangedParams) and inFullUpdate (rebuild every view) are set, never cleared.
    virtual Tov::Result ParamChanged(const std::u16string& inContainerID, const std::u16string& inParamID,
                                     bool* outRefresh, bool* outFullUpdate) = 0;
    /// The parameters the encoder changed in answer to the last change under the container (or any container
    /// when the identifier names none); the records are handed out once.
    virtual void GetChangedParams(const std::u16string& inContainerID, ParamChangeRecords& outRecords) = 0;
    virtual Tov::Result ParamButtonPressed(const std::u16string& inContainerID, const std::u16string& inParamID,
                                           bool* outFullUpdate) = 0;
    /// The effects: a list whose one member is the multigroup kFiltersParamsMultiGroup of effect groups (type 8;
    /// an effect is on while its group is not disabled). Stored in presets unless saved without effects.
    virtual Tov::InterfaceRef<Corv::IExporterParamList> GetFilterGroupList() = 0;
    /// A list of the format's special groups; empty (no members) when it has none.
    virtual Tov::InterfaceRef<Corv::IExporterParamList> GetSecondGroupList() = 0;

    // Media.
    virtual bool CanExportAudio() = 0;
    virtual bool CanExportVideo() = 0;
    virtual bool IsAudioExportFixed() = 0;
    virtual bool IsVideoExportFixed() = 0;
    virtual bool GetExportAudio() = 0;
    virtual bool GetExportVideo() = 0;
    /// The format's third flag (audio and video in one file).
    virtual bool GetMuxOption() = 0;
    /// inUser: the change comes from the user (rather than from a preset).
    virtual void SetExportAudio(bool inExport, bool inUser) = 0;
    virtual void SetExportVideo(bool inExport, bool inUser) = 0;
    virtual void SetMuxOption(bool inMux) = 0;

    // Render choices.
    virtual void SetUsePreviews(bool inUse) = 0;
    virtual bool GetUsePreviews() = 0;
    virtual void SetRenderAlphaOnly(bool inAlphaOnly) = 0;
    virtual bool GetRenderAlphaOnly() = 0;
    virtual void SetUseMaximumRenderQuality(bool inMaximum) = 0;
    virtual bool GetUseMaximumRenderQuality() = 0;
    virtual void SetTimeInterpolation(std::uint32_t inInterpolation) = 0;
    virtual std::uint32_t GetTimeInterpolation() = 0;

    // Time.
    /// True when parameters changed with the range (their records wait under "FiltersParamsMultiGroup").
    virtual bool SetExportRange(kesmediatypes::TickTime inIn, kesmediatypes::TickTime inOut) = 0;
    virtual void GetExportRange(kesmediatypes::TickTime& outIn, kesmediatypes::TickTime& outOut) = 0;
    virtual void SetSourceStartTime(kesmediatypes::TickTime inTime) = 0;
    virtual kesmediatypes::TickTime GetSourceStartTime() = 0;
    /// kTime_Invalid: no start time code is written.
    virtual void SetStartTimecode(kesmediatypes::TickTime inTime) = 0;
    virtual kesmediatypes::TickTime GetStartTimecode() = 0;
    virtual void SetDropFrame(bool inDropFrame) = 0;
    virtual bool GetDropFrame() = 0;
    /// The display of the output's times (from the output frame rate and the drop-frame setting).
    virtual kesmediatypes::TimeDisplay GetTimeDisplay() = 0;

    // Output.
    /// Without the separator.
    virtual std::u16string GetFileExtension() = 0;
    virtual void SetOutputFilePath(const std::u16string& inPath) = 0;
    virtual std::u16string GetOutputFilePath() = 0;

    // Metadata.
    virtual void SetXMPData(const Corv::BinaryData& inData) = 0;
    virtual Corv::BinaryData GetXMPData() = 0;
    virtual std::uint32_t GetXMPExportOptions() = 0;
    virtual void SetXMPExportOptions(std::uint32_t inOptions) = 0;

    // Match source.
    virtual bool HasMatchableSource() = 0;
    virtual bool IsMatchSourceForced() = 0;
    virtual bool IsMatchSourceSupported() = 0;
    virtual bool CanParamMatchSource(const std::u16string& inParamID) = 0;
    virtual bool IsParamMatchingSource(const std::u16string& inParamID) = 0;
    virtual bool IsParamMatchSourceFixed(const std::u16string& inParamID) = 0;
    /// True when settings changed (the parameter took the source's value; its record waits under its identifier).
    virtual bool SetParamMatchingSource(const std::u16string& inParamID, bool inMatch) = 0;

    // Targets.
    /// An index out of range is ignored.
    virtual void SelectTarget(std::uint32_t inIndex) = 0;
    virtual std::uint32_t GetSelectedTarget() = 0;
    /// The multiplexer service's object (IMultiplexer); may be empty.
    virtual void SetMultiplexer(const Tov::UnknownRef& inMultiplexer) = 0;
    virtual Tov::UnknownRef GetMultiplexer() = 0;
    /// The format's predefined targets; an empty list for a format without.
    virtual void GetSystemTargetList(Tov::InterfaceRef<Corv::IExporterParamList>& outTargets) = 0;

    // Presets.
    /// A new preset of the current settings (name and description empty, kind user).
    virtual Tov::Result CreatePreset(Tov::InterfaceRef<IPreset>& outPreset) = 0;
    /// Takes every setting of the preset. inChecked checks that the preset is of this format (otherwise a preset
    /// of another format is taken as far as its parameters fit); outMessage, when given, receives a remark.
    virtual Tov::Result ApplyPreset(const Tov::InterfaceRef<IPreset>& inPreset, bool inChecked,
                                    std::u16string* outMessage) = 0;
    /// Imports a legacy preset file of the format into the current settings.
    virtual Tov::Result ImportPresetFile(const std::u16string& inPath, ImportedPresetRecord& outRecord) = 0;
    virtual bool GetSaveEffectsDefault() = 0;
    virtual std::uint32_t GetLegacyPresetFormatCount() = 0;
    /// Without the separator; empty for an index out of range.
    virtual std::u16string GetLegacyPresetFormatExtension(std::uint32_t inIndex) = 0;

    // Preview.
    virtual Tov::InterfaceRef<IPreviewRenderer> GetSourceRenderer() = 0;
    virtual Tov::InterfaceRef<IPreviewRenderer> GetOutputRenderer() = 0;
    virtual bool IsPreviewSupported() = 0;
    /// The output has a stream for each target, numbered as the targets are; the selected target's is the one
    /// previewed and summed up. False for a stream the output does not have.
    virtual bool GetOutputVideoInfo(std::uint32_t inStream, OutputVideoInfo& outInfo) = 0;
    virtual Tov::InterfaceRef<IStandardFilterSettings> GetStandardFilterSettings() = 0;

    // Other.
    virtual Tov::InterfaceRef<ICuePointStore> GetCuePointStore() = 0;
    /// Whether a still format writes its pictures as a numbered sequence, one file a frame; false for one
    /// picture, and for a format of moving pictures. A single picture is the frame at the preview time.
    virtual bool QueryExportFlag() = 0;
    /// The source's sequence changed: values that match the source are taken again.
    virtual void OnSequenceChanged() = 0;
    virtual void GetSummary(EncoderSummary& outSummary) = 0;
    /// The object that the writer encodes with (the encoder itself).
    virtual Tov::UnknownRef GetEncoderObject() = 0;
    virtual Tov::InterfaceRef<Brn::ISequence> GetSequence() = 0;
    virtual Tov::UnknownRef GetSource() = 0;
};

/// Container identifiers that the encoder and its callers share.
inline constexpr char16_t kFiltersParamsMultiGroup[] = u"FiltersParamsMultiGroup";
inline constexpr char16_t kPublishMultiGroup[] = u"NimbrelMultiGroup";

} // namespace Vantry
