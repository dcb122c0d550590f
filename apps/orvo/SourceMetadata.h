#pragma once

#include <ostream>
#include <string>

/// The XMP packet of a source: embedded in an MP4 or QuickTime movie, else in its side file ("clip.xmp" beside
/// "clip.mp4"); empty when it has none. Metadata that can't be read is left out with one warning line on
/// ioWarnings, so that the export goes on without it.
std::string ReadSourceXMP(const std::u16string& inPath, std::ostream& ioWarnings);
