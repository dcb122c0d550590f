#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kescore::utility {

/// A 16-byte identifier; all zero by default.
class Guid
{
public:
    constexpr Guid() = default;

    /// For constants: "5A876C53-0D9A-49d0-8D50-7CB5CEBD890C".
    static consteval Guid StringToGUID(std::string_view inText)
    {
        Guid result;
        std::size_t digits = 0;
        for (const char c : inText) {
            if (c == '-') continue;
            const auto value = std::string_view("0123456789abcdef").find(char(c | 0x20));
            if (value == std::string_view::npos) throw "not a hexadecimal digit";
            result.mBytes.at(digits / 2) |= std::uint8_t(digits % 2 ? value : value << 4);
            ++digits;
        }
        if (digits != 32) throw "a GUID has 32 digits";
        return result;
    }

    /// For text from outside; none when it is not a GUID.
    static std::optional<Guid> Parse(std::string_view inText);
    static Guid CreateUnique();
    /// The same name always gives the same GUID.
    static Guid FromName(std::string_view inName);

    std::string AsString() const;

    constexpr auto operator<=>(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> mBytes{};
};

} // namespace kescore::utility
