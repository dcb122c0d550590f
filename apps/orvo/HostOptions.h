#pragma once

#include <optional>
#include <string>

/// What the command line asks of orvo.
struct HostOptions {
    std::string file;
    std::string output;
    std::string format;
    std::string preset;
    std::optional<double> in;
    std::optional<double> out;
    bool panel = false;
    bool noDialog = false;
    bool help = false;
};

/// Throws std::runtime_error with a sentence for the user on a bad command line.
HostOptions ParseHostOptions(int inArgc, char** inArgv);
std::string HostHelp();
