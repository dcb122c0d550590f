/*
 * Turns a time in source ticks into a decoded picture. FrameAt keeps two neighbouring frames,
 * mCurrent and mNext, and answers from them, decodes forward, or seeks back and decodes up to the
 * time. Decode feeds packets to the decoder until a frame comes out; Following steps on from where
 * FrameAt stopped. Seek resets decoder, frames and end flags together, since they all describe one
 * position in the file.
 */
#include "VideoReader.h"

#include "kescore/String.h"

namespace OrvoFFmpeg {

namespace {

// Decoding this far ahead costs less than a seek to the key frame before the time.
constexpr Ticks kNearerThanSeek = 2 * kTicksPerSecond;

// The last copy of the pointer frees the frame, so a picture stays valid for its holder after the
// reader moves on.
std::shared_ptr<const AVFrame> Share(FramePtr inFrame)
{
    return std::shared_ptr<const AVFrame>(inFrame.release(), [](const AVFrame* inPicture) {
        auto* picture = const_cast<AVFrame*>(inPicture);
        av_frame_free(&picture);
    });
}

} // namespace

// Keeps a reference to inSource, which must outlive the reader. Without video mDecoder stays null,
// which FrameAt and Following test first.
VideoReader::VideoReader(const SourceInfo& inSource) : mSource(inSource)
{
    if (!mSource.video) return;
    mInput = OpenInput(mSource.path);
    mStream = mInput->streams[mSource.video->stream];
    for (unsigned i = 0; i < mInput->nb_streams; ++i)
        if (int(i) != mStream->index) mInput->streams[i]->discard = AVDISCARD_ALL;
    const AVCodec* codec = avcodec_find_decoder(mStream->codecpar->codec_id);
    const std::string name = kescore::ToUTF8(mSource.path);
    if (!codec) throw MediaError("The pictures of " + name + " are in a form that cannot be decoded.");
    mDecoder.reset(avcodec_alloc_context3(codec));
    Check(avcodec_parameters_to_context(mDecoder.get(), mStream->codecpar),
          "The pictures of " + name + " cannot be read");
    mDecoder->pkt_timebase = mStream->time_base;
    mDecoder->thread_count = 0; // as many as the machine has cores, as FFmpeg chooses
    Check(avcodec_open2(mDecoder.get(), codec, nullptr), "The pictures of " + name + " cannot be decoded");
}

VideoReader::~VideoReader() = default;

void VideoReader::Seek(Ticks inTime)
{
    ++mSeeks;
    // Rounds down so that the target does not pass the time: in a 1/25 base, 50 ms is 1.25 units
    // and becomes 1.
    const std::int64_t target = FromTicks(inTime + mSource.zero, mStream->time_base, AV_ROUND_DOWN);
    if (av_seek_frame(mInput.get(), mStream->index, target, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(mInput.get(), mStream->index, mStream->start_time == AV_NOPTS_VALUE ? 0 : mStream->start_time,
                      AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    // Frames buffered from the old position would otherwise come out first, and a drained decoder
    // takes no packets until it is flushed.
    avcodec_flush_buffers(mDecoder.get());
    mCurrent = {};
    mNext = {};
    mEnded = false;
    mDraining = false;
}

SourceFrame VideoReader::Decode()
{
    FramePtr frame = MakeFrame();
    PacketPtr packet = MakePacket();
    while (!mEnded) {
        // Asked before each read, because one packet may yield no frame or several.
        const int received = avcodec_receive_frame(mDecoder.get(), frame.get());
        if (received >= 0) {
            std::int64_t stamp = frame->best_effort_timestamp;
            if (stamp == AV_NOPTS_VALUE) stamp = frame->pts;
            // A frame without a stamp goes one tick after mCurrent, which keeps the order.
            const Ticks time = stamp == AV_NOPTS_VALUE ? (mCurrent.picture ? mCurrent.time + 1 : 0)
                                                       : ToTicks(stamp, mStream->time_base) - mSource.zero;
            return {Share(std::move(frame)), time};
        }
        if (received == AVERROR_EOF) {
            mEnded = true;
            break;
        }
        if (mDraining) {
            // Only frames or the end come once the decoder is drained; anything else ends it too.
            if (received != AVERROR(EAGAIN)) mEnded = true;
            continue;
        }
        const int read = av_read_frame(mInput.get(), packet.get());
        // A read error counts as the end of the file. The null packet then makes the decoder give
        // out the frames it still holds back.
        if (read < 0) {
            mDraining = true;
            avcodec_send_packet(mDecoder.get(), nullptr);
            continue;
        }
        if (packet->stream_index == mStream->index) avcodec_send_packet(mDecoder.get(), packet.get());
        av_packet_unref(packet.get());
    }
    return {};
}

SourceFrame VideoReader::Following()
{
    if (!mDecoder || mSource.video->still) return {};
    if (!mNext.picture && !mEnded) mNext = Decode();
    if (!mNext.picture) return {};
    // Moved only when a frame came, so at the end FrameAt can still answer with the last picture.
    mCurrent = std::move(mNext);
    mNext = {};
    return mCurrent;
}

FramePtr VideoReader::FirstPicture()
{
    const SourceFrame first = FrameAt(0);
    if (!first.picture) throw MediaError("The picture " + kescore::ToUTF8(mSource.path) + " cannot be decoded.");
    return CloneFrame(*first.picture);
}

SourceFrame VideoReader::FrameAt(Ticks inTime)
{
    if (!mDecoder) return {};
    if (mSource.video->still) {
        // A still is decoded once and then shared; the answer carries the time asked for, not the
        // picture's stamp.
        if (!mCurrent.picture) {
            Seek(0);
            mCurrent = Decode();
        }
        return {mCurrent.picture, inTime};
    }
    const bool covered = mCurrent.picture && mCurrent.time <= inTime && mNext.picture && inTime < mNext.time;
    if (covered) return mCurrent;
    // Past the last picture nothing comes any more: a seek would decode the last stretch again for each request.
    const bool ahead = mCurrent.picture && inTime >= mCurrent.time &&
                       (inTime - mCurrent.time < kNearerThanSeek || (mEnded && !mNext.picture));
    if (!ahead) {
        // A seek may land after the time when the demuxer knows no earlier key frame; go back further then.
        for (Ticks back = 0; back <= 8 * kTicksPerSecond; back = back ? back * 2 : kTicksPerSecond) {
            // For 10 s the seeks go to 10, 9, 8, 6 and 2 s, until a frame at or before 10 s comes.
            Seek(std::max<Ticks>(0, inTime - back));
            mNext = Decode();
            if (!mNext.picture || mNext.time <= inTime || inTime - back <= 0) break;
        }
    }
    // Reads one frame past the time to learn where the shown one ends. With frames at 0, 40 and 80
    // ms, a request for 50 ms leaves 40 in mCurrent and 80 in mNext, so 70 ms then needs no
    // decoding.
    for (;;) {
        if (!mNext.picture && !mEnded) mNext = Decode();
        if (!mNext.picture || mNext.time > inTime) break;
        mCurrent = std::move(mNext);
        mNext = {};
    }
    if (!mCurrent.picture) return mNext;
    return mCurrent;
}

} // namespace OrvoFFmpeg
