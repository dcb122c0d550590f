/*
 * Declares a text field whose single-line or multi-line form is fixed at construction, with a flag
 * and a number that it merely stores for its user.
 */
#pragma once

#include "OrvoKindWindow.h"
#include "orvowindow/OrvoEditWindow.h"

#include "kesui/controls/Text.h"

namespace Orvo {

/// A text field; a committed user edit that changed the text calls the change callback once.
class OrvoEditWindowImpl : public OrvoKindWindow<OrvoEditWindow, kesui::controls::UI_TextEdit>
{
public:
    OrvoEditWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent, bool inMultiLine, bool inHiddenInput);
    ~OrvoEditWindowImpl() override;

    std::uint32_t SetBounds(const OrvoRect* inBounds) override;
    // Repaints the whole control after the state change, which the base's SetState does not do
    // itself.
    std::uint32_t SetState(std::uint32_t inState) override { return SetStateAndRepaint(inState); }
    std::uint32_t SetText(const char16_t* inText) override;
    const char16_t* GetText() override;
    bool IsMultiLine() override;
    void SetUserFlag(bool inFlag) override;
    bool GetUserFlag() override;
    std::uint32_t GetEditKind() override;
    std::uint32_t SetUserData(std::uint32_t inData) override;
    std::uint32_t GetUserData() override;
    std::uint32_t SetChangeCallback(OrvoEditCallback inCallback, void* inContext) override;

    virtual void OnEditChanged(const kesui::controls::UI_ChangeMessage& inMessage);

protected:
    // The base's mouse handler then skips the text edit's own handler and returns false, but still
    // reports presses and releases to the generic callback.
    bool PassMouseToControl() const override { return false; }

private:
    // The last committed text, not what is being typed; GetText returns a pointer into it.
    std::u16string mText;
    bool mMultiLine;
    bool mUserFlag = false;
    OrvoEditCallback mChange = nullptr;
    void* mChangeContext = nullptr;
    std::uint32_t mUserData = 0;
};

} // namespace Orvo
