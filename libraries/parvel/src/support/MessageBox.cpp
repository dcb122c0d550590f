/*
 * Turns the library's small button and icon codes into framework flags, runs the box modally and
 * maps the pressed button back to an answer code. ShowError goes through ShowMessageBox, while
 * ShowStopMessage needs a root node that RecordStopMessageRoot stored earlier. That root is one
 * reference for the whole process, so a later record replaces the earlier one.
 */
#include "MessageBox.h"

#include "kescore/String.h"
#include "kesui/dialogs/MessageBox.h"

namespace OrvoUI::Dialogs {

namespace {

using namespace kesui::dialogs;

struct ButtonSet {
    std::uint32_t flags;
    std::uint32_t defaultButton;
};

ButtonSet ButtonsFor(std::uint32_t inCode)
{
    // Indexed by the kButtons_ codes, so the order must match them: code 2 gives Yes and No, with
    // Yes as the default.
    static constexpr ButtonSet kSets[] = {
        {kButton_OK, kButton_OK},
        {kButton_OK | kButton_Cancel, kButton_OK},
        {kButton_Yes | kButton_No, kButton_Yes},
        {kButton_Yes | kButton_No | kButton_Cancel, kButton_Yes},
    };
    if (inCode < std::size(kSets)) return kSets[inCode];
    // A code from 4 up serves both as the flags and as the default button.
    return {inCode, inCode};
}

std::uint32_t IconFor(std::uint32_t inCode)
{
    // Indexed by this library's icon codes, so kIcon_Question, 2, shows the caution icon. The
    // qualified names are needed because MessageBox.h declares kIcon_None and kIcon_Note in this
    // namespace too, and those would be found first.
    static constexpr std::uint32_t kIcons[] = {kesui::dialogs::kIcon_None, kIcon_Stop, kIcon_Caution,
                                               kesui::dialogs::kIcon_Note};
    return inCode < std::size(kIcons) ? kIcons[inCode] : inCode;
}

std::int32_t AnswerFor(std::uint32_t inButton)
{
    switch (inButton) {
    case kButton_OK: return kAnswer_OK;
    case kButton_Yes: return kAnswer_Yes;
    case kButton_No: return kAnswer_No;
    // Cancel ends here, as does any response that matches none of the three.
    default: return kAnswer_Other;
    }
}

kesui::ui::UI_WeakNodeRef& StopRoot()
{
    // Allocated once and never deleted, so it can still be used during static destruction.
    static kesui::ui::UI_WeakNodeRef* const root = new kesui::ui::UI_WeakNodeRef;
    return *root;
}

} // namespace

std::int32_t ShowMessageBox(const kesui::skribo::SupplierInterface* inSupplier, kesui::ui::UI_Node* inParent,
                            const std::u16string& inCaption, const std::u16string& inText, std::uint32_t inButtons,
                            std::uint32_t inIcon)
{
    const ButtonSet buttons = ButtonsFor(inButtons);
    const auto box =
        kesui::ui::MakeNode<UI_MessageBox>(inSupplier, inCaption, inText, buttons.flags, buttons.defaultButton,
                                           IconFor(inIcon), kesui::ui::UI_NodeRef(inParent), 0u, 0.0f, 0.0f);
    box->RunModal();
    return AnswerFor(box->GetButtonResponse());
}

void ShowError(kesui::ui::UI_Node& inParent, const std::u16string& inText)
{
    ShowMessageBox(inParent.UI_GetDrawSupplier(), &inParent, kescore::Localize("$$$/OrvoParvel/GeneralCaption=Orvo"),
                   inText, kButtons_OK, kIcon_Error);
}

void ShowStopMessage(const std::u16string& inCaption, const std::u16string& inText)
{
    // The root is the host's window; once it is gone there is nothing to show the box over.
    const kesui::ui::UI_NodeRef root = StopRoot().Lock();
    if (!root) return;
    messagebox::ShowStop(root->UI_GetDrawSupplier(), inCaption, inText, root.get());
}

void RecordStopMessageRoot(kesui::ui::UI_Node* inRoot)
{
    StopRoot() = kesui::ui::UI_WeakNodeRef(inRoot);
}

} // namespace OrvoUI::Dialogs
