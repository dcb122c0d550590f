/*
 * Lets the user see and drag a crop rectangle over the preview picture. The crop is kept in frame
 * pixels; GetFrameToView places it in the view for drawing and hit testing, and its inverse turns
 * pointer positions back into frame pixels. A primary press on a zone of the crop starts an input
 * capture, which changes the crop step by step and reports each step through mTracking, then the
 * final rectangle through mChanged. When drawing, the base class paints the picture at the crop
 * opacity, the cropped part is painted again at full opacity, and the size label goes on top.
 */
#include "OrvoSourcePreviewWindow.h"

#include "kescore/String.h"
#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"

#include <cmath>
#include <string>

namespace OrvoUI {

using kesui::skribo::Color;
using kesui::skribo::DrawContext;
using kesui::ui::PointF;
using kesui::ui::RectF;
using namespace CropGeometry;

namespace {

// The constructor registers the cursor resources under these ids and SetCursorForZone displays
// them by the same ids.
enum CropCursor : std::int32_t {
    kCursor_ScaleVertical = 22000,
    kCursor_ScaleHorizontal = 22001,
    kCursor_ScaleTLBR = 22002,
    kCursor_ScaleTRBL = 22003,
};

constexpr Color kWhite{255, 255, 255, 255};

kesui::utility::OS_ResourceManager& Resources()
{
    return kesui::ui::UI_NodeManager::Get().GetResourceManager();
}

// Rounds to a whole number first, so 719.6 gives "720". Copying char by char into UTF-16 works
// because the text holds only digits and perhaps a minus sign.
std::u16string Decimal(double inValue)
{
    const std::string text = std::to_string(std::int64_t(PreviewGeometry::RoundHalfUp(inValue)));
    return {text.begin(), text.end()};
}

} // namespace

/// The pointer capture of a drag of the crop rectangle or one of its edges or corners.
class PreviewInputCapture final : public kesui::ui::InputCapture
{
public:
    // The transform is inverted once, at the press, so the whole drag is measured with the zoom
    // and scroll position of that moment.
    PreviewInputCapture(OrvoSourcePreviewWindow& inWindow, Zone inZone, PointF inPress)
        : mWindow(&inWindow), mZone(inZone), mViewToFrame(inWindow.GetFrameToView().Inverse()),
          mLast(mViewToFrame.Apply(inPress))
    {
    }

    void UI_CaptureStart() override { mStart = mWindow->GetCropRect(); }
    void UI_CaptureEnd(bool) override
    {
        // From here on UI_DoCaptureCursor declines, so it cannot put back the pressed cursor after
        // the released one is set below.
        mEnded = true;
        // A drag that is cancelled keeps the steps already shown, so it is final too; a window that has left its
        // tab has nobody left to tell.
        if (mWindow->mChanged && mWindow->GetParent()) mWindow->mChanged(mWindow->GetCropRect());
        mWindow->ShowSizeLabel(false);
        mWindow->SetCursorForZone(mZone, false);
    }
    bool UI_DoCaptureCursor() override
    {
        if (mEnded) return false;
        mWindow->SetCursorForZone(mZone, true);
        return true;
    }
    bool UI_DoCaptureMouseEvent(const kesui::ui::MouseEvent& inEvent) override
    {
        if (inEvent.action == kesui::ui::PointerAction::kDrag) Step(inEvent.where);
        return true;
    }

private:
    // Rounds the pointer to a whole frame pixel and clamps it to the frame, so a drag beyond the
    // picture sticks to its edge. With a 720-wide frame drawn 360 wide from x = 0, view x 100
    // becomes 200, and view x 400 becomes 800, then 720.
    void Step(PointF inWhere)
    {
        const kesui::ui::SizeF frame = mWindow->GetFrameSize();
        PointF p = mViewToFrame.Apply(inWhere);
        p.x = std::clamp(float(PreviewGeometry::RoundHalfUp(p.x)), 0.f, frame.width);
        p.y = std::clamp(float(PreviewGeometry::RoundHalfUp(p.y)), 0.f, frame.height);
        RectF c = DragCandidate(mZone, mStart, mWindow->GetCropRect(), p, mLast, frame);
        mWindow->mPointer = inWhere;
        // mLast advances only with an accepted step, so it stays the point that belongs to the
        // crop now shown. Movements too small to change a rounded edge cause no update and no
        // mTracking call.
        if (LiesInside(c, frame) && RoundEdges(c) != RoundEdges(mWindow->GetCropRect())) {
            mLast = p;
            if (mZone != kZone_Inside)
                c = ConstrainCropRect(mStart, c, frame, mWindow->GetPixelAspect(), mWindow->GetCropRatio(), false);
            mWindow->SetCropRect(RoundEdges(c));
            if (mWindow->mTracking) mWindow->mTracking(mWindow->GetCropRect());
        }
        // Also done when the step was refused: the pointer has moved, and the label follows it.
        mWindow->ShowSizeLabel(true);
    }

