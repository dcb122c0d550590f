/*
 * Finds the XMP packet of a source, trying the movie itself first for MP4 and QuickTime and then
 * the side file. An XMP_Error from either place ends the search with a warning and an empty
 * result, so a failed read of the movie does not go on to the side file.
 */
#include "SourceMetadata.h"

#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "xmp/XMP.h"
#include "xmp/XMPFiles.h"

namespace {

/// The packet of one file, serialized afresh so that the library gets it whole; empty when the file has none.
std::string ReadPacket(const std::u16string& inPath)
{
    TXMPFiles file;
    file.OpenFile(inPath, kXMPFilesOpenForRead);
    TXMPMeta meta;
    if (!file.GetXMP(&meta)) return {};
    std::string packet;
    meta.SerializeToBuffer(&packet);
    return packet;
}

} // namespace

std::string ReadSourceXMP(const std::u16string& inPath, std::ostream& ioWarnings)
{
    // Follows the file being read, so that the warning names the side file when that is the one
    // that failed.
    std::u16string reading = inPath;
    try {
        const XMPFileFormat format = TXMPFiles::CheckFileFormat(inPath);
        // A movie without a packet of its own falls through to the side file.
        if (format == XMPFileFormat::kMP4 || format == XMPFileFormat::kMOV)
            if (std::string packet = ReadPacket(inPath); !packet.empty()) return packet;
        reading = TXMPFiles::GetSidecarPath(inPath);
        if (!kescore::filesupport::File::Exists(reading)) return {};
        return ReadPacket(reading);
    } catch (const XMP_Error& error) {
        ioWarnings << "orvo: warning: the metadata of " << kescore::ToUTF8(reading)
                   << " cannot be read and is left out (" << error.GetErrMsg() << ")." << std::endl;
        return {};
    }
}
