/*
 * Covers exports whose result is more than one plain movie: cue points inside an FLV, several
 * audiences, numbered stills and metadata in or beside the file. Each test prepares the encoder or
 * the writer first, exports, and then examines the files. OutputFiles gives the names that belong
 * to an output path, and several tests compare it with what the export really produced. Small
 * ranges at 25 frames a second keep the expected numbers easy to work out by hand.
 */
#include "ExportHarness.h"
#include "MediaSupport.h"
#include "TestSupport.h"

#include "Vantry/EncoderUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <cmath>

using namespace MediaSupport;
using TestSupport::ListFolder;
using TestSupport::TempPath;

namespace {

TEST(CuePoints, AreWrittenIntoFLVAsScriptTagsAtTheirTimes)
{
    const auto source = MakeClip(u"clip.mp4", {.seconds = 1.0});
    ExportHarness harness(source, Tov::FourCC("FLVN"), Tov::FourCC("ORVO"));
    const auto store = harness.Encoder().GetCuePointStore();
    ASSERT_TRUE(store);
    // The colon and the quotes in the name must arrive unchanged in the file.
    Vantry::CuePoint inside{.mName = u"chapter: \"one\"",
                            .mTime = kesmediatypes::TickTime::FromSeconds(0.5),
                            .mType = Vantry::kCuePointType_Navigation,
                            .mParameters = {{u"lang", u"en"}}};
    // This point lies within the one-second clip but after 0.8 s, where the export ends, so it
    // must be dropped.
    Vantry::CuePoint outside{.mName = u"after the range", .mTime = kesmediatypes::TickTime::FromSeconds(0.9)};
    store->AddCuePoint(inside);
    store->AddCuePoint(outside);
    const auto path = TempPath(u"cued.flv");
    ASSERT_EQ(harness.Export(path, 0.2, 0.8), 0) << kescore::ToUTF8(harness.LastError());
    const std::string bytes = kescore::filesupport::File::Read(path);
    // The first mention of the event is the anchor: the cue point's name, type and parameter are
    // searched for from here on, since they follow it in the same tag.
    const auto at = bytes.find("onCuePoint");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(bytes.find("chapter: \"one\"", at), std::string::npos);
    EXPECT_NE(bytes.find("navigation", at), std::string::npos);
    EXPECT_NE(bytes.find("lang", at), std::string::npos);
    // Searched from the start of the file, because the dropped point must not appear anywhere.
    EXPECT_EQ(bytes.find("after the range"), std::string::npos);
    // The script tag sits 0.3 s after the first picture is shown.
    const std::size_t tag = bytes.rfind('\x12', at);
    ASSERT_NE(tag, std::string::npos);
    // The time is in milliseconds, highest byte first: 00 01 2C is 256 + 44 = 300. The casts keep
    // a byte above 0x7F from turning negative where char is signed. The fourth time byte, which
    // follows these three, matters only beyond 16777215 ms, far longer than this clip.
    const auto stamp =
        (std::uint8_t(bytes[tag + 4]) << 16) | (std::uint8_t(bytes[tag + 5]) << 8) | std::uint8_t(bytes[tag + 6]);
    // The point at 0.5 s in a range from 0.2 s is due 0.3 s in. The start time of the video is
    // subtracted because the first picture need not sit at zero in the file.
    EXPECT_EQ(stamp - std::lround(Number(FirstStream(path, "video"), "start_time") * 1000), 300);
}

TEST(Audiences, EachAudienceIsAFileOfItsOwn)
{
    const auto source = MakeClip(u"clip.mp4", {.seconds = 0.6});
    ExportHarness harness(source, Tov::FourCC("wmv_"), Tov::FourCC("ORV_"));
    Tov::InterfaceRef<Corv::IExporterParamList> systemTargets;
    harness.Encoder().GetSystemTargetList(systemTargets);
    ASSERT_TRUE(systemTargets);
    // The third entry is used below, so the list must have at least three.
    ASSERT_GE(systemTargets->GetCount(), 3u);
    const auto root = harness.Encoder().GetParamContainer();
    // Duplicating a system target into the encoder's own container is what adds an audience; the
    // entry in the system list serves as the template.
    const auto added = systemTargets->GetParam(2)->Duplicate(root);
    Corv::ExporterParams::EditorOf(added)->SetIdentifier(u"1");
    const auto path = TempPath(u"talk.wmv");
    const auto files = harness.OutputFiles(path);
    // An assertion, since both entries are indexed below. The audience that was there from the
    // start comes first, the added one second.
    ASSERT_EQ(files.size(), 2u);
    ASSERT_EQ(harness.Export(path, 0.0, 0.4), 0) << kescore::ToUTF8(harness.LastError());
    EXPECT_EQ(FirstStream(files[0], "video").at("width"), "640");
    EXPECT_EQ(FirstStream(files[1], "video").at("width"), "320");
}

// The output's streams are its audiences: each reads its own frame size and bit rate, whichever is selected.
TEST(Audiences, EachAudienceIsAStreamOfTheOutput)
{
    ExportHarness harness(MakeClip(u"clip.mp4", {.seconds = 0.2}), Tov::FourCC("wmv_"), Tov::FourCC("ORV_"));
    Tov::InterfaceRef<Corv::IExporterParamList> systemTargets;
    harness.Encoder().GetSystemTargetList(systemTargets);
    ASSERT_TRUE(systemTargets);
    Corv::ExporterParams::EditorOf(systemTargets->GetParam(2)->Duplicate(harness.Encoder().GetParamContainer()))
        ->SetIdentifier(u"1");
    // The details are asked for by index and must stay the same whichever audience is selected;
    // only the summary follows the selection.
    for (const std::uint32_t selected : {0u, 1u}) {
        SCOPED_TRACE(selected);
        harness.Encoder().SelectTarget(selected);
        Vantry::OutputVideoInfo first, second, none;
        ASSERT_TRUE(harness.Encoder().GetOutputVideoInfo(0, first));
        ASSERT_TRUE(harness.Encoder().GetOutputVideoInfo(1, second));
        // Two audiences have the indices 0 and 1, so 2 is the first one past the end.
        EXPECT_FALSE(harness.Encoder().GetOutputVideoInfo(2, none));
        // The expected bit rate is a sum: 1000 + 128 = 1128 for the first audience and 150 + 128 =
        // 278 for the second.
        EXPECT_EQ(std::tuple(first.mWidth, first.mHeight, first.mBitRate), std::tuple(640, 360, 1000u + 128u));
        EXPECT_EQ(std::tuple(second.mWidth, second.mHeight, second.mBitRate), std::tuple(320, 180, 150u + 128u));
        Vantry::EncoderSummary summary;
        harness.Encoder().GetSummary(summary);
        // Seven characters are just the size, "640x360", without the aspect and rate that follow
        // it.
        EXPECT_EQ(kescore::ToUTF8(summary.mVideo).substr(0, 7), selected == 0 ? "640x360" : "320x180");
    }
}

TEST(Stills, OnePictureOrANumberedSequence)
{
    // Every frame carries its own number in its pixels, so a still can be traced back to the frame
    // it was taken from.
    const auto source = MakeClip(u"clip.mp4", {.seconds = 0.6, .numberedFrames = true});
    {
        ExportHarness harness(source, Tov::FourCC("PNGf"), Tov::FourCC("ORVP"));
        harness.Set(u"KOVXVideoMatchSource", true);
        // The export flag tells the dialog whether a still format writes a sequence or one picture.
        EXPECT_FALSE(harness.Encoder().QueryExportFlag());
        ASSERT_EQ(harness.Export(TempPath(u"one.png"), 0.2, 0.24), 0) << kescore::ToUTF8(harness.LastError());
        // A frame lasts 0.04 s, so 0.2 s is the start of frame 5. The pixel is the middle of the
        // 160 x 120 picture.
        EXPECT_EQ(FrameNumberOfPixel(PixelAt(TempPath(u"one.png"), 0, 80, 60)), 5);
    }
    ExportHarness harness(source, Tov::FourCC("PNGf"), Tov::FourCC("ORVP"));
    harness.ApplyPreset(u"Sequence at Source Size");
    EXPECT_TRUE(harness.Encoder().QueryExportFlag());
    ASSERT_EQ(harness.Export(TempPath(u"seq.png"), 0.2, 0.32), 0) << kescore::ToUTF8(harness.LastError());
    // 0.12 s at 25 frames a second makes three pictures, frames 5, 6 and 7.
    EXPECT_EQ(harness.OutputFiles(TempPath(u"seq.png")).size(), 3u);
    // The listing has no seq.png: in a sequence the given name is only the pattern for the
    // numbered ones. The file one.png is left from the block above.
    EXPECT_EQ(ListFolder(TestSupport::TempFolder().u16string()),
              (std::vector<std::string>{"clip.mp4", "one.png", "seq_00000.png", "seq_00001.png", "seq_00002.png"}));
    // File numbers count from zero within the range, so number 2 holds source frame 5 + 2 = 7.
    EXPECT_EQ(FrameNumberOfPixel(PixelAt(TempPath(u"seq_00002.png"), 0, 80, 60)), 7);
}

} // namespace

