/*
 * Keeps a number control's frame count and a time code in step, so that scrubbing, typing and
 * stepping work on frames while the text shows time code. The value conversion overrides carry
 * changes between the number, the text and mTimecode. Interactive changes end in
 * OnInteractiveChange, which updates mTimecode and the text first and broadcasts afterwards. Times
 * set by the program come in through SetTime, which broadcasts nothing itself.
 */
#include "TimecodeCtrl.h"

#include "Messages.h"

#include "kescore/Error.h"

#include <cctype>
#include <cmath>

namespace OrvoUI {

using kesmediatypes::TickTime;

TimecodeCtrl::TimecodeCtrl(Tov::StationID inChangedStation, Tov::StationID inTimeStation, std::int32_t inStyle,
                           std::uint32_t inKind)
    : mChangedStation(std::move(inChangedStation)), mTimeStation(std::move(inTimeStation)), mStyle(inStyle),
      mKind(inKind)
{
    // The value counts whole frames from zero, hence no decimals and no negative values.
    SetMinValue(0);
    SetValue(0);
    SetFormatFlags(kFormat_FixedDecimals);
    SetDecimalPlaces(0);
    SetWantsKeyboardFocus(true);
    if (mStyle == kStyle_Large) {
        SetCustomFontSize(14);
        SetFontStyle("Bold");
    }
    SetText(mTimecode.GetString());
    NotifyWhenChangedInteractively(
        [this](const kesui::controls::UI_ChangeMessage& inMessage) { OnInteractiveChange(inMessage); });
}

TimecodeCtrl::~TimecodeCtrl() = default;

// The frame rate serves as the length of one frame in ticks, so the product is the tick time of
// that frame. A fraction is cut off: 12.9 gives frame 12.
TickTime TimecodeCtrl::TimeOfValue(double inValue) const
{
    return TickTime(mTimecode.GetFrameRate() * std::int64_t(inValue));
}

void TimecodeCtrl::SetTime(TickTime inTime)
{
    mTimecode.SetTime(inTime);
    const std::u16string text = mTimecode.GetString();
    if (text == GetText()) return;
    // While the flag is set, UpdateStringFromValue leaves mTimecode alone. Without it, a string
    // update during SetValue would replace the exact time by the start of its frame.
    mSettingTime = true;
    SetValue(double(inTime.ToFrame64(mTimecode.GetFrameRate())));
    SetText(text);
    mSettingTime = false;
}

void TimecodeCtrl::RefreshText()
{
    SetText(mTimecode.GetString());
}

void TimecodeCtrl::OnInteractiveChange(const kesui::controls::UI_ChangeMessage& inMessage)
{
    using kesui::ui::ChangePhase;
    const ChangePhase phase = inMessage.GetPhase();
    // While the editor is open only its commit counts.
    if (IsEditingInPlace() ? phase != ChangePhase::kFinish : phase == ChangePhase::kBegin) return;
    // mTimecode must change before the broadcasts, because listeners may read it and the time
    // messages below take their time from it.
    mTimecode.SetTime(TimeOfValue(GetValue()));
    SetText(mTimecode.GetString());
    UI_UpdateNow();
    if (!mChangedStation.empty()) Tov::StationUtils::BroadcastMessage(mChangedStation, OrvoUI::TimecodeChanged());
    if (phase != ChangePhase::kFinish || mTimeStation.empty()) return;
    if (mKind == kKind_StartTimecode)
        Tov::StationUtils::BroadcastMessage(mTimeStation, Orvo::StartTimecodeChanged(mTimecode.GetTime()));
    else
        Tov::StationUtils::BroadcastMessage(mTimeStation, Orvo::PreviewTimeChanged(mTimecode.GetTime()));
}

std::u16string TimecodeCtrl::UpdateStringFromValue(double inValue) const
{
    if (!mSettingTime) mTimecode.SetTime(TimeOfValue(inValue));
    return mTimecode.GetString();
}

std::u16string TimecodeCtrl::UpdateEditFromValue(double inValue) const
{
    mTimecode.SetTime(TimeOfValue(inValue));
    return mTimecode.GetString();
}

bool TimecodeCtrl::UpdateValueFromEdit(const std::u16string& inText, double& outValue) const
{
    std::size_t start = 0;
    // The test against 0x80 comes first because std::isspace is undefined for values outside the
    // range of unsigned char.
    while (start < inText.size() && inText[start] < 0x80 && std::isspace(int(inText[start])))
        ++start;
    const std::u16string text = inText.substr(start);
    Tov::Timecode parsed = mTimecode;
    parsed.SetTime(std::u16string_view(text));
    TickTime time = parsed.GetTime();
    if (time == kesmediatypes::kTime_Invalid) return false;
    // A signed text moves from the time shown.
    if (!text.empty() && (text[0] == u'+' || text[0] == u'-'))
        time = TickTime(mTimecode.GetTime().GetTicks() + time.GetTicks());
    // A negative result is refused and outValue stays untouched. With frame 100 shown, a signed
    // text that parses to 10 frames gives 110.
    if (time.GetTicks() < 0) return false;
    outValue = double(time.ToFrame64(mTimecode.GetFrameRate()));
    return true;
}

void TimecodeCtrl::BeginInPlaceEdit(bool inSelectAll, kesui::ui::FocusReason inReason, const std::u16string& inText)
{
    UI_HotTextNumber::BeginInPlaceEdit(inSelectAll, inReason, inText);
    auto* editor = kescore::CheckedCast<kesui::controls::UI_TextEdit>(GetInPlaceEditor());
    if (mStyle == kStyle_Large) {
        editor->SetCustomFontSize(14);
        editor->SetFontStyle("Bold");
    }
    // StepEditor counts from this frame, so it has to be set afresh whenever an editor opens.
    mEditValue = GetValue();
}

void TimecodeCtrl::StepEditor(double inFrames)
{
    const double value = mEditValue + inFrames;
    if (value < GetMinValue() || value > GetMaxValue()) return;
    mEditValue = value;
    // Steps work on a copy, so mTimecode keeps the time shown before editing. At frame 0 with a
    // minimum of 0, a step of -1 is dropped above.
    Tov::Timecode shown = mTimecode;
    shown.SetTime(TimeOfValue(value));
    auto* editor = kescore::CheckedCast<kesui::controls::UI_TextEdit>(GetInPlaceEditor());
    editor->SetValue(shown.GetString());
    editor->SelectAll();
}

bool TimecodeCtrl::UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent)
{
    using namespace kesui::ui;
    if (IsEditingInPlace() && inEvent.kind == KeyEventKind::kDown &&
        (inEvent.code == kKey_Up || inEvent.code == kKey_Down)) {
        // Even a disabled control consumes the key here, so the base class does not see it while
        // the editor is open.
        if (UI_IsEnabled()) StepEditor(inEvent.code == kKey_Up ? 1 : -1);
        return true;
    }
    return UI_HotTextNumber::UI_DoKeyboardEvent(inEvent);
}

bool TimecodeCtrl::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    if (IsEditingInPlace() && inEvent.action == kesui::ui::PointerAction::kWheel) {
        // The wheel delta is rounded to whole frames: 1.6 moves two frames, 0.4 none.
        if (UI_IsEnabled() && inEvent.wheelDelta != 0) StepEditor(std::round(inEvent.wheelDelta));
        return true;
    }
    return UI_HotTextNumber::UI_DoMouseEvent(inEvent);
}

} // namespace OrvoUI
