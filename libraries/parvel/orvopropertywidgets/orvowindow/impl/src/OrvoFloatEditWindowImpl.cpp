/*
 * Runs a number field that can show a text in place of its number. Setters record a value and pass
 * it to the control; user changes of the number return through OnValueChanged, which stores it and
 * calls the tracking or changed callback. A display text takes another path: BeginInPlaceEdit lays
 * a child editor over the number, OnTextEditChanged turns its phases into an interactive change of
 * the field, and CompleteTextEdit, queued on the main thread, takes the text over. An editor left
 * before typing is closed by CloseUntouchedTextEdit. mTextEditChange and mCompleting keep both
 * paths apart.
 */
#include "OrvoFloatEditWindowImpl.h"

#include "ResourceScope.h"
#include "orvowindow/OrvoEditWindow.h"

#include "kescore/Lifetime.h"
#include "kescore/String.h"
#include "kescore/Threads.h"
#include "kesui/ui/Application.h"

#include <functional>
#include <locale>
#include <sstream>
#include <utility>

namespace Orvo {

using kesui::controls::UI_ChangeMessage;
using kesui::controls::UI_HotTextNumber;
using kesui::controls::UI_TextEdit;
using kesui::ui::ChangePhase;

namespace {

constexpr float kFieldWidth = 50;
constexpr float kDisplayTextExtraWidth = 30;
constexpr float kUnitLabelSpacing = 4;

std::locale NativeLocale()
{
    try {
        // The constructor throws when the system cannot supply the named locale; the classic
        // locale always exists, so formatting can go on.
        return std::locale("");
    } catch (const std::exception&) {
        return std::locale::classic();
    }
}

/// The editor of a display text. Left untouched it reports nothing by itself, so it tells its number field when
/// Return, Escape or a move of the focus ends it before anything was typed.
class DisplayTextEditor : public UI_TextEdit
{
public:
    explicit DisplayTextEditor(std::function<bool()> inLeft)
        : UI_TextEdit(0, kesui::ui::kAlign_Centre), mLeft(std::move(inLeft))
    {
    }

    bool UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent) override
    {
        const bool ends = inEvent.code == kesui::ui::kKey_Return || inEvent.code == kesui::ui::kKey_Escape;
        // Once typing has begun the text edit ends the edit itself.
        if (inEvent.kind == kesui::ui::KeyEventKind::kDown && ends && Leave()) return true;
        return UI_TextEdit::UI_DoKeyboardEvent(inEvent);
    }
    void UI_FocusChanged(bool inGained) override
    {
        // The base goes first, because Leave may remove this editor from its field.
        UI_TextEdit::UI_FocusChanged(inGained);
        if (!inGained) Leave();
    }

private:
    bool Leave()
    {
        // Closing the editor takes its focus away: that must not close it a second time.
        auto left = std::exchange(mLeft, {});
        // After a true result the editor may be gone, so this path touches no member; the local
        // keeps the running function alive.
        if (left && left()) return true;
        // The field refused to close, for instance because typing has begun, so the function is
        // put back for the next attempt.
        mLeft = std::move(left);
        return false;
    }

    /// True when it closed the editor.
    std::function<bool()> mLeft;
};

} // namespace

// With inFixed, 49.6 at 0 decimals gives "50". Without it, inDecimals is ignored and the stream's
// default of six significant digits applies. The locale decides the decimal mark and any digit
// grouping.
std::u16string FormatNumber(double inValue, bool inFixed, std::uint32_t inDecimals)
{
    std::ostringstream stream;
    stream.imbue(NativeLocale());
    if (inFixed) {
        stream.setf(std::ios::fixed, std::ios::floatfield);
        stream.precision(std::streamsize(inDecimals));
    }
    stream << inValue;
    return kescore::ToUTF16(stream.str());
}

