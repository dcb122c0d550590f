/*
 * Maps between time displays and frame rates through a single constant table. FindDisplay looks a
 * display up and serves the three queries that start from one; GetTimeDisplayForFrameRate goes the
 * other way and scans by rate. Displays missing from the table, such as milliseconds, count as not
 * being timecode.
 */
#include "kesmediatypes/Time.h"

#include <array>
#include <cstdlib>

namespace kesmediatypes {

namespace {

struct TimecodeDisplay {
    TimeDisplay mDisplay;
    FrameRate mRate;
    bool mDropFrame;
};

// The NTSC and 59.94 rates have two rows each, one drop-frame and one not; the other rates have a
// single row. Adding a second row for another rate also means extending hasDropVariant below.
constexpr std::array kTimecodeDisplays{
    TimecodeDisplay{kTimeDisplay_24Timecode, kFrameRate_Video24, false},
    TimecodeDisplay{kTimeDisplay_25Timecode, kFrameRate_Video25, false},
    TimecodeDisplay{kTimeDisplay_2997DropTimecode, kFrameRate_VideoNTSC, true},
    TimecodeDisplay{kTimeDisplay_2997NonDropTimecode, kFrameRate_VideoNTSC, false},
    TimecodeDisplay{kTimeDisplay_30Timecode, kFrameRate_Video30, false},
    TimecodeDisplay{kTimeDisplay_50Timecode, kFrameRate_Video50, false},
    TimecodeDisplay{kTimeDisplay_5994DropTimecode, kFrameRate_Video5994, true},
    TimecodeDisplay{kTimeDisplay_5994NonDropTimecode, kFrameRate_Video5994, false},
    TimecodeDisplay{kTimeDisplay_60Timecode, kFrameRate_Video60, false},
    TimecodeDisplay{kTimeDisplay_23976Timecode, kFrameRate_Video23976, false},
};

const TimecodeDisplay* FindDisplay(TimeDisplay inDisplay)
{
    for (const auto& entry : kTimecodeDisplays)
        if (entry.mDisplay == inDisplay) return &entry;
    return nullptr;
}

// A FrameRate counts ticks per frame or sample, so a smaller value is a faster rate. Zero and
// negative values are no rate at all.
bool IsAudioRate(FrameRate inRate)
{
    // Sample rates are far above any picture rate: under a millisecond per sample.
    return inRate > 0 && inRate < kFrameRate_Video1000;
}

} // namespace

bool IsTimeDisplayDropFrame(TimeDisplay inDisplay)
{
    const auto* entry = FindDisplay(inDisplay);
    // A display outside the table is not drop-frame.
    return entry && entry->mDropFrame;
}

bool IsTimeDisplayTimecode(TimeDisplay inDisplay)
{
    return FindDisplay(inDisplay) != nullptr;
}

FrameRate GetFrameRateForTimeDisplay(TimeDisplay inDisplay, FrameRate inDefault)
{
    const auto* entry = FindDisplay(inDisplay);
    return entry ? entry->mRate : inDefault;
}

TimeDisplay GetTimeDisplayForFrameRate(FrameRate inRate, bool inDropFrameAllowed, bool inDropFrame,
                                       TimeDisplay inFallback, bool inAudio)
{
    // Tested before the table. Audio at a picture rate isn't caught here and goes on to the
    // timecode lookup.
    if (inAudio && IsAudioRate(inRate)) return kTimeDisplay_Milliseconds;
    const bool dropFrame = inDropFrameAllowed && inDropFrame;
    for (const auto& entry : kTimecodeDisplays) {
        if (entry.mRate != inRate) continue;
        const bool hasDropVariant = inRate == kFrameRate_VideoNTSC || inRate == kFrameRate_Video5994;
        // The drop-frame wish matters only where a rate has both rows. At 25 it is ignored and the
        // 25 display is returned, while at 29.97 with no drop the first row is passed over for the
        // second.
        if (!hasDropVariant || entry.mDropFrame == dropFrame) return entry.mDisplay;
    }
    return inFallback;
}

} // namespace kesmediatypes
