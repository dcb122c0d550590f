#pragma once

#include "UITestSupport.h"

#include "orvowindow/OrvoWindow.h"

#include "kesui/ui/Dialog.h"

#include <functional>
#include <vector>

/// Windows under a shown root, and a recorder that the windows' callbacks report to.
namespace WindowTest {

/// What the callbacks of a window heard.
struct Heard {
    std::vector<std::uint32_t> phases;
    int changes = 0;
    int tracking = 0;
    /// Runs inside the next change callback, once.
    std::function<void()> onChange;

    template <class Window>
    static std::uint32_t Changed(Window*, void* inContext)
    {
        auto& heard = *static_cast<Heard*>(inContext);
        ++heard.changes;
        if (auto action = std::exchange(heard.onChange, {})) action();
        return 0;
    }
    template <class Window>
    static std::uint32_t Tracked(Window*, void* inContext)
    {
        ++static_cast<Heard*>(inContext)->tracking;
        return 0;
    }
    static std::uint32_t Phase(std::uint32_t inPhase, void* inContext, Orvo::OrvoWindow*)
    {
        static_cast<Heard*>(inContext)->phases.push_back(inPhase);
        return 0;
    }
};

class WindowsTest : public UITestSupport::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        mRoot = UITestSupport::MakeShownRoot(400, 300);
    }
    void TearDown() override
    {
        mRoot->Close();
        mRoot.reset();
        UITest::TearDown();
    }

    /// Places the window and lets the toolkit show it.
    static void Place(Orvo::OrvoWindow& ioWindow, Orvo::OrvoRect inBounds);

    boost::intrusive_ptr<kesui::ui::OS_Window> mRoot;
};

} // namespace WindowTest
