#pragma once

#include "Tov/Exception.h"
#include "orvowindow/OrvoWindow.h"

#include <cstdint>
#include <utility>

namespace Orvo {

/// One counted reference to a window of the window layer; Release when it goes.
template <class T>
class WindowRef
{
public:
    WindowRef() = default;
    WindowRef(const WindowRef& inOther) : mWindow(inOther.mWindow)
    {
        if (mWindow) mWindow->AddRef();
    }
    WindowRef& operator=(const WindowRef&) = delete;
    ~WindowRef() { Reset(); }

    /// Takes over a reference that the caller owned.
    void Adopt(T* inWindow)
    {
        Reset();
        mWindow = inWindow;
    }
    /// Adds a reference of its own.
    void Share(T* inWindow)
    {
        if (inWindow) inWindow->AddRef();
        Adopt(inWindow);
    }
    void Reset()
    {
        if (auto* window = std::exchange(mWindow, nullptr)) window->Release();
    }

    T* Get() const { return mWindow; }
    T* operator->() const
    {
        if (!mWindow) Tov::ThrowNullInterface();
        return mWindow;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return mWindow != nullptr; }

private:
    T* mWindow = nullptr;
};

/// A window factory's result with the window it gave. A factory that answers 0 without a window counts as a failure
/// of the layer; so does one that throws because the control could not be built.
template <class T, class Factory>
std::uint32_t MakeWindow(WindowRef<T>& outWindow, Factory&& inFactory)
{
    T* window = nullptr;
    std::uint32_t result = kWindowResult_NotCreated;
    try {
        result = inFactory(&window);
    } catch (const Tov::Exception&) {
        return kWindowResult_NotCreated;
    }
    outWindow.Adopt(window);
    if (result == kWindowResult_OK && !window) return kWindowResult_NotCreated;
    return result;
}

/// The rectangle as a pointer the window layer takes.
inline std::uint32_t PlaceWindow(OrvoWindow& inWindow, float inLeft, float inTop, float inRight, float inBottom)
{
    const OrvoRect bounds{inLeft, inTop, inRight, inBottom};
    return inWindow.SetBounds(&bounds);
}

} // namespace Orvo
