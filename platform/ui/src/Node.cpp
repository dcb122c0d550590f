#include "Peer.h"

#include "kesui/ui/Application.h"
#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <vector>

namespace kesui::ui {

QString ToQString(std::u16string_view inText)
{
    return QString(reinterpret_cast<const QChar*>(inText.data()), qsizetype(inText.size()));
}

std::u16string FromQString(const QString& inText)
{
    return std::u16string(reinterpret_cast<const char16_t*>(inText.utf16()), std::size_t(inText.size()));
}

QRect ToQRect(const RectF& inRect)
{
    const int left = int(std::lround(inRect.left));
    const int top = int(std::lround(inRect.top));
    return QRect(left, top, std::max(0, int(std::lround(inRect.Right())) - left),
                 std::max(0, int(std::lround(inRect.Bottom())) - top));
}

std::uint32_t ToModifiers(Qt::KeyboardModifiers inModifiers)
{
    std::uint32_t modifiers = kModifier_None;
    if (inModifiers & Qt::ShiftModifier) modifiers |= kModifier_Shift;
    if (inModifiers & Qt::ControlModifier) modifiers |= kModifier_Ctrl;
    if (inModifiers & Qt::AltModifier) modifiers |= kModifier_Alt;
    if (inModifiers & Qt::MetaModifier) modifiers |= kModifier_Meta;
    return modifiers;
}

KeyCode ToKeyCode(int inQtKey)
{
    switch (inQtKey) {
    case Qt::Key_Space: return kKey_Space;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKey_Return;
    case Qt::Key_Escape: return kKey_Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kKey_Tab;
    case Qt::Key_Backspace: return kKey_Backspace;
    case Qt::Key_Delete: return kKey_Delete;
    case Qt::Key_F2: return kKey_F2;
    case Qt::Key_PageUp: return kKey_PageUp;
    case Qt::Key_PageDown: return kKey_PageDown;
    case Qt::Key_Home: return kKey_Home;
    case Qt::Key_End: return kKey_End;
    case Qt::Key_Left: return kKey_Left;
    case Qt::Key_Right: return kKey_Right;
    case Qt::Key_Up: return kKey_Up;
    case Qt::Key_Down: return kKey_Down;
    default: return kKey_Other;
    }
}

namespace {

/// The nodes whose peers linger in a host they left. A node that is taken out of its tree mostly goes at once (a
/// list releasing its rows); leaving its peer where it is spares the toolkit a walk of the whole window's focus
/// chain, which it takes whenever a widget changes windows.
std::unordered_set<UI_Node*>& LingeringNodes()
{
    static std::unordered_set<UI_Node*> nodes;
    return nodes;
}

} // namespace

void UI_NodeImpl::TakeOutOfHost(UI_Node& inNode)
{
    UI_NodeImpl& impl = Of(inNode);
    if (!impl.lingering) return;
    impl.lingering = false;
    LingeringNodes().erase(&inNode);
    if (impl.peer) impl.peer->setParent(nullptr);
}

void UI_NodeImpl::ApplyFocusPolicy(UI_Node& inNode)
{
    if (QWidget* const peer = inNode.GetPeer())
        peer->setFocusPolicy(inNode.UI_WantsKeyboardFocus() ? Qt::StrongFocus : Qt::NoFocus);
}

namespace {

/// The node's peer when Tab stops at it, or at the widget it passes the focus to; null when Tab passes the node by
/// or its peer lies in another window.
QWidget* TabStopOf(const UI_Node& inNode, const QWidget* inWindow)
{
    QWidget* const peer = inNode.GetPeer();
    if (!peer || peer->window() != inWindow) return nullptr;
    const QWidget* taker = peer;
    while (taker->focusProxy())
        taker = taker->focusProxy();
    return (taker->focusPolicy() & Qt::TabFocus) ? peer : nullptr;
}

/// Puts inNext after inPrevious in the focus chain, with whatever it passes the focus to. The toolkit moves only
/// widgets that take the focus themselves; one that passes it on may take none, so it takes some for the move, and
/// then it and those it passes to get their own back (setting a widget's policy sets its proxy's, too).
void ChainAfter(QWidget& inPrevious, QWidget& inNext)
{
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> kept;
    for (QWidget* const widget : {&inPrevious, &inNext})
        if (widget->focusProxy() && widget->focusPolicy() == Qt::NoFocus)
            for (QWidget* chain = widget; chain; chain = chain->focusProxy())
                kept.emplace_back(chain, chain->focusPolicy());
    for (const auto& [widget, policy] : kept)
        if (policy == Qt::NoFocus) widget->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(&inPrevious, &inNext);
    for (const auto& [widget, policy] : kept)
        widget->setFocusPolicy(policy);
}

bool IsOtherWindow(const UI_Node& inNode)
{
    return UI_NodeImpl::Of(inNode).isWindow;
}

/// The stops of the subtree in the order of the tree, a node before its children; windows of their own are left out.
void ForEachTabStop(const UI_Node& inNode, const QWidget* inWindow, const std::function<void(QWidget&)>& inVisit)
{
    if (QWidget* const stop = TabStopOf(inNode, inWindow)) inVisit(*stop);
    for (std::size_t i = 0; i < inNode.GetChildCount(); ++i) {
        const UI_Node& child = *inNode.GetChild(i);
        if (!IsOtherWindow(child)) ForEachTabStop(child, inWindow, inVisit);
    }
}

QWidget* LastTabStopIn(const UI_Node& inNode, const QWidget* inWindow)
{
    if (IsOtherWindow(inNode)) return nullptr;
    for (std::size_t i = inNode.GetChildCount(); i-- > 0;)
        if (QWidget* const stop = LastTabStopIn(*inNode.GetChild(i), inWindow)) return stop;
    return TabStopOf(inNode, inWindow);
}

/// The stop that comes last before the node in the order of its tree.
QWidget* TabStopBefore(const UI_Node& inNode, const QWidget* inWindow)
{
    for (const UI_Node* node = &inNode; const UI_Node* const parent = node->GetParent(); node = parent) {
        if (IsOtherWindow(*node)) return nullptr;
        for (int i = parent->GetChildIndex(node); i-- > 0;)
            if (QWidget* const stop = LastTabStopIn(*parent->GetChild(std::size_t(i)), inWindow)) return stop;
        if (QWidget* const stop = TabStopOf(*parent, inWindow)) return stop;
    }
    return nullptr;
}

} // namespace

void UI_NodeImpl::OrderTabStops(UI_Node& inNode)
{
    // The toolkit chains a window's widgets in the order they entered it, and a widget moved within its window keeps
    // its place; rows made or moved after the window was built would be reached last. So the subtree's stops are
    // chained in the order of the tree, after the stop before it.
    QWidget* const peer = inNode.GetPeer();
    if (!peer) return;
    const QWidget* const window = peer->window();
    QWidget* previous = TabStopBefore(inNode, window);
    ForEachTabStop(inNode, window, [&](QWidget& inStop) {
        if (previous && previous != &inStop) ChainAfter(*previous, inStop);
        previous = &inStop;
    });
}

void KeepConnection(UI_Node& inNode, QMetaObject::Connection inConnection)
{
    UI_NodeImpl::Of(inNode).connections.push_back(std::move(inConnection));
}

PlainPeer::PlainPeer()
{
    setMouseTracking(true);
}

namespace {

MouseButton ToButton(Qt::MouseButton inButton)
{
    switch (inButton) {
    case Qt::LeftButton: return kMouseButton_Primary;
    case Qt::RightButton: return kMouseButton_Secondary;
    case Qt::MiddleButton: return kMouseButton_Middle;
    default: return kMouseButton_None;
    }
}

PointF ToPoint(QPointF inPoint)
{
    return {float(inPoint.x()), float(inPoint.y())};
}

bool Deliver(UI_Node& inNode, const MouseEvent& inEvent)
{
    bool handled = false;
    DispatchGuarded([&] { handled = inNode.UI_DoMouseEvent(inEvent); });
    return handled;
}

} // namespace

bool RouteMouse(QWidget& inPeer, PeerLink& inLink, QEvent* inEvent, const std::function<bool(QEvent*)>& inBase)
{
    UI_Node* const node = inLink.node;
    const HoldNode hold(node);
    MouseEvent event;
    const QEvent::Type type = inEvent->type();
    if (type == QEvent::Leave) {
        if (node->UI_InvalidateOnMouseOverChange()) inPeer.update();
        event.action = PointerAction::kLeave;
        if (Deliver(*node, event)) return true;
        return inBase(inEvent);
    }
    if (type == QEvent::Wheel) {
        const auto* const wheel = static_cast<QWheelEvent*>(inEvent);
        event.action = PointerAction::kWheel;
        event.where = ToPoint(wheel->position());
        event.global = node->UI_LocalToRoot(event.where);
        event.modifiers = ToModifiers(wheel->modifiers());
        event.wheelDelta = float(wheel->angleDelta().y()) / 120.0f;
        if (Deliver(*node, event)) return true;
        return inBase(inEvent);
    }

    auto* const mouse = static_cast<QMouseEvent*>(inEvent);
    event.where = ToPoint(mouse->position());
    event.global = node->UI_LocalToRoot(event.where);
    event.modifiers = ToModifiers(mouse->modifiers());
    event.button = ToButton(mouse->button());
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        event.action = PointerAction::kPress;
        inLink.pressCount = type == QEvent::MouseButtonDblClick ? 2 : 1;
        inLink.pressed = true;
        event.clickCount = inLink.pressCount;
        break;
    case QEvent::MouseButtonRelease: event.action = PointerAction::kRelease; break;
    default:
        event.action = mouse->buttons() == Qt::NoButton ? PointerAction::kMove : PointerAction::kDrag;
        event.button = ToButton((mouse->buttons() & Qt::LeftButton) ? Qt::LeftButton : Qt::NoButton);
        break;
    }
    if (type == QEvent::MouseMove) DispatchGuarded([&] { node->UI_DoCursor(event.where); });
    bool handled = Deliver(*node, event);
    if (!handled && inLink.node) handled = inBase(inEvent);
    if (type == QEvent::MouseButtonRelease && inLink.pressed) {
        inLink.pressed = false;
        // Nodes hear of a click after the control has handled its release.
        if (inLink.node && inPeer.rect().contains(mouse->position().toPoint())) {
            MouseEvent click = event;
            click.action = PointerAction::kClick;
            click.clickCount = inLink.pressCount;
            Deliver(*node, click);
        }
    }
    return true;
}

