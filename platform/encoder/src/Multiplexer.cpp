/*
 * Gives out an object that holds a list of post-process jobs and tells listeners when that list
 * changes. The broadcast goes out on the list's own station and carries the list itself, so a
 * receiver can read the jobs from it.
 */
#include "Vantry/Multiplexer.h"

#include <vector>

namespace Vantry {

namespace {

class PostProcessJobList final : public Tov::UnknownImpl<IPostProcessJobList>
{
public:
    PostProcessJobList() : mStation(Tov::StationRegistry::RegisterUniqueStation()) {}
    ~PostProcessJobList() override { Tov::StationRegistry::DisposeStation(mStation); }

    Tov::StationID GetStationID() override { return mStation; }
    std::uint32_t GetJobCount() override { return std::uint32_t(mJobs.size()); }
    Tov::InterfaceRef<IPostProcessJob> GetJob(std::uint32_t inIndex) override
    {
        return inIndex < mJobs.size() ? mJobs[inIndex] : Tov::InterfaceRef<IPostProcessJob>();
    }
    void AddJob(const Tov::InterfaceRef<IPostProcessJob>& inJob) override
    {
        // A null job is dropped without a broadcast, so the entries of mJobs are never null.
        if (!inJob) return;
        mJobs.push_back(inJob);
        Announce();
    }
    void RemoveAllJobs() override
    {
        mJobs.clear();
        Announce();
    }

private:
    // Call it after mJobs has changed, since receivers get the list and not the change; clearing
    // an empty list is announced too.
    void Announce()
    {
        Tov::StationUtils::BroadcastMessage(
            mStation, Orvo::PostProcess::PostProcessInitializedMessage(Tov::UnknownRef(GetUnknown())));
    }

    Tov::StationID mStation;
    std::vector<Tov::InterfaceRef<IPostProcessJob>> mJobs;
};

class Multiplexer final : public Tov::UnknownImpl<IMultiplexer>
{
public:
    Tov::UnknownRef GetPostProcessObject() override { return mJobs; }

private:
    // Created with the multiplexer, so every call returns the same list.
    Tov::UnknownRef mJobs{Tov::MakeRef<PostProcessJobList>().Get()->GetUnknown()};
};

} // namespace

Tov::UnknownRef CreateMultiplexer()
{
    return Tov::UnknownRef(Tov::MakeRef<Multiplexer>().Get()->GetUnknown());
}

} // namespace Vantry
