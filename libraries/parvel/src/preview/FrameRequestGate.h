#pragma once

#include "kescore/Threads.h"
#include "kesmediatypes/Time.h"

#include <optional>

namespace OrvoUI {

/// Keeps at most one frame request outstanding: while one is, newer times collapse into the single newest pending
/// time, which the completion hands back for the next request. Guarded by a recursive mutex, because a renderer may
/// complete inside its own request; the mutex is never held while calling out.
class FrameRequestGate
{
public:
    using TickTime = kesmediatypes::TickTime;

    /// True when the caller may issue a request now; otherwise the time is kept as the pending one.
    bool TryBegin(const TickTime& inTime);
    /// The same for a fresh picture at the time already shown: while a request is outstanding, a newer pending
    /// time stays, since its request shows the fresh picture as well.
    bool TryBeginRefresh(const TickTime& inTime);
    /// A begun request was not issued after all (no renderer, no tab, no preview): nothing will complete it, so the
    /// gate opens again. Answers the pending time, if any, which the caller may replay.
    std::optional<TickTime> Abandon() { return Complete(); }
    /// The outstanding request completed. Answers the pending time, if any, and forgets it.
    std::optional<TickTime> Complete();
    bool IsInFlight() const;
    /// The newest time asked for: the pending one while one waits, else the time given (the one shown).
    TickTime NewestOr(const TickTime& inShown) const;

private:
    mutable kescore::threads::RecursiveMutex mMutex;
    bool mInFlight = false;
    TickTime mPending = kesmediatypes::kTime_Invalid;
};

} // namespace OrvoUI
