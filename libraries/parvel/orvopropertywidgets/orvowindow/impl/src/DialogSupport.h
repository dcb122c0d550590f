#pragma once

#include "kesui/ui/Node.h"

#include <exception>
#include <string>

namespace OrvoUI {

/// The text a dialog shows for a caught exception: the localised key, the message, the 8-bit text, or
/// "Unknown Error".
std::u16string DescribeException(std::exception_ptr inException);
/// An error box (OK, icon 1, the general caption) over the node with its supplier.
void ShowCaughtException(kesui::ui::UI_Node& inOver, std::exception_ptr inException);
/// The supplier of the node, or the screen's.
const kesui::skribo::SupplierInterface* SupplierOf(const kesui::ui::UI_Node* inNode);

} // namespace OrvoUI
