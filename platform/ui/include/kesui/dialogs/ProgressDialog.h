#pragma once

#include "kesui/ui/Dialog.h"

#include <chrono>
#include <string>

namespace kesui::controls {
class UI_ProgressBar;
class UI_StaticText;
class UI_TextButton;
} // namespace kesui::controls

namespace kesui::dialogs {

using namespace kesui::ui;

/// A window with a text, a progress bar and a Cancel button, for work that the caller drives: it shows the window,
/// begins the modal phase, and runs ProcessEvents between steps until the work ends or IsCancelled.
class UI_ProgressDialog : public UI_Dialog
{
public:
    UI_ProgressDialog(const skribo::SupplierInterface* inSupplier, std::u16string inTitle, std::u16string inText,
                      UI_Node* inParent);
    ~UI_ProgressDialog() override;

    void SetText(std::u16string inText);
    std::u16string GetText() const;
    /// inDone of inTotal.
    void SetProgress(std::int64_t inDone, std::int64_t inTotal);
    double GetProgress() const;
    void SetIndeterminate(bool inIndeterminate);
    /// Restarts the clock of ElapsedSeconds.
    void ResetStartTime();
    double ElapsedSeconds() const;

    /// Shows the window over its parent and blocks input to every other window until EndModalPhase.
    void BeginModalPhase();
    void EndModalPhase();
    /// Handles the waiting events once; returns at once.
    void ProcessEvents();
    /// Waits until an event arrives or the time passes.
    void WaitForEvents(int inMilliseconds = 50);
    bool IsCancelled() const { return mCancelled; }
    /// As if the user pressed Cancel.
    void Cancel();

    bool UI_DoKeyboardEvent(const KeyboardEvent& inEvent) override;

private:
    boost::intrusive_ptr<controls::UI_StaticText> mLabel;
    boost::intrusive_ptr<controls::UI_ProgressBar> mBar;
    boost::intrusive_ptr<controls::UI_TextButton> mCancelButton;
    std::chrono::steady_clock::time_point mStart;
    bool mCancelled = false;
    bool mModal = false;
};

} // namespace kesui::dialogs

namespace kesui::utility {
/// Seconds on a steady clock.
double CurrentTime();
} // namespace kesui::utility
