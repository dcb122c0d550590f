#pragma once

#include "Corv/VideoFrame.h"
#include "kesmediatypes/Time.h"

#include <functional>

namespace Vantry {

/// Called once per request, on any thread, with the time asked for and the frame (empty when none could be made).
using FrameCompletion =
    std::function<void(const kesmediatypes::TickTime& inTime, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame)>;

/// Renders frames of the source, or of the output as the encoder would write it.
class IPreviewRenderer : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("B2C8E4F1-7A3D-4E96-8B05-C1D6A9F3E247");

    virtual kesmediatypes::Rect GetBounds() = 0;
    virtual kesmediatypes::FrameRate GetFrameRate() = 0;
    virtual kesmediatypes::PixelAspectRatio GetPixelAspectRatio() = 0;
    virtual kesmediatypes::TickTime GetDuration() = 0;
    /// Asks for the frame at the time. inHighQuality asks for the full-quality picture rather than a quick one.
    virtual void RequestFrame(const kesmediatypes::TickTime& inTime, FrameCompletion inCompletion,
                              bool inHighQuality) = 0;
};

} // namespace Vantry
