/*
 * Builds a scroll view, a splitter, tabs, a divider and an outline box on Qt widgets and the node
 * tree. The containers hold their state themselves, such as the split fraction or the front page,
 * and lay out their children from it again whenever it or their size changes. Input from the user
 * and calls from the program take separate paths. Drags and arrow keys pass through the splitter's
 * validator while SetSplitFraction does not, and a tab chosen in the bar is reported as a user
 * change while BringTabToFront reports a program change.
 */
#include "kesui/controls/Views.h"
#include "Controls.h"
#include "kescore/Lifetime.h"
#include "kesui/ui/NodeManager.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <cmath>

namespace kesui::controls {

// Scroll view.

namespace {

/// The viewport takes its size when the toolkit lays the area out, which for a window not yet shown is only when
/// it shows, and again whenever a scroll bar comes or goes. Each such change is a change of the view's size to
/// the content, so that content laid out to the viewed width follows it.
class ViewportWatcher final : public QObject
{
public:
    // The viewport is the parent, so Qt deletes the watcher along with it. The view is held weakly
    // because the watcher doesn't keep it alive.
    ViewportWatcher(UI_ScrollView& inView, QWidget& inViewport) : QObject(&inViewport), mView(&inView) {}

    bool eventFilter(QObject*, QEvent* inEvent) override
    {
        // Handling a size change may resize the content, which can show or hide a scroll bar and
        // so resize the viewport again. The flag drops such nested events, which would otherwise
        // recurse.
        if (inEvent->type() != QEvent::Resize || mNotifying) return false;
        auto* const resize = static_cast<QResizeEvent*>(inEvent);
        if (resize->oldSize() == resize->size()) return false;
        if (UI_Node* const view = mView.Get()) {
            const kescore::utility::ScopedValue notifying(mNotifying, true);
            // Passes the view's own bounds, which may not have changed; content that follows the
            // viewed width gets it from GetVisibleContentRect.
            view->UI_SizeChanged(view->UI_GetBoundsF());
        }
        return false;
    }

private:
    ui::UI_WeakNodeRef mView;
    bool mNotifying = false;
};

} // namespace

UI_ScrollView::UI_ScrollView() : UI_ControlView(new ui::PeerWidget<QScrollArea>)
{
    auto* const area = PeerOf<QScrollArea>(*this);
    area->setFrameShape(QFrame::NoFrame);
    // The content keeps the size SetContentSize gives it instead of being stretched to the
    // viewport.
    area->setWidgetResizable(false);
    mContent = MakeNode<UI_SubView>();
    ChildPushBack(mContent);
    // From here the scroll area moves the content's widget as its bars move.
    area->setWidget(mContent->GetPeer());
    area->viewport()->installEventFilter(new ViewportWatcher(*this, *area->viewport()));
}

UI_ScrollView::~UI_ScrollView() = default;

QWidget* UI_ScrollView::GetChildHost() const
{
    return PeerOf<QScrollArea>(*this)->viewport();
}

// The position is read first, because a new size can change the range of the bars. If the content
// shrinks until the furthest position is 200, a view that was at 300 ends at 200.
void UI_ScrollView::SetContentSize(SizeF inSize)
{
    const PointF position = GetScrollPosition();
    mContent->UI_SetLocalRectF({0, 0, inSize.width, inSize.height});
    auto* const area = PeerOf<QScrollArea>(*this);
    // Setting the rectangle put the widget back at 0, 0 while the bars kept their values. ScrollTo
    // can't repair that, since a bar set to the value it already has emits nothing. At a value of
    // 120 the widget goes to -120.
    mContent->GetPeer()->move(-area->horizontalScrollBar()->value(), -area->verticalScrollBar()->value());
    ScrollTo(position);
}

// Turning a bar off only hides it; ScrollTo still works along that axis.
void UI_ScrollView::SetScrollBars(bool inHorizontal, bool inVertical)
{
    auto* const area = PeerOf<QScrollArea>(*this);
    area->setHorizontalScrollBarPolicy(inHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(inVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Rounds to whole pixels, and the bars clamp the result to their range, so a position past either
// end is allowed.
void UI_ScrollView::ScrollTo(PointF inPosition)
{
    auto* const area = PeerOf<QScrollArea>(*this);
    area->horizontalScrollBar()->setValue(int(std::lround(inPosition.x)));
    area->verticalScrollBar()->setValue(int(std::lround(inPosition.y)));
}

PointF UI_ScrollView::GetScrollPosition() const
{
    auto* const area = PeerOf<QScrollArea>(*this);
    return {float(area->horizontalScrollBar()->value()), float(area->verticalScrollBar()->value())};
}

// In content coordinates. The size is the viewport's, so it leaves out the room that visible
// scroll bars take.
RectF UI_ScrollView::GetVisibleContentRect() const
{
    const PointF position = GetScrollPosition();
    const QSize viewport = PeerOf<QScrollArea>(*this)->viewport()->size();
    return {position.x, position.y, float(viewport.width()), float(viewport.height())};
}

// Splitter.

namespace {

/// Drags the divider; Escape puts it back.
class DividerCapture : public InputCapture
{
public:
    DividerCapture(UI_SplitterView& inSplitter, PointF inStart)
        : mSplitter(&inSplitter), mStart(inStart), mStartFraction(inSplitter.GetSplitFraction())
    {
    }

    bool UI_DoCaptureMouseEvent(const MouseEvent& inEvent) override
    {
        UI_SplitterView* const splitter = static_cast<UI_SplitterView*>(mSplitter.Get());
        if (!splitter || inEvent.action != PointerAction::kDrag) return false;
        const bool across = splitter->GetOrientation() == UI_SplitterView::kLeftAndRight;
        const float length = across ? splitter->UI_GetBoundsF().width : splitter->UI_GetBoundsF().height;
        if (length <= 0) return false;
        // Measured from the press, not from the last event, so clamping or a validator's
        // correction on the way doesn't build up. In a view 400 wide, a drag of 40 from a fraction
        // of 0.5 proposes 0.6.
        const float delta = across ? inEvent.where.x - mStart.x : inEvent.where.y - mStart.y;
        splitter->ProposeSplitFraction(mStartFraction + delta / length);
        return false;
    }
    // Each drag step has already been applied, so a normal end has nothing to do. Cancelling
    // restores the fraction from the press directly, without asking the validator.
    void UI_CaptureEnd(bool inCancelled) override
    {
        if (auto* const splitter = static_cast<UI_SplitterView*>(mSplitter.Get()); splitter && inCancelled)
            splitter->SetSplitFraction(mStartFraction);
    }

private:
    UI_WeakNodeRef mSplitter;
    PointF mStart;
    float mStartFraction;
};

} // namespace

UI_SplitterView::UI_SplitterView(int inOrientation, float inSplitFraction, float inDividerWidth)
    : UI_ControlView(new PlainPeer), mOrientation(inOrientation), mFraction(inSplitFraction),
      mDividerWidth(inDividerWidth)
{
    UI_SetCursor(inOrientation == kLeftAndRight ? kCursor_SplitLeftRight : kCursor_SplitUpDown);
}

UI_SplitterView::~UI_SplitterView() = default;

// The direct way in: clamps to 0 to 1 and skips the validator.
void UI_SplitterView::SetSplitFraction(float inFraction)
{
    mFraction = std::max(0.0f, std::min(1.0f, inFraction));
    LayoutChildren();
    UI_Invalidate();
}

// Governs only new presses and arrow keys; the program can still move the split.
void UI_SplitterView::SetResizable(bool inResizable)
{
    mResizable = inResizable;
    UI_SetCursor(!inResizable                    ? kCursor_Arrow
                 : mOrientation == kLeftAndRight ? kCursor_SplitLeftRight
                                                 : kCursor_SplitUpDown);
}

// The way in for user input. The validator sees the raw proposal, which can lie outside 0 to 1,
// and what it returns is clamped afterwards.
void UI_SplitterView::ProposeSplitFraction(float inFraction)
{
    SetSplitFraction(mValidator ? mValidator(inFraction) : inFraction);
}

RectF UI_SplitterView::GetDividerRect() const
{
    // The divider is centred on the split.
    const RectF bounds = UI_GetBoundsF();
    const float length = mOrientation == kLeftAndRight ? bounds.width : bounds.height;
    // With a length of 400, a fraction of 0.5 and a width of 5, the start is 197.5, floored to
    // 197. At a fraction of 1 it is held to 395, so that the whole divider stays visible and can
    // be grabbed. The outer max gives 0 when the view is shorter than the divider.
    const float at =
        std::max(0.0f, std::min(length - mDividerWidth, std::floor(length * mFraction - mDividerWidth / 2)));
    if (mOrientation == kLeftAndRight) return {at, 0, mDividerWidth, bounds.height};
    return {0, at, bounds.width, mDividerWidth};
}

// Places the first two children on either side of the divider and waits until both exist. In the
// 400 example they get widths of 197 and 198.
void UI_SplitterView::LayoutChildren()
{
    if (GetChildCount() < 2) return;
    const RectF bounds = UI_GetBoundsF();
    const RectF divider = GetDividerRect();
    if (mOrientation == kLeftAndRight) {
        GetChild(0)->UI_SetLocalRectF({0, 0, divider.left, bounds.height});
        GetChild(1)->UI_SetLocalRectF({divider.Right(), 0, bounds.width - divider.Right(), bounds.height});
    } else {
        GetChild(0)->UI_SetLocalRectF({0, 0, bounds.width, divider.top});
        GetChild(1)->UI_SetLocalRectF({0, divider.Bottom(), bounds.width, bounds.height - divider.Bottom()});
    }
}

void UI_SplitterView::UI_Draw(skribo::DrawContext& inContext)
{
    const RectF divider = GetDividerRect();
    inContext.FillRect(divider, skribo::GetThemeColor(skribo::kColor_Divider));
    if (UI_HasKeyboardFocus()) inContext.FrameRect(divider, skribo::GetThemeColor(skribo::kColor_Accent));
}

bool UI_SplitterView::UI_DoMouseEvent(const MouseEvent& inEvent)
{
    if (inEvent.action != PointerAction::kPress || inEvent.button != kMouseButton_Primary || !mResizable) return false;
    // Presses beside the divider, or before there are two children to divide, are left unhandled.
    if (!GetDividerRect().Contains(inEvent.where) || GetChildCount() < 2) return false;
    UI_NodeManager::Get().BeginInputCapture(std::make_unique<DividerCapture>(*this, inEvent.where), this);
    return true;
}

bool UI_SplitterView::UI_DoKeyboardEvent(const KeyboardEvent& inEvent)
{
    if (inEvent.kind != KeyEventKind::kDown || !mResizable) return false;
    const bool across = mOrientation == kLeftAndRight;
    const float length = across ? UI_GetBoundsF().width : UI_GetBoundsF().height;
    // Guards the division below.
    if (length <= 0) return false;
    const KeyCode back = across ? kKey_Left : kKey_Up;
    const KeyCode forward = across ? kKey_Right : kKey_Down;
    // Arrows across the split's direction are not consumed.
    if (inEvent.code != back && inEvent.code != forward) return false;
    // Ten pixels as a fraction: 0.025 in a view 400 long.
    const float step = 10 / length;
    ProposeSplitFraction(mFraction + (inEvent.code == forward ? step : -step));
    return true;
}

void UI_SplitterView::UI_SizeChanged(const RectF&)
{
    // The fraction is kept, not a pixel position, so both sides grow in proportion.
    LayoutChildren();
}

// Tabs.

UI_TabView::UI_TabView() = default;
UI_TabView::~UI_TabView() = default;

// Also renames the tab if the page already sits in a container. A name set earlier is picked up by
// AddTab.
void UI_TabView::SetName(std::u16string inName)
{
    mName = std::move(inName);
    if (auto* const container = dynamic_cast<UI_TabContainer*>(GetParent())) {
        for (std::size_t i = 0; i < container->GetTabCount(); ++i)
            if (container->GetTabView(i) == this) container->SetTabName(i, mName);
    }
}

class TabPeerAccess
{
public:
    static void Chosen(UI_TabContainer& inTabs, int inIndex) { inTabs.OnTabChosen(inIndex); }
};

namespace {
// Height of the strip and also the top of the pages, so the two always meet.
constexpr float kTabHeight = 22;

class TabContainerPeer : public ui::PeerWidget<QWidget>
{
public:
    TabContainerPeer() : bar(new QTabBar(this))
    {
        bar->setDrawBase(false);
        bar->setExpanding(false);
        bar->setDocumentMode(true);
        bar->setFocusPolicy(Qt::StrongFocus);
        // The strip is the container's one stop of the tab order; the arrows then move between the tabs.
        setFocusProxy(bar);
    }
    QTabBar* const bar;
};
} // namespace

UI_TabContainer::UI_TabContainer() : UI_ControlView(new TabContainerPeer)
{
    QTabBar* const bar = PeerOf<TabContainerPeer>(*this)->bar;
    KeepConnection(*this, QObject::connect(bar, &QTabBar::currentChanged, bar, [this](int inIndex) {
        // Calls from the program set this flag, so that only a tab the user picks is reported as a
        // user change.
        if (mSettingValue) return;
        const ui::HoldNode hold(this);
        DispatchGuarded([&] { OnTabChosen(inIndex); });
    }));
}

UI_TabContainer::~UI_TabContainer() = default;

float UI_TabContainer::GetTabWellItemHeight()
{
    return kTabHeight;
}

// The page must not be null. Pages and tabs are added in step, so an index means the same in
// mPages and in the bar.
void UI_TabContainer::AddTab(const boost::intrusive_ptr<UI_TabView>& inPage)
{
    mPages.push_back(inPage);
    ChildPushBack(inPage);
    {
        // Qt makes the first tab current by itself and signals it, which would otherwise be taken
        // for a choice by the user.
        const kescore::utility::ScopedValue setting(mSettingValue, true);
        PeerOf<TabContainerPeer>(*this)->bar->addTab(ToQString(inPage->GetName()));
    }
    if (mFront < 0) mFront = 0;
    LayoutPages();
}

UI_TabView* UI_TabContainer::GetTabView(std::size_t inIndex) const
{
    return inIndex < mPages.size() ? mPages[inIndex].get() : nullptr;
}

// Ignores an index past the end. The change is reported even when the page was already in front.
void UI_TabContainer::BringTabToFront(std::size_t inIndex)
{
    if (inIndex >= mPages.size()) return;
    mFront = int(inIndex);
    {
        const kescore::utility::ScopedValue setting(mSettingValue, true);
        PeerOf<TabContainerPeer>(*this)->bar->setCurrentIndex(mFront);
    }
    LayoutPages();
    ProgramChanged();
}

// Changes only the text in the bar; the page's own name is left as it is.
void UI_TabContainer::SetTabName(std::size_t inIndex, std::u16string inName)
{
    PeerOf<TabContainerPeer>(*this)->bar->setTabText(int(inIndex), ToQString(inName));
}

void UI_TabContainer::OnTabChosen(int inIndex)
{
    // Qt signals -1 when no tab is current.
    if (inIndex < 0 || inIndex == mFront) return;
    mFront = inIndex;
    LayoutPages();
    // Sent after the layout, so that whoever hears of it finds the new page already showing.
    UserChangedAtOnce(ToModifiers(QGuiApplication::keyboardModifiers()));
}

// Hidden pages are sized too, so a page has its right size as soon as it comes to the front. A
// container lower than the strip gives pages of height 0.
void UI_TabContainer::LayoutPages()
{
    const RectF bounds = UI_GetBoundsF();
    QTabBar* const bar = PeerOf<TabContainerPeer>(*this)->bar;
    bar->setGeometry(0, 0, int(bounds.width), int(kTabHeight));
    for (std::size_t i = 0; i < mPages.size(); ++i) {
        mPages[i]->UI_SetLocalRectF({0, kTabHeight, bounds.width, std::max(0.0f, bounds.height - kTabHeight)});
        mPages[i]->UI_Show(int(i) == mFront);
    }
}

void UI_TabContainer::UI_SizeChanged(const RectF&)
{
    LayoutPages();
}

// Divider and outline box.

UI_Divider::UI_Divider() : UI_Node(new PlainPeer) {}
UI_Divider::~UI_Divider() = default;

void UI_Divider::UI_Draw(skribo::DrawContext& inContext)
{
    Draw(inContext, UI_GetBoundsF());
}

void UI_Divider::Draw(skribo::DrawContext& inContext, const RectF& inRect)
{
    inContext.FillRect(inRect, skribo::GetThemeColor(skribo::kColor_Divider));
}

UI_OutlineBox::UI_OutlineBox() = default;
UI_OutlineBox::~UI_OutlineBox() = default;

void UI_OutlineBox::SetTitle(std::u16string inTitle)
{
    mTitle = std::move(inTitle);
    UI_Invalidate();
}

void UI_OutlineBox::UI_Draw(skribo::DrawContext& inContext)
{
    Draw(inContext, UI_GetBoundsF(), mTitle);
}

void UI_OutlineBox::Draw(skribo::DrawContext& inContext, const RectF& inRect, std::u16string_view inTitle)
{
    const auto font = inContext.GetSupplier().GetDefaultFont();
    // With a title the top line drops by half a text line, so that the title sits across it: a
    // line height of 16 moves it down by 8. The bottom edge stays put.
    const float top = inTitle.empty() ? inRect.top : inRect.top + std::floor(font->GetLineHeight() / 2);
    inContext.FrameRect({inRect.left, top, inRect.width, inRect.Bottom() - top},
                        skribo::GetThemeColor(skribo::kColor_Border));
    if (inTitle.empty()) return;
    // The extra 8 leaves 4 on each side of the centred text.
    const float width = std::ceil(font->MeasureText(inTitle)) + 8;
    const RectF label{inRect.left + 8, inRect.top, width, std::ceil(font->GetLineHeight())};
    // Covers the frame behind the title, so it has to come after the frame and before the text.
    inContext.FillRect(label, skribo::GetThemeColor(skribo::kColor_Window));
    inContext.DrawText(inTitle, label, font, skribo::GetThemeColor(skribo::kColor_Text), kAlign_Centre);
}

} // namespace kesui::controls
