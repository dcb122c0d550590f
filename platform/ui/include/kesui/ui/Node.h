#pragma once

#include "kescore/Error.h"
#include "kescore/RefCounted.h"
#include "kesui/skribo/Skribo.h"
#include "kesui/ui/Types.h"

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QWidget;

namespace kesui::ui {

class UI_Node;
using UI_NodeRef = boost::intrusive_ptr<UI_Node>;

struct MouseEvent {
    PointerAction action = PointerAction::kMove;
    /// In the coordinates of the node that receives the event.
    PointF where;
    /// In the coordinates of the root node.
    PointF global;
    MouseButton button = kMouseButton_None;
    /// 1 for a single click, 2 for a double click.
    int clickCount = 0;
    std::uint32_t modifiers = kModifier_None;
    /// Wheel steps, positive away from the user.
    float wheelDelta = 0;
};

struct KeyboardEvent {
    KeyEventKind kind = KeyEventKind::kDown;
    KeyCode code = kKey_Other;
    std::uint32_t modifiers = kModifier_None;
    /// The characters the key types, if any.
    std::u16string text;
    bool autoRepeat = false;

    bool CompareShortcut(KeyCode inCode, std::uint32_t inModifiers) const
    {
        return kind == KeyEventKind::kDown && code == inCode && modifiers == inModifiers;
    }
};

class UI_NodeImpl;

/// A node of the user-interface tree. It owns one widget of the toolkit as its peer; its children are held by
/// counted references, and a node lives while someone holds one (a parent, a caller). A node's identifier is its
/// peer's object name.
///
/// A node may be released inside one of its own event or change handlers: its peer is then hidden and cut off at
/// once, and deleted once the toolkit has left the handler.
class UI_Node : public kescore::utility::RefCountedObject
{
public:
    ~UI_Node() override;

    // Identity and lookup.
    void SetID(std::string_view inID);
    std::string GetID() const;
    /// This node or the first of its descendants, depth first, with the identifier; null when none has it.
    UI_Node* FindNodeByID(std::string_view inID);
    /// The node with the identifier as a T; a missing node or one of another kind throws "Invalid type conversion."
    template <class T>
    T* GetNodeForID(std::string_view inID)
    {
        return kescore::CheckedCast<T>(FindNodeByID(inID));
    }

    // The tree.
    UI_Node* GetParent() const { return mParent; }
    UI_Node* UI_GetRootNode();
    /// Appends a child, taking a reference; a child of another node is moved here.
    void ChildPushBack(const UI_NodeRef& inChild);
    void ChildInsert(std::size_t inIndex, const UI_NodeRef& inChild);
    /// Removes a child and drops the reference: the child may be gone afterwards.
    void ChildRemove(UI_Node* inChild);
    void ChildRemoveAll();
    std::size_t GetChildCount() const;
    UI_Node* GetChild(std::size_t inIndex) const;
    /// -1 when the node is not a child of this one.
    int GetChildIndex(const UI_Node* inChild) const;

    // Geometry.
    /// The rectangle in the parent's coordinates.
    void UI_SetLocalRectF(const RectF& inRect);
    RectF UI_GetLocalRectF() const { return mLocalRect; }
    /// The rectangle in the node's own coordinates: origin 0, 0.
    RectF UI_GetBoundsF() const { return mLocalRect.AtOrigin(); }
    PointF UI_LocalToRoot(PointF inPoint) const;
    /// Edges that follow the parent's right and bottom edges (Binding bits).
    void UI_SetBinding(std::uint32_t inBinding) { mBinding = inBinding; }
    std::uint32_t UI_GetBinding() const { return mBinding; }
    virtual SizeF UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const;

    // State.
    void UI_Show(bool inShow = true);
    void UI_Hide(bool inHide = true) { UI_Show(!inHide); }
    /// The node's own flag.
    bool UI_IsShown() const { return mShown; }
    /// Shown, and so are all its ancestors up to a window.
    bool UI_IsVisible() const;
    void UI_SetDisabled(bool inDisabled);
    bool UI_IsDisabled() const { return mDisabled; }
    /// Not disabled, nor is any ancestor.
    bool UI_IsEnabled() const;
    /// inWidth is the widest the tip may grow, in units, before it wraps.
    void UI_SetToolTip(std::u16string inText, int inWidth = 400);
    const std::u16string& UI_GetToolTip() const { return mToolTip; }
    /// What assistive technology calls a control that shows no text of its own; its tool tip describes it.
    void UI_SetAccessibleName(std::u16string_view inName);
    /// Asks for the node to be drawn again soon.
    void UI_Invalidate();
    /// Draws what was invalidated now.
    void UI_UpdateNow();

