/*
 * Computes sizes, positions and split fractions from its arguments alone, without keeping any
 * state. Input that leaves nothing to show mostly yields zero sizes, while an empty optional tells
 * the caller to keep what it has. Times are plain tick counts here, and they become doubles only
 * for the division by the range or the bar.
 */
#include "PreviewGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace OrvoUI::PreviewGeometry {

double RoundHalfUp(double inValue)
{
    return std::floor(inValue + 0.5);
}

namespace {

std::uint64_t WholePixels(float inValue)
{
    // NaN, negative and absurd sizes count as empty.
    if (!(inValue >= 1) || inValue > float(std::numeric_limits<std::uint32_t>::max())) return 0;
    return std::uint64_t(inValue);
}

} // namespace

std::uint64_t FramePitch(float inWidth, std::uint32_t inBitsPerPixel)
{
    // Adding 3 before the division by 4 rounds up: 101 pixels of 24 bits are 303 bytes, which
    // become 304.
    return (WholePixels(inWidth) * inBitsPerPixel / 8 + 3) / 4 * 4;
}

std::size_t FrameBufferSize(float inWidth, float inHeight, std::uint32_t inBitsPerPixel)
{
    const std::uint64_t pitch = FramePitch(inWidth, inBitsPerPixel);
    const std::uint64_t rows = WholePixels(inHeight);
    // Dividing the limit by the pitch avoids a product that could overflow. A pitch of 7680 allows
    // 279620 rows.
    if (pitch == 0 || rows == 0 || rows > kMaxFrameBytes / pitch) return 0;
    return std::size_t(pitch * rows);
}

double ZoomScaleForValue(std::uint32_t inValue)
{
    static constexpr std::array<double, 10> kScales{0, 80000, 40000, 20000, 15000, 10000, 7500, 5000, 2500, 1000};
    return inValue < kScales.size() ? kScales[inValue] : 0;
}

std::optional<std::uint32_t> StepZoomValue(std::uint32_t inCurrent, bool inZoomIn)
{
    constexpr std::uint32_t kFit = 0, k800 = 1, k100 = 5, k10 = 9;
    // Values rise as the scale falls, so zooming in subtracts. From Fit, a step in gives 4 (150 %)
    // and a step out gives 6 (75 %).
    const std::uint32_t current = inCurrent == kFit ? k100 : inCurrent;
    if (current > k10) return std::nullopt;
    if (inZoomIn) return current == k800 ? std::nullopt : std::optional(current - 1);
    return current == k10 ? std::nullopt : std::optional(current + 1);
}

std::optional<RectF> FitImageRect(SizeF inView, SizeF inFrame, PixelAspect inAspect)
{
    if (inAspect.numerator == 0 || inAspect.denominator == 0) return std::nullopt;
    const RectF area{25, 25, inView.width - 50, inView.height - 50};
    if (area.width <= 0 || area.height <= 0 || inFrame.width <= 0 || inFrame.height <= 0) return RectF{};
    const double n = inAspect.numerator, d = inAspect.denominator;
    RectF image = area;
    // Tries the full width first and falls back to the full height if the picture is too tall. A
    // 1920 x 1080 frame with square pixels in an area of 960 x 360 would be 540 high, so it
    // becomes 640 x 360. The origin stays at 25, 25 either way.
    image.height = float(inFrame.height * double(area.width) * d / (inFrame.width * n));
    if (image.height > area.height) {
        image = area;
        image.width = float(inFrame.width * double(area.height) * n / (d * inFrame.height));
    }
    return image;
}

std::optional<SizeF> ZoomImageSize(SizeF inFrame, double inZoomScale, PixelAspect inAspect, float inScaleX,
                                   float inScaleY)
{
    if (inAspect.numerator == 0 || inAspect.denominator == 0) return std::nullopt;
    if (inScaleX <= 0 || inScaleY <= 0) return SizeF{};
    const double n = inAspect.numerator, d = inAspect.denominator;
    // Dividing by the display scale turns pixels into view units: 720 wide at 5000, aspect 2:1 and
    // scale 2 gives 360.
    return SizeF{float(inFrame.width * inZoomScale * n / (d * 10000.0 * inScaleX)),
                 float(inFrame.height * inZoomScale / (10000.0 * inScaleY))};
}

SizeF ContentSizeFor(SizeF inImage, SizeF inView)
{
    return {std::max(std::ceil(inImage.width) + 40, inView.width),
            std::max(std::ceil(inImage.height) + 40, inView.height)};
}

HandlePositions WorkAreaPositions(std::int64_t inIn, std::int64_t inOut, std::int64_t inStart, std::int64_t inEnd,
                                  double inBarX, double inBarWidth, bool inWholePixels)
{
    if (inStart >= inEnd) return {inBarX, inBarX + inBarWidth};
    const double length = double(inEnd - inStart);
    double in = double(inIn - inStart) / length * inBarWidth;
    // The out point is measured back from the right end, so rounding its distance up moves it
    // left, just as floor does the in point. On a bar of 100 at 0 for 0 to 300, in 50 and out 200
    // land on 16 and 66.
    double out = double(inEnd - inOut) / length * inBarWidth;
    if (inWholePixels) {
        in = std::floor(in);
        out = std::ceil(out);
    }
    return {inBarX + in, inBarX + inBarWidth - out};
}

std::optional<std::int64_t> TimeAtBarPosition(double inX, std::int64_t inStart, std::int64_t inEnd, double inBarX,
                                              double inBarWidth)
{
    // Written as a negation so that NaN is refused as well.
    if (!(inBarWidth > 0)) return std::nullopt;
    // The pointer is not clamped here, so an x outside the bar gives a time outside the range;
    // WorkAreaCapture clamps first. On a bar of 200 at 11, x 61 in 0 to 1000 gives 250.
    return inStart + std::int64_t(double(inEnd - inStart) * (inX - inBarX) / inBarWidth);
}

std::optional<float> DraggedSplitFraction(float inWidth, float inStartFraction, float inDeltaX,
                                          float inPreviewMinimumWidth)
{
    if (!(inWidth > 0)) return std::nullopt;
    const float wanted = (inWidth * inStartFraction + inDeltaX) / inWidth;
    const float upper = (inWidth - kSettingsMinimumWidth) / inWidth;
    const float lower = (inPreviewMinimumWidth + kDividerWidth) / inWidth;
    // The outer max makes the preview's minimum win. With a minimum of 466, a width of 1000 limits
    // the fraction to 0.47 to 0.53; at 900 the limits cross and the result is 470 / 900.
    return std::max(lower, std::min(upper, wanted));
}

std::optional<float> ResizedSplitFraction(float inWidth, float inRightWidth, float inPreviewMinimumWidth)
{
    if (!(inWidth > 0)) return std::nullopt;
    // A settings side of 480 in a width of 1000 gives 0.52, which lies within the same limits and
    // is kept.
    return std::max((inPreviewMinimumWidth + kDividerWidth) / inWidth,
                    std::min((inWidth - kSettingsMinimumWidth) / inWidth, 1 - inRightWidth / inWidth));
}

} // namespace OrvoUI::PreviewGeometry
