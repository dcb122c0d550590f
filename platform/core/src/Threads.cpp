/*
 * Passes work between threads through queues guarded by a mutex. An executor runs its work in
 * order on a thread of its own, while the main thread's work waits until RunPending is called. A
 * gate holds threads back until it is opened.
 */
#include "kescore/Threads.h"

#include <thread>

namespace kescore::threads {

namespace {

class ThreadExecutor final : public Executor
{
public:
    ThreadExecutor() : mThread(Run, mQueue) {}

    ~ThreadExecutor() override
    {
        // Goes in behind the work already queued, so that work still runs before the thread ends.
        Post(nullptr);
        // The work itself may drop the last reference to the executor's owner.
        if (mThread.get_id() == std::this_thread::get_id())
            mThread.detach();
        else
            mThread.join();
    }

    void Post(Work inWork) override
    {
        const std::lock_guard lock(mQueue->mutex);
        mQueue->work.push_back(std::move(inWork));
        mQueue->posted.notify_one();
    }

private:
    /// Shared with the thread; empty work ends it.
    struct Queue {
        Work Take()
        {
            std::unique_lock lock(mutex);
            // The condition is checked before sleeping, so work posted earlier is not missed.
            posted.wait(lock, [this] { return !work.empty(); });
            Work next = std::move(work.front());
            work.pop_front();
            return next;
        }

        std::mutex mutex;
        std::condition_variable posted;
        std::deque<Work> work;
    };

    static void Run(const std::shared_ptr<Queue>& inQueue)
    {
        // Each work is destroyed before the next Take, so what it captured is not held while the
        // thread waits.
        while (const Work work = inQueue->Take())
            work();
    }

    // Declared before the thread, which receives it on construction. The thread holds its own
    // reference, so the queue survives a detached executor.
    std::shared_ptr<Queue> mQueue = std::make_shared<Queue>();
    std::thread mThread;
};

} // namespace

Executor::~Executor() = default;

std::unique_ptr<Executor> CreateCPUBoundExecutor()
{
    return std::make_unique<ThreadExecutor>();
}

void MainThread::Post(Work inWork)
{
    // Waking under the lock lets SetWakeUp withdraw a hook that other threads may be calling.
    const std::lock_guard lock(mMutex);
    mQueue.push_back(std::move(inWork));
    mPosted.notify_all();
    if (mWakeUp) mWakeUp();
}

void MainThread::RunPending()
{
    std::unique_lock lock(mMutex);
    // The count is fixed at the start, so work that posts more work cannot keep the loop going:
    // with 3 queued, at most 3 run. A nested call may empty the queue first, hence the second
    // test.
    for (auto left = mQueue.size(); left > 0 && !mQueue.empty(); --left) {
        {
            const Work work = std::move(mQueue.front());
            mQueue.pop_front();
            // Unlocked so that the work, and the destructors of what it captured, can post again.
            lock.unlock();
            work();
        }
        lock.lock();
    }
}

void MainThread::WaitForWork(std::chrono::milliseconds inLimit)
{
    std::unique_lock lock(mMutex);
    mPosted.wait_for(lock, inLimit, [this] { return !mQueue.empty(); });
}

void MainThread::SetWakeUp(Work inWakeUp)
{
    const std::lock_guard lock(mMutex);
    mWakeUp = std::move(inWakeUp);
    // Work posted before the hook was set would otherwise wake nobody.
    if (mWakeUp && !mQueue.empty()) mWakeUp();
}

MainThread& GetRegisteredMainThread()
{
    // Never destroyed: workers may still post while the process exits.
    static auto* const mainThread = new MainThread;
    return *mainThread;
}

void Gate::Open()
{
    const std::lock_guard lock(mMutex);
    mOpen = true;
    // Notifying under the lock keeps a waiter from returning, and perhaps destroying the gate,
    // before this is done.
    mOpened.notify_all();
}

void Gate::Wait()
{
    std::unique_lock lock(mMutex);
    mOpened.wait(lock, [this] { return mOpen; });
}

} // namespace kescore::threads

void Tov::AsyncCallFromMainThread(kescore::threads::Work inWork)
{
    kescore::threads::GetRegisteredMainThread().Post(std::move(inWork));
}
