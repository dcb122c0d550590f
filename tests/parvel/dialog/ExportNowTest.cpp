#include "DialogTestSupport.h"

#include "MediaSupport.h"
#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "Brn/Media.h"
#include "OrvoFFmpeg/MediaPlatform.h"
#include "Tov/PathUtils.h"
#include "Vantry/PresetManager.h"
#include "Vantry/Results.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesui/dialogs/ProgressDialog.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <regex>

namespace {

using namespace DialogTestSupport;
using kesmediatypes::TickTime;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;

class ExportNowTest : public DialogTest
{
};

struct FormatCase {
    char fileType[5];
    char classID[5];
    const char16_t* output;
    const char* videoCodec; ///< empty: no video stream
    const char* audioCodec; ///< empty: no audio stream
    /// The format can't embed metadata, so it goes into a side file named as the output.
    bool sidecar = false;
    /// A system preset of the format to start from; none: the format's default.
    const char16_t* preset = nullptr;
    /// Pictures written: 0 for a moving picture of the source's length in the output file, 1 for the output file
    /// as one picture, more for a numbered sequence of pictures beside it, the first of which is probed.
    int pictures = 0;
};

std::u16string FirstPicture(const std::u16string& inOutput)
{
    return Tov::PathUtils::RemoveExtension(inOutput) + u"_00000" + Tov::PathUtils::GetExtensionPart(inOutput);
}

int CountPictures(const std::u16string& inOutput)
{
    const std::string stem = kescore::ToUTF8(Tov::PathUtils::GetFilePart(inOutput));
    return int(std::ranges::count_if(TestSupport::ListFolder(Tov::PathUtils::GetFullDirectoryPart(inOutput)),
                                     [&](const std::string& inName) { return inName.starts_with(stem + "_"); }));
}

/// Loads the format's system preset of that name into the dialog.
void LoadSystemPreset(Orvo::IOrvoSettingsDlg& inDialog, const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                      const std::u16string& inName)
{
    const auto system = Vantry::InstantiatePresetManager(inModule, nullptr)->GetSystemPresets();
    const auto preset = std::ranges::find(system, inName, [](const auto& inPreset) { return inPreset->GetName(true); });
    ASSERT_NE(preset, system.end()) << kescore::ToUTF8(inName);
    ASSERT_EQ(inDialog.LoadPreset(Orvo::kPresetType_System, *preset), 0u);
}

std::string CodecOf(const std::u16string& inFile, const std::string& inType)
{
    const auto stream = MediaSupport::FirstStream(inFile, inType);
    return stream.empty() ? "" : stream.at("codec_name");
}

/// Follows the export's progress window from the moment it comes up: every text it shows under its bar, in order,
/// and the per mille of the bar now, read at each pass of its event loop.
class ProgressWatch
{
public:
    ProgressWatch()
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            auto* dialog = mWindow ? dynamic_cast<kesui::dialogs::UI_ProgressDialog*>(
                                         UITestSupport::FindInWindow(*mWindow, "ExportProgress"))
                                   : nullptr;
            if (!dialog || !mWindow->isVisible()) return;
            const std::u16string text = dialog->GetText();
            if (mTexts.empty() || mTexts.back() != text) mTexts.push_back(text);
            mEstimateShown = IsEstimate(text);
            mPerMille = int(std::lround(dialog->GetProgress() * 1000));
        });
    }

    /// The answer to the progress window's coming up.
    std::function<void(QWidget&)> Follow()
    {
        return [this](QWidget& inWindow) {
            mWindow = &inWindow;
            mTimer.start(1);
        };
    }

    static bool IsEstimate(const std::u16string& inText)
    {
        static const std::regex estimate("Estimated Time Remaining: [0-9]{2}:[0-5][0-9]:[0-5][0-9]");
        return std::regex_match(kescore::ToUTF8(inText), estimate);
    }

    const std::vector<std::u16string>& Texts() const { return mTexts; }
    std::string Shown() const
    {
        std::string shown;
        for (const auto& text : mTexts)
            shown += "[" + kescore::ToUTF8(text) + "] ";
        return shown;
    }

    // Read by the writer's thread.
    std::atomic<int> mPerMille{-1};
    std::atomic<bool> mEstimateShown{false};

