#pragma once

#include "orvowindow/OrvoWindow.h"

namespace Orvo {

class OrvoSliderWindow;
using OrvoSliderCallback = std::uint32_t (*)(OrvoSliderWindow* inWindow, void* inContext);

/// A horizontal slider of doubles, drawn as a band 14 high centred in its rectangle.
class OrvoSliderWindow : public OrvoWindow
{
public:
    virtual std::uint32_t SetMinValue(double inMinimum) = 0;
    virtual double GetMinValue() = 0;
    virtual std::uint32_t SetMaxValue(double inMaximum) = 0;
    virtual double GetMaxValue() = 0;
    /// Clamped to the control's range; no callback.
    virtual std::uint32_t SetValue(double inValue) = 0;
    virtual double GetValue() = 0;
    /// At the end of a drag.
    virtual std::uint32_t SetValueChangedCallback(OrvoSliderCallback inCallback, void* inContext) = 0;
    /// For each value while dragging.
    virtual std::uint32_t SetValueTrackingCallback(OrvoSliderCallback inCallback, void* inContext) = 0;

protected:
    ~OrvoSliderWindow() = default;
};

/// As CreateButtonWindow, but a slider that could not be built throws SliderException.
std::uint32_t CreateSliderWindow(OrvoSliderWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent);

} // namespace Orvo
