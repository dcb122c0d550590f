#pragma once

// Shared by the fuzz harnesses: each input is handed to a reader as a file in a folder of this process.

#include "kescore/String.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace FuzzSupport {

/// A folder of this process under $TMPDIR (or /tmp), removed when the process exits normally.
inline const std::filesystem::path& WorkFolder()
{
    static const std::filesystem::path folder = [] {
        const char* const base = std::getenv("TMPDIR");
        auto path =
            std::filesystem::path(base && base[0] == '/' ? base : "/tmp") / ("parvel-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] { std::filesystem::remove_all(WorkFolder()); });
        return path;
    }();
    return folder;
}

/// Writes the bytes to the named file of the work folder and gives its path.
inline std::u16string WriteInput(const std::uint8_t* inData, std::size_t inSize, std::string_view inName)
{
    const auto path = WorkFolder() / inName;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(inData), std::streamsize(inSize));
    return kescore::ToUTF16(path.native());
}

/// Stops the process so that libFuzzer reports the input: a reader broke a promise of its interface.
[[noreturn]] inline void Broken(const char* inWhat)
{
    std::fprintf(stderr, "broken promise: %s\n", inWhat);
    std::abort();
}

} // namespace FuzzSupport
