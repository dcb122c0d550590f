/*
 * Runs one export from the dialog, from the click to the closing of the window or the error
 * message. ExportNow drives the other methods in a fixed order: render audio, create the writer,
 * settle the questions about output files, encode, publish, finish; a refusal in the early steps
 * ends it before a progress dialog exists. The encode and publish loops pump events themselves and
 * poll members that the progress callbacks write, so the callbacks store values and leave the
 * drawing to the loops. Publish errors are gathered on the way and shown in one message after both
 * phases.
 */
#include "DebugSwitch.h"
#include "ExportMetadata.h"
#include "InlinePostProcessManager.h"
#include "MessageBox.h"
#include "Messages.h"
#include "OutputNames.h"
#include "SuperSettingsView.h"
#include "TimecodeCtrl.h"
#include "Transcoder.h"

#include "parvel/DialogElements.h"

#include "Brn/Media.h"
#include "Pell/ExportEvents.h"
#include "Tov/ClassFactory.h"
#include "Tov/Operation.h"
#include "Tov/PathUtils.h"
#include "Vantry/EncoderUtils.h"
#include "Vantry/Results.h"
#include "foundation/AppUtils.h"
#include "kescore/DebugDatabase.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kescore/Threads.h"
#include "kesui/dialogs/ProgressDialog.h"
#include "kesui/ui/Dialog.h"
#include "kesworkspace/Workspace.h"

#include <cmath>

