/*
 * Holds one encoder's crop and scaling behind IStandardFilterSettings; the setters that check
 * their input are defined in the source file.
 */
#pragma once

#include "Vantry/StandardFilterSettings.h"

#include <algorithm>

namespace Vantry::detail {

/// The crop and scaling of one encoder.
class StandardFilterSettings final : public Tov::UnknownImpl<IStandardFilterSettings>
{
public:
    void SetCropEnabled(bool inEnabled) override { mCropEnabled = inEnabled; }
    bool GetCropEnabled() override { return mCropEnabled; }
    void SetScalingMode(std::uint32_t inMode) override;
    std::uint32_t GetScalingMode() override { return mScalingMode; }
    void SetCropRect(std::int32_t inLeft, std::int32_t inTop, std::int32_t inRight, std::int32_t inBottom) override;
    void GetCropRect(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight,
                     std::int32_t& outBottom) override;

    // Gives the margins even while cropping is off, so a caller has to ask GetCropEnabled as well.
    CropMargins GetMargins() const { return mCrop; }

private:
    bool mCropEnabled = false;
    // Starts on a mode that SetScalingMode would accept.
    std::uint32_t mScalingMode = kScalingMode_ScaleToFit;
    CropMargins mCrop;
};

} // namespace Vantry::detail
