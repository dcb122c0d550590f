/*
 * Exports short generated clips through an ExportHarness and reads the written files back, to
 * check that the chosen range and settings show in the result. An exporting test makes a source,
 * sets parameters on the harness, calls Export with in and out in seconds, then probes the path:
 * FirstStream and Number for stream facts, PixelAt and FrameBytes for pictures, FirstLoudSample
 * for sound. Export gives 0 on success and a negative number for a refused range, with the reason
 * in LastError. Table-driven exports take a fresh harness per case, so that no setting carries
 * over; the alpha switch test instead steps one harness through a sequence.
 */
#include "ExportHarness.h"
#include "MediaSupport.h"
#include "TestSupport.h"

#include "Pell/AudioChannelConfiguration.h"
#include "Vantry/ExportFormat.h"
#include "kescore/String.h"

#include <filesystem>

#include <cmath>
#include <functional>

using namespace MediaSupport;
using TestSupport::TempPath;

namespace {

const std::uint32_t kH264 = Tov::FourCC("H264"), kH264Class = Tov::FourCC("TWEQ");

// FrameNumberOfPixel can read a frame's number back from a single pixel of this clip. The numbers
// start again after 30 frames, so expected values are taken modulo 30. The onset of the sound
// gives the audio a mark whose place in the output can be measured.
std::u16string NumberedClip()
{
    // Key frames every 10 frames; PCM sound that turns loud at 1 s.
    return MakeClip(u"numbered.mov", {.seconds = 2.0,
                                      .toneFrom = 1.0,
                                      .keyFrameDistance = 10,
                                      .numberedFrames = true,
                                      .extra = {"-c:a", "pcm_s16le"}});
}

TEST(Range, IsExactToTheFrameAndTheSoundStaysWithThePicture)
{
    const auto source = NumberedClip();
    ExportHarness harness(source, kH264, kH264Class);
    harness.Set(u"KOVXVideoWidth", std::int32_t(160));
    harness.Set(u"KOVXVideoHeight", std::int32_t(120));
    // The rate is given as the length of one frame in ticks, at 254016000000 ticks a second: 30
    // frames a second make 8467200000 ticks a frame.
    harness.Set(u"KOVXVideoFPS", std::int64_t(254016000000LL / 30));
    const auto path = TempPath(u"range.mp4");
    // In lies between source frames and between key frames; out between output frames.
    ASSERT_EQ(harness.Export(path, 0.37, 1.53), 0) << kescore::ToUTF8(harness.LastError());

    const auto video = FirstStream(path, "video");
    EXPECT_EQ(Number(video, "nb_read_frames"), 35); // 1.16 s at 30 frames a second, the last one cut short
    EXPECT_EQ(video.at("avg_frame_rate"), "30/1");
    // Output frame k shows the source frame on screen at 0.37 + k / 30.
    for (const int k : {0, 1, 10, 20}) {
        // The source runs at 25 frames a second. For k = 0, 0.37 * 25 = 9.25 gives frame 9; for k
        // = 20, 1.0367 * 25 = 25.9 gives frame 25. Rounding to the nearest frame instead of down
        // would give 26 there.
        const int expected = int(std::floor((0.37 + k / 30.0) * 25.0)) % 30;
        EXPECT_EQ(FrameNumberOfPixel(PixelAt(path, k, 80, 60)), expected) << "frame " << k;
    }
    const auto audio = FirstStream(path, "audio");
    EXPECT_NEAR(Number(audio, "duration"), 1.16, 0.005);
    // The sound turns loud 1 s into the source, so with the in point at 0.37 it must do so 0.63 s
    // into the file. Sound cut at another point than the pictures would move this onset.
    EXPECT_NEAR(FirstLoudSample(path), 1.0 - 0.37, 0.02);
}

// A range that runs past the media, as a host may give for a clip on a longer time line, ends with the media; one
// that starts after it is refused.
TEST(Range, EndsWithTheMediaAndOneBeyondItIsRefused)
{
    const auto source = MakeClip(u"short.mp4", {.seconds = 1.0});
    ExportHarness harness(source, kH264, kH264Class);
    harness.Set(u"KOVXVideoMatchSource", true);
    const auto path = TempPath(u"clamped.mp4");
    ASSERT_EQ(harness.Export(path, 0.4, 3600.0), 0) << kescore::ToUTF8(harness.LastError());
    // The range shrinks to 0.4 to 1.0 s: 0.6 s at 25 frames a second are 15 frames.
    EXPECT_EQ(Number(FirstStream(path, "video"), "nb_read_frames"), 15);
    EXPECT_NEAR(Number(FirstStream(path, "audio"), "duration"), 0.6, 0.03);

    // The in point itself lies past the media here, so clamping the out point leaves nothing to
    // export. The refusal must come with a reason and leave no file at the path.
    EXPECT_LT(harness.Export(TempPath(u"after.mp4"), 5.0, 3600.0), 0);
    EXPECT_THAT(kescore::ToUTF8(harness.LastError()), testing::HasSubstr("after the end"));
    EXPECT_FALSE(std::filesystem::exists(kescore::ToUTF8(TempPath(u"after.mp4"))));
}

// One row of the settings table: change runs on a harness that already has the base settings, and
// check gets the path of the finished file.
struct SettingCase {
    const char* name;
    std::function<void(ExportHarness&)> change;
    std::function<void(const std::u16string&)> check;
};

// A case passes when its one change shows in the file, against a base of 160 x 120 at 25 frames a
// second and an export of half a second. Expected counts in the checks follow from that length.
TEST(Settings, EachShownSettingChangesTheFile)
{
    const auto source = MakeClip(u"pattern.mp4", {.seconds = 0.6});
    const SettingCase cases[] = {
        {"size",
         [](ExportHarness& h) {
             h.Set(u"KOVXVideoWidth", std::int32_t(96));
             h.Set(u"KOVXVideoHeight", std::int32_t(64));
         },
         [](const std::u16string& p) {
             EXPECT_EQ(FirstStream(p, "video").at("width"), "96");
             EXPECT_EQ(FirstStream(p, "video").at("height"), "64");
         }},
        {"frame rate", [](ExportHarness& h) { h.Set(u"KOVXVideoFPS", std::int64_t(254016000000LL / 50)); },
         [](const std::u16string& p) {
             EXPECT_EQ(FirstStream(p, "video").at("avg_frame_rate"), "50/1");
             // Half a second at 50 frames a second is 25 frames; the base rate would give 12.5,
             // rounded up to 13.
             EXPECT_EQ(Number(FirstStream(p, "video"), "nb_read_frames"), 25);
         }},
        {"pixel aspect", [](ExportHarness& h) { h.Set(u"KOVXVideoAspect", Corv::ParamPoint(10, 11)); },
         [](const std::u16string& p) { EXPECT_EQ(FirstStream(p, "video").at("sample_aspect_ratio"), "10:11"); }},
        {"profile", [](ExportHarness& h) { h.Set(u"KOVXVideoProfile", std::int32_t(2)); },
         [](const std::u16string& p) {
             // ffprobe may report the profile as Constrained Baseline, so only a part of the name
             // is compared.
             EXPECT_THAT(FirstStream(p, "video").at("profile"), testing::HasSubstr("Baseline"));
         }},
        {"match source", [](ExportHarness& h) { h.Set(u"KOVXVideoMatchSource", true); },
         [](const std::u16string& p) {
             EXPECT_EQ(FirstStream(p, "video").at("width"), "160");
             EXPECT_EQ(FirstStream(p, "video").at("avg_frame_rate"), "25/1");
         }},
        {"no sound", [](ExportHarness& h) { h.Encoder().SetExportAudio(false, true); },
         [](const std::u16string& p) {
             // FirstStream gives an empty map for a kind of stream that the file lacks. The second
             // check makes sure that switching off the sound left the pictures in.
             EXPECT_TRUE(FirstStream(p, "audio").empty());
             EXPECT_FALSE(FirstStream(p, "video").empty());
         }},
        {"no pictures", [](ExportHarness& h) { h.Encoder().SetExportVideo(false, true); },
         [](const std::u16string& p) {
             EXPECT_TRUE(FirstStream(p, "video").empty());
             EXPECT_FALSE(FirstStream(p, "audio").empty());
         }},
        {"mono at 44.1 kHz",
         [](ExportHarness& h) {
             h.Set(u"KOVXAudioChannels", std::int32_t(1));
             h.Set(u"KOVXAudioSampleRate", std::int32_t(44100));
         },
         [](const std::u16string& p) {
             EXPECT_EQ(FirstStream(p, "audio").at("channels"), "1");
             EXPECT_EQ(FirstStream(p, "audio").at("sample_rate"), "44100");
         }},
        {"key frame distance",
         [](ExportHarness& h) {
             // This parameter is switched on through its editor as well as given a value. The 13
             // frames of the export, with a key frame every 5, have them at 0, 5 and 10, hence the
             // count of 3 in the check.
             const auto distance = Vantry::FindTargetParam(h.Encoder(), u"KOVXVideoKeyFrameDistance");
             Corv::ExporterParams::EditorOf(distance)->SetEnabled(true);
             h.Set(u"KOVXVideoKeyFrameDistance", std::int32_t(5));
         },
         [](const std::u16string& p) { EXPECT_EQ(KeyFrameCount(p), 3); }},
        {"render alpha only", [](ExportHarness& h) { h.Encoder().SetRenderAlphaOnly(true); },
         [](const std::u16string& p) {
             // The source has no transparency: it is opaque everywhere.
             for (const auto& [x, y] : {std::pair{20, 20}, std::pair{80, 60}, std::pair{150, 110}})
                 for (const int channel : PixelAt(p, 0, x, y))
                     EXPECT_GT(channel, 230);
         }},
        {"5.1", [](ExportHarness& h) { h.Set(u"KOVXAudioChannels", std::int32_t(6)); },
         [](const std::u16string& p) { EXPECT_EQ(FirstStream(p, "audio").at("channels"), "6"); }},
    };
    for (const auto& setting : cases) {
        SCOPED_TRACE(setting.name);
        // The base settings go in first and the case's change after them, so that the change has
        // the last word.
        ExportHarness harness(source, kH264, kH264Class);
        harness.Set(u"KOVXVideoWidth", std::int32_t(160));
        harness.Set(u"KOVXVideoHeight", std::int32_t(120));
        harness.Set(u"KOVXVideoFPS", std::int64_t(254016000000LL / 25));
        setting.change(harness);
        const auto path = TempPath(kescore::ToUTF16(setting.name) + u".mp4");
        // A failed export ends the whole test, as there is no file to probe; a failed expectation
        // inside check still lets the remaining cases run.
        ASSERT_EQ(harness.Export(path, 0.0, 0.5), 0) << kescore::ToUTF8(harness.LastError());
        setting.check(path);
    }
}

TEST(Settings, BitRateChangesTheSize)
{
    // Measured on the picture alone: the sound's share would hide what the rate does.
    const auto source = MakeClip(u"pattern.mp4", {.seconds = 1.0});
    // Holds the bit rate probed from the video stream, not the size of a file.
    double sizes[2] = {};
    const std::int32_t rates[2] = {100, 2000};
    for (int i = 0; i < 2; ++i) {
        ExportHarness harness(source, kH264, kH264Class);
        harness.Set(u"KOVXVideoMatchSource", true);
        harness.Set(u"KOVXVideoBitrate", rates[i]);
        const auto path = TempPath(u"rate" + kescore::NumberToString(i) + u".mp4");
        ASSERT_EQ(harness.Export(path, 0.0, 1.0), 0);
        sizes[i] = Number(FirstStream(path, "video"), "bit_rate");
    }
    // The two rates are 20 times apart, but an encoder need not hit its target exactly, so more
    // than a threefold gap is enough.
    EXPECT_GT(sizes[1], sizes[0] * 3);
}

// A red 4:3 source into a 16:9 frame: where the picture lies shows each scaling mode.
TEST(Settings, CropAndScalingModesPlaceThePicture)
{
    const auto source = MakeClip(u"red.mp4", {.seconds = 0.3, .audio = false, .colour = "red"});
    // Both probes lie on row 45, the middle of a 90-row picture and still inside the 120-row one.
    // Together the two columns tell a narrow bar at the side from a wide one.
    struct ScalingCase {
        std::uint32_t mode;
        bool crop;
        int width, height;      ///< of the file
        bool blackAtLeft;       ///< pixel (4, 45)
        bool blackAtCentreLeft; ///< pixel (30, 45)
    };
    // Fitting 160 x 120 into 160 x 90 gives a picture 120 wide with bars of 20 on both sides:
    // column 4 is black and column 30 red. In mode 1 the black reaches column 39 and covers both
    // probes. In mode 2 the width is 160 - 40 = 120, and the 160 x 90 set on the harness gives way
    // to it.
    const ScalingCase cases[] = {
        {0, false, 160, 90, true, false},  // fit: pillar-boxed 120 x 90 in the middle
        {3, false, 160, 90, false, false}, // fill: cut at top and bottom
        {5, false, 160, 90, false, false}, // stretch
        {1, true, 160, 90, true, true},    // the crop's 40 left pixels become black, in place
        {2, true, 120, 120, false, false}, // the output takes the cropped size
    };
    for (const auto& scaling : cases) {
        SCOPED_TRACE(scaling.mode);
        ExportHarness harness(source, kH264, kH264Class);
        harness.Set(u"KOVXVideoWidth", std::int32_t(160));
        harness.Set(u"KOVXVideoHeight", std::int32_t(90));
        if (scaling.crop) harness.SetCrop(40, 0, 0, 0);
        harness.SetScaling(scaling.mode);
        const auto path = TempPath(u"scaled" + kescore::NumberToString(scaling.mode) + u".mp4");
        ASSERT_EQ(harness.Export(path, 0.0, 0.2), 0) << kescore::ToUTF8(harness.LastError());
        const auto video = FirstStream(path, "video");
        EXPECT_EQ(Number(video, "width"), scaling.width);
        EXPECT_EQ(Number(video, "height"), scaling.height);
        // The source is pure red, so its red channel alone separates picture from border; the
        // limit of 40 leaves room for the encoding's loss.
        const auto isBlack = [&](int inX) { return PixelAt(path, 0, inX, 45)[0] < 40; };
        EXPECT_EQ(isBlack(4), scaling.blackAtLeft);
        EXPECT_EQ(isBlack(30), scaling.blackAtCentreLeft);
    }
}

// Red bands, eight pixels wide, from 42 across and down, on blue. Where a crop or a border falls between two chroma
// samples of the 4:2:0 source, the picture must still sit on its pixel: colour that slips by one shows at the
// edge. Written as a still, so that no encoding of the output blurs the colours.
TEST(Settings, CropsAndBordersMayFallOnAnyPixel)
{
    // The bands cover columns and rows 42 to 49. Their edges are even, so in the source they fall
    // between whole chroma samples and start out sharp.
    const auto source = MakeClip(u"bands.mp4", {.seconds = 0.3,
                                                .audio = false,
                                                .colour = "blue",
                                                .extra = {"-vf", "drawbox=x=42:w=8:h=ih:c=red:t=fill,"
                                                                 "drawbox=y=42:w=iw:h=8:c=red:t=fill"}});
    enum class Colour { Red, Blue, Black };
    struct Probe {
        int x, y;
        Colour colour;
    };
    struct PlaceCase {
        const char* name;
        int crop;          ///< left and top
        int width, height; ///< of the frame, the picture fitted in; 0 takes the cropped size
        std::vector<Probe> probes;
    };
    // The first red column lands at 42 minus the crop: 1 for a crop of 41, 2 for a crop of 40.
    // Probes come in pairs on both sides of that edge, so a slip of one pixel either way fails one
    // of them. Rows 59 and 60 are source row 100, clear of the other band. The border is (166 -
    // 120) / 2 = 23 columns wide.
    const PlaceCase cases[] = {
        {"crop between chroma samples",
         41,
         0,
         0,
         {{0, 59, Colour::Blue}, {1, 59, Colour::Red}, {59, 0, Colour::Blue}, {59, 1, Colour::Red}}},
        {"crop on chroma samples",
         40,
         0,
         0,
         {{1, 60, Colour::Blue}, {2, 60, Colour::Red}, {60, 1, Colour::Blue}, {60, 2, Colour::Red}}},
        // 120 x 90 fitted into 166 x 90: the picture starts at 23.
        {"border between chroma samples", 0, 166, 90, {{22, 70, Colour::Black}, {23, 70, Colour::Blue}}},
    };
    for (const auto& place : cases) {
        SCOPED_TRACE(place.name);
        ExportHarness harness(source, Tov::FourCC("PNGf"), Tov::FourCC("ORVP"));
        // A width of 0 selects Match Source, where the output follows the crop; otherwise the
        // picture is fitted into the given frame.
        if (place.width) {
            harness.Set(u"KOVXVideoWidth", std::int32_t(place.width));
            harness.Set(u"KOVXVideoHeight", std::int32_t(place.height));
            harness.SetScaling(0);
        } else {
            harness.Set(u"KOVXVideoMatchSource", true);
        }
        if (place.crop) harness.SetCrop(place.crop, place.crop, 0, 0);
        const auto path = TempPath(kescore::ToUTF16(place.name) + u".png");
        ASSERT_EQ(harness.Export(path, 0.0, 0.04), 0) << kescore::ToUTF8(harness.LastError());
        // A still may keep an odd width: the crop of 41 leaves 160 - 41 = 119 columns.
        EXPECT_EQ(Number(FirstStream(path, "video"), "width"), place.width ? place.width : 160 - place.crop);
        for (const auto& probe : place.probes) {
            const auto [r, g, b] = PixelAt(path, 0, probe.x, probe.y);
            // Red and blue are judged by which channel leads by more than 40, not by exact values,
            // because the source clip has already been through a lossy encoding.
            const bool right = probe.colour == Colour::Red    ? r > b + 40
                               : probe.colour == Colour::Blue ? b > r + 40
                                                              : r + g + b < 60;
            EXPECT_TRUE(right) << probe.x << "," << probe.y << ": " << r << " " << g << " " << b;
        }
    }

    // The same border in a 4:2:0 file; black against white, so that the encoding's chroma cannot blur it.
    const auto white = MakeClip(u"white.mp4", {.seconds = 0.3, .audio = false, .colour = "white"});
    ExportHarness harness(white, kH264, kH264Class);
    harness.Set(u"KOVXVideoWidth", std::int32_t(166));
    harness.Set(u"KOVXVideoHeight", std::int32_t(90));
    harness.SetScaling(0);
    const auto path = TempPath(u"border.mp4");
    ASSERT_EQ(harness.Export(path, 0.0, 0.2), 0) << kescore::ToUTF8(harness.LastError());
    // Columns 22 and 23 share one chroma sample in 4:2:0. Black and white are both colourless, so
    // only the brightness, kept per pixel, decides whether the border ends in the right place.
    EXPECT_LT(PixelAt(path, 0, 22, 45)[1], 100);
    EXPECT_GT(PixelAt(path, 0, 23, 45)[1], 150);
}

TEST(Settings, MaximumRenderQualityScalesWithAnotherFilter)
{
    // Going from 160 x 120 to 400 x 300 enlarges the picture 2.5 times, so the scaling filter has
    // an effect on the pixels. The flag also serves as the index: 0 is normal, 1 is maximum
    // quality.
    const auto source = MakeClip(u"pattern.mp4", {.seconds = 0.3, .audio = false});
    std::string pictures[2];
    for (const bool maximum : {false, true}) {
        ExportHarness harness(source, kH264, kH264Class);
        harness.Set(u"KOVXVideoWidth", std::int32_t(400));
        harness.Set(u"KOVXVideoHeight", std::int32_t(300));
        harness.Encoder().SetUseMaximumRenderQuality(maximum);
        const auto path = TempPath(maximum ? u"maximum.mp4" : u"normal.mp4");
        ASSERT_EQ(harness.Export(path, 0.0, 0.2), 0);
        pictures[maximum] = FrameBytes(path, 0);
    }
    // Without this check, an empty first picture would count as different from the second.
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_NE(pictures[0], pictures[1]);
}

TEST(Settings, RenderAlphaOnlyShowsTheTransparencyAsGrey)
{
    const auto source = TempPath(u"half.png");
    TestSupport::RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                             "color=c=red@0.5:size=64x48,format=rgba", "-frames:v", "1", "-update", "1",
                             kescore::ToUTF8(source)});
    ExportHarness harness(source, kH264, kH264Class);
    harness.Set(u"KOVXVideoMatchSource", true);
    harness.Encoder().SetRenderAlphaOnly(true);
    const auto path = TempPath(u"alpha.mp4");
    ASSERT_EQ(harness.Export(path, 0.0, 0.2), 0) << kescore::ToUTF8(harness.LastError());
    // Half opacity is 0.5 * 255, about 128. All three channels must lie near it: red left over
    // from the source colour would push the first one up.
    for (const int channel : PixelAt(path, 0, 32, 24))
        EXPECT_NEAR(channel, 128, 12);
}

