#pragma once

#include "parvel/ParvelCallbacks.h"
#include "parvel/PresetType.h"

#include "Brn/Sequence.h"
#include "Corv/BinaryData.h"
#include "Pell/ExporterModule.h"
#include "Tov/Unknown.h"
#include "Vantry/CuePointStore.h"
#include "Vantry/HostConfig.h"
#include "Vantry/Preset.h"
#include "kesmediatypes/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kesui::ui {
class UI_Node;
}

namespace Orvo {

/// Lets a host choose the output file in place of the save dialog:
/// (root node, out new path, current path, format, out whether the file existed). False: nothing chosen.
using OutputNameChooser =
    std::function<bool(kesui::ui::UI_Node* inRootNode, std::u16string& outPath, const std::u16string& inCurrentPath,
                       Tov::InterfaceRef<Pell::IExporterModule> inModule, bool& outFileExisted)>;

/// The host's way into the modal Export Settings dialog, one object per export job. The host makes the object
/// through the class factory (kOrvoParvelClassID), initialises it, configures the job, runs the dialog and reads the
/// job's state back. Until an initialisation made the job's settings model, the getters answer empty values.
/// No operation throws: a failure is the operation's result code, or its empty answer, and its code is kept as the
/// thread's last error (Tov::GetLastError). User-interface thread only.
class IOrvoSettingsDlg : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("075E39B8-BDB9-4CBD-9690-6BDCE2607BC6");

    /// With the host's exporter: the model takes its settings and the export flags. The model owns the host
    /// configuration and the callbacks from then on; OnInit is called last, while the callbacks live.
    virtual std::uint32_t
    InitWithExporter(kesui::ui::UI_Node* inParent, std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                     Tov::InterfaceRef<Pell::IExporter> inExporter, Tov::InterfaceRef<Pell::IExporterModule> inModule,
                     std::unique_ptr<AbstractParvelCallbacks> inCallbacks, bool inExportVideo, bool inExportAudio) = 0;
    /// Without an exporter: the model chooses the format, starting from the module (which may be empty).
    virtual std::uint32_t Init(kesui::ui::UI_Node* inParent, std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                               Tov::InterfaceRef<Pell::IExporterModule> inModule,
                               std::unique_ptr<AbstractParvelCallbacks> inCallbacks) = 0;

