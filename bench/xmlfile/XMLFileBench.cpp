// The speed of the platform's XML documents (presets, preferences, cue points) with many children: writing 20,000
// children in order and reading them back in order, against the same for 5,000 (time in proportion to the number
// gives 4, and a walk from the first child for each one about 16). Each figure is the median of seven repetitions,
// all in one run. A linear walk measures 4.4 to 4.8 here as the larger document outgrows the caches, so the aim
// leaves room above that.
#include "SummaryTable.h"

#include "Brn/XMLFile.h"
#include "Tov/ClassFactory.h"
#include "kescore/String.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Text = Brn::SerializeableValue<std::u16string>;

constexpr int kRepeats = 7;
constexpr std::uint32_t kSmall = 5000, kLarge = 20000;

/// Seconds to write a document of that many children, each with a value, and to read every child's value back.
double WriteAndRead(std::uint32_t inCount, const std::filesystem::path& inFile)
{
    const auto start = Clock::now();
    {
        const auto writer = Tov::CreateClassInstanceRef<Brn::IXMLFileWriter>(Brn::kXMLFileWriterClassID);
        const auto root = writer->GetRootNode();
        for (std::uint32_t i = 0; i < inCount; ++i)
            root->AddChild("Set", i)->SetValue("Index", Text(kescore::ToUTF16(std::to_string(i))));
        if (writer->WriteToFile(kescore::ToUTF16(inFile.native())) != 0) std::exit(1);
    }
    const auto reader = Tov::CreateClassInstanceRef<Brn::IXMLFileReader>(Brn::kXMLFileReaderClassID);
    if (reader->LoadFile(kescore::ToUTF16(inFile.native())) != 0) std::exit(1);
    const auto root = reader->GetRootNode();
    Text index;
    for (std::uint32_t i = 0; i < inCount; ++i) {
        const auto child = root->GetChild(i);
        if (!child || !child->GetValue("Index", index) || index.Get() != kescore::ToUTF16(std::to_string(i)))
            std::exit(1);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> inValues)
{
    std::sort(inValues.begin(), inValues.end());
    return inValues[inValues.size() / 2];
}

} // namespace

int main()
{
    std::string pattern = std::filesystem::temp_directory_path() / "parvel-bench-xmlfile-XXXXXX";
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path file = std::filesystem::path(pattern) / "document.xml";

    std::vector<double> smallSeconds, largeSeconds, growth;
    for (int i = 0; i < kRepeats; ++i) {
        const double a = WriteAndRead(kSmall, file), b = WriteAndRead(kLarge, file);
        smallSeconds.push_back(a), largeSeconds.push_back(b), growth.push_back(b / a);
    }
    std::printf("%-44s %10s %10s %9s\n", "work", "5,000 s", "20,000 s", "20k/5k");
    std::printf("%-44s %10.3f %10.3f %9.2f\n", "write and read children in order", Median(smallSeconds),
                Median(largeSeconds), Median(growth));
    BenchSupport::AddSummaryRow("XML document, write and read 20,000 children in order", "the same, 5,000",
                                Median(growth), "<=6");
    std::filesystem::remove_all(pattern);
    return 0;
}
