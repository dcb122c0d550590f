/*
 * Checks the encoder helpers that need no export: rounding times to frames, describing a sequence
 * in text, and small lookups on parameter names, results, files and exporter modules. The tests
 * share no state. Sequences and the scripted exporter module come from the test support, and one
 * test writes a small file under a temporary path.
 */
#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "Vantry/EncoderUtils.h"
#include "Vantry/Results.h"
#include "kescore/FileSupport.h"

#include <gtest/gtest.h>

using namespace kesmediatypes;

TEST(EncoderUtils, RoundTimesToTheNearestFrame)
{
    // The rate is the length of one frame in ticks, so rate * 3 + rate / 2 lies halfway between
    // frames 3 and 4.
    const auto rate = kFrameRate_Video1000;
    // One tick short of halfway goes back to frame 3; halfway itself goes on to frame 4.
    EXPECT_EQ(Vantry::RoundTimeToFrame(TickTime(rate * 3 + rate / 2 - 1), rate), TickTime(rate * 3));
    EXPECT_EQ(Vantry::RoundTimeToFrame(TickTime(rate * 3 + rate / 2), rate), TickTime(rate * 4));
    // A quarter frame before zero rounds up to zero, and an invalid time comes back unchanged
    // instead of being treated as a number.
    EXPECT_EQ(Vantry::RoundTimeToFrame(TickTime(-rate / 4), rate), kTime_Zero);
    EXPECT_EQ(Vantry::RoundTimeToFrame(kTime_Invalid, rate), kTime_Invalid);
}

TEST(EncoderUtils, DescribeSequences)
{
    const Tov::InterfaceRef<Brn::ISequence> sequence(
        TestSupport::MakeTestSequence({.mFrameRect = {0, 0, 720, 480},
                                       .mPixelAspectRatio = kPixelAspectRatio_DVNTSC,
                                       .mTimeDisplay = kTimeDisplay_2997DropTimecode,
                                       .mAudioChannelCount = 1})
            .Get());
    std::u16string video, audio;
    Vantry::GetSequenceSummary(sequence, kTimeDisplay_2997DropTimecode, video, audio, false);
    // 00;00;09;29 is frame 9 * 30 + 29 = 299; drop-frame numbering skips no numbers within the
    // first minute.
    EXPECT_EQ(video, u"720x480 (0.9091), 29.97 fps, Progressive, 00;00;09;29");
    EXPECT_EQ(audio, u"48000 Hz, Mono");
    // A sound file has no frame rate; its duration is still given, in the time display of its timeline.
    const Tov::InterfaceRef<Brn::ISequence> sound(
        TestSupport::MakeTestSequence({.mFrameRate = kFrameRate_Zero,
                                       .mDuration = TickTime::FromSeconds(3.0),
                                       .mTimeDisplay = kTimeDisplay_Frames,
                                       .mHasVideo = false,
                                       .mAudioChannelCount = 1})
            .Get());
    Vantry::GetSequenceSummary(sound, kTimeDisplay_Frames, video, audio, false);
    // Both strings still hold the first summary, so an empty one shows that the call clears old
    // text.
    EXPECT_EQ(video, u"");
    EXPECT_EQ(audio, u"48000 Hz, Mono, 00:00:03.000");
    const auto made =
        Brn::SequenceFactory::CreateSequence(u"PC_LOAD_LETTER", kFrameRate_VideoNTSC, {}, kPixelAspectRatio_DVNTSC, 0,
                                             kFrameRate_Audio44100, 3, 32, {}, {}, false, {0, 360, 180, 90, 60, 0, {}});
    ASSERT_TRUE(made);
    EXPECT_TRUE(Vantry::SequenceHasAudio(made));
    EXPECT_EQ(made->GetAudioChannelCount(), 2u);
    // An empty reference counts as having no video.
    EXPECT_FALSE(Vantry::SequenceHasVideo({}));
}

TEST(EncoderUtils, AnswerTheSmallQuestions)
{
    using Vantry::StandardFilterUtils::IsRuntimeParameterName;
    EXPECT_TRUE(IsRuntimeParameterName(u"Format.Width", u"Time Carving", u"Format"));
    EXPECT_TRUE(IsRuntimeParameterName(u"Time Carving.Start", u"Time Carving", u"Format"));
    // The group name must be followed by a dot: neither a bare prefix nor the group name alone
    // will do.
    EXPECT_FALSE(IsRuntimeParameterName(u"FormatWidth", u"Time Carving", u"Format"));
    EXPECT_FALSE(IsRuntimeParameterName(u"Format", u"Time Carving", u"Format"));

    EXPECT_EQ(Vantry::ExportResultToErrorString(0), u"");
    EXPECT_EQ(Vantry::ExportResultToErrorString(Vantry::kResult_Vantry_PresetExists),
              u"A preset with that name already exists.");
    // A result without a sentence of its own falls back to its code in hexadecimal.
    EXPECT_EQ(Vantry::ExportResultToErrorString(Tov::MakeResult(0xA0991234)), u"An error occurred (0xA0991234).");

    const auto present = TestSupport::TempPath(u"here.mp4");
    kescore::filesupport::File::Write(present, "x");
    std::vector<std::u16string> existing;
    // One existing file is enough for true; the missing and the empty path are left out of the
    // list.
    EXPECT_TRUE(Vantry::AnyFilePresentOnDisk({TestSupport::TempPath(u"gone.mp4"), present, u""}, existing));
    EXPECT_EQ(existing, std::vector<std::u16string>{present});

    TestSupport::ScopedScriptedModule module({.mTraits = {.mXMPFlags = Vantry::kXMPFlag_CannotEmbed}});
    EXPECT_EQ(Vantry::GetXMPFlags(module.GetModule()), Vantry::kXMPFlag_CannotEmbed);
    Tov::InterfaceRef<Brn::IMasterClip> clip;
    // A file holding only "x" is no media: the result is negative and the clip stays empty.
    EXPECT_LT(Vantry::CreateMasterClipFromFilePath(present, {}, clip), 0);
    EXPECT_FALSE(clip);
}
