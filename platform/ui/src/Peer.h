#pragma once

#include "kesui/ui/Node.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QMouseEvent;
class QKeyEvent;
class QPainter;

namespace kesui::skribo {
class DrawContextImpl
{
public:
    DrawContextImpl(QPainter& inPainter, const SupplierInterface& inSupplier, float inScale)
        : painter(inPainter), supplier(inSupplier), scale(inScale)
    {
    }
    QPainter& painter;
    const SupplierInterface& supplier;
    float scale;
};

/// The toolkit's font and metrics for a font, kept in a small cache on the user-interface thread.
QFont ToQFont(const Font& inFont);
QFontMetricsF MetricsOf(const Font& inFont);
QColor ToQColor(Color inColor);
} // namespace kesui::skribo

namespace kesui::ui {

QString ToQString(std::u16string_view inText);
std::u16string FromQString(const QString& inText);
QRect ToQRect(const RectF& inRect);
std::uint32_t ToModifiers(Qt::KeyboardModifiers inModifiers);
KeyCode ToKeyCode(int inQtKey);
/// The cursor of an id, also of cursors registered with the resource manager.
QCursor CursorFor(std::int32_t inCursorID);

/// Marks the peers that are windows of their own.
inline constexpr char kWindowProperty[] = "kesuiWindow";

/// Keeps a node alive while an event is dispatched to it, unless nothing holds it at all.
class HoldNode
{
public:
    explicit HoldNode(UI_Node* inNode)
    {
        if (inNode && inNode->GetReferenceCount() > 0) mRef = inNode;
    }

private:
    UI_NodeRef mRef;
};

/// What ties a peer widget to its node; cleared the moment the node goes.
struct PeerLink {
    virtual ~PeerLink() = default;
    UI_Node* node = nullptr;
    int pressCount = 0;
    bool pressed = false;
};

/// The node's side of its peer.
class UI_NodeImpl
{
public:
    QPointer<QWidget> peer;
    PeerLink* link = nullptr;
    std::vector<UI_NodeRef> children;
    std::vector<QMetaObject::Connection> connections;
    std::map<std::uint32_t, QTimer*> timers;
    std::shared_ptr<const void> alive = std::make_shared<char>();
    bool wantsFocus = false;
    bool isWindow = false;
    std::int32_t cursor = -1;

    /// The peer of a node taken out of its tree is hidden but still sits in its old host, until the node is
    /// attached again, goes, or the host is about to go (see Node.cpp).
    bool lingering = false;

    static UI_NodeImpl& Of(const UI_Node& inNode) { return *inNode.mImpl; }
    /// Takes a node's lingering peer out of its old host now, for a host that the toolkit deletes by itself.
    static void TakeOutOfHost(UI_Node& inNode);
    static void ApplyFocusPolicy(UI_Node& inNode);
    /// Makes Tab reach the stops of the node's subtree in the order of the tree, after the stop before the node.
    static void OrderTabStops(UI_Node& inNode);
};

/// Remembers a connection so that the node cuts it when it goes.
void KeepConnection(UI_Node& inNode, QMetaObject::Connection inConnection);

// The routing of the toolkit's events to nodes; each answers whether the event was handled.
bool RouteMouse(QWidget& inPeer, PeerLink& inLink, QEvent* inEvent, const std::function<bool(QEvent*)>& inBase);
bool RouteKey(UI_Node& inNode, QKeyEvent* inEvent);
void PaintNode(QWidget& inPeer, UI_Node& inNode);
void PeerResized(UI_Node& inNode, QSize inSize);
void PeerFocus(UI_Node& inNode, bool inGained, Qt::FocusReason inReason);

/// A toolkit widget that reports its events to its node first.
template <class Base>
class PeerWidget : public Base, public PeerLink
{
public:
    template <class... Arguments>
    explicit PeerWidget(Arguments&&... inArguments) : Base(std::forward<Arguments>(inArguments)...)
    {
    }

protected:
    bool event(QEvent* inEvent) override
    {
        if (!node) return Base::event(inEvent);
        switch (inEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::Leave:
            // A disabled control takes no input: the toolkit ignores it, and it goes on to the parent. A release and
            // a leave still arrive, so that what began before the control was disabled can end.
            if (!this->isEnabled() && inEvent->type() != QEvent::MouseButtonRelease && inEvent->type() != QEvent::Leave)
                break;
            return RouteMouse(*this, *this, inEvent, [this](QEvent* inOriginal) { return Base::event(inOriginal); });
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (this->isEnabled() && RouteKey(*node, static_cast<QKeyEvent*>(inEvent))) return true;
            break;
        case QEvent::Enter:
            if (node->UI_InvalidateOnMouseOverChange()) this->update();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // A popup, such as the widget's own menu, borrows the focus and gives it back: to the node it never left.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(inEvent)->reason();
            if (reason != Qt::PopupFocusReason) PeerFocus(*node, inEvent->type() == QEvent::FocusIn, reason);
            this->update();
            break;
        }
        default: break;
        }
        return Base::event(inEvent);
    }
    void paintEvent(QPaintEvent* inEvent) override
    {
        Base::paintEvent(inEvent);
        // A scroll area paints its viewport through here; so does the node.
        if constexpr (std::is_base_of_v<QAbstractScrollArea, Base>) {
            if (node) PaintNode(*this->viewport(), *node);
        } else {
            if (node) PaintNode(*this, *node);
        }
    }
    void resizeEvent(QResizeEvent* inEvent) override
    {
        Base::resizeEvent(inEvent);
        if (node) PeerResized(*node, this->size());
    }
};

/// A plain widget for views that draw themselves.
class PlainPeer : public PeerWidget<QWidget>
{
public:
    PlainPeer();
};

template <class Widget>
Widget* PeerOf(const UI_Node& inNode)
{
    return static_cast<Widget*>(inNode.GetPeer());
}

} // namespace kesui::ui
