#pragma once

#include <compare>
#include <cstdint>
#include <limits>

/// Times, frame rates and the ways a time is shown.
namespace kesmediatypes {

inline constexpr std::int64_t kTicksPerSecond = 254016000000;

/// A frame rate is the duration of one frame in ticks; 0 means no rate.
using FrameRate = std::int64_t;

inline constexpr FrameRate kFrameRate_Zero = 0;
inline constexpr FrameRate kFrameRate_Video23976 = kTicksPerSecond * 1001 / 24000;
inline constexpr FrameRate kFrameRate_Video24 = kTicksPerSecond / 24;
inline constexpr FrameRate kFrameRate_Video25 = kTicksPerSecond / 25;
inline constexpr FrameRate kFrameRate_VideoNTSC = kTicksPerSecond * 1001 / 30000; ///< 29.97
inline constexpr FrameRate kFrameRate_Video30 = kTicksPerSecond / 30;
inline constexpr FrameRate kFrameRate_Video50 = kTicksPerSecond / 50;
inline constexpr FrameRate kFrameRate_Video5994 = kTicksPerSecond * 1001 / 60000;
inline constexpr FrameRate kFrameRate_Video60 = kTicksPerSecond / 60;
inline constexpr FrameRate kFrameRate_Video1000 = kTicksPerSecond / 1000;
inline constexpr FrameRate kFrameRate_Audio44100 = kTicksPerSecond / 44100;
inline constexpr FrameRate kFrameRate_Audio48000 = kTicksPerSecond / 48000;

/// A signed count of ticks. Invalid is the smallest value and compares below every valid time.
class TickTime
{
public:
    constexpr TickTime() = default;
    constexpr explicit TickTime(std::int64_t inTicks) : mTicks(inTicks) {}

    static constexpr TickTime FromSeconds(double inSeconds)
    {
        return TickTime(std::int64_t(inSeconds * kTicksPerSecond));
    }
    static constexpr TickTime FromFrames(std::int64_t inFrames, FrameRate inRate)
    {
        return TickTime(inFrames * inRate);
    }

    constexpr std::int64_t GetTicks() const { return mTicks; }
    constexpr double GetSeconds() const { return double(mTicks) / double(kTicksPerSecond); }
    constexpr bool IsValid() const { return mTicks != std::numeric_limits<std::int64_t>::min(); }

    /// Whole frames at the rate, rounded toward minus infinity; 0 for a zero rate.
    constexpr std::int64_t ToFrame64(FrameRate inRate) const
    {
        if (inRate <= 0) return 0;
        const std::int64_t frames = mTicks / inRate;
        return (mTicks % inRate != 0 && mTicks < 0) ? frames - 1 : frames;
    }
    /// The start of the frame that holds this time; unchanged for a zero rate.
    constexpr TickTime AlignToFrame(FrameRate inRate) const
    {
        return inRate <= 0 ? *this : TickTime(ToFrame64(inRate) * inRate);
    }
    constexpr TickTime AddFrames(std::int64_t inFrames, FrameRate inRate) const
    {
        return TickTime(mTicks + inFrames * inRate);
    }

    constexpr TickTime operator+(TickTime inOther) const { return TickTime(mTicks + inOther.mTicks); }
    constexpr TickTime operator-(TickTime inOther) const { return TickTime(mTicks - inOther.mTicks); }
    constexpr TickTime operator-() const { return TickTime(-mTicks); }
    constexpr TickTime& operator+=(TickTime inOther) { return mTicks += inOther.mTicks, *this; }
    constexpr TickTime& operator-=(TickTime inOther) { return mTicks -= inOther.mTicks, *this; }
    constexpr auto operator<=>(const TickTime&) const = default;

private:
    std::int64_t mTicks = 0;
};

inline constexpr TickTime kTime_Zero{0};
inline constexpr TickTime kTime_Invalid{std::numeric_limits<std::int64_t>::min()};
inline constexpr TickTime kTime_OneSecond{kTicksPerSecond};

/// How times are shown.
using TimeDisplay = std::uint32_t;

inline constexpr TimeDisplay kTimeDisplay_24Timecode = 100;
inline constexpr TimeDisplay kTimeDisplay_25Timecode = 101;
inline constexpr TimeDisplay kTimeDisplay_2997DropTimecode = 102;
inline constexpr TimeDisplay kTimeDisplay_2997NonDropTimecode = 103;
inline constexpr TimeDisplay kTimeDisplay_30Timecode = 104;
inline constexpr TimeDisplay kTimeDisplay_50Timecode = 105;
inline constexpr TimeDisplay kTimeDisplay_5994DropTimecode = 106;
inline constexpr TimeDisplay kTimeDisplay_5994NonDropTimecode = 107;
inline constexpr TimeDisplay kTimeDisplay_60Timecode = 108;
inline constexpr TimeDisplay kTimeDisplay_Frames = 109;
inline constexpr TimeDisplay kTimeDisplay_23976Timecode = 110;
inline constexpr TimeDisplay kTimeDisplay_Milliseconds = 201;
inline constexpr TimeDisplay kTimeDisplay_None = 999;

bool IsTimeDisplayDropFrame(TimeDisplay inDisplay);
/// Whether the display shows hours, minutes, seconds and frames.
bool IsTimeDisplayTimecode(TimeDisplay inDisplay);

/// The rate of a time-code display; inDefault for every other display (frames, milliseconds, none).
FrameRate GetFrameRateForTimeDisplay(TimeDisplay inDisplay, FrameRate inDefault);

/// The time-code display of a rate. The 29.97 and 59.94 rates are shown drop-frame when inDropFrameAllowed and
/// inDropFrame are both set. A rate of an audio sample rate with inAudio gives milliseconds; any other rate
/// (also zero) gives inFallback.
TimeDisplay GetTimeDisplayForFrameRate(FrameRate inRate, bool inDropFrameAllowed, bool inDropFrame,
                                       TimeDisplay inFallback, bool inAudio = false);

} // namespace kesmediatypes
