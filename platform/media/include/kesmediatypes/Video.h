#pragma once

#include <compare>
#include <cstdint>

/// Picture geometry and pixel formats.
namespace kesmediatypes {

/// A rectangle in pixels: left and top inside, right and bottom outside.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    constexpr std::int32_t Width() const { return right - left; }
    constexpr std::int32_t Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool operator==(const Rect&) const = default;
};

/// Width of a pixel over its height.
struct PixelAspectRatio {
    std::int32_t numerator = 1;
    std::int32_t denominator = 1;

    constexpr double AsDouble() const { return denominator == 0 ? 1.0 : double(numerator) / double(denominator); }
    constexpr bool operator==(const PixelAspectRatio&) const = default;
};

inline constexpr PixelAspectRatio kPixelAspectRatio_Square{1, 1};
inline constexpr PixelAspectRatio kPixelAspectRatio_DVNTSC{10, 11};
inline constexpr PixelAspectRatio kPixelAspectRatio_DVPAL{59, 54};

/// A pixel format: a four-character code of the layout and a word of variant bits. Both words take part in
/// comparisons.
struct PixelFormat {
    std::uint32_t format = 0;
    std::uint32_t variant = 0;

    constexpr bool operator==(const PixelFormat&) const = default;
};

/// How carefully pixels are converted or scaled: 0 draft to 3 best.
using RenderQuality = std::uint32_t;
inline constexpr RenderQuality kRenderQuality_Draft = 0;
inline constexpr RenderQuality kRenderQuality_Low = 1;
inline constexpr RenderQuality kRenderQuality_High = 2;
inline constexpr RenderQuality kRenderQuality_Max = 3;

/// Field order of interlaced pictures.
inline constexpr std::uint32_t kFieldType_Progressive = 0;
inline constexpr std::uint32_t kFieldType_UpperFirst = 1;
inline constexpr std::uint32_t kFieldType_LowerFirst = 2;

} // namespace kesmediatypes
