#pragma once

#include <cmath>
#include <cstdint>

/// Geometry and the named values of the user-interface framework. Coordinates are floats in device-independent
/// pixels; the screen's scale (1, 1.5, 2) is applied underneath.
namespace kesui::ui {

struct PointF {
    float x = 0;
    float y = 0;
    bool operator==(const PointF&) const = default;
};

struct SizeF {
    float width = 0;
    float height = 0;
    bool operator==(const SizeF&) const = default;
};

/// A rectangle by its origin and size.
struct RectF {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    static RectF FromEdges(float inLeft, float inTop, float inRight, float inBottom)
    {
        return {inLeft, inTop, inRight - inLeft, inBottom - inTop};
    }
    float Right() const { return left + width; }
    float Bottom() const { return top + height; }
    SizeF Size() const { return {width, height}; }
    bool Contains(PointF inPoint) const
    {
        return inPoint.x >= left && inPoint.x < Right() && inPoint.y >= top && inPoint.y < Bottom();
    }
    /// The same size at 0, 0: a node's rectangle in its own coordinates.
    RectF AtOrigin() const { return {0, 0, width, height}; }
    RectF Inset(float inX, float inY) const { return {left + inX, top + inY, width - 2 * inX, height - 2 * inY}; }
    bool operator==(const RectF&) const = default;
};

/// Edges of a child that move with the parent's right or bottom edge when the parent is resized.
enum Binding : std::uint32_t {
    kBinding_None = 0,
    kBinding_Left = 0x1,   ///< the left edge moves with the parent's right edge
    kBinding_Top = 0x2,    ///< the top edge moves with the parent's bottom edge
    kBinding_Right = 0x4,  ///< the right edge moves with the parent's right edge
    kBinding_Bottom = 0x8, ///< the bottom edge moves with the parent's bottom edge
    /// Inside a cell of a tree row: fill the cell's height, centred vertically.
    kBinding_CellFill = 0x10,
    /// Inside a cell of a tree row: keep the size, centred vertically.
    kBinding_CellCentre = 0x20,
};

/// What changed about a node, as UI_Node::UI_NodeChanged reports it.
enum NodeChange : std::uint32_t {
    kNodeChange_Shown = 3, ///< the node's own flag turned to shown
};

/// What a pointer did, by meaning.
enum class PointerAction {
    kPress,   ///< a button went down
    kRelease, ///< a button went up
    kClick,   ///< a press and release on the same node; see MouseEvent::clickCount
    kMove,    ///< moved with no button down
    kDrag,    ///< moved with a button down
    kWheel,   ///< the wheel turned
    kLeave,   ///< the pointer left the node
};

enum MouseButton : std::uint32_t {
    kMouseButton_None = 0,
    kMouseButton_Primary = 1,
    kMouseButton_Secondary = 2,
    kMouseButton_Middle = 3,
};

/// Modifier bits of mouse and keyboard events.
enum Modifier : std::uint32_t {
    kModifier_None = 0,
    kModifier_Shift = 0x1,
    kModifier_Ctrl = 0x4,
    kModifier_Alt = 0x10,
    kModifier_Meta = 0x40,
};

/// Key codes of keyboard events. Printable keys report the character in KeyboardEvent::text and code kKey_Other.
enum KeyCode : std::uint32_t {
    kKey_Other = 0,
    kKey_Space = 1,
    kKey_Return = 2,
    kKey_Escape = 3,
    kKey_Tab = 4,
    kKey_Backspace = 5,
    kKey_Delete = 6,
    kKey_F2 = 8,
    kKey_PageUp = 34,
    kKey_PageDown = 35,
    kKey_Home = 36,
    kKey_End = 37,
    kKey_Left = 42,
    kKey_Right = 43,
    kKey_Up = 44,
    kKey_Down = 45,
};

using KeyboardCode = KeyCode;

enum class KeyEventKind : std::uint32_t {
    kDown = 1,
    kUp = 2,
};

/// Why a node gains the keyboard focus.
enum FocusReason : std::uint32_t {
    kFocus_Other = 0,
    kFocus_Tab = 1,
    kFocus_Mouse = 2,
    kFocus_Program = 3,
};

/// Cursor ids of the resource manager. Ids from 1000 up are free for registered cursors.
enum CursorID : std::int32_t {
    kCursor_Arrow = 0,
    kCursor_Busy = 2,
    kCursor_IBeam = 3,
    kCursor_PointingHand = 4,
    kCursor_SplitLeftRight = 10,
    kCursor_SplitUpDown = 11,
    kCursor_OpenHand = 13,
    kCursor_ClosedHand = 14,
};

/// Horizontal alignment of text.
enum Alignment : std::uint32_t {
    kAlign_Left = 0,
    kAlign_Centre = 1,
    kAlign_Right = 2,
};

/// Where a text that does not fit loses its characters.
enum Truncation : std::uint32_t {
    kTruncate_None = 0,
    kTruncate_End = 2,
    kTruncate_Middle = 3,
};

/// Phases of a change message.
enum class ChangePhase : std::uint32_t {
    kBegin = 0,    ///< an interactive change begins
    kContinue = 1, ///< it goes on: the value is being dragged or typed
    kFinish = 2,   ///< it finished; also every programmatic change
    kCancel = 3,   ///< it was cancelled and the value is back where it began
};

/// Sizes of the compact layout.
inline constexpr float kRowHeight = 20;
inline constexpr float kSmallRowHeight = 17;
inline constexpr float kCheckBoxSize = 14;

} // namespace kesui::ui
