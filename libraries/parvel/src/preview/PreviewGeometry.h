#pragma once

#include "kesui/ui/Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>

/// The arithmetic of the preview pane, apart from any drawing: frame buffers, fitting and zooming a frame, zoom
/// steps, the work-area handles of the timeline and the limits of the window's splitter.
namespace OrvoUI::PreviewGeometry {

using kesui::ui::RectF;
using kesui::ui::SizeF;

/// Floor(v + 0.5): halves go up, also below zero.
double RoundHalfUp(double inValue);

/// Bytes of one buffer row: width x bits / 8, rounded up to a multiple of 4.
std::uint64_t FramePitch(float inWidth, std::uint32_t inBitsPerPixel);
/// Bytes of a whole buffer; 0 when the frame is empty or too large to hold (more than kMaxFrameBytes).
std::size_t FrameBufferSize(float inWidth, float inHeight, std::uint32_t inBitsPerPixel);
inline constexpr std::uint64_t kMaxFrameBytes = std::uint64_t(1) << 31;

/// The zoom popup's values: 0 Fit, 1 800 % ... 9 10 %. Scale in ten-thousandths (10000 is 100 %); 0 for Fit and
/// for unknown values.
double ZoomScaleForValue(std::uint32_t inValue);
/// One zoom step from the popup's value, Fit counting as 100 %; empty where the step keeps the value.
std::optional<std::uint32_t> StepZoomValue(std::uint32_t inCurrent, bool inZoomIn);

struct PixelAspect {
    std::uint32_t numerator = 1;
    std::uint32_t denominator = 1;
    bool operator==(const PixelAspect&) const = default;
};

/// The size of the picture fitted into a view of (W, H) with a margin of 25 on every side, keeping the displayed
/// aspect (frame width x n) : (frame height x d). Zero when the view leaves no room; empty when a component of the
/// pixel aspect is 0 (the previous picture size stays).
std::optional<RectF> FitImageRect(SizeF inView, SizeF inFrame, PixelAspect inAspect);
/// The size of the picture at a zoom scale (ten-thousandths) on a display of scale (sx, sy); the pixel aspect
/// widens or narrows the picture, never changes its height.
std::optional<SizeF> ZoomImageSize(SizeF inFrame, double inZoomScale, PixelAspect inAspect, float inScaleX,
                                   float inScaleY);
/// The scroll content for a picture: at least the view, and the picture with 40 to spare.
SizeF ContentSizeFor(SizeF inImage, SizeF inView);

/// Where the in and out points of the work area sit on a bar (x, width); both bar ends when the range is empty.
struct HandlePositions {
    double in = 0;
    double out = 0;
};
HandlePositions WorkAreaPositions(std::int64_t inIn, std::int64_t inOut, std::int64_t inStart, std::int64_t inEnd,
                                  double inBarX, double inBarWidth, bool inWholePixels);
/// The time at a pointer x on the bar; empty when the bar has no width (nothing moves then).
std::optional<std::int64_t> TimeAtBarPosition(double inX, std::int64_t inStart, std::int64_t inEnd, double inBarX,
                                              double inBarWidth);

/// The window's splitter keeps the settings side at least kSettingsMinimumWidth wide and the preview at least its
/// minimum width (the lower limit wins when the two cross).
inline constexpr float kSettingsMinimumWidth = 470;
inline constexpr float kDividerWidth = 4;
/// The split fraction for a divider drag of inDeltaX from inStartFraction; empty when the splitter has no width.
std::optional<float> DraggedSplitFraction(float inWidth, float inStartFraction, float inDeltaX,
                                          float inPreviewMinimumWidth);
/// The split fraction after a resize that keeps the settings side inRightWidth wide where it can.
std::optional<float> ResizedSplitFraction(float inWidth, float inRightWidth, float inPreviewMinimumWidth);

} // namespace OrvoUI::PreviewGeometry