bool RouteKey(UI_Node& inNode, QKeyEvent* inEvent)
{
    const HoldNode hold(&inNode);
    KeyboardEvent event;
    event.kind = inEvent->type() == QEvent::KeyPress ? KeyEventKind::kDown : KeyEventKind::kUp;
    event.code = ToKeyCode(inEvent->key());
    event.modifiers = ToModifiers(inEvent->modifiers());
    event.text = FromQString(inEvent->text());
    event.autoRepeat = inEvent->isAutoRepeat();
    bool handled = false;
    DispatchGuarded([&] { handled = inNode.UI_DoKeyboardEvent(event); });
    if (handled) inEvent->accept();
    return handled;
}

void PaintNode(QWidget& inPeer, UI_Node& inNode)
{
    QPainter painter(&inPeer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const auto& supplier = skribo::GetDefaultSupplier();
    skribo::DrawContextImpl impl(painter, supplier, float(inPeer.devicePixelRatioF()));
    skribo::DrawContext context(impl);
    const HoldNode hold(&inNode);
    DispatchGuarded([&] { inNode.UI_Draw(context); });
}

void PeerResized(UI_Node& inNode, QSize inSize)
{
    const QRect wanted = ToQRect(inNode.UI_GetLocalRectF());
    if (wanted.size() == inSize) return;
    const HoldNode hold(&inNode);
    DispatchGuarded([&] {
        struct Access : UI_Node {
            using UI_Node::TakeSizeFromPeer;
        };
        (inNode.*(&Access::TakeSizeFromPeer))(float(inSize.width()), float(inSize.height()));
    });
}

void PeerFocus(UI_Node& inNode, bool inGained, Qt::FocusReason inReason)
{
    const HoldNode hold(&inNode);
    DispatchGuarded([&] { inNode.UI_FocusChanged(inGained); });
    if (!inGained) return;
    // A handler may change the tree: the ancestors are taken, and held, before any of them hears.
    std::vector<UI_Node*> ancestors;
    std::vector<HoldNode> holds;
    for (UI_Node* ancestor = inNode.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        ancestors.push_back(ancestor);
        holds.emplace_back(ancestor);
    }
    const FocusReason reason = inReason == Qt::TabFocusReason || inReason == Qt::BacktabFocusReason ? kFocus_Tab
                               : inReason == Qt::MouseFocusReason                                   ? kFocus_Mouse
                                                                                                    : kFocus_Other;
    for (UI_Node* const ancestor : ancestors)
        DispatchGuarded([&] { ancestor->UI_DescendantFocusGained(inNode, reason); });
}

// The node.

UI_Node::UI_Node(QWidget* inPeer) : mImpl(std::make_unique<UI_NodeImpl>())
{
    mImpl->peer = inPeer;
    mImpl->link = dynamic_cast<PeerLink*>(inPeer);
    if (mImpl->link) mImpl->link->node = this;
    // A widget without a parent counts as a window to the toolkit; only those made as windows are ours.
    mImpl->isWindow = inPeer->property(kWindowProperty).toBool();
    // Outside a tree the peer stays parentless and hidden, and is polished when first shown: moving a widget between
    // windows walks the focus chain of the window it leaves, so a shared holder for loose peers would make every
    // attach cost as much as all of them together.
    inPeer->setFocusPolicy(Qt::NoFocus);
}

UI_Node::~UI_Node()
{
    mImpl->alive.reset();
    for (const auto& [id, timer] : mImpl->timers) {
        timer->stop();
        timer->deleteLater();
    }
    mImpl->timers.clear();
    for (const auto& connection : mImpl->connections)
        QObject::disconnect(connection);
    if (mImpl->link) mImpl->link->node = nullptr;
    for (const auto& child : mImpl->children) {
        child->mParent = nullptr;
        child->DetachPeer();
    }
    mImpl->children.clear();
    if (mImpl->lingering) {
        mImpl->lingering = false;
        LingeringNodes().erase(this);
    }
    if (QWidget* const peer = mImpl->peer) {
        // Peers of nodes that outlive this one must not go with its widget, nor with a window inside it.
        std::vector<UI_Node*> rescued;
        for (UI_Node* const node : LingeringNodes()) {
            for (const QWidget* up = node->mImpl->peer; up; up = up->parentWidget()) {
                if (up != peer) continue;
                rescued.push_back(node);
                break;
            }
        }
        for (UI_Node* const node : rescued)
            UI_NodeImpl::TakeOutOfHost(*node);
        // Deleting a widget inside one of its own signals crashes the toolkit: hide it now, delete it later.
        peer->hide();
        if (QCoreApplication::instance())
            peer->deleteLater();
        else
            delete peer;
    }
}

void UI_Node::SetID(std::string_view inID)
{
    if (mImpl->peer) mImpl->peer->setObjectName(QString::fromUtf8(inID.data(), qsizetype(inID.size())));
}

std::string UI_Node::GetID() const
{
    return mImpl->peer ? mImpl->peer->objectName().toStdString() : std::string();
}

UI_Node* UI_Node::FindNodeByID(std::string_view inID)
{
    if (GetID() == inID) return this;
    for (const auto& child : mImpl->children)
        if (UI_Node* const found = child->FindNodeByID(inID)) return found;
    return nullptr;
}

UI_Node* UI_Node::UI_GetRootNode()
{
    UI_Node* node = this;
    while (node->mParent)
        node = node->mParent;
    return node;
}

void UI_Node::ChildPushBack(const UI_NodeRef& inChild)
{
    ChildInsert(mImpl->children.size(), inChild);
}

void UI_Node::ChildInsert(std::size_t inIndex, const UI_NodeRef& inChild)
{
    kescore::Require(inChild && inChild.get() != this, "inChild && inChild != this");
    const UI_NodeRef keep = inChild;
    if (inChild->mParent) inChild->mParent->ChildRemove(inChild.get());
    auto& children = mImpl->children;
    children.insert(children.begin() + std::ptrdiff_t(std::min(inIndex, children.size())), inChild);
    inChild->mParent = this;
    inChild->AttachPeer(this);
}

void UI_Node::ChildRemove(UI_Node* inChild)
{
    auto& children = mImpl->children;
    const auto found = std::ranges::find_if(children, [&](const UI_NodeRef& inOne) { return inOne.get() == inChild; });
    if (found == children.end()) return;
    const UI_NodeRef keep = *found;
    children.erase(found);
    inChild->mParent = nullptr;
    inChild->DetachPeer();
}

void UI_Node::ChildRemoveAll()
{
    while (!mImpl->children.empty())
        ChildRemove(mImpl->children.back().get());
}

std::size_t UI_Node::GetChildCount() const
{
    return mImpl->children.size();
}

UI_Node* UI_Node::GetChild(std::size_t inIndex) const
{
    return inIndex < mImpl->children.size() ? mImpl->children[inIndex].get() : nullptr;
}

int UI_Node::GetChildIndex(const UI_Node* inChild) const
{
    const auto& children = mImpl->children;
    const auto found = std::ranges::find_if(children, [&](const UI_NodeRef& inOne) { return inOne.get() == inChild; });
    return found == children.end() ? -1 : int(found - children.begin());
}

QWidget* UI_Node::GetChildHost() const
{
    return mImpl->peer;
}

void UI_Node::AttachPeer(UI_Node* inParent)
{
    QWidget* const peer = mImpl->peer;
    QWidget* const host = inParent->GetChildHost();
    if (!peer || !host) return;
    if (mImpl->lingering) {
        // Within its window a peer moves for free and keeps its place in the focus chain; into another window it
        // leaves the old one first, as it would have when it was taken out.
        if (peer->window() == host->window()) {
            mImpl->lingering = false;
            LingeringNodes().erase(this);
        } else {
            UI_NodeImpl::TakeOutOfHost(*this);
        }
    }
    if (peer->parentWidget() != host) peer->setParent(host);
    // Siblings are stacked in the order of the tree: a later one paints over an earlier one.
    const int index = inParent->GetChildIndex(this);
    for (std::size_t i = std::size_t(index) + 1; i < inParent->GetChildCount(); ++i) {
        QWidget* const next = inParent->GetChild(i)->GetPeer();
        if (next && next->parentWidget() == host) {
            peer->stackUnder(next);
            break;
        }
    }
    UI_NodeImpl::ApplyFocusPolicy(*this);
    UI_NodeImpl::OrderTabStops(*this);
    ApplyGeometry();
    peer->setVisible(mShown);
}

void UI_Node::DetachPeer()
{
    QWidget* const peer = mImpl->peer;
    if (!peer || mImpl->isWindow || mImpl->lingering) return;
    // A peer that holds its window's focus leaves the window at once: the window must not give the focus back to a
    // hidden widget when it is active again.
    QWidget* const focus = peer->window()->focusWidget();
    const bool holdsFocus = focus && (focus == peer || peer->isAncestorOf(focus));
    peer->hide();
    if (!peer->parentWidget()) return;
    if (holdsFocus) {
        peer->setParent(nullptr);
        return;
    }
    mImpl->lingering = true;
    LingeringNodes().insert(this);
}

void UI_Node::ApplyGeometry()
{
    QWidget* const peer = mImpl->peer;
    if (!peer) return;
    const QRect rect = ToQRect(mLocalRect);
    if (mImpl->isWindow)
        peer->resize(rect.size());
    else
        peer->setGeometry(rect);
}

void UI_Node::UI_SetLocalRectF(const RectF& inRect)
{
    const SizeF oldSize = mLocalRect.Size();
    mLocalRect = inRect;
    ApplyGeometry();
    if (oldSize != inRect.Size()) {
        LayoutBoundChildren(oldSize, inRect.Size());
        UI_SizeChanged(inRect.AtOrigin());
    }
}

void UI_Node::TakeSizeFromPeer(float inWidth, float inHeight)
{
    const SizeF oldSize = mLocalRect.Size();
    mLocalRect.width = inWidth;
    mLocalRect.height = inHeight;
    if (oldSize == mLocalRect.Size()) return;
    LayoutBoundChildren(oldSize, mLocalRect.Size());
    UI_SizeChanged(mLocalRect.AtOrigin());
}

void UI_Node::LayoutBoundChildren(SizeF inOldSize, SizeF inNewSize)
{
    const float dx = inNewSize.width - inOldSize.width;
    const float dy = inNewSize.height - inOldSize.height;
    const auto children = mImpl->children;
    for (const auto& child : children) {
        const std::uint32_t binding = child->mBinding;
        if (!(binding & (kBinding_Left | kBinding_Top | kBinding_Right | kBinding_Bottom))) continue;
        RectF rect = child->mLocalRect;
        float left = rect.left, top = rect.top, right = rect.Right(), bottom = rect.Bottom();
        if (binding & kBinding_Left) left += dx;
        if (binding & kBinding_Top) top += dy;
        if (binding & kBinding_Right) right += dx;
        if (binding & kBinding_Bottom) bottom += dy;
        child->UI_SetLocalRectF(RectF::FromEdges(left, top, std::max(left, right), std::max(top, bottom)));
    }
}

PointF UI_Node::UI_LocalToRoot(PointF inPoint) const
{
    for (const UI_Node* node = this; node->mParent; node = node->mParent) {
        inPoint.x += node->mLocalRect.left;
        inPoint.y += node->mLocalRect.top;
    }
    return inPoint;
}

SizeF UI_Node::UI_GetRecommendedSize(const skribo::SupplierInterface&) const
{
    if (mImpl->peer) {
        const QSize hint = mImpl->peer->sizeHint();
        if (hint.isValid()) return {float(hint.width()), float(hint.height())};
    }
    return mLocalRect.Size();
}

void UI_Node::UI_Show(bool inShow)
{
    const bool wasShown = mShown;
    mShown = inShow;
    if (mImpl->peer && mParent) mImpl->peer->setVisible(inShow);
    if (inShow && !wasShown) UI_NodeChanged(kNodeChange_Shown);
}

void UI_Node::UI_NodeChanged(std::uint32_t) {}

bool UI_Node::UI_IsVisible() const
{
    for (const UI_Node* node = this; node; node = node->mParent) {
        if (!node->mShown) return false;
        if (node->mImpl->isWindow) return node->mImpl->peer && node->mImpl->peer->isVisible();
    }
    return false;
}

void UI_Node::UI_SetDisabled(bool inDisabled)
{
    mDisabled = inDisabled;
    if (mImpl->peer) mImpl->peer->setEnabled(!inDisabled);
}

bool UI_Node::UI_IsEnabled() const
{
    for (const UI_Node* node = this; node; node = node->mParent)
        if (node->mDisabled) return false;
    return true;
}

void UI_Node::UI_SetToolTip(std::u16string inText, int inWidth)
{
    mToolTip = std::move(inText);
    if (!mImpl->peer) return;
    const QString text = ToQString(mToolTip);
    // Rich text wraps within the width; plain text would run across the screen.
    mImpl->peer->setToolTip(
        text.isEmpty()
            ? QString()
            : QStringLiteral("<div style=\"max-width:%1px\">%2</div>").arg(inWidth).arg(text.toHtmlEscaped()));
}

void UI_Node::UI_Invalidate()
{
    if (mImpl->peer) mImpl->peer->update();
}

void UI_Node::UI_UpdateNow()
{
    if (mImpl->peer) mImpl->peer->repaint();
}

void UI_Node::SetWantsKeyboardFocus(bool inWants)
{
    mImpl->wantsFocus = inWants;
    UI_NodeImpl::ApplyFocusPolicy(*this);
    if (mParent) UI_NodeImpl::OrderTabStops(*this);
}

bool UI_Node::UI_WantsKeyboardFocus() const
{
    return mImpl->wantsFocus;
}

void UI_Node::UI_GainKeyboardFocus(FocusReason inReason)
{
    QWidget* const peer = mImpl->peer;
    if (!peer) return;
    if (peer->focusPolicy() == Qt::NoFocus) UI_NodeImpl::ApplyFocusPolicy(*this);
    if (peer->focusPolicy() == Qt::NoFocus) peer->setFocusPolicy(Qt::ClickFocus);
    const Qt::FocusReason reason = inReason == kFocus_Mouse ? Qt::MouseFocusReason
                                   : inReason == kFocus_Tab ? Qt::TabFocusReason
                                                            : Qt::OtherFocusReason;
    peer->setFocus(reason);
}

bool UI_Node::UI_HasKeyboardFocus() const
{
    return mImpl->peer && mImpl->peer->hasFocus();
}

void UI_Node::UI_SetAccessibleName(std::u16string_view inName)
{
    if (mImpl->peer) mImpl->peer->setAccessibleName(ToQString(inName));
}

void UI_Node::UI_PassKeyboardFocusTo(UI_Node* inInner)
{
    if (mImpl->peer) mImpl->peer->setFocusProxy(inInner ? inInner->GetPeer() : nullptr);
}

void UI_Node::UI_SetCursor(std::int32_t inCursorID)
{
    mImpl->cursor = inCursorID;
    if (mImpl->peer) mImpl->peer->setCursor(CursorFor(inCursorID));
}

void UI_Node::UI_SetTimer(std::uint32_t inTimerID, std::uint32_t inMilliseconds, bool inRepeat)
{
    UI_RemoveTimer(inTimerID);
    auto* const timer = new QTimer;
    timer->setSingleShot(!inRepeat);
    timer->setInterval(int(inMilliseconds));
    // The timer holds its node weakly: a node that goes takes its timers with it, but a timer that fires
    // while the node is being released must not call into it.
    QObject::connect(timer, &QTimer::timeout, timer, [this, inTimerID, watch = UI_WatchLifetime()] {
        if (watch.expired()) return;
        const HoldNode hold(this);
        DispatchGuarded([&] { UI_DoTimerNotify(inTimerID); });
    });
    mImpl->timers[inTimerID] = timer;
    timer->start();
}

void UI_Node::UI_RemoveTimer(std::uint32_t inTimerID)
{
    const auto found = mImpl->timers.find(inTimerID);
    if (found == mImpl->timers.end()) return;
    found->second->stop();
    found->second->deleteLater();
    mImpl->timers.erase(found);
}

const skribo::SupplierInterface* UI_Node::UI_GetDrawSupplier() const
{
    return &skribo::GetDefaultSupplier();
}

void UI_Node::UI_Draw(skribo::DrawContext&) {}

bool UI_Node::UI_DoMouseEvent(const MouseEvent&)
{
    return false;
}

bool UI_Node::UI_DoKeyboardEvent(const KeyboardEvent&)
{
    return false;
}

bool UI_Node::UI_DoTimerNotify(std::uint32_t)
{
    return false;
}

void UI_Node::UI_SizeChanged(const RectF&) {}

void UI_Node::UI_FocusChanged(bool) {}

void UI_Node::UI_DescendantFocusGained(UI_Node&, FocusReason) {}

bool UI_Node::UI_DoCursor(PointF)
{
    return false;
}

bool UI_Node::UI_InvalidateOnMouseOverChange() const
{
    return false;
}

QWidget* UI_Node::GetPeer() const
{
    return mImpl->peer;
}

UI_Node* UI_Node::FromPeer(const QWidget* inPeer)
{
    const auto* const link = dynamic_cast<const PeerLink*>(inPeer);
    return link ? link->node : nullptr;
}

std::weak_ptr<const void> UI_Node::UI_WatchLifetime() const
{
    return mImpl->alive;
}

UI_WeakNodeRef::UI_WeakNodeRef(UI_Node* inNode)
    : mWatch(inNode ? inNode->UI_WatchLifetime() : std::weak_ptr<const void>()), mNode(inNode)
{
}

UI_Node* UI_WeakNodeRef::Get() const
{
    return mWatch.expired() ? nullptr : mNode;
}

// Plain views.

UI_SubView::UI_SubView() : UI_SubView(new PlainPeer) {}

UI_SubView::UI_SubView(QWidget* inPeer) : UI_Node(inPeer) {}

UI_SubView::~UI_SubView() = default;

void UI_SubView::SetBackgroundColor(std::int32_t inColorID)
{
    mBackground = inColorID;
    UI_Invalidate();
}

void UI_SubView::UI_Draw(skribo::DrawContext& inContext)
{
    if (mBackground) inContext.FillRect(UI_GetBoundsF(), skribo::GetThemeColor(mBackground));
}

UI_TransformSubView::UI_TransformSubView() = default;
UI_TransformSubView::~UI_TransformSubView() = default;

} // namespace kesui::ui
