#include "CropGeometry.h"
#include "PreviewGeometry.h"

#include <gtest/gtest.h>

#include <limits>

using namespace OrvoUI;
using kesui::ui::PointF;
using kesui::ui::RectF;
using kesui::ui::SizeF;

TEST(PreviewGeometry, BufferPitchAndSizeAreSafe)
{
    EXPECT_EQ(PreviewGeometry::FramePitch(1920, 32), 7680u);
    EXPECT_EQ(PreviewGeometry::FramePitch(721, 24), 2164u);
    EXPECT_EQ(PreviewGeometry::FrameBufferSize(1920, 1080, 32), 7680u * 1080u);
    EXPECT_EQ(PreviewGeometry::FrameBufferSize(3840, 2160, 32), 3840u * 4u * 2160u);
    // Sizes whose product leaves 32 bits, or that are empty or not numbers, give no buffer rather than a short one.
    EXPECT_EQ(PreviewGeometry::FrameBufferSize(70000, 70000, 32), 0u);
    EXPECT_EQ(PreviewGeometry::FrameBufferSize(4e9f, 4e9f, 32), 0u);
    EXPECT_EQ(PreviewGeometry::FrameBufferSize(0, 1080, 32), 0u);
    EXPECT_EQ(PreviewGeometry::FrameBufferSize(std::numeric_limits<float>::quiet_NaN(), 10, 32), 0u);
    EXPECT_EQ(PreviewGeometry::FrameBufferSize(1920, 1080, 0), 0u);
}

TEST(PreviewGeometry, FitKeepsTheDisplayedAspect)
{
    const auto corrected = PreviewGeometry::FitImageRect({1000, 600}, {720, 480}, {10, 11});
    ASSERT_TRUE(corrected);
    EXPECT_FLOAT_EQ(corrected->height, 550);
    EXPECT_NEAR(corrected->width, 750, 0.01);
    const auto square = PreviewGeometry::FitImageRect({1000, 600}, {720, 480}, {1, 1});
    EXPECT_FLOAT_EQ(square->width, 825);
    EXPECT_FLOAT_EQ(square->height, 550);
    EXPECT_EQ(PreviewGeometry::ContentSizeFor(square->Size(), {1000, 600}), (SizeF{1000, 600}));
    // No room, and a zero aspect component (which keeps the previous picture).
    EXPECT_EQ(*PreviewGeometry::FitImageRect({50, 600}, {720, 480}, {1, 1}), RectF{});
    EXPECT_FALSE(PreviewGeometry::FitImageRect({1000, 600}, {720, 480}, {0, 11}));
}

TEST(PreviewGeometry, ZoomWidensWithThePixelAspect)
{
    const auto size = PreviewGeometry::ZoomImageSize({720, 480}, PreviewGeometry::ZoomScaleForValue(5), {10, 11}, 1, 1);
    EXPECT_NEAR(size->width, 654.545, 0.01);
    EXPECT_FLOAT_EQ(size->height, 480);
    const SizeF content = PreviewGeometry::ContentSizeFor(*size, {300, 300});
    EXPECT_EQ(content, (SizeF{695, 520}));
    EXPECT_DOUBLE_EQ(PreviewGeometry::ZoomScaleForValue(1), 80000);
    EXPECT_DOUBLE_EQ(PreviewGeometry::ZoomScaleForValue(9), 1000);
}

TEST(PreviewGeometry, ZoomSteps)
{
    struct Case {
        std::uint32_t from;
        bool in;
        std::optional<std::uint32_t> to;
    };
    for (const Case& c : {Case{0, true, 4}, Case{0, false, 6}, Case{5, true, 4}, Case{1, true, std::nullopt},
                          Case{1, false, 2}, Case{9, false, std::nullopt}, Case{9, true, 8}, Case{3, true, 2},
                          Case{7, false, 8}, Case{12, true, std::nullopt}})
        EXPECT_EQ(PreviewGeometry::StepZoomValue(c.from, c.in), c.to) << c.from << " " << c.in;
}

