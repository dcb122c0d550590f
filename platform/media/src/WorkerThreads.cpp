/*
 * Forwards pause requests to one process-wide hook kept behind a mutex; with no hook set, a
 * request does nothing.
 */
#include "Pell/ExportEvents.h"

#include <mutex>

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
        // Copied under the lock and called after it, so a hook may set another without deadlock.
        hook = Hook();
    }
    if (hook) hook(inPause);
}

void SetPauseWorkerThreadsHook(std::function<void(bool inPause)> inHook)
{
    std::lock_guard lock(HookMutex());
    Hook() = std::move(inHook);
}

} // namespace Pell
