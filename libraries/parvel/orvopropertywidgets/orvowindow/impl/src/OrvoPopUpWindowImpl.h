#pragma once

#include "OrvoKindWindow.h"
#include "orvowindow/OrvoPopUpWindow.h"

#include "kesui/controls/Choices.h"

#include <memory>
#include <vector>

namespace Orvo {

/// A popup whose entries stand one to one, in order, with the control's. Views that need no factory construct it
/// directly, with the id and the parent; it then holds the caller's reference like a factory's window.
class OrvoPopUpWindowImpl : public OrvoKindWindow<OrvoPopUpWindow, kesui::controls::UI_Popup>
{
public:
    OrvoPopUpWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent);
    ~OrvoPopUpWindowImpl() override;

    std::uint32_t SetBounds(const OrvoRect* inBounds) override;
    std::uint32_t AddItem(const char16_t* inText, std::uint64_t inData, bool inSeparator) override;
    std::uint32_t AppendItem(const OrvoPopUpItem* inItem) override;
    std::uint32_t InsertItem(const OrvoPopUpItem* inItem, std::uint32_t inIndex) override;
    std::uint32_t DeleteItem(std::uint32_t inIndex) override;
    std::uint32_t GetItemCount() override;
    const OrvoPopUpItem* GetItem(std::uint32_t inIndex) override;
    std::uint32_t DeleteAllItems() override;
    std::uint32_t SetSelection(std::uint32_t inIndex) override;
    std::uint32_t SelectByData(std::uint32_t inData) override;
    std::uint32_t SetItemText(std::uint32_t inIndex, const char16_t* inText) override;
    const char16_t* GetItemText(std::uint32_t inIndex) override;
    const OrvoPopUpItem* GetSelectedItem() override;
    std::uint32_t GetSelection() override;
    std::uint32_t FindItem(const char16_t* inText) override;
    std::uint32_t SetChangeCallback(OrvoPopUpCallback inCallback, void* inContext) override;

    virtual void OnPopUpChanged(const kesui::controls::UI_ChangeMessage& inMessage);

private:
    std::int64_t mSelection = -1;
    std::vector<std::unique_ptr<OrvoPopUpItem>> mItems;
    OrvoPopUpCallback mChange = nullptr;
    void* mChangeContext = nullptr;
};

} // namespace Orvo
