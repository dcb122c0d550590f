#pragma once

#include "kesui/controls/ControlView.h"

#include <functional>

namespace kesui::controls {

/// A label. Single-line text is truncated to fit; multi-line text wraps.
class UI_StaticText : public UI_ControlView
{
public:
    explicit UI_StaticText(std::uint32_t inFlags = 0);
    ~UI_StaticText() override;

    void SetValue(std::u16string inText);
    const std::u16string& GetValue() const { return mText; }
    void SetAlignment(std::uint32_t inAlignment);
    std::uint32_t GetAlignment() const { return mAlignment; }
    void SetIsMultiline(bool inMultiline);
    bool IsMultiline() const { return mMultiline; }
    void SetTruncation(Truncation inTruncation);
    /// A theme colour id filled behind the text, for a title over a frame line; 0 for none.
    void SetBackgroundColor(std::int32_t inColorID);

    void UI_Draw(skribo::DrawContext& inContext) override;
    SizeF UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const override;

private:
    std::u16string mText;
    std::uint32_t mAlignment = kAlign_Left;
    Truncation mTruncation = kTruncate_End;
    std::int32_t mBackground = 0;
    bool mMultiline = false;
};

/// An image, centred in the node's rectangle; its supplier may give another image each time it is drawn.
class UI_StaticImage : public UI_Node
{
public:
    using Supplier = std::function<skribo::ImageP()>;

    UI_StaticImage();
    ~UI_StaticImage() override;

    void SetImage(skribo::ImageP inImage);
    void SetImageSupplier(Supplier inSupplier);
    void UI_Draw(skribo::DrawContext& inContext) override;

private:
    skribo::ImageP mImage;
    Supplier mSupplier;
};

/// A text field. A user edit is kBegin at the first change, kContinue for each change, and kFinish when Return is
/// pressed (single line) or the field loses the focus; Escape puts the text back and ends with kCancel.
class UI_TextEdit : public UI_ControlView
{
public:
    static constexpr std::uint32_t kStyle_MultiLine = 0x1;
    static constexpr std::uint32_t kStyle_HiddenInput = 0x20;

    explicit UI_TextEdit(std::uint32_t inStyle = 0, std::uint32_t inAlignment = kAlign_Left);
    ~UI_TextEdit() override;

    /// With inNotify, the handlers of NotifyWhenChanged hear of it.
    void SetValue(std::u16string inText, bool inNotify = false);
    std::u16string GetValue() const;
    void SelectAll();
    /// Space inside the frame, left and right, top and bottom.
    void SetMargins(float inHorizontal, float inVertical);
    bool IsMultiLine() const { return mStyle & kStyle_MultiLine; }
    void SetReadOnly(bool inReadOnly);
    void SetPlaceholder(std::u16string inText);
    /// Makes the field an editor in place of a value, in an edit from now on: Return, Escape and the loss of the
    /// focus end the edit whether or not anything was typed, and Return and Escape go no further than the field.
    void BeginInPlaceEdit();

private:
    friend class TextEditPeerAccess;
    void OnEdited();
    void OnCommit();
    void OnEscape();

    std::uint32_t mStyle;
    std::u16string mTextAtBegin;
    bool mEditing = false;
    bool mSettingValue = false;
    bool mInPlace = false;
};

/// A text field of archived layouts.
class UI_TextEdit_S : public UI_TextEdit
{
public:
    UI_TextEdit_S();
    ~UI_TextEdit_S() override;
};

/// A number shown as text: drag it to scrub the value, click it (or press Return or F2) to type one; Return commits
/// and Escape cancels. Up and Down step by the increment. A drag is kBegin, kContinue per new value, then kFinish,
/// or kCancel with Escape, which restores the value.
class UI_HotTextNumber : public UI_ControlView
{
public:
    /// A format flag: the value is formatted with its decimal places always shown.
    static constexpr std::uint32_t kFormat_FixedDecimals = 0x8;

    UI_HotTextNumber();
    ~UI_HotTextNumber() override;