TEST(PreviewGeometry, WorkAreaHandlesAndBarTimes)
{
    const auto empty = PreviewGeometry::WorkAreaPositions(5, 5, 10, 10, 20, 200, true);
    EXPECT_EQ(empty.in, 20);
    EXPECT_EQ(empty.out, 220);
    const auto half = PreviewGeometry::WorkAreaPositions(25, 75, 0, 100, 0, 200, false);
    EXPECT_EQ(half.in, 50);
    EXPECT_EQ(half.out, 150);
    EXPECT_EQ(PreviewGeometry::TimeAtBarPosition(100, 0, 1000, 0, 200), 500);
    // A bar of no width moves nothing.
    EXPECT_FALSE(PreviewGeometry::TimeAtBarPosition(100, 0, 1000, 0, 0));
}

TEST(PreviewGeometry, SplitterLimits)
{
    // 1145 wide, a pane that needs 466: the divider stays between 470 and 675 from the left.
    EXPECT_FLOAT_EQ(*PreviewGeometry::DraggedSplitFraction(1145, 0.5f, 1000, 466) * 1145, 675);
    EXPECT_FLOAT_EQ(*PreviewGeometry::DraggedSplitFraction(1145, 0.5f, -1000, 466) * 1145, 470);
    // A pane that needs more than the width allows wins over the settings side.
    EXPECT_FLOAT_EQ(*PreviewGeometry::DraggedSplitFraction(800, 0.5f, -1000, 500) * 800, 504);
    EXPECT_FALSE(PreviewGeometry::DraggedSplitFraction(0, 0.5f, 10, 466));
    EXPECT_FALSE(PreviewGeometry::ResizedSplitFraction(0, 470, 466));
    EXPECT_FLOAT_EQ(*PreviewGeometry::ResizedSplitFraction(1200, 500, 466), 700.f / 1200);
}

namespace {

constexpr SizeF kHD{1920, 1080};
constexpr PreviewGeometry::PixelAspect kSquare{1, 1};

} // namespace

TEST(CropGeometry, MinimumSizeAndFrameEdges)
{
    const RectF start{100, 100, 400, 300};
    // The right edge dragged to 10 past the left: 40 wide.
    EXPECT_EQ(CropGeometry::ConstrainCropRect(start, {100, 100, 10, 300}, kHD, kSquare, CropGeometry::kNoRatio, false),
              (RectF{100, 100, 40, 300}));
    // The left edge past the right: 40 wide, ending at the right edge.
    EXPECT_EQ(CropGeometry::ConstrainCropRect(start, {520, 100, -20, 300}, kHD, kSquare, CropGeometry::kNoRatio, false),
              (RectF{460, 100, 40, 300}));
    // ... unless it would start at or before 0.
    const RectF narrow{0, 0, 40, 300};
    EXPECT_EQ(CropGeometry::ConstrainCropRect(narrow, {30, 0, 10, 300}, kHD, kSquare, CropGeometry::kNoRatio, false),
              narrow);
    // Outside the frame it is cut to the frame.
    EXPECT_EQ(CropGeometry::ConstrainCropRect(start, {-50, 100, 450, 300}, kHD, kSquare, CropGeometry::kNoRatio, false),
              (RectF{0, 100, 400, 300}));
}

TEST(CropGeometry, RatiosAnchorAndCentre)
{
    const RectF full{0, 0, 1920, 1080};
    EXPECT_EQ(CropGeometry::ConstrainCropRect(full, full, kHD, kSquare, {4, 3}, true), (RectF{240, 0, 1441, 1080}));
    // The frame's own ratio is the whole frame, and the half pixel the fit rounds up stays inside it.
    EXPECT_EQ(CropGeometry::ConstrainCropRect(full, full, kHD, kSquare, {16, 9}, true), full);
    const RectF hd720{0, 0, 1280, 720};
    EXPECT_EQ(CropGeometry::ConstrainCropRect(hd720, hd720, {1280, 720}, kSquare, {16, 9}, false), hd720);
    // The bottom-right corner dragged: the height follows the width at 16:9, the top-left corner stays.
    const RectF r =
        CropGeometry::ConstrainCropRect({100, 100, 800, 450}, {100, 100, 1000, 300}, kHD, kSquare, {16, 9}, false);
    EXPECT_EQ(r, (RectF{100, 100, 1000, 563}));
    // With a 10:11 pixel aspect the ratio is taken in source pixels.
    const RectF dv =
        CropGeometry::ConstrainCropRect({0, 0, 720, 480}, {0, 0, 600, 480}, {720, 480}, {10, 11}, {16, 9}, false);
    EXPECT_EQ(dv.height, float(PreviewGeometry::RoundHalfUp(600 / (16.0f * 11 / (9 * 10)) + 0.5f)));
}