    // The node manager ends the capture before the window can go: the window's tab outlives every drag on it.
    boost::intrusive_ptr<OrvoSourcePreviewWindow> mWindow;
    Zone mZone;
    // Must stay declared before mLast, whose initialiser uses it.
    Transform mViewToFrame;
    RectF mStart;
    PointF mLast;
    bool mEnded = false;
};

OrvoSourcePreviewWindow::OrvoSourcePreviewWindow(kesui::ui::UI_Node* inParent,
                                                 const boost::shared_ptr<Orvo::Transcoder>& inModel)
    : OrvoPreviewWindow(inParent, inModel)
{
    auto& resources = Resources();
    resources.RegisterCursor(kCursor_ScaleVertical, "Cur_ScaleVertical_9_9");
    resources.RegisterCursor(kCursor_ScaleHorizontal, "Cur_ScaleHorizontal_9_9");
    resources.RegisterCursor(kCursor_ScaleTLBR, "Cur_ScaleTLBR_9_9");
    resources.RegisterCursor(kCursor_ScaleTRBL, "Cur_ScaleTRBL_9_9");
}

OrvoSourcePreviewWindow::~OrvoSourcePreviewWindow() = default;

// Takes the rectangle as given, in frame pixels, without clamping it or applying the ratio. It
// calls neither mTracking nor mChanged; the capture does that for drags.
void OrvoSourcePreviewWindow::SetCropRect(const RectF& inRect)
{
    mCropRect = inRect;
    UpdateCropSizeLabel();
    InvalidatePicture();
}

void OrvoSourcePreviewWindow::SetCropMode(bool inOn)
{
    mCropMode = inOn;
    SetOpacity(inOn ? kCropOpacity : 1.0f);
}

// Refits the current crop at once, using the frame size and pixel aspect as they stand now, so
// both need to be set first. Later edge and corner drags use the same ratio.
void OrvoSourcePreviewWindow::SetCropRatio(Ratio inRatio)
{
    mRatio = inRatio;
    mCropRect = ConstrainCropRect(mCropRect, mCropRect, GetFrameSize(), GetPixelAspect(), mRatio, true);
    UpdateCropSizeLabel();
    InvalidatePicture();
}

void OrvoSourcePreviewWindow::UpdateCropSizeLabel()
{
    mSizeLabel = kescore::Localize("$$$/OrvoParvel/CropSize=@0 x @1 pixels",
                                   {Decimal(mCropRect.width), Decimal(mCropRect.height)});
}

void OrvoSourcePreviewWindow::ShowSizeLabel(bool inShow)
{
    const bool was = mShowSizeLabel;
    mShowSizeLabel = inShow;
    // A label already showing is redrawn too, since mPointer may have moved; only hidden to hidden
    // needs no redraw.
    if (was || inShow) InvalidatePicture();
}

// The axes scale separately because pixel-aspect correction can stretch one of them. A 720 x 480
// frame drawn 360 x 270 at (20, 10) has scales 0.5 and 0.5625, so frame point (100, 160) lands at
// (70, 100). An empty frame gets scale 0 instead of a division by zero.
Transform OrvoSourcePreviewWindow::GetFrameToView() const
{
    const RectF image = GetImageRectInView();
    const kesui::ui::SizeF frame = GetFrameSize();
    return {image.left, image.top, frame.width > 0 ? image.width / frame.width : 0,
            frame.height > 0 ? image.height / frame.height : 0};
}

Zone OrvoSourcePreviewWindow::HitTestCrop(PointF inViewPoint) const
{
    return HitTest(inViewPoint, mCropRect, GetFrameToView(), GetImageRect().Size());
}

void OrvoSourcePreviewWindow::SetCursorForZone(Zone inZone, bool inPressed)
{
    std::int32_t cursor = kesui::ui::kCursor_Arrow;
    switch (inZone) {
    case kZone_Inside: cursor = inPressed ? kesui::ui::kCursor_ClosedHand : kesui::ui::kCursor_OpenHand; break;
    case kZone_Left:
    case kZone_Right: cursor = kCursor_ScaleHorizontal; break;
    case kZone_Top:
    case kZone_Bottom: cursor = kCursor_ScaleVertical; break;
    case kZone_TopLeft:
    case kZone_BottomRight: cursor = kCursor_ScaleTLBR; break;
    case kZone_TopRight:
    case kZone_BottomLeft: cursor = kCursor_ScaleTRBL; break;
    case kZone_None: break;
    }
    Resources().DisplayCursor(cursor);
}

bool OrvoSourcePreviewWindow::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    using kesui::ui::PointerAction;
    if (mCropMode) {
        if (inEvent.action == PointerAction::kPress && inEvent.button == kesui::ui::kMouseButton_Primary) {
            const Zone zone = HitTestCrop(inEvent.where);
            if (zone != kZone_None) {
                SetCursorForZone(zone, true);
                mPointer = inEvent.where;
                kesui::ui::UI_NodeManager::Get().BeginInputCapture(
                    std::make_unique<PreviewInputCapture>(*this, zone, inEvent.where), this);
            }
        } else if (inEvent.action == PointerAction::kMove || inEvent.action == PointerAction::kDrag) {
            const Zone zone = HitTestCrop(inEvent.where);
            SetCursorForZone(zone, false);
            mPointer = inEvent.where;
            ShowSizeLabel(zone != kZone_None);
        } else if (inEvent.action == PointerAction::kLeave) {
            ShowSizeLabel(false);
        }
    }
    // Crop handling never ends the event here: the base class still takes keyboard focus on a
    // primary press and passes the rest to the scroll view.
    return OrvoPreviewWindow::UI_DoMouseEvent(inEvent);
}