private:
    QPointer<QWidget> mWindow;
    QTimer mTimer;
    std::vector<std::u16string> mTexts;
};

// Export in the dialog writes the files of the format, closes the dialog without Cancel's roll-back, and leaves
// the commit state at 3. Each format has a name of its own: a side file of one would be an existing output of the
// next.
TEST_F(ExportNowTest, EachFormatWritesItsFileAndClosesWithCommitState3)
{
    const FormatCase cases[] = {
        {"H264", "TWEQ", u"h264.mp4", "h264", "aac"},
        {"FLVN", "ORVO", u"flv.flv", "h264", "aac", true},
        {"AVIV", "????", u"avi.avi", "mpeg4", "pcm_s16le", true},
        {"MooV", "ORVQ", u"mov.mov", "prores", "pcm_s16le"},
        {"WAVE", "ORVW", u"wav.wav", "", "pcm_s16le", true},
        {"wmv_", "ORV_", u"wmv.wmv", "wmv2", "wmav2", true},
        {"PNGf", "ORVP", u"frame.png", "png", "", true, nullptr, 1},
        {"PNGf", "ORVP", u"frames.png", "png", "", true, u"Sequence at Source Size", 25},
    };
    const auto sequence = ClipSequence(u"source.mp4");
    for (const FormatCase& format : cases) {
        SCOPED_TRACE(kescore::ToUTF8(format.output));
        const std::u16string output = TempPath(format.output);
        const auto module = RealFormat(format.fileType, format.classID);
        const auto dialog = MakeDialog(module, sequence, output);
        if (format.preset) LoadSystemPreset(*dialog, module, format.preset);
        AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
        EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 1u);
        EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
        EXPECT_EQ(dialog->GetOutputFilePath(), output);
        const std::u16string probed = format.pictures > 1 ? FirstPicture(output) : output;
        EXPECT_EQ(CodecOf(probed, "video"), format.videoCodec);
        EXPECT_EQ(CodecOf(probed, "audio"), format.audioCodec);
        if (format.pictures == 0)
            EXPECT_NEAR(std::stod(MediaSupport::ProbeFormat(output).at("duration")), 1.0, 0.15);
        else
            EXPECT_EQ(CountPictures(output), format.pictures > 1 ? format.pictures : 0);
        EXPECT_EQ(kescore::filesupport::File::Exists(Tov::PathUtils::RemoveExtension(output) + u".xmp"),
                  format.sidecar);
    }
}

/// A still format writes one picture of the frame at the preview time, wherever that lies against the range, and a
/// sequence of pictures from the in point. The clip's frames are greys that tell their numbers.
TEST_F(ExportNowTest, ASinglePictureIsTheFrameAtThePreviewTimeAndASequenceStartsAtTheInPoint)
{
    constexpr int kInFrame = 8, kOutFrame = 20;
    const auto frame = [](int inFrame) { return TickTime(kesmediatypes::kTicksPerSecond / 25 * inFrame); };
    const struct {
        const char16_t* output;
        const char16_t* preset; ///< none: one picture
        int previewFrame;
        int firstFrame;
        int pictures; ///< 0: the output file is the picture
    } cases[] = {{u"still.png", nullptr, 12, 12, 0},
                 {u"after.png", nullptr, 26, 26, 0},
                 {u"before.png", nullptr, 2, 2, 0},
                 {u"stills.png", u"Sequence at Source Size", 12, kInFrame, kOutFrame - kInFrame}};
    MediaSupport::ClipOptions options;
    options.seconds = 2.0;
    options.numberedFrames = true;
    Tov::InterfaceRef<Brn::ISequence> sequence;
    ASSERT_FALSE(
        Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(MediaSupport::MakeClip(u"numbered.mp4", options), sequence)));
    const auto module = RealFormat("PNGf", "ORVP");
    for (const auto& c : cases) {
        SCOPED_TRACE(kescore::ToUTF8(c.output));
        const std::u16string output = TempPath(c.output);
        const auto dialog = MakeDialog(module, sequence, output);
        if (c.preset) LoadSystemPreset(*dialog, module, c.preset);
        ASSERT_EQ(dialog->SetExportRange(0, frame(kInFrame), frame(kOutFrame)), 0u);
        ASSERT_EQ(dialog->SetSourcePreviewTime(0, frame(c.previewFrame)), 0u);
        std::u16string failure;
        AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
        AnswerBox([&](QWidget& inBox) {
            failure = BoxText(inBox);
            ClickIn(inBox, "OK");
            Later([&] { ClickIn(*SettingsWindow(*dialog), "Cancel"); });
        });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        // A finished export shows no box, so its answer is left.
        UITestSupport::AllModalsAnswered();
        ASSERT_EQ(failure, u"");
        ASSERT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
        const std::u16string picture = c.pictures ? FirstPicture(output) : output;
        EXPECT_EQ(MediaSupport::FrameNumberOfPixel(MediaSupport::PixelAt(picture, 0, 80, 60)), c.firstFrame);
        EXPECT_EQ(CountPictures(output), c.pictures);
    }
}

