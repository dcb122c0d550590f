/*
 * Encodes streams and muxes them into one file through FFmpeg, with its own read-free I/O
 * callbacks over the descriptor of a SafeSave. A caller constructs the object, adds the streams,
 * calls Begin, then encodes or writes packets, and ends with Commit. The list of encoders runs
 * parallel to the muxer's streams, so one index serves both. Packets pass from Receive, which puts
 * them on the stream's time base, to Write and the interleaving muxer. Failures leave as
 * exceptions, with the I/O error preferred as the reason.
 */
#include "OutputFile.h"

#include "kescore/String.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvoFFmpeg {

namespace {

constexpr int kBufferSize = 1 << 16;

// A single write may take fewer bytes than asked, so the loop goes on from where it stopped, and a
// call interrupted by a signal is repeated. Errors go back as FFmpeg's negative codes.
int WriteToFile(void* inFile, std::uint8_t* inBytes, int inSize)
{
    const int descriptor = *static_cast<int*>(inFile);
    int written = 0;
    while (written < inSize) {
        const ssize_t now = ::write(descriptor, inBytes + written, std::size_t(inSize - written));
        if (now < 0) {
            if (errno == EINTR) continue;
            return AVERROR(errno);
        }
        written += int(now);
    }
    return written;
}

std::int64_t SeekInFile(void* inFile, std::int64_t inOffset, int inWhence)
{
    const int descriptor = *static_cast<int*>(inFile);
    // FFmpeg asks for the file's size this way, and the position must not move.
    if (inWhence == AVSEEK_SIZE) {
        struct stat status {
        };
        return ::fstat(descriptor, &status) < 0 ? AVERROR(errno) : status.st_size;
    }
    // AVSEEK_FORCE is FFmpeg's own flag and means nothing to lseek, so it is masked off.
    const off_t at = ::lseek(descriptor, inOffset, inWhence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

std::string Name(const std::u16string& inPath)
{
    return kescore::ToUTF8(inPath);
}

} // namespace

// No space left, the file size limit and an exhausted quota share one sentence; other codes are
// spelled out by ErrorText.
std::string WriteFailure(const std::u16string& inPath, int inCode)
{
    if (inCode == AVERROR(ENOSPC) || inCode == AVERROR(EFBIG) || inCode == AVERROR(EDQUOT))
        return "The disk is full: " + Name(inPath) + " could not be written.";
    return Name(inPath) + " could not be written (" + ErrorText(inCode) + ").";
}

// The I/O context keeps the address of mDescriptor, so the object must stay where it is. The
// descriptor is read from mFile, which therefore has to be declared before it.
OutputFile::OutputFile(const std::u16string& inPath, const std::string& inMuxer)
    : mPath(inPath), mFile(inPath), mDescriptor(mFile.GetDescriptor()), mPacket(MakePacket())
{
    Check(avformat_alloc_output_context2(&mFormat, nullptr, inMuxer.c_str(), nullptr),
          "This system's FFmpeg cannot write " + inMuxer + " files");
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
    if (!buffer) throw std::bad_alloc();
    mIO = avio_alloc_context(buffer, kBufferSize, 1, &mDescriptor, nullptr, WriteToFile, SeekInFile);
    if (!mIO) {
        // The buffer belongs to the context only once that exists, so here it is freed by hand.
        av_free(buffer);
        throw std::bad_alloc();
    }
    mFormat->pb = mIO;
    // Tells libavformat that the I/O context is the caller's, so it does not close it itself.
    mFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
}

OutputFile::~OutputFile()
{
    if (mIO) {
        // Freed through the context, because libavformat may have replaced the buffer allocated in
        // the constructor, and avio_context_free leaves the buffer alone.
        av_freep(&mIO->buffer);
        avio_context_free(&mIO);
    }
    mEncoders.clear();
    avformat_free_context(mFormat);
}

AVPixelFormat OutputFile::GetPixelFormat(int inStream) const
{
    // The stream must have an encoder; a data stream holds a null one.
    return mEncoders.at(inStream)->pix_fmt;
}

int OutputFile::AddVideo(const StreamEncoding& inEncoding, int inWidth, int inHeight, AVRational inAspect,
                         AVRational inRate, AVPixelFormat inFormat, const VideoInfo* inColours)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(inEncoding.codec.c_str());
    if (!codec) throw MediaError("This system's FFmpeg lacks the video encoder " + inEncoding.codec + ".");
    CodecPtr encoder(avcodec_alloc_context3(codec));
    encoder->width = inWidth;
    encoder->height = inHeight;
    encoder->sample_aspect_ratio = inAspect;
    // One unit is one frame, so timestamps are frame numbers: 30000/1001 frames a second give a
    // time base of 1001/30000.
    encoder->time_base = av_inv_q(inRate);
    encoder->framerate = inRate;
    encoder->pix_fmt = inFormat;
    encoder->bit_rate = inEncoding.bitRate;
    encoder->thread_count = 0; // as many as the machine has cores, as FFmpeg chooses
    if (inColours) {
        encoder->colorspace = inColours->matrix;
        encoder->color_range = inColours->range;
        encoder->color_primaries = inColours->primaries;
        encoder->color_trc = inColours->transfer;
    }
    for (const auto& [name, value] : inEncoding.options) {
        // The key-frame interval goes straight into the context as an integer; a value that is no
        // number makes stoi throw.
        if (name == "g") {
            encoder->gop_size = std::stoi(value);
            continue;
        }
        // Searching the children reaches the encoder's private options besides the general ones.
        Check(av_opt_set(encoder.get(), name.c_str(), value.c_str(), AV_OPT_SEARCH_CHILDREN),
              "The video setting " + name + " cannot be used");
    }
    // Has to be set before opening, since the encoder then puts its headers into the extradata
    // instead of the packets, where such containers expect them.
    if (mFormat->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(encoder.get(), codec, nullptr), "The video encoder " + inEncoding.codec + " cannot start");
    AVStream* stream = avformat_new_stream(mFormat, nullptr);
    if (!stream) throw std::bad_alloc();
    // Copied after opening, so that the extradata made by the encoder comes along.
    Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()), "The video stream cannot be made");
    stream->time_base = encoder->time_base;
    stream->avg_frame_rate = inRate;
    stream->sample_aspect_ratio = inAspect;
    // Added right after its stream, which keeps the position in the list equal to the stream's
    // index.
    mEncoders.push_back(std::move(encoder));
    return stream->index;
}

