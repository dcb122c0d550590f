#pragma once

#include "kesui/ui/Dialog.h"
#include "kesui/ui/Node.h"

#include <boost/shared_ptr.hpp>
#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <exception>
#include <string>

namespace Orvo {
class Transcoder;
}

namespace OrvoUI {

/// The text a dialog shows for a caught exception: the localised key, the message, the 8-bit text, or
/// "Unknown Error".
std::u16string DescribeException(std::exception_ptr inException);
/// An error box (OK, icon 1, the general caption) over the node with its supplier.
void ShowCaughtException(kesui::ui::UI_Node& inOver, std::exception_ptr inException);
/// The supplier of the node, or the screen's.
const kesui::skribo::SupplierInterface* SupplierOf(const kesui::ui::UI_Node* inNode);

/// A press of the primary button on a dialog's background gives the keyboard focus to the dialog's content, which
/// takes it from an in-place editor that is open. True when the event was such a press.
bool FocusContentOnBackgroundPress(kesui::ui::UI_Dialog& ioDialog, const kesui::ui::MouseEvent& inEvent);

/// Makes a target dialog over the parent, sets it up and hands its node out with one reference.
template <class Dialog>
void CreateSetUpDialog(boost::intrusive_ptr<kesui::ui::UI_Node>& outDialog, boost::shared_ptr<Orvo::Transcoder> inModel,
                       kesui::ui::UI_Node* inParent)
{
    const auto dialog = kesui::ui::MakeNode<Dialog>(std::move(inModel), inParent);
    dialog->Setup();
    outDialog = dialog;
}

} // namespace OrvoUI
