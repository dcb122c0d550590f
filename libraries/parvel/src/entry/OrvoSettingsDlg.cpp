/*
 * Runs an export-settings job for a host: calls on the job go through HostCall or HostCallResult,
 * look up the settings model and forward to it, so that errors end up in the thread's last error
 * and not in the host. One of the two Init calls must come first; it builds the job, creates the
 * model and reports through OnInit. Until then calls do nothing, answer a neutral value or fail.
 * RunModal makes a window over the same model and keeps it after the run for later calls. The job
 * also listens to the previewed sequence and passes its changes on to the encoder.
 */
#include "OrvoSettingsDlg.h"

#include "Exceptions.h"
#include "HostCall.h"
#include "MessageBox.h"
#include "Messages.h"
#include "OrvoDialog.h"
#include "ResourceScope.h"
#include "Transcoder.h"
#include "WaitCursorScope.h"

#include "kescore/String.h"
#include "kesui/skribo/Skribo.h"
#include "kesui/ui/Application.h"

namespace Orvo {

namespace {

// Answered by result-code calls that find no model, such as GetCurrentPreset and SetExportRange.
constexpr auto kNoModel = std::uint32_t(kResult_NoModel);
// SetSourceXMP has this code of its own for a missing model, while SetXMPData answers kNoModel.
constexpr std::uint32_t kResult_NoModelForXMP = 0xA00F0001;
// The three answers of RunModal. They are not result codes: after kRun_Error the cause is in the
// thread's last error.
constexpr std::uint32_t kRun_OK = 0;
// The window ran and closed with a response other than OK.
constexpr std::uint32_t kRun_Other = 1;
constexpr std::uint32_t kRun_Error = 2;

} // namespace

// The job.

OrvoSettingsDlgImp::OrvoSettingsDlgImp(kesui::ui::UI_Node* inParent, OrvoSettingsDlg* inFacade)
    : mParent(inParent), mSettingsDlg(inFacade)
{
    // Initialise passes its own this, so the check guards against any other maker of a job.
    kescore::Require(mSettingsDlg != nullptr, "mSettingsDlg!=NULL");
}

OrvoSettingsDlgImp::~OrvoSettingsDlgImp()
{
    // The window was built over the model while the resource scope and the font were in force, so
    // the job lets go of it before giving those back.
    mDialog.reset();
    if (mResourcesHeld) {
        OrvoUI::LeaveResourceScope();
        OrvoUI::PopDefaultFont();
    }
    // The station must not keep a pointer to a listener that is going away.
    if (mPreviewedSequence) Tov::StationUtils::RemoveListener(mPreviewedSequence->GetStationID(), this);
}

// Moves the listener from the old sequence's station to the new one's. The old station has to be
// left before mPreviewedSequence is overwritten, because its ID is read from that reference. A
// null sequence just ends the listening. Resetting the count makes the next change count as the
// first one again, even when the same sequence is followed once more.
void OrvoSettingsDlgImp::Follow(const Tov::InterfaceRef<Brn::ISequence>& inSequence)
{
    if (mPreviewedSequence) Tov::StationUtils::RemoveListener(mPreviewedSequence->GetStationID(), this);
    mPreviewedSequence = inSequence;
    mSequenceChanges = 0;
    if (mPreviewedSequence) Tov::StationUtils::AddListener(mPreviewedSequence->GetStationID(), this);
}

void OrvoSettingsDlgImp::HandleMessage(const Tov::Message& inMessage)
{
    // As answers null for a message of another type, so everything but a sequence change is
    // ignored.
    if (const auto* changed = inMessage.As<Brn::SequenceChangedMessage>()) OnSequenceChanged(changed->GetFlag() != 0);
}

// Passes a change of the followed sequence to the encoder, then tells the listeners of the model's
// station that the settings changed. With mSequenceChanges at 0 after Follow, the first message
// raises it to 1 and stops there; the second finds 1 and goes on. The first message is used up
// whatever its flag says.
void OrvoSettingsDlgImp::OnSequenceChanged(bool inFlag)
{
    // The first change after a source was added is the source settling in.
    if (mSequenceChanges++ == 0) return;
    // Changes matter only once a window has been made and the model has an encoder; a message with
    // a zero flag is dropped too.
    if (!mDialog || !mTranscoder || !mTranscoder->GetEncoder() || !inFlag) return;
    // The encoder takes in the change before the broadcast, so listeners that read settings in
    // response find it already told.
    mTranscoder->GetEncoder()->OnSequenceChanged();
    Tov::StationUtils::BroadcastMessage(mTranscoder->GetStationID(), SettingsChanged());
}

// The facade.

OrvoSettingsDlg::OrvoSettingsDlg() = default;
OrvoSettingsDlg::~OrvoSettingsDlg() = default;

void OrvoSettingsDlg::AddRef()
{
    // The count starts at 0, so a new object belongs to nobody until the first reference raises it
    // to 1.
    ++mCount;
}

void OrvoSettingsDlg::Release()
{
    // Decrement and test are one atomic step, so of two threads releasing at once only one sees 0
    // and deletes. The object must not be touched after this line.
    if (--mCount == 0) delete this;
}

Tov::Result OrvoSettingsDlg::QueryInterface(const Tov::Guid& inID, void** outInterface)
{
    // IOrvoSettingsDlg is the one interface ID answered here; any other nulls the out pointer and
    // records kResult_NoInterface.
    if (inID == IOrvoSettingsDlg::kIID) {
        *outInterface = static_cast<IOrvoSettingsDlg*>(this);
        return Tov::kResult_OK;
    }
    *outInterface = nullptr;
    Tov::SetLastError(Tov::kResult_NoInterface);
    return Tov::kResult_NoInterface;
}

Transcoder* OrvoSettingsDlg::Model() const
{
    // Null before the first initialisation and also after one whose Transcoder::Create threw, so
    // callers test the model and not just mImp. An initialisation that failed after the creation
    // still leaves a model here.
    return mImp ? mImp->mTranscoder.get() : nullptr;
}

// The common path of both Init calls. The inner HostCallResult guards the set-up of the model, so
// that its failure becomes a code and control still reaches OnInit; the outer one guards the
// making of the job and the callback itself. The answer is the inner code, 0 when each step
// succeeded. Replacing mImp destroys the earlier job with its window, listener and hold on the
// model.
template <class Work>
std::uint32_t OrvoSettingsDlg::Initialise(kesui::ui::UI_Node* inParent,
                                          std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                                          std::unique_ptr<AbstractParvelCallbacks> inCallbacks, Work inWork)
{
    return HostCallResult([&] {
        // A second initialisation replaces the first job.
        mImp = std::make_unique<OrvoSettingsDlgImp>(inParent, this);
        // The host hears OnInit whatever became of the job.
        const std::uint32_t result = HostCallResult([&] {
            // Bound to the inner block, so the wait cursor has ended by the time the host's OnInit
            // runs.
            OrvoUI::WaitCursorScope busy;
            // The model is stored before inWork runs: if inWork throws, the callbacks are still
            // reached through the model and OnInit is still called.
            mImp->mTranscoder = Transcoder::Create(0, std::move(inHostConfig), std::move(inCallbacks));
            inWork(*mImp->mTranscoder);
            OrvoUI::EnterResourceScope();
            mImp->mResourcesHeld = true;
            // The default title, which stays unless RunModal is given another.
            mImp->mTranscoder->SetDialogTitle(kescore::Localize("$$$/OrvoParvel/DialogTitle=Export Settings"));
            mImp->mSupplier = &kesui::skribo::GetDefaultSupplier();
            OrvoUI::PushDefaultFont(OrvoUI::MakeUserInterfaceFont());
            return 0;
        });
        // The callbacks live in the model, or still here when no model took them; a failed creation destroyed them.
        AbstractParvelCallbacks* callbacks =
            mImp->mTranscoder ? mImp->mTranscoder->GetParvelCallbacks().get() : inCallbacks.get();
        // Called before the Init call returns, so the host may already use the object from inside
        // OnInit. The result is not passed along; the host gets it from the Init call.
        if (callbacks) callbacks->OnInit(Tov::InterfaceRef<IOrvoSettingsDlg>(this));
        return result;
    });
}

std::uint32_t OrvoSettingsDlg::InitWithExporter(kesui::ui::UI_Node* inParent,
                                                std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                                                Tov::InterfaceRef<Pell::IExporter> inExporter,
                                                Tov::InterfaceRef<Pell::IExporterModule> inModule,
                                                std::unique_ptr<AbstractParvelCallbacks> inCallbacks,
                                                bool inExportVideo, bool inExportAudio)
{
    // Capturing by reference works because Initialise runs the work before it returns, while these
    // parameters still exist.
    return Initialise(inParent, std::move(inHostConfig), std::move(inCallbacks),
                      [&](Transcoder& inModel) { inModel.Init(inExporter, inModule, inExportVideo, inExportAudio); });
}

std::uint32_t OrvoSettingsDlg::Init(kesui::ui::UI_Node* inParent,
                                    std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                                    Tov::InterfaceRef<Pell::IExporterModule> inModule,
                                    std::unique_ptr<AbstractParvelCallbacks> inCallbacks)
{
    // Unlike InitWithExporter, this only chooses the module and leaves the model without a given
    // exporter or video and audio choices.
    return Initialise(inParent, std::move(inHostConfig), std::move(inCallbacks),
                      [&](Transcoder& inModel) { inModel.ChooseExporterModule(inModule); });
}

std::uint32_t OrvoSettingsDlg::GetCurrentPreset(std::uint32_t& outIndex, PresetType& outType,
                                                Tov::InterfaceRef<Vantry::IPreset>& outPreset)
{
    return HostCallResult([&]() -> std::uint32_t {
        // The out parameters are left as they were when there is no model.
        if (!Model()) return kNoModel;
        return Model()->GetCurrentPresetInfo(outIndex, outType, outPreset);
    });
}

std::uint32_t OrvoSettingsDlg::LoadPreset(PresetType inType, Tov::InterfaceRef<Vantry::IPreset> inPreset)
{
    return HostCallResult([&]() -> std::uint32_t {
        // A missing model is a failed requirement here, where GetCurrentPreset would answer
        // kNoModel.
        kescore::Require(Model() != nullptr, "mTranscoder!=NULL");
        OrvoUI::WaitCursorScope busy;
        const std::int32_t result = Model()->LoadPreset(inType, inPreset);
        // A negative answer means that the preset could not be loaded. An answer of 0 or above
        // goes back to the host unchanged; for -1, say, the recommended preset is applied and the
        // host gets the result of that instead.
        if (result >= 0) return result;
        return Model()->ApplyPreset(Model()->GetRecommendedPreset(), false, true);
    });
}

std::uint32_t OrvoSettingsDlg::SetSequencePreset(Tov::InterfaceRef<Vantry::IPreset> inPreset)
{
    return HostCallResult([&]() -> std::uint32_t { return Model() ? Model()->SetSequencePreset(inPreset) : kNoModel; });
}

void OrvoSettingsDlg::SetVisibleDialogElements(std::uint64_t inBits, bool inVisible)
{
    HostCall([&] {
        // Setters without a result code pass over a missing model silently; the last error is not
        // set either.
        if (Model()) Model()->SetVisibleDialogElements(inBits, inVisible);
    });
}

void OrvoSettingsDlg::SetSourceKind(std::uint32_t inKind)
{
    HostCall([&] {
        if (Model()) Model()->SetSourceKind(inKind);
    });
}

void OrvoSettingsDlg::SetUsePreviews(bool inUse)
{
    HostCall([&] {
        if (Model()) Model()->SetUsePreviews(inUse);
    });
}

bool OrvoSettingsDlg::GetUsePreviews()
{
    // False stands for three cases: previews off, no model, or an error, of which only the error
    // sets the last error.
    return HostCall([&]() -> bool { return Model() && Model()->GetUsePreviews(); });
}

void OrvoSettingsDlg::SetUseMaximumRenderQuality(bool inUse)
{
    HostCall([&] {
        if (Model()) Model()->SetUseMaximumRenderQuality(inUse);
    });
}

bool OrvoSettingsDlg::GetUseMaximumRenderQuality()
{
    return HostCall([&]() -> bool { return Model() && Model()->GetUseMaximumRenderQuality(); });
}

void OrvoSettingsDlg::SetTimeInterpolation(std::uint32_t inKind)
{
    HostCall([&] {
        if (Model()) Model()->SetTimeInterpolation(inKind);
    });
}

std::uint32_t OrvoSettingsDlg::GetTimeInterpolation()
{
    // Answers 0 without a model and also after an error, since HostCall then returns an empty
    // value.
    return HostCall([&]() -> std::uint32_t { return Model() ? Model()->GetTimeInterpolation() : 0; });
}

void OrvoSettingsDlg::SetStartTimecode(kesmediatypes::TickTime inTime)
{
    HostCall([&] {
        if (Model()) Model()->SetStartTimecode(inTime);
    });
}

kesmediatypes::TickTime OrvoSettingsDlg::GetStartTimecode()
{
    return HostCall([&]() -> kesmediatypes::TickTime {
        // Without a model the time is kTime_Invalid, so the host can tell it from a start at zero.
        // After an error it is a default-made TickTime instead.
        return Model() ? Model()->GetStartTimecode() : kesmediatypes::kTime_Invalid;
    });
}

void OrvoSettingsDlg::SetSourceXMPAllowed(bool inAllowed)
{
    HostCall([&] {
        if (Model()) Model()->SetSourceXMPAllowed(inAllowed);
    });
}

bool OrvoSettingsDlg::CanIncludeSourceXMP()
{
    return HostCall([&]() -> bool { return Model() && Model()->CanIncludeSourceXMP(); });
}

void OrvoSettingsDlg::GetXMPExportOptions(std::uint32_t& outOptions)
{
    HostCall([&] {
        // Cleared first, so the host reads 0 when there is no model.
        outOptions = 0;
        if (Model()) Model()->GetXMPExportOptions(outOptions);
    });
}

void OrvoSettingsDlg::SetXMPExportOptions(std::uint32_t inOptions)
{
    HostCall([&] {
        if (Model()) Model()->SetXMPExportOptions(inOptions);
    });
}

void OrvoSettingsDlg::SetSourceStartTime(kesmediatypes::TickTime inTime)
{
    HostCall([&] {
        if (Model()) Model()->SetSourceStartTime(inTime);
    });
}

kesmediatypes::TickTime OrvoSettingsDlg::GetSourceStartTime()
{
    return HostCall([&]() -> kesmediatypes::TickTime {
        // Here a missing model gives zero, not kTime_Invalid as in GetStartTimecode.
        return Model() ? Model()->GetSourceStartTime() : kesmediatypes::kTime_Zero;
    });
}

std::u16string OrvoSettingsDlg::GetMetadataExportTemplate()
{
    return HostCall(
        [&]() -> std::u16string { return Model() ? Model()->GetMetadataExportTemplate() : std::u16string(); });
}

void OrvoSettingsDlg::SetMetadataExportTemplate(std::u16string inName)
{
    HostCall([&] {
        if (Model()) Model()->SetMetadataExportTemplate(inName);
    });
}

std::u16string OrvoSettingsDlg::GetMetadataRulesTemplate()
{
    return HostCall(
        [&]() -> std::u16string { return Model() ? Model()->GetMetadataRulesTemplate() : std::u16string(); });
}

void OrvoSettingsDlg::SetMetadataRulesTemplate(std::u16string inName)
{
    HostCall([&] {
        if (Model()) Model()->SetMetadataRulesTemplate(inName);
    });
}

void OrvoSettingsDlg::SetEnabledDialogElements(std::uint64_t inBits, bool inEnabled)
{
    HostCall([&] {
        if (Model()) Model()->SetEnabledDialogElements(inBits, inEnabled);
    });
}

void OrvoSettingsDlg::GetModeFlags(std::uint32_t& outFlags)
{
    // If the model throws, the assignment never happens and outFlags keeps the host's value.
    HostCall([&] { outFlags = Model() ? Model()->GetModeFlags() : 0; });
}

void OrvoSettingsDlg::SetModeFlags(std::uint32_t inFlags)
{
    HostCall([&] {
        if (Model()) Model()->SetModeFlags(inFlags);
    });
}

void OrvoSettingsDlg::SetOutputFileName(std::u16string inPath, std::u16string inBaseName, bool inMakeUnique)
{
    // The check for an empty path comes before the test for a model, so it applies without a job
    // too. The exception stops at HostCall: the host sees no return value, only the last error,
    // and the model keeps its old name.
    HostCall([&] {
        // An empty path would become the bare extension.
        if (inPath.empty()) throw OrvoNullArgumentException();
        if (Model()) Model()->SetOutputFileName(std::move(inPath), std::move(inBaseName), inMakeUnique);
    });
}

void OrvoSettingsDlg::SetOutputFilePath(std::u16string inPath, bool inMakeUnique)
{
    // Going through SetOutputFileName applies the empty-path check here as well. That call catches
    // its own errors, so the outer HostCall mainly covers the making of its arguments.
    HostCall([&] { SetOutputFileName(std::move(inPath), u"", inMakeUnique); });
}

void OrvoSettingsDlg::SetAuxiliaryText(std::u16string inText)
{
    HostCall([&] {
        if (Model()) Model()->SetAuxiliaryText(inText);
    });
}

std::u16string OrvoSettingsDlg::GetOutputFilePath()
{
    return HostCall([&]() -> std::u16string { return Model() ? Model()->GetOutputFilePath() : std::u16string(); });
}

std::u16string OrvoSettingsDlg::GetBaseOutputName()
{
    return HostCall([&]() -> std::u16string { return Model() ? Model()->GetBaseOutputName() : std::u16string(); });
}

void OrvoSettingsDlg::SetUseFullOutputPath(bool inFull)
{
    HostCall([&] {
        if (Model()) Model()->SetUseFullOutputPath(inFull);
    });
}

void OrvoSettingsDlg::SetProgressCallback(std::function<void(float)> inCallback)
{
    HostCall([&] {
        if (Model()) Model()->SetProgressCallback(std::move(inCallback));
    });
}

void OrvoSettingsDlg::SetPresetNameText(std::u16string inText)
{
    HostCall([&] {
        if (Model()) Model()->SetPresetNameText(std::move(inText));
    });
}

std::u16string OrvoSettingsDlg::GetPresetNameText()
{
    return HostCall([&]() -> std::u16string { return Model() ? Model()->GetPresetNameText() : std::u16string(); });
}

// Shows the window and waits for it to close. The custom error handler maps whatever is thrown to
// kRun_Error after HostCall has kept the code as the last error; the default handler would answer
// 0, which is kRun_OK. The first parameter is ignored.
std::uint32_t OrvoSettingsDlg::RunModal(void*, const char16_t* inTitle, std::uint32_t inModeFlags)
{
    return HostCall(
        [&] {
            // Thrown, not returned: a returned kNoModel would be taken for one of the run answers.
            if (!Model()) throw OrvoVRException(kNoModel);
            // Without the toolkit no window can be made: the host starts it before it runs the dialog.
            if (!kesui::ui::IsUIInitialized()) throw OrvoVRException(std::uint32_t(kResult_NoUserInterface));
            // Flags and title go into the model before the window is built from it.
            Model()->SetModeFlags(inModeFlags);
            // A null title keeps the one set before, at first the localized default.
            if (inTitle) Model()->SetDialogTitle(inTitle);
            // The last run's window goes first: in going it takes back the choosers it lent the encoder host, which
            // must not take back those of the new window.
            mImp->mDialog.reset();
            mImp->mDialog = kesui::ui::MakeNode<OrvoDialog>(mImp->mSupplier, mImp->mParent, mImp->mTranscoder);
            // Return ends typing in a comment or a name; it must not close the window with OK.
            mImp->mDialog->SetTextEditReturnClosesDialog(false);
            // The window is not dropped afterwards. GetDialog, GetCuePointStore and ShowMessage
            // rely on it until the next run or initialisation.
            const int response = mImp->mDialog->RunModal();
            return response == kesui::ui::UI_DialogViewContainer::kResponse_OK ? kRun_OK : kRun_Other;
        },
        [](std::uint32_t) { return kRun_Error; });
}

bool OrvoSettingsDlg::IsPresetKnown(const char16_t* inName, bool inSystem)
{
    return HostCall([&]() -> bool { return Model() && Model()->IsPresetKnown(inName, inSystem); });
}

std::uint32_t OrvoSettingsDlg::SetMatchSequence(bool inOn)
{
    return HostCallResult([&]() -> std::uint32_t {
        // Only switching on reaches the model. A false argument, or no model, answers 0 and
        // changes nothing.
        if (!inOn || !Model()) return 0;
        return std::uint32_t(Model()->SetMatchSequence(true));
    });
}

void* OrvoSettingsDlg::GetDialog()
{
    // The cast to UI_Node comes before the turn into void*, so the caller must cast back to
    // UI_Node and to no other class. The pointer carries no reference; it is null before the first
    // run, and the next run lets go of the window behind it.
    return HostCall([&]() -> void* { return mImp ? static_cast<kesui::ui::UI_Node*>(mImp->mDialog.get()) : nullptr; });
}

std::uint32_t OrvoSettingsDlg::AddPreviewSource(Tov::UnknownRef inSource, Tov::InterfaceRef<Brn::ISequence> inSequence,
                                                std::uint32_t inTimeDisplay, kesmediatypes::TickTime inIn,
                                                kesmediatypes::TickTime inOut, kesmediatypes::TickTime inWorkAreaIn,
                                                kesmediatypes::TickTime inWorkAreaOut,
                                                kesmediatypes::TickTime inCustomIn, kesmediatypes::TickTime inCustomOut)
{
    // Adds the source to the model, then follows its sequence. Each call moves the listener, so
    // with several sources only the sequence of the last one added is watched.
    return HostCallResult([&]() -> std::uint32_t {
        kescore::Require(Model() != nullptr, "mTranscoder!=NULL");
        // Done before the source is added, so the model already has the setting while it takes the
        // source in.
        Model()->SetRestoreLastPreset(false);
        const std::uint32_t result = Model()->AddPreviewSource(inSource, inSequence, inTimeDisplay, inIn, inOut,
                                                               inWorkAreaIn, inWorkAreaOut, inCustomIn, inCustomOut);
        if (!inSequence) Tov::ThrowNullInterface();
        // Following starts after the model took the source, and it restarts the count that makes
        // OnSequenceChanged skip one change.
        mImp->Follow(inSequence);
        return result;
    });
}

void OrvoSettingsDlg::SetAuxiliaryItems(std::vector<Tov::UnknownRef> inItems)
{
    HostCall([&] {
        if (!mImp) return;
        // The job takes its copy first, because the move below may empty the list. The copy is
        // kept even when there is no model.
        mImp->mAuxiliaryItems = inItems;
        if (Model()) Model()->SetAuxiliaryItems(std::move(inItems));
    });
}

std::uint32_t OrvoSettingsDlg::SetDefaultSource(std::uint32_t inSource)
{
    return HostCallResult([&]() -> std::uint32_t {
        kescore::Require(Model() != nullptr, "mTranscoder!=NULL");
        return Model()->SetDefaultSource(inSource);
    });
}

std::uint32_t OrvoSettingsDlg::SetSourcePreviewTime(std::uint32_t inSource, kesmediatypes::TickTime inTime)
{
    return HostCallResult(
        [&]() -> std::uint32_t { return Model() ? Model()->SetSourcePreviewTime(inSource, inTime) : 0; });
}

// With no model the answer is 0 and outTime is not written.
std::uint32_t OrvoSettingsDlg::GetSourcePreviewTime(std::uint32_t inSource, kesmediatypes::TickTime& outTime)
{
    return HostCallResult(
        [&]() -> std::uint32_t { return Model() ? Model()->GetSourcePreviewTime(inSource, outTime) : 0; });
}

std::uint32_t OrvoSettingsDlg::SetExportRangeOption(std::uint32_t inSource, std::uint32_t inOption)
{
    return HostCallResult(
        [&]() -> std::uint32_t { return Model() ? Model()->SetExportRangeOption(inSource, inOption) : kNoModel; });
}

std::uint32_t OrvoSettingsDlg::GetExportRangeOption(std::uint32_t inSource, std::uint32_t& outOption)
{
    return HostCallResult([&]() -> std::uint32_t {
        // No model means kNoModel here, unlike the preview-time calls, and outOption stays as it
        // was.
        if (!Model()) return kNoModel;
        return Model()->GetExportRangeOption(inSource, outOption);
    });
}

std::uint32_t OrvoSettingsDlg::SetExportRange(std::uint32_t inSource, kesmediatypes::TickTime inIn,
                                              kesmediatypes::TickTime inOut)
{
    // The checks go from job to range: no model gives kNoModel, a range the model does not find
    // within the source gives kResult_OutOfRange, and only then is the range set. A refused range
    // leaves the old one in force.
    return HostCallResult([&]() -> std::uint32_t {
        if (!Model()) return kNoModel;
        // The views keep a range within the source; a host's range is held to the same, and to a source it gave.
        if (!Model()->IsRangeWithinSource(inSource, inIn, inOut)) return std::uint32_t(kResult_OutOfRange);
        return Model()->SetExportRange(inSource, inIn, inOut);
    });
}

std::uint32_t OrvoSettingsDlg::GetExportRange(std::uint32_t inSource, std::uint32_t& outOption,
                                              kesmediatypes::TickTime& outIn, kesmediatypes::TickTime& outOut)
{
    return HostCallResult([&]() -> std::uint32_t {
        if (!Model()) return kNoModel;
        // With no sources no index can be valid, so the model is not asked and the out parameters
        // stay unwritten.
        if (Model()->GetSources().empty()) return std::uint32_t(kResult_OutOfRange);
        return Model()->GetExportRange(inSource, outOption, outIn, outOut);
    });
}

std::uint32_t OrvoSettingsDlg::GetSourceCustomRange(std::uint32_t inSource, kesmediatypes::TickTime& outIn,
                                                    kesmediatypes::TickTime& outOut)
{
    return HostCallResult(
        [&]() -> std::uint32_t { return Model() ? Model()->GetSourceCustomRange(inSource, outIn, outOut) : kNoModel; });
}

// Fills the list only when a window exists, it has a cue-point view, and the encoder has a store.
// In the other cases the host gets an empty list.
void OrvoSettingsDlg::GetCuePointStore(std::vector<Vantry::CuePoint>& outPoints)
{
    HostCall([&] {
        // Cleared before the tests, so points from an earlier call never remain.
        outPoints.clear();
        if (!Model() || !mImp->mDialog) return;
        const auto view = mImp->mDialog->GetCuePointsView();
        // The cue-point pane hands its store out through the encoder's store of the same sequence.
        if (view && Model()->GetEncoder())
            if (const auto store = Model()->GetEncoder()->GetCuePointStore()) store->GetCuePoints(outPoints);
    });
}

std::uint32_t OrvoSettingsDlg::GetXMPDataSize()
{
    // Size 0 goes with the null pointer that GetXMPData answers when there is no model.
    return HostCall([&]() -> std::uint32_t { return Model() ? Model()->GetXMPDataSize() : 0; });
}

const std::uint8_t* OrvoSettingsDlg::GetXMPData()
{
    return HostCall([&]() -> const std::uint8_t* { return Model() ? Model()->GetXMPData() : nullptr; });
}

std::uint32_t OrvoSettingsDlg::SetXMPData(const std::uint8_t* inData, std::uint32_t inSize)
{
    return HostCallResult([&]() -> std::uint32_t { return Model() ? Model()->SetXMPData(inData, inSize) : kNoModel; });
}

std::uint32_t OrvoSettingsDlg::SetSourceXMP(Corv::BinaryData inPacket)
{
    return HostCallResult([&]() -> std::uint32_t {
        // The packet is moved only if there is a model to take it.
        return Model() ? Model()->SetSourceXMP(std::move(inPacket)) : kResult_NoModelForXMP;
    });
}

std::uint32_t OrvoSettingsDlg::GetCommitState(std::uint32_t& outState)
{
    // Uses HostCall because the answer is a state: HostCallResult would test it as a result code
    // and might record it as a failure. The state is answered twice, as the return value and in
    // outState. After an error the return value is 0 and outState may be unwritten, so the last
    // error has to be consulted.
    return HostCall([&]() -> std::uint32_t {
        if (Model()) {
            outState = Model()->GetCommitState();
        } else {
            // Nothing was committed before there was a job.
            KeepFailure(kNoModel);
            outState = kCommitState_Cancelled;
        }
        return outState;
    });
}

bool OrvoSettingsDlg::GetOutputFileExists()
{
    return HostCall([&]() -> bool { return Model() && Model()->GetOutputFileExists(); });
}

bool OrvoSettingsDlg::QueryEncoderFlag()
{
    return HostCall([&]() -> bool { return Model() && Model()->QueryEncoderFlag(); });
}

void OrvoSettingsDlg::SetOutputNameChooser(OutputNameChooser inChooser)
{
    HostCall([&] {
        if (Model()) Model()->SetOutputNameChooser(std::move(inChooser));
    });
}

void OrvoSettingsDlg::GetReference(Tov::UnknownRef& outReference)
{
    HostCall([&] { outReference = Tov::UnknownRef(GetUnknown()); });
}

std::uint32_t OrvoSettingsDlg::ShowMessage(const std::u16string& inCaption, const std::u16string& inText)
{
    return HostCallResult([&]() -> std::uint32_t {
        // The nested choice gives the window if there is one, else the host's node, else null when
        // no job exists. The box can therefore be asked for before any initialisation.
        kesui::ui::UI_Node* parent = mImp && mImp->mDialog ? mImp->mDialog.get() : mImp ? mImp->mParent : nullptr;
        OrvoUI::Dialogs::ShowMessageBox(mImp ? mImp->mSupplier : nullptr, parent, inCaption, inText,
                                        OrvoUI::Dialogs::kButtons_OK, OrvoUI::Dialogs::kIcon_Error);
        return 0;
    });
}

void CreateOrvoSettingsDlg(Tov::UnknownRef& outObject)
{
    // The new object has a count of 0 and no job; the host must still call one of the Init
    // methods.
    outObject = Tov::UnknownRef(new OrvoSettingsDlg);
    if (!outObject) throw Tov::InterfaceNotFoundException();
}

} // namespace Orvo
