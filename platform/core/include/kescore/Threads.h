#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace kescore::threads {

using RecursiveMutex = std::recursive_mutex;
using Work = std::function<void()>;

/// Something that runs work later, in the order it was given.
class Executor
{
public:
    virtual ~Executor();
    virtual void Post(Work inWork) = 0;
};

/// An executor with a thread of its own. Its destructor finishes the work given so far. The work must not throw.
std::unique_ptr<Executor> CreateCPUBoundExecutor();

/// The queue of the user-interface thread. Any thread posts; only that thread runs.
class MainThread final : public Executor
{
public:
    void Post(Work inWork) override;

    /// Runs what was posted before the call. May be nested; an exception leaves the remaining work queued.
    void RunPending();
    /// For a thread without an event loop: returns when there is work to run, or after the time.
    void WaitForWork(std::chrono::milliseconds inLimit);
    /// The event loop's hook: called on the posting thread for each post, and has RunPending called soon.
    void SetWakeUp(Work inWakeUp);

private:
    std::mutex mMutex;
    std::condition_variable mPosted;
    std::deque<Work> mQueue;
    Work mWakeUp;
};

MainThread& GetRegisteredMainThread();

/// Closed at first; threads wait until it is opened.
class Gate
{
public:
    void Open();
    void Wait();

private:
    std::mutex mMutex;
    std::condition_variable mOpened;
    bool mOpen = false;
};

} // namespace kescore::threads

namespace Tov {

/// Runs the work later on the user-interface thread; work whose target may go holds it weakly.
void AsyncCallFromMainThread(kescore::threads::Work inWork);

} // namespace Tov
