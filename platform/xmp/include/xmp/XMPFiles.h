#pragma once

// Reading and writing the XMP packet of a media file: MP4 keeps it in a top-level 'uuid' box, QuickTime movies in
// moov/udta/XMP_, and any file can have a sidecar ".xmp" beside it.

#include "xmp/XMP.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

inline constexpr XMP_OptionBits kXMPFilesOpenForRead = 0x1;
inline constexpr XMP_OptionBits kXMPFilesOpenForUpdate = 0x2;

enum class XMPFileFormat {
    kUnknown,
    kMP4,
    kMOV,
    /// A ".xmp" file that holds a packet and nothing else.
    kSidecar,
};

/// One file opened for its XMP. Changes are written by CloseFile, through a temporary file that replaces the old
/// one, so that a failure leaves the file as it was. The boxes before the packet do not move, so sample offsets
/// stay valid.
class TXMPFiles
{
public:
    TXMPFiles();
    TXMPFiles(const TXMPFiles&) = delete;
    TXMPFiles& operator=(const TXMPFiles&) = delete;
    /// Drops changes that CloseFile did not write.
    ~TXMPFiles();

    /// By the extension ".xmp" for a sidecar, else by the file's boxes; kUnknown for anything else.
    static XMPFileFormat CheckFileFormat(std::u16string_view inPath);
    /// The sidecar of a media file: the same path with the extension ".xmp".
    static std::u16string GetSidecarPath(std::u16string_view inMediaPath);

    /// Opens a file and finds its packet. A sidecar opened for update need not exist yet. Raises XMP_Error for a
    /// file that cannot be read, a format other than those above, or damaged boxes.
    void OpenFile(std::u16string_view inPath, XMP_OptionBits inFlags = kXMPFilesOpenForRead);
    XMPFileFormat GetFormat() const;
    /// False when the file has no packet. A packet the toolkit cannot parse raises XMP_Error.
    bool GetXMP(TXMPMeta* outMeta, std::string* outPacket = nullptr) const;
    /// Replaces the file's packet when the file is closed; needs kXMPFilesOpenForUpdate. The object is written with
    /// the packet wrapper and 2 KiB of padding.
    void PutXMP(const TXMPMeta& inMeta);
    void PutXMP(std::string_view inPacket);
    /// Writes what PutXMP gave, then forgets the file. Raises XMP_Error when the write fails.
    void CloseFile();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
