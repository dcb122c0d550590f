/*
 * Checks what the export dialog does when audio files have to be rendered before the encode.
 * ScriptedAudio is the audio stream of the exported sequence: it names the missing files and runs
 * the test's script when asked to render them. The script runs off the UI thread and drives the
 * progress window by broadcasting on the rendered-audio station, so what it shares with the test
 * is atomic or passed through a promise. The fixture sets the project folders and records the
 * calls that pause and resume the importer's worker threads. Answers to the windows are queued
 * before RunModal, which blocks until the dialog closes.
 */
#include "DialogTestSupport.h"

#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "Brn/Media.h"
#include "Pell/ExportEvents.h"
#include "Pell/RequiredAudio.h"
#include "Tov/ClassFactory.h"
#include "Vantry/Results.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace DialogTestSupport;
using namespace std::chrono_literals;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;
using UITestSupport::FindInWindow;

/// The audio of a source that misses some rendered files; rendering runs the test's script.
class ScriptedAudio final : public Tov::UnknownImpl<Pell::IAudioSource, Pell::IRequiredAudio>
{
public:
    using Script = std::function<Tov::Result(Corv::IAbort&)>;
    ScriptedAudio(std::int32_t inMissing, Script inScript) : mMissing(inMissing), mScript(std::move(inScript)) {}

    void GetRequiredFiles(Pell::RequiredAudioFiles& outFiles) override
    {
        ++mAsked;
        // One file of another kind, which is never counted or rendered.
        outFiles.assign(std::size_t(mMissing), {Pell::kRequiredAudioKind_Rendered, u"preview.wav"});
        // With 3 missing files the list has 4 entries, of which CountFilesToRender counts 3 for
        // the rendered kind.
        outFiles.push_back({Pell::kRequiredAudioKind_Rendered + 1, u"conformed.cfa"});
    }
    std::int32_t CountFilesToRender(const Pell::RequiredAudioFiles& inFiles, std::uint32_t inKind) override
    {
        return std::int32_t(std::ranges::count(inFiles, inKind, &Pell::RequiredAudioFile::mKind));
    }
    // Gets the whole list, not just the files of inKind, hence the size of mMissing + 1. The
    // thread is noted before the script runs, so it is known even when the script throws.
    Tov::Result RenderFiles(std::uint32_t inKind, const Pell::RequiredAudioFiles& inFiles,
                            Corv::IAbort& inAbort) override
    {
        EXPECT_EQ(inKind, Pell::kRequiredAudioKind_Rendered);
        EXPECT_EQ(inFiles.size(), std::size_t(mMissing + 1));
        mRenderedOnUIThread = std::this_thread::get_id() == mUIThread;
        ++mRenders;
        return mScript(inAbort);
    }

    // The counters and the flag are atomic because the render thread writes them while the test
    // belongs to the UI thread.
    std::atomic<int> mAsked{0};
    std::atomic<int> mRenders{0};
    std::atomic<bool> mRenderedOnUIThread{false};

private:
    std::int32_t mMissing;
    Script mScript;
    // Taken when the object is made, which the tests do on the UI thread.
    std::thread::id mUIThread = std::this_thread::get_id();
};

void Say(const Tov::Message& inMessage)
{
    Tov::StationUtils::BroadcastMessage(Pell::kRenderedAudioSourceStation, inMessage);
}

// The media refers to the same object the test keeps, so the test can read the counters after the
// export.
Tov::InterfaceRef<Brn::ISequence> SequenceWithAudio(const Tov::InterfaceRef<ScriptedAudio>& inAudio)
{
    Brn::MediaInfo media;
    media.mName = u"mix";
    media.mFilePath = TempPath(u"mix.wav");
    media.mAudioStream = Tov::UnknownRef(inAudio);
    Brn::SequenceInfo info;
    info.mMedia = Brn::CreateMedia(std::move(media));
    return Tov::InterfaceRef<Brn::ISequence>(TestSupport::MakeTestSequence(std::move(info)).Get());
}