    void SetMinValue(double inMinimum);
    double GetMinValue() const { return mMinimum; }
    void SetMaxValue(double inMaximum);
    double GetMaxValue() const { return mMaximum; }
    /// Clamped to the range.
    void SetValue(double inValue);
    double GetValue() const { return mValue; }
    void SetDecimalPlaces(std::uint32_t inPlaces);
    std::uint32_t GetDecimalPlaces() const { return mDecimalPlaces; }
    void SetInPlaceEditDecimalPlaces(std::uint32_t inPlaces) { mEditDecimalPlaces = inPlaces; }
    /// The step of one key press, and of each few pixels of a drag.
    void SetIncrement(double inIncrement) { mIncrement = inIncrement; }
    double GetIncrement() const { return mIncrement; }
    /// Factors of the increment while a modifier is held.
    void SetIsShiftModifierAFactor(bool inIsFactor, double inFactor);
    void SetOptionModifierFactor(double inFactor) { mAltFactor = inFactor; }
    void SetCommandModifierFactor(double inFactor) { mCtrlFactor = inFactor; }
    double GetShiftModifierFactor() const { return mShiftFactor; }
    double GetOptionModifierFactor() const { return mAltFactor; }
    double GetCommandModifierFactor() const { return mCtrlFactor; }
    void SetIsDropPrecisionOnIncrement(bool inDrop) { mDropPrecision = inDrop; }
    void SetFormatFlags(std::uint32_t inFlags);
    std::uint32_t GetFormatFlags() const { return mFormatFlags; }
    void SetAlignment(std::uint32_t inAlignment);
    /// A text after the number, and the space before it.
    void SetPostLabel(std::u16string inLabel);
    void SetOverwritePostLabel(bool inOverwrite) { mOverwritePostLabel = inOverwrite; }
    void SetLabelSpacing(float inSpacing);
    /// Shows the text in place of the formatted number; with inRedraw at once.
    void SetText(std::u16string inText, bool inRedraw = true);
    const std::u16string& GetText() const { return mShownText; }
    /// What the field shows: the text set, or else the formatted number.
    std::u16string GetShownText() const;

    bool IsEditingInPlace() const { return mEditor != nullptr; }
    /// The child text field of a running in-place edit.
    UI_Node* GetInPlaceEditor() const;
    /// Ends an in-place edit: with inCommit the typed value is taken.
    void EndInPlaceEdit(bool inCommit);

    /// For controls that run changes of their own.
    void BeginInteractiveChange() { BeginUserChange(); }
    void ContinueInteractiveChange() { ContinueUserChange(); }
    void FinishInteractiveChange() { FinishUserChange(); }
    void CancelInteractiveChange() { CancelUserChange(); }
    /// A change finished by the program on the user's behalf; the handlers of NotifyWhenChanged hear of it.
    void FinishedUserChange() { ProgramChanged(); }

    void UI_Draw(skribo::DrawContext& inContext) override;
    bool UI_DoMouseEvent(const MouseEvent& inEvent) override;
    bool UI_DoKeyboardEvent(const KeyboardEvent& inEvent) override;
    SizeF UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const override;

    /// The text shown for a value.
    virtual std::u16string UpdateStringFromValue(double inValue) const;
    /// The text an in-place edit starts with.
    virtual std::u16string UpdateEditFromValue(double inValue) const;
    /// The value of a typed text; false when it is no number.
    virtual bool UpdateValueFromEdit(const std::u16string& inText, double& outValue) const;
    /// Opens the in-place editor holding the text (the value's edit text when empty).
    virtual void BeginInPlaceEdit(bool inSelectAll, FocusReason inReason, const std::u16string& inText);

protected:
    double Clamp(double inValue) const;
    double StepFor(std::uint32_t inModifiers) const;
    void ChangeByUser(double inValue);

private:
    double mMinimum = 0;
    double mMaximum = 100;
    double mValue = 0;
    double mIncrement = 1;
    double mShiftFactor = 10;
    double mAltFactor = 0.1;
    double mCtrlFactor = 0.1;
    std::uint32_t mDecimalPlaces = 0;
    std::uint32_t mEditDecimalPlaces = 0;
    std::uint32_t mFormatFlags = 0;
    std::uint32_t mAlignment = kAlign_Left;
    bool mShiftIsFactor = true;
    bool mDropPrecision = false;
    bool mOverwritePostLabel = false;
    std::u16string mPostLabel;
    float mLabelSpacing = 4;
    std::u16string mShownText;
    bool mShowText = false;

    // A press that may become a drag or a click.
    bool mPressed = false;
    bool mDragging = false;
    PointF mPressPoint;
    double mValueAtPress = 0;
    double mDragSteps = 0;
    boost::intrusive_ptr<UI_TextEdit> mEditor;
    /// The key that ended an in-place edit reaches this control next; it is not a new command.
    bool mSwallowKey = false;
};

/// A search field with a clear button; changes like a text field, and each typed character is kContinue.
class UI_SearchBox : public UI_TextEdit
{
public:
    UI_SearchBox();
    ~UI_SearchBox() override;
};

} // namespace kesui::controls
