#include "MediaSupport.h"
#include "TestSupport.h"

#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using TestSupport::RunProgram;

/// The orvo program beside this test program.
std::string Orvo()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orvo").string();
}

std::string Utf8(const std::u16string& inText)
{
    return kescore::ToUTF8(inText);
}

TEST(OrvoProgramTest, ExportsWithoutTheDialogAndSaysWhatItReadBack)
{
    const std::u16string source = MediaSupport::MakeClip(u"clip.mp4");
    const std::u16string output = TestSupport::TempPath(u"out.wav");
    const auto result = RunProgram({Orvo(), Utf8(source), "--no-dialog", "--format", "wav", "--in", "0.5", "--out",
                                    "1.5", "--output", Utf8(output)});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.output.find("format: Waveform Audio\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("output: " + Utf8(output) + "\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("commit state: "), std::string::npos);
    EXPECT_NEAR(MediaSupport::SoundSeconds(output), 1.0, 0.05);
}

TEST(OrvoProgramTest, WithoutTheDialogAStillIsTheFrameAtTheStartAsked)
{
    const std::u16string source = MediaSupport::MakeClip(u"numbered.mp4", {.audio = false, .numberedFrames = true});
    struct Case {
        std::vector<std::string> arguments;
        int frame;
    };
    const Case cases[] = {
        {{"--in", "0.4"}, 10},
        {{"--in", "0.8", "--out", "1.6"}, 20},
        {{"--in", "1.0"}, 25},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.frame);
        const std::u16string output =
            TestSupport::TempPath(u"still" + kescore::ToUTF16(std::to_string(test.frame)) + u".png");
        std::vector<std::string> arguments{Orvo(), Utf8(source), "--no-dialog", "--format", "png"};
        arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
        arguments.insert(arguments.end(), {"--output", Utf8(output)});
        const auto result = RunProgram(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        const auto pixel = MediaSupport::PixelAt(output, 0, 80, 60);
        EXPECT_EQ(MediaSupport::FrameNumberOfPixel(pixel), test.frame);
        EXPECT_LT(MediaSupport::DistanceFromFrameLevel(pixel), 2.0);
    }
}

TEST(OrvoProgramTest, RefusalsAreOneClearLine)
{
    const std::u16string source = MediaSupport::MakeClip(u"clip.mp4");
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    const Case cases[] = {
        {{"--format", "nothing"}, "Known formats: "},
        {{"--preset", "nothing"}, "Known presets: "},
        {{"--output", Utf8(source)}, "does not replace"},
    };
    for (const Case& test : cases) {
        std::vector<std::string> arguments{Orvo(), Utf8(source), "--no-dialog"};
        arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
        const auto result = RunProgram(arguments);
        EXPECT_EQ(result.exitCode, 1) << test.says;
        EXPECT_NE(result.errors.find(test.says), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
    const auto help = RunProgram({Orvo(), "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--no-dialog"), std::string::npos);
}

/// A title in two scripts, a list of creators and a property of a namespace no schema of ours knows.
constexpr char kSourcePacket[] =
    R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:acme="http://example.com/ns/acme/1.0/">
<dc:title><rdf:Alt><rdf:li xml:lang="x-default">東京の夜 — Ночь</rdf:li></rdf:Alt></dc:title>
<dc:creator><rdf:Seq><rdf:li>Ada Lovelace</rdf:li><rdf:li>Грейс Хоппер</rdf:li></rdf:Seq></dc:creator>
<acme:ShotNumber>42A</acme:ShotNumber></rdf:Description></rdf:RDF></x:xmpmeta>)";
constexpr char kSourceTags[] = "東京の夜 — Ночь\nAda Lovelace|Грейс Хоппер\n42A\n";

/// Has exiftool write the packet into the media file, or into a new side file.
void ExifToolWrites(const std::u16string& inPath)
{
    const auto packet = TestSupport::TempFolder() / "written.xmp";
    std::ofstream(packet, std::ios::binary) << kSourcePacket;
    std::vector<std::string> arguments{"exiftool", "-q", "-overwrite_original", "-xmp<=" + packet.string()};
    if (inPath.ends_with(u".xmp")) arguments.insert(arguments.end(), {"-o"});
    arguments.push_back(Utf8(inPath));
    const auto result = TestSupport::RunProgram(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
}

std::string ExifToolTags(const std::u16string& inPath)
{
    return TestSupport::RunProgram({"exiftool", "-s3", "-charset", "utf8", "-sep", "|", "-XMP-dc:Title",
                                    "-XMP-dc:Creator", "-XMP-acme:ShotNumber", Utf8(inPath)})
        .output;
}

TEST(OrvoProgramTest, TheSourcesMetadataReachesTheExportEmbeddedOrBesideIt)
{
    if (!TestSupport::HasProgram("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    const std::u16string embedded = MediaSupport::MakeClip(u"embedded.mp4");
    ExifToolWrites(embedded);
    const std::u16string beside = MediaSupport::MakeClip(u"beside.mov");
    ExifToolWrites(TestSupport::TempPath(u"beside.xmp"));
    struct Case {
        std::u16string source;
        const char* format;
        const char16_t* output;
        const char16_t* readFrom; ///< the output itself, or its side file
    };
    const Case cases[] = {
        {embedded, "mp4", u"from-embedded.mp4", u"from-embedded.mp4"},
        {embedded, "wav", u"from-embedded.wav", u"from-embedded.xmp"},
        {beside, "mov", u"from-beside.mov", u"from-beside.mov"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Utf8(test.output));
        const auto result = RunProgram({Orvo(), Utf8(test.source), "--no-dialog", "--format", test.format, "--output",
                                        Utf8(TestSupport::TempPath(test.output))});
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_EQ(ExifToolTags(TestSupport::TempPath(test.readFrom)), kSourceTags);
    }
}

TEST(OrvoProgramTest, DamagedSourceMetadataIsAWarningAndTheSourcesSideFileIsNeverReplaced)
{
    const std::u16string source = MediaSupport::MakeClip(u"clip.mov");
    const std::u16string sidecar = TestSupport::TempPath(u"clip.xmp");
    kescore::filesupport::File::Write(sidecar, "<x:xmpmeta><rdf:RDF");
    const auto damaged = RunProgram(
        {Orvo(), Utf8(source), "--no-dialog", "--format", "mp4", "--output", Utf8(TestSupport::TempPath(u"out.mp4"))});
    EXPECT_EQ(damaged.exitCode, 0) << damaged.errors;
    EXPECT_NE(damaged.errors.find("orvo: warning: the metadata of " + Utf8(sidecar)), std::string::npos)
        << damaged.errors;
    EXPECT_TRUE(kescore::filesupport::File::Exists(TestSupport::TempPath(u"out.mp4")));

    // A WAV file beside the source would have the source's side file as its own.
    const auto refused = RunProgram(
        {Orvo(), Utf8(source), "--no-dialog", "--format", "wav", "--output", Utf8(TestSupport::TempPath(u"clip.wav"))});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("source's own side file"), std::string::npos) << refused.errors;
    EXPECT_EQ(kescore::filesupport::File::Read(sidecar), "<x:xmpmeta><rdf:RDF");
    EXPECT_FALSE(kescore::filesupport::File::Exists(TestSupport::TempPath(u"clip.wav")));
}

} // namespace
