/*
 * Finds, reads and replaces the XMP packet of MP4 files, QuickTime movies and sidecar files.
 * OpenFile settles the format and loads the packet, PutXMP only holds a new one in memory, and
 * CloseFile writes it. Media files are not edited directly: the content is copied to the
 * descriptor of a SafeSave and changed there. Throughout the writing, box positions come from the
 * source file, so the copy must keep the boxes where they were until they are changed.
 */
#include "xmp/XMPFiles.h"

#include "MediaBoxes.h"
#include "XMPNode.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

using namespace xmp::detail;

namespace {

// Bytes of padding asked for when PutXMP serializes an object. A packet passed as text is stored
// as given, with none added.
constexpr std::uint32_t kPacketPadding = 2048;

/// Closes a descriptor when it goes.
struct Descriptor {
    int mValue = -1;
    ~Descriptor()
    {
        if (mValue >= 0) close(mValue);
    }
};

// Adds the text for errno to the message, so it has to be called right after the call that failed.
[[noreturn]] void FileFailure(std::string_view inWhat)
{
    Fail(kXMPErrFileIO, std::string(inWhat) + ": " + std::strerror(errno));
}

// The dot has to be in the last path component: "/a/clip.XMP" is a sidecar, "/a.xmp/clip" is not.
bool HasSidecarExtension(std::u16string_view inPath)
{
    const auto dot = inPath.rfind(u'.');
    return dot != std::u16string_view::npos && inPath.find(u'/', dot) == std::u16string_view::npos &&
           kescore::EqualsIgnoringASCIICase(inPath.substr(dot), u".xmp");
}

// Tells the format from the top-level boxes, not from the file name. With an 'ftyp' box first, its
// major brand decides between QuickTime and MP4; older movies have none and begin with one of the
// types listed below. An empty list is unknown, so code that runs after this check can rely on a
// last box.
XMPFileFormat FormatOfBoxes(const MediaFile& inFile, const std::vector<Box>& inBoxes)
{
    if (inBoxes.empty()) return XMPFileFormat::kUnknown;
    // A movie has one movie box; with two, readers would disagree on which one holds the packet.
    if (std::count_if(inBoxes.begin(), inBoxes.end(), [](const Box& inBox) { return inBox.mType == BoxType("moov"); }) >
        1)
        return XMPFileFormat::kUnknown;
    const Box& first = inBoxes.front();
    if (first.mType == BoxType("ftyp")) {
        if (first.PayloadSize() < 4) return XMPFileFormat::kUnknown;
        return inFile.Read(first.PayloadOffset(), 4) == "qt  " ? XMPFileFormat::kMOV : XMPFileFormat::kMP4;
    }
    for (const std::uint32_t type :
         {BoxType("moov"), BoxType("mdat"), BoxType("wide"), BoxType("free"), BoxType("skip"), BoxType("pnot")})
        if (first.mType == type) return XMPFileFormat::kMOV;
    return XMPFileFormat::kUnknown;
}

// The first box of the type, or null. The pointer leads into the caller's vector and is valid as
// long as that is unchanged.
const Box* FindBox(const std::vector<Box>& inBoxes, std::uint32_t inType)
{
    for (const auto& box : inBoxes)
        if (box.mType == inType) return &box;
    return nullptr;
}

// A 'uuid' box begins with 16 bytes that tell its kind. The size is checked first, so that a short
// box is not read past its end.
bool IsXMPUUIDBox(const MediaFile& inFile, const Box& inBox)
{
    return inBox.mType == BoxType("uuid") && inBox.PayloadSize() >= 16 &&
           inFile.Read(inBox.PayloadOffset(), 16) == kXMPBoxUUID;
}

// Called before a packet is read into memory and when one is handed in, so both directions share
// one limit.
void CheckPacketSize(std::uint64_t inSize)
{
    if (inSize > kMaxPacketSize) Fail(kXMPErrTooLarge, "The file's XMP packet is too large.");
}

/// The packet of a top-level XMP 'uuid' box.
std::optional<std::string> ReadUUIDPacket(const MediaFile& inFile, const std::vector<Box>& inTop)
{
    for (const auto& box : inTop)
        if (IsXMPUUIDBox(inFile, box)) {
            CheckPacketSize(box.PayloadSize() - 16);
            return inFile.Read(box.PayloadOffset() + 16, box.PayloadSize() - 16);
        }
    return std::nullopt;
}

/// The packet of moov/udta/XMP_.
std::optional<std::string> ReadMoviePacket(const MediaFile& inFile, const std::vector<Box>& inTop)
{
    // Goes down one level at a time; a missing box on the way means there is no packet, not an
    // error.
    const Box* const movie = FindBox(inTop, BoxType("moov"));
    if (!movie) return std::nullopt;
    const auto movieChildren = ReadBoxes(inFile, movie->PayloadOffset(), movie->End());
    const Box* const userData = FindBox(movieChildren, BoxType("udta"));
    if (!userData) return std::nullopt;
    const auto userChildren = ReadBoxes(inFile, userData->PayloadOffset(), userData->End());
    const Box* const packet = FindBox(userChildren, BoxType("XMP_"));
    if (!packet) return std::nullopt;
    CheckPacketSize(packet->PayloadSize());
    return inFile.Read(packet->PayloadOffset(), packet->PayloadSize());
}

// pwrite may write less than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated.
void WriteAt(int inDescriptor, std::uint64_t inOffset, std::string_view inBytes)
{
    std::size_t done = 0;
    while (done < inBytes.size()) {
        const auto written = pwrite(inDescriptor, inBytes.data() + done, inBytes.size() - done, off_t(inOffset + done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) FileFailure("Cannot write the file");
        done += std::size_t(written);
    }
}

// Copies the first inSize bytes to the same offsets, in the kernel where possible. The offsets are
// passed explicitly, so the file positions of the descriptors play no part.
void CopyFile(int inFrom, int inTo, std::uint64_t inSize)
{
    std::uint64_t done = 0;
    while (done < inSize) {
        loff_t from = loff_t(done), to = loff_t(done);
        const auto copied =
            copy_file_range(inFrom, &from, inTo, &to, std::size_t(std::min<std::uint64_t>(inSize - done, 1 << 30)), 0);
        if (copied > 0) {
            done += std::uint64_t(copied);
            continue;
        }
        if (copied < 0 && errno == EINTR) continue;
        // Zero means that the source ended early. The four error codes listed say that this kind
        // of copy is not possible here; other errors are final.
        if (copied == 0 || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP))
            FileFailure("Cannot copy the file");
        // No in-kernel copy between these files: copy through memory.
        std::string buffer(1 << 20, '\0');
        // Goes on from the bytes already copied, so a switch in the middle loses nothing and
        // repeats nothing.
        while (done < inSize) {
            const auto got = pread(inFrom, buffer.data(),
                                   std::size_t(std::min<std::uint64_t>(inSize - done, buffer.size())), off_t(done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) FileFailure("Cannot read the file");
            WriteAt(inTo, done, std::string_view(buffer.data(), std::size_t(got)));
            done += std::uint64_t(got);
        }
    }
}

/// Makes a box that ran to the end of the file say its size, so that boxes can follow it.
void CloseOpenEndedBox(int inDescriptor, const Box& inLast)
{
    if (!inLast.mToEnd) return;
    // The ordinary size field has four bytes, so a box of 4 GiB or more cannot state its size
    // there.
    if (inLast.mSize > 0xFFFFFFFFu) Fail(kXMPErrBadFileFormat, "The last box of the file has no size.");
    WriteAt(inDescriptor, inLast.mOffset, BigEndian32(std::uint32_t(inLast.mSize)));
}

/// Writes a box after the last box of the file. Zero padding that may follow the last box would hide a box written
/// beyond it from every reader, so the box takes the padding's place.
void AppendBox(int inDescriptor, const std::vector<Box>& inTop, std::string_view inBox)
{
    CloseOpenEndedBox(inDescriptor, inTop.back());
    // The end comes from the last box, not from the file size, and this leaves out the padding.
    const std::uint64_t end = inTop.back().End();
    if (ftruncate(inDescriptor, off_t(end)) != 0) FileFailure("Cannot write the file");
    WriteAt(inDescriptor, end, inBox);
}

/// Turns a box into free space; its size stays.
void FreeBox(int inDescriptor, const Box& inBox)
{
    // The type follows the four-byte size at the start of a box. As the size is unchanged, the
    // offsets of the boxes behind it still hold.
    WriteAt(inDescriptor, inBox.mOffset + 4, "free");
}

// Leaves one XMP 'uuid' box in the file: the first old one that fits takes the packet, and the
// others become free space. If none fits, the new box goes to the end. The old boxes are
// recognized in the source file, which the writes do not touch.
void WriteUUIDPacket(int inDescriptor, const MediaFile& inFile, const std::vector<Box>& inTop,
                     std::string_view inPacket)
{
    const std::string box = MakeBox(BoxType("uuid"), std::string(kXMPBoxUUID) + std::string(inPacket));
    bool written = false;
    for (const auto& old : inTop) {
        if (!IsXMPUUIDBox(inFile, old)) continue;
        // A remainder must be zero or at least 8 bytes, the size of a box header. For a new box of
        // 1000 bytes an old one of 1000 or 1008 will do, one of 1004 will not.
        if (!written && !old.mToEnd && (old.mSize == box.size() || old.mSize >= box.size() + 8)) {
            // The old box has room: the packet stays where it was, and what is left over becomes free space.
            WriteAt(inDescriptor, old.mOffset, box);
            if (old.mSize > box.size())
                WriteAt(inDescriptor, old.mOffset + box.size(),
                        BigEndian32(std::uint32_t(old.mSize - box.size())) + "free");
            written = true;
        } else {
            FreeBox(inDescriptor, old);
        }
    }
    if (written) return;
    AppendBox(inDescriptor, inTop, box);
}

/// The bytes of a box read from its parent's payload. A box that ran to the end of its parent says its size in the
/// copy, since boxes are added after it.
std::string CopyOfBox(std::string_view inParent, const Box& inBox)
{
    // Box offsets count from the start of the parent's payload, which is what inParent holds.
    std::string bytes(inParent.substr(inBox.mOffset, inBox.mSize));
    if (inBox.mToEnd) bytes.replace(0, 4, BigEndian32(std::uint32_t(inBox.mSize)));
    return bytes;
}

/// A copy of the movie box with udta/XMP_ holding the packet; every other box is kept as it was.
std::string RebuildMovie(const MediaFile& inFile, const Box& inMovie, std::string_view inPacket)
{
    const std::string movie = inFile.Read(inMovie.PayloadOffset(), inMovie.PayloadSize());
    const std::string packetBox = MakeBox(BoxType("XMP_"), inPacket);
    std::string children;
    bool hadUserData = false;
    for (const auto& child : ReadBoxes(movie)) {
        // Only the first 'udta' box gets the packet; a further one is copied unchanged like the
        // other children.
        if (child.mType != BoxType("udta") || hadUserData) {
            children += CopyOfBox(movie, child);
            continue;
        }
        hadUserData = true;
        const std::string_view userData = std::string_view(movie).substr(child.PayloadOffset(), child.PayloadSize());
        std::string userChildren;
        for (const auto& entry : ReadBoxes(userData))
            if (entry.mType != BoxType("XMP_")) userChildren += CopyOfBox(userData, entry);
        // Old 'XMP_' entries were left out above, so the new one is the only one in this box.
        children += MakeBox(BoxType("udta"), userChildren + packetBox);
    }
    // A movie without user data gets a box that holds just the packet.
    if (!hadUserData) children += MakeBox(BoxType("udta"), packetBox);
    return MakeBox(BoxType("moov"), children);
}

void WriteMoviePacket(int inDescriptor, const MediaFile& inFile, const std::vector<Box>& inTop,
                      std::string_view inPacket)
{
    const Box* const movie = FindBox(inTop, BoxType("moov"));
    if (!movie) Fail(kXMPErrBadFileFormat, "The movie has no moov box.");
    const std::string rebuilt = RebuildMovie(inFile, *movie, inPacket);
    // FindBox points into inTop itself, so comparing addresses tells whether the movie is the last
    // box.
    if (movie == &inTop.back()) {
        // The movie box comes last: it can grow in place.
        if (ftruncate(inDescriptor, off_t(movie->mOffset)) != 0) FileFailure("Cannot write the file");
        WriteAt(inDescriptor, movie->mOffset, rebuilt);
        return;
    }
    // Moving the movie box to the end keeps every sample where its chunk offsets say it is.
    FreeBox(inDescriptor, *movie);
    // The type of the old movie box changes before the new one is added; otherwise the file would
    // have two, which FormatOfBoxes rejects.
    AppendBox(inDescriptor, inTop, rebuilt);
}

} // namespace

// The state of one open file, from OpenFile to CloseFile. The descriptor is not kept: the media
// file is opened again for writing.
struct TXMPFiles::Impl {
    std::u16string mPath;
    XMPFileFormat mFormat = XMPFileFormat::kUnknown;
    XMP_OptionBits mFlags = 0;
    // The packet found when the file was opened; without a value when there was none, which
    // differs from an empty packet.
    std::optional<std::string> mPacket;
    // The packet waiting to be written. While it is empty of a value, CloseFile leaves the file
    // alone.
    std::optional<std::string> mNewPacket;

