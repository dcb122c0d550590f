#pragma once

#include "kesmediatypes/Time.h"

#include <string>
#include <string_view>

namespace Tov {

/// A time with the format it is shown in: a time display and a frame rate.
///
/// Time-code displays give "hh:mm:ss:ff" ("hh;mm;ss;ff" for drop-frame, where frame numbers 0 and 1 are skipped at
/// the start of every minute that is not a multiple of ten); frames give the frame number; milliseconds give
/// "hh:mm:ss.mmm"; none gives an empty text. A negative time is shown with a leading "-".
class Timecode
{
public:
    Timecode() = default;
    Timecode(kesmediatypes::TickTime inTime, kesmediatypes::FrameRate inRate, kesmediatypes::TimeDisplay inDisplay);

    kesmediatypes::TickTime GetTime() const { return mTime; }
    void SetTime(kesmediatypes::TickTime inTime) { mTime = inTime; }
    /// Parses the text in this format; a text that does not parse leaves kTime_Invalid. Fields may be left out
    /// from the left ("1:00" is one second), separators ":" ";" "." "," are all accepted, and a leading "-" or "+"
    /// gives the sign. With a time-code display a text of digits alone is read as packed fields ("10000" is
    /// 00:01:00:00).
    void SetTime(std::u16string_view inText);

    kesmediatypes::FrameRate GetFrameRate() const { return mRate; }
    kesmediatypes::TimeDisplay GetTimeDisplay() const { return mDisplay; }
    void SetFormat(kesmediatypes::TimeDisplay inDisplay, kesmediatypes::FrameRate inRate);

    /// The time as text; kTime_Invalid gives an empty text.
    std::u16string GetString() const;

private:
    kesmediatypes::TickTime mTime = kesmediatypes::kTime_Zero;
    kesmediatypes::FrameRate mRate = kesmediatypes::kFrameRate_VideoNTSC;
    kesmediatypes::TimeDisplay mDisplay = kesmediatypes::kTimeDisplay_2997NonDropTimecode;
};

} // namespace Tov
