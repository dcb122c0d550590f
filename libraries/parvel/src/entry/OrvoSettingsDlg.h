/*
 * Splits the settings dialog into a reference-counted facade, which the host holds, and a job that
 * the facade owns. The facade deletes itself when its last reference is released, and the job's
 * window, listener and hold on the model go with it. Each initialisation replaces the whole job,
 * so settings of one job do not carry over to the next. The model is shared between the job and
 * its window, while the previewed sequence reaches the job through messages.
 */
#pragma once

#include "parvel/IOrvoSettingsDlg.h"

#include "Tov/Messaging.h"
#include "kesui/skribo/Skribo.h"

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <memory>

namespace Orvo {

// Left incomplete here. The job's constructor and destructor are defined out of line, because
// intrusive_ptr needs the complete OrvoDialog to release it.
class Transcoder;
class OrvoDialog;
class OrvoSettingsDlg;

/// The job behind a settings-dialog object: the settings model, the window of the last run, the previewed sequence.
class OrvoSettingsDlgImp : public Tov::Listener
{
public:
    // Takes no resources and creates no model; Initialise fills in the rest step by step.
    OrvoSettingsDlgImp(kesui::ui::UI_Node* inParent, OrvoSettingsDlg* inFacade);
    ~OrvoSettingsDlgImp() override;

    // Called by the station of the followed sequence.
    void HandleMessage(const Tov::Message& inMessage) override;
    void OnSequenceChanged(bool inFlag);
    // The one way to change the previewed sequence, as it moves the listener along with the
    // reference.
    void Follow(const Tov::InterfaceRef<Brn::ISequence>& inSequence);

    // The host's node, not owned. It must outlive the job, since each run and each message box may
    // use it as the parent.
    kesui::ui::UI_Node* mParent;
    // Null until Transcoder::Create has succeeded. Shared, because the window is given the model
    // too.
    boost::shared_ptr<Transcoder> mTranscoder;
    // Null before the first run, then kept after the window has closed. At most one window is
    // held: a new run drops the old one first.
    boost::intrusive_ptr<OrvoDialog> mDialog;
    // Points back to the owner of this job. It is not counted, since a counted reference would
    // make facade and job keep each other alive.
    OrvoSettingsDlg* mSettingsDlg;
    // Stays null if the initialisation failed before reaching it.
    const kesui::skribo::SupplierInterface* mSupplier = nullptr;
    // The sequence on whose station this job listens. Assigning it directly would make the
    // destructor remove the listener from the wrong station.
    Tov::InterfaceRef<Brn::ISequence> mPreviewedSequence;
    // Keeps the host's items referenced until they are replaced or the job ends.
    std::vector<Tov::UnknownRef> mAuxiliaryItems;
    // Changes seen since the last Follow; the one that raises it from 0 to 1 is ignored.
    std::uint32_t mSequenceChanges = 0;
    /// The resource scope and the font were taken and must be given back.
    bool mResourcesHeld = false;
};

/// The settings-dialog object that the class factory makes: a facade over its job, which the first initialisation
/// creates.
class OrvoSettingsDlg final : public IOrvoSettingsDlg
{
public:
    // Makes no job, so a new object has no model yet.
    OrvoSettingsDlg();
    // Reached through delete in Release; the object must therefore live on the heap.
    ~OrvoSettingsDlg() override;

    void AddRef() override;
    void Release() override;
    Tov::Result QueryInterface(const Tov::Guid& inID, void** outInterface) override;
    // The pointer is not counted; GetReference wraps it for callers that want to hold it.
    Tov::TovUnknown* GetUnknown() override { return this; }

