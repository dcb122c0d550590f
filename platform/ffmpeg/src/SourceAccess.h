#pragma once

#include "SourceInfo.h"

#include "Vantry/Encoder.h"

#include <memory>

namespace OrvoFFmpeg {

/// The file behind an encoder's source: its sequence's media, or the source itself. Empty when there is none.
std::u16string SourcePathOf(Vantry::IEncoder& inEncoder);
std::u16string SourcePathOf(const Tov::UnknownRef& inSource);

/// The probe of a file, kept while the file stays as it was. Throws MediaError.
std::shared_ptr<const SourceInfo> ProbeShared(const std::u16string& inPath);

/// A frame rate in ticks per frame, and back.
std::int64_t TicksPerFrame(AVRational inRate);

} // namespace OrvoFFmpeg
