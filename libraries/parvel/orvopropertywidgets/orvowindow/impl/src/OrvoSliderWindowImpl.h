#pragma once

#include "OrvoRangeWindow.h"
#include "orvowindow/OrvoSliderWindow.h"

#include "kesui/controls/Choices.h"

namespace Orvo {

/// A horizontal slider of doubles; dragged values are clamped to the stored range.
class OrvoSliderWindowImpl : public OrvoRangeWindow<OrvoSliderWindow, kesui::controls::UI_Slider>
{
public:
    OrvoSliderWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent);
    ~OrvoSliderWindowImpl() override;

    std::uint32_t SetBounds(const OrvoRect* inBounds) override;
    std::uint32_t SetMinValue(double inMinimum) override;
    std::uint32_t SetMaxValue(double inMaximum) override;
    std::uint32_t SetValue(double inValue) override;

    bool UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent) override;

private:
    void OnSliderChanged(const kesui::controls::UI_ChangeMessage& inMessage);
    void CancelDrag();

    /// A drag is under way; mDragStart is the value it began at.
    bool mDragging = false;
    /// Escape cancelled the drag under way: the rest of it is ignored.
    bool mDragCancelled = false;
    double mDragStart = 50;
};

} // namespace Orvo