/// An export of a few seconds shows, under its bar, the time it has still to run, while it runs.
TEST_F(ExportNowTest, TheProgressWindowShowsTheEstimatedTimeRemaining)
{
    const std::u16string output = TempPath(u"estimated.mp4");
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4", 4), output);
    ProgressWatch watch;
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerNextModal(watch.Follow());
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
    EXPECT_TRUE(std::ranges::any_of(watch.Texts(), ProgressWatch::IsEstimate)) << watch.Shown();
}

/// A description that the writer gives takes the estimate's place while it lasts; then the estimate comes back.
TEST_F(ExportNowTest, AWriterDescriptionReplacesTheEstimateWhileItLasts)
{
    TestSupport::ScopedScriptedModule module;
    ProgressWatch watch;
    const std::u16string description = u"Writing the captions";
    std::vector<TestSupport::ScriptedReport> reports;
    // Each step waits until the bar showed it: the estimate needs eight steps that the window drew.
    for (int step = 1; step <= 9; ++step)
        reports.push_back({u"", step * 0.05f, [&watch, step] { return watch.mPerMille == step * 50; }});
    reports.back().shown = [&watch] { return watch.mEstimateShown.load(); };
    reports.push_back({description, 0.6f, [&watch] { return watch.mPerMille == 600; }});
    reports.push_back({u"", 0.7f, [&watch] { return watch.mPerMille == 700 && watch.mEstimateShown; }});
    module->SetWriterReports(reports);
    const auto dialog = MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TempPath(u"out.tst"));
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerNextModal(watch.Follow());
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
    const auto& texts = watch.Texts();
    const auto shown = std::ranges::find(texts, description);
    EXPECT_NE(shown, texts.end()) << watch.Shown();
    EXPECT_TRUE(std::any_of(texts.begin(), shown, ProgressWatch::IsEstimate)) << watch.Shown();
    EXPECT_TRUE(std::any_of(shown, texts.end(), ProgressWatch::IsEstimate)) << watch.Shown();
    ReleaseScriptedWriter(module->GetLastWriter());
}

TEST_F(ExportNowTest, QueueAcceptsWithCommitState0AndWritesNothing)
{
    const std::u16string output = TempPath(u"queued.mp4");
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), output);
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Queue"); });
    EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 0u);
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_OK);
    EXPECT_FALSE(Tov::PathUtils::ExistsOnDisk(output));
}

TEST_F(ExportNowTest, CancelEndsWithCommitState1)
{
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), TempPath(u"x.mp4"));
    AnswerNextModal([](QWidget& inWindow) {
        ClickIn(inWindow, "MaximumRenderQuality");
        ClickIn(inWindow, "Cancel");
    });
    EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 1u);
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Cancelled);
}

