#pragma once

// Times in ticks, the unit of the whole platform, and FFmpeg's time bases.

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/rational.h>
}

#include <cstdint>

namespace OrvoFFmpeg {

using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 254016000000LL;

inline Ticks ToTicks(std::int64_t inValue, AVRational inBase)
{
    return av_rescale_rnd(inValue, std::int64_t(inBase.num) * kTicksPerSecond, inBase.den, AV_ROUND_NEAR_INF);
}
inline std::int64_t FromTicks(Ticks inTicks, AVRational inBase, AVRounding inRounding = AV_ROUND_NEAR_INF)
{
    return av_rescale_rnd(inTicks, inBase.den, std::int64_t(inBase.num) * kTicksPerSecond, inRounding);
}
/// The length of one frame at the rate.
inline Ticks FrameTicks(AVRational inRate)
{
    return av_rescale_rnd(kTicksPerSecond, inRate.den, inRate.num, AV_ROUND_NEAR_INF);
}
/// The number of frames at the rate that start before the length: exact, also for lengths between frames.
inline std::int64_t FramesIn(Ticks inLength, AVRational inRate)
{
    if (inLength <= 0) return 0;
    return av_rescale_rnd(inLength, inRate.num, std::int64_t(inRate.den) * kTicksPerSecond, AV_ROUND_UP);
}
/// The start of frame k of a range.
inline Ticks FrameStart(std::int64_t inFrame, AVRational inRate)
{
    return av_rescale_rnd(inFrame, std::int64_t(inRate.den) * kTicksPerSecond, inRate.num, AV_ROUND_NEAR_INF);
}
/// The number of samples at the rate that start before the length.
inline std::int64_t SamplesIn(Ticks inLength, int inSampleRate)
{
    if (inLength <= 0) return 0;
    return av_rescale_rnd(inLength, inSampleRate, kTicksPerSecond, AV_ROUND_NEAR_INF);
}

} // namespace OrvoFFmpeg
