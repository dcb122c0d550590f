#include "WorkerPause.h"

#include <condition_variable>
#include <mutex>

namespace OrvoFFmpeg::WorkerPause {

namespace {

struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int pauses = 0;
};

State& TheState()
{
    // Never destroyed: a worker may still be waiting when the process exits.
    static auto* const state = new State;
    return *state;
}

} // namespace

void Pause(bool inPause)
{
    auto& state = TheState();
    const std::lock_guard lock(state.mutex);
    if (inPause)
        ++state.pauses;
    else if (state.pauses > 0)
        --state.pauses;
    state.changed.notify_all();
}

void WaitWhilePaused(const std::atomic<bool>& inReleased)
{
    auto& state = TheState();
    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&] { return state.pauses == 0 || inReleased.load(); });
}

void WakeWorkers()
{
    auto& state = TheState();
    // Under the lock, so that a worker between its test and its wait does not miss the flag.
    const std::lock_guard lock(state.mutex);
    state.changed.notify_all();
}

} // namespace OrvoFFmpeg::WorkerPause
