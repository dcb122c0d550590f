/*
 * Runs an operation behind a modal progress window and returns to the caller once the operation
 * has completed or been cancelled. Pell::ProgressDialog::Start makes the window, attaches a
 * Follower to the operation's station and then pumps events in a loop of its own. Messages from
 * the station change the label and the bar or mark completion, while the button, Escape and
 * closing the window merely set a flag that the loop reads. The listener has to be attached before
 * the operation starts, or early messages would be missed.
 */
#include "Pell/ProgressDialog.h"
#include "Peer.h"
#include "kescore/Threads.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"
#include "kesui/dialogs/ProgressDialog.h"
#include "kesui/ui/Application.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace kesui::utility {
// Seconds on a clock that never runs backwards; its zero point is unspecified, so only the
// difference between two calls means something.
double CurrentTime()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace kesui::utility

namespace kesui::dialogs {

using namespace kesui::controls;

UI_ProgressDialog::UI_ProgressDialog(const skribo::SupplierInterface* inSupplier, std::u16string inTitle,
                                     std::u16string inText, UI_Node* inParent)
    : UI_Dialog(std::move(inTitle), inSupplier, inParent), mLabel(MakeNode<UI_StaticText>()),
      mBar(MakeNode<UI_ProgressBar>()), mCancelButton(MakeNode<UI_TextButton>()),
      mStart(std::chrono::steady_clock::now())
{
    constexpr float kWidth = 420;
    mLabel->SetID("Text");
    mLabel->SetValue(std::move(inText));
    mLabel->SetTruncation(kTruncate_Middle);
    mLabel->UI_SetLocalRectF({16, 14, kWidth - 32, kRowHeight});
    mBar->SetID("Progress");
    mBar->UI_SetLocalRectF({16, 40, kWidth - 32, 12});
    mCancelButton->SetID("Cancel");
    mCancelButton->SetText(u"Cancel");
    mCancelButton->SetWantsKeyboardFocus(true);
    mCancelButton->UI_SetLocalRectF({kWidth - 16 - 80, 66, 80, 22});
    // The callback holds a weak reference, so a message arriving after the dialog is gone finds
    // null and does nothing.
    const UI_WeakNodeRef self(this);
    mCancelButton->NotifyWhenChangedInteractively([self](const UI_ChangeMessage& inMessage) {
        if (auto* const dialog = static_cast<UI_ProgressDialog*>(self.Get());
            dialog && inMessage.GetPhase() == ChangePhase::kFinish)
            dialog->Cancel();
    });
    for (const UI_NodeRef& node : {UI_NodeRef(mLabel), UI_NodeRef(mBar), UI_NodeRef(mCancelButton)})
        GetViewContainer().ChildPushBack(node);
    // Closing the window asks for a cancel; the one who drives the work ends the dialog.
    SetPostCloseCallback([this](int) {
        Cancel();
        return true;
    });
    SetContentSize({kWidth, 104});
}

UI_ProgressDialog::~UI_ProgressDialog()
{
    EndModalPhase();
}

void UI_ProgressDialog::SetText(std::u16string inText)
{
    mLabel->SetValue(std::move(inText));
}

std::u16string UI_ProgressDialog::GetText() const
{
    return mLabel->GetValue();
}

// Leaves the indeterminate state and shows a fraction: 50 of 200 gives 0.25. A total of zero or
// less shows 0 instead of dividing by it.
void UI_ProgressDialog::SetProgress(std::int64_t inDone, std::int64_t inTotal)
{
    mBar->SetIndeterminate(false);
    mBar->SetValue(inTotal > 0 ? double(inDone) / double(inTotal) : 0);
}

double UI_ProgressDialog::GetProgress() const
{
    return mBar->GetValue();
}

void UI_ProgressDialog::SetIndeterminate(bool inIndeterminate)
{
    mBar->SetIndeterminate(inIndeterminate);
}

void UI_ProgressDialog::ResetStartTime()
{
    mStart = std::chrono::steady_clock::now();
}

double UI_ProgressDialog::ElapsedSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
}

void UI_ProgressDialog::BeginModalPhase()
{
    if (mModal) return;
    mModal = true;
    auto* const dialog = PeerOf<QDialog>(*this);
    UI_Node* const parent = GetParentNode();
    QWidget* const parentWindow = parent && parent->GetPeer() ? parent->GetPeer()->window() : nullptr;
    // Reparenting hides the window and would drop its window flags, so the flags are passed along
    // and show() comes later.
    if (dialog->parentWidget() != parentWindow) dialog->setParent(parentWindow, dialog->windowFlags());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setFixedSize(ToQRect(UI_GetLocalRectF()).size());
    Center();
    dialog->show();
    mCancelButton->UI_GainKeyboardFocus();
}

