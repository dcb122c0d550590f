/*
 * Pushes exports and file opening into failure, then checks what is left behind: a negative
 * result, a readable sentence and a folder without a half-made file. Most tests build a small clip
 * in the temporary folder, hand it to a harness, set the rows they need and only then export,
 * because settings have to be in place when the export starts. The folder checks compare the
 * entire listing, so a leftover under an unexpected name fails them too, and they rely on the
 * folder holding nothing but the test's own files. The last test turns to success, with names full
 * of characters that FFmpeg could read as syntax.
 */
#include "ExportHarness.h"
#include "MediaSupport.h"
#include "TestSupport.h"

#include "OrvoFFmpeg/MediaPlatform.h"
#include "Tov/PathUtils.h"
#include "Vantry/EncoderUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <chrono>
#include <filesystem>

using namespace MediaSupport;
using TestSupport::ListFolder;
using TestSupport::TempPath;

namespace {

const std::uint32_t kH264 = Tov::FourCC("H264"), kH264Class = Tov::FourCC("TWEQ");

TEST(Failures, CancelStopsWithinASecondAndLeavesNoFile)
{
    const auto source = MakeClip(u"long.mp4", {.width = 320, .height = 240, .seconds = 8.0});
    ExportHarness harness(source, kH264, kH264Class);
    harness.Set(u"KOVXVideoMatchSource", true);
    const auto path = TempPath(u"cancelled.mp4");
    harness.Start(path, 0.0, 8.0);
    // The cancel has to hit an export that is already running, so posted work is pumped until more
    // than 2% is done. This is an assertion because the timing below would mean nothing if the
    // export had not got going.
    ASSERT_TRUE(TestSupport::RunPostedWorkUntil([&] { return harness.LastProgress() > 0.02f; }));
    // The clock covers the StopExport call alone; waiting for the end comes after the measurement.
    const auto before = std::chrono::steady_clock::now();
    harness.Writer().StopExport(true);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    EXPECT_TRUE(harness.WaitForEnd());
    EXPECT_LT(harness.Writer().GetResult(), 0);
    EXPECT_EQ(ListFolder(TestSupport::TempFolder().u16string()), std::vector<std::string>{"long.mp4"});
}

TEST(Failures, AreReportedWithASentenceAndLeaveNoFile)
{
    const auto source = MakeClip(u"clip.mp4", {.seconds = 1.0});
    // One way to fail: where the export is to write, and a fragment that the error sentence must
    // contain.
    struct FailureCase {
        const char* name;
        std::u16string output;
        std::string sentence;
    };
    // The folder "nowhere" is not created by the test, so the first output has no place to go. The
    // second output is the very file being read.
    const FailureCase cases[] = {{"missing folder", TempPath(u"nowhere/out.mp4"), "nowhere"},
                                 {"its own source", source, "source"}};
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.name);
        // A new harness for each case keeps an error of the previous case from satisfying the
        // checks.
        ExportHarness harness(source, kH264, kH264Class);
        harness.Set(u"KOVXVideoMatchSource", true);
        EXPECT_LT(harness.Export(failure.output, 0.0, 0.5), 0);
        EXPECT_THAT(kescore::ToUTF8(harness.LastError()), testing::HasSubstr(failure.sentence));
        // A host that drives the writer itself reads the same sentence from it.
        EXPECT_EQ(harness.Writer().GetErrorText(), harness.LastError());
        // For the second case this also shows that the source is still there after the refused
        // export.
        EXPECT_EQ(ListFolder(TestSupport::TempFolder().u16string()), std::vector<std::string>{"clip.mp4"});
    }
}

TEST(Failures, AFullDiskFailsTheExport)
{
    const auto source = MakeClip(u"clip.mp4", {.width = 320, .height = 240, .seconds = 2.0});
    ExportHarness harness(source, kH264, kH264Class);
    harness.Set(u"KOVXVideoMatchSource", true);
    harness.Set(u"KOVXVideoBitrate", std::int32_t(8000));
    Tov::Result result = 0;
    {
        // The limit lasts only as long as this block, so it covers the export but not the checks
        // after it. That is why the result is declared outside.
        const TestSupport::FileSizeLimit limit(20000);
        result = harness.Export(TempPath(u"full.mp4"), 0.0, 2.0);
    }
    EXPECT_LT(result, 0);
    EXPECT_THAT(kescore::ToUTF8(harness.LastError()), testing::HasSubstr("disk is full"));
    EXPECT_EQ(ListFolder(TestSupport::TempFolder().u16string()), std::vector<std::string>{"clip.mp4"});
}

TEST(Failures, AnExistingFileIsNeverReplaced)
{
    const auto source = MakeClip(u"clip.mp4", {.seconds = 1.0});
    const auto path = TempPath(u"taken.mp4");
    kescore::filesupport::File::Write(path, "mine");
    ExportHarness harness(source, kH264, kH264Class);
    EXPECT_LT(harness.Export(path, 0.0, 0.5), 0);
    // The content is compared, not just the presence of the file: an export that opened it for
    // writing and then gave up would have left it empty.
    EXPECT_EQ(kescore::filesupport::File::Read(path), "mine");
}

