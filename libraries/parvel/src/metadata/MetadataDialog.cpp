/*
 * Runs the modal dialog in which the user edits XMP metadata and chooses an export template, a
 * preservation rule and an export option. DisplayMetadataDialog builds it from the caller's
 * packet, runs it, and on OK copies the choices into the settings. Each export template has a
 * cache entry with its own provider; the entry under the empty path is the source packet, and
 * choosing a template shows its entry in the view. The template and rule popups each run parallel
 * to a vector of paths, so items and paths must be added and removed together.
 */
#include "MetadataDialog.h"

#include "Corv/BinaryData.h"
#include "EquivalentPaths.h"
#include "MessageBox.h"
#include "MetadataTemplates.h"
#include "MetadataTexts.h"
#include "ResourceScope.h"
#include "Tov/PathUtils.h"
#include "WaitCursorScope.h"
#include "foundation/AppUtils.h"
#include "foundation/Preferences.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesmetadataui/MetadataView.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"
#include "kesui/controls/Views.h"
#include "kesui/utility/Resources.h"

#include <filesystem>

namespace OrvoUI {

using namespace kesui::controls;
namespace Texts = MetadataTexts;
using Settings = MetadataDialogSettings;

namespace {

constexpr char kLayoutName[] = "MetadataEditorDialog";
constexpr char kRectPreference[] = "PrefMetadataDialogRect";
constexpr float kMinimumWidth = 650;
constexpr float kMinimumHeight = 620;

/// The export-option popup's items and the flags they stand for.
struct ExportOption {
    const char* text;
    std::uint32_t flags;
};
// The order is that of the popup's items: kOptionEmbed to kOptionNone below are indexes into this
// table, and GetExportOptions looks up the flags by the popup's value. A row can't move without
// its constant.
constexpr ExportOption kExportOptions[] = {
    {"$$$/Orvo/libraries/parvel/EmbedInOutput=Embed in Output File", Settings::kExport_Embed},
    {"$$$/Orvo/libraries/parvel/CreateSidecar=Create Sidecar File", Settings::kExport_Sidecar},
    {"$$$/Orvo/libraries/parvel/EmbedAndCreateSidecar=Embed in Output File and Create Sidecar File",
     Settings::kExport_Embed | Settings::kExport_Sidecar},
    {"$$$/Orvo/libraries/parvel/ExportNone=None", 0},
};
constexpr int kOptionEmbed = 0;
constexpr int kOptionSidecar = 1;
constexpr int kOptionBoth = 2;
constexpr int kOptionNone = 3;
// Both fixed rules have an empty path, so only the item index tells "Preserve All" from "Exclude
// All".
constexpr int kRulePreserveAll = 0;
constexpr int kRuleExcludeAll = 1;
/// Items before the files: "All Metadata"; "Preserve All" and "Exclude All".
constexpr std::ptrdiff_t kFixedTemplateItems = 1;
constexpr std::ptrdiff_t kFixedRuleItems = 2;

/// Adds the ".xmp" files of the folder to a popup and its path list; the one titled inWanted is selected.
void AddTemplateFiles(const std::u16string& inFolder, const std::u16string& inWanted, UI_Popup& ioPopup,
                      std::vector<std::u16string>& ioPaths, std::uint32_t* outSelected = nullptr)
{
    for (const auto& file : kescore::filesupport::Dir::ListFiles(inFolder, kTemplateExtension)) {
        // Whatever the listing returns, only an exact match of the extension part becomes an item.
        if (Tov::PathUtils::GetExtensionPart(file) != kTemplateExtension) continue;
        ioPopup.AppendItem(TemplateTitle(file));
        ioPaths.push_back(file);
        if (!inWanted.empty() && TemplateTitle(file) == inWanted) {
            // The path list already has an entry for each fixed item, so its last index is also
            // the popup's index. The first template file makes the list two long and is item 1;
            // the first rule file makes it three long and is item 2.
            ioPopup.SetValue(int(ioPaths.size() - 1));
            if (outSelected) *outSelected = std::uint32_t(ioPaths.size() - 1);
        }
    }
}

} // namespace

// The order of the steps matters. The source packet must be in the cache before
// FillExportTemplateList shows an entry, and the three calls at the end use controls and settings
// that the steps before them have put in place.
MetadataDialog::MetadataDialog(kesui::ui::UI_Node* inParent, const std::string& inSourcePacket,
                               boost::shared_ptr<MetadataDialogSettings> inSettings)
    : UI_ArchivedDialog(kLayoutName, kescore::Localize(Texts::kDialogTitle), MetadataDialogSupplier(inParent),
                        *GetResourceManager(), inParent ? inParent->UI_GetRootNode() : nullptr, true, false, {},
                        &MetadataArchiveFactory()),
      mSettings(std::move(inSettings))
{
    kesui::ui::UI_Node& root = GetContentRoot();
    root.GetNodeForID<UI_StaticImage>("XMPIcon")->SetImageSupplier(SupplyXMPIcon);
    mMetadataView.reset(root.GetNodeForID<kesmetadataui::MetadataView>("UI_MetadataView"));
    mMetadataView->SetDisabledPaths(GetAutomaticPaths());
    mSearchBox = root.GetNodeForID<UI_SearchBox>("UI_SearchBox");
    mMetadataView->SetFocusOrder(mSearchBox, root.GetNodeForID<UI_TextButton>("UI_TextButtonOK"));

    mOutputBox = root.GetNodeForID<UI_OutlineBox>("UI_OutlineBoxOutput");
    mSourceBox = root.GetNodeForID<UI_OutlineBox>("UI_OutlineBoxSource");
    mSequenceMarkers = root.GetNodeForID<UI_Checkbox>("UI_CheckboxExportSequenceMarkers");
    mTemplatePopup = root.GetNodeForID<UI_Popup>("UI_PopupTemplateList");
    mTemplatePopup->DeleteAllItems();
    mTemplatePopup->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
        // Only a finished change loads a template; messages of other phases are ignored. The other
        // popups and the buttons follow the same rule.
        if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnExportTemplateChanged();
    });
    mRulePopup = root.GetNodeForID<UI_Popup>("UI_PopupThinningTemplateList");
    mRulePopup->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
        if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnPreservationRuleChanged();
    });

    TemplateCacheEntry source;
    source.mParsedTemplate = ReadTemplateFile({}, source.mIncludedPaths);
    source.mProvider = std::make_shared<MetadataBufferProvider>(inSourcePacket);
    // The empty path is the key of "All Metadata". With this entry in place, falling back to an
    // empty path always has something to show, as long as nothing erases it.
    mTemplateCache[std::u16string()] = std::move(source);

    FillExportTemplateList();
    FillPreservationRuleList();

    // Unlike the popups, the search box reacts in every phase, so the view is filtered while the
    // user types.
    mSearchBox->NotifyWhenChangedInteractively([this](const UI_ChangeMessage&) { UpdateRapidFind(); });
    mExportOptionPopup = root.GetNodeForID<UI_Popup>("UI_PopupExportOption");
    mExportOptionPopup->DeleteAllItems();
    for (const auto& option : kExportOptions)
        mExportOptionPopup->AppendItem(kescore::Localize(option.text));
    mExportOptionPopup->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
        if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnExportOptionChanged();
    });
    if (mSettings) {
        const std::uint32_t options = mSettings->mExportOptions;
        mSequenceMarkers->SetValue(options & Settings::kExport_SequenceMarkers ? UI_Checkbox::kChecked
                                                                               : UI_Checkbox::kUnchecked);
        const bool embed = options & Settings::kExport_Embed;
        const bool sidecar = options & Settings::kExport_Sidecar;
        // Both flags must be tested before either alone: embed with sidecar gives item 2, embed
        // alone 0, sidecar alone 1, and neither gives 3.
        mExportOptionPopup->SetValue(embed && sidecar ? kOptionBoth
                                     : embed          ? kOptionEmbed
                                     : sidecar        ? kOptionSidecar
                                                      : kOptionNone);
    }
    SetButtons(root.GetNodeForID<UI_TextButton>("UI_TextButtonOK"),
               root.GetNodeForID<UI_TextButton>("UI_TextButtonCancel"));

    mEditTemplate = root.GetNodeForID<UI_TextButton>("UI_TextButtonEditTemplate");
    mEditRule = root.GetNodeForID<UI_TextButton>("UI_TextButtonEditThinningTemplate");
    mNewTemplate = root.GetNodeForID<UI_TextButton>("UI_TextButtonNewTemplate");
    mNewRule = root.GetNodeForID<UI_TextButton>("UI_TextButtonNewThinningTemplate");
    // Each row is a button, whether it concerns export templates rather than rules, and whether it
    // edits the chosen file rather than starting a new one.
    const std::tuple<UI_TextButton*, bool, bool> templateButtons[] = {
        {mEditTemplate, true, true}, {mEditRule, false, true}, {mNewTemplate, true, false}, {mNewRule, false, false}};
    for (const auto& [button, exportTemplate, edit] : templateButtons)
        button->NotifyWhenChangedInteractively([this, exportTemplate, edit](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnTemplateButton(exportTemplate, edit);
        });
    mDeleteTemplate = root.GetNodeForID<UI_PictureButton>("UI_TextButtonDeleteTemplate");
    mDeleteRule = root.GetNodeForID<UI_PictureButton>("UI_TextButtonDeleteThinningTemplate");
    for (const auto& [button, exportTemplate] : {std::pair{mDeleteTemplate, true}, std::pair{mDeleteRule, false}}) {
        button->SetDisplayBorderAlways(true);
        button->SetWantsKeyboardFocus(true);
        button->NotifyWhenChangedInteractively([this, exportTemplate](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnDeleteTemplate(exportTemplate);
        });
    }
    LayoutControls();
    UpdateTemplateButtons();
    // Called directly to apply the embedding restriction and the disabled state to the option just
    // taken from the settings.
    OnExportOptionChanged();
    mBuilt = true;
}

