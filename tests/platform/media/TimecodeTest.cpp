/*
 * Checks the conversion between tick times and timecode text in both directions, and the frame
 * arithmetic below it. Show and Parse wrap Tov::Timecode, so that one table of cases can be run as
 * formatting and as parsing. Further tests cover loosely typed text, refused text, negative and
 * invalid times, and the choice of a display for a frame rate. Text that cannot be read shows up
 * as kTime_Invalid, not as an exception.
 */
#include "Tov/Timecode.h"

#include <gtest/gtest.h>

using namespace kesmediatypes;

namespace {

std::u16string Show(std::int64_t inFrame, FrameRate inRate, TimeDisplay inDisplay)
{
    return Tov::Timecode(TickTime::FromFrames(inFrame, inRate), inRate, inDisplay).GetString();
}

// Sets the text on a timecode that starts at zero and reads the time back. Bad text must replace
// that zero with kTime_Invalid, so a refusal cannot be taken for time zero.
TickTime Parse(std::u16string_view inText, FrameRate inRate, TimeDisplay inDisplay)
{
    Tov::Timecode timecode(kTime_Zero, inRate, inDisplay);
    timecode.SetTime(inText);
    return timecode.GetTime();
}

struct Case {
    std::int64_t mFrame;
    FrameRate mRate;
    TimeDisplay mDisplay;
    const char16_t* mText;
};

// Drop-frame leaves out labels, not frames: 00 and 01 at the start of every minute except each
// tenth. Frame 1800 is therefore 00;01;00;02. Ten minutes hold 18000 - 9 * 2 = 17982 frames and an
// hour six times that, 107892. At 59.94 four labels are left out. Non-drop counts straight on:
// 107892 / 30 is 3596.4 seconds, or 00:59:56:12.
const Case kCases[] = {
    {0, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode, u"00;00;00;00"},
    {1799, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode, u"00;00;59;29"},
    {1800, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode, u"00;01;00;02"},
    {3597, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode, u"00;01;59;29"},
    {3598, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode, u"00;02;00;02"},
    {17981, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode, u"00;09;59;29"},
    {17982, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode, u"00;10;00;00"},
    {17984, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode, u"00;10;00;02"},
    {107892, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode, u"01;00;00;00"},
    {3600, kFrameRate_Video5994, kTimeDisplay_5994DropTimecode, u"00;01;00;04"},
    {1800, kFrameRate_VideoNTSC, kTimeDisplay_2997NonDropTimecode, u"00:01:00:00"},
    {107892, kFrameRate_VideoNTSC, kTimeDisplay_2997NonDropTimecode, u"00:59:56:12"},
    {26, kFrameRate_Video25, kTimeDisplay_25Timecode, u"00:00:01:01"},
    {1234, kFrameRate_Video25, kTimeDisplay_Frames, u"1234"},
};

} // namespace

TEST(Timecode, FormatsAndParsesEveryDisplay)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.mFrame << " at display " << c.mDisplay);
        EXPECT_EQ(Show(c.mFrame, c.mRate, c.mDisplay), c.mText);
        EXPECT_EQ(Parse(c.mText, c.mRate, c.mDisplay), TickTime::FromFrames(c.mFrame, c.mRate));
    }
}

TEST(Timecode, DropFrameRoundTripsEveryFrameOfTwentyMinutes)
{
    // 36000 frames go just past two ten-minute cycles of 17982 frames, so minutes with and without
    // skipped labels and the step between cycles are covered.
    for (std::int64_t frame = 0; frame < 36000; ++frame) {
        const auto text = Show(frame, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode);
        ASSERT_EQ(Parse(text, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode),
                  TickTime::FromFrames(frame, kFrameRate_VideoNTSC))
            << "frame " << frame;
    }
}

TEST(Timecode, ReadsTypedTextLeniently)
{
    const auto ntsc = kFrameRate_VideoNTSC;
    // A label that drop-frame skips stands for the frame after it.
    EXPECT_EQ(Parse(u"00;01;00;00", ntsc, kTimeDisplay_2997DropTimecode), TickTime::FromFrames(1800, ntsc));
    // Fields are filled from the right, so 1:00 is one second and no frames.
    EXPECT_EQ(Parse(u"1:00", ntsc, kTimeDisplay_2997NonDropTimecode), TickTime::FromFrames(30, ntsc));
    // Digits without separators are split in pairs from the right: 1, 00, 00 is one minute, 1800
    // frames.
    EXPECT_EQ(Parse(u"10000", ntsc, kTimeDisplay_2997NonDropTimecode), TickTime::FromFrames(1800, ntsc));
    // A number of up to two digits counts frames and may exceed the 29 that a frame field allows.
    EXPECT_EQ(Parse(u"90", ntsc, kTimeDisplay_2997NonDropTimecode), TickTime::FromFrames(90, ntsc));
    EXPECT_EQ(Parse(u" -00:00:01:00 ", ntsc, kTimeDisplay_2997NonDropTimecode), TickTime::FromFrames(-30, ntsc));
    EXPECT_EQ(Parse(u"00:00:01.500", 0, kTimeDisplay_Milliseconds), TickTime(kTicksPerSecond * 3 / 2));
    // In order: nothing, a sign alone, a letter, an empty field, 61 seconds, frame 40 of 30, and
    // one field too many.
    for (const auto* bad : {u"", u"-", u"12:x", u"1::2", u"00:61:00", u"00:00:40", u"1:2:3:4:5"})
        EXPECT_EQ(Parse(bad, ntsc, kTimeDisplay_2997NonDropTimecode), kTime_Invalid)
            << "text of length " << std::u16string(bad).size();
    EXPECT_EQ(Parse(u"5", ntsc, kTimeDisplay_None), kTime_Invalid);
    // Fields that no time holds.
    EXPECT_EQ(Parse(u"23452123452:2", ntsc, kTimeDisplay_2997NonDropTimecode), kTime_Invalid);
    EXPECT_EQ(Parse(u"99999999999:00.000", 0, kTimeDisplay_Milliseconds), kTime_Invalid);
    EXPECT_EQ(Parse(u"9999999999999", ntsc, kTimeDisplay_Frames), kTime_Invalid);
}

