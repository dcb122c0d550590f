/*
 * Sets up a top-level window with a content view and a thin progress bar over its lower edge. The
 * first window made is remembered as the main one, which dialogs take as parent when no modal
 * window is open.
 */
#include "kesworkspace/Workspace.h"
#include "Peer.h"
#include "kesui/controls/Choices.h"
#include "kesui/ui/NodeManager.h"

namespace kesworkspace::workspace {

using namespace kesui::ui;

namespace {
constexpr float kIndicatorHeight = 6;

UI_WeakNodeRef& MainWindow()
{
    static UI_WeakNodeRef window;
    return window;
}
} // namespace

Workspace::Workspace(UI_Node& inWindow)
    : mContent(MakeNode<UI_SubView>()), mIndicator(MakeNode<kesui::controls::UI_ProgressBar>())
{
    mContent->SetID("Workspace");
    mIndicator->SetID("DockProgress");
    mIndicator->UI_Hide();
    // This order matters: UI_SizeChanged finds the bar as child 1.
    inWindow.ChildPushBack(mContent);
    inWindow.ChildPushBack(mIndicator);
}

void Workspace::SetDockProgress(std::int64_t inDone, std::int64_t inTotal)
{
    auto& bar = static_cast<kesui::controls::UI_ProgressBar&>(*mIndicator);
    // Testing the total first also rules out a division by zero. 3 of 12 shows 0.25; a finished or
    // empty job hides the bar and stores -1.
    const bool done = inTotal <= 0 || inDone >= inTotal;
    mProgress = done ? -1 : double(inDone) / double(inTotal);
    bar.UI_Show(!done);
    if (!done) bar.SetValue(mProgress);
}

TopLevelWindow::TopLevelWindow(std::u16string inTitle) : OS_Window(std::move(inTitle)), mWorkspace(*this)
{
    if (!MainWindow()) MainWindow() = UI_WeakNodeRef(this);
}

TopLevelWindow::~TopLevelWindow() = default;

void TopLevelWindow::UI_SizeChanged(const RectF& inBounds)
{
    mWorkspace.GetContentView().UI_SetLocalRectF(inBounds);
    if (UI_Node* const indicator = GetChild(1))
        indicator->UI_SetLocalRectF({0, inBounds.height - kIndicatorHeight, inBounds.width, kIndicatorHeight});
}

TopLevelWindow* WorkspaceUtils::FindMainTopLevelWindow()
{
    // The cast holds because only the TopLevelWindow constructor sets this reference.
    return static_cast<TopLevelWindow*>(MainWindow().Get());
}

UI_Node* WorkspaceUtils::GetModalDialogParentNode()
{
    if (UI_Node* const modal = UI_NodeManager::Get().GetModalWindow()) return modal;
    return FindMainTopLevelWindow();
}

} // namespace kesworkspace::workspace