// Optical flow is only checked to keep the range exact: flat frames give it no motion to follow.
TEST(Settings, FrameBlendingMixesNeighbouringFramesWhereSamplingDoesNot)
{
    const auto source = NumberedClip();
    double largest[3] = {};
    for (const std::uint32_t interpolation : {0u, 1u, 2u}) {
        ExportHarness harness(source, kH264, kH264Class);
        harness.Set(u"KOVXVideoWidth", std::int32_t(160));
        harness.Set(u"KOVXVideoHeight", std::int32_t(120));
        harness.Set(u"KOVXVideoFPS", std::int64_t(254016000000LL / 30));
        harness.Encoder().SetTimeInterpolation(interpolation);
        const auto path = TempPath(u"interpolated" + kescore::NumberToString(interpolation) + u".mp4");
        ASSERT_EQ(harness.Export(path, 0.2, 0.6), 0) << kescore::ToUTF8(harness.LastError());
        EXPECT_EQ(Number(FirstStream(path, "video"), "nb_read_frames"), 12);
        // The range starts on source frame 5, and output frame k shows position 5 + k * 25 / 30.
        // Frames 1 to 5 fall at 5.83, 6.67, 7.5, 8.33 and 9.17, all between source frames, where
        // blending has something to mix; frames 0 and 6 would fall exactly on one.
        for (int k = 1; k < 6; ++k) {
            const auto pixel = PixelAt(path, k, 80, 60);
            largest[interpolation] = std::max(largest[interpolation], DistanceFromFrameLevel(pixel));
        }
    }
    // Sampling repeats whole source frames, so its pixels stay close to a level that a numbered
    // frame has. A mixture of two neighbours falls between such levels.
    EXPECT_LT(largest[0], 1.5);
    EXPECT_GT(largest[1], 2.0);
}