namespace {

// A minimal XMP packet with nothing but a title. Its colon, quotes and percent sign must survive
// the way into the file.
const char kPacket[] =
    R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title><rdf:Alt>
<rdf:li xml:lang="x-default">Day 1: "50%" done</rdf:li></rdf:Alt></dc:title></rdf:Description></rdf:RDF></x:xmpmeta>)";

// The -s3 option makes exiftool print the bare value without a tag name, and the text is cut at
// the first line end. Without a title the result is an empty string, which fails the comparison in
// the caller.
std::string TitleOf(const std::u16string& inPath)
{
    const auto read = TestSupport::RunProgram({"exiftool", "-s3", "-XMP-dc:Title", kescore::ToUTF8(inPath)});
    return read.output.substr(0, read.output.find('\n'));
}

TEST(Metadata, IsEmbeddedWhereTheFormatCanAndBesideTheFileElsewhere)
{
    const auto source = MakeClip(u"clip.mp4", {.seconds = 0.5});
    {
        ExportHarness harness(source, Tov::FourCC("H264"), Tov::FourCC("TWEQ"));
        harness.Writer().SetXMPExportOptions(Vantry::kXMPExportOption_Embed);
        // The view ends before the array's terminating zero, so that byte does not become part of
        // the packet.
        harness.Writer().SetXMP(Corv::BinaryData(std::string_view(kPacket)));
        const auto path = TempPath(u"embedded.mp4");
        // Asked before the export: embedding adds no second file to an MP4.
        EXPECT_EQ(harness.OutputFiles(path), std::vector<std::u16string>{path});
        ASSERT_EQ(harness.Export(path, 0.0, 0.4), 0) << kescore::ToUTF8(harness.LastError());
        EXPECT_EQ(TitleOf(path), "Day 1: \"50%\" done");
        EXPECT_EQ(Number(FirstStream(path, "video"), "nb_read_frames"), 10); // the file is still whole
    }
    ExportHarness harness(source, Tov::FourCC("FLVN"), Tov::FourCC("ORVO"));
    harness.Writer().SetXMPExportOptions(Vantry::kXMPExportOption_Embed);
    harness.Writer().SetXMP(Corv::BinaryData(std::string_view(kPacket)));
    const auto path = TempPath(u"beside.flv");
    // The same Embed option yields a second file here, named after the output with its extension
    // replaced by xmp.
    EXPECT_EQ(harness.OutputFiles(path), (std::vector<std::u16string>{path, TempPath(u"beside.xmp")}));
    ASSERT_EQ(harness.Export(path, 0.0, 0.4), 0) << kescore::ToUTF8(harness.LastError());
    EXPECT_EQ(TitleOf(TempPath(u"beside.xmp")), "Day 1: \"50%\" done");
}

} // namespace
