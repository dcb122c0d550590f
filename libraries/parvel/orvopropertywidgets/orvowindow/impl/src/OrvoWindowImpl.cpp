/*
 * Implements the basic window: a reference-counted object that puts an ID, an owner, bounds, a
 * state and a tool tip over one toolkit node. The node is either passed in by the creator or a
 * view the window makes for itself, and later calls work on mNode in both cases. Setters store
 * their value and hand it to the node, while getters answer from the stored copy.
 */
#include "orvowindow/OrvoWindowImpl.h"

#include "OrvoKindWindow.h"
#include "orvowindow/WindowExceptions.h"

#include "kescore/Error.h"
#include "kesui/ui/Node.h"

namespace Orvo {

using kesui::ui::RectF;
using kesui::ui::UI_Node;

namespace {
constexpr int kToolTipWidth = 400;
}

void RequireParent(UI_Node* inParent)
{
    if (!inParent) throw kescore::Error(u"A window needs a parent.");
}

// Wraps a node that the caller provides; mNode is a plain pointer here, so the node must live as
// long as it is used. The window starts shown and enabled.
OrvoWindowImpl::OrvoWindowImpl(std::uint32_t inID, UI_Node* inNode) : mID(inID), mNode(inNode)
{
    mNode->UI_SetLocalRectF({});
    mState = kWindowState_Shown;
    mNode->UI_SetDisabled(false);
    mNode->UI_Show(true);
}

// Makes its own view, which mOwnView keeps alive behind the plain mNode. It starts hidden with
// state 0, so SetState or Show must follow before it can be seen.
OrvoWindowImpl::OrvoWindowImpl(std::uint32_t inID, void* inOwner)
    : mOwner(inOwner), mState(0), mID(inID), mOwnView(kesui::ui::MakeNode<kesui::ui::UI_SubView>())
{
    mNode = mOwnView.get();
    mNode->UI_SetLocalRectF({});
    mNode->UI_Hide(true);
}

OrvoWindowImpl::~OrvoWindowImpl() = default;

UI_Node* OrvoWindowImpl::GetNode()
{
    return mNode;
}

std::uint32_t OrvoWindowImpl::SetOwner(void* inOwner)
{
    if (!inOwner) return kWindowResult_BadArgument;
    mOwner = inOwner;
    return kWindowResult_OK;
}

void* OrvoWindowImpl::GetOwner()
{
    return mOwner;
}

// Accepted without effect; a node is placed in the tree through AttachToParent.
std::uint32_t OrvoWindowImpl::SetParent(void*)
{
    return kWindowResult_OK;
}

UI_Node* OrvoWindowImpl::GetParent()
{
    return nullptr;
}

std::uint32_t OrvoWindowImpl::Reserved1()
{
    return 0;
}

std::uint32_t OrvoWindowImpl::SetBounds(const OrvoRect* inBounds)
{
    if (!inBounds) return kWindowResult_BadArgument;
    mBounds = *inBounds;
    mNode->UI_SetLocalRectF(RectF::FromEdges(mBounds.left, mBounds.top, mBounds.right, mBounds.bottom));
    return kWindowResult_OK;
}

OrvoRect OrvoWindowImpl::GetBounds()
{
    return mBounds;
}

std::uint32_t OrvoWindowImpl::GetID()
{
    return mID;
}

std::uint32_t OrvoWindowImpl::Reserved2()
{
    return 0;
}

// The state is replaced as a whole, not merged: passing kWindowState_Disabled alone also hides the
// window, because the shown bit is missing.
std::uint32_t OrvoWindowImpl::SetState(std::uint32_t inState)
{
    mState = inState;
    mNode->UI_SetDisabled((inState & kWindowState_Disabled) != 0);
    mNode->UI_Show((inState & kWindowState_Shown) != 0);
    return kWindowResult_OK;
}

std::uint32_t OrvoWindowImpl::GetState()
{
    return mState;
}

std::uint32_t OrvoWindowImpl::AddRef()
{
    return ++mCount;
}

// The window deletes itself when the count falls to 0, so it must not be used after that. From a
// count of 2, the first call returns 1 and the second deletes and returns 0.
std::uint32_t OrvoWindowImpl::Release()
{
    if (mCount == 0) return 0;
    if (--mCount != 0) return mCount;
    delete this;
    return 0;
}

std::uint32_t OrvoWindowImpl::SetCallback(OrvoWindowCallback inCallback, void* inContext)
{
    mCallback = inCallback;
    mCallbackContext = inContext;
    return kWindowResult_OK;
}

std::uint32_t OrvoWindowImpl::SetToolTip(const char16_t* inText)
{
    mToolTip = inText ? inText : u"";
    // A row gives its windows the same tip several times while it is made; the toolkit hears only of a new one.
    if (mNode->UI_GetToolTip() != mToolTip) mNode->UI_SetToolTip(mToolTip, kToolTipWidth);
    return kWindowResult_OK;
}

const char16_t* OrvoWindowImpl::GetToolTip()
{
    return mToolTip.c_str();
}

void OrvoWindowImpl::AttachToParent(UI_Node* inParent)
{
    inParent->ChildPushBack(kesui::ui::UI_NodeRef(mNode));
}

void OrvoWindowImpl::DetachFromParent()
{
    if (UI_Node* const parent = mNode->GetParent()) parent->ChildRemove(mNode);
}

// Hide and Show act on the node alone; GetState goes on answering the last stored state.
void OrvoWindowImpl::Hide()
{
    mNode->UI_Hide(true);
}

void OrvoWindowImpl::Show()
{
    mNode->UI_Show(true);
}

void OrvoWindowImpl::ReportPhase(std::uint32_t inPhase, OrvoWindow* inWindow)
{
    if (mCallback) mCallback(inPhase, mCallbackContext, inWindow);
}

const char* PopupException::what() const noexcept
{
    return "Error in UI. Unable to create popup";
}

const char* RadioGroupException::what() const noexcept
{
    return "Error in UI. Unable to create Radio button group";
}

const char* SliderException::what() const noexcept
{
    return "Error in UI. Unable to create slider";
}

} // namespace Orvo

// No exception crosses this C interface. If construction fails, outWindow receives null while the
// result is still OK, so the pointer tells whether there is a window.
extern "C" std::uint32_t OrvoCreateWindow(Orvo::OrvoWindow** outWindow, void* inOwner, std::uint32_t inID)
{
    if (!outWindow) return Orvo::kWindowResult_BadArgument;
    try {
        *outWindow = new Orvo::OrvoWindowImpl(inID, inOwner);
    } catch (...) {
        *outWindow = nullptr;
    }
    return Orvo::kWindowResult_OK;
}
