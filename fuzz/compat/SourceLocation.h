#pragma once

// Included ahead of every source of the fuzz build: clang 14 lacks the builtin that the standard library's
// std::source_location needs, so the fuzz build supplies a plain one with the same members.

#include <cstdint>
#include <source_location>

#ifndef __cpp_lib_source_location
namespace std {
struct source_location {
    static constexpr source_location current(const char* inFile = __builtin_FILE(),
                                             const char* inFunction = __builtin_FUNCTION(),
                                             std::uint_least32_t inLine = __builtin_LINE(),
                                             std::uint_least32_t inColumn = __builtin_COLUMN()) noexcept
    {
        source_location where;
        where.mFile = inFile;
        where.mFunction = inFunction;
        where.mLine = inLine;
        where.mColumn = inColumn;
        return where;
    }
    constexpr const char* file_name() const noexcept { return mFile; }
    constexpr const char* function_name() const noexcept { return mFunction; }
    constexpr std::uint_least32_t line() const noexcept { return mLine; }
    constexpr std::uint_least32_t column() const noexcept { return mColumn; }

    const char* mFile = "";
    const char* mFunction = "";
    std::uint_least32_t mLine = 0;
    std::uint_least32_t mColumn = 0;
};
} // namespace std
#endif
