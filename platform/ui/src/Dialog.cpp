#include "kesui/ui/Dialog.h"
#include "Controls.h"
#include "kescore/Lifetime.h"
#include "kesui/controls/Buttons.h"
#include "kesui/utility/Resources.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

#include <cmath>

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

/// A dialog whose Escape and close box go through the node, which may keep it open.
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
    GetPeer()->setMinimumSize(int(std::ceil(inSize.width)), int(std::ceil(inSize.height)));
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
    auto* const dialog = PeerOf<QDialog>(*this);
    UI_Node* const parent = mParentNode.Get();
    QWidget* const parentWindow = parent && parent->GetPeer() ? parent->GetPeer()->window() : nullptr;
    if (dialog->parentWidget() != parentWindow) dialog->setParent(parentWindow, dialog->windowFlags());
    // A dialog with a least size may be resized from there; the others keep the size of their layout.
    if (dialog->minimumSize().isEmpty())
        dialog->setFixedSize(ToQRect(UI_GetLocalRectF()).size());
    else
        dialog->resize(ToQRect(UI_GetLocalRectF()).size());
    Center();
    const kescore::utility::ScopedValue running(mRunning, true);
    const int result = dialog->exec();
    if (auto* const withContainer = dynamic_cast<UI_Dialog*>(this)) return withContainer->GetResponse();
    return result;
}

void OS_Dialog::Center()
{
    QWidget* const peer = GetPeer();
    UI_Node* const parent = mParentNode.Get();
    QWidget* const parentWindow = parent && parent->GetPeer() ? parent->GetPeer()->window() : nullptr;
    QRect area = parentWindow && parentWindow->isVisible() ? parentWindow->frameGeometry()
                 : QGuiApplication::primaryScreen()        ? QGuiApplication::primaryScreen()->availableGeometry()
                                                           : QRect(0, 0, 1280, 800);
    const QSize size = ToQRect(UI_GetLocalRectF()).size();
    QPoint place(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
    // Over a parent smaller than the dialog, or near a screen's edge, the whole dialog stays on the screen.
    if (const QScreen* const screen = QGuiApplication::screenAt(area.center())) {
        const QRect usable = screen->availableGeometry();
        place.setX(std::max(usable.left(), std::min(place.x(), usable.right() + 1 - size.width())));
        place.setY(std::max(usable.top(), std::min(place.y(), usable.bottom() + 1 - size.height())));
    }
    peer->move(place);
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
    mOK = UI_WeakNodeRef(inOK);
    if (!inOK) return;
    inOK->SetDefault(true);
    const UI_WeakNodeRef self(this);
    inOK->NotifyWhenChangedInteractively([self](const controls::UI_ChangeMessage& inMessage) {
        if (auto* const dialog = static_cast<UI_Dialog*>(self.Get());
            dialog && inMessage.GetPhase() == ChangePhase::kFinish)
            dialog->UserClose(UI_DialogViewContainer::kResponse_OK);
    });
}

void UI_Dialog::SetCancelButton(controls::UI_TextButton* inCancel)
{
    mCancel = UI_WeakNodeRef(inCancel);
    if (!inCancel) return;
    const UI_WeakNodeRef self(this);
    inCancel->NotifyWhenChangedInteractively([self](const controls::UI_ChangeMessage& inMessage) {
        if (auto* const dialog = static_cast<UI_Dialog*>(self.Get());
            dialog && inMessage.GetPhase() == ChangePhase::kFinish)
            dialog->UserClose(UI_DialogViewContainer::kResponse_Cancel);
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

} // namespace kesui::utility::OS_MonitorInfo
