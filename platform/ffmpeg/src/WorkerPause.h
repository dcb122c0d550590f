#pragma once

#include <atomic>

namespace OrvoFFmpeg {

/// Holds the preview renderers' decode workers while the host needs the machine for itself (it renders the source's
/// required audio before an export). A worker waits before it starts a request, never inside one, and holds no lock
/// while it waits. Pauses nest.
namespace WorkerPause {

void Pause(bool inPause);
/// Returns once nothing is paused, or once inReleased is set: a worker whose renderer closes finishes its work.
void WaitWhilePaused(const std::atomic<bool>& inReleased);
/// Has waiting workers look at their released flags again.
void WakeWorkers();

} // namespace WorkerPause

} // namespace OrvoFFmpeg
