// The boxes of MP4 and QuickTime files, read for their XMP and rewritten with a new packet.

#include "FuzzSupport.h"
#include "xmp/XMPFiles.h"

#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize)
{
    if (inSize < 1) return 0;
    // The first byte chooses the extension; the format itself comes from the boxes.
    const auto path = FuzzSupport::WriteInput(inData + 1, inSize - 1, inData[0] & 1 ? "movie.mov" : "movie.mp4");
    TXMPMeta meta;
    try {
        TXMPFiles file;
        file.OpenFile(path, kXMPFilesOpenForRead);
        (void)file.GetXMP(&meta);
    } catch (const XMP_Error&) {
        return 0;
    }
    // A file that reads is updated: the new packet must be found again.
    try {
        TXMPMeta fresh;
        fresh.SetProperty("http://purl.org/dc/elements/1.1/", "format", "fuzz");
        TXMPFiles file;
        file.OpenFile(path, kXMPFilesOpenForUpdate);
        file.PutXMP(fresh);
        file.CloseFile();
    } catch (const XMP_Error&) {
        return 0;
    }
    TXMPFiles file;
    TXMPMeta read;
    try {
        file.OpenFile(path, kXMPFilesOpenForRead);
        if (!file.GetXMP(&read)) FuzzSupport::Broken("the written packet is missing");
    } catch (const XMP_Error& error) {
        std::fprintf(stderr, "%s\n", error.GetErrMsg());
        FuzzSupport::Broken("an updated file does not read");
    }
    std::string format;
    if (!read.GetProperty("http://purl.org/dc/elements/1.1/", "format", &format, nullptr) || format != "fuzz")
        FuzzSupport::Broken("the written packet is another");
    return 0;
}
