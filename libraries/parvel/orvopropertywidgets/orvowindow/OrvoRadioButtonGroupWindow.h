#pragma once

#include "orvowindow/OrvoWindow.h"

#include <string>

namespace Orvo {

/// One button of a group.
struct OrvoRadioButtonItem {
    std::u16string mText;
    std::uint64_t mData = 0;
};

class OrvoRadioButtonGroupWindow;
using OrvoRadioButtonGroupCallback = std::uint32_t (*)(OrvoRadioButtonGroupWindow* inWindow, void* inContext);

/// Radio buttons in two columns, filled row by row. A new group is at (0, 0, 100, 18) with state 0: its buttons
/// stay hidden until a state with bit 0 is set.
class OrvoRadioButtonGroupWindow : public OrvoWindow
{
public:
    /// 0xA01501F6 for null.
    virtual std::uint32_t AddButton(const char16_t* inText, std::uint64_t inData) = 0;
    virtual std::uint32_t AppendButton(const OrvoRadioButtonItem* inItem) = 0;
    virtual std::uint32_t GetButtonCount() = 0;
    virtual const OrvoRadioButtonItem* GetButton(std::uint32_t inIndex) = 0;
    virtual std::uint32_t DeleteAllButtons() = 0;
    /// No callback.
    virtual std::uint32_t SetSelection(std::uint32_t inIndex) = 0;
    virtual std::uint32_t SelectByData(std::uint64_t inData) = 0;
    virtual std::uint32_t SetButtonText(std::uint32_t inIndex, const char16_t* inText) = 0;
    virtual const char16_t* GetButtonText(std::uint32_t inIndex) = 0;
    virtual const OrvoRadioButtonItem* GetSelectedButton() = 0;
    /// 0xFFFFFFFF when none.
    virtual std::uint32_t GetSelection() = 0;
    /// Called when the user clicked a button.
    virtual std::uint32_t SetChangeCallback(OrvoRadioButtonGroupCallback inCallback, void* inContext) = 0;

protected:
    ~OrvoRadioButtonGroupWindow() = default;
};

/// As CreateButtonWindow, but a group that could not be built throws RadioGroupException.
std::uint32_t CreateRadioButtonGroupWindow(OrvoRadioButtonGroupWindow** outWindow, std::uint32_t inID,
                                           kesui::ui::UI_Node* inParent);

} // namespace Orvo
