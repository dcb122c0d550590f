#pragma once

#include "orvowindow/OrvoWindow.h"

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <string>

namespace Orvo {

/// The common implementation of OrvoWindow over one framework node. Every kind object owns one on its own node;
/// OrvoCreateWindow makes a bare one over a plain view that it keeps. The node is not owned otherwise. Deleted when
/// its own count reaches 0.
class OrvoWindowImpl : public OrvoWindow
{
public:
    /// Over a node (not owned): state 1, shown, enabled, at the zero rectangle.
    OrvoWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inNode);
    /// Over a plain view of its own: state 0, hidden, with the owner.
    OrvoWindowImpl(std::uint32_t inID, void* inOwner);
    virtual ~OrvoWindowImpl();
    OrvoWindowImpl(const OrvoWindowImpl&) = delete;
    OrvoWindowImpl& operator=(const OrvoWindowImpl&) = delete;

    kesui::ui::UI_Node* GetNode() override;
    std::uint32_t SetOwner(void* inOwner) override;
    void* GetOwner() override;
    std::uint32_t SetParent(void* inParent) override;
    kesui::ui::UI_Node* GetParent() override;
    std::uint32_t Reserved1() override;
    std::uint32_t SetBounds(const OrvoRect* inBounds) override;
    OrvoRect GetBounds() override;
    std::uint32_t GetID() override;
    std::uint32_t Reserved2() override;
    std::uint32_t SetState(std::uint32_t inState) override;
    std::uint32_t GetState() override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::uint32_t SetCallback(OrvoWindowCallback inCallback, void* inContext) override;
    std::uint32_t SetToolTip(const char16_t* inText) override;
    const char16_t* GetToolTip() override;

    /// Appends the node to the parent's children (which hold it). The parent must not be null.
    void AttachToParent(kesui::ui::UI_Node* inParent);
    /// Removes the node from its parent, if it has one.
    void DetachFromParent();
    /// Hide and Show leave the state word as it is.
    void Hide();
    void Show();

    /// The generic callback with the phase, when one is set.
    void ReportPhase(std::uint32_t inPhase, OrvoWindow* inWindow);

private:
    OrvoWindowCallback mCallback = nullptr;
    void* mCallbackContext = nullptr;
    void* mOwner = nullptr;
    std::uint32_t mState = kWindowState_Shown;
    std::uint32_t mID;
    kesui::ui::UI_Node* mNode;
    OrvoRect mBounds;
    std::uint32_t mCount = 1;
    std::u16string mToolTip;
    /// Only the bare window's own view.
    boost::intrusive_ptr<kesui::ui::UI_Node> mOwnView;
};

} // namespace Orvo
