#include "OrvoPreviewWindow.h"

#include "Corv/VideoFrame.h"
#include "kescore/String.h"
#include "kescore/Threads.h"
#include "kesui/ui/NodeManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OrvoUI {

using kesui::skribo::DrawContext;
using kesui::skribo::GetThemeColor;
using kesui::ui::RectF;
using kesui::ui::SizeF;

namespace {

constexpr std::uint32_t kLayout_ARGB = 2;
constexpr std::uint32_t kLayout_BGRA = 3;
constexpr std::uint32_t kPendingDelayMilliseconds = 1000;

/// The one thread that scales pictures for every preview window; never destroyed, so that nothing waits at exit.
kescore::threads::Executor& ScalingThread()
{
    static auto* const executor = kescore::threads::CreateCPUBoundExecutor().release();
    return *executor;
}

float DisplayScale(const kesui::ui::UI_Node& inNode)
{
    const auto* supplier = inNode.UI_GetDrawSupplier();
    return supplier ? supplier->GetScale() : 1.0f;
}

/// Fills the content of the scroll view, draws the window's view and hands it the pointer, both in the
/// coordinates of the visible part.
class PictureCanvas final : public kesui::ui::UI_SubView
{
public:
    explicit PictureCanvas(OrvoPreviewWindow& inWindow) : mWindow(inWindow) {}

    void UI_Draw(DrawContext& ioContext) override
    {
        const kesui::ui::PointF scroll = mWindow.GetScrollPosition();
        ioContext.Save();
        ioContext.Translate(scroll.x, scroll.y);
        mWindow.DrawView(ioContext);
        ioContext.Restore();
        UI_SubView::UI_Draw(ioContext);
    }
    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override
    {
        kesui::ui::MouseEvent event = inEvent;
        event.where = ToView(inEvent.where);
        return mWindow.UI_DoMouseEvent(event);
    }
    bool UI_DoCursor(kesui::ui::PointF inWhere) override { return mWindow.UI_DoCursor(ToView(inWhere)); }
    bool UI_InvalidateOnMouseOverChange() const override { return mWindow.UI_InvalidateOnMouseOverChange(); }

private:
    kesui::ui::PointF ToView(kesui::ui::PointF inContent) const
    {
        const kesui::ui::PointF scroll = mWindow.GetScrollPosition();
        return {inContent.x - scroll.x, inContent.y - scroll.y};
    }
    // The window owns the canvas through its content view.
    OrvoPreviewWindow& mWindow;
};

} // namespace

OrvoPreviewWindow::OrvoPreviewWindow(kesui::ui::UI_Node*, const boost::shared_ptr<Orvo::Transcoder>&)
{
    SetScrollBars(true, true);
    mCanvas = kesui::ui::MakeNode<PictureCanvas>(*this);
    GetContentView().ChildPushBack(mCanvas);
    AllocateBuffer();
}

void OrvoPreviewWindow::SetContentAndCanvasSize(SizeF inSize)
{
    SetContentSize(inSize);
    mCanvas->UI_SetLocalRectF({0, 0, inSize.width, inSize.height});
}

void OrvoPreviewWindow::InvalidatePicture()
{
    mCanvas->UI_Invalidate();
    UI_Invalidate();
}

OrvoPreviewWindow::~OrvoPreviewWindow() = default;

OrvoOutputPreviewWindow::~OrvoOutputPreviewWindow() = default;

void OrvoPreviewWindow::AllocateBuffer()
{
    mBuffer.reset();
    mBufferSize = 0;
    // A copy or a scaling still under way was made for the old buffer: it must not come back as the new one, also
    // when there is none (no size, no picture), which would leave a buffer of the old size under a pitch of 0.
    ++mFrameGeneration;
    const std::size_t size = PreviewGeometry::FrameBufferSize(mFrameWidth, mFrameHeight, mBitsPerPixel);
    if (size == 0) return;
    // Zeroed, so that a new size shows black until its first frame arrives.
    mBuffer = std::shared_ptr<std::uint8_t[]>(new std::uint8_t[size]());
    mBufferSize = size;
}

void OrvoPreviewWindow::SetFrameSize(float inWidth, float inHeight)
{
    if (inWidth == mFrameWidth && inHeight == mFrameHeight) return;
    mFrameWidth = inWidth;
    mFrameHeight = inHeight;
    UpdateContentRect();
    AllocateBuffer();
    InvalidatePicture();
}

void OrvoPreviewWindow::SetBitsPerPixel(std::uint32_t inBits)
{
    mBitsPerPixel = inBits;
    AllocateBuffer();
    InvalidatePicture();
}

