/*
 * Decodes one audio stream of a media file and hands it out as blocks of planar float samples.
 * Read pulls frames through DecodeMore until its buffer holds enough; each frame passes through
 * Convert, which resamples it, and Append, which drops samples from before the start. SeekTo
 * resets the whole chain, and without it reading starts at time 0. The channels in the buffer
 * always have equal lengths.
 */
#include "AudioReader.h"

#include "kescore/String.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>

namespace OrvoFFmpeg {

AudioReader::AudioReader(const SourceInfo& inSource, int inAudioIndex, int inSampleRate, std::uint64_t inLayoutMask)
    : mSource(inSource), mRate(inSampleRate)
{
    const AudioInfo& audio = mSource.audio.at(inAudioIndex);
    const std::string name = kescore::ToUTF8(mSource.path);
    mInput = OpenInput(mSource.path);
    mStream = mInput->streams[audio.stream];
    // Lets the demuxer pass over packets of the other streams.
    for (unsigned i = 0; i < mInput->nb_streams; ++i)
        if (int(i) != mStream->index) mInput->streams[i]->discard = AVDISCARD_ALL;
    const AVCodec* codec = avcodec_find_decoder(mStream->codecpar->codec_id);
    if (!codec) throw MediaError("The sound of " + name + " is in a form that cannot be decoded.");
    mDecoder.reset(avcodec_alloc_context3(codec));
    Check(avcodec_parameters_to_context(mDecoder.get(), mStream->codecpar), "The sound of " + name + " cannot be read");
    mDecoder->pkt_timebase = mStream->time_base;
    Check(avcodec_open2(mDecoder.get(), codec, nullptr), "The sound of " + name + " cannot be decoded");

    // Only a native channel order is taken as it is. Otherwise the default layout for the channel
    // count is used, with at least one channel, so that the resampler has a definite input layout.
    AVChannelLayout in{};
    if (mDecoder->ch_layout.order == AV_CHANNEL_ORDER_NATIVE)
        av_channel_layout_copy(&in, &mDecoder->ch_layout);
    else
        av_channel_layout_default(&in, std::max(1, mDecoder->ch_layout.nb_channels));
    if (inLayoutMask)
        av_channel_layout_from_mask(&mOutLayout, inLayoutMask);
    else
        av_channel_layout_copy(&mOutLayout, &in);
    mChannels = mOutLayout.nb_channels;
    SwrContext* resampler = nullptr;
    const int made = swr_alloc_set_opts2(&resampler, &mOutLayout, AV_SAMPLE_FMT_FLTP, mRate, &in, mDecoder->sample_fmt,
                                         mDecoder->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    Check(made, "The sound of " + name + " cannot be converted");
    // Ownership passes on before swr_init, so the resampler is freed if that fails.
    mResampler.reset(resampler);
    Check(swr_init(resampler), "The sound of " + name + " cannot be converted");
    mBuffer.assign(mChannels, {});
}

AudioReader::~AudioReader()
{
    av_channel_layout_uninit(&mOutLayout);
}

void AudioReader::SeekTo(Ticks inTime)
{
    mStart = inTime;
    mPlaced = false;
    mSkip = 0;
    mEnded = false;
    mDraining = false;
    for (auto& channel : mBuffer)
        channel.clear();
    // Start a little early: packets hold many samples, and the first after a seek may begin after the time.
    const std::int64_t target =
        FromTicks(inTime + mSource.zero - kTicksPerSecond / 2, mStream->time_base, AV_ROUND_DOWN);
    av_seek_frame(mInput.get(), mStream->index, target, AVSEEK_FLAG_BACKWARD);
    // Frames from the old position must go, and a decoder that was drained accepts packets again
    // only after a flush. Initializing the resampler again likewise clears the samples it held.
    avcodec_flush_buffers(mDecoder.get());
    swr_init(mResampler.get());
}

void AudioReader::Append(const float* const* inPlanes, int inCount)
{
    int from = 0;
    // The skip can span several calls: with 1500 to drop and blocks of 1024, the first is dropped
    // whole, and the second loses 476 and keeps 548.
    if (mSkip > 0) {
        from = int(std::min<std::int64_t>(mSkip, inCount));
        mSkip -= from;
    }
    for (int c = 0; c < mChannels; ++c)
        mBuffer[c].insert(mBuffer[c].end(), inPlanes[c] + from, inPlanes[c] + inCount);
}

void AudioReader::Convert(const std::uint8_t** inSamples, int inCount)
{
    // This is an upper bound; swr_convert returns the real count, and only that many samples are
    // appended.
    const int room = swr_get_out_samples(mResampler.get(), inCount);
    if (room <= 0) return;
    std::vector<std::vector<float>> out(mChannels, std::vector<float>(std::size_t(room)));
    std::vector<std::uint8_t*> planes(mChannels);
    for (int c = 0; c < mChannels; ++c)
        planes[c] = reinterpret_cast<std::uint8_t*>(out[c].data());
    const int made = swr_convert(mResampler.get(), planes.data(), room, inSamples, inCount);
    if (made <= 0) return;
    std::vector<const float*> read(mChannels);
    for (int c = 0; c < mChannels; ++c)
        read[c] = out[c].data();
    Append(read.data(), made);
}

// Decodes until one frame has been converted and returns true, or returns false at the end. The
// last call may still add samples held by the resampler.
bool AudioReader::DecodeMore()
{
    FramePtr frame = MakeFrame();
    PacketPtr packet = MakePacket();
    while (!mEnded) {
        const int received = avcodec_receive_frame(mDecoder.get(), frame.get());
        if (received >= 0) {
            if (!mPlaced) {
                // The first samples fix where the stream stands against the start; later ones follow on.
                std::int64_t stamp = frame->best_effort_timestamp;
                const Ticks time = stamp == AV_NOPTS_VALUE ? mStart : ToTicks(stamp, mStream->time_base) - mSource.zero;
                // At 48000 Hz, a frame 0.5 s before the start gives -24000, so 24000 samples are
                // skipped; one 0.25 s after it puts 12000 zeros in front.
                const std::int64_t offset = av_rescale_rnd(time - mStart, mRate, kTicksPerSecond, AV_ROUND_NEAR_INF);
                if (offset > 0)
                    for (auto& channel : mBuffer)
                        channel.assign(std::size_t(offset), 0.0f);
                else
                    mSkip = -offset;
                mPlaced = true;
            }
            Convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
            return true;
        }
        if (received == AVERROR_EOF) {
            mEnded = true;
            if (mPlaced) Convert(nullptr, 0); // what the resampler still holds
            return false;
        }
        if (mDraining) {
            // Only frames or the end come once the decoder is drained; anything else ends it too.
            if (received != AVERROR(EAGAIN)) mEnded = true;
            continue;
        }
        // A failed read counts as the end of the file. The null packet makes the decoder release
        // the frames it still holds.
        if (av_read_frame(mInput.get(), packet.get()) < 0) {
            mDraining = true;
            avcodec_send_packet(mDecoder.get(), nullptr);
            continue;
        }
        if (packet->stream_index == mStream->index) avcodec_send_packet(mDecoder.get(), packet.get());
        av_packet_unref(packet.get());
    }
    return false;
}

SampleBlock AudioReader::Read(std::int64_t inCount)
{
    // The first channel can stand for all of them, as they grow and shrink together.
    while (std::int64_t(mBuffer[0].size()) < inCount && DecodeMore()) {
    }
    SampleBlock block(mChannels);
    for (int c = 0; c < mChannels; ++c) {
        auto& channel = mBuffer[c];
        const auto take = std::min<std::size_t>(channel.size(), std::size_t(inCount));
        block[c].assign(channel.begin(), channel.begin() + take);
        // Past the end the block is filled with silence: with 300 samples left and 1024 wanted,
        // 724 zeros follow. The caller gets the full length and no sign of the end.
        block[c].resize(std::size_t(inCount), 0.0f);
        channel.erase(channel.begin(), channel.begin() + take);
    }
    return block;
}

} // namespace OrvoFFmpeg