MetadataDialog::~MetadataDialog() = default;

// Mouse events also bring the filter up to date with the search box. UpdateRapidFind returns at
// once when the text is unchanged, so frequent events cost little, and the false result reports
// the event as not handled.
bool MetadataDialog::UI_DoMouseEvent(const kesui::ui::MouseEvent&)
{
    UpdateRapidFind();
    return false;
}

bool MetadataDialog::UI_WantsKeyboardFocus() const
{
    return true;
}

void MetadataDialog::FocusExportOption()
{
    mExportOptionPopup->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
}

// The entry must exist and be filled: at() throws for an unknown path, and EditTemplate empties
// entries that have to be loaded again before they are shown. The search is applied again last, so
// that it filters the fields of the new provider.
void MetadataDialog::ShowCacheEntry(const std::u16string& inPath)
{
    const TemplateCacheEntry& entry = *mTemplateCache.at(inPath);
    mMetadataView->SetIncludedPaths(entry.mIncludedPaths);
    mMetadataView->SetReadOnlyPaths(entry.mParsedTemplate->mValuedPaths);
    mMetadataView->SetProvider(entry.mProvider);
    mMetadataView->RefilterMetadataFieldsForRapidFindString();
}

void MetadataDialog::FillExportTemplateList()
{
    const std::u16string folder = Orvo::foundation::AppUtils::GetXMPTemplateFolderDir(true);
    std::u16string wanted;
    if (mSettings) {
        mExportTemplatePath = mSettings->mExportTemplatePath;
        if (!mExportTemplatePath.empty()) wanted = TemplateTitle(mExportTemplatePath);
    }
    mTemplatePopup->DeleteAllItems();
    mExportTemplatePaths.assign(1, std::u16string());
    mTemplatePopup->AppendItem(kescore::Localize(Texts::kAllMetadata));
    mTemplatePopup->SetValue(0);
    // The item to return to when a template chosen later can't be loaded.
    mLastExportTemplateIndex = 0;
    if (kescore::filesupport::Dir::Exists(folder))
        AddTemplateFiles(folder, wanted, *mTemplatePopup, mExportTemplatePaths, &mLastExportTemplateIndex);
    else
        mExportTemplatePath.clear();
    if (!mExportTemplatePath.empty()) {
        // A template that doesn't load, for instance because its file is damaged, falls back to
        // "All Metadata": an empty path and item 0, whose entry the constructor has already
        // cached.
        if (LoadTemplate(mExportTemplatePath)) {
            UpdateOutputPreview(mExportTemplatePath);
        } else {
            mExportTemplatePath.clear();
            mTemplatePopup->SetValue(0);
            mLastExportTemplateIndex = 0;
        }
    }
    ShowCacheEntry(mExportTemplatePath);
}

