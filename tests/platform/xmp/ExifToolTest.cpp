// exiftool judges our packets from outside, and writes packets for us to read.

#include "TestSupport.h"
#include "XMPTestSupport.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "xmp/XMPFiles.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace XMPTest;
namespace ns = xmp::ns;

namespace {

// Mixes Cyrillic, quotation marks outside ASCII and Japanese, so a wrong encoding at any step, on
// the command line or in the packet, shows up as a mismatch. Both directions use the same text.
constexpr std::string_view kTitle = "Съёмка «Ночь» 撮影";

/// Teaches exiftool our test namespace, so that it reads and writes own:Shot.
std::string ExifToolConfig()
{
    // The path is the same on each call and the file is written afresh, so calls can be repeated
    // freely within a test.
    const auto path = TestSupport::TempFolder() / "exiftool.config";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to exiftool. The text is Perl: the first table hooks the own
    // prefix into XMP, the second binds it to the namespace address and declares Shot as writable.
    // The closing 1; gives the true value that Perl expects from a loaded file.
    std::ofstream(path) << "%Image::ExifTool::UserDefined = ('Image::ExifTool::XMP::Main' => { own => {\n"
                           "    SubDirectory => { TagTable => 'Image::ExifTool::UserDefined::own' } } });\n"
                           "%Image::ExifTool::UserDefined::own = (\n"
                           "    GROUPS => { 0 => 'XMP', 1 => 'XMP-own', 2 => 'Other' },\n"
                           "    NAMESPACE => { 'own' => '"
                        << kOwnNamespace << "' }, WRITABLE => 'string', Shot => { });\n1;\n";
    return path.string();
}

std::string Native(std::u16string_view inPath)
{
    return kescore::ToUTF8(inPath);
}

/// exiftool's values of the tags, one line each, lists joined by "|".
std::string ExifToolRead(std::u16string_view inPath, const std::vector<std::string>& inTags)
{
    // The -config option has to come first on exiftool's command line. The -s3 option prints bare
    // values without tag names, so a missing tag leaves no line at all and the comparison of the
    // whole output fails.
    std::vector<std::string> arguments = {"exiftool", "-config", ExifToolConfig(), "-s3",
                                          "-sep",     "|",       "-charset",       "utf8"};
    for (const auto& tag : inTags)
        arguments.push_back("-" + tag);
    arguments.push_back(Native(inPath));
    const auto result = TestSupport::RunProgram(arguments);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot stand
    // in a function that returns a string.
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    return result.output;
}

} // namespace

TEST(ExifTool, WeReadWhatExifToolWrites)
{
    const std::u16string sidecar = TestSupport::TempPath(u"written by exiftool.xmp");
    // There is no source file, so -o makes a new sidecar from the assignments alone. Giving
    // Creator twice adds two list items, and the & and < in Shot have to be escaped in the XML and
    // come back plain.
    const auto result =
        TestSupport::RunProgram({"exiftool", "-config", ExifToolConfig(), "-charset", "utf8", "-o", Native(sidecar),
                                 "-XMP-dc:Title=" + std::string(kTitle), "-XMP-dc:Creator=Ann", "-XMP-dc:Creator=Bob Ó",
                                 "-XMP-dc:Subject=one", "-XMP-own:Shot=take 7 & <8>"});
    // Stops here on failure, since the rest would have no sidecar to open.
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    TXMPFiles file;
    file.OpenFile(sidecar);
    EXPECT_EQ(file.GetFormat(), XMPFileFormat::kSidecar);
    TXMPMeta meta;
    ASSERT_TRUE(file.GetXMP(&meta));
    std::string title;
    ASSERT_TRUE(meta.GetLocalizedText(ns::kDC, "title", "x-default", &title));
    EXPECT_EQ(title, kTitle);
    EXPECT_EQ(meta.CountArrayItems(ns::kDC, "creator"), 2u);
    // XMP array indices start at 1, so this is the second creator.
    EXPECT_EQ(Get(meta, ns::kDC, "creator[2]"), "Bob Ó");
    // The alt-text constant serves as a mask: its bits include those of the simpler array forms,
    // so what remains tells an ordered list from a bag or a set of alternatives.
    EXPECT_EQ(Options(meta, ns::kDC, "creator") & kXMPArrayAltText, kXMPArraySeq);
    EXPECT_EQ(Get(meta, ns::kDC, "subject[1]"), "one");
    EXPECT_EQ(Get(meta, kOwnNamespace, "Shot"), "take 7 & <8>");
}

TEST(ExifTool, ExifToolReadsWhatWeWrite)
{
    TXMPMeta meta;
    meta.SetLocalizedText(ns::kDC, "title", "x-default", kTitle);
    meta.AppendArrayItem(ns::kDC, "creator", kXMPArraySeq, "Ann");
    meta.AppendArrayItem(ns::kDC, "creator", kXMPArraySeq, "Bob Ó");
    meta.AppendArrayItem(ns::kDC, "subject", kXMPArrayBag, "one");
    meta.AppendArrayItem(ns::kDC, "subject", kXMPArrayBag, "two");
    meta.SetProperty(kOwnNamespace, "Shot", "take 7 & <8>");
    meta.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue", "00:00:01:00");
    meta.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeFormat", "25Timecode");
    meta.SetProperty(ns::kXMP, "Label", "line one\nline two");
    const std::u16string sidecar = TestSupport::TempPath(u"ours.xmp");
    TXMPFiles file;
    // Opened for update although no sidecar exists yet. CloseFile must come before exiftool runs,
    // because the other program sees only what has reached the disk.
    file.OpenFile(sidecar, kXMPFilesOpenForUpdate);
    file.PutXMP(meta);
    file.CloseFile();

    // The lines come in the order the tags are asked for. Exiftool joins a structure and its field
    // into one tag name, and the # at the end asks for the stored value in place of a readable
    // description. The title is copied into a std::string because a string_view cannot be joined
    // with + to a literal.
    EXPECT_EQ(ExifToolRead(sidecar, {"XMP-dc:Title", "XMP-dc:Creator", "XMP-dc:Subject", "XMP-own:Shot",
                                     "XMP-xmpDM:StartTimecodeTimeValue", "XMP-xmpDM:StartTimecodeTimeFormat#"}),
              std::string(kTitle) + "\nAnn|Bob Ó\none|two\ntake 7 & <8>\n00:00:01:00\n25Timecode\n");
    // exiftool prints a new line in a value as "." unless asked; ask for the raw value.
    const auto label = TestSupport::RunProgram({"exiftool", "-b", "-XMP-xmp:Label", Native(sidecar)});
    // Binary output adds no line end, so the expected text has none, unlike the comparison above.
    EXPECT_EQ(label.output, "line one\nline two");
}