    // May be called again for a new job. The answer is 0 or the code of the step that failed, and
    // OnInit is called in both cases once the job exists.
    std::uint32_t InitWithExporter(kesui::ui::UI_Node* inParent,
                                   std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                                   Tov::InterfaceRef<Pell::IExporter> inExporter,
                                   Tov::InterfaceRef<Pell::IExporterModule> inModule,
                                   std::unique_ptr<AbstractParvelCallbacks> inCallbacks, bool inExportVideo,
                                   bool inExportAudio) override;
    std::uint32_t Init(kesui::ui::UI_Node* inParent, std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                       Tov::InterfaceRef<Pell::IExporterModule> inModule,
                       std::unique_ptr<AbstractParvelCallbacks> inCallbacks) override;
    std::uint32_t GetCurrentPreset(std::uint32_t& outIndex, PresetType& outType,
                                   Tov::InterfaceRef<Vantry::IPreset>& outPreset) override;
    // Falls back to the recommended preset when loading fails, so a success code does not prove
    // that inPreset is the one in use.
    std::uint32_t LoadPreset(PresetType inType, Tov::InterfaceRef<Vantry::IPreset> inPreset) override;
    std::uint32_t SetSequencePreset(Tov::InterfaceRef<Vantry::IPreset> inPreset) override;
    void SetVisibleDialogElements(std::uint64_t inBits, bool inVisible) override;
    void SetSourceKind(std::uint32_t inKind) override;
    void SetUsePreviews(bool inUse) override;
    bool GetUsePreviews() override;
    void SetUseMaximumRenderQuality(bool inUse) override;
    bool GetUseMaximumRenderQuality() override;
    void SetTimeInterpolation(std::uint32_t inKind) override;
    std::uint32_t GetTimeInterpolation() override;
    void SetStartTimecode(kesmediatypes::TickTime inTime) override;
    kesmediatypes::TickTime GetStartTimecode() override;
    void SetSourceXMPAllowed(bool inAllowed) override;
    bool CanIncludeSourceXMP() override;
    void GetXMPExportOptions(std::uint32_t& outOptions) override;
    void SetXMPExportOptions(std::uint32_t inOptions) override;
    void SetSourceStartTime(kesmediatypes::TickTime inTime) override;
    kesmediatypes::TickTime GetSourceStartTime() override;
    std::u16string GetMetadataExportTemplate() override;
    void SetMetadataExportTemplate(std::u16string inName) override;
    std::u16string GetMetadataRulesTemplate() override;
    void SetMetadataRulesTemplate(std::u16string inName) override;
    void SetEnabledDialogElements(std::uint64_t inBits, bool inEnabled) override;
    void GetModeFlags(std::uint32_t& outFlags) override;
    void SetModeFlags(std::uint32_t inFlags) override;
    void SetOutputFileName(std::u16string inPath, std::u16string inBaseName, bool inMakeUnique) override;
    void SetOutputFilePath(std::u16string inPath, bool inMakeUnique) override;
    void SetAuxiliaryText(std::u16string inText) override;
    std::u16string GetOutputFilePath() override;
    std::u16string GetBaseOutputName() override;
    void SetUseFullOutputPath(bool inFull) override;
    void SetProgressCallback(std::function<void(float)> inCallback) override;
    void SetPresetNameText(std::u16string inText) override;
    std::u16string GetPresetNameText() override;
    // Answers 0 for OK, 1 for another way of closing and 2 for an error.
    std::uint32_t RunModal(void* inUnused, const char16_t* inTitle, std::uint32_t inModeFlags) override;
    bool IsPresetKnown(const char16_t* inName, bool inSystem) override;
    std::uint32_t SetMatchSequence(bool inOn) override;
    void* GetDialog() override;
    // Needs an initialised job and a sequence that is not null.
    std::uint32_t AddPreviewSource(Tov::UnknownRef inSource, Tov::InterfaceRef<Brn::ISequence> inSequence,
                                   std::uint32_t inTimeDisplay, kesmediatypes::TickTime inIn,
                                   kesmediatypes::TickTime inOut, kesmediatypes::TickTime inWorkAreaIn,
                                   kesmediatypes::TickTime inWorkAreaOut, kesmediatypes::TickTime inCustomIn,
                                   kesmediatypes::TickTime inCustomOut) override;
    void SetAuxiliaryItems(std::vector<Tov::UnknownRef> inItems) override;
    std::uint32_t SetDefaultSource(std::uint32_t inSource) override;
    std::uint32_t SetSourcePreviewTime(std::uint32_t inSource, kesmediatypes::TickTime inTime) override;
    std::uint32_t GetSourcePreviewTime(std::uint32_t inSource, kesmediatypes::TickTime& outTime) override;
    std::uint32_t SetExportRangeOption(std::uint32_t inSource, std::uint32_t inOption) override;
    std::uint32_t GetExportRangeOption(std::uint32_t inSource, std::uint32_t& outOption) override;
    // The range has to lie within the source named by inSource.
    std::uint32_t SetExportRange(std::uint32_t inSource, kesmediatypes::TickTime inIn,
                                 kesmediatypes::TickTime inOut) override;
    std::uint32_t GetExportRange(std::uint32_t inSource, std::uint32_t& outOption, kesmediatypes::TickTime& outIn,
                                 kesmediatypes::TickTime& outOut) override;
    std::uint32_t GetSourceCustomRange(std::uint32_t inSource, kesmediatypes::TickTime& outIn,
                                       kesmediatypes::TickTime& outOut) override;
    void GetCuePointStore(std::vector<Vantry::CuePoint>& outPoints) override;
    // Answers 0 without a model, as well as after an error.
    std::uint32_t GetXMPDataSize() override;
    const std::uint8_t* GetXMPData() override;
    std::uint32_t SetXMPData(const std::uint8_t* inData, std::uint32_t inSize) override;
    std::uint32_t SetSourceXMP(Corv::BinaryData inPacket) override;
    // The return value repeats outState and is no result code.
    std::uint32_t GetCommitState(std::uint32_t& outState) override;
    bool GetOutputFileExists() override;
    bool QueryEncoderFlag() override;
    void SetOutputNameChooser(OutputNameChooser inChooser) override;

    /// A counted reference to the object.
    virtual void GetReference(Tov::UnknownRef& outReference);
    /// An error box over the window of the last run, else over the host's node.
    virtual std::uint32_t ShowMessage(const std::u16string& inCaption, const std::u16string& inText);

private:
    // Defined in the implementation file, so only code there can instantiate it; both Init calls
    // are there.
    template <class Work>
    std::uint32_t Initialise(kesui::ui::UI_Node* inParent, std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                             std::unique_ptr<AbstractParvelCallbacks> inCallbacks, Work inWork);
    // The model of the current job or null. The pointer is borrowed, so it should not be kept
    // across an initialisation.
    Transcoder* Model() const;

    // Atomic so that references can be taken and released on different threads. It does not guard
    // mImp, which is reached without a lock.
    std::atomic<std::int32_t> mCount{0};
    // Null until the first initialisation, which is why calls test it or go through Model.
    std::unique_ptr<OrvoSettingsDlgImp> mImp;
};

/// The factory the class is registered with.
void CreateOrvoSettingsDlg(Tov::UnknownRef& outObject);

} // namespace Orvo
