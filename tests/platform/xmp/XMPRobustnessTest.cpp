// Damaged input of every kind is either read or refused with XMP_Error; it never crashes or hangs.

#include "TestSupport.h"
#include "XMPTestSupport.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "xmp/XMPFiles.h"

#include <gtest/gtest.h>

#include <random>

using namespace XMPTest;
namespace ns = xmp::ns;

namespace {

// Makes one to four random edits: overwrite a byte, erase up to 16, insert a copy of up to 32
// bytes from elsewhere in the text, or put in a character that matters to XML or to paths. The
// generator is taken by reference, so each call continues the sequence and gives other damage.
std::string Mutate(std::string inBytes, std::mt19937& ioRandom)
{
    const int edits = 1 + int(ioRandom() % 4);
    // Erasing can use up a short input, and a remainder by a size of zero must not be taken.
    for (int i = 0; i < edits && !inBytes.empty(); ++i) {
        const std::size_t at = ioRandom() % inBytes.size();
        switch (ioRandom() % 4) {
        case 0: inBytes[at] = char(ioRandom()); break;
        case 1: inBytes.erase(at, 1 + ioRandom() % 16); break;
        case 2: inBytes.insert(at, inBytes.substr(ioRandom() % inBytes.size(), 1 + ioRandom() % 32)); break;
        // The zero written in the literal counts as the thirteenth character, so index 12 puts a
        // null byte into the text.
        default: inBytes[at] = "<>&;\"'/=:[]?\0"[ioRandom() % 13]; break;
        }
    }
    return inBytes;
}

} // namespace

TEST(XMPRobustness, MutatedPacketsAreReadOrRefused)
{
    TXMPMeta meta;
    // A localized text, an array, a structure, a qualifier and a URI give the edits different
    // kinds of markup to hit.
    meta.SetLocalizedText(ns::kDC, "title", "x-default", "Заголовок");
    meta.AppendArrayItem(ns::kDC, "creator", kXMPArraySeq, "Ann");
    meta.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue", "00:00:01:00");
    meta.SetQualifier(ns::kDC, "creator[1]", kOwnNamespace, "role", "cut");
    meta.SetProperty(ns::kXMP, "BaseURL", "http://a/b", kXMPValueIsURI);
    const std::string packet = Serialize(meta);
    // A fixed seed gives the same generator sequence in each run, so a failure can be repeated.
    std::mt19937 random(20261229);
    int read = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string mutated = Mutate(packet, random);
        try {
            const TXMPMeta parsed = Parse(mutated);
            // What we read, we can write and read again.
            const std::string again = Serialize(parsed);
            EXPECT_EQ(Serialize(Parse(again)), again);
            ++read;
        } catch (const XMP_Error&) {
        }
    }
    // Without this the test would also pass if every packet were refused.
    EXPECT_GT(read, 0);
}

TEST(XMPRobustness, MutatedMoviesAreReadOrRefused)
{
    const std::u16string source = TestSupport::TempPath(u"source.mov");
    const auto made = TestSupport::RunProgram({"ffmpeg", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                               "testsrc=size=32x24:rate=5:duration=1", "-c:v", "mpeg4", "-y",
                                               kescore::ToUTF8(source)});
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    TXMPMeta meta;
    meta.SetProperty(ns::kDC, "source", "s");
    {
        // A packet is embedded before any damage is done, so the mutated files have one to find
        // and replace.
        TXMPFiles file;
        file.OpenFile(source, kXMPFilesOpenForUpdate);
        file.PutXMP(meta);
        file.CloseFile();
    }
    const std::string bytes = kescore::filesupport::File::Read(source);
    std::mt19937 random(1229);
    const std::u16string path = TestSupport::TempPath(u"mutated.mov");
    for (int i = 0; i < 300; ++i) {
        // Damage the box headers, not only the samples: the first bytes and around every box name.
        std::string mutated = bytes;
        // One time in three the damage falls in the first 64 bytes, otherwise from 32 bytes before
        // "udta" to 31 after it. The arithmetic is unsigned, so a position before the start
        // becomes huge, and the next line skips it.
        const std::size_t at = random() % 3 == 0 ? random() % 64 : mutated.find("udta") + random() % 64 - 32;
        if (at < mutated.size()) mutated[at] = char(random());
        if (random() % 2) mutated = Mutate(mutated, random);
        // Written anew each round, because the update below may have changed the file.
        kescore::filesupport::File::Write(path, mutated);
        try {
            TXMPFiles file;
            file.OpenFile(path, kXMPFilesOpenForUpdate);
            // Reading, replacing and closing all run on the damaged file. There is nothing to
            // compare: the round passes if it completes or raises XMP_Error.
            file.GetXMP(nullptr);
            file.PutXMP(meta);
            file.CloseFile();
        } catch (const XMP_Error&) {
        }
    }
}
