/*
 * Declares a push button that is the window interface and the toolkit control in one object.
 */
#pragma once

#include "OrvoKindWindow.h"
#include "orvowindow/OrvoButtonWindow.h"

#include "kesui/controls/Buttons.h"

namespace Orvo {

/// A push button; its click callback runs under the busy cursor.
class OrvoButtonWindowImpl : public OrvoKindWindow<OrvoButtonWindow, kesui::controls::UI_TextButton>
{
public:
    OrvoButtonWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent);
    ~OrvoButtonWindowImpl() override;

    std::uint32_t SetText(const char16_t* inText) override;
    const char16_t* GetText() override;
    std::uint32_t SetClickCallback(OrvoButtonCallback inCallback, void* inContext) override;

    virtual void OnButtonChanged(const kesui::controls::UI_ChangeMessage& inMessage);

private:
    // Backs the pointer that GetText returns, so a later SetText may invalidate that pointer.
    std::u16string mText;
    OrvoButtonCallback mClick = nullptr;
    // Passed back to the callback as it came; this class does not free it.
    void* mClickContext = nullptr;
};

} // namespace Orvo