// Chooses between the two fixed rules by the exclude flag of the settings. Without settings it is
// "Preserve All".
void MetadataDialog::SelectRuleByOptions()
{
    const bool exclude = mSettings && (mSettings->mExportOptions & Settings::kExport_ExcludeSource);
    mRulePopup->SetValue(exclude ? kRuleExcludeAll : kRulePreserveAll);
}

void MetadataDialog::FillPreservationRuleList()
{
    const std::u16string folder = Orvo::foundation::AppUtils::GetXMPTemplateFolderDir(false);
    std::u16string wanted;
    if (mSettings) {
        mPreservationRulePath = mSettings->mPreservationRulePath;
        if (!mPreservationRulePath.empty()) wanted = TemplateTitle(mPreservationRulePath);
    }
    mRulePopup->DeleteAllItems();
    mPreservationRulePaths.assign(2, std::u16string());
    mRulePopup->AppendItem(kescore::Localize(Texts::kPreserveAll));
    mRulePopup->AppendItem(kescore::Localize(Texts::kExcludeAll));
    // Done before the files are added, so that a file matching the settings replaces this choice.
    SelectRuleByOptions();
    if (!kescore::filesupport::Dir::Exists(folder)) {
        mPreservationRulePath.clear();
        return;
    }
    AddTemplateFiles(folder, wanted, *mRulePopup, mPreservationRulePaths);
    // The path is read back from the selected item, so a rule in the settings that matches no
    // listed title is dropped and a fixed rule takes its place. The export template differs here:
    // it may stay chosen without being listed.
    mPreservationRulePath = mPreservationRulePaths[std::size_t(mRulePopup->GetValue())];
}

