/*
 * Describes QuickTime export as plain data, with two ProRes flavours and PCM sound, and hands the
 * describing function to a registration object at start-up. The presets pick a flavour by its
 * position in the codec list.
 */
#include "FormatDescription.h"

#include "kescore/String.h"

namespace OrvoFFmpeg {

namespace {

FormatDescription DescribeMov()
{
    FormatDescription format;
    format.info = {.mName = u"QuickTime",
                   .mClassID = Tov::FourCC("ORVQ"),
                   .mFileType = Tov::FourCC("MooV"),
                   .mFileExtension = u"mov"};
    format.muxer = "mov";
    format.mimeType = "video/quicktime";
    // Both entries use one encoder, and its profile option tells them apart: 2 is standard 422, 4
    // is 4444. The pixel format has to fit the profile, and only 4444 has a format with alpha. The
    // first number of each busyBitsPerPixel pair is a pixel count, in rising order: 1920 x 1080 is
    // 2073600. At 2.47 bits each, such a 422 frame takes about 5.1 Mbit, or 128 Mbit/s at 25
    // frames a second.
    format.videoCodecs = {{.name = u"Apple ProRes 422",
                           .encoder = "prores_ks",
                           .pixelFormat = AV_PIX_FMT_YUV422P10LE,
                           .options = {{"profile", "2"}},
                           .usesBitRate = false,
                           .busyBitsPerPixel = {{230400, 4.14}, {518400, 3.15}, {921600, 2.76}, {2073600, 2.47}}},
                          {.name = u"Apple ProRes 4444",
                           .encoder = "prores_ks",
                           .pixelFormat = AV_PIX_FMT_YUV444P10LE,
                           .alphaFormat = AV_PIX_FMT_YUVA444P10LE,
                           .options = {{"profile", "4"}},
                           .usesBitRate = false,
                           .busyBitsPerPixel = {{230400, 9.24}, {518400, 7.07}, {921600, 6.16}, {2073600, 5.54}}}};
    format.audioCodecs = {{.name = u"Uncompressed (PCM 16-bit)", .encoder = "pcm_s16le", .usesBitRate = false}};
    format.audioStreams = true;
    format.startTimecode = true;
    // One frame at 25 a second, exactly 10160640000 ticks.
    format.frameTicks = 254016000000LL / 25;
    format.width = 1920;
    format.height = 1080;
    // kVideoCodec 0 and 1 are positions in videoCodecs, so reordering that list would switch the
    // flavours under these names.
    format.presets = {{.mName = u"Apple ProRes 422 Match Source",
                       .mDescription = u"ProRes 422 at the source's size and rate, PCM audio.",
                       .mValues = {{ParamID::kVideoCodec, std::int32_t(0)}, {ParamID::kVideoMatchSource, true}}},
                      {.mName = u"Apple ProRes 4444 with Alpha",
                       .mDescription = u"ProRes 4444 with its alpha channel, at the source's size and rate.",
                       .mValues = {{ParamID::kVideoCodec, std::int32_t(1)},
                                   {ParamID::kVideoMatchSource, true},
                                   {ParamID::kRenderAlpha, true}}}};
    return format;
}

const FormatRegistration kRegistration(DescribeMov);

} // namespace

} // namespace OrvoFFmpeg
