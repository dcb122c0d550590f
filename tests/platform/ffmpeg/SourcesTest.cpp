/*
 * Exports clips of many kinds with Match Source and probes the files for what should have been
 * carried over, then checks which files the importer accepts. A table pairs a function that makes
 * a source with a range in seconds and a check on the output; the loop makes the clip, exports it
 * through a new ExportHarness and hands the written path to the check. The importer test bypasses
 * the harness and calls CreateMasterClipFromFilePath directly.
 */
#include "ExportHarness.h"
#include "MediaSupport.h"
#include "TestSupport.h"

#include "Brn/Media.h"
#include "Vantry/EncoderUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <cmath>
#include <functional>

using namespace MediaSupport;
using TestSupport::RunProgram;
using TestSupport::TempPath;

namespace {

const std::uint32_t kH264 = Tov::FourCC("H264"), kH264Class = Tov::FourCC("TWEQ");

/// A phone clip: stored landscape, shown turned a quarter clockwise.
std::u16string RotatedClip()
{
    const auto plain = MakeClip(u"plain.mp4", {.seconds = 0.6});
    const auto turned = TempPath(u"turned.mp4");
    // The streams are copied, not encoded again, so the stored picture stays 160 x 120 and only
    // the metadata tells of the turn.
    RunProgram({"ffmpeg", "-v", "error", "-y", "-i", kescore::ToUTF8(plain), "-c", "copy", "-metadata:s:v:0",
                "rotate=90", kescore::ToUTF8(turned)});
    return turned;
}

// The source is made by a function, not held as a path, so that a clip is generated only when its
// case is reached.
struct SourceCase {
    const char* name;
    std::function<std::u16string()> make;
    double in, out;
    std::function<void(const std::u16string&)> check;
};

// Sources as people have them, each exported with Match Source.
TEST(Sources, AsPeopleHaveThemExportWhole)
{
    const SourceCase cases[] = {
        {"rotated phone clip", RotatedClip, 0.0, 0.4,
         [](const std::u16string& p) {
             // Width and height have changed places against the stored 160 x 120: the turn is
             // applied to the exported picture.
             EXPECT_EQ(FirstStream(p, "video").at("width"), "120");
             EXPECT_EQ(FirstStream(p, "video").at("height"), "160");
         }},
        {"non-square pixels",
         [] {
             return MakeClip(u"anamorphic.mp4", {.seconds = 0.6, .extra = {"-vf", "setsar=10/11"}});
         },
         0.0, 0.4,
         [](const std::u16string& p) { EXPECT_EQ(FirstStream(p, "video").at("sample_aspect_ratio"), "10:11"); }},
        {"odd size, 10 bits",
         [] {
             return MakeClip(u"odd.mov", {.seconds = 0.6,
                                          .videoCodec = "prores_ks",
                                          .pixelFormat = "yuv422p10le",
                                          .extra = {"-vf", "scale=161:121"}});
         },
         0.0, 0.4,
         [](const std::u16string& p) {
             // The 161 x 121 source loses a column and a row, as 4:2:0 video needs even sides.
             EXPECT_EQ(FirstStream(p, "video").at("width"), "160");
             EXPECT_EQ(FirstStream(p, "video").at("height"), "120");
         }},
        {"non-zero start time",
         [] {
             return MakeClip(u"late.mp4", {.seconds = 1.0, .extra = {"-output_ts_offset", "10"}});
         },
         0.2, 0.6,
         [](const std::u16string& p) {
             // The clip's timestamps begin at 10 s, yet the range counts from the start of the
             // media: 0.4 s at 25 frames a second are 10 frames. Taken as timestamps, 0.2 to 0.6 s
             // would lie before the first frame.
             EXPECT_EQ(Number(FirstStream(p, "video"), "nb_read_frames"), 10);
             EXPECT_NEAR(Number(FirstStream(p, "audio"), "duration"), 0.4, 0.03);
         }},
        {"variable frame rate",
         [] {
             // Frames whose number is not a multiple of 3 come 15 ms late, at 0, 55, 95, 120 ms
             // and so on. The gaps of 55, 40 and 25 ms still average 40 ms.
             return MakeClip(u"variable.mkv", {.seconds = 1.0,
                                               .extra = {"-vf", "settb=1/1000,setpts='N*40+if(mod(N\\,3)\\,15\\,0)'",
                                                         "-fps_mode", "vfr"}});
         },
         0.0, 0.8,
         [](const std::u16string& p) {
             const auto video = FirstStream(p, "video");
             const auto rate = video.at("avg_frame_rate");
             const double fps = std::stod(rate.substr(0, rate.find('/'))) / std::stod(rate.substr(rate.find('/') + 1));
             // The expected count uses the rate found in the file, with a partly filled last frame
             // counted whole. The small subtraction keeps a rounding error from turning an exact
             // 20 into 21.
             EXPECT_EQ(Number(video, "nb_read_frames"), std::ceil(0.8 * fps - 1e-9));
         }},
        {"surround", [] { return MakeClip(u"surround.mov", {.seconds = 0.6, .channelLayout = "5.1"}); }, 0.0, 0.4,
         [](const std::u16string& p) { EXPECT_EQ(FirstStream(p, "audio").at("channels"), "2"); }},
        {"no sound", [] { return MakeClip(u"silent.mp4", {.seconds = 0.6, .audio = false}); }, 0.0, 0.4,
         [](const std::u16string& p) {
             EXPECT_TRUE(FirstStream(p, "audio").empty());
             EXPECT_EQ(Number(FirstStream(p, "video"), "nb_read_frames"), 10);
         }},
        {"no pictures", [] { return MakeClip(u"sound.wav", {.seconds = 0.6, .video = false}); }, 0.0, 0.4,
         [](const std::u16string& p) {
             EXPECT_TRUE(FirstStream(p, "video").empty());
             EXPECT_NEAR(Number(FirstStream(p, "audio"), "duration"), 0.4, 0.03);
         }},
        {"still", [] { return MakeStill(u"still.png", 64, 48); }, 0.0, 1.0,
         [](const std::u16string& p) {
             EXPECT_EQ(FirstStream(p, "video").at("width"), "64");
             // A still has no length of its own; the one-second range gives 25 frames, and the
             // pixel check reads number 24, the last, to see that the picture holds to the end.
             EXPECT_EQ(Number(FirstStream(p, "video"), "nb_read_frames"), 25);
             EXPECT_GT(PixelAt(p, 24, 32, 24)[0], 200);
         }},
        {"full range",
         [] {
             // The check opens this clip again by its name, so the two names must stay the same.
             return MakeClip(u"full.mp4",
                             {.seconds = 0.6, .audio = false, .colour = "0x404040", .extra = {"-color_range", "pc"}});
         },
         0.0, 0.4,
         [](const std::u16string& p) {
             // ffprobe writes pc for full range and tv for limited. A full-range level of 64
             // misread as limited would come out near 56, from (64 - 16) * 255 / 219, outside the
             // tolerance of 3 below.
             EXPECT_EQ(FirstStream(p, "video").at("color_range"), "pc");
             // Decoded as the source decodes: neither lifted nor crushed.
             EXPECT_NEAR(PixelAt(p, 3, 40, 40)[1], PixelAt(TempPath(u"full.mp4"), 3, 40, 40)[1], 3);
         }},
        {"colours keep matrix and range", [] { return MakeClip(u"bt709.mp4", {.seconds = 0.6}); }, 0.0, 0.4,
         [](const std::u16string& p) {
             EXPECT_EQ(FirstStream(p, "video").at("color_space"), "bt709");
             EXPECT_EQ(FirstStream(p, "video").at("color_range"), "tv");
         }},
    };
    for (const auto& source : cases) {
        SCOPED_TRACE(source.name);
        ExportHarness harness(source.make(), kH264, kH264Class);
        harness.Set(u"KOVXVideoMatchSource", true);
        // The case's name becomes the output's file name in the folder that also holds the clips,
        // so it must differ from its source's name, or the export would aim at its own input.
        const auto path = TempPath(kescore::ToUTF16(source.name) + u".mp4");
        ASSERT_EQ(harness.Export(path, source.in, source.out), 0) << kescore::ToUTF8(harness.LastError());
        source.check(path);
    }
}

TEST(Importer, MakesMasterClipsOfMediaFilesAndRefusesOthers)
{
    const auto path = MakeClip(u"take 1.mp4", {.seconds = 1.0});
    Tov::InterfaceRef<Brn::IMasterClip> clip;
    ASSERT_EQ(Vantry::CreateMasterClipFromFilePath(path, {}, clip), 0);
    const auto media = Brn::MasterClipUtils::GetMedia(clip, 0);
    ASSERT_TRUE(media);
    EXPECT_EQ(media->GetFilePath(), path);
    EXPECT_TRUE(media->HasMediaType(Brn::kMediaType_Video));
    EXPECT_TRUE(media->HasMediaType(Brn::kMediaType_Audio));
    EXPECT_NEAR(media->GetDuration().GetSeconds(), 1.0, 0.05);

    // Plain text under a film's extension: the refusal has to come from the content, since the
    // name alone looks right.
    kescore::filesupport::File::Write(TempPath(u"notes.mp4"), "not a film");
    EXPECT_LT(Vantry::CreateMasterClipFromFilePath(TempPath(u"notes.mp4"), {}, clip), 0);
}

} // namespace
