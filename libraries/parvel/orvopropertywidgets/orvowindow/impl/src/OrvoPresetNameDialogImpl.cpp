/*
 * Asks the user for a preset name and, where offered, for two save choices, in a modal framework
 * dialog. DisplayPresetSaveDialog decides from the model which boxes to offer, creates the dialog
 * object and calls RunModal, which builds the controls and blocks until the dialog closes. Each
 * attempt to close goes through OnPostClose, which checks the name and either keeps the dialog
 * open or stores the answers in the members and the model. The getters then report those members,
 * and the caller's name is replaced only when the result is 0.
 */
#include "OrvoPresetNameDialogImpl.h"

#include "DialogSupport.h"
#include "MessageBox.h"
#include "ResourceScope.h"
#include "Transcoder.h"

#include "kescore/Error.h"
#include "kescore/String.h"
#include "kesui/utility/Resources.h"

#include <algorithm>

namespace OrvoUI {
BrindlePresetNameDialog::~BrindlePresetNameDialog() = default;
} // namespace OrvoUI

namespace Orvo {

using kescore::Localize;
using kesui::controls::UI_Checkbox;
using kesui::controls::UI_StaticText;
using kesui::controls::UI_TextButton;
using kesui::controls::UI_TextEdit;

namespace {

/// Bits of the model's visible elements that offer the two boxes.
constexpr int kDialogElement_SaveEffectsSettings = 36;
// These are shift counts, not masks. Both lie above bit 31, so the set of visible elements has to
// be held in 64 bits.
constexpr int kDialogElement_SavePublishSettings = 37;

// Used both by RunModal for the prompt control and by DisplayPresetSaveDialog for its prompt
// argument.
constexpr char kPromptKey[] = "$$$/OrvoParvel/PresetDialogPrompt=Please name this preset:";

// An empty name counts as blank too, because all_of is true for an empty range. Only the space
// character is tested: three spaces are blank, a single tab is not.
bool IsBlank(const std::u16string& inName)
{
    return std::all_of(inName.begin(), inName.end(), [](char16_t inUnit) { return inUnit == u' '; });
}

/// Shows or hides an offered box with its text and first state.
void PrepareBox(UI_Checkbox& ioBox, bool inOffered, const char* inTextKey, bool inValue)
{
    // A box that is not offered gets neither text nor value. OnPostClose therefore must not read
    // it and tests the same offer flags.
    if (!inOffered) {
        ioBox.UI_Hide(true);
        return;
    }
    ioBox.SetText(Localize(inTextKey));
    ioBox.SetValue(inValue ? UI_Checkbox::kChecked : UI_Checkbox::kUnchecked);
}

} // namespace

OrvoPresetNameDialogImpl::OrvoPresetNameDialogImpl(kesui::ui::UI_Node* inParent, Transcoder* inModel,
                                                   bool inOfferSaveFilters, bool inOfferSaveOthers)
    : mParent(inParent), mTranscoder(inModel), mOfferSaveFilters(inOfferSaveFilters),
      mOfferSaveOthers(inOfferSaveOthers)
{
}

OrvoPresetNameDialogImpl::~OrvoPresetNameDialogImpl()
{
    // The controls were looked up inside the dialog, so their references are dropped first and the
    // dialog's last.
    mSaveOthersCheck.reset();
    mSaveFiltersCheck.reset();
    mNameEdit.reset();
    mDialog.reset();
}

Tov::Result OrvoPresetNameDialogImpl::QueryInterface(const Tov::Guid& inID, void** outInterface)
{
    if (inID == kImplID) {
        *outInterface = this;
        return Tov::kResult_OK;
    }
    return UnknownImpl::QueryInterface(inID, outInterface);
}

std::u16string OrvoPresetNameDialogImpl::GetName()
{
    return mName;
}

// Returns 0 for OK and 1 for any other response. The prompt and the maximum length passed in are
// ignored: the text comes from kPromptKey and the limit from kMaxNameLength.
std::uint32_t OrvoPresetNameDialogImpl::RunModal(const char16_t* inCaption, const char16_t*,
                                                 const char16_t* inDefaultName, std::uint32_t, bool inSaveFilters,
                                                 bool inSaveOthers)
{
    // Null starts with an empty name. The three answers are set from the arguments first, so a box
    // that is not offered keeps the caller's value to the end.
    mName = inDefaultName ? inDefaultName : u"";
    mSaveFilters = inSaveFilters;
    mSaveOthers = inSaveOthers;

    // Created before the dialog is built and kept until the method returns, so it spans the whole
    // modal run.
    const OrvoUI::ResourceScopeUser resources;
    mDialog = kesui::ui::MakeNode<OrvoUI::BrindlePresetNameDialog>(
        "SavePresetDialog", inCaption ? inCaption : u"", OrvoUI::SupplierOf(mParent), *OrvoUI::GetResourceManager(),
        mParent, true, false, kesui::ui::PointF{0, 0}, nullptr);

    mDialog->GetNodeForID<UI_StaticText>("PresetPrompt")->SetValue(Localize(kPromptKey));
    mNameEdit = mDialog->GetNodeForID<UI_TextEdit>("PresetEdit");
    mNameEdit->SetValue(mName);
    // With the name selected and the focus in the field, typing replaces the suggestion at once.
    mNameEdit->SelectAll();
    mNameEdit->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
    mSaveFiltersCheck = mDialog->GetNodeForID<UI_Checkbox>("ChkSaveFilters");
    PrepareBox(*mSaveFiltersCheck, mOfferSaveFilters, "$$$/OrvoParvel/PresetDialogSaveFilters=Save Effects Settings",
               mSaveFilters);
    mSaveOthersCheck = mDialog->GetNodeForID<UI_Checkbox>("ChkSaveOthers");
    PrepareBox(*mSaveOthersCheck, mOfferSaveOthers, "$$$/OrvoParvel/PresetDialogSaveOthers=Save Publish Settings",
               mSaveOthers);
    auto* const ok = mDialog->GetNodeForID<UI_TextButton>("ButtonOK");
    auto* const cancel = mDialog->GetNodeForID<UI_TextButton>("ButtonCancel");
    ok->SetText(Localize("$$$/OrvoParvel/OK=OK"));
    cancel->SetText(Localize("$$$/OrvoParvel/Cancel=Cancel"));
    mDialog->SetButtons(ok, cancel);

    // Has to be set before RunModal, because the name is checked while the dialog is closing, not
    // after the call returns.
    mDialog->SetPostCloseCallback([this](int inResponse) { return OnPostClose(inResponse); });
    mDialog->Center();
    mDialog->RunModal();
    return mDialog->GetResponse() == kesui::ui::UI_DialogViewContainer::kResponse_OK ? 0 : 1;
}

bool OrvoPresetNameDialogImpl::GetSaveFilters()
{
    return mSaveFilters;
}

bool OrvoPresetNameDialogImpl::GetSaveOthers()
{
    return mSaveOthers;
}

Tov::InterfaceRef<OrvoPresetNameDialogImpl> OrvoPresetNameDialogImpl::GetSelfRef()
{
    return Tov::InterfaceRef<OrvoPresetNameDialogImpl>(this);
}

void OrvoPresetNameDialogImpl::SetSaveFilters(bool inSave)
{
    // Lasts only until the next RunModal, which overwrites it with its own argument.
    mSaveFilters = inSave;
}

void OrvoPresetNameDialogImpl::SetSaveOthers(bool inSave)
{
    mSaveOthers = inSave;
}

void OrvoPresetNameDialogImpl::RefuseName(const char* inMessageKey)
{
    // The message box has the still open dialog as its parent. The name field is selected and
    // focused again afterwards so that the user can retype.
    OrvoUI::Dialogs::ShowMessageBox(mDialog->UI_GetDrawSupplier(), mDialog.get(),
                                    Localize("$$$/OrvoParvel/PresetNameInvalidCaption=Invalid preset name"),
                                    Localize(inMessageKey), OrvoUI::Dialogs::kButtons_OK, OrvoUI::Dialogs::kIcon_Error);
    mNameEdit->SelectAll();
    mNameEdit->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
}

bool OrvoPresetNameDialogImpl::OnPostClose(int inResponse)
{
    // Cancel closes without checking the name and leaves the save choices and the model unchanged.
    if (inResponse == kesui::ui::UI_DialogViewContainer::kResponse_Cancel) return false;
    // Stored before the checks, so after a refusal followed by Cancel mName holds the refused
    // text. GetName gives an accepted name only after a result of 0.
    mName = mNameEdit->GetValue();
    if (IsBlank(mName)) {
        RefuseName("$$$/OrvoParvel/PresetNameRequired=You must type a name for the preset.");
        return true;
    }
    // The size counts UTF-16 units: 100 pass and 101 are refused, and a character outside the
    // basic plane counts as two.
    if (mName.size() > kMaxNameLength) {
        RefuseName("$$$/OrvoParvel/PresetNameTooLong=The preset name should not be more than 100 characters long.");
        return true;
    }
    if (mOfferSaveFilters) mSaveFilters = mSaveFiltersCheck->GetValue() == UI_Checkbox::kChecked;
    if (mOfferSaveOthers) mSaveOthers = mSaveOthersCheck->GetValue() == UI_Checkbox::kChecked;
    // The model receives both choices, including the one whose box was hidden, which is still the
    // value given to RunModal.
    if (mTranscoder) mTranscoder->SetPresetSaveOptions(mSaveFilters, mSaveOthers);
    return false;
}

void CreatePresetNameDialog(Tov::InterfaceRef<OrvoPresetNameDialog>& outDialog, kesui::ui::UI_Node* inParent,
                            Transcoder* inModel, bool inOfferSaveFilters, bool inOfferSaveOthers)
{
    auto* const dialog =
        new (std::nothrow) OrvoPresetNameDialogImpl(inParent, inModel, inOfferSaveFilters, inOfferSaveOthers);
    // The nothrow form of new returns null on lack of memory, and this turns that into the
    // interface exception.
    if (!dialog) throw Tov::NullInterfaceException();
    outDialog = Tov::InterfaceRef<OrvoPresetNameDialog>(dialog);
}

} // namespace Orvo

