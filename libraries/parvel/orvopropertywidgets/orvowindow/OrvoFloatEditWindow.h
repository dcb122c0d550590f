#pragma once

#include "orvowindow/OrvoWindow.h"

#include <string>

namespace Orvo {

class OrvoFloatEditWindow;
using OrvoFloatEditCallback = std::uint32_t (*)(OrvoFloatEditWindow* inWindow, void* inContext);

/// A number that is dragged or typed in place. In display-text mode it shows a word in place of the number, and
/// the user may edit that word. The getters answer the window's own copies, not the control's contents.
class OrvoFloatEditWindow : public OrvoWindow
{
public:
    virtual std::uint32_t SetMinValue(double inMinimum) = 0;
    virtual double GetMinValue() = 0;
    /// A maximum of 0 is stored, but the control keeps its previous one.
    virtual std::uint32_t SetMaxValue(double inMaximum) = 0;
    virtual double GetMaxValue() = 0;
    virtual std::uint32_t SetDisplayText(const std::u16string& inText) = 0;
    /// Not clamped; no callback.
    virtual std::uint32_t SetValue(double inValue) = 0;
    virtual double GetValue() = 0;
    /// Shown after the number. The text must not be null.
    virtual std::uint32_t SetUnitLabel(const char16_t* inText) = 0;
    virtual std::uint32_t SetDecimalPlaces(std::uint32_t inPlaces) = 0;
    virtual std::uint32_t GetDecimalPlaces() = 0;
    /// Also sets the modifier factors for the decimal places in force.
    virtual std::uint32_t SetIncrement(double inIncrement) = 0;
    virtual double GetIncrement() = 0;
    /// Once at the end of a change.
    virtual std::uint32_t SetValueChangedCallback(OrvoFloatEditCallback inCallback, void* inContext) = 0;
    /// For each new value while dragging, and after an edited display text.
    virtual std::uint32_t SetValueTrackingCallback(OrvoFloatEditCallback inCallback, void* inContext) = 0;
    /// 0, 1 and 2 reach the control; others are only kept.
    virtual std::uint32_t SetAlignment(std::uint32_t inAlignment) = 0;
    virtual std::uint32_t GetAlignment() = 0;
    /// Turns display-text mode on for good.
    virtual void EnableDisplayText() = 0;
    virtual std::u16string GetDisplayText() = 0;

protected:
    ~OrvoFloatEditWindow() = default;
};

/// As CreateButtonWindow.
std::uint32_t CreateFloatEditWindow(OrvoFloatEditWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent);

/// The value in the native locale; with inFixed in fixed notation with the decimals.
std::u16string FormatNumber(double inValue, bool inFixed, std::uint32_t inDecimals);

} // namespace Orvo
