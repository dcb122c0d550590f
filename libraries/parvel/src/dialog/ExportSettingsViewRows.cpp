/*
 * Keeps the export rows of the settings view in step with the transcoder model and carries the
 * user's changes back to it. RefreshControls and RefreshOutputName read the model and write the
 * controls, while the handlers go the other way. The check box handlers show a message when a
 * change fails and put the box back where the model refused it. Sequence matching cuts across the
 * rows: ApplyMatchSequence locks or refills the popups, refreshes the other controls and
 * broadcasts the new status last.
 */
#include "CommandErrors.h"
#include "ExportSettingsView.h"
#include "MessageBox.h"
#include "Messages.h"
#include "OutputNames.h"
#include "SmallDialogs.h"
#include "Transcoder.h"
#include "WaitCursorScope.h"
#include "parvel/DialogElements.h"

#include "Exceptions.h"
#include "Tov/PathUtils.h"
#include "Vantry/EncoderUtils.h"
#include "foundation/AppUtils.h"
#include "kescore/String.h"
#include "orvowindow/OrvoPopUpWindow.h"

namespace OrvoUI {

using namespace kesui::controls;

namespace {

constexpr int kToolTipWidth = 400;

} // namespace

void ExportSettingsView::RefreshControls()
{
    const auto encoder = mTranscoder->GetEncoder();
    const bool match = mTranscoder->GetMatchSequence();
    // Before the host gives a source there is no encoder, and nothing to export yet.
    if (mExportVideoCheckBox) {
        // Greyed without an encoder, while the sequence is matched, when the encoder can't export
        // video, or when it fixes the choice. A fixed choice still shows its value: an encoder
        // that must export video gives a ticked, greyed box.
        mExportVideoCheckBox->UI_SetDisabled(!encoder || !(encoder->CanExportVideo() && !match) ||
                                             encoder->IsVideoExportFixed());
        mExportVideoCheckBox->SetValue(encoder && encoder->GetExportVideo());
    }
    if (mExportAudioCheckBox) {
        mExportAudioCheckBox->UI_SetDisabled(!encoder || !(encoder->CanExportAudio() && !match) ||
                                             encoder->IsAudioExportFixed());
        mExportAudioCheckBox->SetValue(encoder && encoder->GetExportAudio());
    }
    // Output Name and the preset files reach the encoder of a source: before the first one they are greyed.
    const bool sourced = mTranscoder->GetCurrentSourceIndex() >= 0;
    if (mOutputNameText) mOutputNameText->UI_SetDisabled(!sourced);
    for (UI_Node* node : std::initializer_list<UI_Node*>{mSavePresetButton.get(), mImportPresetButton.get()})
        if (node) node->UI_SetDisabled(!sourced || match);
    // While the sequence is matched the button is left alone here, because ApplyMatchSequence
    // disables it after this call. Otherwise only a user preset that is not the "none" preset can
    // be deleted.
    if (mDeletePresetButton && !match)
        mDeletePresetButton->UI_SetDisabled(mTranscoder->GetCurrentPreset().GetType() != Orvo::kPresetType_User ||
                                            mTranscoder->GetCurrentPreset().IsNone());
    if (mPresetNameEdit) {
        mPresetNameEdit->SetValue(mTranscoder->GetPresetNameText());
        mPresetNameEdit->UI_SetToolTip(mTranscoder->GetPresetNameText(), kToolTipWidth);
    }
    if (mCommentsEdit) {
        // A job without a preset (a host's own exporter) has no comments to show.
        const auto preset = mTranscoder->GetCurrentPreset().GetIPreset();
        const std::u16string comments = preset ? preset->GetComments() : std::u16string();
        mCommentsEdit->SetValue(comments);
        mCommentsEdit->UI_SetToolTip(comments, kToolTipWidth);
    }
    RefreshOutputName();
}

// Shows the file part of the output path in the row and the full path in its tooltip. An empty
// path leaves the last text standing, and ingest mode leaves the row untouched.
void ExportSettingsView::RefreshOutputName()
{
    if (!mOutputNameText || IsIngestMode()) return;
    const std::u16string path = mTranscoder->GetOutputFilePath();
    if (path.empty()) return;
    mOutputNameText->SetText(Tov::PathUtils::GetFullFilePart(path));
    mOutputNameText->UI_SetToolTip(path, kToolTipWidth);
}

// Asks for a new output path and hands it to the model. A chooser given by the host takes the
// place of the save dialog; without one, the dialog opens only if the current path is valid. In
// the remaining case the choice stays empty and the model is not changed.
void ExportSettingsView::OnOutputName()
{
    const std::u16string current = mTranscoder->GetOutputFilePath();
    std::u16string chosen;
    bool existed = false;
    const auto preset = mTranscoder->GetCurrentPreset().GetIPreset();
    const bool fileTarget = !Vantry::IsTargetSonyOpticalMedia(preset);
    if (const auto& chooser = mTranscoder->GetOutputNameChooser()) {
        chooser(Root(), chosen, current, mTranscoder->GetExporterModule(), existed);
    } else if (Tov::PathUtils::IsValidPath(current)) {
        Dialogs::DisplaySaveAsDialog(
            Root(), chosen, Tov::PathUtils::GetFullDirectoryPart(current), Tov::PathUtils::GetFullFilePart(current),
            Tov::PathUtils::GetExtensionPart(current), mTranscoder->GetExporterModule(), &existed, fileTarget);
    }
    // A target on optical media skips these checks, which are about files. A path that the project
    // or the model's own sources use is refused before the model hears of it, so an export can't
    // be pointed at its own input.
    if (fileTarget && !chosen.empty()) {
        Dialogs::WarnIfNotWritableFilePath(Root(), chosen);
        if (IsUsedByProject(chosen) || IsSourceOfModel(*mTranscoder, chosen)) {
            Dialogs::ShowMessageBox(
                UI_GetDrawSupplier(), Root(),
                kescore::Localize("$$$/Orvo/Parvel/AlreadyExistsInProjectTitle=File Already Exists in Project"),
                kescore::Localize("$$$/Orvo/Parvel/AlreadyExistsInProjectMessage=@0 already exists in the "
                                  "project.\nPlease choose a different name.",
                                  {chosen}),
                Dialogs::kButtons_OK, Dialogs::kIcon_Error);
            return;
        }
    }
    // A choice given up says nothing about the file: the host keeps what it was told of the last one chosen.
    if (chosen.empty()) return;
    // Passed on before the comparison below: choosing the same path again changes no name, but the
    // answer about the existing file still has to reach the model.
    mTranscoder->SetOutputFileExists(existed);
    if (chosen == current) return;
    // The base path is worked out from the chosen path and the preset's name, so the name has to
    // be read from the preset in force now. Without a preset an empty name is used.
    const std::u16string presetName = preset ? preset->GetName(true) : std::u16string();
    const std::u16string base =
        Orvo::foundation::AppUtils::AppendPresetNameUtils::GetBaseOutputFilePath(chosen, presetName);
    mTranscoder->SetOutputFileName(chosen, base, false);
}

// Serves both the video and the audio box, told apart by their IDs. The box already shows the new
// value when this runs, so a refused change has to be undone in the control.
void ExportSettingsView::OnMediaCheckBox(const UI_ChangeMessage& inMessage)
{
    auto* box = kescore::CheckedCast<UI_Checkbox>(&inMessage.GetControl());
    const bool video = mExportVideoCheckBox && box->GetID() == mExportVideoCheckBox->GetID();
    const bool audio = mExportAudioCheckBox && box->GetID() == mExportAudioCheckBox->GetID();
    if (!video && !audio) return;
    const bool on = box->GetValue() == UI_Checkbox::kChecked;
    std::u16string failure;
    bool cantRemove = false;
    RunCommand(
        [&] {
            const auto& other = video ? mExportAudioCheckBox : mExportVideoCheckBox;
            // A missing box counts as on, so it never blocks the change. With video on and audio
            // off, unticking video gives on = false and otherOn = false: the model isn't called,
            // the result stays -1 and the command throws.
            const bool otherOn = !other || other->GetValue() == UI_Checkbox::kChecked;
            std::int32_t result = -1;
            if (otherOn || on) result = video ? mTranscoder->SetExportVideo(on) : mTranscoder->SetExportAudio(on);
            if (result < 0) {
                cantRemove = true;
                throw Orvo::CantRemoveAllMedia();
            }
            // Reached only after the model took the change, since the throw above skips both
            // messages.
            Tov::StationUtils::BroadcastMessage(mTranscoder->GetStationID(), Orvo::SettingsChanged());
            Tov::StationUtils::PostMessageToUIThread(mTranscoder->GetStationID(), Orvo::UpdateAllSettings(), true);
        },
        *mTranscoder, failure);
    if (failure.empty()) return;
    Dialogs::ShowMessageBox(UI_GetDrawSupplier(), Root(), kescore::Localize("$$$/OrvoParvel/GeneralCaption=Orvo"),
                            failure, Dialogs::kButtons_OK, Dialogs::kIcon_Error);
    // Only the refused removal is put back. The box was being unticked then, or the model returned
    // a negative result, and the tick returns once the user has closed the message.
    if (cantRemove) box->SetValue(UI_Checkbox::kChecked);
}

// Hands the box's new state to the model first and changes the other controls only if the model
// accepts it. On a negative result the model and the box are both set back, and ApplyMatchSequence
// is not run.
void ExportSettingsView::OnMatchSequence()
{
    WaitCursorScope busy;
    const bool on = mMatchSequenceCheckBox->GetValue() == UI_Checkbox::kChecked;
    if (mTranscoder->SetMatchSequence(on) < 0) {
        Dialogs::ShowMessageBox(UI_GetDrawSupplier(), Root(), kescore::Localize("$$$/OrvoParvel/GeneralCaption=Orvo"),
                                kescore::Localize("$$$/Orvo/Parvel/MatchSequencePresetError=Unable to load preset."),
                                Dialogs::kButtons_OK, Dialogs::kIcon_Error);
        mTranscoder->SetMatchSequence(!on);
        mMatchSequenceCheckBox->SetValue(!on);
        return;
    }
    ApplyMatchSequence(on);
}

// Locks the format and preset popups to the sequence, or gives them back to the user. The model
// must already hold the new state, because the preset, the exporter and the other controls are
// read from it here.
void ExportSettingsView::ApplyMatchSequence(bool inOn)
{
    // The popups stay visible in both states, so the user can still read which format and preset
    // apply while matching.
    const std::uint32_t state =
        inOn ? Orvo::kWindowState_Shown | Orvo::kWindowState_Disabled : Orvo::kWindowState_Shown;
    if (mFormatPopup) mFormatPopup->SetState(state);
    if (mPresetPopup) mPresetPopup->SetState(state);
    // Emptied before either branch: matching puts a single entry in, and leaving it fills the
    // whole list again.
    ClearPresetPopup();
    if (inOn) {
        // Without a Preset row the popup stays empty: nothing would ever free an entry's preset.
        if (mPresetPopup && Visible(Orvo::kDialogElement_Preset)) {
            const Orvo::OrvoPopUpItem item{kescore::Localize("$$$/Orvo/Parvel/MatchSequencePreset=Sequence Preset"),
                                           EntryData(mTranscoder->GetSequencePreset()), false};
            mPresetPopup->AppendItem(&item);
            mPresetPopup->SetSelection(0);
        }
    } else {
        FillPresetPopup();
    }
    RefreshControls();
    for (UI_Node* node :
         std::initializer_list<UI_Node*>{mCommentsEdit.get(), mSaveMarkerButton.get(), mImportMarkerButton.get(),
                                         mSavePresetButton.get(), mImportPresetButton.get(), mDeletePresetButton.get()})
        if (node) node->UI_SetDisabled(inOn);
    if (mFormatPopup) {
        const std::u16string name = mTranscoder->GetExporterModule()->GetName();
        // The exporter in use may not be in the list. Then its name is appended and selected, with
        // the module count as its number: given five modules it gets 5, one past the last index,
        // so it can't be taken for one of them.
        if (mFormatPopup->FindItem(name.c_str()) != Orvo::kPopUpNoSelection) {
            FillFormatPopup();
        } else {
            mFormatPopup->AddItem(name.c_str(), mTranscoder->GetExporterModules().size(), false);
            mFormatPopup->SetSelection(mFormatPopup->GetItemCount() - 1);
        }
    }
    Tov::StationUtils::BroadcastMessage(mTranscoder->GetStationID(), Orvo::MatchSequenceStatusChanged());
}

// Takes text while typing and again when the edit ends; other phases are ignored. The model is
// called only if there is a preset and its comments really differ, and the tooltip waits for the
// end of the edit.
void ExportSettingsView::OnCommentsChanged(const UI_ChangeMessage& inMessage)
{
    const auto phase = inMessage.GetPhase();
    if (phase != kesui::ui::ChangePhase::kContinue && phase != kesui::ui::ChangePhase::kFinish) return;
    std::u16string text = mCommentsEdit->GetValue();
    // The length counts UTF-16 units, so a character outside the basic plane uses two. The
    // shortened text goes back into the control so that the view and the model hold the same
    // string.
    if (text.size() > kTextLimit) {
        text = CutToLimit(text, kTextLimit);
        mCommentsEdit->SetValue(text);
    }
    const auto preset = mTranscoder->GetCurrentPreset().GetIPreset();
    if (preset && text != preset->GetComments()) mTranscoder->SetPresetComments(text);
    if (phase == kesui::ui::ChangePhase::kFinish) mCommentsEdit->UI_SetToolTip(text, kToolTipWidth);
}

// Works like OnCommentsChanged, but compares with the name text that the model keeps rather than
// with the preset itself. Without a preset the typed name is not passed on.
void ExportSettingsView::OnPresetNameChanged(const UI_ChangeMessage& inMessage)
{
    const auto phase = inMessage.GetPhase();
    if (phase != kesui::ui::ChangePhase::kContinue && phase != kesui::ui::ChangePhase::kFinish) return;
    std::u16string text = mPresetNameEdit->GetValue();
    if (text.size() > kTextLimit) {
        text = CutToLimit(text, kTextLimit);
        mPresetNameEdit->SetValue(text);
    }
    if (mTranscoder->GetCurrentPreset().GetIPreset() && text != mTranscoder->GetPresetNameText())
        mTranscoder->SetPresetNameText(text);
    if (phase == kesui::ui::ChangePhase::kFinish) mPresetNameEdit->UI_SetToolTip(text, kToolTipWidth);
}

} // namespace OrvoUI
