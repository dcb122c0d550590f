/*
 * Opens a media file and condenses its streams into a SourceInfo: the first video stream, each
 * audio stream that has channels, and a common time line. Stream properties come from FFmpeg's
 * codec parameters, with defaults where the container leaves them out. Start times and durations
 * are gathered in the same pass and afterwards turned into the source's zero and length. A file
 * without usable streams ends in a MediaError.
 */
#include "SourceInfo.h"

#include "Av.h"

#include "kescore/String.h"

extern "C" {
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvoFFmpeg {

namespace {

bool IsStillCodec(AVCodecID inCodec)
{
    switch (inCodec) {
    case AV_CODEC_ID_PNG:
    case AV_CODEC_ID_MJPEG:
    case AV_CODEC_ID_BMP:
    case AV_CODEC_ID_TIFF:
    case AV_CODEC_ID_WEBP:
    case AV_CODEC_ID_GIF: return true;
    default: return false;
    }
}

// The codec alone does not decide, because MJPEG and GIF can also hold moving pictures: an MJPEG
// stream in an AVI file is no still. The demuxer must be one for images too, such as image2 or
// png_pipe. An attached picture, such as cover art, counts whatever its codec.
bool IsStill(const AVFormatContext& inFormat, const AVStream& inStream)
{
    const std::string demuxer = inFormat.iformat->name;
    const bool imageDemuxer = demuxer.find("image2") != std::string::npos || demuxer.ends_with("_pipe");
    return (imageDemuxer && IsStillCodec(inStream.codecpar->codec_id)) ||
           (inStream.disposition & AV_DISPOSITION_ATTACHED_PIC);
}

VideoInfo DescribeVideo(const AVFormatContext& inFormat, AVStream& inStream)
{
    const AVCodecParameters& codec = *inStream.codecpar;
    VideoInfo video;
    video.stream = inStream.index;
    video.codec = avcodec_get_name(codec.codec_id);
    video.format = AVPixelFormat(codec.format);
    // An unknown pixel format has no descriptor; the defaults of 8 bits and no alpha then stay.
    if (const auto* description = av_pix_fmt_desc_get(video.format)) {
        video.bitDepth = description->comp[0].depth;
        video.alpha = (description->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
    }
    video.matrix = codec.color_space;
    video.range = codec.color_range;
    video.primaries = codec.color_primaries;
    video.transfer = codec.color_trc;
    if (const auto* matrix = av_stream_get_side_data(&inStream, AV_PKT_DATA_DISPLAYMATRIX, nullptr))
        video.rotation = RotationOfDisplayMatrix(reinterpret_cast<const std::int32_t*>(matrix));
    // A quarter turn swaps the sides: 1920x1080 with a rotation of 90 is described as 1080x1920.
    // The pixel aspect is inverted below for the same reason, 4:3 becoming 3:4.
    const bool turned = video.rotation == 90 || video.rotation == 270;
    video.width = turned ? codec.height : codec.width;
    video.height = turned ? codec.width : codec.height;
    AVRational aspect = av_guess_sample_aspect_ratio(const_cast<AVFormatContext*>(&inFormat), &inStream, nullptr);
    // FFmpeg returns a zero ratio when the aspect is unknown; such pixels are taken as square.
    if (aspect.num <= 0 || aspect.den <= 0) aspect = {1, 1};
    if (turned) aspect = {aspect.den, aspect.num};
    av_reduce(&video.pixelAspect.num, &video.pixelAspect.den, aspect.num, aspect.den, 1 << 20);
    video.still = IsStill(inFormat, inStream);
    AVRational rate = inStream.avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = inStream.r_frame_rate;
    // Rates above 1000 are taken for a time base rather than a real frame rate and replaced by 25,
    // as are missing ones.
    if (rate.num <= 0 || rate.den <= 0 || av_q2d(rate) > 1000) rate = {25, 1};
    video.frameRate = rate;
    const AVRational real = inStream.r_frame_rate;
    video.variableRate = real.num > 0 && real.den > 0 && av_cmp_q(real, inStream.avg_frame_rate) != 0;
    return video;
}

AudioInfo DescribeAudio(const AVStream& inStream)
{
    const AVCodecParameters& codec = *inStream.codecpar;
    AudioInfo audio;
    audio.stream = inStream.index;
    audio.codec = avcodec_get_name(codec.codec_id);
    audio.sampleRate = codec.sample_rate > 0 ? codec.sample_rate : 48000;
    audio.channels = std::max(1, codec.ch_layout.nb_channels);
    // Only a native-order layout carries a channel mask in this union; for other orders the mask
    // stays 0.
    if (codec.ch_layout.order == AV_CHANNEL_ORDER_NATIVE) audio.layoutMask = codec.ch_layout.u.mask;
    return audio;
}

} // namespace

int SourceInfo::totalAudioChannels() const
{
    int total = 0;
    for (const auto& stream : audio)
        total += stream.channels;
    return total;
}

int RotationOfDisplayMatrix(const std::int32_t* inMatrix)
{
    const double angle = av_display_rotation_get(inMatrix); // counter-clockwise
    if (std::isnan(angle)) return 0;
    const int clockwise = int(std::lround(-angle));
    // Brings the angle into 0 to 359, then rounds to the nearest quarter turn. FFmpeg's 90
    // counter-clockwise becomes -90, then 270, and (270 + 45) / 90 = 3 gives 270. For 350 the
    // division gives 4, which % 4 turns back into 0.
    return ((clockwise % 360 + 360) % 360 + 45) / 90 % 4 * 90;
}

SourceInfo ProbeSource(const std::u16string& inPath)
{
    InputPtr input = OpenInput(inPath);
    SourceInfo source;
    source.path = inPath;
    // Source time 0 is where the pictures start (the sound's start when there are none): sound encoders' priming
    // often starts a little earlier, and must not shift the pictures.
    Ticks earliest = std::numeric_limits<Ticks>::max();
    // The maximum stands for "no picture stream seen", since 0 and negative values are valid start
    // times.
    Ticks pictureStart = std::numeric_limits<Ticks>::max();
    Ticks end = 0;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream& stream = *input->streams[i];
        const auto type = stream.codecpar->codec_type;
        // Further video streams and other stream types fall through to continue, so they affect
        // neither the zero nor the end.
        if (type == AVMEDIA_TYPE_VIDEO && !source.video)
            source.video = DescribeVideo(*input, stream);
        else if (type == AVMEDIA_TYPE_AUDIO && stream.codecpar->ch_layout.nb_channels > 0)
            source.audio.push_back(DescribeAudio(stream));
        else
            continue;
        const Ticks start = stream.start_time != AV_NOPTS_VALUE ? ToTicks(stream.start_time, stream.time_base) : 0;
        earliest = std::min(earliest, start);
        if (type == AVMEDIA_TYPE_VIDEO && source.video->stream == stream.index) pictureStart = start;
        // The end is that of the longest stream kept, in container time; streams without a known
        // duration do not count.
        if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
            end = std::max(end, start + ToTicks(stream.duration, stream.time_base));
    }
    if (!source.video && source.audio.empty())
        throw MediaError("The file " + kescore::ToUTF8(inPath) + " holds neither pictures nor sound.");
    source.zero = pictureStart != std::numeric_limits<Ticks>::max() ? pictureStart
                  : earliest != std::numeric_limits<Ticks>::max()   ? earliest
                                                                    : 0;
    // Used when no kept stream gave a duration: the container's own start and duration, which
    // FFmpeg states in AV_TIME_BASE units, take over.
    if (end == 0 && input->duration > 0) {
        const Ticks formatStart = input->start_time != AV_NOPTS_VALUE ? ToTicks(input->start_time, AV_TIME_BASE_Q) : 0;
        end = formatStart + ToTicks(input->duration, AV_TIME_BASE_Q);
    }
    // Pictures from 1 s to 11 s with sound until 12 s give a zero of 1 s and a duration of 11 s.
    source.duration = std::max<Ticks>(0, end - source.zero);
    // A still has no meaningful time line of its own, so it starts at 0 and lasts one frame of its
    // rate. This must come after the general computation, whose results it replaces.
    if (source.video && source.video->still) {
        source.zero = 0;
        source.duration = FrameTicks(source.video->frameRate);
    }
    source.bitRate = input->bit_rate;
    return source;
}

} // namespace OrvoFFmpeg