namespace OrvoUI {

using kesmediatypes::TickTime;

namespace {

// These share the scale of mProgressPerMille but lie outside 0 to 1000, so they cannot be mistaken
// for a position. A reported progress of -0.001 becomes kPerMille_Unknown, because
// OnExportProgress multiplies by 1000 and rounds.
constexpr std::int32_t kPerMille_NotStarted = -1000;
constexpr std::int32_t kPerMille_Unknown = -1;
// Both loops pass this to WaitForEvents between two polls; a larger value makes the bar and Cancel
// react later.
constexpr int kWaitMilliseconds = 50;

// The separator goes in front of a path once something has been joined: "a.mov" and "b.wav" give
// "a.mov, b.wav", and an empty list gives an empty string.
std::u16string JoinPaths(const std::vector<std::u16string>& inPaths)
{
    std::u16string joined;
    for (const auto& path : inPaths)
        joined += (joined.empty() ? u"" : u", ") + path;
    return joined;
}

// Null when there is no main window, so callers test it before they set dock progress.
kesworkspace::workspace::Workspace* DockWorkspace()
{
    auto* window = kesworkspace::workspace::WorkspaceUtils::FindMainTopLevelWindow();
    return window ? window->GetWorkspace() : nullptr;
}

} // namespace

void SuperSettingsView::ExportNow()
{
    // One export at a time: a second click while the progress loop runs is ignored.
    if (mExporting) return;
    // The assignment yields the member itself, so the guard holds a reference to mExporting and
    // clears it on every way out, early returns and exceptions included. Without that, one refused
    // export would block all later ones.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{mExporting = true};

    // The index can be negative; cast without the clamp, -1 would become 4294967295.
    const auto index = std::uint32_t(std::max(0, mTranscoder->GetCurrentSourceIndex()));
    std::uint32_t option = 0;
    TickTime in, out;
    // The option is read first because the range is asked for per option.
    mTranscoder->GetExportRangeOption(index, option);
    mTranscoder->GetExportRange(index, option, in, out);
    const auto source = mTranscoder->GetCurrentSourceRecord();
    // A sequence made of no media file is its own source media.
    const auto media = source.sequence ? source.sequence->GetMedia() : nullptr;
    if (!RenderRequiredAudio(media ? Tov::UnknownRef(media) : Tov::UnknownRef(source.sequence))) return;
    const auto writer = CreateWriter(in, out);
    // ConfirmOutputFiles needs the writer to name its files, and it deletes those being replaced.
    // It therefore comes last among the steps that can refuse.
    if (!writer || !ConfirmOutputFiles(*writer)) return;

    writer->AddListener(this);
    const std::u16string title = kescore::Localize("$$$/Orvo/Parvel/EncodingTitle=Encoding @0",
                                                   {source.sequence ? source.sequence->GetName() : u""});
    const auto progress =
        kesui::ui::MakeNode<kesui::dialogs::UI_ProgressDialog>(UI_GetDrawSupplier(), title, u"", UI_GetRootNode());
    progress->SetID("ExportProgress");
    progress->Center();
    // The settings must reach the writer before RunEncode calls StartExport.
    HandWriterSettings(*writer, in, out);
    // Cleared before the encode starts, since the publish callback is already installed and may
    // add errors while the encode loop runs.
    mPublishErrorCount = 0;
    mPublishErrorText.clear();
    // True means only that the encode ended without waiting for a cancel; a failed start gives
    // true as well. Whether it succeeded is judged from the writer's result in FinishExport.
    const bool finished = RunEncode(*progress, *writer, in, out);
    if (finished && mPostProcessManager->HasActiveJobs() && !progress->IsCancelled())
        RunPublishPhase(*progress);
    else
        writer->StopExport(!finished); // a finished export keeps its file
    // Both loops also leave on a cancel, which is how jobs can still be active at this point.
    if (mPostProcessManager->HasActiveJobs()) mPostProcessManager->CancelJobs();
    // Work already queued for the main thread runs now, so that an error report waiting there
    // still gets into the text tested next.
    kescore::threads::GetRegisteredMainThread().RunPending();
    if (!mPublishErrorText.empty())
        ShowMessage(
            mPublishErrorCount > 1
                ? kescore::Localize(
                      "$$$/Orvo/libraries/parvel/SuperSettingsView/kResPostProcessingErrorsPlural=Publish Errors")
                : kescore::Localize(
                      "$$$/Orvo/libraries/parvel/SuperSettingsView/kResPostProcessingErrorSingular=Publish Error"),
            mPublishErrorText);
    mPostProcessManager->LogFinishedJobs();
    if (auto* workspace = DockWorkspace()) workspace->SetDockProgress(1, 1);
    writer->RemoveListener(this);
    // A failed publish job counts as a cancel: FinishExport then leaves the dialog open instead of
    // closing it as exported.
    const bool cancelled = progress->IsCancelled() || mPostProcessManager->HasFailed();
    progress->EndModalPhase();
    progress->CloseDialog(kesui::ui::UI_DialogViewContainer::kResponse_Cancel);
    FinishExport(cancelled, writer);
    // Cleared only now, because FinishExport reads this text to tell whether the user has already
    // seen an error.
    mPublishErrorText.clear();
    // The callback holds a pointer to this view, so the manager must not keep it beyond the
    // export.
    mPostProcessManager->SetProgressCallback({});
}

// Builds the writer and connects it to the model and the post-process manager. A missing host
// throws, while a host that yields no writer shows a message and returns null, which ExportNow
// takes as the end of the export.
Tov::InterfaceRef<Vantry::IExportWriter> SuperSettingsView::CreateWriter(TickTime inIn, TickTime inOut)
{
    const auto host = Tov::CreateClassInstanceRef<Vantry::IVantryHost>(Vantry::kEncoderFactoryClassID);
    if (!host) Tov::ThrowNullInterface();
    const auto source = mTranscoder->GetCurrentSourceRecord();
    const Tov::UnknownRef media(source.sequence ? source.sequence->GetMedia() : nullptr);
    Tov::InterfaceRef<Vantry::IExportWriter> writer;
    std::uint32_t value = 0;
    // The record's own source is preferred; the sequence's media stands in when the record has
    // none.
    host->CreateExportWriter(writer, media, source.source ? source.source : media, mTranscoder->GetExporterModule(),
                             u"", value, false, {});
    if (!writer) {
        ShowMessage(kescore::Localize("$$$/OrvoParvel/GeneralCaption=Orvo"),
                    kescore::Localize("$$$/OrvoParvel/WriterLoadErrorCaption=Writer Error"));
        return nullptr;
    }
    writer->SetRange(inIn, inOut);
    // Kept in the member as well, because OnExportProgress asks the writer for its result while
    // the export runs.
    mWriter = writer;
    if (const auto callbacks = mTranscoder->GetParvelCallbacks()) {
        writer->SetHostFlag(callbacks->GetWriterFlag());
        writer->SetHostValue(callbacks->GetWriterValue());
    }
    writer->SetEncoder(mTranscoder->GetEncoder()->GetEncoderObject(), 0, 0);
    if (mPostProcessManager) {
        writer->SetPostProcessor(mPostProcessManager->Attach());
        mPostProcessManager->SetProgressCallback([this](float inProgress, bool inError, const std::u16string& inText) {
            OnPublishProgress(inProgress, inError, inText);
        });
    }
    std::uint32_t options = 0;
    mTranscoder->GetXMPExportOptions(options);
    // Modules with bit 0x2 in their XMP flags get the default options; for the others the model's
    // options apply.
    writer->SetXMPExportOptions(
        (Vantry::GetXMPFlags(mTranscoder->GetExporterModule()) & 0x2) ? Vantry::GetDefaultXMPExportOptions() : options);
    return writer;
}

// Returns true when the writer may create its files: none of them belongs to the source or the
// project, the user agreed to replace those on disk, and the old ones are deleted.
bool SuperSettingsView::ConfirmOutputFiles(Vantry::IExportWriter& inWriter)
{
    std::vector<std::u16string> files;
    inWriter.GetOutputFiles(mTranscoder->GetOutputFilePath(), files);
    // Writing over the source would destroy what is being read; a change of format can make the names meet.
    for (const auto& file : files) {
        // The first file in conflict is named and ends the export; the rest of the list is not
        // examined.
        if (!IsSourceOfModel(*mTranscoder, file) && !IsSourceSidecarOfModel(*mTranscoder, file) &&
            !IsUsedByProject(file))
            continue;
        ShowMessage(kescore::Localize("$$$/Orvo/Parvel/AlreadyExistsInProjectTitle=File Already Exists in Project"),
                    kescore::Localize("$$$/Orvo/Parvel/AlreadyExistsInProjectMessage=@0 already exists in the "
                                      "project.\nPlease choose a different name.",
                                      {file}));
        return false;
    }
    std::vector<std::u16string> existing;
    if (Vantry::AnyFilePresentOnDisk(files, existing)) {
        const std::u16string text =
            existing.size() == 1
                ? kescore::Localize("$$$/Orvo/libraries/parvel/OutputFileAlreadyExists=File @0 already exists. Do you "
                                    "want to replace it?",
                                    {JoinPaths(existing)})
                : kescore::Localize("$$$/Orvo/libraries/parvel/OutputFilesAlreadyExists=Files @0 already exist. Do "
                                    "you want to replace them?",
                                    {JoinPaths(existing)});
        const std::int32_t answer = Ask(text);
        // Yes and OK both agree, as the box may offer either; any other answer counts as a
        // refusal.
        if (answer != Dialogs::kAnswer_Yes && answer != Dialogs::kAnswer_OK) return false;
    }
    // Both questions come before anything is deleted, so that No to the second loses no file.
    if (!ConfirmFreeSpace()) return false;
    for (const auto& file : existing) {
        // An entry with no name, or with an extension part of one character or none, such as a
        // lone dot, is passed over rather than deleted.
        if (file.empty() || Tov::PathUtils::GetExtensionPart(file).size() <= 1) continue;
        if (Tov::File::Delete(file)) continue;
        ShowMessage(
            kescore::Localize("$$$/OrvoParvel/GeneralCaption=Orvo"),
            kescore::Localize("$$$/Orvo/libraries/parvel/OutputFileNotDeleted=File @0 could not be replaced.", {file}));
        return false;
    }
    return true;
}

// Asks only when the free space is known and too small. A folder that does not exist yet, or a
// failed query, lets the export go on. With an estimate of 5 GB, 3 GB free brings up the question
// and exactly 5 GB does not.
bool SuperSettingsView::ConfirmFreeSpace()
{
    const std::u16string path = mTranscoder->GetOutputFilePath();
    const std::u16string folder = Tov::PathUtils::GetFullDirectoryPart(path);
    if (!kescore::filesupport::Dir::Exists(folder)) return true;
    const auto free = Tov::DiskUtils::GetFreeSpaceFromPath(folder);
    if (!free || *free >= mEstimatedFileSize) return true;
    const std::int32_t answer = Ask(kescore::Localize(
        "$$$/Orvo/libraries/parvel/NotEnoughSpace=Encode requires at least @0 space in @1 to "
        "finish successfully. Do you still want to start the encode?",
        {Tov::DiskUtils::MakeDiskSpaceString(mEstimatedFileSize), Tov::PathUtils::GetDrivePart(path)}));
    return answer == Dialogs::kAnswer_Yes || answer == Dialogs::kAnswer_OK;
}

void SuperSettingsView::HandWriterSettings(Vantry::IExportWriter& inWriter, TickTime inIn, TickTime inOut)
{
    inWriter.SetXMP(ExportXMPOf(*mTranscoder, inIn, inOut));
    inWriter.SetOutputPath(mTranscoder->GetOutputFilePath());
    inWriter.SetMetadataExportTemplate(mTranscoder->GetMetadataExportTemplate());
    inWriter.SetMetadataRulesTemplate(mTranscoder->GetMetadataRulesTemplate());
    inWriter.SetSourceStartTime(mTranscoder->GetSourceStartTime());
    inWriter.SetDropFrame(kesmediatypes::IsTimeDisplayDropFrame(mTranscoder->GetTimeDisplay()));
    inWriter.SetUsePreviews(mTranscoder->GetUsePreviews());
    inWriter.SetMaximumRenderQuality(mTranscoder->GetUseMaximumRenderQuality());
    inWriter.SetTimeInterpolation(mTranscoder->GetTimeInterpolation());
    // Three cases: unchecked leaves the writer's start timecode untouched, checked with a disabled
    // field passes kTime_Invalid, and checked with an enabled field passes the time entered.
    if (mStartTimecodeCheckBox && mStartTimecodeCheckBox->GetValue() == kesui::controls::UI_Checkbox::kChecked)
        inWriter.SetStartTimecode(mStartTimecodeCtrl->UI_IsDisabled() ? kesmediatypes::kTime_Invalid
                                                                      : mStartTimecodeCtrl->GetTimecode().GetTime());
    if (GetDebugSwitch(kescore::debug::DebugDatabase::Instance(), kSwitch_UseExportProgressCallback, true)) {
        // The callback may be called after the view is gone. The weak pointer lets it find that
        // out before it touches any member.
        const std::weak_ptr<const void> alive = UI_WatchLifetime();
        inWriter.SetProgressCallback([this, alive](float inProgress) {
            if (!alive.expired()) OnExportProgress(inProgress);
        });
    }
}

// Starts the writer and keeps the progress dialog alive until the encode ends or the user cancels.
// Returns false only for a cancel that came before the end.
bool SuperSettingsView::RunEncode(kesui::dialogs::UI_ProgressDialog& inProgress, Vantry::IExportWriter& inWriter,
                                  TickTime inIn, TickTime inOut)
{
    // These are reset before StartExport, since a callback may write them as soon as the export
    // starts; a later reset would wipe out its report.
    mEncodeFinished = false;
    mProgressPerMille = kPerMille_NotStarted;
    mUseDescription = true;
    mDescription.clear();
    inProgress.BeginModalPhase();
    TickTime start = inIn;
    const auto module = mTranscoder->GetExporterModule();
    // A still format whose encoder does not set the export flag starts at the source's preview
    // time instead of the in point; the out point stays the same.
    if (module->IsStillFormat() && !mTranscoder->GetEncoder()->QueryExportFlag()) {
        const auto index = std::uint32_t(std::max(0, mTranscoder->GetCurrentSourceIndex()));
        mTranscoder->GetSourcePreviewTime(index, start);
    }
    // A failed start counts as finished, so the loop body never runs and control passes straight
    // on to the handling of the result.
    if (Tov::Failed(inWriter.StartExport(mTranscoder->GetOutputFilePath(), start, inOut))) mEncodeFinished = true;
    mPostProcessManager->NotifyJobs(Vantry::kPostProcessStatus_Started, 0.0f);
    TimeRemainingEstimator estimator;
    double startTime = -1;
    std::int32_t shown = kPerMille_NotStarted;
    auto* workspace = DockWorkspace();
    while (!mEncodeFinished && !inProgress.IsCancelled()) {
        // Read once per pass, so that the comparison, the bar and the estimate all use the same
        // value even if a report changes the member meanwhile.
        const std::int32_t perMille = mProgressPerMille;
        if (perMille != shown) {
            shown = perMille;
            if (perMille == kPerMille_Unknown) {
                inProgress.SetProgress(1000, 1000);
                inProgress.SetText(mDescription);
                inProgress.SetIndeterminate(true);
            } else if (perMille > 0) {
                // Only positive values get here; 0 and kPerMille_NotStarted leave the dialog as it
                // is. A report of 0.4213 arrives as 421 and is drawn as 421 of 1000.
                std::u16string text = mDescription;
                if (!mUseDescription) {
                    const double now = kesui::utility::CurrentTime();
                    // The clock starts with the first positive progress, so that time spent
                    // preparing does not spoil the estimate. A negative startTime means it has not
                    // started.
                    if (startTime < 0) startTime = now;
                    text.clear();
                    // While the estimator has no answer the text stays empty.
                    if (const auto remaining = estimator.Add(perMille, now - startTime))
                        text = kescore::Localize("$$$/Parvel/ETA=Estimated Time Remaining: ") +
                               Orvo::foundation::AppUtils::SecondsToHHMMSSString(*remaining);
                }
                inProgress.SetProgress(perMille, 1000);
                inProgress.SetText(text);
                if (workspace) workspace->SetDockProgress(perMille, 1000);
            }
        }
        inProgress.ProcessEvents();
        // ProcessEvents may have ended the export or taken a cancel; testing again avoids one
        // needless wait.
        if (!mEncodeFinished && !inProgress.IsCancelled()) inProgress.WaitForEvents(kWaitMilliseconds);
    }
    return mEncodeFinished;
}

// Shows the publish jobs in the same dialog until none is active or the user cancels. The start
// time is reset so that the encode's duration does not count in this phase.
void SuperSettingsView::RunPublishPhase(kesui::dialogs::UI_ProgressDialog& inProgress)
{
    inProgress.ResetStartTime();
    std::u16string title = mPostProcessManager->GetTitle();
    inProgress.SetText(title);
    // Asked once: a single job without known progress keeps the bar indeterminate for the whole
    // phase, and mUploadProgress is then not drawn.
    const bool unknown = mPostProcessManager->HasUnknownProgressJob();
    if (unknown) inProgress.SetIndeterminate(true);
    auto* workspace = DockWorkspace();
    while (mPostProcessManager->HasActiveJobs() && !inProgress.IsCancelled()) {
        if (!unknown) {
            // The cast cuts off the fraction: 0.9996 is drawn as 999, and the bar fills only at
            // 1.0.
            const auto done = std::int64_t(mUploadProgress * 1000);
            inProgress.SetProgress(done, 1000);
            if (workspace) workspace->SetDockProgress(done, 1000);
        }
        if (const std::u16string now = mPostProcessManager->GetTitle(); now != title) {
            title = now;
            inProgress.SetText(title);
        }
        inProgress.ProcessEvents();
        if (!inProgress.IsCancelled()) inProgress.WaitForEvents(kWaitMilliseconds);
    }
}

void SuperSettingsView::OnExportProgress(float inProgress)
{
    mProgressPerMille = std::int32_t(std::lround(inProgress * 1000));
    if (mWriter && !Tov::Failed(mWriter->GetResult()))
        mPostProcessManager->NotifyJobs(Vantry::kPostProcessStatus_InProgress, inProgress);
}

// Called for plain progress and for errors alike; the progress is stored in both cases, and the
// rest applies to errors only.
void SuperSettingsView::OnPublishProgress(float inProgress, bool inError, const std::u16string& inText)
{
    mUploadProgress = inProgress;
    if (!inError) return;
    const std::u16string title =
        kescore::Localize("$$$/Orvo/libraries/parvel/SuperSettingsView/kResPostProcessingErrorSingular=Publish Error");
    Pell::SDKErrors::SetSDKEvent(Pell::kExportEvent_Error, title, inText);
    mTranscoder->OnExportEvent(Pell::kExportEvent_Error, title, inText);
    ++mPublishErrorCount;
    // Later errors are appended to the earlier ones: with the default pattern "A" and then "B"
    // give "A  B", and the count of 2 selects the plural caption.
    mPublishErrorText =
        mPublishErrorText.empty()
            ? inText
            : kescore::Localize("$$$/Orvo/libraries/parvel/SuperSettingsView/kResPostProcessingAccumulateErrors=@0  @1",
                                {mPublishErrorText, inText});
}

// Turns the outcome into a commit state and decides whether the dialog closes. The cancel is
// tested first, so that an export the user stopped is not marked as exported even when the writer
// reports success.
void SuperSettingsView::FinishExport(bool inCancelled, const Tov::InterfaceRef<Vantry::IExportWriter>& inWriter)
{
    if (!inWriter) Tov::ThrowNullInterface();
    const std::int32_t result = inWriter->GetResult();
    if (inCancelled) {
        mTranscoder->SetCommitState(Orvo::kCommitState_ExportCancelled);
        Tov::StationUtils::PostMessageToUIThread(mTranscoder->GetStationID(), Orvo::UpdateAllSettings(), true);
        return;
    }
    if (!Tov::Failed(result)) {
        mTranscoder->SetCommitState(Orvo::kCommitState_Exported);
        CloseAfterExport();
        return;
    }
    // An abort needs no message and publish errors have already been shown, so the dialog closes
    // without another box and without setting a commit state.
    if (result == Tov::kResult_Aborted || !mPublishErrorText.empty()) {
        CloseAfterExport();
        return;
    }
    // Any other failure leaves the dialog open, with its settings refreshed, so the user can
    // change something and try again.
    ShowExportFailure(result);
    Tov::StationUtils::PostMessageToUIThread(mTranscoder->GetStationID(), Orvo::UpdateAllSettings(), true);
}

// Looks for a text in order of detail: the last event's text for the two writer results, then the
// string for the result code, and finally the caption itself, so the box is not left empty.
void SuperSettingsView::ShowExportFailure(std::int32_t inResult)
{
    std::u16string caption = kescore::Localize("$$$/OrvoParvel/GeneralCaption=Orvo");
    std::u16string message;
    if (inResult == Vantry::kResult_Vantry_WriterError || inResult == Vantry::kResult_Vantry_ExportFailed) {
        const auto event = mTranscoder->GetLastEvent();
        if (!event.text.empty()) {
            message = event.text;
            caption = event.title;
        }
    }
    if (message.empty()) message = Vantry::ExportResultToErrorString(inResult);
    if (message.empty()) {
        message = caption;
        caption = kescore::Localize("$$$/Orvo/libraries/parvel/Orvo=Orvo");
    }
    ShowMessage(caption, message);
}

void SuperSettingsView::CloseAfterExport()
{
    // A close by the program: the dialog's Cancel check does not run, so the commit state stays as set.
    auto* dialog = dynamic_cast<kesui::ui::UI_Dialog*>(mParent);
    // The parent need not be a dialog; in another kind of host there is nothing to close here.
    if (!dialog) return;
    dialog->SetResponse(kesui::ui::UI_DialogViewContainer::kResponse_Cancel);
    // The close is posted rather than carried out at once, because ExportNow still uses this view
    // after FinishExport returns.
    dialog->PostClose(kesui::ui::UI_DialogViewContainer::kResponse_Cancel);
}

} // namespace OrvoUI
