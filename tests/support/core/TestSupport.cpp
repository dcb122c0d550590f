/*
 * Helpers that tests call for paths in their own folder, posted main-thread work, outside
 * programs, recorded messages and a cap on file size. The functions keep no state of their own
 * between calls. The two classes do: MessageRecorder holds clones until TakeNames empties it, and
 * FileSizeLimit holds the earlier limit and puts it back when destroyed.
 */
#include "TestSupport.h"

#include "kescore/FileSupport.h"
#include "kescore/Threads.h"

#include <boost/core/demangle.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

using namespace kescore::filesupport;

std::u16string TempPath(std::u16string_view inName)
{
    return FromNativePath(TempFolder() / ToNativePath(inName));
}

std::vector<std::string> ListFolder(std::u16string_view inFolder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ToNativePath(inFolder)))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

bool RunPostedWorkUntil(const std::function<bool()>& inCondition, std::chrono::milliseconds inLimit)
{
    auto& mainThread = kescore::threads::GetRegisteredMainThread();
    const auto end = std::chrono::steady_clock::now() + inLimit;
    // The condition is tested before the clock, so work that fulfils it in the last round still
    // counts. The wait is short because the condition may also change without any work being
    // posted.
    while (!inCondition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        mainThread.WaitForWork(std::chrono::milliseconds(5));
        mainThread.RunPending();
    }
    return true;
}

void RunPostedWork()
{
    // A fixed number of rounds, so that work which keeps posting more cannot hold up the caller
    // forever.
    constexpr int kLongestChain = 16;
    for (int i = 0; i < kLongestChain; ++i)
        kescore::threads::GetRegisteredMainThread().RunPending();
}

bool HasProgram(const std::string& inName)
{
    const char* const path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    // For "/usr/bin::/bin" this tries /usr/bin, passes over the empty entry and then tries /bin.
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const std::filesystem::path folder(folders.substr(0, colon));
        if (!folder.empty() && access((folder / inName).c_str(), X_OK) == 0) return true;
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return false;
}

ProgramResult RunProgram(const std::vector<std::string>& inArguments)
{
    std::vector<char*> arguments;
    // The pointers borrow from inArguments, which must hold at least the program's name.
    for (const auto& argument : inArguments)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    using Stream = std::unique_ptr<FILE, int (*)(FILE*)>;
    // Unlike a pipe, a file needs no reader while the child writes, so waiting for the child first
    // cannot deadlock.
    const Stream output(std::tmpfile(), std::fclose), errors(std::tmpfile(), std::fclose);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(output.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors.get()), STDERR_FILENO);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // exitCode keeps its default of -1, which tells this apart from a program that ran.
    if (failure) return {.errors = "cannot start " + inArguments[0]};

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const auto readAll = [](const Stream& inStream) {
        std::string bytes(lseek(fileno(inStream.get()), 0, SEEK_END), '\0');
        std::rewind(inStream.get());
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), inStream.get()));
        return bytes;
    };
    // A child ended by signal 9 reports 137, which is 128 + 9.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readAll(output), readAll(errors)};
}

MessageRecorder::MessageRecorder(const Tov::StationID& inStation)
{
    Tov::StationUtils::AddListener(inStation, this);
}

void MessageRecorder::HandleMessage(const Tov::Message& inMessage)
{
    mMessages.push_back(inMessage.Clone());
}

std::vector<std::string> MessageRecorder::TakeNames()
{
    std::vector<std::string> names;
    for (const auto& message : std::exchange(mMessages, {})) {
        const Tov::Message& object = *message;
        // Going through the object gives its derived class. "Tov::Saved" becomes "Saved"; without
        // a colon rfind gives npos, and npos + 1 is 0, which keeps the whole name.
        const std::string name = boost::core::demangle(typeid(object).name());
        names.push_back(name.substr(name.rfind(':') + 1));
    }
    return names;
}

namespace {
// Changes the soft limit alone: the hard limit stays, so the old value can be restored without
// privileges.
std::uint64_t ExchangeFileSizeLimit(std::uint64_t inBytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const auto previous = std::exchange(limit.rlim_cur, inBytes);
    setrlimit(RLIMIT_FSIZE, &limit);
    return previous;
}
} // namespace

FileSizeLimit::FileSizeLimit(std::uint64_t inBytes) : mPrevious(ExchangeFileSizeLimit(inBytes))
{
    // With the signal ignored, a write past the limit fails with EFBIG instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit()
{
    ExchangeFileSizeLimit(mPrevious);
}

} // namespace TestSupport
