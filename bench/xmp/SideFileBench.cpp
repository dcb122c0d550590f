// The speed of an export's metadata on large side files, in three shapes: attributes on one description, elements
// that each declare their own namespace, and one property with many qualifiers. For each shape, the work on 80,000
// properties against the same work on 20,000 (time in proportion to the size gives 4), and against exiftool reading
// the larger file. Each figure is the median of three repetitions, all in one run; each of ours runs in a child
// process of its own, so that the namespaces one packet registers do not help the next.
#include "ChildProcess.h"
#include "SummaryTable.h"

#include "Vantry/EncoderUtils.h"
#include "Vantry/XMPMetadata.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "xmp/XMP.h"
#include "xmp/XMPFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepeats = 3;
constexpr int kSmall = 20000, kLarge = 80000;

enum class Shape { kAttributes, kElements, kQualifiers };

struct ShapeInfo {
    Shape shape;
    const char* name;
};
constexpr ShapeInfo kShapes[] = {{Shape::kAttributes, "attributes on one description"},
                                 {Shape::kElements, "elements, each declaring its namespace"},
                                 {Shape::kQualifiers, "one property with qualifiers"}};

std::string MakePacket(Shape inShape, int inCount)
{
    std::string packet = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                         " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
    const auto add = [&](const std::string& inText) { packet += inText; };
    const auto number = [](int inNumber) { return std::to_string(inNumber); };
    switch (inShape) {
    case Shape::kAttributes:
        add("  <rdf:Description rdf:about=\"\" xmlns:bench=\"http://example.com/bench/1.0/\"");
        for (int i = 0; i < inCount; ++i)
            add("\n   bench:p" + number(i) + "=\"value " + number(i) + "\"");
        add("/>\n");
        break;
    case Shape::kElements:
        add("  <rdf:Description rdf:about=\"\">\n");
        for (int i = 0; i < inCount; ++i) {
            const std::string prefix = "n" + number(i);
            add("   <" + prefix + ":p xmlns:" + prefix + "=\"http://example.com/bench/" + number(i) + "/\">value " +
                number(i) + "</" + prefix + ":p>\n");
        }
        add("  </rdf:Description>\n");
        break;
    case Shape::kQualifiers:
        add("  <rdf:Description rdf:about=\"\" xmlns:bench=\"http://example.com/bench/1.0/\""
            " xmlns:q=\"http://example.com/bench/q/\">\n"
            "   <bench:p rdf:parseType=\"Resource\">\n    <rdf:value xml:lang=\"en\">value</rdf:value>\n");
        for (int i = 0; i < inCount; ++i)
            add("    <q:q" + number(i) + ">" + number(i) + "</q:q" + number(i) + ">\n");
        add("   </bench:p>\n  </rdf:Description>\n");
        break;
    }
    add(" </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>\n");
    return packet;
}

/// The child's side: an export of a clip whose metadata is in the side file, as far as the metadata goes. The host
/// reads the side file and hands its packet over; the writer builds the output's packet and writes its side file.
/// The seconds it took go to the result file.
int ExportInChild(const std::string& inSideFile, const std::string& inOutput, const std::string& inResult)
{
    const auto start = Clock::now();
    std::string packet;
    {
        TXMPFiles file;
        file.OpenFile(kescore::ToUTF16(inSideFile), kXMPFilesOpenForRead);
        TXMPMeta meta;
        if (!file.GetXMP(&meta)) return 1;
        meta.SerializeToBuffer(&packet);
    }
    Vantry::InternalXMPProperties properties;
    properties.mFrameWidth = 1280, properties.mFrameHeight = 720;
    properties.mTicksPerFrame = Vantry::kXMPTicksPerSecond / 25;
    properties.mFormat = "video/mp4";
    const std::string output =
        Vantry::BuildOutputXMP(packet, Vantry::kXMPExportOption_Sidecar, u"", u"", properties, "Orvo");
    kescore::filesupport::SafeSave save(kescore::ToUTF16(inOutput));
    save.Write(output);
    save.CommitAsNew();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::ofstream(inResult) << seconds << '\n';
    return 0;
}

double OurExport(const std::filesystem::path& inSideFile, const std::filesystem::path& inFolder)
{
    const auto output = inFolder / "output.xmp", result = inFolder / "seconds.txt";
    std::filesystem::remove(output);
    BenchSupport::RunChild({"/proc/self/exe", "--export", inSideFile, output, result});
    double seconds = 0;
    std::ifstream(result) >> seconds;
    return seconds;
}

double Median(std::vector<double> inValues)
{
    std::sort(inValues.begin(), inValues.end());
    return inValues[inValues.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--export") return ExportInChild(argv[2], argv[3], argv[4]);

    std::string pattern = std::filesystem::temp_directory_path() / "parvel-bench-xmp-XXXXXX";
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;

    std::printf("%-42s %10s %10s %10s %9s %9s\n", "shape", "20,000 s", "80,000 s", "exiftool s", "80k/20k",
                "/exiftool");
    for (const auto& [shape, name] : kShapes) {
        const auto small = folder / "small.xmp", large = folder / "large.xmp";
        kescore::filesupport::File::Write(kescore::ToUTF16(small.native()), MakePacket(shape, kSmall));
        kescore::filesupport::File::Write(kescore::ToUTF16(large.native()), MakePacket(shape, kLarge));
        std::vector<double> smallSeconds, largeSeconds, exiftoolSeconds, growth, againstExiftool;
        for (int i = 0; i < kRepeats; ++i) {
            const double a = OurExport(small, folder), b = OurExport(large, folder);
            const double c = BenchSupport::RunChild({"exiftool", large}).seconds;
            smallSeconds.push_back(a), largeSeconds.push_back(b), exiftoolSeconds.push_back(c);
            growth.push_back(b / a), againstExiftool.push_back(b / c);
        }
        std::printf("%-42s %10.3f %10.3f %10.3f %9.2f %9.3f\n", name, Median(smallSeconds), Median(largeSeconds),
                    Median(exiftoolSeconds), Median(growth), Median(againstExiftool));
        const std::string what = std::string("XMP side file, ") + name;
        BenchSupport::AddSummaryRow(what + ": 80,000 properties", "the same, 20,000", Median(growth), "<=5");
        BenchSupport::AddSummaryRow(what + ": 80,000 properties", "exiftool reading it", Median(againstExiftool),
                                    "<=0.1");
    }
    std::filesystem::remove_all(folder);
    return 0;
}
