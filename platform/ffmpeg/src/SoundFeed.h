/*
 * Buffers planar float samples per channel until a whole encoder frame is there, then converts
 * that frame to the encoder's sample format, stamps it and encodes it. Samples come in through Add
 * in blocks of whatever length, and End sends the remainder as one shorter frame, so it belongs
 * after the last Add. Packets gather inside the feed until TakePackets moves them out, which keeps
 * encoding apart from writing to the file.
 */
#pragma once

#include "AudioReader.h"
#include "OutputFile.h"

#include <utility>
#include <vector>

namespace OrvoFFmpeg {

/// Hands samples to one audio encoder in frames of the size it takes, in its sample format, and keeps the packets
/// for the file.
class SoundFeed
{
public:
    SoundFeed(OutputFile& inFile, int inStream) : mFile(inFile), mStream(inStream)
    {
        AVCodecContext& encoder = mFile.GetEncoder(mStream);
        // Encoders that accept frames of varying length, such as PCM, report a frame size of 0;
        // they get frames of 1024 samples.
        mFrameSize = encoder.frame_size > 0 ? encoder.frame_size : 1024;
        SwrContext* converter = nullptr;
        Check(swr_alloc_set_opts2(&converter, &encoder.ch_layout, encoder.sample_fmt, encoder.sample_rate,
                                  &encoder.ch_layout, AV_SAMPLE_FMT_FLTP, encoder.sample_rate, 0, nullptr),
              "The sound cannot be converted");
        // Ownership passes to mConverter before swr_init, so a failure there does not leave the
        // context behind.
        mConverter.reset(converter);
        Check(swr_init(converter), "The sound cannot be converted");
        mPending.assign(std::size_t(encoder.ch_layout.nb_channels), {});
    }

    void Add(const SampleBlock& inSamples)
    {
        for (std::size_t c = 0; c < mPending.size() && c < inSamples.size(); ++c)
            mPending[c].insert(mPending[c].end(), inSamples[c].begin(), inSamples[c].end());
        // With a frame size of 1152, a block of 4096 samples sends three frames and leaves 640
        // samples for the next call.
        while (mPending[0].size() >= std::size_t(mFrameSize))
            Send(mFrameSize);
    }

    void End()
    {
        if (!mPending[0].empty()) Send(int(mPending[0].size()));
    }

    /// The packets encoded since the last call, for the file.
    std::vector<PacketPtr> TakePackets() { return std::exchange(mPackets, {}); }

private:
    void Send(int inCount)
    {
        AVCodecContext& encoder = mFile.GetEncoder(mStream);
        FramePtr frame = MakeFrame();
        frame->nb_samples = inCount;
        frame->format = encoder.sample_fmt;
        frame->sample_rate = encoder.sample_rate;
        Check(av_channel_layout_copy(&frame->ch_layout, &encoder.ch_layout), "The sound cannot be converted");
        // FFmpeg sizes the buffer from the sample count, format and channel layout, so these must
        // be set first.
        Check(av_frame_get_buffer(frame.get(), 0), "The sound cannot be converted");
        std::vector<const std::uint8_t*> planes;
        for (auto& channel : mPending)
            planes.push_back(reinterpret_cast<const std::uint8_t*>(channel.data()));
        // Input and output rates are equal, so inCount samples go in and the same number comes
        // out.
        Check(swr_convert(mConverter.get(), frame->extended_data, inCount, planes.data(), inCount),
              "The sound cannot be converted");
        // The timestamp counts the samples sent before this frame: 0, 1024, 2048 for full frames
        // of 1024.
        frame->pts = mWritten;
        mWritten += inCount;
        // The planes point into these vectors, so the samples may only be erased after the
        // conversion.
        for (auto& channel : mPending)
            channel.erase(channel.begin(), channel.begin() + inCount);
        mFile.Encode(mStream, frame.get(), mPackets);
    }

    OutputFile& mFile;
    int mStream;
    int mFrameSize = 1024;
    ResamplerPtr mConverter;
    SampleBlock mPending;
    std::int64_t mWritten = 0;
    std::vector<PacketPtr> mPackets;
};

} // namespace OrvoFFmpeg
