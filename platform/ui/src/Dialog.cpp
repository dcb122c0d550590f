#include "kesui/ui/Dialog.h"
#include "Controls.h"
#include "kescore/Lifetime.h"
#include "kesui/controls/Buttons.h"
#include "kesui/utility/Resources.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kesui::ui {

namespace {

QWidget* MakeWindowPeer()
{
    auto* const peer = new PlainPeer;
    peer->setWindowFlag(Qt::Window);
    peer->setProperty(kWindowProperty, true);
    return peer;
}

/// A window given its outer size before it was shown has no frame yet, and its inside took the whole size. Once the
/// window manager has framed it, the inside gives the frame its room, so that the outer size is the one asked for.
class FrameFitter : public QObject
{
public:
    FrameFitter(QWidget& inWindow, QSize inOuter) : QObject(&inWindow), mOuter(inOuter)
    {
        inWindow.installEventFilter(this);
    }

    bool eventFilter(QObject* inObject, QEvent* inEvent) override
    {
        const auto type = inEvent->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show) return false;
        auto* const window = static_cast<QWidget*>(inObject);
        const QRect frame = window->frameGeometry();
        const QRect inside = window->geometry();
        if (!window->isVisible() || frame == inside) return false;
        window->removeEventFilter(this);
        deleteLater();
        window->resize(std::max(window->minimumWidth(), mOuter.width() - (frame.width() - inside.width())),
                       std::max(window->minimumHeight(), mOuter.height() - (frame.height() - inside.height())));
        return false;
    }

private:
    QSize mOuter;
};

/// The usable area that stands in for every screen's, while one is set.
std::optional<QRect>& UsableAreaOverride()
{
    static std::optional<QRect> area;
    return area;
}

/// The usable area of the screen under the point, if a screen is there.
std::optional<QRect> UsableAreaAt(QPoint inPoint)
{
    if (UsableAreaOverride()) return UsableAreaOverride();
    if (const QScreen* const screen = QGuiApplication::screenAt(inPoint)) return screen->availableGeometry();
    return std::nullopt;
}

/// What the window manager adds around the inside of a window; nothing while the window has no frame yet.
QSize FrameExtras(const QWidget& inWindow)
{
    return inWindow.frameGeometry().size() - inWindow.geometry().size();
}

QWidget* WindowOf(UI_Node* inNode)
{
    return inNode && inNode->GetPeer() ? inNode->GetPeer()->window() : nullptr;
}

/// Where a rectangle of the size goes to lie within the area, moved as little as it can be from where it is.
QPoint KeptWithin(const QRect& inArea, QPoint inPlace, QSize inSize)
{
    return {std::max(inArea.left(), std::min(inPlace.x(), inArea.right() + 1 - inSize.width())),
            std::max(inArea.top(), std::min(inPlace.y(), inArea.bottom() + 1 - inSize.height()))};
}

/// Where a dialog is centred: over its parent's window when that shows, else over the main screen.
QRect PlacementArea(const QWidget* inParentWindow)
{
    if (inParentWindow && inParentWindow->isVisible()) return inParentWindow->frameGeometry();
    if (UsableAreaOverride()) return *UsableAreaOverride();
    const QScreen* const primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect(0, 0, 1280, 800);
}

/// A dialog whose Escape and close box go through the node, which may keep it open.
///
/// On a screen too small for its least size the dialog takes what the screen has, and its content keeps its least
/// size inside a scrolling area, so that every control can still be reached. A screen large enough sees no such
/// area: the content sits in the dialog itself.
class DialogPeer : public PeerWidget<QDialog>
{
public:
    DialogPeer() { setProperty(kWindowProperty, true); }