TEST(Settings, QuickTimeKeepsTheStartTimecodeAlphaAndSeveralSoundStreams)
{
    const auto source = MakeClip(u"alpha.mov", {.seconds = 0.5, .videoCodec = "png", .pixelFormat = "rgba"});
    ExportHarness harness(source, Tov::FourCC("MooV"), Tov::FourCC("ORVQ"));
    // The preset goes in first; the sound streams and the start timecode are then set on top of
    // it.
    harness.ApplyPreset(u"Apple ProRes 4444 with Alpha");
    Pell::AudioChannelConfigurationParam streams;
    streams.AppendStream(kesmediatypes::CreateMonoChannelLayout());
    streams.AppendStream(kesmediatypes::CreateMonoChannelLayout());
    const auto root = harness.Encoder().GetParamContainer();
    // The stream layout is stored as one binary value, so the whole configuration is built first
    // and then serialised into the parameter.
    Corv::ExporterParams::EditorOf(root->GetParam(0)->GetChildren()->FindParam(u"KOVXAudioStreams"))
        ->SetBinaryData(streams.SerializeChannelConfiguration());
    harness.Encoder().SetStartTimecode(kesmediatypes::TickTime::FromSeconds(3600.0));
    const auto path = TempPath(u"prores.mov");
    ASSERT_EQ(harness.Export(path, 0.0, 0.4), 0) << kescore::ToUTF8(harness.LastError());
    const auto all = ProbeStreams(path);
    int audioStreams = 0;
    for (const auto& stream : all)
        audioStreams += stream.at("codec_type") == "audio";
    EXPECT_EQ(audioStreams, 2);
    const auto video = FirstStream(path, "video");
    EXPECT_THAT(video.at("pix_fmt"), testing::StartsWith("yuva444p")); // the alpha channel is kept
    // The start of 3600 s is one hour, with no frames left over.
    EXPECT_EQ(video.at("timecode"), "01:00:00:00");
}

