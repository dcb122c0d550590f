/*
 * Runs the export dialog through to its commit state with a publish job waiting in the post-encode
 * service. SharedService registers one multiplexer under the class ID, so that an export which
 * creates that class gets the instance whose list the test has filled. Once the job hears that the
 * encode succeeded, it broadcasts its own success or failure, and that decides how the export
 * ends. The registration has to come before the export, and the list has to be emptied after each
 * test, because the service outlives them.
 */
#include "DialogTestSupport.h"

#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "Pell/ExportEvents.h"
#include "Tov/ClassFactory.h"
#include "Vantry/Multiplexer.h"

namespace {

using namespace DialogTestSupport;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;

/// A publish job that ends as soon as the encode does, as it is told to.
class ScriptedJob : public Tov::UnknownImpl<Vantry::IPostProcessJob>
{
public:
    explicit ScriptedJob(bool inSucceeds) : mSucceeds(inSucceeds) {}
    ~ScriptedJob() override { Tov::StationRegistry::DisposeStation(mStation); }
    std::int32_t GetID() override { return 7; }
    std::uint32_t GetKind() override { return Tov::FourCC("FTP "); }
    std::uint32_t GetStatus() override { return mStatus; }
    Tov::StationID GetStationID() override { return mStation; }
    void SetEncodeProgress(float) override {}
    // Takes the job from idle to in progress on Started, and to its scripted end on Succeeded;
    // other states change nothing. The message repeats the ID that GetID returns, 7, and goes out
    // after mStatus is set, so both tell the same result.
    void SetEncodeState(std::uint32_t inStatus) override
    {
        if (inStatus == Vantry::kPostProcessStatus_Started) mStatus = Vantry::kPostProcessStatus_InProgress;
        if (inStatus != Vantry::kPostProcessStatus_Succeeded) return;
        mStatus = mSucceeds ? Vantry::kPostProcessStatus_Succeeded : Vantry::kPostProcessStatus_Failed;
        Tov::StationUtils::BroadcastMessage(
            mStation, Orvo::PostProcess::PostProcessProgressMessage(7, mStatus, 1.0f, mSucceeds ? u"" : u"No server."));
    }
    void Stop() override { mStatus = Vantry::kPostProcessStatus_Failed; }

private:
    bool mSucceeds;
    std::uint32_t mStatus = Vantry::kPostProcessStatus_Idle;
    Tov::StationID mStation = Tov::StationRegistry::RegisterUniqueStation();
};

/// The post-encode service of the tests: one object for every export, so that a test can give it jobs.
Tov::InterfaceRef<Vantry::IMultiplexer>& SharedService()
{
    static Tov::InterfaceRef<Vantry::IMultiplexer> service;
    if (!service) {
        // The instance is made before the class is registered anew. The other way round, this call
        // would go to the lambda below and get the still empty reference.
        service = Tov::CreateClassInstanceRef<Vantry::IMultiplexer>(Vantry::kMultiplexerClassID);
        Tov::ClassFactory::RegisterTovClass(Vantry::kMultiplexerClassID, "kMultiplexerClassID", "SharedService",
                                            [](Tov::UnknownRef& outObject) { outObject = Tov::UnknownRef(service); });
    }
    return service;
}

Tov::InterfaceRef<Vantry::IPostProcessJobList> JobList()
{
    return SharedService()->GetPostProcessObject().Query<Vantry::IPostProcessJobList>();
}

class PublishTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Called for its side effect: the class must be registered before a dialog starts an
        // export.
        SharedService();
    }

    void TearDown() override
    {
        // The service is static, so a job left in the list would take part in the export of the
        // next test.
        JobList()->RemoveAllJobs();
        DialogTest::TearDown();
    }
};

TEST_F(PublishTest, ASucceedingJobFinishesTheExport)
{
    TestSupport::ScopedScriptedModule module;
    const auto dialog = MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TempPath(u"out.tst"));
    JobList()->AddJob(Tov::MakeRef<ScriptedJob>(true));
    // Answers are set up before RunModal, which does not return until the dialog has closed.
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 1u);
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
    ReleaseScriptedWriter(module->GetLastWriter());
}

/// A failed job is shown once, and the export counts as cancelled: commit state 4, the dialog stays open.
TEST_F(PublishTest, AFailingJobIsShownAndCountsAsCancelled)
{
    TestSupport::ScopedScriptedModule module;
    const auto dialog = MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TempPath(u"out.tst"));
    JobList()->AddJob(Tov::MakeRef<ScriptedJob>(false));
    std::u16string caption, text;
    // Not an expected state, so the check below fails if the delayed step does not run.
    std::uint32_t state = 99;
    // The result is dropped; the call is there to start from an empty error list, as the
    // comparison below expects exactly one event.
    Pell::SDKErrors::GetSDKEvents(true);
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerBox([&](QWidget& inBox) {
        caption = inBox.windowTitle().toStdU16String();
        text = BoxText(inBox);
        ClickIn(inBox, "OK");
        // Put off so that the dialog can deal with the closed box first. Only then is the state
        // read, and the click on Cancel ends the RunModal that a failed job leaves open.
        Later([&] {
            state = CommitState(*dialog);
            ClickIn(*SettingsWindow(*dialog), "Cancel");
        });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_EQ(caption, u"Publish Error");
    EXPECT_EQ(text, u"No server.");
    EXPECT_EQ(state, Orvo::kCommitState_ExportCancelled);
    // The host's error list has it too.
    EXPECT_EQ(Pell::SDKErrors::GetSDKEvents(true),
              (std::vector<Pell::SDKErrors::SDKEvent>{{Pell::kExportEvent_Error, u"Publish Error", u"No server."}}));

    // The next export starts with no errors of its own.
    JobList()->RemoveAllJobs();
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerBox([](QWidget& inBox) { ClickIn(inBox, "Yes"); });
    // The same dialog is used again, so a failure kept from the first run would show up here as
    // another result or state.
    EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 1u);
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
    ReleaseScriptedWriter(module->GetLastWriter());
}

} // namespace