    void reject() override
    {
        auto* const dialog = dynamic_cast<UI_Dialog*>(node);
        if (!dialog) return QDialog::reject();
        const HoldNode hold(dialog);
        DispatchGuarded([&] { dialog->UserClose(UI_DialogViewContainer::kResponse_Cancel); });
    }
    void keyPressEvent(QKeyEvent* inEvent) override
    {
        // A dialog that keeps Return for its text fields lets Return in one go nowhere.
        auto* const dialog = dynamic_cast<UI_Dialog*>(node);
        const bool isReturn = inEvent->key() == Qt::Key_Return || inEvent->key() == Qt::Key_Enter;
        if (dialog && isReturn && !dialog->GetTextEditReturnClosesDialog() &&
            qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            return inEvent->accept();
        QDialog::keyPressEvent(inEvent);
    }
    void accept() override
    {
        auto* const dialog = dynamic_cast<UI_Dialog*>(node);
        if (!dialog) return QDialog::accept();
        const HoldNode hold(dialog);
        DispatchGuarded([&] { dialog->UserClose(UI_DialogViewContainer::kResponse_OK); });
    }

    /// The widget that holds the content's widgets.
    QWidget* ContentHost() { return mScroller ? mScroller->widget() : this; }

    /// Keeps the dialog within the room (the inside a screen leaves it). The content scrolls from the first time
    /// its least size does not fit.
    void FitInto(QSize inRoom)
    {
        const QSize room = inRoom.expandedTo(QSize(1, 1));
        if (!mScroller && (minimumWidth() > room.width() || minimumHeight() > room.height())) ScrollContent();
        if (mScroller) {
            // Content that scrolls one way needs the room of that scroll bar the other way, where the screen has it.
            const int bar = mScroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mScroller);
            QSize least = mLeast;
            if (mLeast.height() > room.height()) least.rwidth() += bar;
            if (mLeast.width() > room.width()) least.rheight() += bar;
            setMinimumSize(least.boundedTo(room));
            setMaximumSize((mFixed ? least : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)).boundedTo(room));
        }
        resize(size().boundedTo(room));
    }

    /// The content's own least size, which the dialog keeps as far as the screen lets it.
    void SetLeastSize(QSize inLeast)
    {
        if (!mScroller) return setMinimumSize(inLeast);
        mLeast = inLeast;
        setMinimumSize(mLeast.boundedTo(maximumSize()));
        LayOutContent(mScroller->viewport()->size());
    }

    /// The node took a size of its own; the scrolled content follows it.
    void ContentResized(QSize inSize)
    {
        if (mScroller && mScroller->widget()->size() != inSize) mScroller->widget()->resize(inSize);
    }

protected:
    void resizeEvent(QResizeEvent* inEvent) override
    {
        if (!mScroller) return PeerWidget<QDialog>::resizeEvent(inEvent);
        QDialog::resizeEvent(inEvent);
        mScroller->setGeometry(rect());
    }
    bool eventFilter(QObject* inObject, QEvent* inEvent) override
    {
        if (mScroller && inObject == mScroller->viewport() && inEvent->type() == QEvent::Resize)
            LayOutContent(static_cast<QResizeEvent*>(inEvent)->size());
        return PeerWidget<QDialog>::eventFilter(inObject, inEvent);
    }

private:
    void ScrollContent()
    {
        mLeast = minimumSize();
        mFixed = minimumSize() == maximumSize();
        QWidget* const focus = QApplication::focusWidget();
        const bool holdsFocus = focus && isAncestorOf(focus);
        auto* const content = new QWidget;
        // The widgets of the dialog's nodes move into the scrolled content; windows of their own stay.
        const QObjectList children = this->children();
        for (QObject* const child : children) {
            auto* const widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow() || !UI_Node::FromPeer(widget)) continue;
            const bool shown = !widget->isHidden();
            widget->setParent(content);
            widget->setVisible(shown);
        }
        mScroller = new QScrollArea(this);
        mScroller->setFrameShape(QFrame::NoFrame);
        mScroller->setFocusPolicy(Qt::NoFocus);
        mScroller->setWidgetResizable(false);
        content->resize(size().expandedTo(mLeast));
        mScroller->setWidget(content);
        // The dialog's own background shows through, as it does behind content that is not scrolled.
        content->setAutoFillBackground(false);
        mScroller->viewport()->setAutoFillBackground(false);
        mScroller->viewport()->installEventFilter(this);
        mScroller->setGeometry(rect());
        mScroller->show();
        if (node) PeerResized(*node, content->size());
        if (holdsFocus) focus->setFocus();
    }

    /// The content is as large as the view of it that the dialog gives, and never below its least size.
    void LayOutContent(QSize inViewport)
    {
        const QSize size = inViewport.expandedTo(mLeast);
        ContentResized(size);
        if (node) PeerResized(*node, size);
    }

    QPointer<QScrollArea> mScroller;
    QSize mLeast;
    bool mFixed = false;
};

/// A dialog shown before the window manager framed it was fitted without its frame. Once the frame is known, and
/// after what else waited for it has run, the dialog is fitted again and its frame moved onto the screen.
class ScreenFitter : public QObject
{
public:
    explicit ScreenFitter(DialogPeer& inDialog) : QObject(&inDialog) { inDialog.installEventFilter(this); }

