/*
 * Reads the source's audio from the range's start and shapes it into one block per output stream.
 * A single output stream is served by one reader on the first audio stream, which is given the
 * wanted channel mask. Otherwise each source stream has its own reader, and their channels are
 * lined up in order and dealt out to the outputs. Reads run on from one another, since the readers
 * are positioned only once, at construction.
 */
#pragma once

#include "AudioReader.h"
#include "ExportRequest.h"

#include <memory>
#include <vector>

namespace OrvoFFmpeg {

/// The sound of the range for each output stream, sample exact from the range's start.
class SoundSource
{
public:
    SoundSource(const SourceInfo& inSource, const ExportRequest& inRequest) : mStreams(inRequest.audioStreams)
    {
        if (mStreams.size() == 1) {
            mReaders.push_back(std::make_unique<AudioReader>(inSource, 0, inRequest.sampleRate, mStreams[0]));
        } else {
            for (std::size_t i = 0; i < inSource.audio.size(); ++i)
                mReaders.push_back(std::make_unique<AudioReader>(inSource, int(i), inRequest.sampleRate, 0));
        }
        for (auto& reader : mReaders)
            reader->SeekTo(inRequest.in);
    }

    /// The next samples of every output stream.
    std::vector<SampleBlock> Read(std::int64_t inCount)
    {
        if (mStreams.size() == 1) return {mReaders[0]->Read(inCount)};
        SampleBlock all;
        for (auto& reader : mReaders)
            for (auto& channel : reader->Read(inCount))
                all.push_back(std::move(channel));
        std::vector<SampleBlock> blocks;
        std::size_t next = 0;
        for (const std::uint64_t mask : mStreams) {
            SampleBlock block;
            // The mask only tells how many channels a stream takes, not which ones: masks 0x3 and
            // 0x4 take channels 0 and 1, then channel 2. When the source runs out of channels, the
            // rest are filled with zeros, which is silence; surplus source channels are dropped.
            for (int c = 0; c < av_popcount64(mask); ++c, ++next)
                block.push_back(next < all.size() ? std::move(all[next]) : std::vector<float>(std::size_t(inCount)));
            blocks.push_back(std::move(block));
        }
        return blocks;
    }

private:
    std::vector<std::uint64_t> mStreams;
    std::vector<std::unique_ptr<AudioReader>> mReaders;
};

} // namespace OrvoFFmpeg
