#pragma once

#include "PreviewGeometry.h"

#include "kesmediatypes/Time.h"
#include "kesmediatypes/Video.h"
#include "kesui/controls/Views.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Orvo {
class Transcoder;
}

namespace OrvoUI {

/// The zoomable picture of a preview tab: it keeps the last frame it was given in a buffer of its own, draws it
/// fitted or zoomed with pixel-aspect correction, and shows "Rendering..." when a requested frame is late. Frames
/// arrive bottom row first and are kept (and drawn) top row first. Owned by its tab; user-interface thread only.
class OrvoPreviewWindow : public kesui::controls::UI_ScrollView
{
public:
    using TickTime = kesmediatypes::TickTime;
    static constexpr std::int32_t kAspectCorrected = -254;
    static constexpr std::int32_t kAspectSquare = -255;

    OrvoPreviewWindow(kesui::ui::UI_Node* inParent, const boost::shared_ptr<Orvo::Transcoder>& inModel);
    ~OrvoPreviewWindow() override;

    virtual void OnCreated() {}
    virtual void OnContentRectChanged() {}
    virtual void DrawCaptions(kesui::skribo::DrawContext& ioContext);

    void SetFrameSize(float inWidth, float inHeight);
    void SetBitsPerPixel(std::uint32_t inBits);
    void SetPixelAspectRatio(std::uint32_t inNumerator, std::uint32_t inDenominator);
    void SetAspectCorrection(std::int32_t inValue);
    void SetZoomIndex(std::uint32_t inValue);
    std::uint32_t GetZoomIndex() const { return mZoomIndex; }
    void SetOpacity(float inOpacity);

    void SetRequestedTime(const TickTime& inTime);
    void FrameArrived(const TickTime& inTime);
    bool IsFramePending() const;

    /// Copies a frame (bottom row first, inRowBytes apart) into the buffer, top row first. False, keeping the
    /// previous picture, for unusable data.
    bool SetFrameData(const std::uint8_t* inPixels, std::int32_t inRowBytes, std::uint64_t inByteSize,
                      kesmediatypes::PixelFormat inFormat);
    /// A frame's pixels and what keeps them alive.
    struct FrameData {
        const std::uint8_t* pixels = nullptr;
        std::int32_t rowBytes = 0;
        std::uint64_t byteSize = 0;
        kesmediatypes::PixelFormat format{};
        std::shared_ptr<const void> owner;
    };
    /// As SetFrameData, but copies (and scales) on a worker; the buffer and the screen take the frame when it is
    /// ready. A frame that comes while another is copied waits, and a newer one replaces it.
    bool TakeFrame(FrameData inFrame);
    void DrawPendingBox(kesui::skribo::DrawContext& ioContext);

    // What the tests and the source preview read.
    kesui::ui::SizeF GetFrameSize() const { return {mFrameWidth, mFrameHeight}; }
    PreviewGeometry::PixelAspect GetPixelAspect() const { return {mParNumerator, mParDenominator}; }
    const kesui::ui::RectF& GetImageRect() const { return mImageRect; }
    /// Where the picture lies in the view (centred in the content), in view coordinates.
    kesui::ui::RectF GetImageRectInView() const;
    std::uint64_t GetPitch() const { return PreviewGeometry::FramePitch(mFrameWidth, mBitsPerPixel); }
    /// False while the last frame is still being copied or scaled for the screen.
    bool IsPictureReady() const { return !mPreparing && !mWaitingFrame; }
    const std::uint8_t* GetBuffer() const { return mBuffer.get(); }
    std::size_t GetBufferSize() const { return mBufferSize; }
    float GetOpacity() const { return mOpacity; }

    /// Draws the view; coordinates are those of the view (the visible part of the content).
    virtual void DrawView(kesui::skribo::DrawContext& ioContext);
    /// Invalidates the picture.
    void InvalidatePicture();

    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    bool UI_DoTimerNotify(std::uint32_t inTimerID) override;
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

protected:
    void UpdateContentRect();
    /// Draws the picture at the opacity; the source preview draws it twice.
    void DrawPicture(kesui::skribo::DrawContext& ioContext, float inOpacity);
    /// Draws between the picture and the captions and "Rendering..." box, which stay on top; clipped to the view.
    virtual void DrawOverPicture(kesui::skribo::DrawContext&) {}

    float mFrameWidth = 720;
    float mFrameHeight = 480;

private:
    void AllocateBuffer();
    void SetContentAndCanvasSize(kesui::ui::SizeF inSize);
    /// The picture's size in device pixels when it is drawn smaller than the frame; empty otherwise.
    std::optional<std::pair<int, int>> ScaledSize() const;
    /// What the worker is given and gives back.
    struct Job {
        std::optional<FrameData> frame;         ///< to copy; none: scale the buffer
        std::shared_ptr<std::uint8_t[]> buffer; ///< to scale, when there is no frame
        std::size_t bufferSize = 0;
        int width = 0, height = 0;
        std::uint64_t pitch = 0;
        std::uint32_t bitsPerPixel = 0;
        std::optional<std::pair<int, int>> scaledSize;
        std::uint64_t base = 0; ///< the buffer's generation when the job began
    };
    struct Prepared {
        std::shared_ptr<std::uint8_t[]> buffer; ///< the copied frame, if one was copied
        std::uint32_t layout = 0;
        kesui::skribo::ImageP image;
        std::optional<std::pair<int, int>> scaledSize;
        std::uint64_t base = 0;
    };
    /// Copies the waiting frame and scales the picture for the screen on a worker, one job at a time; true when a
    /// job runs.
    bool StartPreparing();
    void OnPrepared(Prepared inDone);

    /// The surface the picture is drawn on: it fills the scrolled content.
    boost::intrusive_ptr<kesui::ui::UI_SubView> mCanvas;

    std::uint32_t mBitsPerPixel = 24;
    /// Shared with a scaling job while it reads the frame; a new frame then goes into a new block.
    std::shared_ptr<std::uint8_t[]> mBuffer;
    std::size_t mBufferSize = 0;
    /// Counts the frames (and new buffers); the scaled picture belongs to one of them.
    std::uint64_t mFrameGeneration = 0;
    kesui::skribo::ImageP mScaled;
    std::uint64_t mScaledGeneration = 0;
    std::pair<int, int> mScaledSize{0, 0};
    bool mPreparing = false;
    std::optional<FrameData> mWaitingFrame;
    std::uint32_t mPixelLayout = 1;
    std::uint32_t mParNumerator = 10;
    std::uint32_t mParDenominator = 11;
    std::int32_t mAspectCorrection = kAspectCorrected;
    bool mFit = true;
    double mZoomScale = 10000.0;
    std::uint32_t mZoomIndex = 0;
    kesui::ui::RectF mImageRect;
    float mOpacity = 1.0f;
    TickTime mRequestedTime = kesmediatypes::kTime_Invalid;
    std::uint32_t mPendingTimerID = kNoTimer;
    std::u16string mLeftCaption, mRightCaption;
    static constexpr std::uint32_t kNoTimer = 0xFFFFFFFF;
};

/// The picture of the Output tab.
class OrvoOutputPreviewWindow final : public OrvoPreviewWindow
{
public:
    using OrvoPreviewWindow::OrvoPreviewWindow;
    ~OrvoOutputPreviewWindow() override;
};

} // namespace OrvoUI
