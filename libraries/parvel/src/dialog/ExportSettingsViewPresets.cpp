/*
 * Fills the format and preset popups from the model, applies what the user picks there, and
 * carries out the save, import and delete buttons. Popup entries for presets carry a raw pointer
 * to a heap copy, so filling, replacing and clearing them is also memory management. A choice goes
 * to the model first; if it is refused, the popup is set back to the earlier state.
 * SelectCurrentPreset brings popup, tooltip and delete button in line with the model, and runs
 * after a refill and after a button action. SavePreset and DeletePreset throw for presets that may
 * not be changed, and OnPresetButton shows the resulting text.
 */
#include "CommandErrors.h"
#include "ExportSettingsView.h"
#include "MessageBox.h"
#include "Messages.h"
#include "PresetFileDialogs.h"
#include "SavePresetCallbacks.h"
#include "SummaryView.h"
#include "SuperSettingsView.h"
#include "Transcoder.h"
#include "WaitCursorScope.h"
#include "parvel/DialogElements.h"

#include "Exceptions.h"
#include "Tov/ClassFactory.h"
#include "Vantry/PresetManager.h"
#include "kescore/String.h"
#include "orvowindow/OrvoPopUpWindow.h"

namespace OrvoUI {

using Orvo::Preset;

namespace {

// A bit tested against the modifier keys held during the click. With 0x14 both this bit and 0x4
// are set: DeletePreset then offers to reset the whole list, while SavePreset looks at 0x10 alone
// and exports to a file.
constexpr std::uint32_t kModifier_Export = 0x10;
constexpr std::uint32_t kModifier_Reset = 0x4;
constexpr int kPresetToolTipWidth = 300;

std::u16string PresetCaption()
{
    return kescore::Localize("$$$/OrvoParvel/PresetGeneralCaption=Preset Error");
}

// Gives null for a missing item and for a separator, so callers need one null test for "nothing
// selected" and "not a preset". The cast holds because preset items in this popup get their data
// from EntryData. It must not be used on the format popup, whose data are positions.
const ExportSettingsView::PresetEntry* EntryOf(const Orvo::OrvoPopUpItem* inItem)
{
    return inItem && !inItem->mSeparator ? reinterpret_cast<const ExportSettingsView::PresetEntry*>(inItem->mData)
                                         : nullptr;
}

const Preset* PresetOf(const Orvo::OrvoPopUpItem* inItem)
{
    const auto* entry = EntryOf(inItem);
    return entry ? &entry->preset : nullptr;
}

std::uint64_t CopyForEntry(const Preset& inPreset)
{
    return ExportSettingsView::EntryData(inPreset);
}

} // namespace

// The caller takes over the allocation, packed as an integer because that is what a popup item
// stores. It is released through EntryOf, in ClearPresetPopup or when ShowCustomPreset replaces
// the first entry; removing an item by any other path would leak the copy.
std::uint64_t ExportSettingsView::EntryData(const Preset& inPreset)
{
    return reinterpret_cast<std::uint64_t>(new PresetEntry{inPreset});
}

// Does nothing in ingest mode. The item data is the module's position in the model's list, not the
// row, because the callback may leave modules out: with three modules and the second refused, the
// popup has two rows holding 0 and 2.
void ExportSettingsView::FillFormatPopup()
{
    if (!mFormatPopup || IsIngestMode()) return;
    mFormatPopup->DeleteAllItems();
    const auto& modules = mTranscoder->GetExporterModules();
    const auto callbacks = mTranscoder->GetParvelCallbacks();
    std::uint32_t selected = 0;
    bool lastSelected = false;
    for (std::uint32_t position = 0; position < modules.size(); ++position) {
        bool select = false;
        if (callbacks->OnListNextEncodingFormat(modules[position], select))
            mFormatPopup->AddItem(modules[position]->GetName().c_str(), position, false);
        // If the callback marks several modules, the last one wins; if it marks none, position 0
        // stands until the name match below.
        if (select) selected = position;
        lastSelected = select && position + 1 == modules.size();
    }
    mFormatPopup->SelectByData(selected);
    mFormatIndex = selected;
    if (lastSelected) return;
    const std::u16string current = mTranscoder->GetExporterModule()->GetName();
    for (std::uint32_t position = 0; position < modules.size(); ++position) {
        if (modules[position]->GetName() != current) continue;
        mFormatPopup->SelectByData(position);
        mFormatIndex = position;
        return;
    }
}

// Asks the callback first and switches the model only if it agrees. mFormatIndex moves on success
// alone, so until then it still names the format to go back to.
void ExportSettingsView::OnFormatChosen()
{
    const Orvo::OrvoPopUpItem* entry = mFormatPopup->GetSelectedItem();
    if (!entry) return;
    // Text and position are copied out of the entry now, since the popup's selection may be
    // changed further down.
    const std::u16string text = entry->mText;
    const auto position = std::uint32_t(entry->mData);
    if (mSummaryView) mSummaryView->SuspendUpdates(true);
    {
        WaitCursorScope busy;
        const auto callbacks = mTranscoder->GetParvelCallbacks();
        const auto& modules = mTranscoder->GetExporterModules();
        bool accepted = callbacks->OnSelectFormat(position, text);
        if (accepted && position < modules.size())
            accepted = !Tov::Failed(mTranscoder->SelectFormat(modules[position]));
        if (accepted && position < modules.size()) {
            mFormatIndex = position;
        } else {
            // A refusal by either the callback or the model ends here. The popup returns to the
            // earlier format, and the callback is told of it again because it may already have
            // accepted the new one.
            mFormatPopup->SelectByData(mFormatIndex);
            const Orvo::OrvoPopUpItem* previous = mFormatPopup->GetSelectedItem();
            callbacks->OnSelectFormat(mFormatIndex, previous ? previous->mText : u"");
        }
    }
    if (mSummaryView) mSummaryView->SuspendUpdates(false);
    const auto& modules = mTranscoder->GetExporterModules();
    // The bounds test also covers the initial 0xFFFFFFFF, when no format has been selected yet.
    // After a refusal the message carries the earlier format.
    if (mFormatIndex < modules.size())
        Tov::StationUtils::BroadcastMessage(mTranscoder->GetStationID(),
                                            Orvo::SelectedNewFormat(modules[mFormatIndex]));
}

void ExportSettingsView::ClearPresetPopup()
{
    if (!mPresetPopup || !Visible(Orvo::kDialogElement_Preset)) return;
    // The copies must be freed before the items go, as the items hold the only pointers to them.
    // Separators yield null, which delete ignores.
    for (std::uint32_t i = 0; i < mPresetPopup->GetItemCount(); ++i)
        delete EntryOf(mPresetPopup->GetItem(i));
    mPresetPopup->DeleteAllItems();
}

// Rebuilds the list in the order custom preset, user presets, system presets, with separators
// between groups. Ingest mode takes its user presets from a different model call and leaves out
// the system presets.
void ExportSettingsView::FillPresetPopup()
{
    if (!mPresetPopup || !Visible(Orvo::kDialogElement_Preset)) return;
    ClearPresetPopup();
    const bool ingest = IsIngestMode();
    const Preset custom = mTranscoder->GetCustomPreset();
    const bool hasCustom = bool(custom.GetIPreset());
    const auto add = [this](const Preset& inPreset) {
        const Orvo::OrvoPopUpItem item{inPreset.GetName(), CopyForEntry(inPreset), false};
        mPresetPopup->AppendItem(&item);
    };
    const auto separator = [this] {
        const Orvo::OrvoPopUpItem item{u"", 0, true};
        mPresetPopup->AppendItem(&item);
    };
    if (hasCustom) add(custom);
    const std::vector<Preset> users = ingest ? mTranscoder->GetUserPresets() : mTranscoder->GetUserPresetList();
    bool first = true;
    for (const Preset& preset : users) {
        // A preset without an underlying IPreset counts as a non-ingest one, so it is listed in
        // normal mode and skipped in ingest mode.
        const bool presetIngest = preset.GetIPreset() && preset.GetIPreset()->IsIngest();
        if (presetIngest != ingest) continue;
        if (first && hasCustom) separator();
        first = false;
        add(preset);
    }
    if (!ingest) {
        first = true;
        for (const Preset& preset : mTranscoder->GetSystemPresetList()) {
            if (first && (!users.empty() || hasCustom)) separator();
            first = false;
            add(preset);
        }
    }
    SelectCurrentPreset();
}

// While the sequence settings are matched, the button's state is left as it is. Otherwise it is
// enabled only if the current preset was found in the popup and is a user preset.
void ExportSettingsView::DisableDeleteUnlessUserPreset(bool inFound)
{
    if (!mDeletePresetButton || mTranscoder->GetMatchSequence()) return;
    mDeletePresetButton->UI_SetDisabled(
        !(inFound && mTranscoder->GetCurrentPreset().GetType() == Orvo::kPresetType_User));
}

// Looks for the model's current preset by index and type, then by name; ingest mode goes by name
// alone. Index and type are compared together, so a user and a system preset that share an index
// are not confused. If nothing matches, a custom entry is put at the top and selected.
void ExportSettingsView::SelectCurrentPreset()
{
    if (!mPresetPopup) return;
    const Preset current = mTranscoder->GetCurrentPreset();
    std::u16string tip;
    std::uint32_t selected = Orvo::kPopUpNoSelection;
    if (current.GetIndex() != -1 && current.GetType() != Orvo::kPresetType_None) {
        if (!IsIngestMode()) {
            for (std::uint32_t i = 0; i < mPresetPopup->GetItemCount(); ++i) {
                const Preset* entry = PresetOf(mPresetPopup->GetItem(i));
                if (entry && entry->GetIndex() == current.GetIndex() && entry->GetType() == current.GetType()) {
                    selected = i;
                    break;
                }
            }
        }
        if (selected == Orvo::kPopUpNoSelection && !current.GetName().empty())
            selected = mPresetPopup->FindItem(current.GetName().c_str());
        if (selected != Orvo::kPopUpNoSelection && current.GetIPreset())
            tip = current.GetIPreset()->GetDescription(true);
    }
    DisableDeleteUnlessUserPreset(selected != Orvo::kPopUpNoSelection);
    if (selected == Orvo::kPopUpNoSelection) {
        // Custom settings of the model's own are what "Custom" brings back once the user has gone to another preset.
        ShowCustomPreset(
            current.GetType() == Orvo::kPresetType_Custom && current.GetIPreset() ? current : Preset::CustomConstant());
        tip = kescore::Localize("$$$/OrvoParvel/CustomPresetName=Custom");
        // ShowCustomPreset inserts its entry at row 0, so that is the row to select.
        selected = 0;
    }
    mPresetPopup->SetSelection(selected);
    mPresetPopup->GetNode()->UI_SetToolTip(tip, kPresetToolTipWidth);
}

// Keeps at most one custom entry at the top, replacing one already there. The old entry is freed
// before the new copy is made, so inPreset must not refer to the preset inside that entry.
void ExportSettingsView::ShowCustomPreset(const Preset& inPreset)
{
    if (!mPresetPopup || !Visible(Orvo::kDialogElement_Preset)) return;
    bool replaced = false;
    if (mPresetPopup->GetItemCount() > 0) {
        const Preset* first = PresetOf(mPresetPopup->GetItem(0));
        if (first && first->GetType() == Orvo::kPresetType_Custom) {
            delete EntryOf(mPresetPopup->GetItem(0));
            mPresetPopup->DeleteItem(0);
            replaced = true;
        }
    }
    const std::u16string custom = kescore::Localize("$$$/OrvoParvel/CustomPresetName=Custom");
    const Orvo::OrvoPopUpItem item{custom, CopyForEntry(inPreset), false};
    mPresetPopup->InsertItem(&item, 0);
    // A replaced entry leaves its separator in place, so a new one is added only on first
    // insertion. From rows A, B the first call gives Custom, separator, A, B; a second call
    // removes row 0 and inserts again, giving the same four rows.
    if (!replaced && (!mTranscoder->GetUserPresetList().empty() || !mTranscoder->GetSystemPresetList().empty())) {
        const Orvo::OrvoPopUpItem separator{u"", 0, true};
        mPresetPopup->InsertItem(&separator, 1);
    }
    mPresetPopup->GetNode()->UI_SetToolTip(custom, kPresetToolTipWidth);
    mPresetPopup->SetSelection(0);
}

// Applies the selected entry to the model, switching the exporter module first if the preset
// belongs to another one. If that fails by result code or by exception, the preset that was
// current on entry is applied again.
void ExportSettingsView::OnPresetChosen(bool inForce)
{
    const Preset previous = mTranscoder->GetCurrentPreset();
    const Preset* entry = PresetOf(mPresetPopup->GetSelectedItem());
    if (!entry) return;
    WaitCursorScope busy;
    // A copy is needed because SelectCurrentPreset, called below, can free the popup entry that
    // this pointer leads into.
    const Preset chosen = *entry;
    // Events stay off through the format switch, the apply and any put-back, and come on again at
    // the end.
    mTranscoder->SetEventsEnabled(false);
    const auto putBack = [&] {
        mTranscoder->ApplyPreset(previous, true, true);
        SelectCurrentPreset();
    };
    std::u16string failure;
    const bool threw = RunCommand(
        [&] {
            bool formatChanged = false;
            const auto module = mTranscoder->GetExporterModule();
            // Both file type and class ID must agree for the current module to be kept; a
            // difference in either one leads to a lookup of the preset's own module.
            if (chosen.GetIPreset() && module &&
                (module->GetFileType() != chosen.GetIPreset()->GetFileType() ||
                 module->GetClassID() != chosen.GetIPreset()->GetClassID())) {
                const auto host = Tov::CreateClassInstanceRef<Vantry::IVantryHost>(Vantry::kEncoderFactoryClassID);
                Tov::InterfaceRef<Pell::IExporterModule> other;
                host->FindExporterModule(other, chosen.GetIPreset()->GetFileType(), chosen.GetIPreset()->GetClassID());
                mTranscoder->SelectFormat(other);
                formatChanged = true;
            }
            std::u16string error;
            const std::int32_t result = mTranscoder->ApplyPreset(chosen, true, inForce, &error);
            if (formatChanged) SelectCurrentPreset();
            if (result == 0) {
                if (IsIngestMode() && mOwner) mOwner->RebuildIngestView();
            } else {
                std::u16string text = Vantry::ExportResultToErrorString(result);
                if (!error.empty()) text = error + u"\n\n" + text;
                ShowError(PresetCaption(), text);
                putBack();
            }
            if (chosen.GetIPreset())
                mPresetPopup->GetNode()->UI_SetToolTip(chosen.GetIPreset()->GetDescription(true), kPresetToolTipWidth);
        },
        *mTranscoder, failure);
    // Error results were already reported and undone inside the command; this branch is for a
    // command cut short by an exception.
    if (threw) {
        putBack();
        if (!failure.empty()) ShowError(PresetCaption(), failure);
    }
    mTranscoder->SetEventsEnabled(true);
}

// Acts on the finishing phase of a click and picks the action by the button's ID. RunCommand wraps
// the action so that the exceptions thrown by SavePreset and DeletePreset arrive here as text.
void ExportSettingsView::OnPresetButton(const kesui::controls::UI_ChangeMessage& inMessage)
{
    if (inMessage.GetPhase() != kesui::ui::ChangePhase::kFinish) return;
    auto* button = kescore::CheckedCast<kesui::controls::UI_PictureButton>(&inMessage.GetControl());
    const std::string id = button->GetID();
    const std::uint32_t modifiers = inMessage.GetModKeys();
    std::u16string failure;
    RunCommand(
        [&] {
            if (id == "Save") SavePreset(modifiers);
            if (id == "Open") ImportPreset();
            if (id == "Delete") DeletePreset(modifiers);
        },
        *mTranscoder, failure);
    if (!failure.empty()) ShowError(PresetCaption(), failure);
    if (const auto callbacks = mTranscoder->GetParvelCallbacks())
        callbacks->AllowImportPreset(mTranscoder->GetCurrentPreset().GetIPreset());
    // Runs after a cancelled or failed action too, so the popup again shows what the model holds.
    SelectCurrentPreset();
}

// With the export modifier the current settings are written to a chosen file, whatever the
// preset's type. Without it they become a new user preset, which is refused if the current preset
// is already a system or user one. In ingest mode, destinations that do not validate stop both
// ways.
void ExportSettingsView::SavePreset(std::uint32_t inModifiers)
{
    if (IsIngestMode() && mOwner && !mOwner->ValidateIngestDestinations()) return;
    std::int32_t result = 0;
    if (inModifiers & kModifier_Export) {
        std::vector<std::u16string> paths;
        if (Dialogs::DisplayPresetExportDialog(Root(), mTranscoder->GetCurrentPresetName(), paths) !=
                kesui::dialogs::OS_NavigationDialog::kResponse_OK ||
            paths.empty())
            return;
        result = mTranscoder->ExportPreset(paths.front(), GetCommentsText());
    } else {
        const Preset current = mTranscoder->GetCurrentPreset();
        if (current.GetType() == Orvo::kPresetType_System) throw Orvo::CantSaveToSystemPreset();
        if (current.GetType() == Orvo::kPresetType_User) throw Orvo::CantSaveToSelectedPreset();
        result = mTranscoder->SavePresetAs(std::make_unique<Dialogs::OrvoSavePresetCallbacks>(Root(), mTranscoder));
        // The saved preset is applied as chosen; a name given up leaves the settings, and the audience, as they were.
        if (result == 0 && mTranscoder->GetCurrentPreset().GetType() == Orvo::kPresetType_User) OnPresetChosen(true);
    }
    // A failed write is the user's to know; the model's preset stays as it was.
    if (IsSaveFailure(result)) ShowError(PresetCaption(), Vantry::ExportResultToErrorString(result));
}

void ExportSettingsView::ImportPreset()
{
    // The two lists run in parallel, extension i belonging to filter name i. Entry 0 is the
    // program's own preset file and each legacy format adds one to both, so two legacy formats
    // give three entries in each.
    std::vector<std::u16string> extensions{Vantry::FileBasedPresetHandler::kPresetFileExtensionOnly};
    std::vector<std::string> filterNames{"$$$/OrvoParvel/PresetFilterTypeName=Video Preset File"};
    const auto encoder = mTranscoder->GetEncoder();
    const auto module = mTranscoder->GetExporterModule();
    for (std::uint32_t i = 0; i < encoder->GetLegacyPresetFormatCount(); ++i) {
        extensions.push_back(encoder->GetLegacyPresetFormatExtension(i));
        filterNames.push_back(kescore::ToUTF8(module->GetName()));
    }
    std::vector<std::u16string> paths;
    if (Dialogs::DisplayPresetImportDialog(Root(), extensions, filterNames, paths, false) !=
            kesui::dialogs::OS_NavigationDialog::kResponse_OK ||
        paths.empty())
        return;
    // Turns events back on at every exit from here, including an exception out of the import.
    // Being destroyed at the end of the function, it keeps them off while the error boxes below
    // are shown.
    struct EventsBack {
        Orvo::Transcoder& model;
        ~EventsBack() { model.SetEventsEnabled(true); }
    } eventsBack{*mTranscoder};
    mTranscoder->SetEventsEnabled(false);
    const std::int32_t result = mTranscoder->ImportPreset(
        paths.front(), std::make_unique<Dialogs::OrvoSavePresetCallbacks>(Root(), mTranscoder), IsIngestMode());
    if (result == Vantry::kResult_Vantry_PresetInvalid)
        ShowError(PresetCaption(),
                  kescore::Localize("$$$/OrvoParvel/PresetCouldNotBeLoaded=Selected Preset could not be imported. "
                                    "Please check if its a valid Preset file."));
    else if (result != 0)
        ShowError(PresetCaption(), Vantry::ExportResultToErrorString(result));
}

// Holding both modifiers resets the whole list after a question; otherwise the selected preset is
// deleted after one. System and custom entries are refused by throwing, before the user is asked.
void ExportSettingsView::DeletePreset(std::uint32_t inModifiers)
{
    if ((inModifiers & kModifier_Export) && (inModifiers & kModifier_Reset)) {
        const std::int32_t answer = Dialogs::ShowMessageBox(
            UI_GetDrawSupplier(), Root(), kescore::Localize("$$$/OrvoParvel/PresetResetListCaption=Reset Presets"),
            kescore::Localize("$$$/OrvoParvel/PresetResetList=Reset the preset list? This will delete all custom "
                              "presets and cannot be undone."),
            Dialogs::kButtons_YesNo, Dialogs::kIcon_Question);
        // Preset::None() stands for the whole list here rather than for one preset. Answering No
        // also returns, so the selected preset is not deleted instead.
        if (answer == Dialogs::kAnswer_Yes) mTranscoder->DeletePreset(Preset::None());
        return;
    }
    const Preset* entry = PresetOf(mPresetPopup ? mPresetPopup->GetSelectedItem() : nullptr);
    if (!entry) return;
    if (entry->GetType() == Orvo::kPresetType_System || entry->GetType() == Orvo::kPresetType_Custom)
        throw Orvo::CantDeleteSystemPreset();
    // The entry belongs to the popup, so a copy is kept in case the popup is refilled while the
    // question is open or the deletion runs.
    const Preset doomed = *entry;
    const std::u16string prompt =
        Tov::ParseString(mTranscoder->GetErrorOrWarningMessage(
                             "$$$/OrvoParvel/PresetDeletePrompt=Delete the preset \"%1\"? This cannot be undone."),
                         {doomed.GetName()});
    const std::int32_t answer = Dialogs::ShowMessageBox(
        UI_GetDrawSupplier(), Root(), kescore::Localize("$$$/OrvoParvel/PresetDeleteCaption=Delete Preset"), prompt,
        Dialogs::kButtons_OKCancel, Dialogs::kIcon_Question);
    if (answer == Dialogs::kAnswer_OK) mTranscoder->DeletePreset(doomed);
}

} // namespace OrvoUI