OrvoFloatEditWindowImpl::OrvoFloatEditWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent)
    : OrvoRangeWindow(inID, inParent)
{
    Attach(inParent);
    SetCustomFontSize(kesui::ui::GetFontSize(0));
    UI_HotTextNumber::SetAlignment(mAlignment);
    // The qualified calls go straight to the control: range 0 to 100, value 50.
    UI_HotTextNumber::SetMinValue(0.0);
    UI_HotTextNumber::SetMaxValue(100.0);
    UI_HotTextNumber::SetValue(50.0);
    UI_HotTextNumber::SetDecimalPlaces(2);
    SetInPlaceEditDecimalPlaces(2);
    // This is the class's own SetIncrement, which also derives the modifier factors from
    // mDecimalPlaces, already 2 by its initialiser.
    SetIncrement(1.0);
    SetFormatFlags(GetFormatFlags() | kFormat_FixedDecimals);
    SetWantsKeyboardFocus(true);
    NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) { OnValueChanged(inMessage); });
}

OrvoFloatEditWindowImpl::~OrvoFloatEditWindowImpl() = default;

std::uint32_t OrvoFloatEditWindowImpl::SetBounds(const OrvoRect* inBounds)
{
    if (!inBounds) return kWindowResult_BadArgument;
    OrvoRect bounds = *inBounds;
    if (mHasUnitLabel) {
        auto font = OrvoUI::GetDefaultFont();
        if (!font) font = OrvoUI::MakeUserInterfaceFont();
        // With a unit label the caller's width is ignored. At left 10 and a label 12 wide, right
        // becomes 10 + 50 + 12 = 72, or 102 in display-text mode. Without a label, a width of 80
        // is cut to 50 and one of 30 stays. The label and the mode count from the next SetBounds
        // on, as their setters do not call it.
        bounds.right = bounds.left + kFieldWidth + font->MeasureText(mUnitLabel);
    } else if (bounds.Width() > kFieldWidth) {
        bounds.right = bounds.left + kFieldWidth;
    }
    if (mDisplayTextMode) bounds.right += kDisplayTextExtraWidth;
    return Inner().SetBounds(&bounds);
}

std::uint32_t OrvoFloatEditWindowImpl::SetMinValue(double inMinimum)
{
    mMinimum = inMinimum;
    UI_HotTextNumber::SetMinValue(inMinimum);
    return kWindowResult_OK;
}

std::uint32_t OrvoFloatEditWindowImpl::SetMaxValue(double inMaximum)
{
    mMaximum = inMaximum;
    // A maximum of 0 is recorded but not passed on, so the control keeps its former upper limit,
    // at first 100.
    if (inMaximum != 0.0) UI_HotTextNumber::SetMaxValue(inMaximum);
    return kWindowResult_OK;
}

std::uint32_t OrvoFloatEditWindowImpl::SetDisplayText(const std::u16string& inText)
{
    mDisplayText = inText;
    UI_HotTextNumber::SetText(mDisplayText, true);
    return kWindowResult_OK;
}

std::uint32_t OrvoFloatEditWindowImpl::SetValue(double inValue)
{
    // The display text is left alone: in display-text mode a non-empty one still stands in for the
    // new number.
    mValue = inValue;
    UI_HotTextNumber::SetValue(inValue);
    return kWindowResult_OK;
}

std::uint32_t OrvoFloatEditWindowImpl::SetUnitLabel(const char16_t* inText)
{
    // Null gives an empty label, but the field still counts as labelled, which changes how
    // SetBounds finds its width.
    mUnitLabel = inText ? inText : u"";
    mHasUnitLabel = true;
    SetOverwritePostLabel(false);
    SetPostLabel(mUnitLabel);
    SetLabelSpacing(kUnitLabelSpacing);
    return kWindowResult_OK;
}

std::uint32_t OrvoFloatEditWindowImpl::SetDecimalPlaces(std::uint32_t inPlaces)
{
    mDecimalPlaces = inPlaces;
    UI_HotTextNumber::SetDecimalPlaces(inPlaces);
    SetInPlaceEditDecimalPlaces(inPlaces);
    return kWindowResult_OK;
}

std::uint32_t OrvoFloatEditWindowImpl::GetDecimalPlaces()
{
    return mDecimalPlaces;
}

std::uint32_t OrvoFloatEditWindowImpl::SetIncrement(double inIncrement)
{
    mIncrement = inIncrement;
    UI_HotTextNumber::SetIncrement(inIncrement);
    // Read at the time of the call, and SetDecimalPlaces does not redo the factors, so set the
    // places first. With 2 places the Shift, Option and Command factors are 10, 0.1 and 0.1; with
    // 0 places they are 10, 1 and 10.
    const bool fractional = mDecimalPlaces > 0;
    SetIsShiftModifierAFactor(true, 10.0);
    SetOptionModifierFactor(fractional ? 0.1 : 1.0);
    SetCommandModifierFactor(fractional ? 0.1 : 10.0);
    SetIsDropPrecisionOnIncrement(false);
    return kWindowResult_OK;
}

