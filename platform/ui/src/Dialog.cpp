#include "kesui/ui/Dialog.h"
#include "Controls.h"
#include "kescore/Lifetime.h"
#include "kesui/controls/Buttons.h"
#include "kesui/utility/Resources.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

namespace kesui::ui {

namespace {

QWidget* MakeWindowPeer()
{
    auto* const peer = new PlainPeer;
    peer->setWindowFlag(Qt::Window);
    peer->setProperty(kWindowProperty, true);
    return peer;
}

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

OS_Window* OS_Window::UI_GetWindow(UI_Node* inNode)
{
    return inNode ? dynamic_cast<OS_Window*>(inNode->UI_GetRootNode()) : nullptr;
}

OS_Window* OS_Window::UI_FindWindowFromID(std::string_view inID)
{
    if (!QApplication::instance()) return nullptr;
    for (QWidget* const widget : QApplication::topLevelWidgets()) {
        auto* const window = dynamic_cast<OS_Window*>(UI_Node::FromPeer(widget));
        if (window && window->GetID() == inID) return window;
    }
    return nullptr;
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
    dialog->setFixedSize(ToQRect(UI_GetLocalRectF()).size());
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
    peer->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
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
