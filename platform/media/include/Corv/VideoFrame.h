#pragma once

#include "Tov/Unknown.h"
#include "kesmediatypes/Video.h"

#include <cstdint>

namespace Corv {

inline constexpr kesmediatypes::PixelFormat kPixelFormat_BGRA_4444_8u{0x42475241, 0}; ///< 'BGRA', bytes B G R A
inline constexpr kesmediatypes::PixelFormat kPixelFormat_ARGB_4444_8u{0x41524742, 0}; ///< 'ARGB', bytes A R G B
inline constexpr kesmediatypes::PixelFormat kPixelFormat_RGBA_4444_8u{0x52474241, 0}; ///< 'RGBA', bytes R G B A

/// A picture. Its pixels are reached through IVideoFrameMemory and IVideoFrameLayout (query the frame). The memory
/// holds the picture's bottom row first (row 0 is the bottom row), in every frame that crosses the platform.
class IVideoFrame : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("E1B0C7A4-2F6D-4B83-9C15-7A3E9D2B6F08");

    virtual kesmediatypes::Rect GetBounds() = 0;
    virtual kesmediatypes::PixelAspectRatio GetPixelAspectRatio() = 0;
    virtual kesmediatypes::PixelFormat GetPixelFormat() = 0;
    /// A word that travels with the frame (its field order); copied along when a frame is converted.
    virtual std::uint32_t GetFrameAttribute() = 0;
    virtual void SetFrameAttribute(std::uint32_t inAttribute) = 0;
};

class IVideoFrameMemory : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("58D1D4D6-E9FB-4FE0-A8BC-3A3C7634EB3B");

    virtual std::uint8_t* GetPixels() = 0;
    virtual std::uint64_t GetSize() = 0;
};

class IVideoFrameLayout : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("282D21CF-D8DA-4E4F-82BE-6E9C176CA796");

    /// Bytes from the start of one row to the next.
    virtual std::int32_t GetRowBytes() = 0;
};

} // namespace Corv
