/*
 * Describes FLV export as plain data, with H.264 pictures and AAC sound at web sizes, and hands
 * the describing function to a registration object at start-up.
 */
#include "FormatDescription.h"

#include "kescore/String.h"

namespace OrvoFFmpeg {

namespace {

FormatDescription DescribeFlv()
{
    FormatDescription format;
    format.info = {
        .mName = u"FLV", .mClassID = Tov::FourCC("ORVO"), .mFileType = Tov::FourCC("FLVN"), .mFileExtension = u"flv"};
    format.traits.mXMPFlags = Vantry::kXMPFlag_CannotEmbed; // metadata goes into a side file
    format.muxer = "flv";
    format.mimeType = "video/x-flv";
    // The veryfast preset of libx264 gives up some compression for speed, so at a fixed bit rate
    // the pictures come out a little worse than with a slower preset.
    format.videoCodecs = {{.name = u"H.264",
                           .encoder = "libx264",
                           .pixelFormat = AV_PIX_FMT_YUV420P,
                           .options = {{"preset", "veryfast"}},
                           .holdsBitRate = true}};
    format.audioCodecs = {{.name = u"AAC", .encoder = "aac"}};
    format.cuePoints = true;
    format.width = 640;
    format.height = 360;
    // Together with the audio's 128 this makes 1,328 kbit/s, about 10 MB a minute. The text of the
    // Web 360p preset repeats both rates while its values hold only the size, so change them
    // together.
    format.videoKbps = 1200;
    format.audioKbps = 128;
    format.sampleRate = 44100;
    format.presets = {
        {.mName = u"Web 360p",
         .mDescription = u"640 x 360, 1,200 kbit/s; AAC 128 kbit/s.",
         .mValues = {{ParamID::kVideoWidth, std::int32_t(640)}, {ParamID::kVideoHeight, std::int32_t(360)}}},
        MatchSourcePreset()};
    return format;
}

const FormatRegistration kRegistration(DescribeFlv);

} // namespace

} // namespace OrvoFFmpeg
