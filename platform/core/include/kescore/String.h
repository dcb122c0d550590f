#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// Text is UTF-16 (std::u16string); identifiers, keys and file contents are UTF-8 (std::string).
namespace kescore {

/// Ill-formed input becomes U+FFFD.
std::u16string ToUTF16(std::string_view inText);
std::string ToUTF8(std::u16string_view inText);

std::u16string NumberToString(std::int64_t inNumber);

/// Compares with only the letters A to Z folded.
bool EqualsIgnoringASCIICase(std::u16string_view inLeft, std::u16string_view inRight);

/// The text of a key "$$$/Area/Name=Default text", with @0 to @9 replaced. Anything but a key stands for itself.
std::u16string Localize(std::string_view inKey, std::initializer_list<std::u16string_view> inArguments = {});

namespace utility {

/// An 8-bit name: a station, a node identifier, a preference key.
using ImmutableString = std::string;

/// Replaces @0 to @9 in one pass, so that an argument is never searched for placeholders itself.
std::u16string ReplaceInString(std::u16string_view inText, std::initializer_list<std::u16string_view> inArguments);

} // namespace utility
} // namespace kescore

namespace Tov {

/// Replaces %1 to %9 in one pass.
std::u16string ParseString(std::u16string_view inText, std::initializer_list<std::u16string_view> inArguments);

/// A four-character code, first character in the most significant byte.
constexpr std::uint32_t FourCC(const char (&inCode)[5])
{
    return std::uint32_t(std::uint8_t(inCode[0])) << 24 | std::uint32_t(std::uint8_t(inCode[1])) << 16 |
           std::uint32_t(std::uint8_t(inCode[2])) << 8 | std::uint32_t(std::uint8_t(inCode[3]));
}
std::string FourCCToString(std::uint32_t inCode);

} // namespace Tov
