#include "ExportHarness.h"
#include "MediaSupport.h"
#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "Tov/PathUtils.h"
#include "Vantry/PresetManager.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using kescore::ToUTF16;
using kescore::ToUTF8;

/// Set in the child: the folder of the test that started it.
constexpr char kChildFolder[] = "PARVEL_KILLED_CHILD_FOLDER";

const char* ChildFolder()
{
    const char* folder = std::getenv(kChildFolder);
    // The child works in its parent's folder; a folder of its own would outlive the kill.
    if (folder) TestSupport::RemoveTempFolder();
    return folder;
}

/// This very test again, in a child process that works in the parent's folder.
pid_t StartChild()
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string exe = fs::read_symlink("/proc/self/exe");
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::vector<std::string> variables = {std::string(kChildFolder) + "=" + TestSupport::TempFolder().string()};
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<char*> environment;
    for (auto& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    char* const arguments[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, exe.c_str(), &actions, nullptr, arguments, environment.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

/// Kills the child at once; false when it had ended already.
bool Kill(pid_t inChild)
{
    const bool running = waitpid(inChild, nullptr, WNOHANG) == 0;
    kill(inChild, SIGKILL);
    waitpid(inChild, nullptr, 0);
    return running;
}

bool WaitFor(const std::function<bool()>& inCondition, std::chrono::seconds inLimit = std::chrono::seconds(120))
{
    const auto end = std::chrono::steady_clock::now() + inLimit;
    while (!inCondition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// The names in the folder that are not a final name: the temporaries of an unfinished write.
std::vector<std::string> Temporaries(const fs::path& inFolder, const std::vector<std::string>& inFinal)
{
    std::vector<std::string> others;
    for (const auto& name : TestSupport::ListFolder(inFolder.u16string()))
        if (std::find(inFinal.begin(), inFinal.end(), name) == inFinal.end()) others.push_back(name);
    return others;
}

/// Every name is a hidden temporary of ours: a file or a staging folder named by a unique id.
void ExpectHiddenTemporaries(const std::vector<std::string>& inNames)
{
    const std::regex temporary(R"(\.orvo-[0-9A-Fa-f-]+\.(tmp|partial))");
    for (const auto& name : inNames)
        EXPECT_TRUE(std::regex_match(name, temporary)) << name;
}

constexpr std::uint32_t kH264 = 0x48323634;      // 'H264'
constexpr std::uint32_t kH264Class = 0x54574551; // 'TWEQ'

// An export killed while it writes leaves the source as it was and nothing under the output's name; what is left
// is a hidden staging file, and the next export to that name writes it whole.
TEST(Killed, AnExportLeavesTheSourceWholeAndNothingUnderTheOutputName)
{
    if (const char* folder = ChildFolder()) {
        MediaSupport::ExportHarness harness(ToUTF16((fs::path(folder) / "source.mp4").string()), kH264, kH264Class);
        harness.Export(ToUTF16((fs::path(folder) / "out.mp4").string()), 0.0, 30.0);
        _exit(0);
    }
    const auto source = MediaSupport::MakeClip(u"source.mp4", {.width = 640, .height = 360, .seconds = 30.0});
    const std::string before = kescore::filesupport::File::Read(source);
    const fs::path folder = TestSupport::TempFolder();
    const std::vector<std::string> finals = {"config", "source.mp4"};
    const pid_t child = StartChild();
    // Killed once the output has grown beyond its header.
    const bool writing = WaitFor([&] {
        for (const auto& name : Temporaries(folder, finals)) {
            std::error_code gone;
            if (fs::file_size(folder / name, gone) > 20000 && !gone) return true;
        }
        return false;
    });
    EXPECT_TRUE(Kill(child)) << "the export ended before it was killed";
    ASSERT_TRUE(writing);

    EXPECT_EQ(kescore::filesupport::File::Read(source), before);
    const auto left = Temporaries(folder, finals);
    EXPECT_EQ(left.size(), 1u);
    ExpectHiddenTemporaries(left);

    const std::u16string output = TestSupport::TempPath(u"out.mp4");
    MediaSupport::ExportHarness again(source, kH264, kH264Class);
    ASSERT_EQ(again.Export(output, 0.0, 1.0), 0) << ToUTF8(again.LastError());
    EXPECT_NEAR(std::stod(MediaSupport::ProbeFormat(output).at("duration")), 1.0, 0.15);
}

// A save of presets killed at any moment leaves every preset file whole: the old one or the new one, each read
// back by the next run, which shows no half-written preset and no temporary.
TEST(Killed, APresetSaveLeavesEveryPresetWhole)
{
    if (ChildFolder()) setenv("XDG_CONFIG_HOME", (fs::path(ChildFolder()) / "config").c_str(), 1);
    TestSupport::ScopedScriptedModule module;
    const auto encoder = TestSupport::MakeTestEncoder(module.GetModule());
    Tov::InterfaceRef<Vantry::IPreset> preset;
    encoder->CreatePreset(preset);
    if (ChildFolder()) {
        const auto manager = Vantry::InstantiatePresetManager(module.GetModule(), nullptr);
        // Each round replaces the earlier preset and adds one more, until the parent kills this process.
        for (int round = 0;; ++round) {
            const std::u16string description(std::size_t(100 + round % 7 * 3000), u'a' + char16_t(round % 2));
            manager->SavePreset(preset, u"Earlier", description, true, u"");
            manager->SavePreset(preset, u"Added " + ToUTF16(std::to_string(round)), description, false, u"");
            if (round == 0) std::ofstream(fs::path(ChildFolder()) / "saving");
        }
    }
    const auto manager = Vantry::InstantiatePresetManager(module.GetModule(), nullptr);
    ASSERT_EQ(manager->SavePreset(preset, u"Earlier", u"kept", false, u""), 0);
    const fs::path presets = ToUTF8(manager->GetUserPresetFolder());
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = StartChild();
        const bool saving = WaitFor([&] { return fs::exists(TestSupport::TempFolder() / "saving"); });
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 30000)(random)));
        EXPECT_TRUE(Kill(child));
        ASSERT_TRUE(saving);
        fs::remove(TestSupport::TempFolder() / "saving");

        std::vector<std::string> finals;
        for (const auto& name : TestSupport::ListFolder(presets.u16string()))
            if (name.ends_with(".ovpr")) finals.push_back(name);
        ExpectHiddenTemporaries(Temporaries(presets, finals));
        const auto read = Vantry::InstantiatePresetManager(module.GetModule(), nullptr)->EnumerateUserPresets(true);
        EXPECT_EQ(read.size(), finals.size()) << "a preset file could not be read back";
        const auto earlier = std::find_if(read.begin(), read.end(),
                                          [](const auto& inPreset) { return inPreset->GetName(false) == u"Earlier"; });
        ASSERT_NE(earlier, read.end());
        const auto description = (*earlier)->GetDescription(false);
        EXPECT_TRUE(description == u"kept" || description.find_first_not_of(description[0]) == std::u16string::npos)
            << "a mixed description: " << ToUTF8(description).substr(0, 40);
    }
}

} // namespace
