/*
 * Embeds packets into movies and sidecar files through TXMPFiles, then checks the result both with
 * the library and with outside tools. Most tests make a movie with ffmpeg or build one from boxes
 * by hand, sometimes bend its box structure, call Embed, and read the title back. ExifTool
 * confirms that another reader finds the packet, and ffprobe that the video still decodes. The
 * remaining tests cover sidecar paths, files opened only for reading, and damaged boxes, which
 * must raise XMP_Error and leave the file's bytes as they were.
 */
#include "xmp/XMPFiles.h"
#include "TestSupport.h"
#include "XMPTestSupport.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <gtest/gtest.h>

using namespace XMPTest;
namespace ns = xmp::ns;
namespace files = kescore::filesupport;

namespace {

std::string Native(std::u16string_view inPath)
{
    return kescore::ToUTF8(inPath);
}

/// A one-second movie made by ffmpeg, with extra options such as "-movflags +faststart".
std::u16string MakeMovie(std::u16string_view inName, const std::vector<std::string>& inOptions = {})
{
    const std::u16string path = TestSupport::TempPath(inName);
    // rate=10 for one second gives the ten frames that ExpectDecodes counts, so the two must
    // change together.
    std::vector<std::string> arguments = {
        "ffmpeg", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=1",
        "-c:v",   "mpeg4"};
    // The options go between the input and the output name, where ffmpeg applies them to the
    // output. -y overwrites a file already there instead of asking.
    arguments.insert(arguments.end(), inOptions.begin(), inOptions.end());
    arguments.insert(arguments.end(), {"-y", Native(path)});
    const auto result = TestSupport::RunProgram(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    return path;
}

/// Whether ffmpeg still decodes every frame of the file.
void ExpectDecodes(std::u16string_view inPath)
{
    // -count_frames makes ffprobe decode the stream instead of reporting a count from the headers,
    // so samples that moved without their offsets show up here.
    const auto result =
        TestSupport::RunProgram({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                 "stream=nb_read_frames", "-of", "csv=p=0", Native(inPath)});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // With -v error the tool prints problems only, so text here means damage even if the exit code
    // is 0.
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(result.output, "10\n");
}

TXMPMeta Titled(std::string_view inTitle, std::size_t inFiller = 0)
{
    TXMPMeta meta;
    meta.SetLocalizedText(ns::kDC, "title", "x-default", inTitle);
    meta.AppendArrayItem(ns::kDC, "creator", kXMPArraySeq, "Ann");
    meta.AppendArrayItem(ns::kDC, "creator", kXMPArraySeq, "Bob");
    // The filler makes the packet longer by at least inFiller bytes, which lets a test outgrow a
    // packet embedded earlier. With 0 there is no dc:source at all.
    if (inFiller) meta.SetProperty(ns::kDC, "source", std::string(inFiller, 'x'));
    return meta;
}

void Embed(std::u16string_view inPath, const TXMPMeta& inMeta)
{
    TXMPFiles file;
    file.OpenFile(inPath, kXMPFilesOpenForUpdate);
    // PutXMP alone does not change the file; the packet is written by CloseFile, so leaving that
    // call out would drop it.
    file.PutXMP(inMeta);
    file.CloseFile();
}

std::string OurTitle(std::u16string_view inPath)
{
    TXMPFiles file;
    file.OpenFile(inPath);
    TXMPMeta meta;
    // A file without a packet gives this marker, so a test can tell it from a packet whose title
    // is missing, which gives an empty string.
    if (!file.GetXMP(&meta)) return "<no packet>";
    std::string title;
    meta.GetLocalizedText(ns::kDC, "title", "x-default", &title);
    return title;
}

std::string ExifToolTitleAndCreators(std::u16string_view inPath)
{
    // -s3 prints bare values, one tag to a line, and -sep joins the items of a list, so the two
    // creators come out as "Ann|Bob" on the second line.
    const auto result = TestSupport::RunProgram(
        {"exiftool", "-s3", "-sep", "|", "-charset", "utf8", "-XMP-dc:Title", "-XMP-dc:Creator", Native(inPath)});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    return result.output;
}

int CountOf(const std::string& inBytes, std::string_view inNeedle)
{
    int count = 0;
    // The search resumes one byte after the last match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (auto at = inBytes.find(inNeedle); at != std::string::npos; at = inBytes.find(inNeedle, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(XMPFiles, EmbedsIntoMP4AndMovies)
{
    struct Case {
        const char16_t* mName;
        std::vector<std::string> mOptions;
        XMPFileFormat mFormat;
        // Bytes that mark the packet's box. In an MP4 the name "uuid" alone could belong to other
        // data, so the four bytes that follow it are part of the mark; in a MOV the box has a name
        // of its own.
        std::string_view mBox;
    };
    const Case cases[] = {
        {u"plain.mp4", {}, XMPFileFormat::kMP4, "uuid\xBE\x7A\xCF\xCB"},
        {u"faststart.mp4", {"-movflags", "+faststart"}, XMPFileFormat::kMP4, "uuid\xBE\x7A\xCF\xCB"},
        {u"plain.mov", {}, XMPFileFormat::kMOV, "XMP_"},
        {u"faststart.mov", {"-movflags", "+faststart"}, XMPFileFormat::kMOV, "XMP_"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(Native(entry.mName));
        // With +faststart the movie box comes before the samples, without it after them. A packet
        // that grows can therefore move the samples in one layout and not in the other, and both
        // must still decode.
        const std::u16string path = MakeMovie(entry.mName, entry.mOptions);
        EXPECT_EQ(TXMPFiles::CheckFileFormat(path), entry.mFormat);
        EXPECT_EQ(OurTitle(path), "<no packet>");

        Embed(path, Titled("Первый"));
        EXPECT_EQ(ExifToolTitleAndCreators(path), "Первый\nAnn|Bob\n");
        EXPECT_EQ(OurTitle(path), "Первый");
        ExpectDecodes(path);

        // A packet that outgrows the old one, then one that fits in its place.
        Embed(path, Titled("Второй", 5000));
        EXPECT_EQ(ExifToolTitleAndCreators(path), "Второй\nAnn|Bob\n");
        Embed(path, Titled("Третий"));
        EXPECT_EQ(ExifToolTitleAndCreators(path), "Третий\nAnn|Bob\n");
        EXPECT_EQ(OurTitle(path), "Третий");
        ExpectDecodes(path);
        // After three embeddings there is still one box: each packet replaced the one before, and
        // no old copy was left behind.
        EXPECT_EQ(CountOf(files::File::Read(path), entry.mBox), 1);
    }
}

TEST(XMPFiles, ReadsPacketsThatExifToolEmbeds)
{
    for (const char16_t* name : {u"by exiftool.mp4", u"by exiftool.mov"}) {
        const std::u16string path = MakeMovie(name);
        const auto result = TestSupport::RunProgram(
            {"exiftool", "-overwrite_original", "-charset", "utf8", "-XMP-dc:Title=Заголовок", Native(path)});
        // Stops the test, since without ExifTool's packet the title check would say nothing about
        // reading it.
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_EQ(OurTitle(path), "Заголовок");
    }
}

// A last box may run to the end of the file without saying its size; the packet then goes after it.
TEST(XMPFiles, EmbedsAfterABoxThatRunsToTheEnd)
{
    const std::u16string path = MakeMovie(u"open ended.mp4");
    std::string bytes = files::File::Read(path);
    std::size_t last = 0;
    // Walks the top-level boxes by their big-endian 32-bit sizes until the end, which leaves the
    // start of the last box in last. The bytes 00 00 00 20 advance by 32. The cast to uint8_t
    // keeps bytes from 0x80 up from turning negative. The walk needs plain sizes: a size of 0
    // would not advance.
    for (std::size_t at = 0; at < bytes.size();) {
        last = at;
        at += std::size_t(std::uint8_t(bytes[at])) << 24 | std::size_t(std::uint8_t(bytes[at + 1])) << 16 |
              std::size_t(std::uint8_t(bytes[at + 2])) << 8 | std::size_t(std::uint8_t(bytes[at + 3]));
    }
    // Only the size field is overwritten, with as many bytes as before, so nothing in the file
    // moves.
    bytes.replace(last, 4, std::string(4, '\0'));
    files::File::Write(path, bytes);
    Embed(path, Titled("После"));
    EXPECT_EQ(ExifToolTitleAndCreators(path), "После\nAnn|Bob\n");
    ExpectDecodes(path);
}

// Zero bytes after the last box end the box list for every reader: a packet written beyond them would be lost.
TEST(XMPFiles, EmbedsInPlaceOfZeroPaddingAtTheEnd)
{
    for (const char16_t* name : {u"padded.mp4", u"padded.mov", u"faststart padded.mov"}) {
        // Four bytes are too few for an eight-byte box header, while 24 have room for three
        // headers of zeros, so both a partial and a complete header are tried.
        for (const std::size_t padding : {4u, 24u}) {
            SCOPED_TRACE(Native(name) + " + " + std::to_string(padding));
            // The file's name chooses the layout: names that start with "fast" get the movie box
            // in front, so the padding follows the samples there and the movie box in the others.
            const std::u16string path = MakeMovie(name, std::u16string_view(name).starts_with(u"fast")
                                                            ? std::vector<std::string>{"-movflags", "+faststart"}
                                                            : std::vector<std::string>{});
            files::File::Write(path, files::File::Read(path) + std::string(padding, '\0'));
            Embed(path, Titled("Padded"));
            EXPECT_EQ(OurTitle(path), "Padded");
            Embed(path, Titled("Grown", 5000));
            EXPECT_EQ(OurTitle(path), "Grown");
            ExpectDecodes(path);
        }
    }
}

// A box inside the movie box may say it runs to the end of the movie box; the packet added after it must not
// be swallowed by it.
TEST(XMPFiles, EmbedsAfterAMovieChildThatRunsToItsEnd)
{
    // Builds a box from a big-endian size, a four-letter type and the payload. The size counts the
    // eight header bytes too: box("name", "clip") is 12 bytes long and starts with 00 00 00 0C.
    const auto box = [](std::string_view inType, std::string_view inPayload) {
        const std::size_t size = inPayload.size() + 8;
        return std::string{char(size >> 24), char(size >> 16), char(size >> 8), char(size)} + std::string(inType) +
               std::string(inPayload);
    };
    for (const bool inUserData : {false, true}) {
        SCOPED_TRACE(inUserData ? "inside udta" : "inside moov");
        // A "free" box of 20 bytes whose size field says 0. It must stay the last child in both
        // variants, since a box that runs to the end can have nothing behind it.
        const std::string openEnded = std::string(4, '\0') + "free" + std::string(12, 'f');
        const std::string children = inUserData ? box("udta", box("name", "clip") + openEnded) : openEnded;
        const std::u16string path = TestSupport::TempPath(u"open child.mov");
        // The explicit length 12 keeps the zero bytes inside the literal; without it the string
        // would end at the first of them. The samples are no real video, so this movie is not
        // decoded.
        files::File::Write(path, box("ftyp", std::string("qt  \0\0\x02\0qt  ", 12)) + box("mdat", "samples") +
                                     box("moov", box("mvhd", std::string(100, '\0')) + children));
        Embed(path, Titled("Behind"));
        EXPECT_EQ(OurTitle(path), "Behind");
        // Embedding again shows that the first packet is found as a box of its own: it is
        // replaced, and the count stays at one.
        Embed(path, Titled("Again"));
        EXPECT_EQ(OurTitle(path), "Again");
        EXPECT_EQ(CountOf(files::File::Read(path), "XMP_"), 1);
    }
}

TEST(XMPFiles, SidecarsAndTheirPaths)
{
    // Only a dot in the last path component starts an extension, so the one in "b.c" does not
    // count, and neither does one that begins the name, as in ".hidden".
    EXPECT_EQ(TXMPFiles::GetSidecarPath(u"/a/b.c/clip.mp4"), u"/a/b.c/clip.xmp");
    EXPECT_EQ(TXMPFiles::GetSidecarPath(u"/a/b.c/clip"), u"/a/b.c/clip.xmp");
    EXPECT_EQ(TXMPFiles::GetSidecarPath(u"/a/.hidden"), u"/a/.hidden.xmp");
    const std::u16string sidecar = TXMPFiles::GetSidecarPath(TestSupport::TempPath(u"clip.mp4"));
    // The sidecar does not exist yet, so its format can only come from its name. Opening it for
    // reading throws, while opening it for update, as Embed does, creates it.
    EXPECT_EQ(TXMPFiles::CheckFileFormat(sidecar), XMPFileFormat::kSidecar);

    TXMPFiles reader;
    EXPECT_THROW(reader.OpenFile(sidecar), XMP_Error);
    Embed(sidecar, Titled("beside"));
    EXPECT_EQ(OurTitle(sidecar), "beside");
    TXMPFiles readOnly;
    readOnly.OpenFile(sidecar);
    EXPECT_THROW(readOnly.PutXMP(Titled("no")), XMP_Error);

    // Changes that were never closed are not written.
    {
        // The object goes out of scope without CloseFile, and its destructor must not write the
        // pending packet.
        TXMPFiles dropped;
        dropped.OpenFile(sidecar, kXMPFilesOpenForUpdate);
        dropped.PutXMP(Titled("dropped"));
    }
    EXPECT_EQ(OurTitle(sidecar), "beside");
}

TEST(XMPFiles, DamagedBoxesRaiseAndLeaveTheFileAlone)
{
    const std::u16string good = MakeMovie(u"good.mp4");
    const std::string bytes = files::File::Read(good);
    const auto patched = [&](std::size_t inOffset, std::string_view inValue) {
        std::string copy = bytes;
        copy.replace(inOffset, inValue.size(), inValue);
        return copy;
    };
    // The lowest byte of the first box's size is enough as long as ftyp is shorter than 256 bytes.
    const std::size_t second = std::size_t(std::uint8_t(bytes[3])); // the box after ftyp
    // A box starts with its size, four bytes ahead of its name.
    const std::size_t movieBox = bytes.find("moov") - 4;
    std::size_t moovSize = 0;
    for (std::size_t i = 0; i < 4; ++i)
        moovSize = moovSize << 8 | std::uint8_t(bytes[movieBox + i]);
    // Sizes are checked against both ends: 0x7FFFFFF0 runs past the file, and 4 is less than the
    // eight-byte header. A size of 1 announces a 64-bit size behind the type, so that case keeps
    // the type bytes and fills the next eight with FF. The truncated file ends five bytes into the
    // second header.
    const struct {
        const char* mName;
        std::string mBytes;
    } cases[] = {
        {"size beyond the end", patched(0, std::string("\x7F\xFF\xFF\xF0", 4))},
        {"size below the header", patched(0, std::string("\0\0\0\x04", 4))},
        {"large size beyond the end",
         patched(second, std::string("\0\0\0\x01", 4) + bytes.substr(second + 4, 4) + std::string(8, '\xFF'))},
        {"truncated header", bytes.substr(0, second + 5)},
        {"not a movie", "plain text, no boxes at all"},
        {"two movie boxes", bytes + bytes.substr(movieBox, moovSize)},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.mName);
        const std::u16string path = TestSupport::TempPath(u"damaged.mp4");
        files::File::Write(path, entry.mBytes);
        // Asking for the format does not throw on damage but answers kUnknown; only OpenFile
        // raises.
        EXPECT_EQ(TXMPFiles::CheckFileFormat(path), XMPFileFormat::kUnknown);
        TXMPFiles file;
        EXPECT_THROW(file.OpenFile(path, kXMPFilesOpenForUpdate), XMP_Error);
        EXPECT_EQ(files::File::Read(path), entry.mBytes);
    }
    // A damaged box inside the movie box is found when the packet is looked for there.
    const std::u16string movie = MakeMovie(u"damaged.mov");
    std::string movieBytes = files::File::Read(movie);
    const auto moov = movieBytes.find("moov");
    // Without this stop, npos + 4 would wrap round to 3 and damage the first box instead of the
    // movie box's first child.
    ASSERT_NE(moov, std::string::npos);
    movieBytes.replace(moov + 4, 4, std::string("\x7F\xFF\xFF\xF0", 4));
    files::File::Write(movie, movieBytes);
    TXMPFiles file;
    EXPECT_THROW(file.OpenFile(movie), XMP_Error);
    TXMPFiles missing;
    EXPECT_THROW(missing.OpenFile(TestSupport::TempPath(u"missing.mp4")), XMP_Error);
}
