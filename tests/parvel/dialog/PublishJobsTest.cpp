/*
 * Checks how the inline post-process manager sums up the jobs of a multiplexer's job list as a
 * title, an average progress, a failure flag and usage events. The tests put Job objects into the
 * list and hand its owner to the manager with SetPostProcessHost. From then on the manager learns
 * of changes from the messages that jobs broadcast on their own stations. In the other direction
 * NotifyJobs and CancelJobs reach the jobs, which store what they were told for the test to read.
 */
#include "InlinePostProcessManager.h"

#include "Tov/ClassFactory.h"
#include "Tov/Exception.h"
#include "Vantry/Multiplexer.h"
#include "kescore/Guid.h"
#include "kescore/UsageLogger.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Vantry::kPostProcessStatus_Failed;
using Vantry::kPostProcessStatus_Idle;
using Vantry::kPostProcessStatus_InProgress;
using Vantry::kPostProcessStatus_Succeeded;

/// A publish job whose kind and state the test sets, and which reports on its own station when told to.
class Job : public Tov::UnknownImpl<Vantry::IPostProcessJob>
{
public:
    // The kind is an array of five chars, four and the closing zero, so a kind of another length
    // does not compile. Shorter kinds are padded with spaces, as in "QV  ".
    Job(std::int32_t inID, const char (&inKind)[5], std::uint32_t inStatus)
        : mID(inID), mKind(Tov::FourCC(inKind)), mStatus(inStatus)
    {
    }
    // Each job registers a station of its own when it is made, so each has to give its own back.
    ~Job() override { Tov::StationRegistry::DisposeStation(mStation); }
    std::int32_t GetID() override { return mID; }
    std::uint32_t GetKind() override { return mKind; }
    std::uint32_t GetStatus() override { return mStatus; }
    Tov::StationID GetStationID() override { return mStation; }
    void SetEncodeProgress(float inProgress) override { mEncodeProgress = inProgress; }
    void SetEncodeState(std::uint32_t inStatus) override { mEncodeState = inStatus; }
    void Stop() override { mStopped = true; }

    // The status is stored before the message goes out, so a listener that answers the message by
    // asking GetStatus gets the same state the message carries.
    void Report(std::uint32_t inStatus, float inProgress, std::u16string inText = u"")
    {
        mStatus = inStatus;
        Tov::StationUtils::BroadcastMessage(
            mStation, Orvo::PostProcess::PostProcessProgressMessage(mID, inStatus, inProgress, std::move(inText)));
    }

    std::int32_t mID;
    std::uint32_t mKind;
    std::uint32_t mStatus;
    // This and the 99 below are values no test sends, so a check on them passes only if the
    // manager really called the setter.
    float mEncodeProgress = -1;
    std::uint32_t mEncodeState = 99;
    bool mStopped = false;
    Tov::StationID mStation = Tov::StationRegistry::RegisterUniqueStation();
};

class RecordingLogger : public kescore::config::UsageLogger
{
public:
    void Log(const kescore::config::UsageEvent& inEvent) override { mEvents.push_back(inEvent); }
    std::vector<kescore::config::UsageEvent> mEvents;
};

class PublishJobsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mObject =
            Tov::CreateClassInstanceRef<Vantry::IMultiplexer>(Vantry::kMultiplexerClassID)->GetPostProcessObject();
        mList = mObject.Query<Vantry::IPostProcessJobList>();
        // A fatal failure in SetUp keeps the test body from running, so Add does not have to check
        // for a null list.
        ASSERT_TRUE(mList);
    }
    // The recording logger is a local of one test. Clearing the global pointer here also covers a
    // body that an ASSERT left early.
    void TearDown() override { kescore::config::UsageLogger::SetInstance(nullptr); }

    // The list holds the job as an interface, while the test keeps the same object by its own
    // type, to call Report and read the stored fields.
    Tov::InterfaceRef<Job> Add(std::int32_t inID, const char (&inKind)[5], std::uint32_t inStatus)
    {
        auto job = Tov::MakeRef<Job>(inID, inKind, inStatus);
        mList->AddJob(Tov::InterfaceRef<Vantry::IPostProcessJob>(job.Get()));
        return job;
    }

    Tov::UnknownRef mObject;
    Tov::InterfaceRef<Vantry::IPostProcessJobList> mList;
    // Declared last and so destroyed first, while the list and its owner are still held.
    Orvo::InlinePostProcessManager mManager;
};

