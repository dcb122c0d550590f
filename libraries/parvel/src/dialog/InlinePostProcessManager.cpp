/*
 * Listens to the post-encode job list and its jobs, and turns their reports into one average, one
 * failure flag and a callback. Binding an object follows the list's station first and then the
 * station of each job; an initialized message repeats the second step. Progress messages then fill
 * the map that the average and the title are read from. In the other direction, the encode's
 * progress and state are passed to the jobs, which can also be stopped or logged.
 */
#include "InlinePostProcessManager.h"

#include "Tov/ClassFactory.h"
#include "kescore/Guid.h"
#include "kescore/String.h"
#include "kescore/UsageLogger.h"

#include <algorithm>
#include <numeric>

namespace Orvo {

namespace {

constexpr std::uint32_t kKind_UnknownProgress = Tov::FourCC("QV  ");

// Accepts a null list as an empty one and skips null jobs, so callers need no checks of their own.
// The count is read once, before the first call.
template <class Work>
void ForEachJob(Vantry::IPostProcessJobList* inList, Work inWork)
{
    if (!inList) return;
    const std::uint32_t count = inList->GetJobCount();
    for (std::uint32_t i = 0; i < count; ++i)
        if (const auto job = inList->GetJob(i)) inWork(*job);
}

} // namespace

// The stations hold a pointer to this listener, so it must be taken off them before the object
// goes.
InlinePostProcessManager::~InlinePostProcessManager()
{
    StopFollowing();
}

Tov::InterfaceRef<Vantry::IPostProcessJobList> InlinePostProcessManager::JobList() const
{
    return mObject.Query<Vantry::IPostProcessJobList>();
}

void InlinePostProcessManager::StopFollowing()
{
    for (const auto& station : mStations)
        Tov::StationUtils::RemoveListener(station, this);
    mStations.clear();
}

// Puts the list's own station at index 0. OnInitialized relies on that place when it drops all
// later entries, so this has to run before it.
void InlinePostProcessManager::Follow(const Tov::InterfaceRef<Vantry::IPostProcessJobList>& inList)
{
    StopFollowing();
    mStations.push_back(inList->GetStationID());
    Tov::StationUtils::AddListener(mStations.back(), this);
}

void InlinePostProcessManager::SetPostProcessHost(const Tov::UnknownRef& inObject)
{
    mObject = inObject;
    if (!mObject) {
        StopFollowing();
        return;
    }
    const auto list = JobList();
    if (!list) Tov::ThrowNullInterface();
    Follow(list);
    OnInitialized();
}

Tov::UnknownRef InlinePostProcessManager::Attach()
{
    const auto host = Tov::CreateClassInstanceRef<Vantry::IMultiplexer>(Vantry::kMultiplexerClassID);
    mObject = host->GetPostProcessObject();
    const auto list = JobList();
    if (!list) Tov::ThrowNullInterface();
    Follow(list);
    OnInitialized();
    // Cleared at the end of each binding, so SetProgressCallback has to be called after Attach for
    // its callback to be heard.
    mCallback = {};
    return mObject;
}

// Starts a new round: earlier progress and failure are forgotten and the jobs' stations are
// collected again. It runs after each binding and whenever the service says that it has been
// initialized.
void InlinePostProcessManager::OnInitialized()
{
    mFailed = false;
    mProgress.clear();
    const auto list = JobList();
    if (!list) return;
    // The jobs may have changed: stop hearing the ones of before, keep the list's own station.
    while (mStations.size() > 1) {
        Tov::StationUtils::RemoveListener(mStations.back(), this);
        mStations.pop_back();
    }
    ForEachJob(list.Get(), [this](Vantry::IPostProcessJob& inJob) {
        const Tov::StationID station = inJob.GetStationID();
        // A station shared by several jobs, or by a job and the list, is added once. Jobs on
        // stations B, B and C beside list station A give A, B, C, so each added listener has one
        // matching removal.
        if (std::find(mStations.begin(), mStations.end(), station) != mStations.end()) return;
        mStations.push_back(station);
        Tov::StationUtils::AddListener(station, this);
    });
}

void InlinePostProcessManager::NotifyJobs(std::uint32_t inStatus, float inValue)
{
    // The reference returned by JobList lives until this whole statement ends, which keeps the raw
    // pointer valid during the loop. Without a list nothing is sent.
    ForEachJob(JobList().Get(), [&](Vantry::IPostProcessJob& inJob) {
        if (inStatus == Vantry::kPostProcessStatus_InProgress)
            inJob.SetEncodeProgress(inValue);
        else
            inJob.SetEncodeState(inStatus);
    });
}

// Only started and running jobs count; idle, succeeded and failed ones do not.
bool InlinePostProcessManager::HasActiveJobs()
{
    const auto list = JobList();
    if (!list) Tov::ThrowNullInterface();
    for (std::uint32_t i = 0; i < list->GetJobCount(); ++i) {
        const std::uint32_t status = list->GetJob(i)->GetStatus();
        if (status == Vantry::kPostProcessStatus_Started || status == Vantry::kPostProcessStatus_InProgress)
            return true;
    }
    return false;
}

// A job of this kind counts as soon as it has left the idle state, even after it has finished.
// Without a job list the answer is false.
bool InlinePostProcessManager::HasUnknownProgressJob()
{
    bool unknown = false;
    ForEachJob(JobList().Get(), [&](Vantry::IPostProcessJob& inJob) {
        if (inJob.GetStatus() != Vantry::kPostProcessStatus_Idle && inJob.GetKind() == kKind_UnknownProgress)
            unknown = true;
    });
    return unknown;
}

// Averages over the jobs that have reported, not over the whole list. Reports of 0.5 and 1.0 give
// 0.75, and a third job that is still silent does not lower that.
float InlinePostProcessManager::GetAverageProgress() const
{
    if (mProgress.empty()) return 0;
    const float sum = std::accumulate(mProgress.begin(), mProgress.end(), 0.0f,
                                      [](float inSum, const auto& inEntry) { return inSum + inEntry.second; });
    return sum / float(mProgress.size());
}

// Goes by the number of jobs that have reported, so the title is singular until a second job sends
// its first progress.
std::u16string InlinePostProcessManager::GetTitle() const
{
    return mProgress.size() < 2 ? kescore::Localize("$$$/Orvo/Parvel/UploadingFile=Uploading File...")
                                : kescore::Localize("$$$/Orvo/Parvel/UploadingFiles=Uploading Files...");
}

void InlinePostProcessManager::CancelJobs()
{
    const auto list = JobList();
    if (!list) Tov::ThrowNullInterface();
    for (std::uint32_t i = 0; i < list->GetJobCount(); ++i)
        list->GetJob(i)->Stop();
}

// Writes one event, with a fresh ID, for each job that succeeded or failed. Jobs are not marked as
// logged, so a second call on the same list writes them again.
void InlinePostProcessManager::LogFinishedJobs()
{
    auto* const logger = kescore::config::UsageLogger::Instance();
    if (!logger || !mObject) return;
    ForEachJob(JobList().Get(), [logger](Vantry::IPostProcessJob& inJob) {
        const std::uint32_t status = inJob.GetStatus();
        if (status != Vantry::kPostProcessStatus_Succeeded && status != Vantry::kPostProcessStatus_Failed) return;
        auto event = logger->MakeEvent("Data", "PostEncode", "Completed", "");
        event.AddField("ID", kescore::utility::Guid::CreateUnique().AsString());
        event.AddField("PluginID", Tov::FourCCToString(inJob.GetKind()));
        event.AddField("Result", status == Vantry::kPostProcessStatus_Succeeded ? "Success" : "Fail");
        logger->Log(event);
    });
}

void InlinePostProcessManager::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<PostProcess::PostProcessInitializedMessage>()) {
        OnInitialized();
    } else if (const auto* progress = inMessage.As<PostProcess::PostProcessProgressMessage>()) {
        // Stored before the callback runs, so the average it receives already includes this
        // report. A later report of the same job replaces its earlier value.
        mProgress[progress->GetJobID()] = progress->GetProgress();
        mFailed = progress->GetStatus() == Vantry::kPostProcessStatus_Failed;
        if (mCallback) mCallback(GetAverageProgress(), mFailed, progress->GetText());
    }
}

} // namespace Orvo
