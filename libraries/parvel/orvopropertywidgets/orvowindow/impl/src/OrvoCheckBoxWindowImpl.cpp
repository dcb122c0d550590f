/*
 * Keeps a check box's value and text beside the toolkit control and reports a finished user change
 * through one stored callback.
 */
#include "OrvoCheckBoxWindowImpl.h"

namespace Orvo {

using kesui::controls::UI_ChangeMessage;
using kesui::ui::ChangePhase;

OrvoCheckBoxWindowImpl::OrvoCheckBoxWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent)
    : OrvoKindWindow(inID, inParent)
{
    UI_Checkbox::SetValue(kUnchecked);
    Attach(inParent);
    SetCustomFontSize(kesui::ui::GetFontSize(0));
    SetWantsKeyboardFocus(true);
    NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) { OnCheckBoxChanged(inMessage); });
}

OrvoCheckBoxWindowImpl::~OrvoCheckBoxWindowImpl() = default;

std::uint32_t OrvoCheckBoxWindowImpl::SetBounds(const OrvoRect* inBounds)
{
    if (!inBounds) return kWindowResult_BadArgument;
    Inner().SetBounds(inBounds);
    // Runs after the inner window has taken the full rectangle, and then shortens the control.
    // Bounds of 100 by 30 give a control of 100 by 14 at the same top left corner, while a height
    // of 10 stays 10.
    if (inBounds->Height() >= kesui::ui::kCheckBoxSize)
        UI_SetLocalRectF({inBounds->left, inBounds->top, inBounds->Width(), kesui::ui::kCheckBoxSize});
    return kWindowResult_OK;
}

std::uint32_t OrvoCheckBoxWindowImpl::SetValue(bool inValue)
{
    // Stored here as well as in the control, as GetValue answers from this copy.
    mValue = inValue;
    UI_Checkbox::SetValue(inValue ? kChecked : kUnchecked);
    return kWindowResult_OK;
}

bool OrvoCheckBoxWindowImpl::GetValue()
{
    return mValue;
}

std::uint32_t OrvoCheckBoxWindowImpl::SetText(const char16_t* inText)
{
    if (!inText) return kWindowResult_BadArgument;
    mText = inText;
    UI_Checkbox::SetText(mText);
    return kWindowResult_OK;
}

const char16_t* OrvoCheckBoxWindowImpl::GetText()
{
    return mText.c_str();
}

std::uint32_t OrvoCheckBoxWindowImpl::SetChangeCallback(OrvoCheckBoxCallback inCallback, void* inContext)
{
    mChange = inCallback;
    mChangeContext = inContext;
    return kWindowResult_OK;
}

void OrvoCheckBoxWindowImpl::OnCheckBoxChanged(const UI_ChangeMessage& inMessage)
{
    if (!IsAttached() || inMessage.GetPhase() != ChangePhase::kFinish) return;
    // Updated before the callback, so that GetValue called from inside it gives the new state. Any
    // state but unchecked counts as true.
    mValue = UI_Checkbox::GetValue() != kUnchecked;
    if (mChange) mChange(this, mChangeContext);
}

} // namespace Orvo