// Does nothing unless the modal phase is on, so Start and then the destructor can both call it.
void UI_ProgressDialog::EndModalPhase()
{
    if (!mModal) return;
    mModal = false;
    if (QWidget* const peer = GetPeer()) peer->hide();
}

// Handlers run in here, Cancel among them, so a caller has to read IsCancelled again afterwards.
void UI_ProgressDialog::ProcessEvents()
{
    const HoldNode hold(this);
    QApplication::processEvents();
    kescore::threads::GetRegisteredMainThread().RunPending();
}

// Sleeps until an event arrives; the timer's own event ends the wait when nothing else happens.
// The timer is bound to the local loop, so one still pending when the loop is destroyed calls
// nothing.
void UI_ProgressDialog::WaitForEvents(int inMilliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(inMilliseconds, &loop, &QEventLoop::quit);
    loop.processEvents(QEventLoop::WaitForMoreEvents);
}

// Records the wish and disables the button; the work goes on until the loop in Start sees the
// flag.
void UI_ProgressDialog::Cancel()
{
    mCancelled = true;
    mCancelButton->UI_SetDisabled(true);
}

bool UI_ProgressDialog::UI_DoKeyboardEvent(const KeyboardEvent& inEvent)
{
    if (!inEvent.CompareShortcut(kKey_Escape, kModifier_None)) return UI_Dialog::UI_DoKeyboardEvent(inEvent);
    Cancel();
    return true;
}

} // namespace kesui::dialogs

namespace Pell {

/// Follows the operation's station.
class ProgressDialog::Follower : public Tov::Listener
{
public:
    Follower(kesui::dialogs::UI_ProgressDialog& inDialog, const Tov::StationID& inStation)
        : mDialog(inDialog), mStation(inStation)
    {
        Tov::StationUtils::AddListener(mStation, this);
    }
    ~Follower() override { Tov::StationUtils::RemoveListener(mStation, this); }

    // Progress is passed on in thousandths: 0.3337 becomes 334 of 1000, and the bar shows 0.334.
    void HandleMessage(const Tov::Message& inMessage) override
    {
        if (const auto* const description = inMessage.As<Tov::UpdateOperationDescriptionMessage>())
            mDialog.SetText(description->mText);
        else if (const auto* const progress = inMessage.As<Tov::UpdateOperationProgressMessage>())
            mDialog.SetProgress(std::llround(double(progress->mProgress) * 1000), 1000);
        else if (inMessage.Is<Tov::OperationCompleteMessage>())
            mComplete = true;
    }
    bool IsComplete() const { return mComplete; }

private:
    kesui::dialogs::UI_ProgressDialog& mDialog;
    Tov::StationID mStation;
    bool mComplete = false;
};

ProgressDialog::ProgressDialog(std::u16string inText, Tov::InterfaceRef<Tov::IBatchOperation> inOperation,
                               const kesui::skribo::SupplierInterface* inSupplier, kesui::ui::UI_Node* inParent)
    : mText(std::move(inText)), mOperation(std::move(inOperation)), mSupplier(inSupplier), mParent(inParent)
{
}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::Start()
{
    const std::u16string title = mOperation->GetTitle();
    mDialog = kesui::ui::MakeNode<kesui::dialogs::UI_ProgressDialog>(mSupplier, title.empty() ? mText : title, mText,
                                                                     mParent.Get());
    // Still registered when mDialog is dropped at the end of this method; its destructor uses only
    // the station, not the dialog it refers to.
    const Follower follower(*mDialog, mOperation->GetStationID());
    mDialog->BeginModalPhase();
    mOperation->Start();
    while (!follower.IsComplete() && !mDialog->IsCancelled()) {
        mDialog->ProcessEvents();
        // The wait handles toolkit events but not the work queued for the main thread, so its 20
        // ms limit brings the loop back to ProcessEvents for that.
        if (!follower.IsComplete() && !mDialog->IsCancelled()) mDialog->WaitForEvents(20);
    }
    // Completion wins: when the operation completes in the same pass in which the user cancels, it
    // counts as completed and is not told to cancel.
    mCancelled = !follower.IsComplete() && mDialog->IsCancelled();
    if (mCancelled) mOperation->Cancel();
    mDialog->EndModalPhase();
    mDialog = nullptr;
}

} // namespace Pell
