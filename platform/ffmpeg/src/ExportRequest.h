#pragma once

#include "OutputFile.h"
#include "PictureSettings.h"
#include "SourceInfo.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace OrvoFFmpeg {

/// A cue point to be written into the file.
struct CuePointRecord {
    Ticks time = 0; ///< from the start of the range
    std::string name;
    std::string type; ///< "event" or "navigation"
    std::vector<std::pair<std::string, std::string>> parameters;
};

/// What one output file is made of. Built from an exporter's parameters by the format's description.
struct ExportRequest {
    std::u16string outputPath;
    std::string muxer; ///< FFmpeg's muxer name; empty for still pictures written one file a frame
    Ticks in = 0;      ///< source time of the first frame
    Ticks out = 0;     ///< source time where the range ends (not included)
    bool video = true;
    bool audio = true;
    PictureSettings picture;
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    StreamEncoding videoEncoding;
    StreamEncoding audioEncoding;
    int sampleRate = 48000;
    /// One output audio stream per entry: its channel mask. With several streams, stream i takes the next
    /// channels of the source's streams taken together.
    std::vector<std::uint64_t> audioStreams{0x3};
    bool writeTimecode = false;            ///< a start time code in the container (MOV)
    std::vector<CuePointRecord> cuePoints; ///< written as script data (FLV)
    bool stillSequence = false;            ///< pictures: one numbered file a frame, else one file of the first frame
};

/// Progress from 0 to 1.
using ProgressFunction = std::function<void(float)>;

/// The export was stopped on request.
class ExportCancelled : public std::exception
{
public:
    const char* what() const noexcept override { return "cancelled"; }
};

/// Writes the request's file from the source. Throws MediaError with a sentence for the user, or ExportCancelled;
/// either way no file is left behind.
void RunExport(const SourceInfo& inSource, const ExportRequest& inRequest, const ProgressFunction& inProgress,
               const std::atomic<bool>& inCancel);

/// The files the request writes.
std::vector<std::u16string> OutputFilesOf(const SourceInfo& inSource, const ExportRequest& inRequest);

/// The script data of an FLV cue point: onCuePoint with the point's name, time, type and parameters.
std::string CuePointScript(const CuePointRecord& inPoint);

/// Where the request's range ends: at its out, or at the end of the source's media when that comes first.
Ticks EndOf(const SourceInfo& inSource, const ExportRequest& inRequest);

/// The number of frames of the range at the request's rate.
std::int64_t FrameCount(const SourceInfo& inSource, const ExportRequest& inRequest);

} // namespace OrvoFFmpeg
