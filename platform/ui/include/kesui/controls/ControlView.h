#pragma once

#include "kesui/ui/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kesui::controls {

using namespace kesui::ui;

class UI_ControlView;

/// One step of a change of a control's value.
class UI_ChangeMessage
{
public:
    UI_ChangeMessage(UI_ControlView& inControl, ChangePhase inPhase, bool inInteractive, std::uint32_t inModifiers)
        : mControl(inControl), mPhase(inPhase), mInteractive(inInteractive), mModifiers(inModifiers)
    {
    }

    UI_ControlView& GetControl() const { return mControl; }
    ChangePhase GetPhase() const { return mPhase; }
    /// The user made the change, not the program.
    bool IsInteractive() const { return mInteractive; }
    /// Modifier keys held when the change finished.
    std::uint32_t GetModKeys() const { return mModifiers; }

private:
    UI_ControlView& mControl;
    ChangePhase mPhase;
    bool mInteractive;
    std::uint32_t mModifiers;
};

using UI_ButtonChangedMessage = UI_ChangeMessage;
using ChangeHandler = std::function<void(const UI_ChangeMessage& inMessage)>;
/// Names one handler of a control, for taking it away again.
using ChangeHandlerID = std::uint64_t;

/// Base of the controls: fonts and change notification. A user change reaches the handlers as one message per
/// phase: kBegin, any kContinue, then kFinish or kCancel. Changes made by the program reach only the handlers of
/// NotifyWhenChanged, as a single kFinish. A handler may release the control.
class UI_ControlView : public UI_Node
{
public:
    ~UI_ControlView() override;

    /// Every change of the value, also those the program makes.
    ChangeHandlerID NotifyWhenChanged(ChangeHandler inHandler);
    /// Only the changes that the user makes.
    ChangeHandlerID NotifyWhenChangedInteractively(ChangeHandler inHandler);
    /// A handler taken away during a change is still told of that change.
    void RemoveChangeHandler(ChangeHandlerID inHandler);
    void RemoveChangeHandlers();

    /// The font: a pixel size, a style ("Regular", "Bold") and a family; empty values keep the theme's.
    void SetCustomFontSize(float inPixelSize);
    void SetFontStyle(std::string inStyle);
    void SetFontName(std::u16string inFamily);
    skribo::FontP GetFont() const;

    /// Whether a user change is under way (between kBegin and its end).
    bool IsInInteractiveChange() const { return mInteractiveDepth > 0; }

protected:
    explicit UI_ControlView(QWidget* inPeer);

    /// Tells the handlers; holds a reference on the control while they run.
    void NotifyChange(ChangePhase inPhase, bool inInteractive, std::uint32_t inModifiers = 0);
    void BeginUserChange(std::uint32_t inModifiers = 0);
    void ContinueUserChange(std::uint32_t inModifiers = 0);
    void FinishUserChange(std::uint32_t inModifiers = 0);
    void CancelUserChange(std::uint32_t inModifiers = 0);
    /// A whole user change at once: begin and finish.
    void UserChangedAtOnce(std::uint32_t inModifiers = 0);
    void ProgramChanged();
    virtual void FontChanged();

private:
    friend class ControlAccess;
    struct Handler {
        ChangeHandler function;
        bool interactiveOnly;
        ChangeHandlerID id;
    };
    std::vector<Handler> mHandlers;
    ChangeHandlerID mLastHandlerID = 0;
    int mInteractiveDepth = 0;
    float mFontSize = 0;
    std::string mFontStyle;
    std::u16string mFontName;
};

} // namespace kesui::controls

namespace kesui::ui {

/// The theme's font size and family of a size class: 0 normal (11), 1 small (10), 2 large (13).
float GetFontSize(int inSizeClass);
std::u16string GetFontName(int inSizeClass);

} // namespace kesui::ui
