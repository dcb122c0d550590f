/*
 * Starts the toolkit's application object, runs its event loop and reports what callbacks throw.
 * InitializeUI ties the registered main thread's queue to that loop, so work posted elsewhere ends
 * up in RunPending. DispatchGuarded hands a caught exception to the reporter, or to a message box
 * while none is set.
 */
#include "kesui/ui/Application.h"

#include "Peer.h"
#include "Theme.h"
#include "kescore/Threads.h"
#include "kesui/dialogs/MessageBox.h"

#include <QApplication>
#include <QPointer>

#include <exception>

namespace kesui::ui {

namespace {

ExceptionReporter& Reporter()
{
    static ExceptionReporter reporter;
    return reporter;
}

// Runs inside the catch clauses of DispatchGuarded, which is noexcept too: anything escaping from
// the reporter or the message box would end the process.
void ShowException(const std::u16string& inText) noexcept
{
    try {
        if (Reporter()) {
            Reporter()(inText.c_str());
            return;
        }
        dialogs::messagebox::ShowStop(&skribo::GetDefaultSupplier(), u"Error", inText, nullptr);
    } catch (...) {
        // Nothing more can be done from inside the event loop.
    }
}

} // namespace

void InitializeUI(int& ioArgc, char** ioArgv)
{
    if (!QApplication::instance()) new QApplication(ioArgc, ioArgv);
    static bool themed = false;
    if (themed) return;
    themed = true;
    ApplyTheme(*qApp);
    // Work posted from other threads wakes the event loop, which runs it.
    auto* const application = qApp;
    kescore::threads::GetRegisteredMainThread().SetWakeUp([application] {
        QMetaObject::invokeMethod(
            application, [] { kescore::threads::GetRegisteredMainThread().RunPending(); }, Qt::QueuedConnection);
    });
}

bool IsUIInitialized()
{
    return QApplication::instance() != nullptr;
}

int RunEventLoop()
{
    return QApplication::exec();
}

void QuitEventLoop()
{
    QApplication::quit();
}

void ProcessPendingEvents()
{
    if (!QApplication::instance()) return;
    QApplication::processEvents();
    kescore::threads::GetRegisteredMainThread().RunPending();
    // processEvents leaves deferred deletions waiting when no event loop runs, so they are sent
    // explicitly. The last processEvents then handles whatever the queued work and the deletions
    // posted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void DispatchGuarded(const std::function<void()>& inWork) noexcept
{
    try {
        inWork();
    } catch (const kescore::Error& inError) {
        ShowException(inError.GetText());
    } catch (const std::exception& inError) {
        ShowException(FromQString(QString::fromUtf8(inError.what())));
    } catch (...) {
        ShowException(u"An unexpected error occurred.");
    }
}

void SetExceptionReporter(ExceptionReporter inReporter)
{
    Reporter() = std::move(inReporter);
}

} // namespace kesui::ui