TEST(Timecode, ShowsSignsMillisecondsAndNothingForInvalid)
{
    EXPECT_EQ(Tov::Timecode(TickTime::FromFrames(-31, kFrameRate_VideoNTSC), kFrameRate_VideoNTSC,
                            kTimeDisplay_2997NonDropTimecode)
                  .GetString(),
              u"-00:00:01:01");
    // 3661 seconds are one hour, one minute and one second, and a quarter second shows as .250.
    EXPECT_EQ(
        Tov::Timecode(TickTime(kTicksPerSecond * 3661 + kTicksPerSecond / 4), 0, kTimeDisplay_Milliseconds).GetString(),
        u"01:01:01.250");
    EXPECT_EQ(Tov::Timecode(kTime_Invalid, kFrameRate_VideoNTSC, kTimeDisplay_2997DropTimecode).GetString(), u"");
    EXPECT_EQ(Tov::Timecode(kTime_Zero, kFrameRate_VideoNTSC, kTimeDisplay_None).GetString(), u"");
}

TEST(TimeDisplays, MapRatesAndDisplays)
{
    // Drop-frame is chosen only when both flags are true and the rate has such a display. 25
    // frames per second has none, so the flags change nothing there.
    EXPECT_EQ(GetTimeDisplayForFrameRate(kFrameRate_VideoNTSC, true, true, 999), kTimeDisplay_2997DropTimecode);
    EXPECT_EQ(GetTimeDisplayForFrameRate(kFrameRate_VideoNTSC, true, false, 999), kTimeDisplay_2997NonDropTimecode);
    EXPECT_EQ(GetTimeDisplayForFrameRate(kFrameRate_VideoNTSC, false, true, 999), kTimeDisplay_2997NonDropTimecode);
    EXPECT_EQ(GetTimeDisplayForFrameRate(kFrameRate_Video25, true, true, 999), kTimeDisplay_25Timecode);
    // A rate that matches no display gives back the caller's fallback, 102 here. The extra true in
    // the next call turns an audio rate into milliseconds instead.
    EXPECT_EQ(GetTimeDisplayForFrameRate(kFrameRate_Zero, true, true, 102), 102u);
    EXPECT_EQ(GetTimeDisplayForFrameRate(kFrameRate_Audio48000, true, true, 102, true), kTimeDisplay_Milliseconds);
    EXPECT_EQ(GetFrameRateForTimeDisplay(kTimeDisplay_2997DropTimecode, 0), kFrameRate_VideoNTSC);
    // A plain frame count belongs to no single rate, so the given rate comes back.
    EXPECT_EQ(GetFrameRateForTimeDisplay(kTimeDisplay_Frames, kFrameRate_Video25), kFrameRate_Video25);
    EXPECT_TRUE(IsTimeDisplayDropFrame(kTimeDisplay_5994DropTimecode));
    EXPECT_FALSE(IsTimeDisplayDropFrame(kTimeDisplay_2997NonDropTimecode));
}

TEST(TickTime, CountsFramesTowardMinusInfinity)
{
    const auto rate = kFrameRate_Video25;
    // A rate is the length of one frame in ticks. Division rounds down, not toward zero: tick -1
    // lies in frame -1, which starts at -rate, and so AlignToFrame moves -5 back to -rate.
    EXPECT_EQ(TickTime(rate * 3 + 1).ToFrame64(rate), 3);
    EXPECT_EQ(TickTime(-1).ToFrame64(rate), -1);
    EXPECT_EQ(TickTime(-rate).ToFrame64(rate), -1);
    EXPECT_EQ(TickTime(rate * 2 + 5).AlignToFrame(rate), TickTime(rate * 2));
    EXPECT_EQ(TickTime(-5).AlignToFrame(rate), TickTime(-rate));
    // A zero rate has no frames to align to, and the time stays as it is.
    EXPECT_EQ(TickTime(7).AlignToFrame(kFrameRate_Zero), TickTime(7));
    EXPECT_EQ(kTime_Zero.AddFrames(3, rate), TickTime(3 * rate));
    // The invalid time sorts before a negative one, so code that orders times meets it first.
    EXPECT_LT(kTime_Invalid, TickTime(-kTicksPerSecond));
}
