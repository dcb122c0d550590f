#pragma once

#include "OrvoKindWindow.h"

namespace Orvo {

/// What the number field and the slider share: their own copies of the range and the value, which the getters
/// answer, and the two callbacks of a value that is dragged: tracking while it moves, changed when it ends. A new
/// state repaints the control at once.
template <class Interface, class Control>
class OrvoRangeWindow : public OrvoKindWindow<Interface, Control>
{
public:
    using Callback = std::uint32_t (*)(Interface* inWindow, void* inContext);
    using OrvoKindWindow<Interface, Control>::OrvoKindWindow;

    std::uint32_t SetState(std::uint32_t inState) override { return this->SetStateAndRepaint(inState); }
    double GetMinValue() override { return mMinimum; }
    double GetMaxValue() override { return mMaximum; }
    double GetValue() override { return mValue; }
    std::uint32_t SetValueChangedCallback(Callback inCallback, void* inContext) override
    {
        mChanged = inCallback;
        mChangedContext = inContext;
        return kWindowResult_OK;
    }
    std::uint32_t SetValueTrackingCallback(Callback inCallback, void* inContext) override
    {
        mTracking = inCallback;
        mTrackingContext = inContext;
        return kWindowResult_OK;
    }

protected:
    void CallChanged()
    {
        if (mChanged) mChanged(this, mChangedContext);
    }
    void CallTracking()
    {
        if (mTracking) mTracking(this, mTrackingContext);
    }

    double mMinimum = 0;
    double mMaximum = 100;
    double mValue = 50;

private:
    Callback mChanged = nullptr;
    void* mChangedContext = nullptr;
    Callback mTracking = nullptr;
    void* mTrackingContext = nullptr;
};

} // namespace Orvo
