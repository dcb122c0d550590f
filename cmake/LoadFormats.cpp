// Compiled into each program that links Parvel::ffmpeg. A linker that leaves out the shared libraries a program
// calls nothing of would drop the formats library of a host that only shows settings; this one call keeps it, and
// has the importer and every format registered before the program's main starts.

#include "OrvoFFmpeg/MediaPlatform.h"

namespace {

[[maybe_unused]] const bool kFormatsRegistered = (OrvoFFmpeg::RegisterMediaPlatform(), true);

} // namespace