void OrvoPreviewWindow::SetPixelAspectRatio(std::uint32_t inNumerator, std::uint32_t inDenominator)
{
    if (inNumerator == mParNumerator && inDenominator == mParDenominator) return;
    mParNumerator = inNumerator;
    mParDenominator = inDenominator;
    UpdateContentRect();
}

void OrvoPreviewWindow::SetAspectCorrection(std::int32_t inValue)
{
    mAspectCorrection = inValue;
    UpdateContentRect();
    InvalidatePicture();
}

void OrvoPreviewWindow::SetZoomIndex(std::uint32_t inValue)
{
    mFit = false;
    mZoomIndex = inValue;
    if (inValue == 0)
        mFit = true;
    else if (const double scale = PreviewGeometry::ZoomScaleForValue(inValue); scale > 0)
        mZoomScale = scale;
    UpdateContentRect();
    InvalidatePicture();
}

void OrvoPreviewWindow::SetOpacity(float inOpacity)
{
    mOpacity = inOpacity;
    InvalidatePicture();
}

void OrvoPreviewWindow::UpdateContentRect()
{
    PreviewGeometry::PixelAspect aspect{mParNumerator, mParDenominator};
    if (mAspectCorrection == kAspectSquare) aspect = {1, 1};
    if (aspect.numerator == 0 || aspect.denominator == 0) return;
    mImageRect = {};
    // The view's own size: the scroll bars come and go with the content, which this computes.
    const SizeF view = UI_GetBoundsF().Size();
    if (view.width - 50 <= 0 || view.height - 50 <= 0) {
        SetContentAndCanvasSize(view);
        return;
    }
    const SizeF frame{mFrameWidth, mFrameHeight};
    if (mFit) {
        mImageRect = *PreviewGeometry::FitImageRect(view, frame, aspect);
    } else {
        const float scale = DisplayScale(*this);
        const SizeF size = *PreviewGeometry::ZoomImageSize(frame, mZoomScale, aspect, scale, scale);
        mImageRect = {0, 0, size.width, size.height};
    }
    SetContentAndCanvasSize(PreviewGeometry::ContentSizeFor(mImageRect.Size(), view));
    OnContentRectChanged();
}

RectF OrvoPreviewWindow::GetImageRectInView() const
{
    const kesui::ui::PointF scroll = GetScrollPosition();
    const SizeF content = GetContentSize();
    return {-scroll.x + (content.width - mImageRect.width) / 2, -scroll.y + (content.height - mImageRect.height) / 2,
            mImageRect.width, mImageRect.height};
}

namespace {

/// Copies a frame's rows, bottom row first, into a buffer top row first; the rows the frame lacks are zeroed.
std::uint32_t CopyRowsUpright(std::uint8_t* outBuffer, std::size_t inBufferSize, std::uint64_t inPitch,
                              std::uint32_t inBitsPerPixel, const OrvoPreviewWindow::FrameData& inFrame)
{
    const std::uint64_t rowBytes = std::uint64_t(inFrame.rowBytes);
    const std::uint64_t rows = std::min<std::uint64_t>(inFrame.byteSize / rowBytes, inBufferSize / inPitch);
    const std::size_t copy = std::size_t(std::min(rowBytes, inPitch));
    const std::uint32_t layout = inFrame.format == Corv::kPixelFormat_ARGB_4444_8u ? kLayout_ARGB : kLayout_BGRA;
    for (std::uint64_t row = 0; row < rows; ++row) {
        std::uint8_t* const target = outBuffer + row * inPitch;
        std::memcpy(target, inFrame.pixels + (rows - 1 - row) * rowBytes, copy);
        if (layout == kLayout_ARGB && inBitsPerPixel == 32) {
            // The surface draws blue, green, red, alpha.
            for (std::size_t x = 0; x + 4 <= copy; x += 4)
                std::reverse(target + x, target + x + 4);
        }
    }
    std::memset(outBuffer + rows * inPitch, 0, inBufferSize - rows * inPitch);
    return layout;
}

bool Usable(const OrvoPreviewWindow::FrameData& inFrame)
{
    // A negative row step names rows that lie before the address given; such frames are not taken.
    return inFrame.pixels && inFrame.rowBytes > 0 && inFrame.byteSize > 0;
}

} // namespace

bool OrvoPreviewWindow::SetFrameData(const std::uint8_t* inPixels, std::int32_t inRowBytes, std::uint64_t inByteSize,
                                     kesmediatypes::PixelFormat inFormat)
{
    const FrameData frame{inPixels, inRowBytes, inByteSize, inFormat, nullptr};
    if (!Usable(frame) || !mBuffer) return false;
    // A job may still read the last frame: this one goes into a block of its own.
    if (mBuffer.use_count() > 1) mBuffer = std::shared_ptr<std::uint8_t[]>(new std::uint8_t[mBufferSize]);
    mPixelLayout = CopyRowsUpright(mBuffer.get(), mBufferSize, GetPitch(), mBitsPerPixel, frame);
    ++mFrameGeneration;
    // The picture is redrawn when its scaled copy is ready, so that the user-interface thread scales nothing.
    if (!StartPreparing()) InvalidatePicture();
    return true;
}

