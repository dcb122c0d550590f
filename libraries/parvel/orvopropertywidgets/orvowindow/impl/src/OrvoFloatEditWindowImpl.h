#pragma once

#include "OrvoRangeWindow.h"
#include "orvowindow/OrvoFloatEditWindow.h"

#include "kesui/controls/Text.h"

namespace Orvo {

/// A number field. In display-text mode it shows its display text, and a display text that is not the number
/// itself is edited in a bold text field of its own, whose end is completed later on the main thread.
class OrvoFloatEditWindowImpl : public OrvoRangeWindow<OrvoFloatEditWindow, kesui::controls::UI_HotTextNumber>
{
public:
    OrvoFloatEditWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent);
    ~OrvoFloatEditWindowImpl() override;

    std::uint32_t SetBounds(const OrvoRect* inBounds) override;
    std::uint32_t SetMinValue(double inMinimum) override;
    std::uint32_t SetMaxValue(double inMaximum) override;
    std::uint32_t SetDisplayText(const std::u16string& inText) override;
    std::uint32_t SetValue(double inValue) override;
    std::uint32_t SetUnitLabel(const char16_t* inText) override;
    std::uint32_t SetDecimalPlaces(std::uint32_t inPlaces) override;
    std::uint32_t GetDecimalPlaces() override;
    std::uint32_t SetIncrement(double inIncrement) override;
    double GetIncrement() override;
    std::uint32_t SetAlignment(std::uint32_t inAlignment) override;
    std::uint32_t GetAlignment() override;
    void EnableDisplayText() override;
    std::u16string GetDisplayText() override;

    virtual std::uint32_t GetEditKind();
    virtual void OnValueChanged(const kesui::controls::UI_ChangeMessage& inMessage);

    bool UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent) override;
    std::u16string UpdateStringFromValue(double inValue) const override;
    void BeginInPlaceEdit(bool inSelectAll, kesui::ui::FocusReason inReason, const std::u16string& inText) override;

private:
    void OnTextEditChanged(const kesui::controls::UI_ChangeMessage& inMessage);
    void CompleteTextEdit();
    /// Closes the editor of the display text unless typing has begun; true when it did.
    bool CloseUntouchedTextEdit();
    /// The open editor of the display text, if any.
    kesui::controls::UI_TextEdit* TextEditor() const;
    void ShowDisplayText();

    double mIncrement = 1;
    std::uint32_t mDecimalPlaces = 2;
    std::uint32_t mAlignment = 0;
    std::u16string mDisplayText;
    bool mDisplayTextMode = false;
    std::u16string mUnitLabel;
    bool mHasUnitLabel = false;
    /// The text edit of a display text began an interactive change of this control.
    bool mTextEditChange = false;
    /// The completion of a text edit finishes that change itself.
    bool mCompleting = false;
    /// An Up or Down key is stepping the number.
    bool mKeyStep = false;
};

} // namespace Orvo
