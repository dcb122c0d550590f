/*
 * Connects a toolkit text edit to the window interface. mText holds the last text set by the
 * program or finished by the user, and a user edit is reported only when it ends with a different
 * text.
 */
#include "OrvoEditWindowImpl.h"

namespace Orvo {

using kesui::controls::UI_ChangeMessage;
using kesui::ui::ChangePhase;

namespace {
// Each option adds its own style bit; with both false the style is 0, a plain single-line field.
std::uint32_t StyleOf(bool inMultiLine, bool inHiddenInput)
{
    return (inMultiLine ? kesui::controls::UI_TextEdit::kStyle_MultiLine : 0) |
           (inHiddenInput ? kesui::controls::UI_TextEdit::kStyle_HiddenInput : 0);
}
} // namespace

OrvoEditWindowImpl::OrvoEditWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent, bool inMultiLine,
                                       bool inHiddenInput)
    : OrvoKindWindow(inID, inParent, StyleOf(inMultiLine, inHiddenInput), kesui::ui::kAlign_Left),
      mMultiLine(inMultiLine)
{
    Attach(inParent);
    SetMargins(4, 0);
    SetWantsKeyboardFocus(true);
    NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) { OnEditChanged(inMessage); });
}

OrvoEditWindowImpl::~OrvoEditWindowImpl() = default;

std::uint32_t OrvoEditWindowImpl::SetBounds(const OrvoRect* inBounds)
{
    if (!inBounds) return kWindowResult_BadArgument;
    return Inner().SetBounds(inBounds);
}

std::uint32_t OrvoEditWindowImpl::SetText(const char16_t* inText)
{
    if (!inText) return kWindowResult_BadArgument;
    // Recorded as the new reference text: if the user later ends an edit without altering it,
    // OnEditChanged finds it equal and stays silent.
    mText = inText;
    UI_TextEdit::SetValue(mText, false);
    return kWindowResult_OK;
}

const char16_t* OrvoEditWindowImpl::GetText()
{
    return mText.c_str();
}

bool OrvoEditWindowImpl::IsMultiLine()
{
    return mMultiLine;
}

void OrvoEditWindowImpl::SetUserFlag(bool inFlag)
{
    mUserFlag = inFlag;
}

bool OrvoEditWindowImpl::GetUserFlag()
{
    return mUserFlag;
}

std::uint32_t OrvoEditWindowImpl::GetEditKind()
{
    return kEditKind_Text;
}

std::uint32_t OrvoEditWindowImpl::SetUserData(std::uint32_t inData)
{
    mUserData = inData;
    return kWindowResult_OK;
}

std::uint32_t OrvoEditWindowImpl::GetUserData()
{
    return mUserData;
}

std::uint32_t OrvoEditWindowImpl::SetChangeCallback(OrvoEditCallback inCallback, void* inContext)
{
    mChange = inCallback;
    mChangeContext = inContext;
    return kWindowResult_OK;
}

void OrvoEditWindowImpl::OnEditChanged(const UI_ChangeMessage& inMessage)
{
    // Texts that are still being typed are not taken over, so GetText gives the former text until
    // the edit finishes.
    if (!IsAttached() || inMessage.GetPhase() != ChangePhase::kFinish) return;
    std::u16string text = UI_TextEdit::GetValue();
    // Going from "abc" to "abcd" and back before finishing is no change and makes no call.
    if (text == mText) return;
    // Stored before the call, so that the callback reads the new text through GetText.
    mText = std::move(text);
    if (mChange) mChange(this, mChangeContext);
}

} // namespace Orvo