// Obtains the service anew for each question, so a cancel made by the dialog has to be visible
// through an instance the dialog did not use.
bool ConformCancelled()
{
    return Tov::CreateClassInstanceRef<Pell::IAudioConformControl>(Pell::kAudioConformServiceClassID)->GetCancelState();
}

/// Answers the next message box, passing over the progress windows of rendering and encoding.
void AnswerBoxAfterProgress(std::function<void(QWidget&)> inAnswer)
{
    // One request answers one window. If that is a progress window, it is left alone and a new
    // request is made for the window after it. The answer is captured by value because the handler
    // runs after this function has returned.
    AnswerNextModal([inAnswer](QWidget& inWindow) {
        if (FindInWindow(inWindow, "Progress")) return AnswerBoxAfterProgress(inAnswer);
        inAnswer(inWindow);
    });
}

class RequiredAudioTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Brn::GetBackend().SetProjectFolder(Brn::kProjectFolder_Render, mRenderFolder);
        Brn::GetBackend().SetProjectFolder(Brn::kProjectFolder_Conform, mConformFolder);
        // Setting a hook returns the one before it, which is kept for TearDown. The lambda uses
        // this fixture, so it must be taken out before the fixture is destroyed.
        mImporterHook = Pell::SetPauseWorkerThreadsHook([this](bool inPause) {
            // Guards the list against a hook call on one thread while Pauses reads it on another.
            const std::lock_guard lock(mMutex);
            mPauses.push_back(inPause);
        });
    }
    void TearDown() override
    {
        Pell::SetPauseWorkerThreadsHook(std::move(mImporterHook));
        Brn::GetBackend().SetProjectFolder(Brn::kProjectFolder_Render, {});
        Brn::GetBackend().SetProjectFolder(Brn::kProjectFolder_Conform, {});
        DialogTest::TearDown();
    }
    // Returns a copy made under the lock, so the caller can compare it without holding the mutex.
    std::vector<bool> Pauses()
    {
        const std::lock_guard lock(mMutex);
        return mPauses;
    }

    const std::u16string mRenderFolder = TempPath(u"project/renders");
    const std::u16string mConformFolder = TempPath(u"project/conformed");
    std::mutex mMutex;
    std::vector<bool> mPauses;
    std::function<void(bool)> mImporterHook; ///< the real importer's, put back at the end
};

