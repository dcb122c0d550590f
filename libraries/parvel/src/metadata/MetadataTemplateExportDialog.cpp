/*
 * Edits one metadata template, either an export template shown with its values or a preservation
 * rule shown as a choice of paths, and writes it to disk once the user accepts it.
 * DisplayMetadataTemplateExportDialog builds the dialog, runs it modally and only then calls
 * SaveTemplate. The constructor loads the template into a provider, which feeds the view and later
 * supplies the XMP to save. ValidateTemplateName stands between OK and the save and can hold the
 * dialog open; both work out the file through TargetPath, from the folder fixed at construction
 * and the name in the field.
 */
#include "MetadataTemplateExportDialog.h"

#include "EquivalentPaths.h"
#include "MessageBox.h"
#include "MetadataTemplates.h"
#include "MetadataTexts.h"
#include "ResourceScope.h"
#include "SchemaDefinitions.h"
#include "Tov/PathUtils.h"
#include "WaitCursorScope.h"
#include "foundation/AppUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesmetadataui/MetadataView.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"
#include "kesui/utility/Resources.h"
#include "parvel/MetadataDialogs.h"
#include "xmp/XMP.h"

#include <cmath>

namespace OrvoUI {

using namespace kesui::controls;
namespace Texts = MetadataTexts;

namespace {

constexpr char kLayoutName[] = "MetadataTemplateExportDialog";
constexpr char kNameLabelID[] = "UI_StaticTextThinningTemplateName";
constexpr char kNameFieldID[] = "UI_TextEditTemplateName";
constexpr std::size_t kMaxNameLength = 100;
constexpr float kMinimumWidth = 500;
constexpr float kMinimumHeight = 470;
constexpr char16_t kForbiddenCharacters[] = u"\\/:*?\"<>|";

// An empty name counts as blank too, since the search then finds nothing. Only the space character
// is skipped, so a tab counts as content.
bool IsBlank(const std::u16string& inName)
{
    return inName.find_first_not_of(u' ') == std::u16string::npos;
}

/// The name with every character that no file name may hold replaced by "_".
std::u16string ReplaceIllegalFileNameCharacters(std::u16string inName)
{
    for (auto& unit : inName)
        if (unit < 0x20 || std::u16string_view(kForbiddenCharacters).find(unit) != std::u16string_view::npos)
            unit = u'_';
    return inName;
}

} // namespace

MetadataTemplateExportDialog::MetadataTemplateExportDialog(kesui::ui::UI_Node* inParent, bool inExportTemplate,
                                                           const std::u16string& inTemplatePath, std::u16string inTitle)
    : UI_ArchivedDialog(kLayoutName, std::move(inTitle), MetadataDialogSupplier(inParent), *GetResourceManager(),
                        inParent ? inParent->UI_GetRootNode() : nullptr, true, false, {}, &MetadataArchiveFactory()),
      mExportTemplate(inExportTemplate)
{
    kesui::ui::UI_Node& root = GetContentRoot();
    root.GetNodeForID<UI_StaticImage>("XMPIcon")->SetImageSupplier(SupplyXMPIcon);
    mNameField = root.GetNodeForID<UI_TextEdit>(kNameFieldID);

    // A path to a file that is gone is treated like no path: the dialog starts untitled in the
    // standard template folder.
    const bool exists = !inTemplatePath.empty() && kescore::filesupport::File::Exists(inTemplatePath);
    if (exists) {
        mNameField->SetValue(TemplateTitle(inTemplatePath));
        mFolder = Tov::PathUtils::GetFullDirectoryPart(inTemplatePath);
    } else {
        mFolder = Orvo::foundation::AppUtils::GetXMPTemplateFolderDir(inExportTemplate);
        mNameField->SetValue(kescore::Localize(Texts::kUntitled));
    }
    // Kept as a copy because the callback runs long after the constructor's arguments are gone. It
    // stays empty for a new template, so that no existing file passes for the one being edited.
    const std::u16string opened = exists ? inTemplatePath : std::u16string();
    SetPostCloseCallback([this, inExportTemplate, opened](int inResponse) {
        return ValidateTemplateName(inResponse, inExportTemplate, opened);
    });

    // This also runs for an empty path; whatever the read throws ends in the handler below, which
    // supplies an empty packet, so mProvider is set either way before the view gets it.
    try {
        PathSet present;
        mProvider = std::make_shared<MetadataBufferProvider>(ReadTemplateFile(inTemplatePath, present)->mPacket);
    } catch (const std::exception&) {
        // A template that can't be read opens as a new one.
        mNameField->SetValue(kescore::Localize(Texts::kUntitled));
        mProvider = std::make_shared<MetadataBufferProvider>(SerializeEmptyXMP());
    }

    mMetadataView.reset(root.GetNodeForID<kesmetadataui::MetadataView>("UI_MetadataView"));
    mMetadataView->SetAllowPropertySelection(true);
    mMetadataView->SetDisplayPropertyValue(inExportTemplate);
    mMetadataView->SetProvider(mProvider);
    // The paths already present in the packet become the initial selection. Without XMP access the
    // set starts empty.
    PathSet selected;
    if (const auto meta = mProvider->MetaDataAccess()) CollectPresentPaths(*meta, selected);
    if (inExportTemplate) {
        const auto& display = GetDisplaySchemaDefinitions();
        mMetadataView->SetDisplaySchemas(SchemaBegin(display), SchemaEnd(display));
    } else {
        // A rule always keeps the identifier paths: they join the selection here, and the view is
        // told to hold them on and to disable them for the user.
        const PathSet& identifiers = GetIdentifierPaths();
        selected.insert(identifiers.begin(), identifiers.end());
        mMetadataView->SetDisabledPaths(identifiers);
        mMetadataView->SetForcedOnPaths(identifiers);
    }
    mMetadataView->SetSelectedPaths(selected);
    mMetadataView->RefilterMetadataFieldsForRapidFindString();

    mSearchBox = root.GetNodeForID<UI_SearchBox>("UI_SearchBox");
    mSearchBox->NotifyWhenChangedInteractively([this](const UI_ChangeMessage&) { UpdateRapidFind(); });
    SetButtons(root.GetNodeForID<UI_TextButton>("UI_TextButtonOK"),
               root.GetNodeForID<UI_TextButton>("UI_TextButtonCancel"));
    mEnableAll = root.GetNodeForID<UI_TextButton>("UI_TextButtonEnableAll");
    mDisableAll = root.GetNodeForID<UI_TextButton>("UI_TextButtonDisableAll");
    // The flag is captured by value, so each button keeps its own. Acting only in the finish phase
    // makes one press change the selection once, not at every phase of the interaction.
    for (const auto& [button, enable] : {std::pair{mEnableAll, true}, std::pair{mDisableAll, false}})
        button->NotifyWhenChangedInteractively([this, enable](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnSelectAll(enable);
        });
    LayoutControls();
}

MetadataTemplateExportDialog::~MetadataTemplateExportDialog() = default;

// Mouse events serve as an extra occasion to pick up changed search text. The false result reports
// the event as not handled here.
bool MetadataTemplateExportDialog::UI_DoMouseEvent(const kesui::ui::MouseEvent&)
{
    UpdateRapidFind();
    return false;
}

bool MetadataTemplateExportDialog::UI_WantsKeyboardFocus() const
{
    return true;
}

void MetadataTemplateExportDialog::FocusSearchBox()
{
    mSearchBox->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
}

void MetadataTemplateExportDialog::LayoutControls()
{
    auto* const label = GetContentRoot().GetNodeForID<UI_StaticText>(kNameLabelID);
    // The dialog's own font comes first; the text library's default stands in when the dialog has
    // none.
    const auto font = GetDefaultFont() ? GetDefaultFont() : kesui::skribo::GetDefaultSupplier().GetDefaultFont();
    kesui::ui::RectF rect = label->UI_GetLocalRectF();
    // The label is fitted to its localized text and the name field starts where it ends, keeping
    // its right edge. With a label at 10 and text 96.6 wide, the label ends at 109.6 and the field
    // starts at 110.
    rect.width = font->MeasureText(label->GetValue()) + 3;
    label->UI_SetLocalRectF(rect);
    kesui::ui::RectF field = mNameField->UI_GetLocalRectF();
    const float left = std::round(rect.Right());
    mNameField->UI_SetLocalRectF(kesui::ui::RectF::FromEdges(left, field.top, field.Right(), field.Bottom()));
    SetMinimumContentSize({kMinimumWidth, kMinimumHeight});
}

void MetadataTemplateExportDialog::UpdateRapidFind()
{
    const std::u16string text = mSearchBox->GetValue();
    // Called from both the search field and the mouse handler, so unchanged text must return early
    // or the view would be filtered again on every mouse event.
    if (text == mLastSearch) return;
    mLastSearch = text;
    mMetadataView->SetRapidFindString(text);
}

void MetadataTemplateExportDialog::OnSelectAll(bool inEnable)
{
    // Clearing goes back to the identifier paths, not to an empty set, which matches the paths the
    // constructor forces on for a rule.
    mMetadataView->SetSelectedPaths(inEnable ? mMetadataView->GetIncludedPaths() : GetIdentifierPaths());
    mMetadataView->RefilterMetadataFieldsForRapidFindString();
}

std::u16string MetadataTemplateExportDialog::TargetPath() const
{
    return Tov::PathUtils::MakeFullPath(mFolder, mNameField->GetValue(), kTemplateExtension);
}

// Runs as the post-close callback: true keeps the dialog open for another try, false lets the
// close go ahead. Every refusal therefore puts the focus back in the name field before it returns
// true.
bool MetadataTemplateExportDialog::ValidateTemplateName(int inResponse, bool inExportTemplate,
                                                        const std::u16string& inOpenedPath)
{
    // Cancel must pass before any check, or a bad name would trap the user in the dialog.
    if (inResponse == kesui::ui::UI_DialogViewContainer::kResponse_Cancel) return false;
    const std::u16string kind = Texts::KindText(inExportTemplate, false);
    const std::u16string caption =
        kescore::Localize(Texts::kNameInvalidCaption, {Texts::KindText(inExportTemplate, true)});
    const auto refuse = [&](const char* inKey) {
        Dialogs::ShowMessageBox(UI_GetDrawSupplier(), this, caption, kescore::Localize(inKey, {kind}),
                                Dialogs::kButtons_OK, Dialogs::kIcon_Error);
    };
    const std::u16string name = mNameField->GetValue();
    // The limit counts UTF-16 units: 100 are accepted, 101 refused, and a character outside the
    // basic plane uses two.
    if (IsBlank(name) || name.size() > kMaxNameLength) {
        refuse(IsBlank(name) ? Texts::kNameRequired : Texts::kNameTooLong);
        mNameField->SelectAll();
        mNameField->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
        return true;
    }
    // The corrected name is only proposed: "a/b" becomes "a_b" in the field, and the user has to
    // confirm again, which runs all the checks anew.
    if (name.find_first_of(kForbiddenCharacters) != std::u16string::npos) {
        refuse(Texts::kNameInvalid);
        const std::u16string replaced = ReplaceIllegalFileNameCharacters(name);
        if (replaced != name) mNameField->SetValue(replaced);
        mNameField->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
        return true;
    }
    const std::u16string file = TargetPath();
    // Saving a template under its own name is an ordinary edit and asks nothing. The files are
    // compared, not the path texts, since one file can be spelled in more than one way.
    const bool isOpenedFile = !inOpenedPath.empty() && kescore::filesupport::File::IsSameFile(file, inOpenedPath);
    if (kescore::filesupport::File::Exists(file) && !isOpenedFile) {
        const auto answer = Dialogs::ShowMessageBox(
            UI_GetDrawSupplier(), this,
            kescore::Localize(Texts::kFileExistsCaption, {Texts::KindText(inExportTemplate, true)}),
            kescore::Localize(Texts::kFileExists, {kind, TemplateTitle(file)}), Dialogs::kButtons_YesNo,
            Dialogs::kIcon_Question);
        // Yes accepts the overwrite and closes. Any other answer keeps the dialog open with a free
        // name built from the typed one plus "_", so refusing to replace "News" leads to a name
        // based on "News_".
        if (answer == Dialogs::kAnswer_Yes) return false;
        const std::u16string unique =
            kescore::utility::FileUtils::UniqueFileName(mFolder, name + u"_", kTemplateExtension);
        mNameField->SetValue(TemplateTitle(unique));
        mNameField->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
        return true;
    }
    return false;
}

// Returns the path written, or an empty text after any standard exception, which has by then been
// shown to the user. Call it after the dialog has been accepted, because it does not check the
// name or ask about an existing file.
std::u16string MetadataTemplateExportDialog::SaveTemplate()
{
    const PathSet selected = mMetadataView->GetSelectedPaths();
    const std::u16string file = TargetPath();
    try {
        // A template of another program may not take the chosen paths (a structure stored as text): that too is a
        // save that failed.
        std::string packet;
        if (const auto meta = mProvider->MetaDataAccess()) {
            // The placeholders go into the provider's own XMP object, not into a copy, so the
            // provider is changed even if a later step fails.
            AddPlaceholderValues(*meta, selected);
            packet = SerializeXMP(*meta);
        }
        // Covers both missing XMP access and an empty serialization, so the file never ends up
        // with no packet at all.
        if (packet.empty()) packet = SerializeEmptyXMP();
        kescore::filesupport::SafeSave save(file);
        save.Write(packet);
        // Commit comes last: an exception while writing skips it and goes to the handler below.
        save.Commit();
    } catch (const std::exception& inError) {
        Dialogs::ShowMessageBox(
            UI_GetDrawSupplier(), GetParentNode(),
            kescore::Localize(Texts::kSaveFailedCaption, {Texts::KindText(mExportTemplate, true)}),
            kescore::Localize(Texts::kSaveFailed, {Texts::KindText(mExportTemplate, false), TemplateTitle(file),
                                                   kescore::ToUTF16(inError.what())}),
            Dialogs::kButtons_OK, Dialogs::kIcon_Error);
        return {};
    }
    return file;
}

namespace Dialogs {

Response DisplayMetadataTemplateExportDialog(kesui::ui::UI_Node* inParent, bool inExportTemplate,
                                             const std::u16string& inTemplatePath, std::u16string& outSavedPath)
{
    // Declared first so that it is released last, after the editor that was built from these
    // resources.
    const ResourceScopeUser scope;
    // The caller may hand one text as both the path and the answer.
    const std::u16string templatePath = inTemplatePath;
    outSavedPath.clear();
    // The lambda returns before RunModal, so the busy cursor does not stay on while the user works
    // in the dialog.
    const auto editor = [&] {
        // Busy while the editor is built, and normal again also when building it fails.
        const WaitCursorScope busy;
        const auto made = kesui::ui::MakeNode<MetadataTemplateExportDialog>(
            inParent, inExportTemplate, templatePath,
            kescore::Localize(inExportTemplate ? MetadataTexts::kEditorTitleExport : MetadataTexts::kEditorTitleRule));
        // Return in a value or the search field commits that field; it does not save the template.
        made->SetTextEditReturnClosesDialog(false);
        made->Center();
        made->FocusSearchBox();
        return made;
    }();
    Response response = editor->RunModal();
    if (response == kesui::ui::UI_DialogViewContainer::kResponse_OK) {
        outSavedPath = editor->SaveTemplate();
        // A failed save is reported as Cancel, so callers that get OK can rely on a non-empty
        // path.
        if (outSavedPath.empty()) response = kesui::ui::UI_DialogViewContainer::kResponse_Cancel;
    }
    return response;
}

} // namespace Dialogs
} // namespace OrvoUI
