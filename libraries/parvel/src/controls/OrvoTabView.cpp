/*
 * Shows one of several content nodes under a strip of tabs. The strip and the content area are two
 * child nodes, and mTabIndices translates the caller's tab IDs into positions. Selection by ID, by
 * click and by the first added tab all end in SelectTabAtIndex, which hides the old content and
 * shows the new. Only a click or another interactive change of the strip goes through TabClicked
 * and is reported by OnTabSelected.
 */
#include "OrvoTabView.h"

#include <algorithm>

namespace OrvoUI {

OrvoTabView::OrvoTabView()
{
    mTabContainer = kesui::ui::MakeNode<kesui::controls::UI_TabContainer>();
    mTabContainer->UI_Show();
    ChildPushBack(mTabContainer);
    // The view takes the focus for its strip, which shows it and moves between the tabs with the arrows.
    UI_PassKeyboardFocusTo(mTabContainer.get());
    mContentView = kesui::ui::MakeNode<kesui::ui::UI_SubView>();
    mContentView->UI_Show();
    ChildPushBack(mContentView);
    mTabContainer->NotifyWhenChangedInteractively([this](const kesui::controls::UI_ChangeMessage& inMessage) {
        // A change can come in several phases; acting on the last one alone gives one report for
        // each change.
        if (inMessage.GetPhase() != kesui::ui::ChangePhase::kFinish) return;
        TabClicked(0, std::uint64_t(mTabContainer->GetFrontTab()), 0);
    });
}

// The strip's handler captures this view, so it is removed before the members go.
OrvoTabView::~OrvoTabView()
{
    mTabIndices.clear();
    mTabContainer->RemoveChangeHandlers();
}

// A position outside the range means the end: with 3 tabs, both -1 and 7 become 3. An ID already
// in use is ignored before any node is made or inserted.
void OrvoTabView::AddTab(const kesui::ui::UI_NodeRef& inContent, const std::u16string& inName, std::int32_t inID,
                         std::int32_t inPosition)
{
    const auto count = std::int32_t(mContentView->GetChildCount());
    if (inPosition < 0 || inPosition > count) inPosition = count;
    if (mTabIndices.contains(inID)) return;
    auto tab = kesui::ui::MakeNode<kesui::controls::UI_TabView>();
    tab->SetName(inName);
    mTabContainer->AddTab(tab);
    mContentView->ChildInsert(std::size_t(inPosition), inContent);
    inContent->UI_Hide();
    LayoutTabs(UI_GetBoundsF());
    mTabIndices[inID] = inPosition;
    // The first tab selects itself, so a view with tabs does not start out blank.
    if (mSelectedIndex < 0) {
        mSelectedIndex = inPosition;
        SelectTabAtIndex(inPosition);
    }
    UI_Invalidate();
}

void OrvoTabView::SelectTab(std::int32_t inID)
{
    const auto found = mTabIndices.find(inID);
    if (found != mTabIndices.end()) SelectTabAtIndex(found->second);
}

void OrvoTabView::SetTabName(std::int32_t inID, const std::u16string& inName)
{
    const auto found = mTabIndices.find(inID);
    if (found == mTabIndices.end()) return;
    const auto position = std::size_t(found->second);
    if (auto* tab = mTabContainer->GetTabView(position)) tab->SetName(inName);
    mTabContainer->SetTabName(position, inName);
}

void OrvoTabView::SelectTabAtIndex(std::int32_t inPosition)
{
    const auto count = std::int32_t(mContentView->GetChildCount());
    if (mSelectedIndex >= 0 && mSelectedIndex < count) mContentView->GetChild(std::size_t(mSelectedIndex))->UI_Hide();
    if (inPosition < 0 || inPosition >= count) return;
    mSelectedIndex = inPosition;
    // After a click the strip has already brought the tab to the front; only a selection made in
    // code has to move it.
    if (mTabContainer->GetFrontTab() != inPosition) mTabContainer->BringTabToFront(std::size_t(inPosition));
    mContentView->GetChild(std::size_t(inPosition))->UI_Show();
}

void OrvoTabView::TabClicked(std::int32_t inKind, std::uint64_t inPosition, std::uint64_t)
{
    if (inKind != 0) return;
    // OnTabSelected may lead to the release of this view, so a reference is held until the method
    // returns.
    const kesui::ui::UI_NodeRef keep(this);
    SelectTabAtIndex(std::int32_t(inPosition));
    // Stays -1 if no ID is stored for the position, and is reported that way.
    std::int32_t id = -1;
    for (const auto& [tabID, position] : mTabIndices) {
        if (position == std::int32_t(inPosition)) {
            id = tabID;
            break;
        }
    }
    UI_Invalidate();
    UI_GainKeyboardFocus(kesui::ui::kFocus_Mouse);
    OnTabSelected(id);
}

void OrvoTabView::UI_SizeChanged(const kesui::ui::RectF& inBounds)
{
    LayoutTabs(inBounds);
}

// With top 0, height 300 and a strip of 24, the content gets 276; a view lower than the strip gets
// 0 instead of a negative height. Hidden contents are sized too, so switching tabs needs no new
// layout.
void OrvoTabView::LayoutTabs(const kesui::ui::RectF& inBounds)
{
    const float stripHeight = kesui::controls::UI_TabContainer::GetTabWellItemHeight();
    const float contentHeight = std::max(inBounds.top + inBounds.height - stripHeight, 0.0f);
    mTabContainer->UI_SetLocalRectF({0, 0, inBounds.width, stripHeight});
    mContentView->UI_SetLocalRectF({0, stripHeight, inBounds.width, contentHeight});
    for (std::size_t i = 0; i < mContentView->GetChildCount(); ++i)
        mContentView->GetChild(i)->UI_SetLocalRectF({0, 0, inBounds.width, contentHeight});
}

void OrvoTabView::UI_Draw(kesui::skribo::DrawContext& ioContext)
{
    // The strip and the content area are nodes of their own and draw themselves within their rectangles.
    UI_SubView::UI_Draw(ioContext);
}

// A primary press on the view takes the focus, which the constructor passes on to the strip; other
// mouse events are left unhandled.
bool OrvoTabView::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    if (inEvent.action != kesui::ui::PointerAction::kPress || inEvent.button != kesui::ui::kMouseButton_Primary)
        return false;
    UI_GainKeyboardFocus(kesui::ui::kFocus_Mouse);
    return true;
}

} // namespace OrvoUI