    /// 0xA01501C3 when the current preset is none.
    virtual std::uint32_t GetCurrentPreset(std::uint32_t& outIndex, PresetType& outType,
                                           Tov::InterfaceRef<Vantry::IPreset>& outPreset) = 0;
    /// A preset the encoder refuses is replaced by the format's recommended preset.
    virtual std::uint32_t LoadPreset(PresetType inType, Tov::InterfaceRef<Vantry::IPreset> inPreset) = 0;
    virtual std::uint32_t SetSequencePreset(Tov::InterfaceRef<Vantry::IPreset> inPreset) = 0;
    virtual void SetVisibleDialogElements(std::uint64_t inBits, bool inVisible) = 0;
    /// 1 sequence, 2 clip, 3 composition, 4 multitrack.
    virtual void SetSourceKind(std::uint32_t inKind) = 0;
    virtual void SetUsePreviews(bool inUse) = 0;
    virtual bool GetUsePreviews() = 0;
    virtual void SetUseMaximumRenderQuality(bool inUse) = 0;
    virtual bool GetUseMaximumRenderQuality() = 0;
    virtual void SetTimeInterpolation(std::uint32_t inKind) = 0;
    virtual std::uint32_t GetTimeInterpolation() = 0;
    virtual void SetStartTimecode(kesmediatypes::TickTime inTime) = 0;
    virtual kesmediatypes::TickTime GetStartTimecode() = 0;
    virtual void SetSourceXMPAllowed(bool inAllowed) = 0;
    virtual bool CanIncludeSourceXMP() = 0;
    virtual void GetXMPExportOptions(std::uint32_t& outOptions) = 0;
    virtual void SetXMPExportOptions(std::uint32_t inOptions) = 0;
    virtual void SetSourceStartTime(kesmediatypes::TickTime inTime) = 0;
    virtual kesmediatypes::TickTime GetSourceStartTime() = 0;
    virtual std::u16string GetMetadataExportTemplate() = 0;
    virtual void SetMetadataExportTemplate(std::u16string inName) = 0;
    virtual std::u16string GetMetadataRulesTemplate() = 0;
    virtual void SetMetadataRulesTemplate(std::u16string inName) = 0;
    virtual void SetEnabledDialogElements(std::uint64_t inBits, bool inEnabled) = 0;
    virtual void GetModeFlags(std::uint32_t& outFlags) = 0;
    virtual void SetModeFlags(std::uint32_t inFlags) = 0;
    virtual void SetOutputFileName(std::u16string inPath, std::u16string inBaseName, bool inMakeUnique) = 0;
    virtual void SetOutputFilePath(std::u16string inPath, bool inMakeUnique) = 0;
    virtual void SetAuxiliaryText(std::u16string inText) = 0;
    virtual std::u16string GetOutputFilePath() = 0;
    virtual std::u16string GetBaseOutputName() = 0;
    virtual void SetUseFullOutputPath(bool inFull) = 0;
    virtual void SetProgressCallback(std::function<void(float)> inCallback) = 0;
    virtual void SetPresetNameText(std::u16string inText) = 0;
    virtual std::u16string GetPresetNameText() = 0;
    /// 0 when the dialog ended with OK, 1 for every other end, 2 when an error of the library ended it.
    virtual std::uint32_t RunModal(void* inUnused, const char16_t* inTitle, std::uint32_t inModeFlags) = 0;
    virtual bool IsPresetKnown(const char16_t* inName, bool inSystem) = 0;
    virtual std::uint32_t SetMatchSequence(bool inOn) = 0;
    /// The window of the last run as its kesui::ui::UI_Node (it stays after the run); null before the first.
    virtual void* GetDialog() = 0;
    virtual std::uint32_t AddPreviewSource(Tov::UnknownRef inSource, Tov::InterfaceRef<Brn::ISequence> inSequence,
                                           std::uint32_t inTimeDisplay, kesmediatypes::TickTime inIn,
                                           kesmediatypes::TickTime inOut, kesmediatypes::TickTime inWorkAreaIn,
                                           kesmediatypes::TickTime inWorkAreaOut, kesmediatypes::TickTime inCustomIn,
                                           kesmediatypes::TickTime inCustomOut) = 0;
    virtual void SetAuxiliaryItems(std::vector<Tov::UnknownRef> inItems) = 0;
    virtual std::uint32_t SetDefaultSource(std::uint32_t inSource) = 0;
    virtual std::uint32_t SetSourcePreviewTime(std::uint32_t inSource, kesmediatypes::TickTime inTime) = 0;
    virtual std::uint32_t GetSourcePreviewTime(std::uint32_t inSource, kesmediatypes::TickTime& outTime) = 0;
    virtual std::uint32_t SetExportRangeOption(std::uint32_t inSource, std::uint32_t inOption) = 0;
    virtual std::uint32_t GetExportRangeOption(std::uint32_t inSource, std::uint32_t& outOption) = 0;
    virtual std::uint32_t SetExportRange(std::uint32_t inSource, kesmediatypes::TickTime inIn,
                                         kesmediatypes::TickTime inOut) = 0;
    virtual std::uint32_t GetExportRange(std::uint32_t inSource, std::uint32_t& outOption,
                                         kesmediatypes::TickTime& outIn, kesmediatypes::TickTime& outOut) = 0;
    virtual std::uint32_t GetSourceCustomRange(std::uint32_t inSource, kesmediatypes::TickTime& outIn,
                                               kesmediatypes::TickTime& outOut) = 0;
    /// The cue points edited in the last run; empty without a cue-point pane.
    virtual void GetCuePointStore(std::vector<Vantry::CuePoint>& outPoints) = 0;
    virtual std::uint32_t GetXMPDataSize() = 0;
    virtual const std::uint8_t* GetXMPData() = 0;
    virtual std::uint32_t SetXMPData(const std::uint8_t* inData, std::uint32_t inSize) = 0;
    virtual std::uint32_t SetSourceXMP(Corv::BinaryData inPacket) = 0;
    /// 1 at first and after Cancel, 0 after OK, 3 after a finished export, 4 after a cancelled one.
    virtual std::uint32_t GetCommitState(std::uint32_t& outState) = 0;
    virtual bool GetOutputFileExists() = 0;
    /// Whether the format writes its stills as a numbered sequence of pictures; false for one picture (the frame at
    /// the preview time) and for moving pictures.
    virtual bool QueryEncoderFlag() = 0;
    /// Replaces the save dialog of the Output Name row; an empty chooser brings the dialog back.
    virtual void SetOutputNameChooser(OutputNameChooser inChooser) = 0;

protected:
    ~IOrvoSettingsDlg() override = default;
};

} // namespace Orvo