void MetadataDialog::OnExportOptionChanged()
{
    const bool cannotEmbed = mSettings && (mSettings->mRestrictions & Settings::kRestrict_CannotEmbed);
    // When the format can't embed, only the embedding part of the choice is lost: "Embed" becomes
    // "None", and embed with sidecar becomes sidecar alone. The value is read once, so the second
    // test still sees the user's choice and not the result of the first.
    if (cannotEmbed) {
        const int chosen = mExportOptionPopup->GetValue();
        if (chosen == kOptionEmbed) mExportOptionPopup->SetValue(kOptionNone);
        if (chosen == kOptionBoth) mExportOptionPopup->SetValue(kOptionSidecar);
    }
    for (const int option : {kOptionEmbed, kOptionBoth})
        mExportOptionPopup->SetItemEnabled(std::size_t(option), !cannotEmbed);
    // With "None" nothing is exported, so the output and source boxes are disabled as well.
    const bool none = mExportOptionPopup->GetValue() == kOptionNone;
    mOutputBox->UI_SetDisabled(none);
    mSourceBox->UI_SetDisabled(none);
}

void MetadataDialog::OnPreservationRuleChanged()
{
    mPreservationRulePath = mPreservationRulePaths[std::size_t(mRulePopup->GetValue())];
    UpdateTemplateButtons();
}

