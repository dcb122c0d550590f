#pragma once

#include "kesui/controls/ControlView.h"

#include <functional>
#include <vector>

namespace kesui::controls {

/// A view that scrolls a content view larger than itself. Children go into the content view.
class UI_ScrollView : public UI_ControlView
{
public:
    UI_ScrollView();
    ~UI_ScrollView() override;

    /// The view that scrolls; its size is the content size.
    UI_SubView& GetContentView() const { return *mContent; }
    void SetContentSize(SizeF inSize);
    SizeF GetContentSize() const { return mContent->UI_GetLocalRectF().Size(); }
    void SetScrollBars(bool inHorizontal, bool inVertical);
    /// The content point at the view's top left corner.
    void ScrollTo(PointF inPosition);
    PointF GetScrollPosition() const;
    /// The visible part of the content, in the content's coordinates.
    RectF GetVisibleContentRect() const;

protected:
    QWidget* GetChildHost() const override;

private:
    boost::intrusive_ptr<UI_SubView> mContent;
};

/// Two views side by side (orientation 1) or one above the other (0) with a divider between them that the pointer
/// drags; with the focus on the divider the arrow keys move it. The first two children are the views.
class UI_SplitterView : public UI_ControlView
{
public:
    static constexpr int kTopAndBottom = 0;
    static constexpr int kLeftAndRight = 1;

    explicit UI_SplitterView(int inOrientation = kLeftAndRight, float inSplitFraction = 0.5f, float inDividerWidth = 4);
    ~UI_SplitterView() override;

    int GetOrientation() const { return mOrientation; }
    /// The share of the first view; lays the views out.
    void SetSplitFraction(float inFraction);
    float GetSplitFraction() const { return mFraction; }
    /// The divider's band in the splitter's coordinates.
    RectF GetDividerRect() const;
    /// Places the first two children around the divider.
    void LayoutChildren();
    /// While not resizable the user cannot move the divider; the program still can.
    void SetResizable(bool inResizable);
    bool IsResizable() const { return mResizable; }
    /// Called with each split that the user proposes (a drag or a key); the answer is the split used.
    using SplitValidator = std::function<float(float inProposed)>;
    void SetSplitValidator(SplitValidator inValidator) { mValidator = std::move(inValidator); }
    /// The user's split: through the validator, then set.
    void ProposeSplitFraction(float inFraction);

    void UI_Draw(skribo::DrawContext& inContext) override;
    bool UI_DoMouseEvent(const MouseEvent& inEvent) override;
    bool UI_DoKeyboardEvent(const KeyboardEvent& inEvent) override;
    void UI_SizeChanged(const RectF& inBounds) override;

private:
    int mOrientation;
    float mFraction;
    float mDividerWidth;
    bool mResizable = true;
    SplitValidator mValidator;
};

/// One page of a tab container.
class UI_TabView : public UI_SubView
{
public:
    UI_TabView();
    ~UI_TabView() override;

    void SetName(std::u16string inName);
    const std::u16string& GetName() const { return mName; }

private:
    std::u16string mName;
};

/// Pages with a row of tabs above them. Its value is the index of the page in front; a click on a tab, or Left and
/// Right with the focus on the tabs, is one user change.
class UI_TabContainer : public UI_ControlView
{
public:
    UI_TabContainer();
    ~UI_TabContainer() override;

    void AddTab(const boost::intrusive_ptr<UI_TabView>& inPage);
    std::size_t GetTabCount() const { return mPages.size(); }
    UI_TabView* GetTabView(std::size_t inIndex) const;
    void BringTabToFront(std::size_t inIndex);
    int GetFrontTab() const { return mFront; }
    void SetTabName(std::size_t inIndex, std::u16string inName);
    /// The height of the row of tabs.
    static float GetTabWellItemHeight();

    void UI_SizeChanged(const RectF& inBounds) override;

private:
    friend class TabPeerAccess;
    void OnTabChosen(int inIndex);
    void LayoutPages();

    std::vector<boost::intrusive_ptr<UI_TabView>> mPages;
    int mFront = -1;
    bool mSettingValue = false;
};

using UI_TabWell = UI_TabContainer;

/// A thin line across its rectangle, in the divider colour.
class UI_Divider : public UI_Node
{
public:
    UI_Divider();
    ~UI_Divider() override;
    void UI_Draw(skribo::DrawContext& inContext) override;
    static void Draw(skribo::DrawContext& inContext, const RectF& inRect);
};

/// A frame with an optional title around a group of controls.
class UI_OutlineBox : public UI_SubView
{
public:
    UI_OutlineBox();
    ~UI_OutlineBox() override;
    void SetTitle(std::u16string inTitle);
    void UI_Draw(skribo::DrawContext& inContext) override;
    static void Draw(skribo::DrawContext& inContext, const RectF& inRect, std::u16string_view inTitle);

private:
    std::u16string mTitle;
};

} // namespace kesui::controls
