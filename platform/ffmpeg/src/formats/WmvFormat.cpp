/*
 * Describes Windows Media export as plain data, with a list of ready-made audiences that each have
 * a bit rate and frame size, and hands the describing function to a registration object at
 * start-up.
 */
#include "FormatDescription.h"

#include "kescore/String.h"

namespace OrvoFFmpeg {

namespace {

FormatDescription DescribeWmv()
{
    FormatDescription format;
    format.info = {.mName = u"Windows Media",
                   .mClassID = Tov::FourCC("ORV_"),
                   .mFileType = Tov::FourCC("wmv_"),
                   .mFileExtension = u"wmv",
                   .mMaxTargets = 10};
    format.traits.mXMPFlags = Vantry::kXMPFlag_CannotEmbed; // metadata goes into a side file
    // The muxer is named after ASF, the container that wmv files use.
    format.muxer = "asf";
    format.mimeType = "video/x-ms-wmv";
    format.videoCodecs = {
        {.name = u"Windows Media Video 8", .encoder = "wmv2", .pixelFormat = AV_PIX_FMT_YUV420P, .holdsBitRate = true}};
    format.audioCodecs = {{.name = u"Windows Media Audio 2", .encoder = "wmav2"}};
    format.audioKbps = 128;
    format.sampleRate = 44100;
    format.oneFilePerTarget = true;
    format.publish = false; // the root list holds the audiences alone
    // Each entry gives a name, kbit/s, width and height. All three sizes are 16:9, so the picture
    // keeps its shape from one audience to the next. The first entry has the same 640 x 360 and
    // 1,000 kbit/s as the defaults below and the Broadband preset's text, so change them together.
    format.systemTargets = {{u"Broadband 1000 kbps", 1000, 640, 360},
                            {u"Broadband 500 kbps", 500, 480, 270},
                            {u"Dial-up 150 kbps", 150, 320, 180}};
    format.width = 640;
    format.height = 360;
    format.videoKbps = 1000;
    format.presets = {
        {.mName = u"Broadband",
         .mDescription = u"One audience: 640 x 360, 1,000 kbit/s.",
         .mValues = {{ParamID::kVideoWidth, std::int32_t(640)}, {ParamID::kVideoHeight, std::int32_t(360)}}},
        MatchSourcePreset()};
    return format;
}

const FormatRegistration kRegistration(DescribeWmv);

} // namespace

} // namespace OrvoFFmpeg
