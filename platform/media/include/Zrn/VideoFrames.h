#pragma once

#include "Corv/VideoFrame.h"
#include "Tov/Result.h"

#include <cstdint>

namespace Zrn {

/// A new frame, its pixels unset (the caller fills them), in one of Corv's pixel formats (four bytes a pixel, rows of
/// width × 4 bytes, tightly packed; inAligned is accepted for every value). Its memory holds the picture's bottom row
/// first, as every frame of the platform does, unless inTopDown asks for the top row first. kResult_Failed for another
/// format or an empty size.
Tov::Result CreateVideoFrame(Tov::InterfaceRef<Corv::IVideoFrame>& outFrame, kesmediatypes::PixelFormat inFormat,
                             std::uint32_t inWidth, std::uint32_t inHeight,
                             kesmediatypes::PixelAspectRatio inPixelAspectRatio, bool inTopDown, bool inAligned);

namespace VideoFrameManipulators {
/// Converts the source's pixels into the destination's format, and turns the rows over when one frame is top down
/// and the other is not (frames of other makers count as bottom row first). Both need the same size;
/// kResult_Failed otherwise.
Tov::Result CopyFrame(const Tov::InterfaceRef<Corv::IVideoFrame>& inDestination,
                      const Tov::InterfaceRef<Corv::IVideoFrame>& inSource, kesmediatypes::RenderQuality inQuality);
} // namespace VideoFrameManipulators

} // namespace Zrn
