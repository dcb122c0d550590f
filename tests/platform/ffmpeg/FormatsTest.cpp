/*
 * Exports tiny clips in the supported formats and reads the files back to see whether the settings
 * arrived in them. The first two tests run from tables, with a new harness for each row, so a new
 * format or codec choice is mostly a new row. The others look for encoder settings in the raw
 * bytes, or compare the summary text shown for a preset with the properties of the exported file.
 * Settings and presets are applied before the export or the summary that depends on them.
 */
#include "ExportHarness.h"
#include "MediaSupport.h"
#include "TestSupport.h"

#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <filesystem>

#include <cmath>

using namespace MediaSupport;
using TestSupport::TempPath;

namespace {

// An empty codec name does two jobs: it marks the stream as unwanted, and it turns the check into
// one that the file has no such stream.
struct FormatCase {
    std::uint32_t fileType;
    std::uint32_t classID;
    const char16_t* name;
    const char* videoCodec; ///< empty: no pictures
    const char* audioCodec; ///< empty: no sound
    /// How much longer the decoded sound may be: AAC and Windows Media Audio end on whole codec frames, and FLV
    /// and ASF have no way to say that the encoder's first samples are to be skipped.
    double soundSlack = 0.001;
};

// The default settings of every format, on a tiny clip, over a range that starts and ends between frames.
TEST(Formats, EachWritesItsCodecsOverTheExactRange)
{
    using Tov::FourCC;
    // Rows without a last number keep the tight default, since PCM can end on any sample. At 48000
    // Hz an AAC frame of 1024 samples lasts 21.3 ms, so 0.022 leaves room for about one frame too
    // many.
    const FormatCase cases[] = {{FourCC("H264"), FourCC("TWEQ"), u"out.mp4", "h264", "aac", 0.022},
                                {FourCC("MooV"), FourCC("ORVQ"), u"out.mov", "prores", "pcm_s16le"},
                                {FourCC("AVIV"), FourCC("????"), u"out.avi", "mpeg4", "pcm_s16le"},
                                {FourCC("FLVN"), FourCC("ORVO"), u"out.flv", "h264", "aac", 0.05},
                                {FourCC("wmv_"), FourCC("ORV_"), u"out.wmv", "wmv2", "wmav2", 0.05},
                                {FourCC("WAVE"), FourCC("ORVW"), u"out.wav", "", "pcm_s16le"},
                                {FourCC("PNGf"), FourCC("ORVP"), u"out.png", "png", ""}};
    // The rate is given because the expected frame count rests on it: a frame lasts 0.04 s, so the
    // range from 0.1 to 0.5 s runs from 2.5 to 12.5 frames and both ends fall inside a frame.
    const auto source = MakeClip(u"source.mp4", {.rate = "25", .seconds = 1.0});
    for (const auto& format : cases) {
        SCOPED_TRACE(Tov::FourCCToString(format.fileType));
        ExportHarness harness(source, format.fileType, format.classID);
        // Matching the source keeps the pictures at the clip's 160 x 120, which the size checks
        // expect. A format without pictures is left at its defaults.
        if (*format.videoCodec) harness.Set(u"KOVXVideoMatchSource", true);
        const auto path = TempPath(format.name);
        ASSERT_EQ(harness.Export(path, 0.1, 0.5), 0) << kescore::ToUTF8(harness.LastError());
        const auto video = FirstStream(path, "video");
        const auto audio = FirstStream(path, "audio");
        if (*format.videoCodec) {
            EXPECT_EQ(video.at("codec_name"), format.videoCodec);
            EXPECT_EQ(video.at("width"), "160");
            EXPECT_EQ(video.at("height"), "120");
            // 0.1 to 0.5 s at 25 frames a second: the frames that start at 0.12 ... 0.48, and the one at 0.08.
            if (std::string(format.videoCodec) != "png") {
                // PNG is left out because its default is a single picture, whatever the length of
                // the range.
                EXPECT_EQ(Number(video, "nb_read_frames"), 10);
            }
        } else {
            EXPECT_TRUE(video.empty());
        }
        if (*format.audioCodec) {
            EXPECT_EQ(audio.at("codec_name"), format.audioCodec);
            // The range is 0.5 - 0.1 = 0.4 s long.
            EXPECT_NEAR(SoundSeconds(path), 0.4, format.soundSlack);
        } else {
            EXPECT_TRUE(audio.empty());
        }
        EXPECT_GE(harness.LastProgress(), 1.0f);
        EXPECT_GE(harness.PostedProgress(), 1.0f);
    }
}

} // namespace

