/*
 * Shows a set of radio buttons in two columns and keeps exactly one selection for them. Each
 * button is a child control with its own inner window, and the group stores button, window and
 * item at the same index in three vectors. A finished click goes from the button through its
 * callback to OnButtonClicked, which finds the item by its data, updates the button values and
 * then calls the group's change callback. Adding a button lays out the whole group again and
 * reapplies the stored selection.
 */
#include "OrvoRadioButtonGroupWindowImpl.h"

#include "orvowindow/WindowExceptions.h"

#include <cmath>

namespace Orvo {

using kesui::controls::UI_ChangeMessage;
using kesui::ui::ChangePhase;

namespace {
// Upper limit for a row: taller rows are cut to this height, while shorter ones are kept as they
// are.
constexpr float kButtonRowHeight = 14;
constexpr int kToolTipWidth = 400;
} // namespace

OrvoRadioButtonWindowImpl::OrvoRadioButtonWindowImpl(std::uint32_t inGroupID, std::uint64_t inData)
    : mData(inData), mGroupID(inGroupID)
{
    UI_Show(true);
    SetWantsKeyboardFocus(true);
    SetCustomFontSize(kesui::ui::GetFontSize(0));
    NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
        // Only the finishing phase counts, so one click is reported once and not for each phase. A
        // button without a parent, such as one already removed from its group, reports nothing.
        if (inMessage.GetPhase() != ChangePhase::kFinish || !UI_Node::GetParent()) return;
        if (mClick) mClick(mData, mGroupID, 1, mClickContext);
    });
}

OrvoRadioButtonWindowImpl::~OrvoRadioButtonWindowImpl() = default;

void OrvoRadioButtonWindowImpl::SetClickCallback(ClickCallback inCallback, void* inContext)
{
    mClick = inCallback;
    mClickContext = inContext;
}

OrvoRadioButtonGroupWindowImpl::OrvoRadioButtonGroupWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent)
    : OrvoKindWindow(inID, inParent, false), mID(inID)
{
    Attach(inParent);
    UI_Show(true);
    SetWantsKeyboardFocus(true);
}

OrvoRadioButtonGroupWindowImpl::~OrvoRadioButtonGroupWindowImpl()
{
    // The buttons hold a bare pointer to this group as their click context, so they are removed
    // while the group still exists.
    DeleteAllButtons();
}

