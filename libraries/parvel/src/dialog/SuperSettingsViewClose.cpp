#include "CommandErrors.h"
#include "MessageBox.h"
#include "SavePresetCallbacks.h"
#include "SuperSettingsView.h"
#include "Transcoder.h"
#include "parvel/DialogElements.h"

#include "Vantry/Results.h"
#include "kescore/String.h"
#include "kesui/ui/Dialog.h"

namespace OrvoUI {

bool SuperSettingsView::OnDialogClosed(int inResponse)
{
    if (inResponse == kesui::ui::UI_DialogViewContainer::kResponse_Cancel) {
        // Every step of this run is undone (each run starts with an empty history); an undo may itself record, so
        // the size is read again each time.
        const auto undoer = mTranscoder->GetUndoer();
        for (std::size_t done = 0; undoer && done < undoer->GetSize() && undoer->CanUndo(); ++done)
            undoer->Undo();
        mTranscoder->RestoreExporterSettings();
        return false;
    }
    bool keepOpen = false;
    std::u16string failure;
    const bool threw = RunCommand(
        [&] {
            if (const auto callbacks = mTranscoder->GetParvelCallbacks(); callbacks && !callbacks->OnOK()) {
                keepOpen = true;
                return;
            }
            std::u16string error;
            if (mTranscoder->ValidateSettings(error) < 0) {
                Dialogs::ShowMessageBox(
                    UI_GetDrawSupplier(), UI_GetRootNode(),
                    kescore::Localize("$$$/Orvo/libraries/parvel/SuperSettingsView/kResEffectsError=Effects Error"),
                    error, Dialogs::kButtons_OK, Dialogs::kIcon_Question);
                keepOpen = true;
                return;
            }
            if (mIngestMode) {
                if (!ValidateIngestDestinations()) {
                    keepOpen = true;
                    return;
                }
                CommitIngestSettings();
            }
            const std::uint32_t result = mTranscoder->PrepareForOK();
            if (std::int32_t(result) == Orvo::kResult_CustomNotAllowed) {
                const std::int32_t saved = mTranscoder->SavePresetAs(
                    std::make_unique<Dialogs::OrvoSavePresetCallbacks>(UI_GetRootNode(), mTranscoder));
                if (IsSaveFailure(saved)) {
                    // The dialog closes all the same, but a preset that could not be written must not pass unnoticed.
                    ShowMessage(kescore::Localize("$$$/OrvoParvel/PresetGeneralCaption=Preset Error"),
                                Vantry::ExportResultToErrorString(saved));
                } else if (mTranscoder->GetCurrentPreset().GetType() == Orvo::kPresetType_Custom) {
                    // The user gave no name: the settings stay open for more work.
                    keepOpen = true;
                    return;
                }
                // The OK is accepted: the host takes the job, under the new preset when it was saved.
                mTranscoder->SetCommitState(Orvo::kCommitState_OK);
                return;
            }
            keepOpen = std::int32_t(result) == Orvo::kResult_EncoderNotReady;
        },
        *mTranscoder, failure);
    if (!threw) return keepOpen;
    if (!failure.empty()) ShowMessage(kescore::Localize("$$$/OrvoParvel/PresetGeneralCaption=Preset Error"), failure);
    return true;
}

void SuperSettingsView::OnSaveACopy()
{
    std::u16string failure;
    std::int32_t result = 0;
    RunCommand(
        [&] {
            result = mTranscoder->SavePresetCopy(
                std::make_unique<Dialogs::OrvoSaveACopyPresetCallbacks>(UI_GetRootNode(), mTranscoder));
        },
        *mTranscoder, failure);
    // A copy that could not be written must not pass unnoticed.
    if (failure.empty() && IsSaveFailure(result)) failure = Vantry::ExportResultToErrorString(result);
    if (!failure.empty()) ShowMessage(kescore::Localize("$$$/OrvoParvel/PresetGeneralCaption=Preset Error"), failure);
}

} // namespace OrvoUI