// Merges the edits in view, loads the chosen template and shows it. The members change only after
// loading succeeds, so a failure leaves the previous template chosen.
void MetadataDialog::OnExportTemplateChanged()
{
    // A popup without a selection may give a negative value, which counts as item 0.
    std::size_t item = std::size_t(std::max(mTemplatePopup->GetValue(), 0));
    // Runs while mExportTemplatePath still names the old template, so that the edits are taken
    // from the entry they were made in. If it fails, the change goes on with "All Metadata"
    // instead of the chosen item.
    if (!UpdateOutputMetadata()) {
        mTemplatePopup->SetValue(0);
        mLastExportTemplateIndex = 0;
        item = 0;
    }
    const WaitCursorScope busy;
    const std::u16string path = mExportTemplatePaths[item];
    if (!LoadTemplate(path)) {
        // Only the popup has moved so far, so putting it back restores the earlier state.
        mTemplatePopup->SetValue(int(mLastExportTemplateIndex));
        return;
    }
    mLastExportTemplateIndex = std::uint32_t(item);
    mExportTemplatePath = path;
    // "All Metadata" shows the source entry directly; only a real template needs a preview made.
    if (!path.empty()) UpdateOutputPreview(path);
    ShowCacheEntry(path);
    UpdateTemplateButtons();
}

// A new template is asked for with an empty path, an edit with the chosen one. Focus returns to
// the export option popup, where it was when the dialog opened.
void MetadataDialog::OnTemplateButton(bool inExportTemplate, bool inEdit)
{
    std::u16string path;
    if (inEdit) path = inExportTemplate ? mExportTemplatePath : mPreservationRulePath;
    EditTemplate(inExportTemplate, path);
    FocusExportOption();
}

void MetadataDialog::EditTemplate(bool inExportTemplate, const std::u16string& inPath)
{
    // Merged before the template dialog opens, because the entry that holds these edits may be
    // emptied below.
    if (inExportTemplate) UpdateOutputMetadata();
    std::u16string saved;
    // Cancel, or a dialog that names no saved file, leaves the popup, the path list and the cache
    // untouched.
    if (Dialogs::DisplayMetadataTemplateExportDialog(this, inExportTemplate, inPath, saved) !=
            kesui::ui::UI_DialogViewContainer::kResponse_OK ||
        saved.empty())
        return;
    UI_Popup& popup = inExportTemplate ? *mTemplatePopup : *mRulePopup;
    std::vector<std::u16string>& paths = inExportTemplate ? mExportTemplatePaths : mPreservationRulePaths;
    if (inExportTemplate) {
        // The file changed, listed or not: its preview is made again from what was saved.
        mTemplateCache[saved].reset();
        // The edits shown so far are merged already; merging again would merge the saved file instead.
        if (saved == mExportTemplatePath) mExportTemplatePath.clear();
    }
    const auto found = std::ranges::find(paths, saved);
    if (found != paths.end()) {
        popup.SetValue(int(found - paths.begin()));
    } else {
        popup.AppendItem(TemplateTitle(saved));
        // The size before push_back is the index of the new item: with three paths listed, the new
        // one is item 3 in both the popup and the list.
        popup.SetValue(int(paths.size()));
        paths.push_back(saved);
    }
    // The selection was made from code, so the change is handled by a direct call. For a template
    // that loads and shows the file; for a rule only the path is kept.
    if (inExportTemplate)
        OnExportTemplateChanged();
    else
        mPreservationRulePath = paths[std::size_t(popup.GetValue())];
    UpdateTemplateButtons();
}

