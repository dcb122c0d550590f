#pragma once

#include "ExportRequest.h"
#include "FormatDescription.h"

#include "Vantry/Encoder.h"

namespace OrvoFFmpeg {

/// What an encoder's settings mean for FFmpeg: the picture's filter description, and a whole output file.
/// The output preview and the writer both take their picture from PictureSettingsOf.

/// The picture of a target: crop and scaling, size, rate, pixel aspect, interpolation, alpha and effects.
PictureSettings PictureSettingsOf(const FormatDescription& inFormat, Vantry::IEncoder& inEncoder,
                                  const Tov::InterfaceRef<Corv::IExporterParam>& inTarget);

/// Whether the codec chosen for the target can store transparency.
bool CodecKeepsAlpha(const FormatDescription& inFormat, const Tov::InterfaceRef<Corv::IExporterParam>& inTarget);
/// The pixel format that the target's pictures are written in.
AVPixelFormat PixelFormatOf(const FormatDescription& inFormat, const Tov::InterfaceRef<Corv::IExporterParam>& inTarget);

/// Whether the target's pixel format subsamples its chroma, so that the picture takes only even sizes.
bool NeedsEvenSize(const FormatDescription& inFormat, const Tov::InterfaceRef<Corv::IExporterParam>& inTarget);

/// Values the writer was given that override the encoder's.
struct WriterOverrides {
    std::optional<std::uint32_t> interpolation;
    std::optional<Ticks> startTimecode; ///< kTime_Invalid's ticks: none
    std::optional<bool> dropFrame;
    std::optional<bool> maximumQuality;
};

/// One output file of a target.
ExportRequest RequestOf(const FormatDescription& inFormat, Vantry::IEncoder& inEncoder,
                        const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, const std::u16string& inPath,
                        Ticks inIn, Ticks inOut, const WriterOverrides& inOverrides);

/// The output's bit rate in kbit/s, video and audio together; 0 for a format without one. A codec without a bit
/// rate of its own counts at its busy-picture rate for a picture of inWidth x inHeight at inFramesPerSecond (when
/// those are known).
std::uint32_t BitRateOf(const FormatDescription& inFormat, Vantry::IEncoder& inEncoder,
                        const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, int inWidth = 0, int inHeight = 0,
                        double inFramesPerSecond = 0);

/// The summary lines of a target: "1280x720 (1.0), 25 fps", "Target 5000 kbps", "48000 Hz, Stereo, AAC 160 kbps".
void SummaryOf(const FormatDescription& inFormat, Vantry::IEncoder& inEncoder,
               const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, const Vantry::OutputVideoInfo* inVideo,
               Vantry::EncoderSummary& outSummary);

/// The targets of an encoder (its multigroups without the publish settings).
std::vector<Tov::InterfaceRef<Corv::IExporterParam>> TargetsOf(Vantry::IEncoder& inEncoder);
Tov::InterfaceRef<Corv::IExporterParam> SelectedTarget(Vantry::IEncoder& inEncoder);

/// A still format's target writes a numbered sequence of pictures rather than one.
bool WritesStillSequence(const FormatDescription& inFormat, const Tov::InterfaceRef<Corv::IExporterParam>& inTarget);

/// FFmpeg's channel mask of a layout.
std::uint64_t ChannelMaskOf(const std::vector<std::uint32_t>& inLayout);

} // namespace OrvoFFmpeg
