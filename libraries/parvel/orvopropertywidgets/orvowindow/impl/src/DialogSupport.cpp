/*
 * Turns a caught exception into text and an error box, and helps dialogs with two small tasks:
 * finding a draw supplier and moving the focus on a background press.
 */
#include "DialogSupport.h"

#include "Exceptions.h"
#include "MessageBox.h"

#include "kescore/String.h"

namespace OrvoUI {

// inException must not be null, as std::rethrow_exception requires.
std::u16string DescribeException(std::exception_ptr inException)
{
    try {
        // The first handler that matches wins, so the general OrvoException stays behind the two
        // specific ones.
        std::rethrow_exception(inException);
    } catch (const Orvo::OrvoMsgIDException& inCaught) {
        return kescore::Localize(inCaught.GetMessageKey());
    } catch (const Orvo::OrvoMessageException& inCaught) {
        return inCaught.GetMessage();
    } catch (const Orvo::OrvoException& inCaught) {
        return kescore::ToUTF16(inCaught.what());
    } catch (...) {
        return kescore::Localize("$$$/OrvoParvel/UnknownError=Unknown Error");
    }
}

void ShowCaughtException(kesui::ui::UI_Node& inOver, std::exception_ptr inException)
{
    Dialogs::ShowError(inOver, DescribeException(inException));
}

const kesui::skribo::SupplierInterface* SupplierOf(const kesui::ui::UI_Node* inNode)
{
    return inNode ? inNode->UI_GetDrawSupplier() : &kesui::skribo::GetDefaultSupplier();
}

bool FocusContentOnBackgroundPress(kesui::ui::UI_Dialog& ioDialog, const kesui::ui::MouseEvent& inEvent)
{
    if (inEvent.action != kesui::ui::PointerAction::kPress || inEvent.button != kesui::ui::kMouseButton_Primary)
        return false;
    // A dialog without content has nothing to focus, but the press still counts as handled.
    auto& content = ioDialog.GetViewContainer();
    if (ioDialog.GetChildCount() > 0 && content.GetChildCount() > 0)
        content.GetChild(0)->UI_GainKeyboardFocus(kesui::ui::kFocus_Mouse);
    return true;
}

} // namespace OrvoUI
