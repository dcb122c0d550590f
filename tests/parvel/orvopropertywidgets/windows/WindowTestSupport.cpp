/*
 * Sets a window's bounds, then processes pending events before the test continues.
 */
#include "WindowTestSupport.h"

#include "kesui/ui/Application.h"

namespace WindowTest {

void WindowsTest::Place(Orvo::OrvoWindow& ioWindow, Orvo::OrvoRect inBounds)
{
    ioWindow.SetBounds(&inBounds);
    kesui::ui::ProcessPendingEvents();
}

} // namespace WindowTest
