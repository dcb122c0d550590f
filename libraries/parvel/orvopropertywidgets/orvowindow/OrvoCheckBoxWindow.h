#pragma once

#include "orvowindow/OrvoWindow.h"

namespace Orvo {

class OrvoCheckBoxWindow;
using OrvoCheckBoxCallback = std::uint32_t (*)(OrvoCheckBoxWindow* inWindow, void* inContext);

/// A check box with a text. The box is never drawn taller than 14.
class OrvoCheckBoxWindow : public OrvoWindow
{
public:
    /// No callback.
    virtual std::uint32_t SetValue(bool inValue) = 0;
    virtual bool GetValue() = 0;
    /// 0xA01501F6 for null.
    virtual std::uint32_t SetText(const char16_t* inText) = 0;
    virtual const char16_t* GetText() = 0;
    /// Called after a user click, with the value already stored.
    virtual std::uint32_t SetChangeCallback(OrvoCheckBoxCallback inCallback, void* inContext) = 0;

protected:
    ~OrvoCheckBoxWindow() = default;
};

/// As CreateButtonWindow.
std::uint32_t CreateCheckBoxWindow(OrvoCheckBoxWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent);

} // namespace Orvo
