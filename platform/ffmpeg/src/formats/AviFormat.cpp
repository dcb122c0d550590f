/*
 * Describes AVI export as plain data, with MPEG-4 or Motion JPEG pictures and PCM sound, and hands
 * the describing function to a registration object at start-up.
 */
#include "FormatDescription.h"

#include "kescore/String.h"

namespace OrvoFFmpeg {

namespace {

FormatDescription DescribeAvi()
{
    FormatDescription format;
    format.info = {
        .mName = u"AVI", .mClassID = Tov::FourCC("????"), .mFileType = Tov::FourCC("AVIV"), .mFileExtension = u"avi"};
    format.traits.mXMPFlags = Vantry::kXMPFlag_CannotEmbed; // metadata goes into a side file
    format.muxer = "avi";
    format.mimeType = "video/avi";
    // Motion JPEG takes the full-range form of 4:2:0, the usual one for JPEG; MPEG-4 takes the
    // limited-range one.
    format.videoCodecs = {
        {.name = u"MPEG-4 Part 2", .encoder = "mpeg4", .pixelFormat = AV_PIX_FMT_YUV420P, .holdsBitRate = true},
        {.name = u"Motion JPEG", .encoder = "mjpeg", .pixelFormat = AV_PIX_FMT_YUVJ420P}};
    format.audioCodecs = {{.name = u"Uncompressed (PCM 16-bit)", .encoder = "pcm_s16le", .usesBitRate = false}};
    format.width = 720;
    format.height = 480;
    // One frame at 30000/1001 a second, exactly 8475667200 ticks. Multiplying before dividing
    // keeps the whole-number result exact for other rates too, and the product fits easily in 64
    // bits.
    format.frameTicks = 254016000000LL * 1001 / 30000;
    format.videoKbps = 4000;
    format.presets = {
        {.mName = u"NTSC DV-sized",
         .mDescription = u"720 x 480 at 29.97 frames a second, PCM audio.",
         .mValues = {{ParamID::kVideoWidth, std::int32_t(720)}, {ParamID::kVideoHeight, std::int32_t(480)}}},
        MatchSourcePreset()};
    return format;
}

const FormatRegistration kRegistration(DescribeAvi);

} // namespace

} // namespace OrvoFFmpeg