int OutputFile::AddAudio(const StreamEncoding& inEncoding, int inSampleRate, std::uint64_t inLayoutMask)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(inEncoding.codec.c_str());
    if (!codec) throw MediaError("This system's FFmpeg lacks the audio encoder " + inEncoding.codec + ".");
    CodecPtr encoder(avcodec_alloc_context3(codec));
    // The encoder's first listed format is the fallback; the loop replaces it with planar float
    // when that is listed too. An encoder without a list gets planar float.
    encoder->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    for (auto* format = codec->sample_fmts; format && *format != AV_SAMPLE_FMT_NONE; ++format)
        if (*format == AV_SAMPLE_FMT_FLTP) encoder->sample_fmt = *format;
    encoder->sample_rate = inSampleRate;
    av_channel_layout_from_mask(&encoder->ch_layout, inLayoutMask);
    encoder->bit_rate = inEncoding.bitRate;
    // Timestamps count samples: at 48000 Hz, 48000 is one second.
    encoder->time_base = {1, inSampleRate};
    for (const auto& [name, value] : inEncoding.options)
        Check(av_opt_set(encoder.get(), name.c_str(), value.c_str(), AV_OPT_SEARCH_CHILDREN),
              "The audio setting " + name + " cannot be used");
    if (mFormat->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(encoder.get(), codec, nullptr), "The audio encoder " + inEncoding.codec + " cannot start");
    AVStream* stream = avformat_new_stream(mFormat, nullptr);
    if (!stream) throw std::bad_alloc();
    Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()), "The audio stream cannot be made");
    stream->time_base = encoder->time_base;
    mEncoders.push_back(std::move(encoder));
    return stream->index;
}

int OutputFile::AddData()
{
    AVStream* stream = avformat_new_stream(mFormat, nullptr);
    if (!stream) throw std::bad_alloc();
    stream->codecpar->codec_type = AVMEDIA_TYPE_DATA;
    stream->codecpar->codec_id = AV_CODEC_ID_NONE;
    stream->time_base = {1, 1000};
    // A null encoder holds the place, so that later streams keep matching indices; Commit skips
    // it.
    mEncoders.emplace_back();
    return stream->index;
}

