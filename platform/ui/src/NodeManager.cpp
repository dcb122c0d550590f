/*
 * Runs input captures, during which one object sees the application's pointer and key events ahead
 * of their usual receivers, and suspends tooltips while guard objects exist. Beginning a capture
 * stores it in a single shared event filter and installs that on the application; the filter
 * translates mouse and key events for the capture and ends it on a button release, on Escape or
 * when the node's widget is gone. A generation number, raised at each start and end, shows whether
 * a callback changed the running capture.
 */
#include "kesui/ui/NodeManager.h"
#include "Peer.h"
#include "kesui/ui/Application.h"
#include "kesui/utility/Resources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kesui::ui {

InputCapture::~InputCapture() = default;
void InputCapture::UI_CaptureStart() {}
void InputCapture::UI_CaptureEnd(bool) {}
bool InputCapture::UI_DoCaptureKeyboardEvent(const KeyboardEvent&)
{
    return false;
}
bool InputCapture::UI_DoCaptureMouseEvent(const MouseEvent&)
{
    return false;
}
bool InputCapture::UI_DoCaptureCursor()
{
    return false;
}

namespace {

/// Sees every pointer and key event of the application while a capture runs.
class CaptureFilter : public QObject
{
public:
    std::unique_ptr<InputCapture> capture;
    UI_WeakNodeRef node;
    std::uint64_t generation = 0;

    bool eventFilter(QObject*, QEvent* inEvent) override
    {
        if (!capture) return false;
        switch (inEvent->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return OnMouse(static_cast<QMouseEvent*>(inEvent));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return OnKey(static_cast<QKeyEvent*>(inEvent));
        default: return false;
        }
    }

private:
    bool OnMouse(QMouseEvent* inEvent)
    {
        // The node is held weakly, so it or its widget may vanish during a capture. The capture
        // then ends as cancelled and the event goes on to its normal receiver.
        UI_Node* const target = node.Get();
        QWidget* const peer = target ? target->GetPeer() : nullptr;
        if (!peer) {
            UI_NodeManager::Get().EndInputCapture(true);
            return false;
        }
        const QPointF local = peer->mapFromGlobal(inEvent->globalPosition());
        MouseEvent event;
        event.where = {float(local.x()), float(local.y())};
        event.global = target->UI_LocalToRoot(event.where);
        event.modifiers = ToModifiers(inEvent->modifiers());
        // Qt reports no button for a move, so a drag arrives with kMouseButton_None and is told
        // from a plain move by the buttons held down.
        event.button = inEvent->button() == Qt::LeftButton ? kMouseButton_Primary : kMouseButton_None;
        switch (inEvent->type()) {
        case QEvent::MouseMove:
            event.action = inEvent->buttons() == Qt::NoButton ? PointerAction::kMove : PointerAction::kDrag;
            break;
        case QEvent::MouseButtonRelease: event.action = PointerAction::kRelease; break;
        default: event.action = PointerAction::kPress; break;
        }
        // The callback may end this capture or begin another. If capture 5 is replaced, the
        // generation is no longer 5, so neither the cursor update nor this release touches the new
        // one.
        const std::uint64_t running = generation;
        const HoldNode hold(target);
        DispatchGuarded([&] {
            capture->UI_DoCaptureMouseEvent(event);
            if (generation == running && capture) capture->UI_DoCaptureCursor();
        });
        if (event.action == PointerAction::kRelease && generation == running)
            UI_NodeManager::Get().EndInputCapture(false);
        return true;
    }

    bool OnKey(QKeyEvent* inEvent)
    {
        KeyboardEvent event;
        event.kind = inEvent->type() == QEvent::KeyPress ? KeyEventKind::kDown : KeyEventKind::kUp;
        event.code = ToKeyCode(inEvent->key());
        event.modifiers = ToModifiers(inEvent->modifiers());
        bool ignored = false;
        DispatchGuarded([&] { ignored = capture->UI_DoCaptureKeyboardEvent(event); });
        // A true result means the capture wants no part in the key: it travels on, and even Escape
        // does not cancel. After a false result Escape is consumed, while other keys still travel
        // on.
        if (ignored) return false;
        if (event.kind == KeyEventKind::kDown && event.code == kKey_Escape) {
            UI_NodeManager::Get().EndInputCapture(true);
            return true;
        }
        return false;
    }
};

CaptureFilter& Filter()
{
    // Allocated once and not deleted, so it outlasts the destruction of static objects at exit.
    static CaptureFilter* const filter = new CaptureFilter;
    return *filter;
}

} // namespace

UI_NodeManager& UI_NodeManager::Get(int)
{
    static UI_NodeManager manager;
    return manager;
}

std::uint32_t UI_NodeManager::GetUniqueTimerID()
{
    return ++mNextTimerID;
}

void UI_NodeManager::BeginInputCapture(std::unique_ptr<InputCapture> inCapture, UI_Node* inNode)
{
    // A running capture is told it was cancelled before its successor takes the slot; with none
    // running this does nothing.
    EndInputCapture(true);
    auto& filter = Filter();
    filter.capture = std::move(inCapture);
    filter.node = UI_WeakNodeRef(inNode);
    ++filter.generation;
    if (QApplication::instance()) qApp->installEventFilter(&filter);
    filter.capture->UI_CaptureStart();
    filter.capture->UI_DoCaptureCursor();
}

void UI_NodeManager::EndInputCapture(bool inCancelled)
{
    auto& filter = Filter();
    if (!filter.capture) return;
    ++filter.generation;
    if (QApplication::instance()) qApp->removeEventFilter(&filter);
    // The capture leaves the filter before its last callbacks. Inside them IsCapturing is already
    // false, a nested EndInputCapture returns at once, and a capture begun there is not
    // overwritten.
    const std::unique_ptr<InputCapture> ending = std::move(filter.capture);
    filter.node = UI_WeakNodeRef();
    DispatchGuarded([&] {
        ending->UI_CaptureEnd(inCancelled);
        ending->UI_DoCaptureCursor();
    });
}

bool UI_NodeManager::IsCapturing() const
{
    return Filter().capture != nullptr;
}

UI_Node* UI_NodeManager::GetModalWindow() const
{
    return QApplication::instance() ? UI_Node::FromPeer(QApplication::activeModalWidget()) : nullptr;
}

utility::OS_ResourceManager& UI_NodeManager::GetResourceManager()
{
    static utility::OS_ResourceManager resources;
    return resources;
}

namespace {
int& ToolTipSuspension()
{
    static int count = 0;
    return count;
}

class ToolTipFilter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* inEvent) override
    {
        return inEvent->type() == QEvent::ToolTip && ToolTipSuspension() > 0;
    }
};
} // namespace

UI_SuspendToolTips::UI_SuspendToolTips()
{
    static ToolTipFilter* const filter = new ToolTipFilter;
    // Only the step from 0 to 1 installs the filter, so nested guards just count. It stays
    // installed afterwards and lets tooltips through once the count is back at 0; Qt does not
    // duplicate a filter installed again.
    if (ToolTipSuspension()++ == 0 && QApplication::instance()) qApp->installEventFilter(filter);
}

UI_SuspendToolTips::~UI_SuspendToolTips()
{
    --ToolTipSuspension();
}

} // namespace kesui::ui
