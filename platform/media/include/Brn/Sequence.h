#pragma once

#include "Brn/Media.h"
#include "Tov/Messaging.h"
#include "kesmediatypes/Time.h"
#include "kesmediatypes/Video.h"

#include <cstdint>
#include <string>

namespace Brn {

/// A timeline that renders a source. It broadcasts SequenceChangedMessage on its station.
class ISequence : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("7C3E91A5-0B6D-4F28-A4E7-D81F2C6B9E53");

    virtual std::u16string GetName() = 0;
    /// The video rate; kFrameRate_Zero for a sequence without video.
    virtual kesmediatypes::FrameRate GetFrameRate() = 0;
    /// The audio rate, the one to use when the video rate is zero.
    virtual kesmediatypes::FrameRate GetAudioFrameRate() = 0;
    virtual kesmediatypes::Rect GetFrameRect() = 0;
    virtual kesmediatypes::PixelAspectRatio GetPixelAspectRatio() = 0;
    virtual std::uint32_t GetFieldType() = 0;
    virtual kesmediatypes::TickTime GetDuration() = 0;
    virtual kesmediatypes::TimeDisplay GetTimeDisplay() = 0;
    virtual bool HasVideo() = 0;
    virtual bool HasAudio() = 0;
    /// Channels of the audio; 0 without audio.
    virtual std::uint32_t GetAudioChannelCount() = 0;
    /// The media the sequence was made from; empty for a sequence of its own.
    virtual Tov::InterfaceRef<IMedia> GetMedia() = 0;
    virtual Tov::StationID GetStationID() = 0;
};

/// The sequence changed; the flag is set when what it renders changed (not only its name).
class SequenceChangedMessage : public Tov::MessageImpl<SequenceChangedMessage>
{
public:
    explicit SequenceChangedMessage(std::uint8_t inRenderChanged) : mRenderChanged(inRenderChanged) {}
    std::uint8_t GetFlag() const { return mRenderChanged; }

private:
    std::uint8_t mRenderChanged;
};

/// What a new sequence answers.
struct SequenceInfo {
    std::u16string mName;
    kesmediatypes::FrameRate mFrameRate = kesmediatypes::kFrameRate_VideoNTSC;
    kesmediatypes::FrameRate mAudioFrameRate = kesmediatypes::kFrameRate_Audio48000;
    kesmediatypes::Rect mFrameRect{0, 0, 1920, 1080};
    kesmediatypes::PixelAspectRatio mPixelAspectRatio = kesmediatypes::kPixelAspectRatio_Square;
    std::uint32_t mFieldType = kesmediatypes::kFieldType_Progressive;
    kesmediatypes::TickTime mDuration = kesmediatypes::kTime_Zero;
    kesmediatypes::TimeDisplay mTimeDisplay = kesmediatypes::kTimeDisplay_2997NonDropTimecode;
    bool mHasVideo = true;
    bool mHasAudio = true;
    std::uint32_t mAudioChannelCount = 2;
    Tov::InterfaceRef<IMedia> mMedia;
};

/// A sequence with a unique station of its own (given back when it is destroyed). Its values can be changed,
/// which broadcasts SequenceChangedMessage (flag 1).
class IEditableSequence : public ISequence
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("4E8B2D17-A3C5-4690-9F1E-6B0D7C3A5E28");
    using BaseInterface = ISequence;

    virtual void SetInfo(SequenceInfo inInfo) = 0;
};
Tov::InterfaceRef<IEditableSequence> CreateSequence(SequenceInfo inInfo);

/// Virtual-reality projection of a sequence; kept, not interpreted.
struct VRConfiguration {
    std::uint32_t mProjection = 0;
    std::uint32_t mCaptureHorizontal = 360;
    std::uint32_t mCaptureVertical = 180;
    std::uint32_t mViewHorizontal = 90;
    std::uint32_t mViewVertical = 60;
    std::uint32_t mStereoscopy = 0;
    std::u16string mLayout;
};

namespace SequenceFactory {
/// A new sequence. The channel type (3: stereo), the track count, the source factory, the preview settings and
/// the flag are accepted as the back end's host passes them; the channel type gives the channel count (1 mono,
/// 3 stereo, 4 5.1, any other 2).
Tov::InterfaceRef<ISequence>
CreateSequence(const std::u16string& inName, kesmediatypes::FrameRate inFrameRate,
               const kesmediatypes::Rect& inFrameRect, kesmediatypes::PixelAspectRatio inPixelAspectRatio,
               std::uint32_t inFieldType, kesmediatypes::FrameRate inAudioFrameRate, std::uint32_t inAudioChannelType,
               std::uint32_t inTrackCount, const Tov::UnknownRef& inSourceFactory,
               const Tov::UnknownRef& inPreviewSettings, bool inFlag, const VRConfiguration& inVR);
} // namespace SequenceFactory

} // namespace Brn
