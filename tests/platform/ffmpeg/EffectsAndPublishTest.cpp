/*
 * Runs real exports and measures the files they leave: pixels with and without an effect, the size
 * against the reported bit rate, and the copy made by a publish job. Each export goes through a
 * harness that holds the encoder and the writer; parameters are set on it first, then it exports,
 * then the file is examined. Effects and the copy to a folder are both parameter groups, so one
 * helper switches on either kind.
 */
#include "ExportHarness.h"
#include "MediaSupport.h"
#include "TestSupport.h"

#include "Tov/ClassFactory.h"
#include "Vantry/ExportFormat.h"
#include "Vantry/Multiplexer.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <filesystem>

using namespace MediaSupport;
using TestSupport::TempPath;

namespace {

const std::uint32_t kH264 = Tov::FourCC("H264"), kH264Class = Tov::FourCC("TWEQ");

// Finds the group in the encoder, clears its disabled flag and sets the given children by ID. The
// values' types matter, which is why callers write std::int32_t(1) for a choice and 6.0 for a
// radius. A failing ASSERT leaves only this function, and the caller still exports.
void SwitchOn(ExportHarness& ioHarness, const std::u16string& inGroup,
              std::initializer_list<std::pair<std::u16string, Corv::ParamData>> inValues)
{
    const auto group = Vantry::FindTargetParam(ioHarness.Encoder(), inGroup);
    ASSERT_TRUE(group) << kescore::ToUTF8(inGroup);
    Corv::ExporterParams::EditorOf(group)->SetDisabled(false);
    for (const auto& [id, value] : inValues)
        ASSERT_TRUE(
            Corv::ExporterParams::EditorOf(group->GetChildren()->FindParam(id))->SetValue(Corv::AnyParamValue(value)));
}

// One effect: how to switch it on, and a check that gets the paths of the plain export and of the
// one with the effect.
struct EffectCase {
    const char* name;
    std::function<void(ExportHarness&)> switchOn;
    std::function<void(const std::u16string& inPlain, const std::u16string& inWithEffect)> check;
};

// A white 4:3 source fitted into a 16:9 frame: black bars at the sides, so a blur shows at their edge.
TEST(Effects, EachEffectShowsInThePicture)
{
    const auto source = MakeClip(u"white.mp4", {.seconds = 0.3, .audio = false, .colour = "white"});
    const auto overlay = MakeStill(u"badge.png", 16, 16, "red");
    const EffectCase cases[] = {
        {"Gaussian blur",
         [](ExportHarness& h) {
             SwitchOn(h, u"GaussianBlurFilterGroup", {{u"KOVXGaussianBlurRadius", 6.0}});
         },
         [](const std::u16string& inPlain, const std::u16string& inBlurred) {
             // A 4:3 picture 90 high is 120 wide, which leaves bars of 20 pixels at each side of
             // the 160. Column 16 is thus in the left bar, 4 pixels from the picture, within reach
             // of the blur.
             EXPECT_LT(PixelAt(inPlain, 0, 16, 45)[0], 30);
             EXPECT_GT(PixelAt(inBlurred, 0, 16, 45)[0], 40); // light from the picture spills into the bar
         }},
        {"time code",
         [](ExportHarness& h) {
             SwitchOn(h, u"TimecodeFilterGroup", {{u"TimecodePosition", std::int32_t(1)}});
         },
         [](const std::u16string& inPlain, const std::u16string& inBurnt) {
             int darker = 0;
             // Ten samples along row 8, from x = 60 to 96. Only three need to be darker, since
             // some may fall on the light text instead of its box.
             for (int x = 60; x < 100; x += 4) {
                 EXPECT_GT(PixelAt(inPlain, 0, x, 8)[0], 230);
                 darker += PixelAt(inBurnt, 0, x, 8)[0] < 180; // the text's box at the top
             }
             EXPECT_GT(darker, 2);
         }},
        {"image overlay",
         [&](ExportHarness& h) {
             SwitchOn(h, u"ImageOverlayFilterGroup",
                      {{u"KOVXImageOverlayFile", overlay}, {u"KOVXImageOverlayPosition", std::int32_t(4)}});
         },
         [](const std::u16string& inPlain, const std::u16string& inCovered) {
             // Column 150 lies in the right bar, which runs from 140 to 159, so the point is black
             // until the red badge covers it: red high, green low.
             EXPECT_LT(PixelAt(inPlain, 0, 150, 80)[0], 30); // the bar
             const auto badge = PixelAt(inCovered, 0, 150, 80);
             EXPECT_GT(badge[0], 200);
             EXPECT_LT(badge[1], 60);
         }},
    };
    // Every export gets the same size and scaling, so the effect is the only difference between
    // two files. An empty function gives the plain export.
    const auto exportWith = [&](const std::u16string& inName, const std::function<void(ExportHarness&)>& inChange) {
        ExportHarness harness(source, kH264, kH264Class);
        harness.Set(u"KOVXVideoWidth", std::int32_t(160));
        harness.Set(u"KOVXVideoHeight", std::int32_t(90));
        harness.SetScaling(0);
        if (inChange) inChange(harness);
        const auto path = TempPath(inName);
        EXPECT_EQ(harness.Export(path, 0.0, 0.2), 0) << kescore::ToUTF8(harness.LastError());
        return path;
    };
    // Exported once and compared with each effect in turn.
    const auto plain = exportWith(u"plain.mp4", nullptr);
    for (const auto& effect : cases) {
        SCOPED_TRACE(effect.name);
        effect.check(plain, exportWith(kescore::ToUTF16(effect.name) + u".mp4", effect.switchOn));
    }
}

TEST(SizeEstimate, TheReportedBitRateIncludesSoundAndMatchesTheFile)
{
    // Long enough for the older codecs' rate control to settle.
    const auto source =
        MakeClip(u"busy.mp4", {.width = 320, .height = 240, .seconds = 8.0, .extra = {"-vf", "noise=alls=20:allf=t"}});
    // One output format, chosen by file type and class, with the total bit rate it should report.
    struct RateCase {
        std::uint32_t fileType, classID;
        const char16_t* file;
        std::uint32_t expected;   ///< kbit/s: 600 of video and the sound's
        bool videoBitRate = true; ///< ProRes has none: it counts at what it writes for a busy picture
    };
    // Uncompressed sound takes 48000 * 16 * 2 / 1000 = 1536 kbit/s, so the AVI should report 2136.
    // For ProRes, 320 * 240 * 25 * 414 / 100000 is 7948 after integer division, that is 4.14 bits
    // per pixel at 25 frames a second; with the sound it makes 9484.
    const RateCase cases[] = {{Tov::FourCC("H264"), Tov::FourCC("TWEQ"), u"rate.mp4", 600 + 128},
                              {Tov::FourCC("FLVN"), Tov::FourCC("ORVO"), u"rate.flv", 600 + 128},
                              {Tov::FourCC("wmv_"), Tov::FourCC("ORV_"), u"rate.wmv", 600 + 128},
                              {Tov::FourCC("AVIV"), Tov::FourCC("????"), u"rate.avi", 600 + 48000 * 16 * 2 / 1000},
                              {Tov::FourCC("MooV"), Tov::FourCC("ORVQ"), u"rate.mov",
                               320 * 240 * 25 * 414 / 100000 + 48000 * 16 * 2 / 1000, false}};
    for (const auto& rate : cases) {
        SCOPED_TRACE(Tov::FourCCToString(rate.fileType));
        ExportHarness harness(source, rate.fileType, rate.classID);
        harness.Set(u"KOVXVideoWidth", std::int32_t(320));
        harness.Set(u"KOVXVideoHeight", std::int32_t(240));
        if (rate.videoBitRate) harness.Set(u"KOVXVideoBitrate", std::int32_t(600));
        harness.Set(u"KOVXAudioSampleRate", std::int32_t(48000));
        // Left out for the two formats whose expected rate counts uncompressed sound: there the
        // sample rate decides.
        if (rate.fileType != Tov::FourCC("AVIV") && rate.videoBitRate)
            harness.Set(u"KOVXAudioBitrate", std::int32_t(128));
        Vantry::OutputVideoInfo info;
        ASSERT_TRUE(harness.Encoder().GetOutputVideoInfo(0, info));
        EXPECT_EQ(info.mBitRate, rate.expected);
        const auto path = TempPath(rate.file);
        ASSERT_EQ(harness.Export(path, 0.0, 8.0), 0) << kescore::ToUTF8(harness.LastError());
        // The first 8.0 turns bytes into bits, the second is the length of the export in seconds.
        // If the exported range changes, only the divisor changes with it.
        const double kbps = double(std::filesystem::file_size(kescore::ToUTF8(path))) * 8.0 / 8.0 / 1000.0;
        // The margin is a tenth of the reported rate, 72.8 either way for 728 kbit/s, as rate
        // control and the container's own data keep a file from matching exactly.
        EXPECT_NEAR(kbps, info.mBitRate, info.mBitRate * 0.1);
    }
}

// What one export with publishing leaves behind. The job stays empty if the list had none to give.
struct Published {
    Tov::InterfaceRef<Vantry::IPostProcessJob> job;
    Tov::Result result = 0;
};

/// Exports with "Copy to Folder" and runs the publish job as the export dialog does.
Published ExportAndPublish(const std::u16string& inSource, const std::u16string& inPath, const std::u16string& inFolder)
{
    ExportHarness harness(inSource, kH264, kH264Class);
    harness.Set(u"KOVXVideoMatchSource", true);
    SwitchOn(harness, u"CopyToFolderPublishGroup", {{u"CopyToFolderPath", inFolder}});
    const auto multiplexer = Tov::CreateClassInstanceRef<Vantry::IMultiplexer>(Vantry::kMultiplexerClassID);
    const auto jobs = multiplexer->GetPostProcessObject().Query<Vantry::IPostProcessJobList>();
    // Has to be set before the export, which is when the job gets into the list: it is counted
    // only afterwards.
    harness.Writer().SetPostProcessor(multiplexer->GetPostProcessObject());
    Published published;
    published.result = harness.Export(inPath, 0.0, 0.4);
    EXPECT_EQ(jobs->GetJobCount(), 1u);
    published.job = jobs->GetJob(0);
    if (!published.job) return published;
    // Listens on the job's own station and must be there before the state changes below, or the
    // first reports would be missed.
    TestSupport::MessageRecorder reports(published.job->GetStationID());
    // The job is told how the encoding went; the move to succeeded is what lets it copy the
    // finished file.
    published.job->SetEncodeState(Vantry::kPostProcessStatus_Started);
    published.job->SetEncodeState(Vantry::kPostProcessStatus_Succeeded);
    // The job's status changes on its own thread before its report reaches this one: wait for the report.
    EXPECT_TRUE(TestSupport::RunPostedWorkUntil([&] {
        const auto messages = reports.All<Orvo::PostProcess::PostProcessProgressMessage>();
        // Nothing may have arrived yet, and back() on an empty vector is undefined.
        if (messages.empty()) return false;
        const auto status = messages.back()->GetStatus();
        // Failure ends the wait as well, since one of the publishes below is meant to fail.
        return status == Vantry::kPostProcessStatus_Succeeded || status == Vantry::kPostProcessStatus_Failed;
    }));
    // The job reports as it goes, and ends with its outcome at the full progress.
    const auto messages = reports.All<Orvo::PostProcess::PostProcessProgressMessage>();
    EXPECT_GE(messages.size(), 3u);
    if (!messages.empty()) {
        // The last report and the job itself must agree on the outcome.
        EXPECT_EQ(messages.back()->GetStatus(), published.job->GetStatus());
        EXPECT_EQ(messages.back()->GetJobID(), published.job->GetID());
    }
    return published;
}

TEST(Publish, CopyToFolderCopiesTheFileAndNeverReplacesOne)
{
    const auto source = MakeClip(u"clip.mp4", {.seconds = 0.5});
    const auto folder = TempPath(u"published");
    // The target folder is made before the export.
    std::filesystem::create_directory(kescore::ToUTF8(folder));

    const auto path = TempPath(u"first.mp4");
    const auto first = ExportAndPublish(source, path, folder);
    ASSERT_EQ(first.result, 0);
    EXPECT_EQ(first.job->GetStatus(), Vantry::kPostProcessStatus_Succeeded);
    // Compared by content, so a copy cut short would not pass.
    EXPECT_EQ(kescore::filesupport::File::Read(folder + u"/first.mp4"), kescore::filesupport::File::Read(path));

    // A file of the same name is already in the folder before the second export.
    kescore::filesupport::File::Write(folder + u"/second.mp4", "mine");
    const auto second = ExportAndPublish(source, TempPath(u"second.mp4"), folder);
    // The name is taken, so the job fails instead of overwriting; the file must still read "mine".
    EXPECT_EQ(second.job->GetStatus(), Vantry::kPostProcessStatus_Failed);
    EXPECT_EQ(kescore::filesupport::File::Read(folder + u"/second.mp4"), "mine");
    // The full listing also rules out a copy under another name or a leftover partial file.
    EXPECT_EQ(TestSupport::ListFolder(folder), (std::vector<std::string>{"first.mp4", "second.mp4"}));
}

} // namespace