    bool eventFilter(QObject* inObject, QEvent* inEvent) override
    {
        const auto type = inEvent->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show) return false;
        auto* const dialog = static_cast<DialogPeer*>(inObject);
        if (!dialog->isVisible() || FrameExtras(*dialog).isNull()) return false;
        dialog->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this, dialog] {
                deleteLater();
                if (!dialog->isVisible()) return;
                const auto usable = UsableAreaAt(dialog->frameGeometry().center());
                if (!usable) return;
                dialog->FitInto(usable->size() - FrameExtras(*dialog));
                const QRect frame = dialog->frameGeometry();
                const QPoint place = KeptWithin(*usable, frame.topLeft(), frame.size());
                if (place != frame.topLeft()) dialog->move(place);
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

// Windows.

OS_Window::OS_Window(std::u16string inTitle) : OS_Window(MakeWindowPeer())
{
    SetTitle(std::move(inTitle));
}

OS_Window::OS_Window(QWidget* inPeer) : UI_Node(inPeer) {}

OS_Window::~OS_Window() = default;

void OS_Window::SetTitle(std::u16string inTitle)
{
    GetPeer()->setWindowTitle(ToQString(inTitle));
}

std::u16string OS_Window::GetTitle() const
{
    return FromQString(GetPeer()->windowTitle());
}

void OS_Window::SetContentSize(SizeF inSize)
{
    UI_SetLocalRectF({UI_GetLocalRectF().left, UI_GetLocalRectF().top, inSize.width, inSize.height});
}

void OS_Window::SetMinimumContentSize(SizeF inSize)
{
    const QSize least(int(std::ceil(inSize.width)), int(std::ceil(inSize.height)));
    if (auto* const dialog = dynamic_cast<DialogPeer*>(GetPeer()))
        dialog->SetLeastSize(least);
    else
        GetPeer()->setMinimumSize(least);
}

void OS_Window::Open()
{
    GetPeer()->show();
    GetPeer()->raise();
    GetPeer()->activateWindow();
}

void OS_Window::Close()
{
    GetPeer()->hide();
}

RectF OS_Window::UI_GetGlobalStructureRect() const
{
    const QRect frame = GetPeer()->frameGeometry();
    return {float(frame.left()), float(frame.top()), float(frame.width()), float(frame.height())};
}

void OS_Window::UI_SetGlobalStructureRect(const RectF& inRect)
{
    QWidget* const peer = GetPeer();
    // The frame is the system's; the inside gets what is left of the rectangle.
    const QRect frame = peer->frameGeometry();
    const QRect inside = peer->geometry();
    const int extraWidth = frame.width() - inside.width();
    const int extraHeight = frame.height() - inside.height();
    const QRect rect = ToQRect(inRect);
    mPlaced = true;
    peer->move(rect.topLeft());
    SetContentSize({float(std::max(0, rect.width() - extraWidth)), float(std::max(0, rect.height() - extraHeight))});
    if (frame == inside && !peer->isVisible()) new FrameFitter(*peer, rect.size());
}

UI_DialogViewContainer::UI_DialogViewContainer() = default;
UI_DialogViewContainer::~UI_DialogViewContainer() = default;

// Dialogs.

OS_Dialog::OS_Dialog(std::u16string inTitle, UI_Node* inParent) : OS_Window(new DialogPeer), mParentNode(inParent)
{
    SetTitle(std::move(inTitle));
    auto* const dialog = PeerOf<QDialog>(*this);
    dialog->setModal(true);
    dialog->setSizeGripEnabled(false);
}

OS_Dialog::~OS_Dialog() = default;

int OS_Dialog::RunModal()
{
    const HoldNode hold(this);
    auto* const dialog = PeerOf<DialogPeer>(*this);
    QWidget* const parentWindow = WindowOf(mParentNode.Get());
    if (dialog->parentWidget() != parentWindow) dialog->setParent(parentWindow, dialog->windowFlags());
    // A dialog with a least size may be resized from there; the others keep the size of their layout.
    if (dialog->minimumSize().isEmpty())
        dialog->setFixedSize(ToQRect(UI_GetLocalRectF()).size());
    else
        dialog->resize(ToQRect(UI_GetLocalRectF()).size());
    // Until the window manager frames the dialog, the frame of its parent's window is the best guess of its own.
    const bool framed = !FrameExtras(*dialog).isNull();
    const QSize frame =
        framed || !parentWindow || !parentWindow->isVisible() ? FrameExtras(*dialog) : FrameExtras(*parentWindow);
    // A dialog given its place keeps it, on the screen that place is on; any other is centred over its parent.
    const bool placed = mPlaced;
    const QPoint anchor = placed ? dialog->frameGeometry().center() : PlacementArea(parentWindow).center();
    const auto usable = UsableAreaAt(anchor);
    if (usable) dialog->FitInto(usable->size() - frame);
    if (!placed) {
        Center();
    } else if (usable) {
        const QRect now = dialog->frameGeometry();
        dialog->move(KeptWithin(*usable, now.topLeft(), now.size() + (framed ? QSize() : frame)));
    }
    if (!framed && std::ranges::none_of(dialog->children(), [](QObject* inChild) {
            return dynamic_cast<ScreenFitter*>(inChild) != nullptr;
        }))
        new ScreenFitter(*dialog);
    const kescore::utility::ScopedValue running(mRunning, true);
    const int result = dialog->exec();
    if (auto* const withContainer = dynamic_cast<UI_Dialog*>(this)) return withContainer->GetResponse();
    return result;
}

void OS_Dialog::Center()
{
    QWidget* const peer = GetPeer();
    const QRect area = PlacementArea(WindowOf(mParentNode.Get()));
    const QSize size = peer->frameGeometry().size();
    QPoint place(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
    // Over a parent smaller than the dialog, or near a screen's edge, the whole dialog stays on the screen.
    if (const auto usable = UsableAreaAt(area.center())) place = KeptWithin(*usable, place, size);
    mPlaced = false;
    peer->move(place);
}

void OS_Dialog::UI_SizeChanged(const RectF& inBounds)
{
    if (auto* const dialog = dynamic_cast<DialogPeer*>(GetPeer())) dialog->ContentResized(ToQRect(inBounds).size());
}

QWidget* OS_Dialog::GetChildHost() const
{
    auto* const dialog = dynamic_cast<DialogPeer*>(GetPeer());
    return dialog ? dialog->ContentHost() : GetPeer();
}

void OS_Dialog::EndModal(int inResponse)
{
    auto* const dialog = PeerOf<QDialog>(*this);
    if (mRunning)
        dialog->done(inResponse);
    else
        dialog->hide();
}

UI_Dialog::UI_Dialog(std::u16string inTitle, const skribo::SupplierInterface*, UI_Node* inParent)
    : OS_Dialog(std::move(inTitle), inParent), mContainer(MakeNode<UI_DialogViewContainer>())
{
    ChildPushBack(mContainer);
}

UI_Dialog::~UI_Dialog() = default;

void UI_Dialog::SetButtons(controls::UI_TextButton* inOK, controls::UI_TextButton* inCancel)
{
    SetOkButton(inOK);
    SetCancelButton(inCancel);
}

void UI_Dialog::SetOkButton(controls::UI_TextButton* inOK)
{
    if (auto* const previous = static_cast<controls::UI_TextButton*>(mOK.button.Get()); previous && previous != inOK)
        previous->SetDefault(false);
    SetCloseButton(mOK, inOK, UI_DialogViewContainer::kResponse_OK);
    if (inOK) inOK->SetDefault(true);
}

void UI_Dialog::SetCancelButton(controls::UI_TextButton* inCancel)
{
    SetCloseButton(mCancel, inCancel, UI_DialogViewContainer::kResponse_Cancel);
}

void UI_Dialog::SetCloseButton(CloseButton& ioButton, controls::UI_TextButton* inButton, int inResponse)
{
    // The button that held the role closes nothing any more, also when it takes the role again.
    if (auto* const previous = static_cast<controls::UI_TextButton*>(ioButton.button.Get()))
        previous->RemoveChangeHandler(ioButton.handler);
    ioButton = {UI_WeakNodeRef(inButton), 0};
    if (!inButton) return;
    const UI_WeakNodeRef self(this);
    ioButton.handler =
        inButton->NotifyWhenChangedInteractively([self, inResponse](const controls::UI_ChangeMessage& inMessage) {
            if (auto* const dialog = static_cast<UI_Dialog*>(self.Get());
                dialog && inMessage.GetPhase() == ChangePhase::kFinish)
                dialog->UserClose(inResponse);
        });
}

void UI_Dialog::UserClose(int inResponse)
{
    const HoldNode hold(this);
    if (mPostClose && mPostClose(inResponse)) return;
    CloseDialog(inResponse);
}

void UI_Dialog::CloseDialog(int inResponse)
{
    mContainer->SetResponse(inResponse);
    EndModal(inResponse);
}

void UI_Dialog::PostClose(int inResponse)
{
    const UI_WeakNodeRef self(this);
    QMetaObject::invokeMethod(
        GetPeer(),
        [self, inResponse] {
            if (auto* const dialog = static_cast<UI_Dialog*>(self.Get())) dialog->CloseDialog(inResponse);
        },
        Qt::QueuedConnection);
}

bool UI_Dialog::UI_DoKeyboardEvent(const KeyboardEvent& inEvent)
{
    if (inEvent.CompareShortcut(kKey_Return, kModifier_None) && mContainer->GetOnReturnKeyCallBack())
        return mContainer->GetOnReturnKeyCallBack()();
    return false;
}

void UI_Dialog::UI_SizeChanged(const RectF& inBounds)
{
    OS_Dialog::UI_SizeChanged(inBounds);
    mContainer->UI_SetLocalRectF(inBounds);
}

UI_ArchivedDialog::UI_ArchivedDialog(const std::string& inResourceName, std::u16string inTitle,
                                     const skribo::SupplierInterface* inSupplier,
                                     const utility::ResourceManager& inResources, UI_Node* inParent, bool, bool,
                                     PointF inOrigin, const UI_NodeFactory* inFactory)
    : UI_Dialog(std::move(inTitle), inSupplier, inParent),
      mRoot(UI_NodeBuilder::Build(inResources, inResourceName, inFactory))
{
    const RectF rect = mRoot->UI_GetLocalRectF();
    mRoot->UI_SetLocalRectF({inOrigin.x, inOrigin.y, rect.width, rect.height});
    GetViewContainer().ChildPushBack(mRoot);
    SetContentSize({inOrigin.x + rect.width, inOrigin.y + rect.height});
}

UI_ArchivedDialog::~UI_ArchivedDialog() = default;

} // namespace kesui::ui

namespace kesui::utility::OS_MonitorInfo {

using ui::RectF;

namespace {
RectF ToRectF(const QRect& inRect)
{
    return {float(inRect.left()), float(inRect.top()), float(inRect.width()), float(inRect.height())};
}

float Overlap(const RectF& inA, const RectF& inB)
{
    const float width = std::min(inA.Right(), inB.Right()) - std::max(inA.left, inB.left);
    const float height = std::min(inA.Bottom(), inB.Bottom()) - std::max(inA.top, inB.top);
    return width > 0 && height > 0 ? width * height : 0;
}
} // namespace

std::vector<RectF> GetMonitorRects()
{
    if (ui::UsableAreaOverride()) return {ToRectF(*ui::UsableAreaOverride())};
    std::vector<RectF> rects;
    if (QGuiApplication::instance())
        for (const QScreen* const screen : QGuiApplication::screens())
            rects.push_back(ToRectF(screen->availableGeometry()));
    return rects;
}

RectF GetMonitorRectFromRect(const RectF& inRect)
{
    const auto monitors = GetMonitorRects();
    RectF best = monitors.empty() ? RectF{} : monitors.front();
    float bestOverlap = 0;
    for (const RectF& monitor : monitors)
        if (const float overlap = Overlap(monitor, inRect); overlap > bestOverlap) {
            best = monitor;
            bestOverlap = overlap;
        }
    return best;
}

RectF EnsureRectIsVisible(const RectF& inRect, bool)
{
    const RectF monitor = GetMonitorRectFromRect(inRect);
    if (monitor.width <= 0 || monitor.height <= 0) return inRect;
    RectF rect = inRect;
    rect.width = std::min(rect.width, monitor.width);
    rect.height = std::min(rect.height, monitor.height);
    rect.left = std::max(monitor.left, std::min(rect.left, monitor.Right() - rect.width));
    rect.top = std::max(monitor.top, std::min(rect.top, monitor.Bottom() - rect.height));
    return rect;
}

void OverrideUsableArea(std::optional<RectF> inArea)
{
    ui::UsableAreaOverride() = inArea ? std::optional<QRect>(ui::ToQRect(*inArea)) : std::nullopt;
}

} // namespace kesui::utility::OS_MonitorInfo
