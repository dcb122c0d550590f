/*
 * Keeps two pieces of process-wide state, each behind its own mutex: a hook that pauses worker
 * threads, and a list of SDK events.
 */
#include "Pell/ExportEvents.h"

#include <mutex>
#include <utility>

namespace Pell {

namespace {
std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::function<void(bool)>& Hook()
{
    static std::function<void(bool)> hook;
    return hook;
}
} // namespace

void PauseWorkerThreads(bool inPause)
{
    std::function<void(bool)> hook;
    {
        std::lock_guard lock(HookMutex());
        // The hook is copied under the lock and called after it, so a hook that itself calls
        // SetPauseWorkerThreadsHook doesn't deadlock.
        hook = Hook();
    }
    if (hook) hook(inPause);
}

std::function<void(bool inPause)> SetPauseWorkerThreadsHook(std::function<void(bool inPause)> inHook)
{
    std::lock_guard lock(HookMutex());
    // The previous hook is returned, so that a caller can put it back later.
    return std::exchange(Hook(), std::move(inHook));
}

namespace SDKErrors {

namespace {
struct EventList {
    std::mutex mMutex;
    std::vector<SDKEvent> mEvents;
};
EventList& TheEvents()
{
    // Never destroyed, so events can still be recorded by static destructors at exit.
    static auto* events = new EventList;
    return *events;
}
} // namespace

void SetSDKEvent(std::uint32_t inType, const std::u16string& inTitle, const std::u16string& inText)
{
    std::lock_guard lock(TheEvents().mMutex);
    TheEvents().mEvents.push_back({inType, inTitle, inText});
}

std::vector<SDKEvent> GetSDKEvents(bool inClear)
{
    std::lock_guard lock(TheEvents().mMutex);
    auto events = TheEvents().mEvents;
    // Copying and clearing happen under one lock; an event added by another thread is either in
    // this result or still in the list.
    if (inClear) TheEvents().mEvents.clear();
    return events;
}

} // namespace SDKErrors

} // namespace Pell
