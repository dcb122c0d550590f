#pragma once

#include "Tov/Messaging.h"
#include "Tov/Timecode.h"
#include "kesui/controls/Text.h"

namespace OrvoUI {

/// A time shown as time code that the user scrubs, types (an in-place editor; a leading "+" or "-" moves by the
/// typed amount) or steps, in the editor too, with Up and Down or the wheel. Its value is a frame count. Each change
/// is announced with TimecodeChanged on the changed station; a finished user change also sends the time on the time
/// station: StartTimecodeChanged for the start time code, PreviewTimeChanged otherwise. A typed text that is no
/// time changes nothing. Held by its parent view.
class TimecodeCtrl : public kesui::controls::UI_HotTextNumber
{
public:
    static constexpr std::uint32_t kKind_PreviewTime = 0;
    static constexpr std::uint32_t kKind_StartTimecode = 1;
    /// Bold 14-point text, for the time-code bar.
    static constexpr std::int32_t kStyle_Large = 1;

    TimecodeCtrl(Tov::StationID inChangedStation, Tov::StationID inTimeStation, std::int32_t inStyle,
                 std::uint32_t inKind);
    ~TimecodeCtrl() override;

    Tov::Timecode& GetTimecode() { return mTimecode; }
    const Tov::Timecode& GetTimecode() const { return mTimecode; }
    /// Shows the time without a message.
    void SetTime(kesmediatypes::TickTime inTime);
    /// Shows the time code's own time again, after its format changed.
    void RefreshText();

    std::u16string UpdateStringFromValue(double inValue) const override;
    std::u16string UpdateEditFromValue(double inValue) const override;
    bool UpdateValueFromEdit(const std::u16string& inText, double& outValue) const override;
    void BeginInPlaceEdit(bool inSelectAll, kesui::ui::FocusReason inReason, const std::u16string& inText) override;

    bool UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent) override;
    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;

private:
    void OnInteractiveChange(const kesui::controls::UI_ChangeMessage& inMessage);
    kesmediatypes::TickTime TimeOfValue(double inValue) const;
    /// Moves the open editor's text by whole frames, within the minimum and the maximum; no message.
    void StepEditor(double inFrames);

    mutable Tov::Timecode mTimecode;
    Tov::StationID mChangedStation;
    Tov::StationID mTimeStation;
    std::int32_t mStyle;
    std::uint32_t mKind;
    bool mSettingTime = false;
    /// The frame the open editor shows.
    double mEditValue = 0;
};

} // namespace OrvoUI
