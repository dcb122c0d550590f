#pragma once

#include "orvowindow/OrvoWindow.h"

namespace Orvo {

class OrvoButtonWindow;
using OrvoButtonCallback = std::uint32_t (*)(OrvoButtonWindow* inWindow, void* inContext);

/// A push button with a text. Its click callback runs under the busy cursor.
class OrvoButtonWindow : public OrvoWindow
{
public:
    /// 0xA01501F6 for null.
    virtual std::uint32_t SetText(const char16_t* inText) = 0;
    virtual const char16_t* GetText() = 0;
    virtual std::uint32_t SetClickCallback(OrvoButtonCallback inCallback, void* inContext) = 0;

protected:
    ~OrvoButtonWindow() = default;
};

/// 0 and the window in *outWindow (one reference, the caller's); 0xA01501F6 for a null out pointer; 0xA0150226
/// with a null window when it could not be built.
std::uint32_t CreateButtonWindow(OrvoButtonWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent);

} // namespace Orvo
