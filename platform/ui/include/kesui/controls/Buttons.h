#pragma once

#include "kesui/controls/ControlView.h"

#include <functional>

namespace kesui::utility {
class ImageProvider;
}

namespace kesui::controls {

/// A push button with a text. A click is kBegin on the press and kFinish on a release over the button (kCancel
/// elsewhere); Space and Return click it from the keyboard.
class UI_TextButton : public UI_ControlView
{
public:
    UI_TextButton();
    ~UI_TextButton() override;

    void SetText(std::u16string inText);
    std::u16string GetText() const;
    void SetAlignment(Alignment inAlignment);
    /// The default button of its window: Return anywhere in the window clicks it.
    void SetDefault(bool inDefault);
    SizeF UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const override;
};

/// Supplies a picture button's image by base name and state.
using ImageSupplier = std::function<skribo::ImageP(const std::string& inBaseName)>;

/// A button that shows an image, optionally as a toggle. Value 1 is on.
class UI_PictureButton : public UI_ControlView
{
public:
    UI_PictureButton();
    ~UI_PictureButton() override;

    /// The image of the base name, from the provider (for example "Crop_Md").
    void SetImage(const utility::ImageProvider& inProvider, const std::string& inBaseName);
    void SetImageSupplier(ImageSupplier inSupplier, const std::string& inBaseName);
    /// A frame around the button also when the pointer is not over it.
    void SetDisplayBorderAlways(bool inAlways);
    /// A toggle stays down after a click until clicked again.
    void SetIsToggle(bool inToggle);
    void SetValue(int inValue);
    int GetValue() const;
    /// Whether a click moves the keyboard focus to the button.
    void SetTakesFocusOnClick(bool inTakes);
    SizeF UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const override;

private:
    void Refresh();
    ImageSupplier mSupplier;
    std::string mBaseName;
};

/// A check box: value 0 unchecked, 1 checked, 2 mixed. The box is 14 high.
class UI_Checkbox : public UI_ControlView
{
public:
    static constexpr int kUnchecked = 0;
    static constexpr int kChecked = 1;
    static constexpr int kMixed = 2;

    UI_Checkbox();
    ~UI_Checkbox() override;

    void SetText(std::u16string inText);
    std::u16string GetText() const;
    void SetValue(int inValue);
    int GetValue() const;
    SizeF UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const override;
};

/// One radio button. Its group, not the button, decides which one is on.
class UI_RadioButton : public UI_ControlView
{
public:
    UI_RadioButton();
    ~UI_RadioButton() override;

    void SetText(std::u16string inText);
    std::u16string GetText() const;
    void SetValue(bool inOn);
    bool GetValue() const;
    SizeF UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const override;
};

/// Holds radio buttons as children; the arrow keys move between them.
class UI_RadioGroup : public UI_ControlView
{
public:
    explicit UI_RadioGroup(bool inUnused = false);
    ~UI_RadioGroup() override;
};

/// The triangle that opens and closes a section: value true is open. Space, Return, Left and Right work it.
class UI_DisclosureTriangleButton : public UI_ControlView
{
public:
    UI_DisclosureTriangleButton();
    ~UI_DisclosureTriangleButton() override;

    void SetValue(bool inOpen);
    bool GetValue() const { return mOpen; }
    /// A text beside the triangle, which clicks like the triangle.
    void SetText(std::u16string inText);
    const std::u16string& GetText() const { return mText; }

    void UI_Draw(skribo::DrawContext& inContext) override;
    bool UI_DoMouseEvent(const MouseEvent& inEvent) override;
    bool UI_DoKeyboardEvent(const KeyboardEvent& inEvent) override;
    SizeF UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const override;

private:
    void Toggle(std::uint32_t inModifiers);
    bool mOpen = false;
    bool mPressed = false;
    std::u16string mText;
};

/// A text drawn as a link; a click or Space or Return is one change.
class UI_LinkButton : public UI_ControlView
{
public:
    UI_LinkButton();
    ~UI_LinkButton() override;

    void SetText(std::u16string inText);
    const std::u16string& GetText() const { return mText; }
    void SetAlignment(Alignment inAlignment) { mAlignment = inAlignment; }
    void SetTruncation(Truncation inTruncation) { mTruncation = inTruncation; }

    void UI_Draw(skribo::DrawContext& inContext) override;
    bool UI_DoMouseEvent(const MouseEvent& inEvent) override;
    bool UI_DoKeyboardEvent(const KeyboardEvent& inEvent) override;
    SizeF UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const override;

private:
protected:
    /// The colour of the text while it is enabled.
    virtual std::int32_t GetTextColorID() const;

private:
    std::u16string mText;
    Alignment mAlignment = kAlign_Left;
    Truncation mTruncation = kTruncate_End;
    bool mPressed = false;
    bool mHover = false;
};

/// A text that clicks like a link and looks like a hot-text number: for values that open a dialog when clicked.
class UI_HotTextButton : public UI_LinkButton
{
public:
    UI_HotTextButton();
    ~UI_HotTextButton() override;

protected:
    std::int32_t GetTextColorID() const override;
};

} // namespace kesui::controls
