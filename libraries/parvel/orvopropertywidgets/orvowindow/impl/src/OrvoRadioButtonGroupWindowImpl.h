/*
 * Declares the radio button group window and the button control it is made of. A button knows its
 * data, its group's id and one plain callback, but not the group's type; the group registers
 * itself as that callback's context. The group answers calls from its own stored values and keeps
 * its buttons, their windows and their items in vectors that must stay equal in length and order.
 */
#pragma once

#include "OrvoKindWindow.h"
#include "orvowindow/OrvoRadioButtonGroupWindow.h"

#include "kesui/controls/Buttons.h"

#include <memory>
#include <vector>

namespace Orvo {

/// One button of a group: a child of the group's control that reports a finished click with its data.
class OrvoRadioButtonWindowImpl : public kesui::controls::UI_RadioButton
{
public:
    using ClickCallback = void (*)(std::uint64_t inData, std::uint32_t inGroupID, std::uint32_t inClicks,
                                   void* inContext);

    OrvoRadioButtonWindowImpl(std::uint32_t inGroupID, std::uint64_t inData);
    ~OrvoRadioButtonWindowImpl() override;

    // Replaces the earlier callback; null turns click reports off. The context has to outlive the
    // button or be replaced first, since it is kept as a bare pointer.
    void SetClickCallback(ClickCallback inCallback, void* inContext);

private:
    std::uint64_t mData;
    std::uint32_t mGroupID;
    ClickCallback mClick = nullptr;
    void* mClickContext = nullptr;
};

/// A group of radio buttons in two columns. It keeps its own id, state, bounds and tool tip, and hands them to
/// every button.
class OrvoRadioButtonGroupWindowImpl : public OrvoKindWindow<OrvoRadioButtonGroupWindow, kesui::controls::UI_RadioGroup>
{
public:
    OrvoRadioButtonGroupWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent);
    ~OrvoRadioButtonGroupWindowImpl() override;

    kesui::ui::UI_Node* GetParent() override;
    std::uint32_t SetBounds(const OrvoRect* inBounds) override;
    OrvoRect GetBounds() override;
    std::uint32_t GetID() override;
    std::uint32_t Reserved2() override;
    std::uint32_t SetState(std::uint32_t inState) override;
    std::uint32_t GetState() override;
    std::uint32_t SetCallback(OrvoWindowCallback inCallback, void* inContext) override;
    std::uint32_t SetToolTip(const char16_t* inText) override;
    const char16_t* GetToolTip() override;

    std::uint32_t AddButton(const char16_t* inText, std::uint64_t inData) override;
    std::uint32_t AppendButton(const OrvoRadioButtonItem* inItem) override;
    std::uint32_t GetButtonCount() override;
    const OrvoRadioButtonItem* GetButton(std::uint32_t inIndex) override;
    std::uint32_t DeleteAllButtons() override;
    std::uint32_t SetSelection(std::uint32_t inIndex) override;
    std::uint32_t SelectByData(std::uint64_t inData) override;
    std::uint32_t SetButtonText(std::uint32_t inIndex, const char16_t* inText) override;
    const char16_t* GetButtonText(std::uint32_t inIndex) override;
    const OrvoRadioButtonItem* GetSelectedButton() override;
    std::uint32_t GetSelection() override;
    std::uint32_t SetChangeCallback(OrvoRadioButtonGroupCallback inCallback, void* inContext) override;

protected:
    bool PassMouseToControl() const override { return false; }

private:
    // Static because ClickCallback is a plain function pointer; the group arrives through
    // inContext.
    static void OnButtonClicked(std::uint64_t inData, std::uint32_t inGroupID, std::uint32_t inClicks, void* inContext);

    // Element i here, in mButtons and in mItems describes the same button.
    std::vector<InnerWindow> mButtonWindows;
    std::vector<boost::intrusive_ptr<OrvoRadioButtonWindowImpl>> mButtons;
    std::vector<std::unique_ptr<OrvoRadioButtonItem>> mItems;
    // Wider than the 32-bit indices and signed, so -1 for no selection cannot collide with an
    // index.
    std::int64_t mSelection = -1;
    // Also given to each button, which passes it back as the group id of a click.
    std::uint32_t mID;
    std::uint32_t mState = 0;
    // Used for layout until SetBounds is called: a first button gets half the width, 50, and a row
    // of 14 set 2 below the top.
    OrvoRect mBounds{0, 0, 100, 18};
    OrvoRadioButtonGroupCallback mChange = nullptr;
    void* mChangeContext = nullptr;
    OrvoWindowCallback mCallback = nullptr;
    void* mCallbackContext = nullptr;
    std::u16string mToolTip;
};

} // namespace Orvo
