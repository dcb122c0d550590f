/*
 * Backs a pop-up menu window with a framework pop-up control and a parallel list of items that
 * hold text, a data value and a separator flag. Index i in mItems has to mean entry i in the
 * control, so adding, inserting and deleting change both. Selection travels two ways: callers set
 * it through SetSelection, while a change made in the control arrives at OnPopUpChanged, which
 * updates mSelection and then calls the stored callback. Comparing the control's value with
 * mSelection is what keeps the two ways apart.
 */
#include "OrvoPopUpWindowImpl.h"

#include "orvowindow/WindowExceptions.h"

namespace Orvo {

using kesui::controls::UI_ChangeMessage;
using kesui::controls::UI_Popup;

OrvoPopUpWindowImpl::OrvoPopUpWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent)
    : OrvoKindWindow(inID, inParent, 0, false)
{
    Attach(inParent);
    SetCustomFontSize(kesui::ui::GetFontSize(0));
    SetWantsKeyboardFocus(true);
    // OnPopUpChanged is virtual, so a change reported later reaches a subclass's override.
    NotifyWhenChanged([this](const UI_ChangeMessage& inMessage) { OnPopUpChanged(inMessage); });
}

OrvoPopUpWindowImpl::~OrvoPopUpWindowImpl() = default;

std::uint32_t OrvoPopUpWindowImpl::SetBounds(const OrvoRect* inBounds)
{
    if (!inBounds) return kWindowResult_BadArgument;
    return Inner().SetBounds(inBounds);
}

std::uint32_t OrvoPopUpWindowImpl::AddItem(const char16_t* inText, std::uint64_t inData, bool inSeparator)
{
    // Null text is accepted for a separator only and is stored as an empty string.
    if (!inText && !inSeparator) return kWindowResult_BadArgument;
    auto item = std::make_unique<OrvoPopUpItem>(OrvoPopUpItem{inText ? inText : u"", inData, inSeparator});
    // Text can also make a separator: kPopUpSeparatorText is replaced by an empty string and the
    // flag, so the control gets an empty entry even when inSeparator is false.
    if (item->mText == kPopUpSeparatorText) {
        item->mText.clear();
        item->mSeparator = true;
    }
    UI_Popup::AppendItem(inSeparator ? std::u16string() : item->mText);
    mItems.push_back(std::move(item));
    return kWindowResult_OK;
}

std::uint32_t OrvoPopUpWindowImpl::AppendItem(const OrvoPopUpItem* inItem)
{
    if (!inItem) return kWindowResult_BadArgument;
    return AddItem(inItem->mText.c_str(), inItem->mData, inItem->mSeparator);
}

std::uint32_t OrvoPopUpWindowImpl::InsertItem(const OrvoPopUpItem* inItem, std::uint32_t inIndex)
{
    if (!inItem || (inItem->mText.empty() && !inItem->mSeparator)) return kWindowResult_BadArgument;
    // An index at or past the end appends instead of failing: with 3 items, 3 and 9 both put the
    // new one at index 3.
    if (inIndex >= mItems.size()) return AppendItem(inItem);
    mItems.insert(mItems.begin() + inIndex, std::make_unique<OrvoPopUpItem>(*inItem));
    // For an insertion before the end the control is given the whole list again in the order of
    // mItems, with separators as empty strings, so that positions still match.
    std::vector<std::u16string> texts;
    texts.reserve(mItems.size());
    for (const auto& item : mItems)
        texts.push_back(item->mSeparator ? std::u16string() : item->mText);
    SetItems(texts);
    return kWindowResult_OK;
}

std::uint32_t OrvoPopUpWindowImpl::DeleteItem(std::uint32_t inIndex)
{
    if (inIndex >= mItems.size()) return kWindowResult_IndexOutOfRange;
    UI_Popup::DeleteItem(inIndex);
    mItems.erase(mItems.begin() + inIndex);
    return kWindowResult_OK;
}

std::uint32_t OrvoPopUpWindowImpl::GetItemCount()
{
    return std::uint32_t(mItems.size());
}

const OrvoPopUpItem* OrvoPopUpWindowImpl::GetItem(std::uint32_t inIndex)
{
    // Items are held by unique_ptr, so this pointer survives growth of the vector and ends when
    // the item is deleted.
    return inIndex < mItems.size() ? mItems[inIndex].get() : nullptr;
}

std::uint32_t OrvoPopUpWindowImpl::DeleteAllItems()
{
    mItems.clear();
    // Reset before the control is emptied, so a change it reports with value -1 counts as already
    // known and calls nothing.
    mSelection = -1;
    UI_Popup::DeleteAllItems();
    return kWindowResult_OK;
}

std::uint32_t OrvoPopUpWindowImpl::SetSelection(std::uint32_t inIndex)
{
    if (inIndex >= mItems.size()) return kWindowResult_IndexOutOfRange;
    // Stored first, so that the change the control reports calls nothing.
    mSelection = inIndex;
    UI_Popup::SetValue(int(inIndex));
    return kWindowResult_OK;
}

std::uint32_t OrvoPopUpWindowImpl::SelectByData(std::uint32_t inData)
{
    // The first match wins. The argument has 32 bits and the items hold 64, so an item with data
    // 0x100000005 is not found by 5.
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i]->mData == std::uint64_t(inData)) return SetSelection(std::uint32_t(i));
    return kWindowResult_NotFound;
}

std::uint32_t OrvoPopUpWindowImpl::SetItemText(std::uint32_t inIndex, const char16_t* inText)
{
    if (inIndex >= mItems.size()) return kWindowResult_IndexOutOfRange;
    if (!inText) return kWindowResult_BadArgument;
    mItems[inIndex]->mText = inText;
    return kWindowResult_OK;
}

const char16_t* OrvoPopUpWindowImpl::GetItemText(std::uint32_t inIndex)
{
    return inIndex < mItems.size() ? mItems[inIndex]->mText.c_str() : nullptr;
}

const OrvoPopUpItem* OrvoPopUpWindowImpl::GetSelectedItem()
{
    if (mSelection < 0 || std::size_t(mSelection) >= mItems.size()) return nullptr;
    return mItems[std::size_t(mSelection)].get();
}

std::uint32_t OrvoPopUpWindowImpl::GetSelection()
{
    return mSelection < 0 ? kPopUpNoSelection : std::uint32_t(mSelection);
}

std::uint32_t OrvoPopUpWindowImpl::FindItem(const char16_t* inText)
{
    // Null searches for the empty text, which also matches a separator stored without text.
    const std::u16string_view text(inText ? inText : u"");
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i]->mText == text) return std::uint32_t(i);
    return kPopUpNoSelection;
}

std::uint32_t OrvoPopUpWindowImpl::SetChangeCallback(OrvoPopUpCallback inCallback, void* inContext)
{
    mChange = inCallback;
    mChangeContext = inContext;
    return kWindowResult_OK;
}

void OrvoPopUpWindowImpl::OnPopUpChanged(const UI_ChangeMessage&)
{
    if (!IsAttached()) return;
    const int value = UI_Popup::GetValue();
    // After SetSelection(2) a report of value 2 ends here. A move to 3 is stored before the
    // callback runs, so the callback already reads 3 from GetSelection.
    if (value == mSelection) return;
    mSelection = value;
    if (mChange) mChange(this, mChangeContext);
}

std::uint32_t CreatePopUpWindow(OrvoPopUpWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent)
{
    return CreateKindWindowOrThrow<OrvoPopUpWindowImpl, PopupException>(outWindow, inID, inParent);
}

} // namespace Orvo