TEST_F(PublishJobsTest, ReportsMakeTheProgressTitleAndFailure)
{
    const auto upload = Add(1, "FTP ", kPostProcessStatus_InProgress);
    const auto viewer = Add(2, "QV  ", kPostProcessStatus_Idle);
    mManager.SetPostProcessHost(mObject);
    std::vector<std::tuple<float, bool, std::u16string>> calls;
    mManager.SetProgressCallback([&](float inProgress, bool inError, const std::u16string& inText) {
        calls.emplace_back(inProgress, inError, inText);
    });

    EXPECT_TRUE(mManager.HasActiveJobs());
    // An idle job never makes the progress indeterminate, whatever its kind.
    EXPECT_FALSE(mManager.HasUnknownProgressJob());
    // Two jobs are listed but one is idle, so the title is in the singular. It turns plural below
    // once the viewer is in progress too.
    EXPECT_EQ(mManager.GetTitle(), u"Uploading File...");
    EXPECT_EQ(mManager.GetAverageProgress(), 0.0f);

    upload->Report(kPostProcessStatus_InProgress, 0.5f);
    EXPECT_EQ(mManager.GetTitle(), u"Uploading File...");
    viewer->Report(kPostProcessStatus_InProgress, 1.0f);
    EXPECT_TRUE(mManager.HasUnknownProgressJob());
    EXPECT_EQ(mManager.GetTitle(), u"Uploading Files...");
    // (0.5 + 1.0) / 2 = 0.75. The average is still worked out while a job of unknown progress
    // runs.
    EXPECT_FLOAT_EQ(mManager.GetAverageProgress(), 0.75f);
    EXPECT_FALSE(mManager.HasFailed());

    upload->Report(kPostProcessStatus_Failed, 0.5f, u"No server.");
    EXPECT_TRUE(mManager.HasFailed());
    // One call for each of the three reports. The last carries the average, still 0.75 because the
    // failed upload stays at 0.5, and the text of the failure.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back(), std::make_tuple(0.75f, true, std::u16string(u"No server.")));

    // A state in progress reaches the jobs as a number through SetEncodeProgress, and the end of
    // the encode as a state through SetEncodeState.
    mManager.NotifyJobs(kPostProcessStatus_InProgress, 0.25f);
    EXPECT_EQ(upload->mEncodeProgress, 0.25f);
    mManager.NotifyJobs(kPostProcessStatus_Succeeded, 1.0f);
    EXPECT_EQ(viewer->mEncodeState, kPostProcessStatus_Succeeded);
    mManager.CancelJobs();
    EXPECT_TRUE(upload->mStopped && viewer->mStopped);
}

/// When the service sets its jobs up anew, the reports of the jobs it dropped no longer count.
TEST_F(PublishJobsTest, ANewJobListForgetsTheJobsOfBefore)
{
    const auto old = Add(1, "FTP ", kPostProcessStatus_InProgress);
    mManager.SetPostProcessHost(mObject);
    old->Report(kPostProcessStatus_InProgress, 0.5f);
    mList->RemoveAllJobs();
    // Added after the host was set and without setting it again, so the manager has to follow
    // changes of the list by itself.
    const auto current = Add(2, "FTP ", kPostProcessStatus_InProgress);
    EXPECT_EQ(mManager.GetAverageProgress(), 0.0f);

    // The test still holds the dropped job, so its station is still registered and the message is
    // really sent.
    old->Report(kPostProcessStatus_Failed, 1.0f);
    EXPECT_FALSE(mManager.HasFailed());
    current->Report(kPostProcessStatus_InProgress, 0.5f);
    EXPECT_EQ(mManager.GetTitle(), u"Uploading File...");
    EXPECT_EQ(mManager.GetAverageProgress(), 0.5f);
}

TEST_F(PublishJobsTest, EachEndedJobIsLoggedWithItsKindAndResult)
{
    Add(1, "FTP ", kPostProcessStatus_Succeeded);
    Add(2, "YouT", kPostProcessStatus_InProgress);
    Add(3, "Vimo", kPostProcessStatus_Failed);
    mManager.SetPostProcessHost(mObject);
    mManager.LogFinishedJobs(); // no logger: nothing to record in

    RecordingLogger logger;
    kescore::config::UsageLogger::SetInstance(&logger);
    // The call without a logger must not use the jobs up: both ended ones are logged now. Job 2 is
    // still in progress and gives no event.
    mManager.LogFinishedJobs();
    ASSERT_EQ(logger.mEvents.size(), 2u);
    std::set<std::string> ids;
    for (const auto& [event, plugin, result] :
         {std::tuple{&logger.mEvents[0], "FTP ", "Success"}, std::tuple{&logger.mEvents[1], "Vimo", "Fail"}}) {
        EXPECT_EQ(event->GetCategory() + "/" + event->GetSubcategory() + "/" + event->GetName(),
                  "Data/PostEncode/Completed");
        EXPECT_EQ(event->GetDetail(), "");
        const auto& fields = event->GetFields();
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0].first, "ID");
        EXPECT_TRUE(kescore::utility::Guid::Parse(fields[0].second)) << fields[0].second;
        ids.insert(fields[0].second);
        EXPECT_EQ(fields[1], (kescore::config::UsageEvent::Field{"PluginID", plugin}));
        EXPECT_EQ(fields[2], (kescore::config::UsageEvent::Field{"Result", result}));
    }
    // The set drops duplicates, so a size of 2 shows that each event has an ID of its own.
    EXPECT_EQ(ids.size(), 2u);
}

TEST_F(PublishJobsTest, WithoutAJobListOnlyTheQuestionsThatNeedOneFail)
{
    // No host has been set in this test. Asking for active jobs or cancelling throws, while the
    // other calls answer as for an empty list, with the singular title.
    EXPECT_THROW(mManager.HasActiveJobs(), Tov::NullInterfaceException);
    EXPECT_THROW(mManager.CancelJobs(), Tov::NullInterfaceException);
    EXPECT_FALSE(mManager.HasUnknownProgressJob());
    mManager.NotifyJobs(kPostProcessStatus_InProgress, 0.5f);
    EXPECT_EQ(mManager.GetTitle(), u"Uploading File...");
    // An object that has no job list is refused.
    const auto other = Tov::CreateClassInstanceRef<Vantry::IMultiplexer>(Vantry::kMultiplexerClassID);
    EXPECT_THROW(mManager.SetPostProcessHost(Tov::UnknownRef(other.Get()->GetUnknown())), Tov::NullInterfaceException);
}

} // namespace
