#pragma once

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace BenchSupport {

/// What a child process took: its wall time from start to end, and its peak resident memory.
struct ChildCost {
    double seconds = 0;
    double peakMiB = 0;
    int exitCode = -1;
};

/// Runs a program from the search path with no input and its output thrown away, and waits for it. A child that
/// fails ends the benchmark: a figure of a failed run would mean nothing.
inline ChildCost RunChild(const std::vector<std::string>& inArguments)
{
    std::vector<char*> arguments;
    for (const auto& argument : inArguments)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failure = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) {
        std::fprintf(stderr, "%s cannot be started\n", inArguments[0].c_str());
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    ChildCost cost;
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.peakMiB = double(usage.ru_maxrss) / 1024.0;
    cost.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (cost.exitCode != 0) {
        std::fprintf(stderr, "%s %s failed (%d)\n", inArguments[0].c_str(),
                     inArguments.size() > 1 ? inArguments[1].c_str() : "", cost.exitCode);
        std::exit(1);
    }
    return cost;
}

} // namespace BenchSupport
