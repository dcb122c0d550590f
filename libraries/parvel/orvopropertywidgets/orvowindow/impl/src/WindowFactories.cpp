/*
 * Offers one creation function for each of five window kinds, so that callers can work with the
 * interfaces without the implementation classes. Each picks the class and leaves the construction
 * and the result code to CreateKindWindow.
 */
#include "OrvoButtonWindowImpl.h"
#include "OrvoCheckBoxWindowImpl.h"
#include "OrvoEditWindowImpl.h"
#include "OrvoFloatEditWindowImpl.h"
#include "OrvoStaticTextWindowImpl.h"

namespace Orvo {

std::uint32_t CreateButtonWindow(OrvoButtonWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent)
{
    return CreateKindWindow<OrvoButtonWindowImpl>(outWindow, inID, inParent);
}

std::uint32_t CreateCheckBoxWindow(OrvoCheckBoxWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent)
{
    return CreateKindWindow<OrvoCheckBoxWindowImpl>(outWindow, inID, inParent);
}

std::uint32_t CreateStaticTextWindow(OrvoStaticTextWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent)
{
    return CreateKindWindow<OrvoStaticTextWindowImpl>(outWindow, inID, inParent);
}

// The two flags are handed on after the parent in this order. Both are bool, so swapping them
// would still compile.
std::uint32_t CreateEditWindow(OrvoEditWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent,
                               bool inMultiLine, bool inHiddenInput)
{
    return CreateKindWindow<OrvoEditWindowImpl>(outWindow, inID, inParent, inMultiLine, inHiddenInput);
}

std::uint32_t CreateFloatEditWindow(OrvoFloatEditWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent)
{
    return CreateKindWindow<OrvoFloatEditWindowImpl>(outWindow, inID, inParent);
}

} // namespace Orvo
