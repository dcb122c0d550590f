#pragma once

#include "Brn/Sequence.h"
#include "Tov/Result.h"

#include <string>

/// Real media behind the encoder host, on FFmpeg's libraries: the importer, one exporter module for each format,
/// their preview renderers and the writer. Loading the library registers them.
namespace OrvoFFmpeg {

/// Registers the importer and every format's exporter module again (loading did it once).
void RegisterMediaPlatform();

/// A sequence of a media file as it plays: its displayed size (rotation applied), rate, pixel aspect, duration,
/// audio channels, and the file's media. On failure outError gets a sentence that a user understands.
Tov::Result CreateSequenceForFile(const std::u16string& inPath, Tov::InterfaceRef<Brn::ISequence>& outSequence,
                                  std::u16string* outError = nullptr);

} // namespace OrvoFFmpeg