void MetadataDialog::OnDeleteTemplate(bool inExportTemplate)
{
    // Copies, since the member and the settings may be cleared below while the file's path and
    // title are still needed.
    const std::u16string file = inExportTemplate ? mExportTemplatePath : mPreservationRulePath;
    const std::u16string title = TemplateTitle(file);
    const auto answer = Dialogs::ShowMessageBox(
        UI_GetDrawSupplier(), this, kescore::Localize(Texts::kDeleteCaption, {Texts::KindText(inExportTemplate, true)}),
        kescore::Localize(Texts::kDeleteMessage, {Texts::KindText(inExportTemplate, false), title}),
        Dialogs::kButtons_YesNo, Dialogs::kIcon_Question);
    if (answer != Dialogs::kAnswer_Yes) return;
    std::error_code error;
    // A file that is already gone counts as deleted: there is no error, and its item is removed
    // all the same.
    if (std::filesystem::exists(kescore::filesupport::ToNativePath(file), error))
        std::filesystem::remove(kescore::filesupport::ToNativePath(file), error);
    // After an error the item, the path and the settings stay as they were, matching a file that
    // may still be there.
    if (error) {
        Dialogs::ShowMessageBox(
            UI_GetDrawSupplier(), this, kescore::Localize(Texts::kGeneralCaption),
            kescore::Localize(Texts::kDeleteFailed, {Texts::KindText(inExportTemplate, false), title}),
            Dialogs::kButtons_OK, Dialogs::kIcon_Error);
        return;
    }
    // Cancel can't bring the file back: settings that name it stop naming it now.
    if (mSettings) {
        std::u16string& chosen = inExportTemplate ? mSettings->mExportTemplatePath : mSettings->mPreservationRulePath;
        if (chosen == file) chosen.clear();
    }
    UI_Popup& popup = inExportTemplate ? *mTemplatePopup : *mRulePopup;
    std::vector<std::u16string>& paths = inExportTemplate ? mExportTemplatePaths : mPreservationRulePaths;
    // The chosen template need not be listed (a host's file elsewhere): only its own item goes, never a fixed one.
    const auto firstFile = paths.begin() + (inExportTemplate ? kFixedTemplateItems : kFixedRuleItems);
    // The search starts after the fixed items, but the popup's index is counted from the start of
    // the list: the first rule file is item 2, not 0. The item is deleted first because erase
    // invalidates the iterator.
    if (const auto found = std::find(firstFile, paths.end(), file); found != paths.end()) {
        popup.DeleteItem(std::size_t(found - paths.begin()));
        paths.erase(found);
    }
    if (inExportTemplate) {
        // The edits must be merged before the cache entry goes. The path is then cleared, so that
        // OnExportTemplateChanged, which merges once more, no longer looks for the erased entry.
        UpdateOutputMetadata();
        mTemplateCache.erase(file);
        mExportTemplatePath.clear();
        popup.SetValue(0);
        mLastExportTemplateIndex = 0;
        OnExportTemplateChanged();
    } else {
        // Falls back to the fixed rule that the settings name, not to the one chosen before the
        // file. Both have an empty path, so the edit and delete buttons go off.
        SelectRuleByOptions();
        mPreservationRulePath = paths[std::size_t(popup.GetValue())];
    }
    UpdateTemplateButtons();
}

// An empty path means a fixed item, which has no file to edit or delete. Must be called after each
// change of either path.
void MetadataDialog::UpdateTemplateButtons()
{
    mEditRule->UI_SetDisabled(mPreservationRulePath.empty());
    mDeleteRule->UI_SetDisabled(mPreservationRulePath.empty());
    mEditTemplate->UI_SetDisabled(mExportTemplatePath.empty());
    mDeleteTemplate->UI_SetDisabled(mExportTemplatePath.empty());
}

// The clamp keeps the index inside the table, whatever the popup returns. The exclude flag comes
// only from the fixed "Exclude All" item; a rule file never sets it. Item 2 with "Exclude All" and
// the box unchecked gives embed, sidecar and exclude source.
std::uint32_t MetadataDialog::GetExportOptions() const
{
    std::uint32_t options =
        kExportOptions[std::size_t(std::clamp(mExportOptionPopup->GetValue(), 0, kOptionNone))].flags;
    if (mRulePopup->GetValue() == kRuleExcludeAll) options |= Settings::kExport_ExcludeSource;
    if (mSequenceMarkers->GetValue() == UI_Checkbox::kChecked) options |= Settings::kExport_SequenceMarkers;
    return options;
}

void MetadataDialog::UpdateRapidFind()
{
    const std::u16string text = mSearchBox->GetValue();
    // Mouse events and the search box both lead here, so the view is filtered again only when the
    // text has really changed.
    if (text == mLastSearch) return;
    mLastSearch = text;
    mMetadataView->SetRapidFindString(text);
}

