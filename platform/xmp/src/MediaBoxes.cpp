/*
 * Reads the box lists of a media file and builds new boxes as byte strings. One walker does the
 * checks for both ReadBoxes overloads, which differ only in how they fetch bytes. A walk stays at
 * one level: to see the boxes inside a box, call ReadBoxes again on the range of its payload.
 */
#include "MediaBoxes.h"

#include "XMPNode.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace xmp::detail {

const std::string_view kXMPBoxUUID("\xBE\x7A\xCF\xCB\x97\xA9\x42\xE8\x9C\x71\x99\x94\x91\xE3\xAF\xAC", 16);

namespace {

/// More boxes than any real file has in one list: a damaged file stops here instead of taking all memory.
constexpr std::size_t kMaxBoxes = 1 << 20;

// Takes at most 8 bytes, since more would shift the first ones out; no bytes give 0. The cast to
// unsigned keeps bytes from 0x80 up from being sign-extended.
std::uint64_t ReadBigEndian(std::string_view inBytes)
{
    std::uint64_t value = 0;
    for (const char c : inBytes)
        value = value << 8 | std::uint8_t(c);
    return value;
}

[[noreturn]] void Damaged()
{
    Fail(kXMPErrBadFileFormat, "The file's boxes are damaged.");
}

template <class ReadAt>
std::vector<Box> WalkBoxes(std::uint64_t inStart, std::uint64_t inEnd, const ReadAt& inReadAt)
{
    std::vector<Box> boxes;
    std::uint64_t position = inStart;
    while (position < inEnd) {
        const std::uint64_t left = inEnd - position;
        if (left < 8) {
            // A tail shorter than a header can only be padding, so a byte other than zero in it is
            // an error.
            if (ReadBigEndian(inReadAt(position, left)) != 0) Damaged();
            break;
        }
        const std::string header = inReadAt(position, 8);
        Box box;
        box.mOffset = position;
        box.mSize = ReadBigEndian(std::string_view(header).substr(0, 4));
        box.mType = std::uint32_t(ReadBigEndian(std::string_view(header).substr(4, 4)));
        // Size 1 announces a 64-bit size after the type, which makes the header 16 bytes long.
        if (box.mSize == 1) {
            if (left < 16) Damaged();
            box.mSize = ReadBigEndian(inReadAt(position + 8, 8));
            box.mHeaderSize = 16;
        } else if (box.mSize == 0) {
            if (box.mType == 0) break; // zero padding, not a box
            // Size 0 stretches the box to the end of the range, so it is the last one of the walk.
            box.mSize = left;
            box.mToEnd = true;
        }
        // The lower bound makes each step move forward and keeps PayloadSize from wrapping below
        // zero. Comparing with the bytes left, not with position + size, avoids overflow from a
        // huge 64-bit size.
        if (box.mSize < box.mHeaderSize || box.mSize > left) Damaged();
        if (boxes.size() >= kMaxBoxes) Damaged();
        boxes.push_back(box);
        position += box.mSize;
    }
    return boxes;
}

} // namespace

MediaFile::MediaFile(int inDescriptor) : mDescriptor(inDescriptor)
{
    struct stat status = {};
    if (fstat(mDescriptor, &status) != 0)
        Fail(kXMPErrFileIO, std::string("Cannot read the file: ") + std::strerror(errno));
    mSize = std::uint64_t(status.st_size);
}

std::string MediaFile::Read(std::uint64_t inOffset, std::uint64_t inLength) const
{
    // Subtracting avoids the overflow that offset + length could have: in a file of 100 bytes,
    // offset 90 and length 20 fail because 20 > 10.
    if (inOffset > mSize || inLength > mSize - inOffset) Damaged();
    if (inLength > kMaxPacketSize * 8) Fail(kXMPErrTooLarge, "A box is too large to read.");
    std::string bytes(inLength, '\0');
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so the loop continues from what it has. A result of
    // 0 means the file is now shorter than the size taken at construction.
    while (done < inLength) {
        const auto got = pread(mDescriptor, bytes.data() + done, inLength - done, off_t(inOffset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) Fail(kXMPErrFileIO, "Cannot read the file.");
        done += std::size_t(got);
    }
    return bytes;
}

std::vector<Box> ReadBoxes(const MediaFile& inFile, std::uint64_t inStart, std::uint64_t inEnd)
{
    if (inEnd > inFile.Size() || inStart > inEnd) Damaged();
    return WalkBoxes(inStart, inEnd,
                     [&](std::uint64_t inOffset, std::uint64_t inLength) { return inFile.Read(inOffset, inLength); });
}

std::vector<Box> ReadBoxes(std::string_view inBytes)
{
    return WalkBoxes(0, inBytes.size(), [&](std::uint64_t inOffset, std::uint64_t inLength) {
        return std::string(inBytes.substr(inOffset, inLength));
    });
}

std::string BigEndian32(std::uint32_t inValue)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(inValue >> (24 - 8 * i));
    return bytes;
}

std::string MakeBox(std::uint32_t inType, std::string_view inPayload)
{
    const std::uint64_t size = inPayload.size() + 8;
    std::string box;
    if (size <= 0xFFFFFFFFu) {
        box = BigEndian32(std::uint32_t(size)) + BigEndian32(inType);
    } else {
        // The long header adds 8 more bytes, and the stored size must count them. A payload of
        // 0xFFFFFFF8 bytes gives size 0x100000000, written as 1, the type, then the words 1 and 8.
        box = BigEndian32(1) + BigEndian32(inType) + BigEndian32(std::uint32_t((size + 8) >> 32)) +
              BigEndian32(std::uint32_t(size + 8));
    }
    box += inPayload;
    return box;
}

} // namespace xmp::detail