TEST(Failures, DamagedOrMissingSourcesGiveASentence)
{
    const auto good = MakeClip(u"good.mp4", {.seconds = 1.0});
    const std::string bytes = kescore::filesupport::File::Read(good);
    // FFmpeg's MP4 writer puts the index at the end unless told otherwise, so the first third of
    // the bytes lacks it and the file cannot be opened.
    kescore::filesupport::File::Write(TempPath(u"truncated.mp4"), bytes.substr(0, bytes.size() / 3));
    kescore::filesupport::File::Write(TempPath(u"noise.mov"), std::string(5000, '\x5a'));
    // The last name is not written anywhere above, which makes it the missing source.
    for (const auto* name : {u"truncated.mp4", u"noise.mov", u"absent.mp4"}) {
        // Both are declared inside the loop so that each name starts with an empty reference and
        // an empty error; the checks then see only what this call left in them.
        Tov::InterfaceRef<Brn::ISequence> sequence;
        std::u16string error;
        EXPECT_LT(OrvoFFmpeg::CreateSequenceForFile(TempPath(name), sequence, &error), 0);
        EXPECT_THAT(kescore::ToUTF8(error), testing::HasSubstr(kescore::ToUTF8(name)));
        EXPECT_FALSE(sequence);
    }
}

TEST(Failures, ASourceCutShortFailsTheExport)
{
    // With faststart the index comes before the media data, so the shortened file still opens and
    // announces its four seconds. The damage shows only when the export reads past the cut, unlike
    // the truncated file in the test above.
    const auto whole = MakeClip(u"whole.mp4", {.seconds = 4.0, .extra = {"-movflags", "+faststart"}});
    const std::string bytes = kescore::filesupport::File::Read(whole);
    const auto cut = TempPath(u"cut.mp4");
    kescore::filesupport::File::Write(cut, bytes.substr(0, bytes.size() / 3));
    ExportHarness harness(cut, kH264, kH264Class);
    harness.Set(u"KOVXVideoMatchSource", true);
    EXPECT_LT(harness.Export(TempPath(u"out.mp4"), 0.0, 4.0), 0);
    EXPECT_THAT(kescore::ToUTF8(harness.LastError()), testing::HasSubstr("damaged"));
    EXPECT_FALSE(kescore::filesupport::File::Exists(TempPath(u"out.mp4")));
}

/// A template or rule that the metadata cannot be built from fails the export before anything is encoded, and
/// the sentence names the file.
TEST(Failures, AnUnreadableTemplateOrRuleFailsTheExportBeforeItEncodes)
{
    const auto source = MakeClip(u"clip.mp4", {.seconds = 1.0});
    const auto blank = TempPath(u"blank.xmp"), empty = TempPath(u"empty.xmp"), missing = TempPath(u"missing.xmp");
    kescore::filesupport::File::Write(blank, " \n\t\n");
    kescore::filesupport::File::Write(empty, "");
    // Exactly one of the two paths is filled in each case; the name check below depends on it.
    struct Case {
        const char* name;
        std::u16string templ, rule;
        std::uint32_t options;
    };
    const Case cases[] = {
        {"blank template", blank, u"", Vantry::kXMPExportOption_Embed},
        {"missing template", missing, u"", Vantry::kXMPExportOption_Sidecar},
        {"empty rule", u"", empty, Vantry::kXMPExportOption_Embed},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ExportHarness harness(source, kH264, kH264Class);
        harness.Writer().SetXMPExportOptions(test.options);
        harness.Writer().SetMetadataExportTemplate(test.templ);
        harness.Writer().SetMetadataRulesTemplate(test.rule);
        EXPECT_LT(harness.Export(TempPath(u"out.mp4"), 0.0, 1.0), 0);
        // No progress posted means that the failure came before the encoding.
        EXPECT_EQ(harness.PostedProgress(), 0.0f);
        // Joining the two paths yields the one that is set: an empty template plus the path of
        // empty.xmp gives "empty.xmp" as the file part. A case that set both would need another
        // way to find the name.
        EXPECT_THAT(kescore::ToUTF8(harness.LastError()),
                    testing::HasSubstr(kescore::ToUTF8(Tov::PathUtils::GetFilePart(test.templ + test.rule))));
        EXPECT_FALSE(kescore::filesupport::File::Exists(TempPath(u"out.mp4")));
    }
    // A rule is not read when the source's metadata is left out altogether.
    constexpr std::uint32_t kExcludeSource = 0x4;
    ExportHarness harness(source, kH264, kH264Class);
    harness.Writer().SetXMPExportOptions(Vantry::kXMPExportOption_Embed | kExcludeSource);
    harness.Writer().SetMetadataRulesTemplate(missing);
    // The rule's file does not exist, so success shows that it was not opened. The export can use
    // out.mp4 again because the failed cases left none behind, and an existing file would make it
    // fail.
    EXPECT_EQ(harness.Export(TempPath(u"out.mp4"), 0.0, 1.0), 0);
}

TEST(Names, ColonsQuotesAndPercentSignsAreJustNames)
{
    const auto source = MakeClip(u"clip: \"50%\" %d.mp4", {.seconds = 0.5});
    ExportHarness harness(source, kH264, kH264Class);
    harness.Set(u"KOVXVideoMatchSource", true);
    const auto path = TempPath(u"out: 'a' \"b\" 100%% %05d.mp4");
    ASSERT_EQ(harness.Export(path, 0.0, 0.4), 0) << kescore::ToUTF8(harness.LastError());
    // Ten frames in 0.4 s are 25 a second, so the range was written in full under the literal
    // name.
    EXPECT_EQ(Number(FirstStream(path, "video"), "nb_read_frames"), 10);

    // FFmpeg's image reader can take %d in a name for the number of a picture in a sequence, so a
    // still needs a check of its own beside the clip.
    const auto still = MakeStill(u"100% %d.png", 32, 32);
    ExportHarness picture(still, kH264, kH264Class);
    picture.Set(u"KOVXVideoMatchSource", true);
    ASSERT_EQ(picture.Export(TempPath(u"still %d.mp4"), 0.0, 0.2), 0) << kescore::ToUTF8(picture.LastError());
    EXPECT_EQ(FirstStream(TempPath(u"still %d.mp4"), "video").at("width"), "32");
}

} // namespace