// The alpha switch is live only for a codec that stores transparency, whether the codec came from an edit or a
// preset.
TEST(Settings, TheAlphaSwitchIsGreyedForACodecWithoutTransparency)
{
    const auto source = MakeClip(u"opaque.mp4", {.seconds = 0.5});
    ExportHarness harness(source, Tov::FourCC("MooV"), Tov::FourCC("ORVQ"));
    // Looks the parameter up anew on each call, so that no step depends on a reference taken
    // before a preset or an edit.
    const auto alphaRow = [&] {
        const auto root = harness.Encoder().GetParamContainer();
        return root->GetParam(harness.Encoder().GetSelectedTarget())->GetChildren()->FindParam(u"KOVXVideoRenderAlpha");
    };
    struct Step {
        const char* name;
        std::function<void()> apply;
        bool greyed;
    };
    // The order matters, since the steps act on one harness and the expected state flips from each
    // to the next. From the second step on, a step that failed to update the switch would be
    // caught. Edits and presets both appear with either outcome.
    const Step steps[] = {
        {"ProRes 4444 preset", [&] { harness.ApplyPreset(u"Apple ProRes 4444 with Alpha"); }, false},
        {"ProRes 422 chosen", [&] { harness.Set(u"KOVXVideoCodec", std::int32_t(0)); }, true},
        {"ProRes 4444 chosen", [&] { harness.Set(u"KOVXVideoCodec", std::int32_t(1)); }, false},
        {"ProRes 422 preset", [&] { harness.ApplyPreset(u"Apple ProRes 422 Match Source"); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply();
        ASSERT_TRUE(alphaRow());
        EXPECT_EQ(alphaRow()->IsDisabled(), step.greyed);
    }
}

// Output streams take the source's channels in order: with a 5.1 source, a second stereo stream carries the
// centre and the low frequencies.
TEST(Settings, SoundStreamsTakeTheSourceChannelsInOrder)
{
    const auto source =
        MakeClip(u"surround.mov", {.seconds = 0.5, .channelLayout = "5.1", .extra = {"-c:a", "pcm_s16le"}});
    ExportHarness harness(source, Tov::FourCC("MooV"), Tov::FourCC("ORVQ"));
    harness.Set(u"KOVXVideoMatchSource", true);
    Pell::AudioChannelConfigurationParam streams;
    streams.AppendStream(kesmediatypes::CreateStereoChannelLayout());
    streams.AppendStream(kesmediatypes::CreateStereoChannelLayout());
    Corv::ExporterParams::EditorOf(Vantry::FindTargetParam(harness.Encoder(), u"KOVXAudioStreams"))
        ->SetBinaryData(streams.SerializeChannelConfiguration());
    const auto path = TempPath(u"streams.mov");
    ASSERT_EQ(harness.Export(path, 0.0, 0.4), 0) << kescore::ToUTF8(harness.LastError());
    // The tone of the clip is in its centre channel alone.
    EXPECT_LT(FirstLoudSample(path, 0.05, 0), 0.0);
    // The last argument picks the sound stream, and a negative result, as expected of stream 0
    // above, means that nothing loud was found. In 5.1 order the centre is the third channel, so
    // with two channels to a stream it opens the second one, where the tone is heard from the
    // start.
    EXPECT_NEAR(FirstLoudSample(path, 0.05, 1), 0.0, 0.01);
}

} // namespace
