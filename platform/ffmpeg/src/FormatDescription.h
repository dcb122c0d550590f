#pragma once

#include "Vantry/ExportFormat.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace OrvoFFmpeg {

/// Identifiers of the parameters that the formats share.
namespace ParamID {
inline constexpr char16_t kVideoTab[] = u"KOVXVideoTabGroup";
inline constexpr char16_t kAudioTab[] = u"KOVXAudioTabGroup";
inline constexpr char16_t kBasicVideoGroup[] = u"KOVXBasicVideoGroup";
inline constexpr char16_t kBitrateGroup[] = u"KOVXBitrateGroup";
inline constexpr char16_t kBasicAudioGroup[] = u"KOVXBasicAudioGroup";
inline constexpr char16_t kVideoCodec[] = u"KOVXVideoCodec";
inline constexpr char16_t kVideoWidth[] = u"KOVXVideoWidth";
inline constexpr char16_t kVideoHeight[] = u"KOVXVideoHeight";
inline constexpr char16_t kVideoFPS[] = u"KOVXVideoFPS";
inline constexpr char16_t kVideoAspect[] = u"KOVXVideoAspect";
inline constexpr char16_t kVideoProfile[] = u"KOVXVideoProfile";
inline constexpr char16_t kVideoMatchSource[] = u"KOVXVideoMatchSource";
inline constexpr char16_t kVideoBitrate[] = u"KOVXVideoBitrate";
inline constexpr char16_t kKeyFrameDistance[] = u"KOVXVideoKeyFrameDistance";
inline constexpr char16_t kEncodingSpeed[] = u"KOVXVideoEncodingSpeed";
inline constexpr char16_t kRenderAlpha[] = u"KOVXVideoRenderAlpha";
inline constexpr char16_t kExportSequence[] = u"KOVXStillSequence";
inline constexpr char16_t kAudioCodec[] = u"KOVXAudioCodec";
inline constexpr char16_t kAudioSampleRate[] = u"KOVXAudioSampleRate";
inline constexpr char16_t kAudioChannels[] = u"KOVXAudioChannels";
inline constexpr char16_t kAudioStreams[] = u"KOVXAudioStreams";
inline constexpr char16_t kAudioBitrate[] = u"KOVXAudioBitrate";
} // namespace ParamID

/// A video codec a format offers.
struct VideoCodecChoice {
    std::u16string name;
    std::string encoder; ///< FFmpeg's encoder
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    AVPixelFormat alphaFormat = AV_PIX_FMT_NONE; ///< none: the codec keeps no transparency
    std::vector<std::pair<std::string, std::string>> options;
    /// Profiles by name and FFmpeg's profile option; empty when the codec has none to choose.
    std::vector<std::pair<std::u16string, std::string>> profiles;
    bool usesBitRate = true;
    /// For a codec without a bit rate: the bits a pixel that it writes for a busy picture, by the frame's pixel
    /// count, in rising order (measured; between two sizes the value is interpolated, beyond the ends it is held).
    /// The size estimate and the free-space check take this as the stream's rate.
    std::vector<std::pair<int, double>> busyBitsPerPixel;
    /// Hold the bit rate over every second (a buffer of that size), so that the file's size follows the estimate.
    bool holdsBitRate = false;
};

struct AudioCodecChoice {
    std::u16string name;
    std::string encoder;
    bool usesBitRate = true;
};

/// A format: who it is, its muxer, what it offers and its presets. One pipeline serves every format; a format is
/// one of these, made in a file of its own and registered with RegisterFormat.
struct FormatDescription {
    Vantry::ExporterModuleInfo info;
    Vantry::FormatTraits traits;
    std::string muxer;    ///< FFmpeg's muxer; empty for pictures written one file a frame
    std::string mimeType; ///< of the files written, for their metadata

    std::vector<VideoCodecChoice> videoCodecs;
    std::vector<AudioCodecChoice> audioCodecs;
    /// Defaults of the shared rows.
    std::int32_t width = 1280;
    std::int32_t height = 720;
    std::int64_t frameTicks = 254016000000LL / 25;
    std::int32_t videoKbps = 5000;
    std::int32_t audioKbps = 160;
    std::int32_t sampleRate = 48000;
    std::int32_t channels = 2;

    bool keyFrameDistance = false; ///< an optional key-frame distance row
    bool encodingSpeed = false;    ///< an encoder speed row (x264's presets)
    bool audioStreams = false;     ///< several audio streams (an audio-streams row) in place of a channels row
    bool startTimecode = false;    ///< writes the start time code into the container
    bool cuePoints = false;        ///< writes the cue points as script data
    bool stillSequence = false;    ///< a still format that can write a numbered sequence
    bool oneFilePerTarget = false; ///< every target (audience) is a file of its own
    bool publish = true;           ///< publish settings: copy to a folder

    std::vector<Vantry::SystemPresetInfo> presets;
    /// The predefined targets: name, bit rate of the video (kbit/s), width, height.
    struct SystemTarget {
        std::u16string name;
        std::int32_t videoKbps;
        std::int32_t width;
        std::int32_t height;
    };
    std::vector<SystemTarget> systemTargets;
};

using FormatMaker = FormatDescription (*)();

/// Registers the format's exporter module, now and whenever RegisterMediaPlatform runs; for a static object of the
/// format's file.
struct FormatRegistration {
    explicit FormatRegistration(FormatMaker inMaker);
};
const std::vector<FormatMaker>& GetFormatMakers();
/// Registers one exporter module of the format.
void RegisterFormat(FormatMaker inMaker);

/// The preset that takes the source's frame size, rate and pixel aspect.
Vantry::SystemPresetInfo MatchSourcePreset();

/// The frame rates every video format offers, in ticks per frame, with their names.
const std::vector<std::pair<std::u16string, std::int64_t>>& StandardFrameRates();

} // namespace OrvoFFmpeg