// Fits the controls to the localised texts: first the button groups, then the column of labels and
// popups, which depends on where the buttons end up, and last the checkbox, which lines up with a
// moved label.
void MetadataDialog::LayoutControls()
{
    kesui::ui::UI_Node& root = GetContentRoot();
    const auto font = GetDefaultFont() ? GetDefaultFont() : kesui::skribo::GetDefaultSupplier().GetDefaultFont();
    const auto* supplier = UI_GetDrawSupplier() ? UI_GetDrawSupplier() : &kesui::skribo::GetDefaultSupplier();
    // Buttons as wide as their localised texts.
    const float newWidth = mNewTemplate->UI_GetRecommendedSize(*supplier).width;
    const float editWidth = mEditTemplate->UI_GetRecommendedSize(*supplier).width;
    // Nothing moves when both texts fit. Otherwise both groups take the widths measured on the
    // template buttons, so that the two rows stay aligned.
    if (mNewTemplate->UI_GetLocalRectF().width < newWidth || mEditTemplate->UI_GetLocalRectF().width < editWidth) {
        const std::tuple<const char*, UI_Node*, UI_Node*, UI_Node*> holders[] = {
            {"UI_SubViewTopLevelThinningButtonsHolder", mNewTemplate, mEditTemplate, mDeleteTemplate},
            {"UI_SubViewPantryThinningButtonsHolder", mNewRule, mEditRule, mDeleteRule}};
        for (const auto& [id, newButton, editButton, deleteButton] : holders) {
            auto* const holder = root.GetNodeForID<kesui::ui::UI_Node>(id);
            kesui::ui::RectF rect = holder->UI_GetLocalRectF();
            const float width = newWidth + deleteButton->UI_GetLocalRectF().width + editWidth;
            // The right edge stays and the group grows to the left. With a right edge at 600 and
            // widths of 60, 20 and 50, the holder is 130 wide and starts at 470.
            holder->UI_SetLocalRectF({rect.Right() - width, rect.top, width, rect.height});
            kesui::ui::RectF newRect = newButton->UI_GetLocalRectF();
            newButton->UI_SetLocalRectF({newRect.left, newRect.top, newWidth, newRect.height});
            kesui::ui::RectF editRect = editButton->UI_GetLocalRectF();
            editButton->UI_SetLocalRectF({newRect.left + newWidth, editRect.top, editWidth, editRect.height});
        }
    }
    // One column for the three labels and their popups.
    const std::pair<const char*, const char*> rows[] = {
        {"UI_StaticTextExportOption", "UI_PopupExportOption"},
        {"UI_StaticTextThinningTemplate", "UI_PopupThinningTemplateList"},
        {"UI_StaticTextExportTemplate", "UI_PopupTemplateList"}};
    float column = 0;
    for (const auto& [label, popup] : rows)
        column = std::max(column, font->MeasureText(root.GetNodeForID<UI_StaticText>(label)->GetValue()));
    // Leaves a gap beside the widest label: a widest text of 100 puts the column at 118.
    column += 18;
    // Read after the holders may have grown, or the popups could run under the buttons.
    const float buttonsLeft =
        root.GetNodeForID<kesui::ui::UI_Node>("UI_SubViewTopLevelThinningButtonsHolder")->UI_GetLocalRectF().left;
    for (const auto& [labelID, popupID] : rows) {
        auto* const label = root.GetNodeForID<UI_StaticText>(labelID);
        auto* const popup = root.GetNodeForID<UI_Popup>(popupID);
        const float width = font->MeasureText(label->GetValue()) + 3;
        const kesui::ui::RectF labelRect = label->UI_GetLocalRectF();
        // Labels end at the column. With the column at 118, a text of 60 gets a width of 63 and
        // starts at 55.
        label->UI_SetLocalRectF({column - width, labelRect.top, width, labelRect.height});
        const kesui::ui::RectF popupRect = popup->UI_GetLocalRectF();
        // The popup fills the space up to 5 before the buttons, and is never narrower than 20.
        // With the column at 118 and buttons at 400 it is 277 wide.
        popup->UI_SetLocalRectF({column, popupRect.top, std::max(buttonsLeft - column - 5, 20.f), popupRect.height});
    }
    for (const char* title : {"UI_StaticTextSourceMetadata", "UI_StaticTextOutputFileMetadata"}) {
        auto* const text = root.GetNodeForID<UI_StaticText>(title);
        kesui::ui::RectF rect = text->UI_GetLocalRectF();
        // The titles are bold: measured in their own font.
        const auto titleFont = text->GetFont() ? text->GetFont() : font;
        // Rounded up, so that a fractional width can't cut off the end of the title.
        rect.width = std::ceil(titleFont->MeasureText(text->GetValue()) + 2);
        text->UI_SetLocalRectF(rect);
    }
    // Read after the loop above has moved this label, so that the checkbox lines up with its final
    // position.
    const kesui::ui::RectF ruleLabel = root.GetNodeForID<UI_Node>("UI_StaticTextThinningTemplate")->UI_GetLocalRectF();
    kesui::ui::RectF check = mSequenceMarkers->UI_GetLocalRectF();
    mSequenceMarkers->UI_SetLocalRectF({ruleLabel.left, check.top, check.width, check.height});
    SetMinimumContentSize({kMinimumWidth, kMinimumHeight});
}

