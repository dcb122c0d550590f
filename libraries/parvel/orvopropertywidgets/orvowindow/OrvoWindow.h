#pragma once

#include "parvel/Export.h"

#include <cstdint>

namespace kesui::ui {
class UI_Node;
}

/// The window layer: small reference-counted wrappers over the framework's controls. A window wraps one control
/// node; callers hold it by interface pointer and its plain reference count, place it with OrvoRect rectangles,
/// switch it with a state word and hear of its changes through function pointers with a context pointer. Windows
/// live on the user-interface thread only.
namespace Orvo {

/// Results of the window layer.
inline constexpr std::uint32_t kWindowResult_OK = 0;
inline constexpr std::uint32_t kWindowResult_IndexOutOfRange = 0xA01501F4;
inline constexpr std::uint32_t kWindowResult_NotFound = 0xA01501F5;
inline constexpr std::uint32_t kWindowResult_BadArgument = 0xA01501F6;
/// A factory could not build its window.
inline constexpr std::uint32_t kWindowResult_NotCreated = 0xA0150226;

/// Bits of the state word; other bits are kept and have no effect.
inline constexpr std::uint32_t kWindowState_Shown = 0x1;
inline constexpr std::uint32_t kWindowState_Disabled = 0x2;

/// Phases given to the generic callback.
inline constexpr std::uint32_t kWindowPhase_Press = 0;
inline constexpr std::uint32_t kWindowPhase_Release = 1;

/// Left, top, right, bottom in the parent's coordinates.
struct OrvoRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    bool operator==(const OrvoRect&) const = default;
};

class OrvoWindow;

/// The generic callback of every window: phase 0 when a mouse button goes down on the control, 1 when it goes up.
using OrvoWindowCallback = std::uint32_t (*)(std::uint32_t inPhase, void* inContext, OrvoWindow* inWindow);

class OrvoOSWindow
{
public:
    virtual kesui::ui::UI_Node* GetNode() = 0;

protected:
    ~OrvoOSWindow() = default;
};

/// The operations every window has. A window is never deleted through this interface: AddRef and Release govern
/// its life, and a window whose count reached 0 must not be used again.
class OrvoWindow : public OrvoOSWindow
{
public:
    /// 0xA01501F6 for a null owner. The layer never uses the owner.
    virtual std::uint32_t SetOwner(void* inOwner) = 0;
    virtual void* GetOwner() = 0;
    /// Keeps nothing; property rows pass their parent.
    virtual std::uint32_t SetParent(void* inParent) = 0;
    virtual kesui::ui::UI_Node* GetParent() = 0;
    virtual std::uint32_t Reserved1() = 0;
    /// 0xA01501F6 for null; kinds may adjust the rectangle (GetBounds tells what they kept).
    virtual std::uint32_t SetBounds(const OrvoRect* inBounds) = 0;
    virtual OrvoRect GetBounds() = 0;
    virtual std::uint32_t GetID() = 0;
    virtual std::uint32_t Reserved2() = 0;
    /// kWindowState_Shown and kWindowState_Disabled; the other bits are kept.
    virtual std::uint32_t SetState(std::uint32_t inState) = 0;
    virtual std::uint32_t GetState() = 0;
    virtual std::uint32_t AddRef() = 0;
    /// At 0 the window leaves its parent and is gone.
    virtual std::uint32_t Release() = 0;
    virtual std::uint32_t SetCallback(OrvoWindowCallback inCallback, void* inContext) = 0;
    /// The text must not be null.
    virtual std::uint32_t SetToolTip(const char16_t* inText) = 0;
    /// Valid until the next SetToolTip.
    virtual const char16_t* GetToolTip() = 0;

protected:
    ~OrvoWindow() = default;
};

} // namespace Orvo

/// A bare window over a plain view of its own, hidden and attached to nothing. Exported unmangled.
extern "C" PARVEL_API std::uint32_t OrvoCreateWindow(Orvo::OrvoWindow** outWindow, void* inOwner, std::uint32_t inID);
