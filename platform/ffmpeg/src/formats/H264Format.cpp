/*
 * Describes MP4 export as plain data, with H.264 pictures and AAC sound, and hands the describing
 * function to a registration object at start-up. Unlike a preset that only follows the source, HD
 * 720p spells out its whole set of picture and sound values.
 */
#include "FormatDescription.h"

#include "kescore/String.h"

namespace OrvoFFmpeg {

namespace {

FormatDescription DescribeH264()
{
    FormatDescription format;
    format.info = {
        .mName = u"H.264", .mClassID = Tov::FourCC("TWEQ"), .mFileType = Tov::FourCC("H264"), .mFileExtension = u"mp4"};
    format.muxer = "mp4";
    format.mimeType = "video/mp4";
    // Each profile pairs the name shown with the word libx264 takes. Baseline has no B-frames and
    // no CABAC, so it needs more bits for the same quality than Main or High.
    format.videoCodecs = {{.name = u"H.264",
                           .encoder = "libx264",
                           .pixelFormat = AV_PIX_FMT_YUV420P,
                           .profiles = {{u"High", "high"}, {u"Main", "main"}, {u"Baseline", "baseline"}},
                           .holdsBitRate = true}};
    format.audioCodecs = {{.name = u"AAC", .encoder = "aac"}};
    format.keyFrameDistance = true;
    format.encodingSpeed = true;
    // HD 720p turns source matching off beside its own size, while a frame rate of 0 stands for
    // the source's rate. That rate is a 64-bit value and the sizes are 32-bit ones, so keep the
    // casts. Its 5,000 and 160 kbit/s come to about 39 MB a minute.
    format.presets = {
        {.mName = u"Match Source",
         .mDescription = u"Recommended: the source's frame size, frame rate and pixel aspect ratio.",
         .mValues = {{ParamID::kVideoMatchSource, true}, {ParamID::kVideoBitrate, std::int32_t(5000)}}},
        {.mName = u"HD 720p",
         .mDescription = u"1280 x 720, the source's frame rate, 5,000 kbit/s; AAC stereo 48 kHz 160 kbit/s.",
         .mValues = {{ParamID::kVideoMatchSource, false},
                     {ParamID::kVideoWidth, std::int32_t(1280)},
                     {ParamID::kVideoHeight, std::int32_t(720)},
                     {ParamID::kVideoFPS, std::int64_t(0)},
                     {ParamID::kVideoAspect, Corv::ParamPoint(1, 1)},
                     {ParamID::kVideoBitrate, std::int32_t(5000)},
                     {ParamID::kEncodingSpeed, std::int32_t(2)},
                     {ParamID::kAudioSampleRate, std::int32_t(48000)},
                     {ParamID::kAudioChannels, std::int32_t(2)},
                     {ParamID::kAudioBitrate, std::int32_t(160)}}}};
    return format;
}

const FormatRegistration kRegistration(DescribeH264);

} // namespace

} // namespace OrvoFFmpeg