kesui::ui::UI_Node* OrvoRadioButtonGroupWindowImpl::GetParent()
{
    // The qualified name reaches the node's own method; the bare name would call this one again
    // without end.
    return UI_Node::GetParent();
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::SetBounds(const OrvoRect* inBounds)
{
    if (!inBounds) return kWindowResult_BadArgument;
    mBounds = *inBounds;
    Inner().SetBounds(&mBounds);
    const std::size_t count = mButtons.size();
    // Without buttons there are no rows, and the division below would be by zero.
    if (count == 0) return kWindowResult_OK;
    // Rounded up, so 5 buttons take 3 rows. In bounds of 200 by 60 a row is 20 high, which gives
    // an offset of 3 and a height of 14. Button 3 then lies in column 1 and row 1, from (100, 17)
    // to (200, 31).
    const std::size_t rows = (count + 1) / 2;
    float rowHeight = std::floor(mBounds.Height() / float(rows));
    const float columnWidth = std::floor(mBounds.Width() * 0.5f);
    float rowOffset = 0;
    if (rowHeight > kButtonRowHeight) {
        rowOffset = std::floor((rowHeight - kButtonRowHeight) * 0.5f);
        rowHeight = kButtonRowHeight;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const float x = std::floor(float(i % 2) * columnWidth);
        const float y = std::floor(float(i / 2) * rowHeight + rowOffset);
        const OrvoRect place{x, y, x + columnWidth, y + rowHeight};
        mButtonWindows[i]->SetBounds(&place);
    }
    return kWindowResult_OK;
}

OrvoRect OrvoRadioButtonGroupWindowImpl::GetBounds()
{
    return mBounds;
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::GetID()
{
    return mID;
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::Reserved2()
{
    return mButtons.empty() ? 0 : Inner().Reserved2();
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::SetState(std::uint32_t inState)
{
    // Kept as well as handed on, because AddButton gives this state to buttons that are added
    // later.
    mState = inState;
    Inner().SetState(inState);
    for (const auto& window : mButtonWindows)
        window->SetState(inState);
    return kWindowResult_OK;
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::GetState()
{
    return mState;
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::SetCallback(OrvoWindowCallback inCallback, void* inContext)
{
    mCallback = inCallback;
    mCallbackContext = inContext;
    Inner().SetCallback(inCallback, inContext);
    for (const auto& window : mButtonWindows)
        window->SetCallback(inCallback, inContext);
    return kWindowResult_OK;
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::SetToolTip(const char16_t* inText)
{
    // Null clears the tool tip. The stored text is also what a later button receives in AddButton.
    mToolTip = inText ? inText : u"";
    Inner().SetToolTip(mToolTip.c_str());
    for (const auto& window : mButtonWindows)
        window->SetToolTip(mToolTip.c_str());
    return kWindowResult_OK;
}

const char16_t* OrvoRadioButtonGroupWindowImpl::GetToolTip()
{
    return mToolTip.c_str();
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::AddButton(const char16_t* inText, std::uint64_t inData)
{
    if (!inText) return kWindowResult_BadArgument;
    mItems.push_back(std::make_unique<OrvoRadioButtonItem>(OrvoRadioButtonItem{inText, inData}));
    const auto button = kesui::ui::MakeNode<OrvoRadioButtonWindowImpl>(mID, inData);
    ChildPushBack(button);
    button->UI_Show(true);
    button->UI_SetToolTip(mToolTip, kToolTipWidth);
    mButtons.push_back(button);
    // The data alone does not identify the group, so this is passed as the context that
    // OnButtonClicked casts back.
    button->SetClickCallback(&OnButtonClicked, this);
    mButtonWindows.emplace_back(new OrvoWindowImpl(0, button.get()));
    mButtonWindows.back()->SetState(mState);
    button->SetText(mItems.back()->mText);
    const OrvoRect bounds = mBounds;
    // The new count can change the number of rows, as from 2 buttons to 3, so all buttons are
    // placed again.
    SetBounds(&bounds);
    // Sets the value of the new button too, so that it agrees with the existing selection. With
    // nothing selected there is nothing to reapply.
    if (mSelection >= 0) SetSelection(std::uint32_t(mSelection));
    return kWindowResult_OK;
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::AppendButton(const OrvoRadioButtonItem* inItem)
{
    if (!inItem) return kWindowResult_BadArgument;
    return AddButton(inItem->mText.c_str(), inItem->mData);
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::GetButtonCount()
{
    return std::uint32_t(mItems.size());
}

const OrvoRadioButtonItem* OrvoRadioButtonGroupWindowImpl::GetButton(std::uint32_t inIndex)
{
    return inIndex < mItems.size() ? mItems[inIndex].get() : nullptr;
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::DeleteAllButtons()
{
    mItems.clear();
    // The windows were made from bare button pointers, so they go before the buttons. mButtons is
    // cleared last because the loop still needs it to remove the children.
    mButtonWindows.clear();
    for (const auto& button : mButtons)
        ChildRemove(button.get());
    mButtons.clear();
    mSelection = -1;
    return kWindowResult_OK;
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::SetSelection(std::uint32_t inIndex)
{
    if (inIndex >= mItems.size()) return kWindowResult_IndexOutOfRange;
    mSelection = inIndex;
    // Writes every button, which clears the former selection in the same pass. The change callback
    // is not called from here, only after a click.
    for (std::size_t i = 0; i < mButtons.size(); ++i)
        mButtons[i]->SetValue(i == inIndex);
    return kWindowResult_OK;
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::SelectByData(std::uint64_t inData)
{
    // The first match wins. Data should be unique within a group, since clicks are resolved here
    // as well: with 7 at indices 0 and 2, a click on either selects index 0.
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i]->mData == inData) return SetSelection(std::uint32_t(i));
    return kWindowResult_NotFound;
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::SetButtonText(std::uint32_t inIndex, const char16_t* inText)
{
    if (inIndex >= mItems.size()) return kWindowResult_IndexOutOfRange;
    if (!inText) return kWindowResult_BadArgument;
    mItems[inIndex]->mText = inText;
    // The item and the visible button each have the text, so both are updated.
    mButtons[inIndex]->SetText(mItems[inIndex]->mText);
    return kWindowResult_OK;
}

const char16_t* OrvoRadioButtonGroupWindowImpl::GetButtonText(std::uint32_t inIndex)
{
    return inIndex < mItems.size() ? mItems[inIndex]->mText.c_str() : nullptr;
}

const OrvoRadioButtonItem* OrvoRadioButtonGroupWindowImpl::GetSelectedButton()
{
    if (mSelection < 0 || std::size_t(mSelection) >= mItems.size()) return nullptr;
    return mItems[std::size_t(mSelection)].get();
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::GetSelection()
{
    // The unsigned result cannot hold -1, so all bits set stands for no selection.
    return mSelection < 0 ? 0xFFFFFFFF : std::uint32_t(mSelection);
}

std::uint32_t OrvoRadioButtonGroupWindowImpl::SetChangeCallback(OrvoRadioButtonGroupCallback inCallback,
                                                                void* inContext)
{
    mChange = inCallback;
    mChangeContext = inContext;
    return kWindowResult_OK;
}

void OrvoRadioButtonGroupWindowImpl::OnButtonClicked(std::uint64_t inData, std::uint32_t, std::uint32_t,
                                                     void* inContext)
{
    auto* const group = static_cast<OrvoRadioButtonGroupWindowImpl*>(inContext);
    // The change callback may release the group.
    const kesui::ui::UI_NodeRef keep(group);
    // The selection is updated first, so the callback can read the new one from the group. It is
    // called even when the clicked button was already selected.
    group->SelectByData(inData);
    if (group->mChange) group->mChange(group, group->mChangeContext);
}

std::uint32_t CreateRadioButtonGroupWindow(OrvoRadioButtonGroupWindow** outWindow, std::uint32_t inID,
                                           kesui::ui::UI_Node* inParent)
{
    return CreateKindWindowOrThrow<OrvoRadioButtonGroupWindowImpl, RadioGroupException>(outWindow, inID, inParent);
}

} // namespace Orvo
