/*
 * Implements a sequence whose properties can be replaced while other threads read them. All
 * properties sit in one SequenceInfo behind a mutex, and each getter works on a copy taken by
 * Info(). SetInfo swaps the whole set at once and then broadcasts a change message on the
 * sequence's own station, which lives as long as the object. The factory function derives a
 * SequenceInfo from separate arguments and passes it to the plain CreateSequence.
 */
#include "Brn/Sequence.h"

#include <mutex>

namespace Brn {

namespace {

class Sequence final : public Tov::UnknownImpl<IEditableSequence>
{
public:
    explicit Sequence(SequenceInfo inInfo)
        : mInfo(std::move(inInfo)), mStation(Tov::StationRegistry::RegisterUniqueStation())
    {
    }
    // Ends the station registered in the constructor, so each sequence pairs one registration with
    // one disposal.
    ~Sequence() override { Tov::StationRegistry::DisposeStation(mStation); }

    std::u16string GetName() override { return Info().mName; }
    kesmediatypes::FrameRate GetFrameRate() override
    {
        // One copy serves both the test and the result. Two calls to Info() could fall on either
        // side of a SetInfo and mix old and new values.
        const auto info = Info();
        return info.mHasVideo ? info.mFrameRate : kesmediatypes::kFrameRate_Zero;
    }
    kesmediatypes::FrameRate GetAudioFrameRate() override { return Info().mAudioFrameRate; }
    kesmediatypes::Rect GetFrameRect() override { return Info().mFrameRect; }
    kesmediatypes::PixelAspectRatio GetPixelAspectRatio() override { return Info().mPixelAspectRatio; }
    std::uint32_t GetFieldType() override { return Info().mFieldType; }
    kesmediatypes::TickTime GetDuration() override { return Info().mDuration; }
    kesmediatypes::TimeDisplay GetTimeDisplay() override { return Info().mTimeDisplay; }
    bool HasVideo() override { return Info().mHasVideo; }
    bool HasAudio() override { return Info().mHasAudio; }
    std::uint32_t GetAudioChannelCount() override
    {
        const auto info = Info();
        // A sequence without audio reports zero channels, whatever count is stored in its info.
        return info.mHasAudio ? info.mAudioChannelCount : 0;
    }
    Tov::InterfaceRef<IMedia> GetMedia() override { return Info().mMedia; }
    Tov::StationID GetStationID() override { return mStation; }

    // Replaces every property, so a caller that wants to change one has to pass the others along
    // too.
    void SetInfo(SequenceInfo inInfo) override
    {
        {
            std::lock_guard lock(mMutex);
            mInfo = std::move(inInfo);
        }
        // Sent after the lock is released: a listener that reads the sequence from its handler on
        // this thread would otherwise wait for a mutex the thread already holds.
        Tov::StationUtils::BroadcastMessage(mStation, SequenceChangedMessage(1));
    }

private:
    // Renderers read the sequence from worker threads.
    SequenceInfo Info()
    {
        std::lock_guard lock(mMutex);
        return mInfo;
    }

    // Guards mInfo alone; mStation is set in the constructor and doesn't change, so it is read
    // without the lock.
    std::mutex mMutex;
    SequenceInfo mInfo;
    Tov::StationID mStation;
};

} // namespace

Tov::InterfaceRef<IEditableSequence> CreateSequence(SequenceInfo inInfo)
{
    return Tov::InterfaceRef<IEditableSequence>(Tov::MakeRef<Sequence>(std::move(inInfo)).Get());
}

namespace SequenceFactory {

// Returns the ISequence interface, which leaves SetInfo out of the caller's direct reach. Duration
// and media aren't set here and keep the defaults of SequenceInfo.
Tov::InterfaceRef<ISequence> CreateSequence(const std::u16string& inName, kesmediatypes::FrameRate inFrameRate,
                                            const kesmediatypes::Rect& inFrameRect,
                                            kesmediatypes::PixelAspectRatio inPixelAspectRatio,
                                            std::uint32_t inFieldType, kesmediatypes::FrameRate inAudioFrameRate,
                                            std::uint32_t inAudioChannelType, std::uint32_t, const Tov::UnknownRef&,
                                            const Tov::UnknownRef&, bool, const VRConfiguration&)
{
    SequenceInfo info;
    info.mName = inName;
    info.mFrameRate = inFrameRate;
    // A zero frame rate is how a caller says the sequence has no video; the audio rate below works
    // the same way.
    info.mHasVideo = inFrameRate != kesmediatypes::kFrameRate_Zero;
    info.mFrameRect = inFrameRect;
    info.mPixelAspectRatio = inPixelAspectRatio;
    info.mFieldType = inFieldType;
    info.mAudioFrameRate = inAudioFrameRate;
    info.mHasAudio = inAudioFrameRate != kesmediatypes::kFrameRate_Zero;
    // Type 1 gives one channel, type 4 gives six and any other value gives two.
    info.mAudioChannelCount = inAudioChannelType == 1 ? 1 : inAudioChannelType == 4 ? 6 : 2;
    // Drop-frame is allowed but not asked for, so a 29.97 sequence gets the non-drop display. A
    // rate that matches no timecode display falls back to that same one.
    info.mTimeDisplay = kesmediatypes::GetTimeDisplayForFrameRate(inFrameRate, true, false,
                                                                  kesmediatypes::kTimeDisplay_2997NonDropTimecode);
    return Tov::InterfaceRef<ISequence>(Brn::CreateSequence(std::move(info)).Get());
}

} // namespace SequenceFactory

} // namespace Brn
