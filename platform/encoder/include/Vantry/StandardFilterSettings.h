#pragma once

#include "Tov/Unknown.h"
#include "kesmediatypes/Video.h"

#include <cstdint>

namespace Vantry {

/// How the (cropped) source picture is fitted into the output frame.
enum ScalingMode : std::uint32_t {
    kScalingMode_ScaleToFit = 0,
    kScalingMode_ScaleToFitWithBlackBorders = 1,
    kScalingMode_ChangeOutputSizeToMatchSource = 2,
    kScalingMode_ScaleToFill = 3,
    kScalingMode_StretchToFill = 5,
};
/// Whether the value is one of the five modes.
bool IsScalingMode(std::uint32_t inMode);

/// Margins cut from the source picture, in source pixels.
struct CropMargins {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    constexpr bool operator==(const CropMargins&) const = default;
};

/// The encoder's crop and source scaling.
class IStandardFilterSettings : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("0C9D5E2A-8F4B-4713-A6E1-3B7C2D9F5A84");

    virtual void SetCropEnabled(bool inEnabled) = 0;
    virtual bool GetCropEnabled() = 0;
    /// A value that is not one of the five modes is ignored.
    virtual void SetScalingMode(std::uint32_t inMode) = 0;
    virtual std::uint32_t GetScalingMode() = 0;
    /// Negative margins become 0.
    virtual void SetCropRect(std::int32_t inLeft, std::int32_t inTop, std::int32_t inRight, std::int32_t inBottom) = 0;
    virtual void GetCropRect(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight,
                             std::int32_t& outBottom) = 0;
};

} // namespace Vantry
