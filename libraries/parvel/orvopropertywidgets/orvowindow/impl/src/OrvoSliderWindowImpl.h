#pragma once

#include "OrvoKindWindow.h"
#include "orvowindow/OrvoSliderWindow.h"

#include "kesui/controls/Choices.h"

namespace Orvo {

/// A horizontal slider of doubles; dragged values are clamped to the stored range.
class OrvoSliderWindowImpl : public OrvoKindWindow<OrvoSliderWindow, kesui::controls::UI_Slider>
{
public:
    OrvoSliderWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent);
    ~OrvoSliderWindowImpl() override;

    std::uint32_t SetBounds(const OrvoRect* inBounds) override;
    std::uint32_t SetState(std::uint32_t inState) override;
    std::uint32_t SetMinValue(double inMinimum) override;
    double GetMinValue() override;
    std::uint32_t SetMaxValue(double inMaximum) override;
    double GetMaxValue() override;
    std::uint32_t SetValue(double inValue) override;
    double GetValue() override;
    std::uint32_t SetValueChangedCallback(OrvoSliderCallback inCallback, void* inContext) override;
    std::uint32_t SetValueTrackingCallback(OrvoSliderCallback inCallback, void* inContext) override;

    bool UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent) override;

private:
    void OnSliderChanged(const kesui::controls::UI_ChangeMessage& inMessage);
    void CancelDrag();

    double mMinimum = 0;
    double mMaximum = 100;
    double mValue = 50;
    /// A drag is under way; mDragStart is the value it began at.
    bool mDragging = false;
    /// Escape cancelled the drag under way: the rest of it is ignored.
    bool mDragCancelled = false;
    double mDragStart = 50;
    OrvoSliderCallback mChanged = nullptr;
    void* mChangedContext = nullptr;
    OrvoSliderCallback mTracking = nullptr;
    void* mTrackingContext = nullptr;
};

} // namespace Orvo
