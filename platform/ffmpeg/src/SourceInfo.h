#pragma once

#include "Ticks.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/pixfmt.h>
}

#include <optional>
#include <string>
#include <vector>

namespace OrvoFFmpeg {

/// What a source's picture is, as people see it: rotation already applied to the size.
struct VideoInfo {
    int stream = -1;
    int width = 0;    ///< displayed, after rotation
    int height = 0;   ///< displayed, after rotation
    int rotation = 0; ///< degrees clockwise that the picture is turned for display: 0, 90, 180, 270
    AVRational pixelAspect{1, 1};
    AVRational frameRate{25, 1};
    bool variableRate = false;
    bool still = false;
    bool alpha = false;
    int bitDepth = 8;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    std::string codec;
};

struct AudioInfo {
    int stream = -1;
    int sampleRate = 48000;
    int channels = 2;
    std::uint64_t layoutMask = 0; ///< FFmpeg's channel mask; 0 when the order is unknown
    std::string codec;
};

/// A probed source. Times are in ticks from the source's own zero: where its pictures start (its sound, without
/// pictures); every stream keeps its place against the others.
struct SourceInfo {
    std::u16string path;
    std::optional<VideoInfo> video;
    std::vector<AudioInfo> audio;
    Ticks zero = 0;     ///< the container time that is source time 0
    Ticks duration = 0; ///< length from source time 0; one frame for a still
    std::int64_t bitRate = 0;
    int totalAudioChannels() const;
};

/// Throws MediaError with a sentence for the user when the file cannot be read.
SourceInfo ProbeSource(const std::u16string& inPath);

/// The rotation that a display matrix asks for, in degrees clockwise: 0, 90, 180 or 270.
int RotationOfDisplayMatrix(const std::int32_t* inMatrix);

} // namespace OrvoFFmpeg
