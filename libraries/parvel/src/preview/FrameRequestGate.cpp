/*
 * Lets one request through at a time: a begin that answers true takes the slot, and it must be
 * followed by Complete or Abandon, or later times only wait in mPending. Complete frees the slot
 * even when it hands a time back, so the caller has to begin again for that time.
 */
#include "FrameRequestGate.h"

#include <mutex>

namespace OrvoUI {

bool FrameRequestGate::TryBegin(const TickTime& inTime)
{
    std::lock_guard lock(mMutex);
    if (mInFlight) {
        mPending = inTime;
        return false;
    }
    mInFlight = true;
    return true;
}

bool FrameRequestGate::TryBeginRefresh(const TickTime& inTime)
{
    std::lock_guard lock(mMutex);
    if (mInFlight) {
        // An invalid mPending means that nothing waits; only then does the refresh leave its own
        // time.
        if (!mPending.IsValid()) mPending = inTime;
        return false;
    }
    mInFlight = true;
    return true;
}

std::optional<FrameRequestGate::TickTime> FrameRequestGate::Complete()
{
    std::lock_guard lock(mMutex);
    mInFlight = false;
    if (!mPending.IsValid()) return std::nullopt;
    const TickTime pending = mPending;
    mPending = kesmediatypes::kTime_Invalid;
    return pending;
}

bool FrameRequestGate::IsInFlight() const
{
    std::lock_guard lock(mMutex);
    return mInFlight;
}

FrameRequestGate::TickTime FrameRequestGate::NewestOr(const TickTime& inShown) const
{
    std::lock_guard lock(mMutex);
    return mPending.IsValid() ? mPending : inShown;
}

} // namespace OrvoUI
