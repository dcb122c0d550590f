#pragma once

#include <cstdint>

namespace OrvoUI {

inline constexpr std::uint32_t kCursor_Busy = 2;
inline constexpr std::uint32_t kCursor_Normal = 0;

/// Shows a cursor while it lives and another one when it ends, also when an exception leaves the block. No count:
/// every scope's end shows its own cursor.
class WaitCursorScope
{
public:
    explicit WaitCursorScope(std::uint32_t inShow = kCursor_Busy, std::uint32_t inRestore = kCursor_Normal);
    ~WaitCursorScope();
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

    /// Through the node manager's resource manager.
    static void Display(std::uint32_t inCursor);

private:
    std::uint32_t mRestore;
};

} // namespace OrvoUI