/// An existing output: the answer decides; No keeps the file and the dialog open.
/// An existing output and its side file: one question names both, and the answer decides for both; No keeps
/// them and the dialog open.
TEST_F(ExportNowTest, ReplacingExistingFilesAsksFirstAndCoversTheSideFile)
{
    const auto sequence = ClipSequence(u"source.mp4");
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        const std::u16string output = TempPath(u"existing.flv");
        const std::u16string sidecar = TempPath(u"existing.xmp");
        for (const auto& file : {output, sidecar})
            kescore::filesupport::File::Write(file, "old");
        const auto dialog = MakeDialog(RealFormat("FLVN", "ORVO"), sequence, output);
        std::u16string question;
        std::uint32_t stateAfterNo = 99;
        AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
        AnswerNextModal([&, replace](QWidget& inBox) {
            question = BoxText(inBox);
            ClickIn(inBox, replace ? "Yes" : "No");
            if (!replace)
                Later([&] {
                    stateAfterNo = CommitState(*dialog);
                    ClickIn(*SettingsWindow(*dialog), "Cancel");
                });
        });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        EXPECT_NE(question.find(u"Files " + output + u", " + sidecar + u" already exist. Do you want to replace them?"),
                  std::u16string::npos)
            << kescore::ToUTF8(question);
        if (replace) {
            EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
            EXPECT_EQ(MediaSupport::FirstStream(output, "video").at("codec_name"), "h264");
            EXPECT_NE(kescore::filesupport::File::Read(sidecar).find("video/x-flv"), std::string::npos);
        } else {
            EXPECT_EQ(stateAfterNo, Orvo::kCommitState_Cancelled);
            for (const auto& file : {output, sidecar})
                EXPECT_EQ(kescore::filesupport::File::Read(file), "old");
        }
        for (const auto& file : {output, sidecar})
            std::filesystem::remove(std::filesystem::path(kescore::ToUTF8(file)));
    }
}

/// An output name that is the source itself (here through a link), or whose side file is the source's, is refused
/// before anything is touched.
TEST_F(ExportNowTest, AnOutputThatIsTheSourceOrWritesOverItsSideFileOrOtherProjectMediaIsRefused)
{
    const std::u16string source = MediaSupport::MakeClip(u"source.mp4");
    const std::u16string sidecar = TempPath(u"source.xmp");
    kescore::filesupport::File::Write(sidecar, "the source's own");
    const std::u16string link = TempPath(u"link.mp4");
    std::filesystem::create_symlink(kescore::ToUTF8(source), kescore::ToUTF8(link));
    // Another clip of the project, which the dialog knows only from the back end.
    const std::u16string other = MediaSupport::MakeClip(u"other.mp4");
    Tov::InterfaceRef<Brn::ISequence> sequence;
    ASSERT_FALSE(Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(source, sequence)));
    const auto otherMedia = Brn::CreateMedia({.mName = u"other.mp4", .mFilePath = other});
    Brn::AddProjectMedia(otherMedia);
    struct Case {
        char fileType[5];
        char classID[5];
        std::u16string output;
        std::u16string kept;
        std::u16string named; ///< the file that the refusal names
    };
    const Case cases[] = {{"H264", "TWEQ", link, source, link},
                          {"WAVE", "ORVW", TempPath(u"source.wav"), sidecar, sidecar},
                          {"H264", "TWEQ", other, other, other}};
    for (const Case& test : cases) {
        SCOPED_TRACE(kescore::ToUTF8(test.output));
        const std::string before = kescore::filesupport::File::Read(test.kept);
        const auto dialog = MakeDialog(RealFormat(test.fileType, test.classID), sequence, test.output);
        std::u16string refusal;
        AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
        AnswerBox([&](QWidget& inBox) {
            refusal = BoxText(inBox);
            // No to a question whether to replace the file, should one come instead.
            ClickIn(inBox, UITestSupport::FindInWindow(inBox, "OK") ? "OK" : "No");
            Later([&] { ClickIn(*SettingsWindow(*dialog), "Cancel"); });
        });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        EXPECT_EQ(refusal, test.named + u" already exists in the project.\nPlease choose a different name.");
        EXPECT_EQ(kescore::filesupport::File::Read(test.kept), before);
        EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Cancelled);
    }
    Brn::RemoveProjectMedia(otherMedia);
}