bool OrvoPreviewWindow::TakeFrame(FrameData inFrame)
{
    if (!Usable(inFrame) || !mBuffer) return false;
    // A frame that was waiting is dropped; freeing its memory takes a while, so the worker does it.
    if (mWaitingFrame)
        ScalingThread().Post([old = std::exchange(mWaitingFrame, std::move(inFrame))]() mutable { old.reset(); });
    else
        mWaitingFrame = std::move(inFrame);
    StartPreparing();
    return true;
}

std::optional<std::pair<int, int>> OrvoPreviewWindow::ScaledSize() const
{
    const float scale = DisplayScale(*this);
    const int width = int(std::lround(mImageRect.width * scale));
    const int height = int(std::lround(mImageRect.height * scale));
    // A picture drawn at the frame's size or larger is drawn straight from the frame, clipped to the view.
    if (width <= 0 || height <= 0 || float(width) >= mFrameWidth || float(height) >= mFrameHeight) return {};
    return std::pair{width, height};
}

bool OrvoPreviewWindow::StartPreparing()
{
    if (mPreparing) return true;
    std::optional<FrameData> frame = std::exchange(mWaitingFrame, std::nullopt);
    const auto size = mBitsPerPixel == 32 ? ScaledSize() : std::nullopt;
    if (!mBuffer || (!frame && !size)) return false;
    mPreparing = true;
    const bool copies = frame.has_value();
    Job job{.frame = std::move(frame),
            .buffer = copies ? nullptr : mBuffer,
            .bufferSize = mBufferSize,
            .width = int(mFrameWidth),
            .height = int(mFrameHeight),
            .pitch = GetPitch(),
            .bitsPerPixel = mBitsPerPixel,
            .scaledSize = size,
            .base = mFrameGeneration};
    ScalingThread().Post([job = std::move(job), window = kesui::ui::UI_WeakNodeRef(this)]() mutable {
        Prepared done{.scaledSize = job.scaledSize, .base = job.base};
        if (job.frame) {
            done.buffer = std::shared_ptr<std::uint8_t[]>(new std::uint8_t[job.bufferSize]);
            done.layout = CopyRowsUpright(done.buffer.get(), job.bufferSize, job.pitch, job.bitsPerPixel, *job.frame);
            job.frame.reset(); // lets the frame go
        }
        const std::uint8_t* const pixels = done.buffer ? done.buffer.get() : job.buffer.get();
        if (job.scaledSize)
            done.image = kesui::skribo::MakeScaledPixels(pixels, job.width, job.height, int(job.pitch),
                                                         job.scaledSize->first, job.scaledSize->second);
        job.buffer.reset();
        Tov::AsyncCallFromMainThread([window = std::move(window), done = std::move(done)]() mutable {
            if (auto* self = static_cast<OrvoPreviewWindow*>(window.Get())) self->OnPrepared(std::move(done));
        });
    });
    return true;
}

void OrvoPreviewWindow::OnPrepared(Prepared inDone)
{
    mPreparing = false;
    // Only when nothing replaced the buffer meanwhile (a new size, or a frame set directly).
    if (inDone.base == mFrameGeneration) {
        if (inDone.buffer) {
            // Giving a large block back to the system takes a while: the worker does it.
            ScalingThread().Post([old = std::exchange(mBuffer, std::move(inDone.buffer))]() mutable { old.reset(); });
            mPixelLayout = inDone.layout;
            ++mFrameGeneration;
        }
        if (inDone.image && inDone.scaledSize == ScaledSize()) {
            mScaled = std::move(inDone.image);
            mScaledGeneration = mFrameGeneration;
            mScaledSize = *inDone.scaledSize;
        }
        InvalidatePicture();
    }
    // A newer frame, or the picture at another size.
    const bool current = mScaledGeneration == mFrameGeneration && ScaledSize() == mScaledSize;
    if ((mWaitingFrame || (!current && ScaledSize())) && !StartPreparing()) InvalidatePicture();
}

