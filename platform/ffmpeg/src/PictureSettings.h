#pragma once

#include "Ticks.h"

#include <cstdint>
#include <string>

namespace OrvoFFmpeg {

inline bool operator==(AVRational inLeft, AVRational inRight)
{
    return inLeft.num == inRight.num && inLeft.den == inRight.den;
}

/// How the (cropped) source fits into the output frame. The values are those kept in presets.
enum class ScalingMode : std::uint32_t {
    Fit = 0,            ///< the cropped picture, whole, black where the aspects differ
    FitWithBorders = 1, ///< the whole source fitted, with the cropped margins black
    MatchSource = 2,    ///< the output takes the cropped picture's size
    Fill = 3,           ///< the cropped picture covers the frame; what sticks out is cut off
    Stretch = 5,        ///< the cropped picture takes the frame's size, whatever its aspect
};

/// How output frames are made when the output rate differs from the source's.
enum class TimeInterpolation : std::uint32_t { FrameSampling = 0, FrameBlending = 1, OpticalFlow = 2 };

struct CropMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const CropMargins&) const = default;
};

/// Where an overlaid image sits.
enum class OverlayPlace : std::uint32_t { Centre = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

struct EffectSettings {
    double blurRadius = 0.0; ///< Gaussian blur, in output pixels; 0 is off
    bool timecode = false;   ///< burn the output time code into the picture
    bool timecodeAtTop = false;
    double timecodeOpacity = 1.0;
    std::u16string overlayImage; ///< empty: no overlay
    OverlayPlace overlayPlace = OverlayPlace::BottomRight;
    double overlayOpacity = 1.0;

    bool operator==(const EffectSettings&) const = default;
};

/// Everything that makes the output picture from a source picture. The output preview and the writer are both
/// made from one of these, so the Output tab shows what is written.
struct PictureSettings {
    bool cropEnabled = false;
    CropMargins crop;
    ScalingMode scaling = ScalingMode::Fit;
    int width = 0;                ///< 0: the source's
    int height = 0;               ///< 0: the source's
    AVRational pixelAspect{0, 0}; ///< 0:0 the source's
    AVRational frameRate{0, 0};   ///< 0:0 the source's
    TimeInterpolation interpolation = TimeInterpolation::FrameSampling;
    bool alpha = false;          ///< keep the source's transparency
    bool evenSize = false;       ///< the encoder needs an even width and height (chroma subsampling)
    bool maximumQuality = false; ///< the slower, sharper scaler
    bool alphaOnly = false;      ///< the picture is the source's transparency, as grey (white where it has none)
    EffectSettings effects;
    Ticks startTimecode = 0; ///< the time code of the first output frame
    bool dropFrame = false;

    bool operator==(const PictureSettings&) const = default;
};

} // namespace OrvoFFmpeg
