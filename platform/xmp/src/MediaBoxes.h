#pragma once

#include "xmp/XMP.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xmp::detail {

/// A box of an ISO base media or QuickTime file. Offsets and sizes are in bytes from the start of the file.
struct Box {
    std::uint64_t mOffset = 0;
    std::uint64_t mSize = 0;
    std::uint32_t mType = 0;
    std::uint32_t mHeaderSize = 8;
    /// The box claimed "to the end of the file" (size 0).
    bool mToEnd = false;

    std::uint64_t End() const { return mOffset + mSize; }
    std::uint64_t PayloadOffset() const { return mOffset + mHeaderSize; }
    std::uint64_t PayloadSize() const { return mSize - mHeaderSize; }
};

/// Positioned reads of an open file.
class MediaFile
{
public:
    explicit MediaFile(int inDescriptor);
    std::uint64_t Size() const { return mSize; }
    std::string Read(std::uint64_t inOffset, std::uint64_t inLength) const;

private:
    int mDescriptor;
    std::uint64_t mSize = 0;
};

/// The boxes of a range of the file. A size that leaves the range, a header that does not fit or too many boxes
/// raise XMP_Error; a few zero bytes at the end (QuickTime ends some lists with them) are allowed.
std::vector<Box> ReadBoxes(const MediaFile& inFile, std::uint64_t inStart, std::uint64_t inEnd);
/// The same for boxes held in memory, offsets relative to the buffer.
std::vector<Box> ReadBoxes(std::string_view inBytes);

constexpr std::uint32_t BoxType(const char (&inCode)[5])
{
    return std::uint32_t(std::uint8_t(inCode[0])) << 24 | std::uint32_t(std::uint8_t(inCode[1])) << 16 |
           std::uint32_t(std::uint8_t(inCode[2])) << 8 | std::uint32_t(std::uint8_t(inCode[3]));
}

/// The 16-byte user type of the XMP 'uuid' box, BE7ACFCB-97A9-42E8-9C71-999491E3AFAC.
extern const std::string_view kXMPBoxUUID;

std::string BigEndian32(std::uint32_t inValue);
/// A box of that type around the payload, with a 64-bit size when it needs one.
std::string MakeBox(std::uint32_t inType, std::string_view inPayload);

} // namespace xmp::detail