double OrvoFloatEditWindowImpl::GetIncrement()
{
    return mIncrement;
}

std::uint32_t OrvoFloatEditWindowImpl::SetAlignment(std::uint32_t inAlignment)
{
    mAlignment = inAlignment;
    // A larger value is stored and returned by GetAlignment, while the control keeps the alignment
    // it had.
    if (inAlignment <= kesui::ui::kAlign_Right) UI_HotTextNumber::SetAlignment(inAlignment);
    return kWindowResult_OK;
}

std::uint32_t OrvoFloatEditWindowImpl::GetAlignment()
{
    return mAlignment;
}

void OrvoFloatEditWindowImpl::EnableDisplayText()
{
    mDisplayTextMode = true;
}

std::u16string OrvoFloatEditWindowImpl::GetDisplayText()
{
    return mDisplayText;
}

std::uint32_t OrvoFloatEditWindowImpl::GetEditKind()
{
    return kEditKind_Number;
}

bool OrvoFloatEditWindowImpl::UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent)
{
    // Keys that the open editor of the display text passes on are its own: the number underneath takes none.
    if (TextEditor()) return true;
    const bool step = inEvent.kind == kesui::ui::KeyEventKind::kDown &&
                      (inEvent.code == kesui::ui::kKey_Up || inEvent.code == kesui::ui::kKey_Down);
    const kescore::utility::ScopedValue stepping(mKeyStep, step);
    return OrvoRangeWindow::UI_DoKeyboardEvent(inEvent);
}

void OrvoFloatEditWindowImpl::OnValueChanged(const UI_ChangeMessage& inMessage)
{
    // While CompleteTextEdit finishes the interactive change, its messages must not get through:
    // the branch for an ended change would clear the display text and call the changed callback.
    if (!IsAttached() || mCompleting) return;
    const ChangePhase phase = inMessage.GetPhase();
    const bool ends = phase == ChangePhase::kFinish || phase == ChangePhase::kCancel;
    const double value = UI_HotTextNumber::GetValue();
    if (IsEditingInPlace()) {
        // Typing a number counts only when it ends with a new value.
        if (!ends || value == mValue) return;
        mValue = value;
        CallChanged();
    } else if (phase == ChangePhase::kContinue) {
        // A key step is one finished change rather than a drag: it is told once, when it ends.
        if (mKeyStep || value == mValue) return;
        // Dragging replaces the text by the number, so the text goes before the callback can read
        // it.
        mDisplayText.clear();
        mValue = value;
        CallTracking();
    } else if (ends) {
        // No comparison here: after a drag from 50 to 53 the tracking branch has already stored
        // 53, and the changed callback must still be told of the end.
        mValue = value;
        mDisplayText.clear();
        CallChanged();
    }
}

std::u16string OrvoFloatEditWindowImpl::UpdateStringFromValue(double inValue) const
{
    if (mDisplayTextMode && !mDisplayText.empty()) return mDisplayText;
    return UI_HotTextNumber::UpdateStringFromValue(inValue);
}

void OrvoFloatEditWindowImpl::BeginInPlaceEdit(bool inSelectAll, kesui::ui::FocusReason inReason,
                                               const std::u16string& inText)
{
    // A display text that is just the rounded number, such as "50" for 50, is edited as a number;
    // a text such as "Auto" gets the text editor.
    if (!mDisplayTextMode || mDisplayText == FormatNumber(mValue, true, 0)) {
        UI_HotTextNumber::BeginInPlaceEdit(inSelectAll, inReason, inText);
        return;
    }
    // A finished editor stays a child until its completion runs, so this also prevents a second
    // editor in the meantime.
    if (GetChildCount() > 0) return;
    const kesui::ui::UI_WeakNodeRef self(this);
    // The weak reference is tested before the field is used, in case the editor's callback
    // outlives it.
    const auto edit = kesui::ui::MakeNode<DisplayTextEditor>([this, self] { return self && CloseUntouchedTextEdit(); });
    edit->SetFontName(kesui::ui::GetFontName(0));
    edit->SetCustomFontSize(kesui::ui::GetFontSize(0));
    edit->SetFontStyle("Bold");
    ChildPushBack(edit);
    // The editor covers the number: the control's own rectangle, in its own coordinates.
    edit->UI_SetLocalRectF(UI_GetBoundsF());
    edit->NotifyWhenChangedInteractively([this, self](const UI_ChangeMessage& inMessage) {
        if (self) OnTextEditChanged(inMessage);
    });
    edit->UI_Show(true);
    edit->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
    edit->SetValue(mDisplayText);
}

