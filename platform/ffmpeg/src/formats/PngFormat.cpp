/*
 * Describes PNG export as plain data, for one picture or a numbered run of them, and hands the
 * describing function to a registration object at start-up. It sets no muxer and no audio codecs,
 * in line with a still format without sound.
 */
#include "FormatDescription.h"

#include "kescore/String.h"

namespace OrvoFFmpeg {

namespace {

FormatDescription DescribePng()
{
    FormatDescription format;
    format.info = {.mName = u"PNG",
                   .mClassID = Tov::FourCC("ORVP"),
                   .mFileType = Tov::FourCC("PNGf"),
                   .mFileExtension = u"png",
                   .mHasAudio = false,
                   .mIsStill = true};
    format.traits.mXMPFlags = Vantry::kXMPFlag_CannotEmbed; // metadata goes into a side file
    format.mimeType = "image/png";
    // PNG is lossless, so there is no bit rate to choose. Alpha adds a fourth byte to each pixel:
    // a 1920 x 1080 picture grows from 6,220,800 to 8,294,400 bytes before compression.
    format.videoCodecs = {{.name = u"PNG",
                           .encoder = "png",
                           .pixelFormat = AV_PIX_FMT_RGB24,
                           .alphaFormat = AV_PIX_FMT_RGBA,
                           .usesBitRate = false}};
    format.stillSequence = true;
    // The two presets differ only in kExportSequence, which turns the single picture into one for
    // each frame.
    format.presets = {{.mName = u"Match Source",
                       .mDescription = u"One picture at the source's size.",
                       .mValues = {{ParamID::kVideoMatchSource, true}}},
                      {.mName = u"Sequence at Source Size",
                       .mDescription = u"A numbered picture for every frame of the range.",
                       .mValues = {{ParamID::kVideoMatchSource, true}, {ParamID::kExportSequence, true}}}};
    return format;
}

const FormatRegistration kRegistration(DescribePng);

} // namespace

} // namespace OrvoFFmpeg