void OutputFile::SetStreamMetadata(int inStream, const char* inKey, const std::string& inValue)
{
    // Replaces an earlier value of the same key. The stream must already have been added.
    av_dict_set(&mFormat->streams[inStream]->metadata, inKey, inValue.c_str(), 0);
}

// Comes after the last stream is added. The muxer may choose other stream time bases here, which
// is why Receive rescales.
void OutputFile::Begin()
{
    const int written = avformat_write_header(mFormat, nullptr);
    if (written < 0) WriteFailed(written);
    mBegun = true;
}

void OutputFile::WriteFailed(int inCode)
{
    // The I/O context remembers the first cause, such as a full disk, while the muxer's code may
    // be vaguer or even report success.
    if (mIO && mIO->error < 0) inCode = mIO->error;
    throw MediaError(WriteFailure(mPath, inCode));
}

void OutputFile::Write(AVPacket& inPacket)
{
    const int written = av_interleaved_write_frame(mFormat, &inPacket);
    // The muxer can return success although an earlier buffered write failed, so the context's
    // error is tested too. The call takes over the packet's data and leaves it blank, so Encode
    // can reuse mPacket.
    if (written < 0 || mIO->error < 0) WriteFailed(written);
}

void OutputFile::Encode(int inStream, AVFrame* inFrame)
{
    AVCodecContext& encoder = *mEncoders.at(inStream);
    Check(avcodec_send_frame(&encoder, inFrame), "A frame cannot be encoded");
    // One frame may yield no packet or several, so packets are taken until the encoder has none.
    while (Receive(inStream, *mPacket))
        Write(*mPacket);
}

void OutputFile::Encode(int inStream, AVFrame* inFrame, std::vector<PacketPtr>& outPackets)
{
    Check(avcodec_send_frame(mEncoders.at(inStream).get(), inFrame), "A frame cannot be encoded");
    // Each packet is handed to the caller, so a new one is made every round; mPacket and the
    // muxer's writing stay out of it, which lets this run beside a writing thread.
    for (PacketPtr packet = MakePacket(); Receive(inStream, *packet); packet = MakePacket())
        outPackets.push_back(std::move(packet));
}

bool OutputFile::Receive(int inStream, AVPacket& outPacket)
{
    AVCodecContext& encoder = *mEncoders.at(inStream);
    const int received = avcodec_receive_packet(&encoder, &outPacket);
    // The encoder either wants more frames or has been drained; neither is an error.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return false;
    Check(received, "A frame cannot be encoded");
    outPacket.stream_index = inStream;
    // From the encoder's units to the stream's: at 25 frames a second, frame 3 becomes 1536 in a
    // stream of 1/12800.
    av_packet_rescale_ts(&outPacket, encoder.time_base, mFormat->streams[inStream]->time_base);
    return true;
}

void OutputFile::WriteData(int inStream, const std::string& inBytes, std::int64_t inTicks)
{
    PacketPtr packet = MakePacket();
    Check(av_new_packet(packet.get(), int(inBytes.size())), "The cue points cannot be written");
    std::copy(inBytes.begin(), inBytes.end(), packet->data);
    packet->stream_index = inStream;
    // Ticks to the stream's milliseconds: 127008000000 becomes 500. The product can exceed 64
    // bits, which av_rescale allows for.
    packet->pts = packet->dts = av_rescale(inTicks, 1000, 254016000000LL);
    packet->flags |= AV_PKT_FLAG_KEY;
    Write(*packet);
}

// The order matters: drained packets must precede the trailer, the trailer must reach the file
// before the flush is judged, and the name is given last, so a failed file never gets it. The
// encoders take no more frames afterwards.
void OutputFile::Commit()
{
    for (std::size_t i = 0; i < mEncoders.size(); ++i)
        if (mEncoders[i]) Encode(int(i), nullptr);
    const int ended = av_write_trailer(mFormat);
    if (ended < 0) WriteFailed(ended);
    avio_flush(mIO);
    // avio_flush returns nothing, so its failure shows only in the context.
    if (mIO->error < 0) WriteFailed(mIO->error);
    try {
        mFile.CommitAsNew();
    } catch (const kescore::filesupport::FileError& error) {
        if (error.GetCode() == std::errc::file_exists)
            throw MediaError(Name(mPath) + " was not written: a file of that name appeared meanwhile.");
        throw MediaError(WriteFailure(mPath, AVERROR(error.GetCode().value())));
    }
}

} // namespace OrvoFFmpeg
