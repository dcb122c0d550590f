#pragma once

#include "RowWidget.h"
#include "WindowRef.h"
#include "orvowindow/OrvoButtonWindow.h"

namespace Orvo {

/// A typed widget with a push button beside its common row: the button is shown, greyed, moved and hidden with the
/// widget, and the widget's rectangle holds both. The widget makes the button and places it in its SetRect.
template <class Interface>
class ButtonRowWidget : public RowWidget<Interface>
{
public:
    std::uint32_t SetState(std::uint32_t inState) override
    {
        mButton->SetState(inState & (kWidgetState_Shown | kWidgetState_Disabled));
        return this->Row().SetState(inState);
    }
    std::uint32_t SetParent(void* inParent) override
    {
        mButton->SetParent(inParent);
        return this->Row().SetParent(inParent);
    }
    std::uint32_t HideLabel() override { return mButton->SetState(0); }
    OrvoRect GetRect() override { return mRect; }

protected:
    WindowRef<OrvoButtonWindow> mButton;
    OrvoRect mRect;
};

} // namespace Orvo