TEST_F(ExportNowTest, CancellingTheEncodeLeavesNoFileAndCommitState4)
{
    const std::u16string output = TempPath(u"cancelled.mp4");
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"long.mp4", 30), output);
    std::uint32_t stateAfterCancel = 99;
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerNextModal([&](QWidget& inProgress) {
        ClickIn(inProgress, "Cancel");
        Later(
            [&] {
                stateAfterCancel = CommitState(*dialog);
                ClickIn(*SettingsWindow(*dialog), "Cancel");
            },
            200);
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_EQ(stateAfterCancel, Orvo::kCommitState_ExportCancelled);
    EXPECT_FALSE(Tov::PathUtils::ExistsOnDisk(output));
}

/// A writer that fails says why, and the dialog stays open with the commit state as it was.
TEST_F(ExportNowTest, AFailingWriterIsShownAndTheDialogStays)
{
    const std::u16string output = TempPath(u"missing folder/out.mp4");
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), output);
    std::u16string failure;
    std::uint32_t stateAfterFailure = 99;
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerBox([&](QWidget& inBox) {
        failure = BoxText(inBox);
        ClickIn(inBox, "OK");
        Later([&] {
            stateAfterFailure = CommitState(*dialog);
            ClickIn(*SettingsWindow(*dialog), "Cancel");
        });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(stateAfterFailure, Orvo::kCommitState_Cancelled);
}

TEST_F(ExportNowTest, AScriptedWriterThatFailsToStartIsShown)
{
    TestSupport::ScopedScriptedModule module;
    module->SetWriterStartResult(Vantry::kResult_Vantry_ExportFailed);
    const auto dialog = MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TempPath(u"out.tst"));
    std::u16string failure;
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerBox([&](QWidget& inBox) {
        failure = BoxText(inBox);
        ClickIn(inBox, "OK");
        Later([&] { ClickIn(*SettingsWindow(*dialog), "Cancel"); });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Cancelled);
    ReleaseScriptedWriter(module->GetLastWriter());
}

/// An aborted writer closes the dialog without a word and leaves the commit state as it was; any other failure is
/// shown with the encoder host's text, and the dialog stays.
TEST_F(ExportNowTest, AnAbortedWriterClosesSilentlyAndAFailedOneIsShown)
{
    const struct {
        Tov::Result start;
        bool shown;
    } cases[] = {{Tov::kResult_Aborted, false}, {Vantry::kResult_Vantry_WriterError, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::uint32_t(c.start));
        TestSupport::ScopedScriptedModule module;
        module->SetWriterStartResult(c.start);
        const auto dialog = MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TempPath(u"out.tst"));
        const std::uint32_t before = CommitState(*dialog);
        std::u16string failure;
        AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
        if (c.shown)
            AnswerBox([&](QWidget& inBox) {
                failure = BoxText(inBox);
                ClickIn(inBox, "OK");
                Later([&] { ClickIn(*SettingsWindow(*dialog), "Cancel"); });
            });
        EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 1u);
        EXPECT_TRUE(UITestSupport::AllModalsAnswered());
        if (c.shown)
            EXPECT_EQ(failure, Vantry::ExportResultToErrorString(c.start));
        else
            EXPECT_EQ(CommitState(*dialog), before);
        ReleaseScriptedWriter(module->GetLastWriter());
    }
}

/// A source so long that no disk holds its output: the question comes, and No starts nothing. With an existing
/// file, Yes to replacing it and No to the space keeps the file: nothing is deleted before both answers.
TEST_F(ExportNowTest, TooLittleSpaceAsksBeforeAnythingIsDeleted)
{
    TestSupport::ScopedScriptedModule module;
    Brn::SequenceInfo info;
    info.mDuration = kesmediatypes::TickTime::FromSeconds(1e7);
    const std::u16string output = TempPath(u"huge.tst");
    kescore::filesupport::File::Write(output, "old");
    const auto dialog = MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(info), output);
    std::u16string spaceQuestion;
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerBox([](QWidget& inBox) { ClickIn(inBox, "Yes"); });
    AnswerBox([&](QWidget& inBox) {
        spaceQuestion = BoxText(inBox);
        ClickIn(inBox, "No");
        Later([&] { ClickIn(*SettingsWindow(*dialog), "Cancel"); });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_NE(spaceQuestion.find(u"Encode requires at least"), std::u16string::npos);
    EXPECT_EQ(kescore::filesupport::File::Read(output), "old");

    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerBox([](QWidget& inBox) { ClickIn(inBox, "Yes"); });
    AnswerBox([](QWidget& inBox) { ClickIn(inBox, "Yes"); });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
    EXPECT_NE(kescore::filesupport::File::Read(output), "old");
    ReleaseScriptedWriter(module->GetLastWriter());
}

} // namespace
