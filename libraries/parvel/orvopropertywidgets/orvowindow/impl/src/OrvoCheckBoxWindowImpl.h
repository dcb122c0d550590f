/*
 * Declares a check box that joins the window interface to the toolkit's check box and holds its
 * own copy of the value and text.
 */
#pragma once

#include "OrvoKindWindow.h"
#include "orvowindow/OrvoCheckBoxWindow.h"

#include "kesui/controls/Buttons.h"

namespace Orvo {

/// A check box whose box is never taller than 14.
class OrvoCheckBoxWindowImpl : public OrvoKindWindow<OrvoCheckBoxWindow, kesui::controls::UI_Checkbox>
{
public:
    OrvoCheckBoxWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent);
    ~OrvoCheckBoxWindowImpl() override;

    std::uint32_t SetBounds(const OrvoRect* inBounds) override;
    std::uint32_t SetValue(bool inValue) override;
    bool GetValue() override;
    std::uint32_t SetText(const char16_t* inText) override;
    const char16_t* GetText() override;
    std::uint32_t SetChangeCallback(OrvoCheckBoxCallback inCallback, void* inContext) override;

    virtual void OnCheckBoxChanged(const kesui::controls::UI_ChangeMessage& inMessage);

private:
    // GetText returns a pointer into this string, which the next SetText may invalidate.
    std::u16string mText;
    // Follows both SetValue and finished user changes; starts false, matching the unchecked box
    // that the constructor sets.
    bool mValue = false;
    OrvoCheckBoxCallback mChange = nullptr;
    void* mChangeContext = nullptr;
};

} // namespace Orvo