void OrvoPreviewWindow::DrawPicture(DrawContext& ioContext, float inOpacity)
{
    const int width = int(mFrameWidth), height = int(mFrameHeight);
    if (!mBuffer || mBitsPerPixel != 32 || width <= 0 || height <= 0) return;
    if (mImageRect.width == 0 || mImageRect.height == 0) return;
    ioContext.Save();
    ioContext.SetOpacity(inOpacity);
    const auto size = ScaledSize();
    if (mScaled && mScaledGeneration == mFrameGeneration && size == mScaledSize) {
        ioContext.DrawImage(mScaled, GetImageRectInView());
    } else {
        // Drawn with the buffer's own pitch, which is what its rows are apart; a scaled copy is made for next time.
        ioContext.DrawPixels(mBuffer.get(), width, height, int(GetPitch()), GetImageRectInView());
        if (size) StartPreparing();
    }
    ioContext.Restore();
}

void OrvoPreviewWindow::DrawView(DrawContext& ioContext)
{
    if (!UI_IsShown()) return;
    const RectF visible = GetVisibleContentRect();
    const RectF view{0, 0, visible.width, visible.height};
    ioContext.FillRect(view, GetThemeColor(kesui::skribo::kColor_Well));
    ioContext.Save();
    ioContext.ClipRect(view);
    DrawPicture(ioContext, mOpacity);
    DrawOverPicture(ioContext);
    DrawCaptions(ioContext);
    if (IsFramePending()) DrawPendingBox(ioContext);
    ioContext.Restore();
}

void OrvoPreviewWindow::DrawCaptions(DrawContext& ioContext)
{
    if (mLeftCaption.empty() && mRightCaption.empty()) return;
    const RectF visible = GetVisibleContentRect();
    const auto font = ioContext.GetSupplier().GetDefaultFont();
    const float wl = std::ceil(font->MeasureText(mLeftCaption) + 1);
    const float wr = std::ceil(font->MeasureText(mRightCaption) + 1);
    const RectF left{15, visible.height - 15, wl, 15};
    RectF right{visible.width - 15 - wr, visible.height - 15, wr, 15};
    if (right.left < left.Right()) right = RectF::FromEdges(left.Right(), right.top, right.Right(), right.Bottom());
    const auto colour = GetThemeColor(kesui::skribo::kColor_Text);
    ioContext.DrawText(mLeftCaption, left, font, colour, kesui::ui::kAlign_Left);
    ioContext.DrawText(mRightCaption, right, font, colour, kesui::ui::kAlign_Right);
}

void OrvoPreviewWindow::SetRequestedTime(const TickTime& inTime)
{
    if (mPendingTimerID == kNoTimer && !mRequestedTime.IsValid()) {
        mPendingTimerID = kesui::ui::UI_NodeManager::Get().GetUniqueTimerID();
        UI_SetTimer(mPendingTimerID, kPendingDelayMilliseconds);
    }
    mRequestedTime = inTime;
}

void OrvoPreviewWindow::FrameArrived(const TickTime& inTime)
{
    if (mRequestedTime == inTime) mRequestedTime = kesmediatypes::kTime_Invalid;
}

bool OrvoPreviewWindow::IsFramePending() const
{
    return mRequestedTime.IsValid() && mPendingTimerID == kNoTimer;
}

bool OrvoPreviewWindow::UI_DoTimerNotify(std::uint32_t inTimerID)
{
    if (inTimerID != mPendingTimerID || mPendingTimerID == kNoTimer) return false;
    UI_RemoveTimer(mPendingTimerID);
    mPendingTimerID = kNoTimer;
    InvalidatePicture();
    return true;
}

void OrvoPreviewWindow::DrawPendingBox(DrawContext& ioContext)
{
    const std::u16string text = kescore::Localize("$$$/Orvo/Parvel/PreviewFramePending=Rendering...");
    const auto font = kesui::skribo::MakeFont(kesui::ui::GetFontName(0), 20);
    const float tw = std::ceil(font->MeasureText(text));
    const float th = std::ceil(font->GetAscent() + font->GetDescent());
    const RectF visible = GetVisibleContentRect();
    const RectF box{std::ceil(visible.width / 2 - (tw + 12) / 2), std::ceil(visible.height / 2 - (th + 2) / 2), tw + 12,
                    th + 2};
    ioContext.FillRoundRect(box, 6, GetThemeColor(kesui::skribo::kColor_Well));
    ioContext.DrawText(text, box, font, GetThemeColor(kesui::skribo::kColor_Text), kesui::ui::kAlign_Centre);
}

bool OrvoPreviewWindow::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    if (inEvent.action == kesui::ui::PointerAction::kPress && inEvent.button == kesui::ui::kMouseButton_Primary) {
        UI_GainKeyboardFocus(kesui::ui::kFocus_Mouse);
        return true;
    }
    return UI_ScrollView::UI_DoMouseEvent(inEvent);
}

void OrvoPreviewWindow::UI_SizeChanged(const RectF& inBounds)
{
    UI_ScrollView::UI_SizeChanged(inBounds);
    UpdateContentRect();
    InvalidatePicture();
}

} // namespace OrvoUI