namespace Dialogs {

Response DisplayMetadataDialog(kesui::ui::UI_Node* inParent, Corv::BinaryData& ioXMP,
                               boost::shared_ptr<MetadataDialogSettings> inSettings)
{
    // Declared before the dialog, so that the scope outlasts this function's hold on it.
    const ResourceScopeUser scope;
    const auto dialog = [&] {
        // Busy while the dialog is built, and normal again also when building it fails.
        const WaitCursorScope busy;
        // The provider is given a full packet even when the caller has none.
        const std::string source = ioXMP.IsEmpty() ? SerializeEmptyXMP() : std::string(ioXMP.AsStringView());
        return kesui::ui::MakeNode<MetadataDialog>(inParent, source, inSettings);
    }();

    auto& preferences = Orvo::foundation::CPreferences::GetInstance();
    // The rectangle is stored as left, top, right and bottom, not as a size. A value with another
    // number of entries is ignored.
    if (const auto stored = preferences.Get<std::vector<std::int32_t>>(kRectPreference); stored && stored->size() == 4)
        dialog->UI_SetGlobalStructureRect(kesui::ui::RectF::FromEdges(float((*stored)[0]), float((*stored)[1]),
                                                                      float((*stored)[2]), float((*stored)[3])));
    dialog->SetTextEditReturnClosesDialog(false);
    dialog->Center();
    dialog->FocusExportOption();
    const Response response = dialog->RunModal();
    const kesui::ui::RectF rect = dialog->UI_GetGlobalStructureRect();
    // Saved whichever button closed the dialog, with fractions cut off.
    preferences.Set(kRectPreference,
                    std::vector<std::int32_t>{std::int32_t(rect.left), std::int32_t(rect.top),
                                              std::int32_t(rect.Right()), std::int32_t(rect.Bottom())});
    if (response == kesui::ui::UI_DialogViewContainer::kResponse_OK && inSettings) {
        // Merges the edits still in the view; this has to come before the output is read below.
        dialog->UpdateOutputMetadata();
        inSettings->mExportOptions = dialog->GetExportOptions();
        inSettings->mExportTemplatePath = dialog->GetExportTemplatePath();
        inSettings->mPreservationRulePath = dialog->GetPreservationRulePath();
    }
    // An empty output leaves the caller's packet as it was.
    if (const std::string output = dialog->GetOutputXMP(); !output.empty()) ioXMP = Corv::BinaryData(output);
    return response;
}

} // namespace Dialogs

// Takes the path over from the caller: afterwards ioPath is empty, so a caller that still needs it
// must keep a copy.
void MetadataDialogSettings::SetExportTemplatePath(std::u16string& ioPath)
{
    mExportTemplatePath = ioPath;
    ioPath.clear();
}

// Empties the caller's string in the same way as SetExportTemplatePath.
void MetadataDialogSettings::SetPreservationRulePath(std::u16string& ioPath)
{
    mPreservationRulePath = ioPath;
    ioPath.clear();
}

} // namespace OrvoUI
