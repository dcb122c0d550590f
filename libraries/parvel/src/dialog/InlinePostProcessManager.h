#pragma once

#include "Tov/Messaging.h"
#include "Tov/Unknown.h"
#include "Vantry/Multiplexer.h"

#include <functional>
#include <map>
#include <string>

namespace Orvo {

/// Follows the publish jobs (uploads and the like) that run after an export's encode: binds the writer to the
/// post-encode service, keeps each job's progress, tells the jobs how the encode goes and answers the export flow's
/// questions. One per settings body. User-interface thread, except NotifyJobs, which only forwards.
class InlinePostProcessManager : public Tov::Listener
{
public:
    /// Average progress 0..1, whether the report was a failure, its text.
    using ProgressCallback = std::function<void(float inProgress, bool inError, const std::u16string& inText)>;

    InlinePostProcessManager() = default;
    ~InlinePostProcessManager() override;

    /// The post-encode object to follow (empty clears it). Throws Tov::NullInterfaceException for an object
    /// without a job list.
    void SetPostProcessHost(const Tov::UnknownRef& inObject);
    /// Binds to the post-encode service for one export; the object for the writer. Empties the callback.
    Tov::UnknownRef Attach();
    void SetProgressCallback(ProgressCallback inCallback) { mCallback = std::move(inCallback); }
    /// Status 2 passes the value as the encode's progress, any other status as its state.
    void NotifyJobs(std::uint32_t inStatus, float inValue);
    /// Throws Tov::NullInterfaceException without a job list.
    bool HasActiveJobs();
    bool HasUnknownProgressJob();
    float GetAverageProgress() const;
    std::u16string GetTitle() const;
    /// Throws Tov::NullInterfaceException without a job list.
    void CancelJobs();
    void LogFinishedJobs();
    /// The last report was a failure.
    bool HasFailed() const { return mFailed; }

    void HandleMessage(const Tov::Message& inMessage) override;

private:
    Tov::InterfaceRef<Vantry::IPostProcessJobList> JobList() const;
    void Follow(const Tov::InterfaceRef<Vantry::IPostProcessJobList>& inList);
    void OnInitialized();
    void StopFollowing();

    ProgressCallback mCallback;
    Tov::UnknownRef mObject;
    std::map<std::int32_t, float> mProgress;
    bool mFailed = false;
    std::vector<Tov::StationID> mStations;
};

} // namespace Orvo