namespace OrvoUI::Dialogs {

// The model is taken as a shared_ptr by value, which keeps it alive during the modal run while the
// dialog object holds only a bare pointer. A null save choice counts as true.
std::int32_t DisplayPresetSaveDialog(kesui::ui::UI_Node* inParent, boost::shared_ptr<Orvo::Transcoder> inModel,
                                     std::u16string& ioName, const bool* inSaveFilters, const bool* inSaveOthers)
{
    bool offerFilters = true;
    bool offerOthers = true;
    if (inModel) {
        const std::uint64_t visible = inModel->GetVisibleDialogElements();
        // If only bit 36 is set, the shift by 36 gives 1 and the shift by 37 gives 0, so just the
        // effects box is offered. Without a model both are.
        offerFilters = (visible >> Orvo::kDialogElement_SaveEffectsSettings) & 1;
        offerOthers = (visible >> Orvo::kDialogElement_SavePublishSettings) & 1;
    }
    Tov::InterfaceRef<Orvo::OrvoPresetNameDialog> saveDlg;
    Orvo::CreatePresetNameDialog(saveDlg, inParent, inModel.get(), offerFilters, offerOthers);
    kescore::Require(saveDlg.Get() != nullptr, "saveDlg != NULL");
    const std::u16string caption = kescore::Localize("$$$/OrvoParvel/PresetDialogCaption=Choose Name");
    const std::u16string prompt = kescore::Localize(Orvo::kPromptKey);
    const std::uint32_t result = saveDlg->RunModal(
        caption.c_str(), prompt.c_str(), ioName.c_str(), Orvo::OrvoPresetNameDialogImpl::kMaxNameLength,
        inSaveFilters ? *inSaveFilters : true, inSaveOthers ? *inSaveOthers : true);
    if (result == 0) ioName = saveDlg->GetName();
    return std::int32_t(result);
}

} // namespace OrvoUI::Dialogs
