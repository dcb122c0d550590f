#include "Zrn/VideoFrames.h"

#include <array>
#include <memory>

namespace Zrn {

namespace {

// Where red, green, blue and alpha stand in a pixel of each four-byte format.
struct ByteOrder {
    kesmediatypes::PixelFormat mFormat;
    std::array<int, 4> mRGBA;
};
constexpr std::array kByteOrders{
    ByteOrder{Corv::kPixelFormat_BGRA_4444_8u, {2, 1, 0, 3}},
    ByteOrder{Corv::kPixelFormat_ARGB_4444_8u, {1, 2, 3, 0}},
    ByteOrder{Corv::kPixelFormat_RGBA_4444_8u, {0, 1, 2, 3}},
};

const ByteOrder* FindOrder(kesmediatypes::PixelFormat inFormat)
{
    for (const auto& order : kByteOrders)
        if (order.mFormat == inFormat) return &order;
    return nullptr;
}

class VideoFrame final : public Tov::UnknownImpl<Corv::IVideoFrame, Corv::IVideoFrameMemory, Corv::IVideoFrameLayout>
{
public:
    VideoFrame(kesmediatypes::PixelFormat inFormat, std::uint32_t inWidth, std::uint32_t inHeight,
               kesmediatypes::PixelAspectRatio inPixelAspectRatio, bool inTopDown)
        : mFormat(inFormat), mWidth(inWidth), mHeight(inHeight), mPixelAspectRatio(inPixelAspectRatio),
          mTopDown(inTopDown), mSize(std::size_t(inWidth) * inHeight * 4),
          // Left unset: whoever makes a frame fills all of it, and clearing a large one first costs as much again.
          mPixels(std::make_unique_for_overwrite<std::uint8_t[]>(mSize))
    {
    }

    kesmediatypes::Rect GetBounds() override { return {0, 0, std::int32_t(mWidth), std::int32_t(mHeight)}; }
    kesmediatypes::PixelAspectRatio GetPixelAspectRatio() override { return mPixelAspectRatio; }
    kesmediatypes::PixelFormat GetPixelFormat() override { return mFormat; }
    std::uint32_t GetFrameAttribute() override { return mAttribute; }
    void SetFrameAttribute(std::uint32_t inAttribute) override { mAttribute = inAttribute; }
    std::uint8_t* GetPixels() override { return mPixels.get(); }
    std::uint64_t GetSize() override { return mSize; }
    std::int32_t GetRowBytes() override { return std::int32_t(mWidth * 4); }
    bool IsTopDown() const { return mTopDown; }

private:
    kesmediatypes::PixelFormat mFormat;
    std::uint32_t mWidth;
    std::uint32_t mHeight;
    kesmediatypes::PixelAspectRatio mPixelAspectRatio;
    bool mTopDown;
    std::uint32_t mAttribute = 0;
    std::size_t mSize;
    std::unique_ptr<std::uint8_t[]> mPixels;
};

// Frames larger than this are refused: 16384 × 16384 pixels.
constexpr std::uint64_t kMaxPixels = std::uint64_t(16384) * 16384;

} // namespace

Tov::Result CreateVideoFrame(Tov::InterfaceRef<Corv::IVideoFrame>& outFrame, kesmediatypes::PixelFormat inFormat,
                             std::uint32_t inWidth, std::uint32_t inHeight,
                             kesmediatypes::PixelAspectRatio inPixelAspectRatio, bool inTopDown, bool)
{
    outFrame = {};
    if (!FindOrder(inFormat) || inWidth == 0 || inHeight == 0 || std::uint64_t(inWidth) * inHeight > kMaxPixels)
        return Tov::kResult_Failed;
    outFrame = Tov::InterfaceRef<Corv::IVideoFrame>(
        Tov::MakeRef<VideoFrame>(inFormat, inWidth, inHeight, inPixelAspectRatio, inTopDown).Get());
    return Tov::kResult_OK;
}

namespace VideoFrameManipulators {

Tov::Result CopyFrame(const Tov::InterfaceRef<Corv::IVideoFrame>& inDestination,
                      const Tov::InterfaceRef<Corv::IVideoFrame>& inSource, kesmediatypes::RenderQuality)
{
    if (!inDestination || !inSource || inDestination->GetBounds().Width() != inSource->GetBounds().Width() ||
        inDestination->GetBounds().Height() != inSource->GetBounds().Height())
        return Tov::kResult_Failed;
    const auto* from = FindOrder(inSource->GetPixelFormat());
    const auto* to = FindOrder(inDestination->GetPixelFormat());
    const auto sourceMemory = inSource.Query<Corv::IVideoFrameMemory>();
    const auto sourceLayout = inSource.Query<Corv::IVideoFrameLayout>();
    const auto targetMemory = inDestination.Query<Corv::IVideoFrameMemory>();
    const auto targetLayout = inDestination.Query<Corv::IVideoFrameLayout>();
    if (!from || !to || !sourceMemory || !sourceLayout || !targetMemory || !targetLayout) return Tov::kResult_Failed;
    const auto bounds = inSource->GetBounds();
    const std::int64_t sourceRow = sourceLayout->GetRowBytes();
    const std::int64_t targetRow = targetLayout->GetRowBytes();
    const std::int64_t width = bounds.Width();
    const std::int64_t height = bounds.Height();
    if (sourceRow < width * 4 || targetRow < width * 4 || std::uint64_t(sourceRow * height) > sourceMemory->GetSize() ||
        std::uint64_t(targetRow * height) > targetMemory->GetSize())
        return Tov::kResult_Failed;
    const auto isTopDown = [](const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame) {
        const auto* frame = dynamic_cast<const VideoFrame*>(inFrame.Get());
        return frame && frame->IsTopDown();
    };
    const bool turnOver = isTopDown(inSource) != isTopDown(inDestination);
    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t* in = sourceMemory->GetPixels() + (turnOver ? height - 1 - y : y) * sourceRow;
        std::uint8_t* out = targetMemory->GetPixels() + y * targetRow;
        for (std::int64_t x = 0; x < width; ++x, in += 4, out += 4)
            for (int c = 0; c < 4; ++c)
                out[to->mRGBA[c]] = in[from->mRGBA[c]];
    }
    return Tov::kResult_OK;
}

} // namespace VideoFrameManipulators

} // namespace Zrn