    // Reads the boxes afresh, because the file may have changed since OpenFile and old offsets
    // would then be wrong. An exception from any step skips the Commit at the end.
    void WriteMedia(std::string_view inPacket) const
    {
        Descriptor source{open(kescore::filesupport::ToNativePath(mPath).c_str(), O_RDONLY | O_CLOEXEC)};
        if (source.mValue < 0) FileFailure("Cannot open the file");
        const MediaFile file(source.mValue);
        const auto top = ReadBoxes(file, 0, file.Size());
        if (FormatOfBoxes(file, top) != mFormat) Fail(kXMPErrBadFileFormat, "The file changed since it was opened.");
        kescore::filesupport::SafeSave save(mPath);
        CopyFile(source.mValue, save.GetDescriptor(), file.Size());
        if (mFormat == XMPFileFormat::kMP4)
            WriteUUIDPacket(save.GetDescriptor(), file, top, inPacket);
        else
            WriteMoviePacket(save.GetDescriptor(), file, top, inPacket);
        save.Commit();
    }
};

TXMPFiles::TXMPFiles() = default;
// Nothing is written here: a packet given to PutXMP reaches the file only through CloseFile.
TXMPFiles::~TXMPFiles() = default;

// The extension alone makes a sidecar, whether or not the file exists. For other files, failing to
// open and broken boxes both give kUnknown instead of an exception.
XMPFileFormat TXMPFiles::CheckFileFormat(std::u16string_view inPath)
{
    if (HasSidecarExtension(inPath)) return XMPFileFormat::kSidecar;
    Descriptor file{open(kescore::filesupport::ToNativePath(inPath).c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.mValue < 0) return XMPFileFormat::kUnknown;
    try {
        const MediaFile media(file.mValue);
        return FormatOfBoxes(media, ReadBoxes(media, 0, media.Size()));
    } catch (const XMP_Error&) {
        return XMPFileFormat::kUnknown;
    }
}

// Replaces the extension: "/a/clip.mov" gives "/a/clip.xmp". A dot in a folder name or directly
// after the last slash starts no extension, so "/a.b/clip" gives "/a.b/clip.xmp" and "/a/.clip"
// gives "/a/.clip.xmp".
std::u16string TXMPFiles::GetSidecarPath(std::u16string_view inMediaPath)
{
    const auto slash = inMediaPath.rfind(u'/');
    const auto dot = inMediaPath.rfind(u'.');
    const bool hasExtension =
        dot != std::u16string_view::npos && (slash == std::u16string_view::npos || dot > slash + 1);
    return std::u16string(hasExtension ? inMediaPath.substr(0, dot) : inMediaPath) + u".xmp";
}

// The flags must equal one of the two modes; a combination is refused. The new state is built on
// the side and stored at the end, so a failed call keeps the file opened before. A successful one
// replaces it, along with a packet not yet written.
void TXMPFiles::OpenFile(std::u16string_view inPath, XMP_OptionBits inFlags)
{
    if (inFlags != kXMPFilesOpenForRead && inFlags != kXMPFilesOpenForUpdate)
        Fail(kXMPErrBadOptions, "Open a file for reading or for update.");
    auto impl = std::make_unique<Impl>();
    impl->mPath = inPath;
    impl->mFlags = inFlags;
    if (HasSidecarExtension(inPath)) {
        impl->mFormat = XMPFileFormat::kSidecar;
        // A missing sidecar is an error for reading only. For an update it opens without a packet,
        // and CloseFile writes the file once PutXMP has supplied one.
        if (kescore::filesupport::File::Exists(inPath)) {
            try {
                impl->mPacket = kescore::filesupport::File::Read(inPath, kMaxPacketSize);
            } catch (const kescore::filesupport::FileError& error) {
                Fail(kXMPErrFileIO, error.what());
            }
        } else if (inFlags != kXMPFilesOpenForUpdate) {
            Fail(kXMPErrFileIO, "The sidecar file does not exist.");
        }
    } else {
        Descriptor file{open(kescore::filesupport::ToNativePath(inPath).c_str(), O_RDONLY | O_CLOEXEC)};
        if (file.mValue < 0) FileFailure("Cannot open the file");
        const MediaFile media(file.mValue);
        const auto top = ReadBoxes(media, 0, media.Size());
        impl->mFormat = FormatOfBoxes(media, top);
        // Each format has its own usual place for the packet, which is searched first; the other
        // place serves as a fallback. When both hold one, the place WriteMedia writes to wins.
        if (impl->mFormat == XMPFileFormat::kMP4) {
            impl->mPacket = ReadUUIDPacket(media, top);
            if (!impl->mPacket) impl->mPacket = ReadMoviePacket(media, top);
        } else if (impl->mFormat == XMPFileFormat::kMOV) {
            impl->mPacket = ReadMoviePacket(media, top);
            if (!impl->mPacket) impl->mPacket = ReadUUIDPacket(media, top);
        } else {
            Fail(kXMPErrBadFileFormat, "The file is neither MP4 nor a QuickTime movie.");
        }
    }
    mImpl = std::move(impl);
}

XMPFileFormat TXMPFiles::GetFormat() const
{
    return mImpl ? mImpl->mFormat : XMPFileFormat::kUnknown;
}

// Prefers a packet set by PutXMP, so a caller sees its own change before it is written. False
// means that the file has no packet, and the outputs are then untouched. Either pointer may be
// null.
bool TXMPFiles::GetXMP(TXMPMeta* outMeta, std::string* outPacket) const
{
    if (!mImpl) Fail(kXMPErrBadParam, "No file is open.");
    const std::optional<std::string>& packet = mImpl->mNewPacket ? mImpl->mNewPacket : mImpl->mPacket;
    if (!packet) return false;
    if (outMeta) outMeta->ParseFromBuffer(packet->data(), packet->size());
    if (outPacket) *outPacket = *packet;
    return true;
}

void TXMPFiles::PutXMP(const TXMPMeta& inMeta)
{
    std::string packet;
    inMeta.SerializeToBuffer(&packet, 0, kPacketPadding);
    PutXMP(packet);
}

// Needs a file opened for update and a packet within the size limit. A second call replaces the
// packet of the first, and the text is not parsed here.
void TXMPFiles::PutXMP(std::string_view inPacket)
{
    if (!mImpl) Fail(kXMPErrBadParam, "No file is open.");
    if (mImpl->mFlags != kXMPFilesOpenForUpdate) Fail(kXMPErrBadParam, "The file was opened for reading.");
    CheckPacketSize(inPacket.size());
    mImpl->mNewPacket = std::string(inPacket);
}

// Does nothing when no file is open, so a second call is harmless.
void TXMPFiles::CloseFile()
{
    if (!mImpl) return;
    // The state leaves the object before the writing starts: after a failure the file counts as
    // closed, and the packet is not tried again.
    const auto impl = std::move(mImpl);
    if (!impl->mNewPacket) return;
    try {
        if (impl->mFormat == XMPFileFormat::kSidecar)
            kescore::filesupport::File::Write(impl->mPath, *impl->mNewPacket);
        else
            impl->WriteMedia(*impl->mNewPacket);
    } catch (const kescore::filesupport::FileError& error) {
        // Callers thus get file errors as XMP_Error, like the other failures of this class.
        Fail(kXMPErrFileIO, error.what());
    }
}
