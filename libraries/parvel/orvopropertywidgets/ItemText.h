#pragma once

#include <cstdint>
#include <string>

namespace Orvo {

/// The text a list entry shows: its own, or its value in digits when it has none.
inline std::u16string ItemText(const std::u16string& inText, std::uint32_t inValue)
{
    if (!inText.empty()) return inText;
    const auto digits = std::to_string(inValue);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace Orvo
