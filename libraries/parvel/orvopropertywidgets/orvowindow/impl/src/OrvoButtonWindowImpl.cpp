/*
 * Turns a finished user change of the toolkit's text button into one call of the stored click
 * callback, which receives the button and the caller's context.
 */
#include "OrvoButtonWindowImpl.h"

#include "WaitCursorScope.h"

namespace Orvo {

using kesui::controls::UI_ChangeMessage;
using kesui::ui::ChangePhase;

OrvoButtonWindowImpl::OrvoButtonWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent)
    : OrvoKindWindow(inID, inParent)
{
    UI_TextButton::SetText(mText);
    Attach(inParent);
    SetWantsKeyboardFocus(true);
    NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) { OnButtonChanged(inMessage); });
}

OrvoButtonWindowImpl::~OrvoButtonWindowImpl() = default;

std::uint32_t OrvoButtonWindowImpl::SetText(const char16_t* inText)
{
    // Null is refused first, because assigning a null pointer to the string is undefined.
    if (!inText) return kWindowResult_BadArgument;
    mText = inText;
    UI_TextButton::SetText(mText);
    return kWindowResult_OK;
}

const char16_t* OrvoButtonWindowImpl::GetText()
{
    return mText.c_str();
}

std::uint32_t OrvoButtonWindowImpl::SetClickCallback(OrvoButtonCallback inCallback, void* inContext)
{
    mClick = inCallback;
    mClickContext = inContext;
    return kWindowResult_OK;
}

void OrvoButtonWindowImpl::OnButtonChanged(const UI_ChangeMessage& inMessage)
{
    // The other phases are skipped, so that one click makes one call; a button without a parent
    // makes none.
    if (!IsAttached() || inMessage.GetPhase() != ChangePhase::kFinish) return;
    const OrvoUI::WaitCursorScope busy(OrvoUI::kCursor_Busy, OrvoUI::kCursor_Normal);
    // Without a callback the click has no further effect.
    if (mClick) mClick(this, mClickContext);
}

} // namespace Orvo
