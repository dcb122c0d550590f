/*
 * Declares the label window, which joins the window interface to the toolkit's static text control
 * and holds the state that its getters answer.
 */
#pragma once

#include "OrvoKindWindow.h"
#include "orvowindow/OrvoStaticTextWindow.h"

#include "kesui/controls/Text.h"

namespace Orvo {

/// A label: no focus, no keys; a single click calls its click handler.
class OrvoStaticTextWindowImpl : public OrvoKindWindow<OrvoStaticTextWindow, kesui::controls::UI_StaticText>
{
public:
    OrvoStaticTextWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent);
    ~OrvoStaticTextWindowImpl() override;

    std::uint32_t SetBounds(const OrvoRect* inBounds) override;
    std::uint32_t SetText(const char16_t* inText) override;
    // Points into mText, so a caller that needs the text beyond the next SetText must copy it.
    const char16_t* GetText() override;
    std::uint32_t SetAlignment(std::uint32_t inAlignment) override;
    std::uint32_t GetAlignment() override;
    std::uint32_t SetSecondAlignment(std::uint32_t inAlignment) override;
    std::uint32_t GetSecondAlignment() override;
    float GetTextWidth() override;
    float GetLineHeight() override;
    void SetMultiLine(bool inMultiLine) override;
    bool GetMultiLine() override;
    void SetClickHandler(const OrvoStaticTextClickHandler& inHandler) override;

    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    bool UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent) override;

private:
    std::u16string mText;
    std::uint32_t mAlignment = 0;
    // Kept for GetSecondAlignment; the control itself is given mAlignment.
    std::uint32_t mSecondAlignment = 1;
    bool mMultiLine = false;
    // May be empty, in which case a click is only passed to the control and reported.
    OrvoStaticTextClickHandler mClickHandler;
};

} // namespace Orvo