TEST(CropGeometry, ALockedRatioKeepsTheCornerOppositeTheDraggedOne)
{
    // 16:9 on square pixels; the rectangle (400, 300)-(1200, 750) is dragged by one corner or edge.
    const RectF old{400, 300, 800, 450};
    struct Case {
        const char* dragged;
        RectF wanted, result;
    };
    for (const Case& c : {
             Case{"bottom-left", {300, 300, 900, 500}, {300, 300, 900, 507}},
             Case{"top-right", {400, 200, 900, 550}, {400, 243, 900, 507}},
             Case{"top-left", {300, 200, 900, 550}, {300, 243, 900, 507}},
             Case{"bottom edge: the height leads", {400, 300, 800, 500}, {400, 300, 889, 500}},
             Case{"bottom-right past the frame's foot", {400, 300, 1520, 700}, {400, 300, 1387, 780}},
         })
        EXPECT_EQ(CropGeometry::ConstrainCropRect(old, c.wanted, kHD, kSquare, {16, 9}, false), c.result) << c.dragged;
}

TEST(CropGeometry, HitZonesInViewPixels)
{
    const RectF crop{100, 100, 200, 100};
    const CropGeometry::Transform t{}; // frame pixels are view pixels
    const SizeF image{1920, 1080};
    struct Case {
        PointF at;
        CropGeometry::Zone zone;
    };
    for (const Case& c : {Case{{200, 150}, CropGeometry::kZone_Inside}, Case{{107, 150}, CropGeometry::kZone_Inside},
                          Case{{106, 150}, CropGeometry::kZone_Left}, Case{{93, 150}, CropGeometry::kZone_Left},
                          Case{{91, 150}, CropGeometry::kZone_None}, Case{{95, 95}, CropGeometry::kZone_TopLeft},
                          Case{{305, 205}, CropGeometry::kZone_BottomRight}, Case{{200, 101}, CropGeometry::kZone_Top},
                          Case{{200, 199}, CropGeometry::kZone_Bottom}, Case{{299, 150}, CropGeometry::kZone_Right}})
        EXPECT_EQ(CropGeometry::HitTest(c.at, crop, t, image), c.zone) << c.at.x << "," << c.at.y;
    EXPECT_EQ(CropGeometry::HitTest({200, 150}, crop, t, {0, 0}), CropGeometry::kZone_None);
}

TEST(CropGeometry, DragStepsAndMargins)
{
    const RectF start{100, 100, 200, 100};
    EXPECT_EQ(CropGeometry::DragCandidate(CropGeometry::kZone_BottomRight, start, start, {400, 300}, {300, 200}, kHD),
              (RectF{100, 100, 300, 200}));
    // Moving keeps the rectangle inside the frame.
    EXPECT_EQ(CropGeometry::DragCandidate(CropGeometry::kZone_Inside, start, start, {50, 150}, {200, 150}, kHD),
              (RectF{0, 100, 200, 100}));
    const CropGeometry::Margins m = CropGeometry::MarginsFromRect({100, 0, 1720, 1080}, kHD);
    EXPECT_EQ(m, (CropGeometry::Margins{100, 0, 100, 0}));
    EXPECT_EQ(CropGeometry::RectFromMargins(m, kHD), (RectF{100, 0, 1720, 1080}));
}
