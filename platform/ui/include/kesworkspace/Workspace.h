#pragma once

#include "kesui/ui/Dialog.h"

#include <cstdint>

namespace kesworkspace::workspace {

/// The main window's workspace: its content view and its docked progress indicator.
class Workspace
{
public:
    explicit Workspace(kesui::ui::UI_Node& inWindow);

    /// The view that holds the panels.
    kesui::ui::UI_SubView& GetContentView() const { return *mContent; }
    /// inDone of inTotal; done equal to total hides the indicator.
    void SetDockProgress(std::int64_t inDone, std::int64_t inTotal);
    /// Negative while hidden, else 0 to 1.
    double GetDockProgress() const { return mProgress; }

private:
    boost::intrusive_ptr<kesui::ui::UI_SubView> mContent;
    boost::intrusive_ptr<kesui::ui::UI_Node> mIndicator;
    double mProgress = -1;
};

/// The host's main window. The first one made is the main one until it goes.
class TopLevelWindow : public kesui::ui::OS_Window
{
public:
    explicit TopLevelWindow(std::u16string inTitle);
    ~TopLevelWindow() override;

    Workspace* GetWorkspace() { return &mWorkspace; }
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    Workspace mWorkspace;
};

namespace WorkspaceUtils {
/// The main window, or null when the host has none.
TopLevelWindow* FindMainTopLevelWindow();
/// Where a modal dialog goes: the innermost modal window, else the main window, else null.
kesui::ui::UI_Node* GetModalDialogParentNode();
} // namespace WorkspaceUtils

} // namespace kesworkspace::workspace
