/*
 * Runs the generator for the audio files an export depends on, behind a progress dialog, and turns
 * its outcome into a go or stop answer. Early checks let the export go on without a dialog when
 * there is nothing to render. Failure text is built from the same generator after the run.
 */
#include "SourceFileGenerator.h"
#include "SuperSettingsView.h"
#include "Transcoder.h"

#include "Pell/ProgressDialog.h"
#include "Vantry/Results.h"
#include "kescore/String.h"

namespace OrvoUI {

namespace {

std::u16string RenderFailureText(const SourceFileGenerator& inGenerator)
{
    if (inGenerator.GetResult() == Pell::kResult_NoRenderFolder)
        return kescore::Localize("$$$/Orvo/SuperParvel/NoRenderFolder=The audio files this export needs cannot be "
                                 "rendered, because the project has no folder for rendered files.");
    std::u16string detail = inGenerator.GetErrorText();
    // The result code supplies the detail only when the generator left no text of its own.
    if (detail.empty()) detail = Vantry::ExportResultToErrorString(inGenerator.GetResult());
    return kescore::Localize(
        "$$$/Orvo/SuperParvel/RequiredAudioFailed=The audio files this export needs could not be rendered: @0",
        {detail});
}

} // namespace

bool SuperSettingsView::RenderRequiredAudio(const Tov::UnknownRef& inSourceMedia)
{
    // A null source stops the export with no message, unlike the checks below, which let it
    // continue.
    if (!inSourceMedia) return false;
    if (!mTranscoder->GetEncoder()->GetExportAudio()) return true;
    const auto audio = GetRequiredAudio(inSourceMedia);
    if (!audio) return true;
    Pell::RequiredAudioFiles files;
    audio->GetRequiredFiles(files);
    // A count of zero or less skips the dialog.
    if (audio->CountFilesToRender(files, Pell::kRequiredAudioKind_Rendered) <= 0) return true;

    const auto generator = Tov::MakeRef<SourceFileGenerator>(inSourceMedia);
    Pell::ProgressDialog progress(
        kescore::Localize("$$$/Orvo/SuperParvel/RenderingRequiredAudio=Rendering Required Audio Files"),
        Tov::InterfaceRef<Tov::IBatchOperation>(generator.Get()), UI_GetDrawSupplier(), UI_GetRootNode());
    progress.Start();
    // Tested before the result, so a cancelled run never reaches the failure message, whatever
    // result the generator holds.
    if (progress.Cancelled()) return false;
    if (!Tov::Failed(generator->GetResult())) return true;
    ShowMessage(kescore::Localize("$$$/OrvoParvel/GeneralCaption=Orvo"), RenderFailureText(*generator));
    return false;
}

} // namespace OrvoUI
