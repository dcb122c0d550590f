#pragma once

#include "orvowindow/OrvoWindowImpl.h"

#include "kesui/controls/ControlView.h"

#include <memory>
#include <utility>

namespace Orvo {

/// Throws when a kind object cannot be placed under its parent.
void RequireParent(kesui::ui::UI_Node* inParent);

/// Releases an inner window through its count.
struct ReleaseWindow {
    void operator()(OrvoWindowImpl* inWindow) const { inWindow->Release(); }
};
using InnerWindow = std::unique_ptr<OrvoWindowImpl, ReleaseWindow>;

/// What every kind object shares: it is its framework control, owns an inner window on its own node, passes the
/// operations of OrvoWindow to it, counts its own window references, and reports presses and releases to the
/// generic callback. While the window count is above 0 the object also holds a framework reference on itself, so
/// that it outlives a parent that goes first; at 0 it leaves its parent and the framework ends it.
template <class Interface, class Control>
class OrvoKindWindow : public Interface, public Control
{
public:
    template <class... ControlArguments>
    explicit OrvoKindWindow(std::uint32_t inID, kesui::ui::UI_Node* inParent, ControlArguments&&... inArguments)
        : Control(std::forward<ControlArguments>(inArguments)...)
    {
        RequireParent(inParent);
        mInner.reset(new OrvoWindowImpl(inID, static_cast<kesui::ui::UI_Node*>(this)));
    }
    ~OrvoKindWindow() override = default;

    kesui::ui::UI_Node* GetNode() override { return mInner->GetNode(); }
    std::uint32_t SetOwner(void* inOwner) override { return mInner->SetOwner(inOwner); }
    void* GetOwner() override { return mInner->GetOwner(); }
    std::uint32_t SetParent(void* inParent) override { return mInner->SetParent(inParent); }
    kesui::ui::UI_Node* GetParent() override { return mInner->GetParent(); }
    std::uint32_t Reserved1() override { return mInner->Reserved1(); }
    std::uint32_t SetBounds(const OrvoRect* inBounds) override { return mInner->SetBounds(inBounds); }
    OrvoRect GetBounds() override { return mInner->GetBounds(); }
    std::uint32_t GetID() override { return mInner->GetID(); }
    std::uint32_t Reserved2() override { return mInner->Reserved2(); }
    std::uint32_t SetState(std::uint32_t inState) override { return mInner->SetState(inState); }
    std::uint32_t GetState() override { return mInner->GetState(); }
    std::uint32_t AddRef() override { return ++mWindowCount; }
    std::uint32_t Release() override
    {
        if (mWindowCount == 0) return 0;
        if (--mWindowCount != 0) return mWindowCount;
        // Dropping the last framework reference may end this object: nothing of it is used afterwards.
        const auto self = std::move(mSelf);
        mInner->DetachFromParent();
        return 0;
    }
    std::uint32_t SetCallback(OrvoWindowCallback inCallback, void* inContext) override
    {
        return mInner->SetCallback(inCallback, inContext);
    }
    std::uint32_t SetToolTip(const char16_t* inText) override { return mInner->SetToolTip(inText); }
    const char16_t* GetToolTip() override { return mInner->GetToolTip(); }

    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override
    {
        if (!IsAttached()) return true;
        const bool handled = PassMouseToControl() ? Control::UI_DoMouseEvent(inEvent) : false;
        ReportPointer(inEvent);
        return handled;
    }
    bool UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent) override
    {
        if (!IsAttached()) return true;
        return Control::UI_DoKeyboardEvent(inEvent);
    }

    /// Without changing the state word.
    void Hide() { mInner->Hide(); }
    void Show() { mInner->Show(); }

protected:
    /// Steps 5 and 6 of a kind's construction: the zero rectangle, then the parent.
    void Attach(kesui::ui::UI_Node* inParent)
    {
        const OrvoRect zero;
        mInner->SetBounds(&zero);
        mInner->AttachToParent(inParent);
        mSelf = static_cast<kesui::ui::UI_Node*>(this);
    }
    bool IsAttached() const { return kesui::ui::UI_Node::GetParent() != nullptr; }
    /// The state, then a repaint of the whole control, so that it shows its new state at once.
    std::uint32_t SetStateAndRepaint(std::uint32_t inState)
    {
        const std::uint32_t result = mInner->SetState(inState);
        Control::UI_Invalidate();
        return result;
    }
    OrvoWindowImpl& Inner() const { return *mInner; }
    /// The text edit and the radio-button group leave the pointer to the toolkit.
    virtual bool PassMouseToControl() const { return true; }

    /// Phase 0 on the first press, phase 1 on the release.
    void ReportPointer(const kesui::ui::MouseEvent& inEvent)
    {
        using kesui::ui::PointerAction;
        if (inEvent.action == PointerAction::kPress) {
            if (mPressed) return;
            mPressed = true;
            mInner->ReportPhase(kWindowPhase_Press, this);
        } else if (inEvent.action == PointerAction::kRelease) {
            mPressed = false;
            mInner->ReportPhase(kWindowPhase_Release, this);
        }
    }

private:
    std::uint32_t mWindowCount = 1;
    InnerWindow mInner;
    kesui::ui::UI_NodeRef mSelf;
    bool mPressed = false;
};

/// The factories of the kinds: the object, or 0xA0150226 and null when it could not be built.
template <class Impl, class Interface, class... Arguments>
std::uint32_t CreateKindWindow(Interface** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent,
                               Arguments... inArguments)
{
    if (!outWindow) return kWindowResult_BadArgument;
    try {
        *outWindow = new Impl(inID, inParent, inArguments...);
        return kWindowResult_OK;
    } catch (...) {
        *outWindow = nullptr;
        return kWindowResult_NotCreated;
    }
}

/// The same for the kinds whose failure is an exception of their own.
template <class Impl, class Exception, class Interface>
std::uint32_t CreateKindWindowOrThrow(Interface** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent)
{
    if (!outWindow) return kWindowResult_BadArgument;
    try {
        *outWindow = new Impl(inID, inParent);
        return kWindowResult_OK;
    } catch (...) {
        *outWindow = nullptr;
        throw Exception();
    }
}

} // namespace Orvo
