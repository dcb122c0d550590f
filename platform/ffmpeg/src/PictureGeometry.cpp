/*
 * Works out in whole pixels how a source picture is cropped, scaled, cut and padded into the
 * output frame. LayoutPicture goes in that order, each stage using the sizes of the one before,
 * and measures widths in output pixels so that differing pixel aspects are corrected. The result
 * is a plain value without side effects.
 */
#include "PictureGeometry.h"

#include <algorithm>
#include <cmath>

namespace OrvoFFmpeg {

namespace {

// Rounds to the nearest pixel but never below 1, so a very thin picture does not vanish.
int Round(double inValue)
{
    return std::max(1, int(std::floor(inValue + 0.5)));
}

bool Valid(AVRational inRatio)
{
    return inRatio.num > 0 && inRatio.den > 0;
}

} // namespace

void MatchSourceSize(int inCroppedWidth, int inCroppedHeight, AVRational inSourceAspect, AVRational inOutputAspect,
                     int& outWidth, int& outHeight)
{
    // A source 1440 wide with pixels of 4/3 becomes 1920 wide with square pixels; the height
    // stays.
    const double ratio = av_q2d(inSourceAspect) / av_q2d(inOutputAspect);
    outWidth = int(double(inCroppedWidth) * ratio + 0.5);
    outHeight = inCroppedHeight;
}

PictureLayout LayoutPicture(int inSourceWidth, int inSourceHeight, AVRational inSourceAspect,
                            const PictureSettings& inSettings)
{
    PictureLayout layout;
    const AVRational sourceAspect = Valid(inSourceAspect) ? inSourceAspect : AVRational{1, 1};
    layout.outputAspect = Valid(inSettings.pixelAspect) ? inSettings.pixelAspect : sourceAspect;

    CropMargins crop;
    if (inSettings.cropEnabled) {
        crop = inSettings.crop;
        // Left and top are limited first, right and bottom to what remains, so at least one pixel
        // survives: with a width of 100, left 120 and right 30 become 99 and 0. The source must be
        // at least 1x1.
        crop.left = std::clamp(crop.left, 0, inSourceWidth - 1);
        crop.top = std::clamp(crop.top, 0, inSourceHeight - 1);
        crop.right = std::clamp(crop.right, 0, inSourceWidth - crop.left - 1);
        crop.bottom = std::clamp(crop.bottom, 0, inSourceHeight - crop.top - 1);
    }
    layout.cropX = crop.left;
    layout.cropY = crop.top;
    layout.cropWidth = inSourceWidth - crop.left - crop.right;
    layout.cropHeight = inSourceHeight - crop.top - crop.bottom;

    // A missing size in the settings also means following the source.
    const bool followSource =
        inSettings.scaling == ScalingMode::MatchSource || inSettings.width <= 0 || inSettings.height <= 0;
    if (followSource) {
        MatchSourceSize(layout.cropWidth, layout.cropHeight, sourceAspect, layout.outputAspect, layout.outputWidth,
                        layout.outputHeight);
    } else {
        layout.outputWidth = inSettings.width;
        layout.outputHeight = inSettings.height;
    }
    if (inSettings.evenSize) {
        // Rounds down, so 1279 becomes 1278, but not below 2.
        layout.outputWidth = std::max(2, layout.outputWidth / 2 * 2);
        layout.outputHeight = std::max(2, layout.outputHeight / 2 * 2);
    }
    const double frameWidth = layout.outputWidth;
    const double frameHeight = layout.outputHeight;
    // Source pixels measured in output pixels: the width changes with the two pixel aspects.
    const double widthScale = av_q2d(sourceAspect) / av_q2d(layout.outputAspect);
    const double croppedWidth = layout.cropWidth * widthScale;
    const double croppedHeight = layout.cropHeight;

    // A frame that follows the source already has its proportions, so the picture just fills it.
    ScalingMode mode = followSource ? ScalingMode::Stretch : inSettings.scaling;
    // Without a crop there are no borders to keep, and the result is a plain fit.
    if (mode == ScalingMode::FitWithBorders && !inSettings.cropEnabled) mode = ScalingMode::Fit;
    switch (mode) {
    case ScalingMode::Fit:
    case ScalingMode::Fill: {
        // For 1920x1080 in 1280x1024 with square pixels, Fit scales by 0.667 to 1280x720, and Fill
        // by 0.948 to 1820x1024.
        const double fit = std::min(frameWidth / croppedWidth, frameHeight / croppedHeight);
        const double fill = std::max(frameWidth / croppedWidth, frameHeight / croppedHeight);
        const double scale = mode == ScalingMode::Fit ? fit : fill;
        layout.scaledWidth = Round(croppedWidth * scale);
        layout.scaledHeight = Round(croppedHeight * scale);
        if (mode == ScalingMode::Fit) {
            layout.scaledWidth = std::min(layout.scaledWidth, layout.outputWidth);
            layout.scaledHeight = std::min(layout.scaledHeight, layout.outputHeight);
        }
        break;
    }
    case ScalingMode::FitWithBorders: {
        // The scale comes from the uncropped picture, so the rest stays in its place and the
        // cropped edges turn into borders. Cropping 240 on the left of 1920x1080 for a 1280x720
        // frame leaves 1120x720 at padX 160.
        const double fullWidth = inSourceWidth * widthScale;
        const double scale = std::min(frameWidth / fullWidth, frameHeight / double(inSourceHeight));
        layout.scaledWidth = Round(croppedWidth * scale);
        layout.scaledHeight = Round(croppedHeight * scale);
        const int left = int(std::floor((frameWidth - fullWidth * scale) / 2 + 0.5));
        const int top = int(std::floor((frameHeight - inSourceHeight * scale) / 2 + 0.5));
        layout.padX = left + int(std::floor(layout.cropX * widthScale * scale + 0.5));
        layout.padY = top + int(std::floor(layout.cropY * scale + 0.5));
        break;
    }
    default:
        layout.scaledWidth = layout.outputWidth;
        layout.scaledHeight = layout.outputHeight;
        break;
    }
    layout.visibleWidth = std::min(layout.scaledWidth, layout.outputWidth);
    layout.visibleHeight = std::min(layout.scaledHeight, layout.outputHeight);
    // What overhangs is cut equally on both sides: 1820 in 1280 gives 270.
    layout.cutX = (layout.scaledWidth - layout.visibleWidth) / 2;
    layout.cutY = (layout.scaledHeight - layout.visibleHeight) / 2;
    if (mode != ScalingMode::FitWithBorders) {
        layout.padX = (layout.outputWidth - layout.visibleWidth) / 2;
        layout.padY = (layout.outputHeight - layout.visibleHeight) / 2;
    }
    // Size and position are rounded separately and may together pass the edge by a pixel; the
    // limit keeps the picture inside the frame.
    layout.padX = std::clamp(layout.padX, 0, layout.outputWidth - layout.visibleWidth);
    layout.padY = std::clamp(layout.padY, 0, layout.outputHeight - layout.visibleHeight);
    return layout;
}

} // namespace OrvoFFmpeg
