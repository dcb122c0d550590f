#pragma once

#include <functional>

namespace kesui::ui {

/// Starts the toolkit for the process, unless the host did: the compact dark theme with its 11-pixel font, and
/// work posted to the user-interface thread runs from the event loop. Safe to call more than once.
void InitializeUI(int& ioArgc, char** ioArgv);
bool IsUIInitialized();

/// Runs the event loop until QuitEventLoop.
int RunEventLoop();
void QuitEventLoop();
/// Handles the events and posted work that are waiting, and deletes the peers of released nodes.
void ProcessPendingEvents();

/// Calls an exception-throwing function from an event of the toolkit: an exception becomes a message box.
void DispatchGuarded(const std::function<void()>& inWork) noexcept;

/// Where caught exceptions go; by default a message box. Tests may record them instead.
using ExceptionReporter = std::function<void(const char16_t* inText)>;
void SetExceptionReporter(ExceptionReporter inReporter);

} // namespace kesui::ui
