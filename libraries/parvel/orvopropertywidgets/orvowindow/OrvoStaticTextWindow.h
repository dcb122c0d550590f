#pragma once

#include "orvowindow/OrvoWindow.h"

#include <boost/function.hpp>

namespace Orvo {

class OrvoStaticTextWindow;
using OrvoStaticTextClickHandler = boost::function<void(OrvoStaticTextWindow*)>;

/// A label. It takes no keyboard focus and handles no keys.
class OrvoStaticTextWindow : public OrvoWindow
{
public:
    /// 0xA01501F6 for null.
    virtual std::uint32_t SetText(const char16_t* inText) = 0;
    virtual const char16_t* GetText() = 0;
    /// The framework's alignment: 0 left, 1 centre, 2 right.
    virtual std::uint32_t SetAlignment(std::uint32_t inAlignment) = 0;
    virtual std::uint32_t GetAlignment() = 0;
    /// Kept for the caller; the control keeps the first alignment.
    virtual std::uint32_t SetSecondAlignment(std::uint32_t inAlignment) = 0;
    virtual std::uint32_t GetSecondAlignment() = 0;
    /// In the library's default font, rounded up.
    virtual float GetTextWidth() = 0;
    virtual float GetLineHeight() = 0;
    virtual void SetMultiLine(bool inMultiLine) = 0;
    virtual bool GetMultiLine() = 0;
    /// Called on a single click; an empty handler removes it.
    virtual void SetClickHandler(const OrvoStaticTextClickHandler& inHandler) = 0;

protected:
    ~OrvoStaticTextWindow() = default;
};

/// As CreateButtonWindow.
std::uint32_t CreateStaticTextWindow(OrvoStaticTextWindow** outWindow, std::uint32_t inID,
                                     kesui::ui::UI_Node* inParent);

} // namespace Orvo
