#include "MediaSupport.h"
#include "TestSupport.h"

#include "kescore/String.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using TestSupport::RunProgram;

/// The orvo program beside this test program.
std::string Orvo()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orvo").string();
}

std::string Utf8(const std::u16string& inText)
{
    return kescore::ToUTF8(inText);
}

TEST(OrvoProgramTest, ExportsWithoutTheDialogAndSaysWhatItReadBack)
{
    const std::u16string source = MediaSupport::MakeClip(u"clip.mp4");
    const std::u16string output = TestSupport::TempPath(u"out.wav");
    const auto result = RunProgram({Orvo(), Utf8(source), "--no-dialog", "--format", "wav", "--in", "0.5", "--out",
                                    "1.5", "--output", Utf8(output)});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.output.find("format: Waveform Audio\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("output: " + Utf8(output) + "\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("commit state: "), std::string::npos);
    EXPECT_NEAR(MediaSupport::SoundSeconds(output), 1.0, 0.05);
}

TEST(OrvoProgramTest, RefusalsAreOneClearLine)
{
    const std::u16string source = MediaSupport::MakeClip(u"clip.mp4");
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    const Case cases[] = {
        {{"--format", "nothing"}, "Known formats: "},
        {{"--preset", "nothing"}, "Known presets: "},
        {{"--output", Utf8(source)}, "does not replace"},
    };
    for (const Case& test : cases) {
        std::vector<std::string> arguments{Orvo(), Utf8(source), "--no-dialog"};
        arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
        const auto result = RunProgram(arguments);
        EXPECT_EQ(result.exitCode, 1) << test.says;
        EXPECT_NE(result.errors.find(test.says), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
    const auto help = RunProgram({Orvo(), "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--no-dialog"), std::string::npos);
}

} // namespace
