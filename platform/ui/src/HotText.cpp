/*
 * A number that the user changes by dragging sideways, with the arrow keys, or by typing into a
 * text field laid over it. Each of these routes ends in ChangeByUser, which clamps, stores and
 * notifies, and is bracketed by BeginUserChange and FinishUserChange; Escape during a drag
 * restores the old value and cancels instead. SetValue stores without those notifications. While
 * mEditor is set the control neither paints nor handles the mouse, and EndInPlaceEdit is the one
 * way back to the plain number.
 */
#include "Controls.h"
#include "kesui/controls/Text.h"

#include <QApplication>
#include <QLocale>

#include <cmath>

namespace kesui::controls {

namespace {
/// Pixels of pointer travel per step of a drag.
constexpr float kPixelsPerStep = 3;
/// Travel before a press becomes a drag.
constexpr float kDragThreshold = 3;
} // namespace

UI_HotTextNumber::UI_HotTextNumber() : UI_ControlView(new PlainPeer)
{
    UI_SetCursor(kCursor_SplitLeftRight);
}

UI_HotTextNumber::~UI_HotTextNumber() = default;

// The current value is not clamped again here; a new limit counts from the next SetValue or user
// change. The same goes for SetMaxValue.
void UI_HotTextNumber::SetMinValue(double inMinimum)
{
    mMinimum = inMinimum;
    UI_Invalidate();
}

void UI_HotTextNumber::SetMaxValue(double inMaximum)
{
    mMaximum = inMaximum;
    UI_Invalidate();
}

double UI_HotTextNumber::Clamp(double inValue) const
{
    // A maximum below the minimum means no limits: 0 and -1 let every value through, while 0 and
    // 10 turn 12 into 10.
    if (mMaximum >= mMinimum) return std::max(mMinimum, std::min(mMaximum, inValue));
    return inValue;
}

void UI_HotTextNumber::SetValue(double inValue)
{
    mValue = Clamp(inValue);
    // Setting a value also ends a text put in place by SetText, so the number shows again.
    mShowText = false;
    UI_Invalidate();
}

void UI_HotTextNumber::SetDecimalPlaces(std::uint32_t inPlaces)
{
    mDecimalPlaces = inPlaces;
    UI_Invalidate();
}

void UI_HotTextNumber::SetIsShiftModifierAFactor(bool inIsFactor, double inFactor)
{
    mShiftIsFactor = inIsFactor;
    mShiftFactor = inFactor;
}

void UI_HotTextNumber::SetFormatFlags(std::uint32_t inFlags)
{
    mFormatFlags = inFlags;
    UI_Invalidate();
}

void UI_HotTextNumber::SetAlignment(std::uint32_t inAlignment)
{
    mAlignment = inAlignment;
    UI_Invalidate();
}

void UI_HotTextNumber::SetPostLabel(std::u16string inLabel)
{
    mPostLabel = std::move(inLabel);
    UI_Invalidate();
}

void UI_HotTextNumber::SetLabelSpacing(float inSpacing)
{
    mLabelSpacing = inSpacing;
    UI_Invalidate();
}

// Replaces what is shown but leaves mValue alone, so dragging and editing still start from the
// number. Without inRedraw the new text appears only at the next repaint.
void UI_HotTextNumber::SetText(std::u16string inText, bool inRedraw)
{
    mShownText = std::move(inText);
    mShowText = true;
    if (inRedraw) UI_Invalidate();
}

UI_Node* UI_HotTextNumber::GetInPlaceEditor() const
{
    return mEditor.get();
}

std::u16string UI_HotTextNumber::UpdateStringFromValue(double inValue) const
{
    QString text = QString::number(inValue, 'f', int(mDecimalPlaces));
    // Zeros are cut only after a decimal point, or 100 would shrink to 1. With two places 2.50
    // becomes "2.5" and 3.00 becomes "3".
    if (!(mFormatFlags & kFormat_FixedDecimals) && text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    // A small negative value such as -0.001 at two places is trimmed to "-0", which is shown
    // without the sign.
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
    return FromQString(text);
}

std::u16string UI_HotTextNumber::UpdateEditFromValue(double inValue) const
{
    // Uses its own number of places, so the field can offer more digits than the control shows,
    // and it trims zeros whatever the format flags say.
    QString text = QString::number(inValue, 'f', int(mEditDecimalPlaces));
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return FromQString(text);
}

bool UI_HotTextNumber::UpdateValueFromEdit(const std::u16string& inText, double& outValue) const
{
    bool ok = false;
    // The C locale matches the decimal point that QString::number writes, whatever the user's
    // language. "inf" and "nan" can parse as numbers, hence the finite test; on failure outValue
    // is untouched.
    const double value = QLocale::c().toDouble(ToQString(inText).trimmed(), &ok);
    if (ok && std::isfinite(value)) outValue = value;
    return ok && std::isfinite(value);
}

std::u16string UI_HotTextNumber::GetShownText() const
{
    return mShowText ? mShownText : UpdateStringFromValue(mValue);
}

// Factors multiply when several modifiers are held. An increment of 0.5 with a Shift factor of 10
// gives steps of 5; Shift changes nothing while mShiftIsFactor is off.
double UI_HotTextNumber::StepFor(std::uint32_t inModifiers) const
{
    double step = mIncrement;
    if ((inModifiers & kModifier_Shift) && mShiftIsFactor) step *= mShiftFactor;
    if (inModifiers & kModifier_Alt) step *= mAltFactor;
    if (inModifiers & kModifier_Ctrl) step *= mCtrlFactor;
    return step;
}

void UI_HotTextNumber::ChangeByUser(double inValue)
{
    double value = Clamp(inValue);
    if (mDropPrecision) {
        // Rounds to the shown places: with two, 1.2345 becomes 123.45, then 123, then 1.23.
        const double scale = std::pow(10.0, double(mDecimalPlaces));
        value = std::round(value * scale) / scale;
    }
    // An unchanged value sends no notification, unless a text from SetText is showing; then the
    // number has to come back.
    if (value == mValue && !mShowText) return;
    mValue = value;
    mShowText = false;
    UI_Invalidate();
    ContinueUserChange();
}

void UI_HotTextNumber::UI_Draw(skribo::DrawContext& inContext)
{
    if (mEditor) return;
    const RectF bounds = UI_GetBoundsF();
    const auto font = GetFont();
    const std::u16string number = GetShownText();
    const bool enabled = UI_IsEnabled();
    const float numberWidth = std::ceil(font->MeasureText(number));
    // The spacing is part of the label's width, so it vanishes together with an empty label.
    const float labelWidth = mPostLabel.empty() ? 0 : std::ceil(font->MeasureText(mPostLabel)) + mLabelSpacing;
    const float total = std::min(bounds.width, numberWidth + labelWidth);
    // In 60 pixels with a total of 44, the text starts at 16 when right-aligned, 8 when centred,
    // and otherwise at 1.
    float left = mAlignment == kAlign_Right    ? bounds.width - total
                 : mAlignment == kAlign_Centre ? std::floor((bounds.width - total) / 2)
                                               : 1;
    left = std::max(0.0f, left);
    const auto numberColor = skribo::GetThemeColor(enabled ? skribo::kColor_Accent : skribo::kColor_DisabledText);
    const float shown = std::min(numberWidth, bounds.width - left);
    inContext.DrawText(number, {left, 0, shown, bounds.height}, font, numberColor, kAlign_Left, kTruncate_End);
    // The dotted line says: this number can be dragged.
    const float baseline = std::floor(bounds.height / 2 + font->GetLineHeight() / 2) + 0.5f;
    for (float x = left; x < left + shown; x += 2)
        inContext.FillRect({x, baseline, 1, 1}, numberColor);
    if (!mPostLabel.empty()) {
        const auto labelColor = skribo::GetThemeColor(enabled ? skribo::kColor_Text : skribo::kColor_DisabledText);
        inContext.DrawText(mPostLabel, {left + shown + mLabelSpacing, 0, labelWidth, bounds.height}, font, labelColor,
                           kAlign_Left, kTruncate_End);
    }
    if (UI_HasKeyboardFocus())
        inContext.FrameRect({std::max(0.0f, left - 1), 1, shown + 2, bounds.height - 2},
                            skribo::GetThemeColor(skribo::kColor_Accent));
}

bool UI_HotTextNumber::UI_DoMouseEvent(const MouseEvent& inEvent)
{
    if (mEditor) return false;
    switch (inEvent.action) {
    case PointerAction::kPress:
        if (inEvent.button != kMouseButton_Primary) return false;
        mPressed = true;
        mDragging = false;
        mPressPoint = inEvent.where;
        // The drag computes every value from this one, and Escape goes back to it.
        mValueAtPress = mValue;
        UI_GainKeyboardFocus(kFocus_Mouse);
        return true;
    case PointerAction::kDrag: {
        if (!mPressed) return false;
        const float dx = inEvent.where.x - mPressPoint.x;
        if (!mDragging) {
            // Smaller movements are consumed but change nothing, so a slightly shaky click still
            // opens the editor on release.
            if (std::abs(dx) < kDragThreshold) return true;
            mDragging = true;
            BeginUserChange(inEvent.modifiers);
        }
        // Truncation works alike in both directions: 10 pixels give 3 steps, -10 give -3. Since
        // the whole travel is counted from the press, returning the pointer returns the value, and
        // a modifier pressed midway rescales all of it.
        const double steps = std::trunc(dx / kPixelsPerStep);
        ChangeByUser(mValueAtPress + steps * StepFor(inEvent.modifiers));
        return true;
    }
    case PointerAction::kRelease:
        if (!mPressed) return false;
        mPressed = false;
        if (mDragging) {
            mDragging = false;
            FinishUserChange(inEvent.modifiers);
        } else {
            BeginInPlaceEdit(true, kFocus_Mouse, {});
        }
        return true;
    default: return false;
    }
}

bool UI_HotTextNumber::UI_DoKeyboardEvent(const KeyboardEvent& inEvent)
{
    if (inEvent.kind != KeyEventKind::kDown) return false;
    const bool ends = inEvent.code == kKey_Return || inEvent.code == kKey_Escape;
    // The exchange runs for any key press, so another key clears the flag too, but only Return and
    // Escape are swallowed. Otherwise the Return that closed the editor could open it again.
    if (std::exchange(mSwallowKey, false) && ends) return true;
    if (mEditor) {
        if (ends) EndInPlaceEdit(inEvent.code == kKey_Return);
        return ends;
    }
    switch (inEvent.code) {
    case kKey_Escape:
        if (!mDragging) return false;
        mDragging = false;
        mPressed = false;
        // Restored before CancelUserChange, so whoever is told of the cancel already reads the old
        // value.
        mValue = mValueAtPress;
        UI_Invalidate();
        CancelUserChange(inEvent.modifiers);
        return true;
    case kKey_Up:
    case kKey_Down: {
        // Consumed during a drag, since a second begin and finish would otherwise nest inside the
        // running change.
        if (mDragging) return true;
        const double step = StepFor(inEvent.modifiers) * (inEvent.code == kKey_Up ? 1 : -1);
        // Taken before the first notification and held to the end of the case, because the object
        // is still used after each of these calls.
        const ui::HoldNode hold(this);
        BeginUserChange(inEvent.modifiers);
        ChangeByUser(mValue + step);
        FinishUserChange(inEvent.modifiers);
        return true;
    }
    case kKey_Return:
    case kKey_F2:
    case kKey_Space: BeginInPlaceEdit(true, kFocus_Program, {}); return true;
    default: return false;
    }
}

SizeF UI_HotTextNumber::UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const
{
    const auto font = GetFont();
    float width = inSupplier.MeasureText(font, GetShownText());
    if (!mPostLabel.empty()) width += mLabelSpacing + inSupplier.MeasureText(font, mPostLabel);
    // The extra two pixels leave room for the inset of 1 at which left-aligned text starts.
    return {std::ceil(width + 2), kRowHeight};
}

void UI_HotTextNumber::BeginInPlaceEdit(bool inSelectAll, FocusReason inReason, const std::u16string& inText)
{
    if (mEditor) return;
    // Alignment values above kAlign_Right fall back to left for the field.
    mEditor = MakeNode<UI_TextEdit>(0, mAlignment <= kAlign_Right ? mAlignment : kAlign_Left);
    const UI_WeakNodeRef self(this);
    mEditor->NotifyWhenChangedInteractively([this, self](const UI_ChangeMessage& inMessage) {
        if (!self) return;
        switch (inMessage.GetPhase()) {
        case ChangePhase::kFinish: EndInPlaceEdit(true); break;
        case ChangePhase::kCancel: EndInPlaceEdit(false); break;
        default: break;
        }
    });
    ChildPushBack(mEditor);
    mEditor->UI_SetLocalRectF(UI_GetBoundsF());
    // A given text replaces the value as the starting content; an empty one means the current
    // number, at editing precision.
    mEditor->SetValue(inText.empty() ? UpdateEditFromValue(mValue) : inText);
    if (inSelectAll) mEditor->SelectAll();
    mEditor->UI_GainKeyboardFocus(inReason);
    // An edit that is left without a change ends when the field loses the focus.
    const auto editor = mEditor;
    // Comparing mEditor with the captured editor makes a connection from an earlier edit do
    // nothing once a new one is open. Losing the focus this way discards the text, as the call
    // passes false.
    KeepConnection(*this, QObject::connect(qApp, &QApplication::focusChanged, editor->GetPeer(),
                                           [this, self, editor](QWidget*, QWidget* inNow) {
                                               if (self && mEditor == editor && inNow != editor->GetPeer())
                                                   DispatchGuarded([&] { EndInPlaceEdit(false); });
                                           }));
    UI_Invalidate();
}

void UI_HotTextNumber::EndInPlaceEdit(bool inCommit)
{
    if (!mEditor) return;
    const ui::HoldNode hold(this);
    // This copy keeps the field usable after mEditor is cleared below, and identifies the edit
    // being ended.
    const auto editor = mEditor;
    double value = mValue;
    // Text that is not a number is treated like a cancel: no change is begun and the old value
    // stays.
    const bool parsed = inCommit && UpdateValueFromEdit(editor->GetValue(), value);
    if (parsed) {
        BeginUserChange();
        ChangeByUser(value);
        FinishUserChange();
    }
    // The key that ended the edit may still reach this control. The queued call clears the flag
    // once control is back in the event loop, so a later Return works normally; the weak reference
    // covers a control that is gone by then.
    mSwallowKey = true;
    QMetaObject::invokeMethod(
        GetPeer(),
        [self = UI_WeakNodeRef(this)] {
            if (auto* const number = static_cast<UI_HotTextNumber*>(self.Get())) number->mSwallowKey = false;
        },
        Qt::QueuedConnection);
    // A handler of the change above may already have ended this edit, or begun another, which must
    // then be left alone.
    if (mEditor == editor) {
        const bool hadFocus = editor->UI_HasKeyboardFocus();
        // Cleared before the child is removed, so a focus change caused by the removal no longer
        // finds an edit to end. The focus was read beforehand and is taken back only if the field
        // had it, not from a widget the user has moved to.
        mEditor = nullptr;
        ChildRemove(editor.get());
        if (hadFocus) UI_GainKeyboardFocus(kFocus_Program);
    }
    UI_Invalidate();
}

} // namespace kesui::controls
