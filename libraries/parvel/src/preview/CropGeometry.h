#pragma once

#include "PreviewGeometry.h"

#include <cstdint>

/// The arithmetic of the crop rectangle: its constraints, the zones of its handles and the steps of a drag. All
/// rectangles are (x, y, width, height) in source pixels unless said otherwise.
namespace OrvoUI::CropGeometry {

using kesui::ui::PointF;
using kesui::ui::RectF;
using kesui::ui::SizeF;

struct Ratio {
    std::int32_t numerator = -1000;
    std::int32_t denominator = -1000;
    bool IsNone() const { return numerator <= 0 || denominator <= 0; }
    bool operator==(const Ratio&) const = default;
};
inline constexpr Ratio kNoRatio{};
inline constexpr float kMinimumSize = 40;

/// The new rectangle made to fit: at least 40 x 40, inside the frame, in the ratio (in source pixels, after the
/// pixel aspect) anchored at the corner that did not move, optionally centred, edges on whole pixels. A rectangle
/// that cannot be made to fit gives the old one back.
RectF ConstrainCropRect(const RectF& inOld, const RectF& inNew, SizeF inFrame, PreviewGeometry::PixelAspect inAspect,
                        Ratio inRatio, bool inCentre);

/// Each edge rounded to a whole pixel on its own.
RectF RoundEdges(const RectF& inRect);

enum Zone : std::uint32_t {
    kZone_None = 0,
    kZone_Inside = 1,
    kZone_Left = 2,
    kZone_Top = 3,
    kZone_Right = 4,
    kZone_Bottom = 5,
    kZone_TopLeft = 6,
    kZone_TopRight = 7,
    kZone_BottomLeft = 8,
    kZone_BottomRight = 9,
};

/// view = translation + scale x frame.
struct Transform {
    float tx = 0, ty = 0, sx = 1, sy = 1;
    PointF Apply(PointF inFrame) const { return {tx + sx * inFrame.x, ty + sy * inFrame.y}; }
    RectF Apply(const RectF& inFrame) const
    {
        return {tx + sx * inFrame.left, ty + sy * inFrame.top, sx * inFrame.width, sy * inFrame.height};
    }
    Transform Inverse() const { return {-tx / sx, -ty / sy, 1 / sx, 1 / sy}; }
};

/// The frame's transform into the view: the picture of size inImage is centred in the content rectangle.
Transform FrameToView(const RectF& inContent, SizeF inImage, SizeF inFrame);
/// The zone under a point of the view; none when the picture has (nearly) no size.
Zone HitTest(PointF inViewPoint, const RectF& inCrop, const Transform& inFrameToView, SizeF inImage);

/// One step of a drag of the zone: the rectangle that the pointer asks for. inPointer is the pointer in frame
/// pixels, rounded and limited to the frame; inLast the pointer of the last applied step; inStart the rectangle at
/// the press; inCurrent the rectangle now.
RectF DragCandidate(Zone inZone, const RectF& inStart, const RectF& inCurrent, PointF inPointer, PointF inLast,
                    SizeF inFrame);
bool LiesInside(const RectF& inRect, SizeF inFrame);

/// Crop margins (left, top, right, bottom) for a rectangle on a frame of the size.
struct Margins {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Margins&) const = default;
};
Margins MarginsFromRect(const RectF& inRect, SizeF inFrame);
RectF RectFromMargins(const Margins& inMargins, SizeF inFrame);

} // namespace OrvoUI::CropGeometry