// Without audio in the export, or with every file there, nothing is rendered and the export runs.
TEST_F(RequiredAudioTest, NothingToRenderExportsAtOnce)
{
    struct Case {
        const char* name;
        bool exportsAudio;
        std::int32_t missing;
        int asked;
    };
    // In the first case 3 files are missing, but the source is not even asked, as the export has
    // no audio. In the second it is asked once and names only the file of the other kind, which
    // gives 0 files to render.
    const Case cases[] = {{"no audio in the export", false, 3, 0}, {"no file missing", true, 0, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestSupport::ScriptedModuleOptions options;
        options.mHasAudio = test.exportsAudio;
        TestSupport::ScopedScriptedModule module(options);
        const auto audio = Tov::MakeRef<ScriptedAudio>(test.missing, [](Corv::IAbort&) { return Tov::kResult_OK; });
        // Each case writes to a path of its own, so the second does not meet the output of the
        // first.
        const auto dialog =
            MakeDialog(module.GetModule(), SequenceWithAudio(audio), TempPath(kescore::ToUTF16(test.name) + u".tst"));
        AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
        EXPECT_EQ(audio->mAsked, test.asked);
        EXPECT_EQ(audio->mRenders, 0);
        // The importer's threads are paused for a render, so without one the hook stays uncalled.
        EXPECT_TRUE(Pauses().empty());
        ReleaseScriptedWriter(module->GetLastWriter());
    }
}

// The progress window follows the files as the audio layer reports them; the export runs once they are made.
TEST_F(RequiredAudioTest, ProgressFollowsTheFilesAndTheExportRunsAfterwards)
{
    TestSupport::ScopedScriptedModule module;
    std::promise<void> release;
    // The future is shared because std::function needs a callable that can be copied, and a plain
    // std::future cannot be. The script holds at this future until the test has read the progress
    // window.
    const auto audio = Tov::MakeRef<ScriptedAudio>(3, [&, released = release.get_future().share()](Corv::IAbort&) {
        // The messages about conforming a.wav must not move the count. The first finished rendered
        // file does: the window then goes from file 1 to file 2 of 3, and 0.5 is reported for the
        // second.
        Say(Pell::AudioConformationStarted(u"a.wav"));
        Say(Pell::AudioConformationProgress(u"a.wav", 0.25f));
        Say(Pell::AudioConformationFinished(u"a.wav"));
        Say(Pell::RenderedAudioSourceProcessingProgress(nullptr, 1.0f));
        Say(Pell::RenderedAudioSourceProcessingFinished());
        Say(Pell::RenderedAudioSourceProcessingProgress(nullptr, 0.5f));
        // Longer than the 10 seconds the test waits for the text, yet limited, so a handler that
        // does not run cannot block the render for good.
        released.wait_for(20s);
        Say(Pell::RenderedAudioSourceProcessingFinished());
        Say(Pell::RenderedAudioSourceProcessingProgress(nullptr, 1.0f));
        Say(Pell::RenderedAudioSourceProcessingFinished());
        return Tov::kResult_OK;
    });
    const auto dialog = MakeDialog(module.GetModule(), SequenceWithAudio(audio), TempPath(u"out.tst"));
    std::u16string title, text;
    double progress = -1;
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerNextModal([&](QWidget& inProgress) {
        title = inProgress.windowTitle().toStdU16String();
        auto* label = dynamic_cast<kesui::controls::UI_StaticText*>(FindInWindow(inProgress, "Text"));
        auto* bar = dynamic_cast<kesui::controls::UI_ProgressBar*>(FindInWindow(inProgress, "Progress"));
        if (label && bar) {
            // The messages come from the render thread, so the text may not be there yet. qWaitFor
            // keeps the event loop going meanwhile.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return label->GetValue() == u"Rendering 2 of 3 Audio Previews"; }, 10000));
            text = label->GetValue();
            progress = bar->GetValue();
        }
        // Outside the condition, so the render is let go even if the label or the bar was not
        // found.
        release.set_value();
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_EQ(title, u"Rendering Files...");
    EXPECT_EQ(text, u"Rendering 2 of 3 Audio Previews");
    EXPECT_DOUBLE_EQ(progress, 0.5);
    EXPECT_FALSE(audio->mRenderedOnUIThread);
    // One pause and one resume for the whole render, not one pair per file.
    EXPECT_EQ(Pauses(), (std::vector<bool>{true, false}));
    // The fixture only names the two folders; they have to exist by the time the render is over.
    EXPECT_TRUE(kescore::filesupport::Dir::Exists(mRenderFolder));
    EXPECT_TRUE(kescore::filesupport::Dir::Exists(mConformFolder));
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
    ReleaseScriptedWriter(module->GetLastWriter());
}

// Cancel stops the render and waits for it to let go; the export then stops without a word and the dialog stays.
TEST_F(RequiredAudioTest, CancelWaitsForTheRenderAndStopsSilently)
{
    TestSupport::ScopedScriptedModule module;
    // Set on the render thread and read on the UI thread.
    std::atomic<bool> rendering{false}, returned{false}, conformStopped{false};
    const auto audio = Tov::MakeRef<ScriptedAudio>(2, [&](Corv::IAbort& inAbort) {
        rendering = true;
        // Polls every 5 ms for at most 2000 rounds, about 10 seconds, so a Cancel that does not
        // get through fails the test and does not hang it.
        for (int wait = 0; !inAbort.IsAborted() && wait < 2000; ++wait)
            std::this_thread::sleep_for(5ms);
        conformStopped = ConformCancelled();
        // A renderer that takes its time to let go of its files.
        std::this_thread::sleep_for(300ms);
        // Set only after the pause, so a dialog that moved on without waiting for the render would
        // find it still false.
        returned = true;
        return Tov::kResult_Aborted;
    });
    const auto dialog = MakeDialog(module.GetModule(), SequenceWithAudio(audio), TempPath(u"out.tst"));
    // Each starts as the opposite of what is expected below, so the checks fail if the delayed
    // step does not run.
    bool returnedWhenClosed = false, progressShown = true, settingsOnTop = false;
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerNextModal([&](QWidget& inProgress) {
        // Cancel is clicked only once the script runs; an earlier click would not test stopping a
        // render under way.
        EXPECT_TRUE(QTest::qWaitFor([&] { return rendering.load(); }, 10000));
        ClickIn(inProgress, "Cancel");
        // QPointer turns null when the window is deleted, so a deleted progress window and a
        // hidden one both count as not shown.
        Later([&, window = QPointer<QWidget>(&inProgress)] {
            returnedWhenClosed = returned;
            progressShown = window && window->isVisible();
            // With no message box in between, the active modal window has to be the settings
            // window again.
            settingsOnTop = QApplication::activeModalWidget() == SettingsWindow(*dialog);
            ClickIn(*SettingsWindow(*dialog), "Cancel");
        });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_TRUE(returnedWhenClosed);
    EXPECT_FALSE(progressShown);
    EXPECT_TRUE(settingsOnTop);
    EXPECT_TRUE(conformStopped);
    // The cancel state must not stay set, or it would carry over to later conforming. It is waited
    // for, as it may be cleared a little after the dialog has closed.
    EXPECT_TRUE(QTest::qWaitFor([] { return !ConformCancelled(); }, 5000));
    EXPECT_EQ(Pauses(), (std::vector<bool>{true, false}));
    // No writer was made, so the encode did not begin.
    EXPECT_FALSE(module->GetLastWriter());
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Cancelled);
}

// A render that fails, for whatever reason, stops the export and says why; the dialog stays open.
TEST_F(RequiredAudioTest, AFailedRenderStopsTheExportAndIsShown)
{
    struct Case {
        const char* name;
        bool renderFolder;
        ScriptedAudio::Script script;
        const char16_t* shown;
    };
    // The first script returns OK, so the error it broadcasts is enough to fail the render. The
    // second throws on the render thread, and the exception's text has to reach the box. The third
    // gives only a result code, which is turned into words. The last stops before rendering, so
    // its script does not run.
    const Case cases[] = {
        {"audio-source error", true,
         [](Corv::IAbort&) {
             Say(Pell::AudioSourceError(Vantry::kResult_Vantry_FileWriteFailed, u"The disk is full."));
             return Tov::kResult_OK;
         },
         u"could not be rendered: The disk is full."},
        {"exception", true, [](Corv::IAbort&) -> Tov::Result { throw std::runtime_error("decoder lost"); },
         u"could not be rendered: decoder lost"},
        {"failed result", true, [](Corv::IAbort&) { return Vantry::kResult_Vantry_FileWriteFailed; },
         u"could not be rendered: The file could not be written."},
        {"no render folder", false, [](Corv::IAbort&) { return Tov::kResult_OK; }, u"no folder for rendered files"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Set anew for each case, so that a case does not depend on the folder the one before it
        // left.
        Brn::GetBackend().SetProjectFolder(Brn::kProjectFolder_Render, test.renderFolder ? mRenderFolder : u"");
        TestSupport::ScopedScriptedModule module;
        const auto audio = Tov::MakeRef<ScriptedAudio>(1, test.script);
        const auto dialog = MakeDialog(module.GetModule(), SequenceWithAudio(audio), TempPath(u"out.tst"));
        std::u16string shown;
        AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
        // Works with or without a progress window ahead of the box, as the cases differ in how far
        // they get.
        AnswerBoxAfterProgress([&](QWidget& inBox) {
            shown = BoxText(inBox);
            ClickIn(inBox, "OK");
            // The dialog stays open after the error, so it has to be cancelled for RunModal to
            // return.
            Later([&] { ClickIn(*SettingsWindow(*dialog), "Cancel"); });
        });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        // Looks for a part of the text, as the box may say more around it.
        EXPECT_NE(shown.find(test.shown), std::u16string::npos) << kescore::ToUTF8(shown);
        EXPECT_EQ(audio->mRenders, test.renderFolder ? 1 : 0);
        EXPECT_FALSE(module->GetLastWriter());
        EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Cancelled);
    }
}

} // namespace