bool OrvoSourcePreviewWindow::UI_DoCursor(PointF inWhere)
{
    const RectF visible = GetVisibleContentRect();
    // Points outside the visible content are left to the base class, as is everything when crop
    // mode is off.
    if (!mCropMode || visible.width <= 0 || visible.height <= 0 ||
        !RectF{0, 0, visible.width, visible.height}.Contains(inWhere))
        return OrvoPreviewWindow::UI_DoCursor(inWhere);
    SetCursorForZone(HitTestCrop(inWhere), false);
    return true;
}

void OrvoSourcePreviewWindow::DrawOverPicture(DrawContext& ioContext)
{
    if (!mCropMode) return;
    const RectF crop = GetFrameToView().Apply(mCropRect);
    // The handles go under the cropped part, which leaves the corner marks outside the rectangle.
    for (const PointF corner : {PointF{crop.left, crop.top}, PointF{crop.Right(), crop.top},
                                PointF{crop.left, crop.Bottom()}, PointF{crop.Right(), crop.Bottom()}})
        ioContext.FillRect({corner.x - 3, corner.y - 3, 6, 6}, kWhite);
    // The clip limits this second, fully opaque drawing of the whole picture to the crop, so both
    // drawings line up exactly.
    ioContext.Save();
    ioContext.ClipRect(crop);
    DrawPicture(ioContext, 1.0f);
    ioContext.Restore();
    // Edges are rounded outwards, so a crop from 20.4 to 99.2 is framed from 20 to 100.
    ioContext.FrameRect(RectF::FromEdges(std::floor(crop.left), std::floor(crop.top), std::ceil(crop.Right()),
                                         std::ceil(crop.Bottom())),
                        kWhite);
}

void OrvoSourcePreviewWindow::DrawView(DrawContext& ioContext)
{
    if (!UI_IsShown()) return;
    OrvoPreviewWindow::DrawView(ioContext);
    if (!mCropMode || !mShowSizeLabel) return;
    const RectF visible = GetVisibleContentRect();
    const auto font = ioContext.GetSupplier().GetDefaultFont();
    // The 13 extra units are 8 before the text and 5 after it.
    const float width = std::ceil(font->MeasureText(mSizeLabel)) + 13;
    const float height = font->GetAscent() + 6 + font->GetDescent();
    float x = mPointer.x, y = mPointer.y;
    // Shifts the label back into view: at pointer x 250, a label 90 wide in a view 300 wide moves
    // to 210. The clamp to 0 afterwards keeps the start of the text visible when the label is
    // larger than the view.
    if (x + width >= visible.width) x = visible.width - width;
    if (y + height >= visible.height) y = visible.height - height;
    x = std::max(x, 0.f), y = std::max(y, 0.f);
    // The base class has already restored its own clip, so the label needs a new one.
    ioContext.Save();
    ioContext.ClipRect({0, 0, visible.width, visible.height});
    ioContext.FillRoundRect({x, y, width, height}, 3, kWhite);
    ioContext.DrawText(mSizeLabel, {x + 8, y, width - 8, height}, font, Color{128, 128, 128, 255});
    ioContext.Restore();
}

} // namespace OrvoUI
