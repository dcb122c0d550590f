/*
 * Works out where a crop rectangle may lie, using pure functions that share no state. FrameToView
 * gives the transform with which HitTest lays the crop on the view and picks a zone. DragCandidate
 * turns that zone and the pointer into a raw rectangle, which can be too small or even of negative
 * width. ConstrainCropRect repairs such a rectangle by comparing it with the old one to learn
 * which edges moved. The margin functions translate between rectangles and distances from the
 * frame's edges.
 */
#include "CropGeometry.h"

#include <algorithm>
#include <cmath>

namespace OrvoUI::CropGeometry {

using PreviewGeometry::RoundHalfUp;

namespace {

/// Keeps a span at least 40 long; false refuses the change.
bool KeepMinimum(float inOldStart, float inOldLength, float& ioStart, float& ioLength, float inFrameLength)
{
    if (ioLength >= kMinimumSize) return true;
    // The far edge was dragged, so the span grows away from its fixed start. In a 720 frame a span
    // from 300 of length 10 becomes 300 to 340.
    if (ioStart == inOldStart && std::trunc(inFrameLength) > ioStart + kMinimumSize) {
        ioLength = kMinimumSize;
        return true;
    }
    const float end = ioStart + ioLength;
    // Here only a moved start can be mended, which needs the old end to be exactly unchanged. An
    // old span 100 to 200 dragged to 190 to 200 becomes 160 to 200.
    if (end != inOldStart + inOldLength) return false;
    if (end - kMinimumSize <= 0) return false;
    ioStart = end - kMinimumSize;
    ioLength = kMinimumSize;
    return true;
}

} // namespace

RectF RoundEdges(const RectF& inRect)
{
    return RectF::FromEdges(float(RoundHalfUp(inRect.left)), float(RoundHalfUp(inRect.top)),
                            float(RoundHalfUp(inRect.Right())), float(RoundHalfUp(inRect.Bottom())));
}

// Runs in a fixed order: minimum size, cut to the frame, ratio, second cut, minimum again,
// rounding. The edges are compared with inOld for exact equality, so an edge that was not dragged
// must come in with its old value, or the wrong corner is held.
RectF ConstrainCropRect(const RectF& inOld, const RectF& inNew, SizeF inFrame, PreviewGeometry::PixelAspect inAspect,
                        Ratio inRatio, bool inCentre)
{
    const float W = inFrame.width, H = inFrame.height;
    float x = inNew.left, y = inNew.top, w = inNew.width, h = inNew.height;
    if (!KeepMinimum(inOld.left, inOld.width, x, w, W)) return inOld;
    if (!KeepMinimum(inOld.top, inOld.height, y, h, H)) return inOld;

    // Cut to the frame, the edges inside it staying where they are.
    const auto intoFrame = [&] {
        if (x < 0) w += x, x = 0;
        if (y < 0) h += y, y = 0;
        if (x + w > W) w = W - x;
        if (y + h > H) h = H - y;
    };
    intoFrame();

    if (!inRatio.IsNone() && inAspect.numerator > 0 && inAspect.denominator > 0) {
        // Width over height in source pixels: a 4:3 ratio with a 2:1 pixel aspect gives 4 / 6, so
        // a crop 300 high is about 200 wide.
        const float f = float(std::uint32_t(inRatio.numerator) * inAspect.denominator) /
                        float(std::uint32_t(inRatio.denominator) * inAspect.numerator);
        const float ox = inOld.left, oy = inOld.top, oR = inOld.Right(), oB = inOld.Bottom();
        const float Wt = std::trunc(W), Ht = std::trunc(H);
        float fw, fh;
        // An unchanged width means the height was dragged and leads; otherwise the width leads,
        // also when both changed.
        if (w == inOld.width) {
            fw = h * f + 0.5f, fh = h;
        } else {
            fh = w / f + 0.5f, fw = w;
        }
        if (x != ox && y + h != oB) { // the left and the bottom moved: the top-right corner stays
            // Where the fitted size runs past the frame, the side that overflows is limited to the
            // room beside the fixed corner and the other side is derived again from the ratio. The
            // other three corners work alike.
            if (oR - fw < 0)
                fw = oR, fh = oR / f + 0.5f;
            else if (oy + fh > Ht)
                fh = H - oy, fw = fh * f + 0.5f;
            x = oR - fw, y = oy;
        } else if (x + w != oR && y != oy) { // the right and the top moved: the bottom-left corner stays
            if (ox + fw > Wt)
                fw = W - ox, fh = fw / f + 0.5f;
            else if (oB - fh < 0)
                fh = oB, fw = oB * f + 0.5f;
            x = ox, y = oB - fh;
        } else if (x == ox && y == oy) { // the top-left corner stays
            if (ox + fw > Wt)
                fw = W - ox, fh = fw / f + 0.5f;
            else if (oy + fh > Ht)
                fh = H - oy, fw = fh * f + 0.5f;
            x = ox, y = oy;
        } else { // the bottom-right corner stays
            if (oR - fw < 0)
                fw = oR, fh = fw / f + 0.5f;
            else if (oB - fh < 0)
                fh = oB, fw = fh * f + 0.5f;
            x = oR - fw, y = oB - fh;
        }
        w = fw, h = fh;
        // Centring replaces the anchored position but keeps the size, and it takes effect only
        // together with a ratio.
        if (inCentre) {
            x = float(RoundHalfUp((W - w) / 2));
            y = float(RoundHalfUp((H - h) / 2));
        }
        // The fit rounds a side up by half a pixel, which on a frame of the ratio itself leaves the frame.
        intoFrame();
    }
    // The ratio can push a side below the minimum again: at 16:9 a dragged width of 60 gives a
    // height of 34.25, and the old rectangle comes back.
    if (w < kMinimumSize || h < kMinimumSize) return inOld;
    return RoundEdges({x, y, w, h});
}

Transform FrameToView(const RectF& inContent, SizeF inImage, SizeF inFrame)
{
    // An empty frame gets scale 0 instead of a division by zero; such a transform has no usable
    // Inverse.
    const float sx = inFrame.width > 0 ? inImage.width / inFrame.width : 0;
    const float sy = inFrame.height > 0 ? inImage.height / inFrame.height : 0;
    return {inContent.left + (inContent.width - inImage.width) / 2,
            inContent.top + (inContent.height - inImage.height) / 2, sx, sy};
}

// The handles form a band from 8 outside the crop's edge to 7 inside it, measured in view units,
// so they keep their size at every zoom. With the left edge at 100 the band covers 92 to 107.
Zone HitTest(PointF inViewPoint, const RectF& inCrop, const Transform& inFrameToView, SizeF inImage)
{
    if (std::fabs(inImage.width) < 0.000001f || std::fabs(inImage.height) < 0.000001f) return kZone_None;
    const RectF r = inFrameToView.Apply(inCrop);
    const RectF outer = r.Inset(-8, -8);
    if (outer.width <= 0 || outer.height <= 0 || !outer.Contains(inViewPoint)) return kZone_None;
    const RectF inner = r.Inset(7, 7);
    if (inner.width > 0 && inner.height > 0 && inner.Contains(inViewPoint)) return kZone_Inside;
    const float px = inViewPoint.x, py = inViewPoint.y;
    const bool nearL = std::fabs(px - outer.left) < 16, nearR = std::fabs(outer.Right() - px) < 16;
    const bool nearT = std::fabs(outer.top - py) < 16, nearB = std::fabs(outer.Bottom() - py) < 16;
    // Corners go before sides, because a point near a corner is near two sides as well.
    if (nearT && nearL) return kZone_TopLeft;
    if (nearT && nearR) return kZone_TopRight;
    if (nearB && nearL) return kZone_BottomLeft;
    if (nearB && nearR) return kZone_BottomRight;
    if (nearL) return kZone_Left;
    if (nearT) return kZone_Top;
    if (nearR) return kZone_Right;
    if (nearB) return kZone_Bottom;
    return kZone_None;
}

RectF DragCandidate(Zone inZone, const RectF& inStart, const RectF& inCurrent, PointF inPointer, PointF inLast,
                    SizeF inFrame)
{
    RectF c = inStart;
    const auto moveLeft = [&] { c.left = inPointer.x, c.width = inStart.Right() - inPointer.x; };
    const auto moveTop = [&] { c.top = inPointer.y, c.height = inStart.Bottom() - inPointer.y; };
    const auto moveRight = [&] { c.width = inPointer.x - inStart.left; };
    const auto moveBottom = [&] { c.height = inPointer.y - inStart.top; };
    switch (inZone) {
    case kZone_Inside:
        // A move adds the step since the last pointer to the current rectangle, while the edge
        // zones start again from the rectangle at the press, so their rounding does not add up.
        c = inCurrent;
        c.left += std::ceil(inPointer.x - inLast.x);
        c.top += std::ceil(inPointer.y - inLast.y);
        c.left = std::min(std::max(c.left, 0.f), inFrame.width - c.width);
        c.top = std::min(std::max(c.top, 0.f), inFrame.height - c.height);
        break;
    case kZone_Left: moveLeft(); break;
    case kZone_Top: moveTop(); break;
    case kZone_Right: moveRight(); break;
    case kZone_Bottom: moveBottom(); break;
    case kZone_TopLeft: moveLeft(), moveTop(); break;
    case kZone_TopRight: moveTop(), moveRight(); break;
    case kZone_BottomLeft: moveLeft(), moveBottom(); break;
    case kZone_BottomRight: moveRight(), moveBottom(); break;
    case kZone_None: break;
    }
    return c;
}

bool LiesInside(const RectF& inRect, SizeF inFrame)
{
    return inRect.left >= 0 && inRect.top >= 0 && inRect.Right() <= inFrame.width && inRect.Bottom() <= inFrame.height;
}

Margins MarginsFromRect(const RectF& inRect, SizeF inFrame)
{
    // Rounds outward, so the margins do not cut into a partly covered pixel: a right edge at
    // 1800.2 in a 1920 frame leaves a margin of 119.
    return {std::int32_t(std::floor(inRect.left)), std::int32_t(std::floor(inRect.top)),
            std::int32_t(inFrame.width - std::ceil(inRect.Right())),
            std::int32_t(inFrame.height - std::ceil(inRect.Bottom()))};
}

RectF RectFromMargins(const Margins& inMargins, SizeF inFrame)
{
    return {float(inMargins.left), float(inMargins.top), inFrame.width - float(inMargins.right) - float(inMargins.left),
            inFrame.height - float(inMargins.top) - float(inMargins.bottom)};
}

} // namespace OrvoUI::CropGeometry
