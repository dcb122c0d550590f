#pragma once

#include "Av.h"
#include "SourceInfo.h"

#include <vector>

namespace OrvoFFmpeg {

/// Planar float samples, one vector per channel.
using SampleBlock = std::vector<std::vector<float>>;

/// Decodes one audio stream of a source into planar float samples at a chosen rate and channel layout, sample
/// exact: samples are placed by their time stamps, with silence where the stream has none.
class AudioReader
{
public:
    /// inLayoutMask 0 keeps the stream's own channels.
    AudioReader(const SourceInfo& inSource, int inAudioIndex, int inSampleRate, std::uint64_t inLayoutMask);
    AudioReader(const AudioReader&) = delete;
    AudioReader& operator=(const AudioReader&) = delete;
    ~AudioReader();

    int GetChannelCount() const { return mChannels; }
    /// Places the reader at a source time; Read then starts with the sample at that time.
    void SeekTo(Ticks inTime);
    /// The next inCount samples of every channel.
    SampleBlock Read(std::int64_t inCount);

private:
    bool DecodeMore();
    /// Resamples and appends; null samples drain the resampler.
    void Convert(const std::uint8_t** inSamples, int inCount);
    void Append(const float* const* inPlanes, int inCount);

    const SourceInfo& mSource;
    int mRate;
    int mChannels = 0;
    InputPtr mInput;
    CodecPtr mDecoder;
    ResamplerPtr mResampler;
    AVStream* mStream = nullptr;
    AVChannelLayout mOutLayout{};
    Ticks mStart = 0;
    bool mPlaced = false;
    std::int64_t mSkip = 0; ///< samples still to drop before the start
    bool mEnded = false;
    bool mDraining = false;
    SampleBlock mBuffer;
};

} // namespace OrvoFFmpeg