namespace {

// One setting to change and the place where it must show: the row and its value go in, and the
// entry of the named stream comes out.
struct ChoiceCase {
    std::uint32_t fileType;
    std::uint32_t classID;
    const char16_t* row;
    std::int32_t value;
    const char* type;     ///< of the stream that shows the choice
    const char* entry;    ///< ffprobe's entry
    const char* expected; ///< its value
};

TEST(Formats, CodecChoicesAreWritten)
{
    using Tov::FourCC;
    const ChoiceCase cases[] = {
        {FourCC("AVIV"), FourCC("????"), u"KOVXVideoCodec", 1, "video", "codec_name", "mjpeg"},
        {FourCC("MooV"), FourCC("ORVQ"), u"KOVXVideoCodec", 1, "video", "profile", "4444"},
        {FourCC("WAVE"), FourCC("ORVW"), u"KOVXAudioCodec", 1, "audio", "codec_name", "pcm_s24le"},
    };
    // The source's sound is 16-bit PCM, so the 24-bit sound expected of the WAVE row cannot simply
    // be the source's own format passed through.
    const auto source = MakeClip(u"source.mov", {.seconds = 0.5, .extra = {"-c:a", "pcm_s16le"}});
    for (const auto& choice : cases) {
        SCOPED_TRACE(Tov::FourCCToString(choice.fileType));
        ExportHarness harness(source, choice.fileType, choice.classID);
        harness.Set(choice.row, choice.value);
        // The extension is asked of the encoder, so the table need not carry one for each format.
        const auto path = TempPath(u"choice." + harness.Encoder().GetFileExtension());
        ASSERT_EQ(harness.Export(path, 0.0, 0.3), 0) << kescore::ToUTF8(harness.LastError());
        // Only a part has to match, which leaves room for a longer text around it, as in the name
        // of a profile.
        EXPECT_THAT(FirstStream(path, choice.type).at(choice.entry), testing::HasSubstr(choice.expected));
        // An export onto an existing file can fail, so the file is removed before a later row with
        // the same extension could meet it.
        std::filesystem::remove(kescore::ToUTF8(path));
    }
}

TEST(Formats, EncodingSpeedChangesTheStream)
{
    const auto source = MakeClip(u"source.mp4", {.seconds = 0.5});
    std::string files[2];
    for (const std::int32_t speed : {0, 6}) {
        ExportHarness harness(source, Tov::FourCC("H264"), Tov::FourCC("TWEQ"));
        harness.Set(u"KOVXVideoMatchSource", true);
        harness.Set(u"KOVXVideoEncodingSpeed", speed);
        const auto path = TempPath(u"speed" + kescore::NumberToString(speed) + u".mp4");
        ASSERT_EQ(harness.Export(path, 0.0, 0.4), 0);
        // Speed 0 goes to the first slot and speed 6 to the second; the checks below rely on that
        // order.
        files[speed ? 1 : 0] = kescore::filesupport::File::Read(path);
    }
    // x264 writes its settings into the stream: ultrafast and slow differ in their subpixel estimation.
    EXPECT_NE(files[0].find("subme=0"), std::string::npos);
    EXPECT_NE(files[1].find("subme=8"), std::string::npos);
}

} // namespace

namespace {

TEST(Formats, H264PresetsAndTheirSummaries)
{
    const auto source = MakeClip(u"source.mp4", {.rate = "30", .seconds = 0.5});
    ExportHarness harness(source, Tov::FourCC("H264"), Tov::FourCC("TWEQ"));
    Vantry::EncoderSummary summary;
    harness.ApplyPreset(u"HD 720p");
    harness.Encoder().GetSummary(summary);
    // The number in brackets is the pixel aspect ratio, 1 for square pixels. The preset's size
    // replaces the clip's 160 x 120, while the rate is 30 in both.
    EXPECT_EQ(kescore::ToUTF8(summary.mVideo), "1280x720 (1), 30 fps");
    EXPECT_EQ(kescore::ToUTF8(summary.mVideoDetail), "H.264, Target 5000 kbps");
    EXPECT_EQ(kescore::ToUTF8(summary.mAudio), "48000 Hz, Stereo, AAC 160 kbps");
    const auto path = TempPath(u"720p.mp4");
    ASSERT_EQ(harness.Export(path, 0.0, 0.4), 0) << kescore::ToUTF8(harness.LastError());
    // The file is probed as well, so that a summary which promises one thing while the export
    // writes another is caught.
    const auto video = FirstStream(path, "video");
    EXPECT_EQ(video.at("width"), "1280");
    EXPECT_EQ(video.at("avg_frame_rate"), "30/1");
    const auto audio = FirstStream(path, "audio");
    EXPECT_EQ(audio.at("sample_rate"), "48000");
    EXPECT_EQ(audio.at("channels"), "2");

    // The same harness takes a second preset, which shows that nothing of the 720p size stays
    // behind. Only the summary is read here; no second file is written.
    harness.ApplyPreset(u"Match Source");
    harness.Encoder().GetSummary(summary);
    EXPECT_EQ(kescore::ToUTF8(summary.mVideo), "160x120 (1), 30 fps");
}

} // namespace

namespace {

TEST(Formats, SummaryOfPicturesForASourceWithoutThemGivesTheRowsFrameRate)
{
    // Without source pictures the frame rate comes from the row, which holds ticks per frame.
    const auto source = MakeClip(u"sound.wav", {.seconds = 0.5, .video = false});
    ExportHarness harness(source, Tov::FourCC("H264"), Tov::FourCC("TWEQ"));
    // Pictures are switched on although the source has none, so that there is a video line to
    // summarise.
    harness.Encoder().SetExportVideo(true, true);
    harness.ApplyPreset(u"Match Source");
    Vantry::EncoderSummary summary;
    harness.Encoder().GetSummary(summary);
    // With nothing to match, size and rate are those of the rows. At 254016000000 ticks a second,
    // 25 fps is a row value of 10160640000 ticks per frame.
    EXPECT_EQ(kescore::ToUTF8(summary.mVideo), "1280x720 (1), 25 fps");
}

} // namespace
