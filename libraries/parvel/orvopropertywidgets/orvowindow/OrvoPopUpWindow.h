#pragma once

#include "orvowindow/OrvoWindow.h"

#include <string>

namespace Orvo {

/// One entry of a popup.
struct OrvoPopUpItem {
    std::u16string mText; ///< empty for a separator
    std::uint64_t mData = 0;
    bool mSeparator = false;
};

/// An entry added with this text becomes a separator.
inline constexpr char16_t kPopUpSeparatorText[] = u"------------";
/// GetSelection and FindItem without an entry.
inline constexpr std::uint32_t kPopUpNoSelection = 0xFFFFFFFF;

class OrvoPopUpWindow;
using OrvoPopUpCallback = std::uint32_t (*)(OrvoPopUpWindow* inWindow, void* inContext);

/// A popup menu of entries with a text, a 64-bit value and a separator flag, and one selected entry.
class OrvoPopUpWindow : public OrvoWindow
{
public:
    /// 0xA01501F6 for a null text that is no separator.
    virtual std::uint32_t AddItem(const char16_t* inText, std::uint64_t inData, bool inSeparator) = 0;
    virtual std::uint32_t AppendItem(const OrvoPopUpItem* inItem) = 0;
    /// Appends at or past the end.
    virtual std::uint32_t InsertItem(const OrvoPopUpItem* inItem, std::uint32_t inIndex) = 0;
    virtual std::uint32_t DeleteItem(std::uint32_t inIndex) = 0;
    virtual std::uint32_t GetItemCount() = 0;
    virtual const OrvoPopUpItem* GetItem(std::uint32_t inIndex) = 0;
    virtual std::uint32_t DeleteAllItems() = 0;
    /// No callback.
    virtual std::uint32_t SetSelection(std::uint32_t inIndex) = 0;
    /// The first entry whose data equals the value; 0xA01501F5 when none.
    virtual std::uint32_t SelectByData(std::uint32_t inData) = 0;
    /// The control shows the new text after the next InsertItem.
    virtual std::uint32_t SetItemText(std::uint32_t inIndex, const char16_t* inText) = 0;
    virtual const char16_t* GetItemText(std::uint32_t inIndex) = 0;
    virtual const OrvoPopUpItem* GetSelectedItem() = 0;
    virtual std::uint32_t GetSelection() = 0;
    /// Exact comparison; the text must not be null.
    virtual std::uint32_t FindItem(const char16_t* inText) = 0;
    /// Called when the user chose another entry.
    virtual std::uint32_t SetChangeCallback(OrvoPopUpCallback inCallback, void* inContext) = 0;

protected:
    ~OrvoPopUpWindow() = default;
};

/// As CreateButtonWindow, but a popup that could not be built throws PopupException.
std::uint32_t CreatePopUpWindow(OrvoPopUpWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent);

} // namespace Orvo