    // Keyboard focus. The focus moves through the nodes that want it in the order they were added.
    void SetWantsKeyboardFocus(bool inWants);
    virtual bool UI_WantsKeyboardFocus() const;
    void UI_GainKeyboardFocus(FocusReason inReason = kFocus_Program);
    bool UI_HasKeyboardFocus() const;
    /// The focus given to this node goes to inInner, a node inside it, which then stands for it in the tab order and
    /// shows the focus; UI_HasKeyboardFocus answers for both. Null gives the node its own focus back.
    void UI_PassKeyboardFocusTo(UI_Node* inInner);

    // Cursor, timers, drawing.
    /// The cursor while the pointer is over the node: a CursorID or an id registered with the resource manager.
    void UI_SetCursor(std::int32_t inCursorID);
    /// Calls UI_DoTimerNotify with the id after the time, and again each time with inRepeat.
    void UI_SetTimer(std::uint32_t inTimerID, std::uint32_t inMilliseconds, bool inRepeat = false);
    void UI_RemoveTimer(std::uint32_t inTimerID);
    /// What drawing and measuring for this node need.
    const skribo::SupplierInterface* UI_GetDrawSupplier() const;

    // Hooks, all on the user-interface thread.
    /// Draws the node over what its peer drew. Plain views draw nothing of their own.
    virtual void UI_Draw(skribo::DrawContext& inContext);
    /// True when the event was handled: the toolkit's own handling of the control is then skipped.
    virtual bool UI_DoMouseEvent(const MouseEvent& inEvent);
    virtual bool UI_DoKeyboardEvent(const KeyboardEvent& inEvent);
    /// True when the timer was this node's.
    virtual bool UI_DoTimerNotify(std::uint32_t inTimerID);
    /// The node's size changed; the rectangle is in its own coordinates, at 0, 0.
    virtual void UI_SizeChanged(const RectF& inBounds);
    /// Something about the node changed (a NodeChange); plain nodes do nothing.
    virtual void UI_NodeChanged(std::uint32_t inKind);
    virtual void UI_FocusChanged(bool inGained);
    /// A node inside this one gained the keyboard focus, after its own UI_FocusChanged; every ancestor hears of it,
    /// the nearest first. A scrolling view brings a node that the keyboard reached into view.
    virtual void UI_DescendantFocusGained(UI_Node& inFocused, FocusReason inReason);
    /// The pointer moved over the node: true when the node chose the cursor itself (through the resource manager).
    virtual bool UI_DoCursor(PointF inWhere);
    /// True to be drawn again when the pointer enters or leaves.
    virtual bool UI_InvalidateOnMouseOverChange() const;

    /// The toolkit widget. Only the platform's sources and tests look at it.
    QWidget* GetPeer() const;
    static UI_Node* FromPeer(const QWidget* inPeer);
    /// Expires when the node goes: deferred work holds its node through this.
    std::weak_ptr<const void> UI_WatchLifetime() const;

protected:
    /// Takes ownership of the peer.
    explicit UI_Node(QWidget* inPeer);

    /// Where children's widgets go; the peer itself unless a view keeps its children in an inner widget.
    virtual QWidget* GetChildHost() const;
    /// The peer took a new size from the toolkit (a window the user resized, a cell of a list).
    void TakeSizeFromPeer(float inWidth, float inHeight);
    void LayoutBoundChildren(SizeF inOldSize, SizeF inNewSize);

private:
    friend class UI_NodeImpl;

    void AttachPeer(UI_Node* inParent);
    void DetachPeer();
    void ApplyGeometry();

    std::unique_ptr<UI_NodeImpl> mImpl;
    UI_Node* mParent = nullptr;
    RectF mLocalRect;
    std::uint32_t mBinding = kBinding_None;
    bool mShown = true;
    bool mDisabled = false;
    std::u16string mToolTip;
};

/// A reference that does not keep its node alive, and reports null once the node is gone.
class UI_WeakNodeRef
{
public:
    UI_WeakNodeRef() = default;
    explicit UI_WeakNodeRef(UI_Node* inNode);

    /// The node while it lives, else null.
    UI_Node* Get() const;
    /// A counted reference to the node while it lives, else empty.
    UI_NodeRef Lock() const { return UI_NodeRef(Get()); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::weak_ptr<const void> mWatch;
    UI_Node* mNode = nullptr;
};

/// A plain view: a node that holds and places others, and draws an optional background.
class UI_SubView : public UI_Node
{
public:
    UI_SubView();
    ~UI_SubView() override;

    /// A theme colour id filled behind the children; 0 for none.
    void SetBackgroundColor(std::int32_t inColorID);
    void UI_Draw(skribo::DrawContext& inContext) override;

protected:
    explicit UI_SubView(QWidget* inPeer);

private:
    std::int32_t mBackground = 0;
};

/// The root view of an archived layout.
class UI_TransformSubView : public UI_SubView
{
public:
    UI_TransformSubView();
    ~UI_TransformSubView() override;
};

template <class T, class... Arguments>
boost::intrusive_ptr<T> MakeNode(Arguments&&... inArguments)
{
    return boost::intrusive_ptr<T>(new T(std::forward<Arguments>(inArguments)...));
}

} // namespace kesui::ui
