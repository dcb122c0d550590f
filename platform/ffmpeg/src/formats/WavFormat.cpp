/*
 * Describes WAV export as plain data, sound alone in 16 or 24 bits, and hands the describing
 * function to a registration object at start-up.
 */
#include "FormatDescription.h"

#include "kescore/String.h"

namespace OrvoFFmpeg {

namespace {

FormatDescription DescribeWav()
{
    FormatDescription format;
    format.info = {.mName = u"Waveform Audio",
                   .mClassID = Tov::FourCC("ORVW"),
                   .mFileType = Tov::FourCC("WAVE"),
                   .mFileExtension = u"wav",
                   .mHasVideo = false};
    format.traits.mXMPFlags = Vantry::kXMPFlag_CannotEmbed; // metadata goes into a side file
    format.muxer = "wav";
    format.mimeType = "audio/wav";
    // PCM has no bit rate to choose, since rate, channels and sample size fix it: 48,000 stereo
    // samples a second take 192,000 bytes in 16 bits and 288,000 in 24.
    format.audioCodecs = {{.name = u"Uncompressed (PCM 16-bit)", .encoder = "pcm_s16le", .usesBitRate = false},
                          {.name = u"Uncompressed (PCM 24-bit)", .encoder = "pcm_s24le", .usesBitRate = false}};
    // WAV keeps its sizes in 32 bits, which limits a file to 4 GiB: about 6.2 hours at 48 kHz in
    // 16-bit stereo, and a little longer at 44.1 kHz.
    format.presets = {
        {.mName = u"48 kHz 16-bit Stereo",
         .mDescription = u"Uncompressed stereo at 48,000 samples a second.",
         .mValues = {{ParamID::kAudioSampleRate, std::int32_t(48000)}, {ParamID::kAudioChannels, std::int32_t(2)}}},
        {.mName = u"44.1 kHz 16-bit Stereo",
         .mDescription = u"Uncompressed stereo at 44,100 samples a second.",
         .mValues = {{ParamID::kAudioSampleRate, std::int32_t(44100)}, {ParamID::kAudioChannels, std::int32_t(2)}}}};
    return format;
}

const FormatRegistration kRegistration(DescribeWav);

} // namespace

} // namespace OrvoFFmpeg