void OrvoFloatEditWindowImpl::OnTextEditChanged(const UI_ChangeMessage& inMessage)
{
    // A drag or key step of the number itself is under way.
    if (IsInInteractiveChange() && !mTextEditChange) return;
    auto& edit = inMessage.GetControl();
    switch (inMessage.GetPhase()) {
    case ChangePhase::kBegin:
        // Set before the interactive change begins; otherwise the guard above would take the
        // editor's later phases for those of a foreign change and drop them.
        mTextEditChange = true;
        BeginInteractiveChange();
        break;
    case ChangePhase::kContinue:
        if (mTextEditChange) ContinueInteractiveChange();
        break;
    case ChangePhase::kFinish: {
        // The completion holds this control weakly: it may be gone by the time it runs.
        const kesui::ui::UI_WeakNodeRef self(this);
        Tov::AsyncCallFromMainThread([self] {
            if (auto* const window = static_cast<OrvoFloatEditWindowImpl*>(self.Get()))
                kesui::ui::DispatchGuarded([window] { window->CompleteTextEdit(); });
        });
        // Hidden but not removed, as CompleteTextEdit still has to read its text. If typing began,
        // mTextEditChange stays true until then, so a loss of focus cannot close the editor as
        // untouched.
        edit.UI_Hide(true);
        break;
    }
    case ChangePhase::kCancel:
        if (std::exchange(mTextEditChange, false)) CancelInteractiveChange();
        edit.UI_Hide(true);
        // A cancelled editor must not be mistaken for the next one.
        ChildRemove(&edit);
        break;
    }
}

bool OrvoFloatEditWindowImpl::CloseUntouchedTextEdit()
{
    if (mTextEditChange || GetChildCount() == 0) return false;
    // Holds the field alive while removing the child and moving the focus run other handlers.
    const kesui::ui::UI_NodeRef keep(this);
    auto* const edit = GetChild(0);
    // Asked before the removal, which takes the focus away. The field takes the focus over only
    // from its editor, so a focus that has already moved elsewhere stays there.
    const bool hadFocus = edit->UI_HasKeyboardFocus();
    ChildRemove(edit);
    ShowDisplayText();
    if (hadFocus) UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
    return true;
}

void OrvoFloatEditWindowImpl::ShowDisplayText()
{
    // Without a display text the field shows its number.
    if (mDisplayText.empty())
        UI_HotTextNumber::SetValue(UI_HotTextNumber::GetValue());
    else
        UI_HotTextNumber::SetText(mDisplayText, true);
}

UI_TextEdit* OrvoFloatEditWindowImpl::TextEditor() const
{
    // Null also for a child of another type, so callers act only on the display text's own editor.
    return GetChildCount() > 0 ? dynamic_cast<DisplayTextEditor*>(GetChild(0)) : nullptr;
}

void OrvoFloatEditWindowImpl::CompleteTextEdit()
{
    const kesui::ui::UI_NodeRef keep(this);
    mCompleting = true;
    // Finishes only a change that OnTextEditChanged began, and does so under mCompleting so that
    // OnValueChanged ignores it.
    if (std::exchange(mTextEditChange, false)) FinishInteractiveChange();
    FinishedUserChange();
    mCompleting = false;
    // Looked up again, since the calls above may have removed the editor.
    if (GetChildCount() > 0) {
        if (auto* const edit = TextEditor()) {
            // The entry is kept as text: typing "12" over "Auto" makes the display text "12", and
            // this method does not write mValue.
            mDisplayText = edit->GetValue();
            ChildRemove(edit);
        }
        ShowDisplayText();
    }
    // Told last, so that the callback reads the new display text; a field that has lost its parent
    // by now stays silent.
    if (IsAttached()) CallTracking();
}

} // namespace Orvo
