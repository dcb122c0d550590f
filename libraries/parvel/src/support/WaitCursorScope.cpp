#include "WaitCursorScope.h"

#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"

namespace OrvoUI {

WaitCursorScope::WaitCursorScope(std::uint32_t inShow, std::uint32_t inRestore) : mRestore(inRestore)
{
    Display(inShow);
}

WaitCursorScope::~WaitCursorScope()
{
    try {
        Display(mRestore);
    } catch (...) {
        // A cursor that cannot be shown is no reason to end the program while an exception unwinds.
    }
}

void WaitCursorScope::Display(std::uint32_t inCursor)
{
    kesui::ui::UI_NodeManager::Get(0).GetResourceManager().DisplayCursor(std::int32_t(inCursor));
}

} // namespace OrvoUI
