#pragma once

#include "kesui/ui/Node.h"

#include <cstdint>
#include <memory>

namespace kesui::utility {
class OS_ResourceManager;
}

namespace kesui::ui {

/// Takes every pointer event while a drag runs, wherever the pointer goes, until it ends. Events arrive in the
/// coordinates of the node that began the capture. Escape cancels the capture.
class InputCapture
{
public:
    virtual ~InputCapture();

    virtual void UI_CaptureStart();
    /// inCancelled: Escape, or the capture was taken away.
    virtual void UI_CaptureEnd(bool inCancelled);
    virtual bool UI_DoCaptureKeyboardEvent(const KeyboardEvent& inEvent);
    /// The capture ends after a release, unless the capture began a new one.
    virtual bool UI_DoCaptureMouseEvent(const MouseEvent& inEvent);
    /// True when the capture set a cursor of its own.
    virtual bool UI_DoCaptureCursor();
};

/// The process's node manager: timer ids, pointer capture, the modal window and the resource manager.
class UI_NodeManager
{
public:
    /// There is one manager; the argument is kept for callers that name a screen.
    static UI_NodeManager& Get(int inScreen = 0);

    /// A timer id that no other node uses.
    std::uint32_t GetUniqueTimerID();

    /// Starts a capture for the node; a running one ends cancelled first. The manager owns the capture.
    void BeginInputCapture(std::unique_ptr<InputCapture> inCapture, UI_Node* inNode);
    void EndInputCapture(bool inCancelled = false);
    bool IsCapturing() const;

    /// The innermost window that runs modally, or null.
    UI_Node* GetModalWindow() const;
    utility::OS_ResourceManager& GetResourceManager();

private:
    UI_NodeManager() = default;
    std::uint32_t mNextTimerID = 0x10000;
};

/// While it lives, no tool tip opens.
class UI_SuspendToolTips
{
public:
    UI_SuspendToolTips();
    UI_SuspendToolTips(const UI_SuspendToolTips&) = delete;
    ~UI_SuspendToolTips();
};

} // namespace kesui::ui
