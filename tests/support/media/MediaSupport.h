#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// Clips made with the ffmpeg program when a test runs, and facts about files read with ffprobe.
namespace MediaSupport {

struct ClipOptions {
    int width = 160;
    int height = 120;
    std::string rate = "25";
    double seconds = 2.0;
    bool video = true;
    bool audio = true;
    std::string channelLayout = "stereo";
    double toneFrom = 0.0; ///< the sound is silent before this time, then a loud tone
    std::string videoCodec = "libx264";
    std::string pixelFormat = "yuv420p";
    int keyFrameDistance = 10;
    /// A picture of frame numbers: each frame is one flat grey, its level 8 x (frame number % 30) + 8, so that a
    /// decoded pixel tells which source frame it came from.
    bool numberedFrames = false;
    /// A flat colour ("red") in place of the test pattern.
    std::string colour;
    /// Further arguments for the output (metadata, rotation, start time).
    std::vector<std::string> extra;
};

/// Makes the clip in the test's folder; the name's extension chooses the container.
std::u16string MakeClip(const std::u16string& inName, const ClipOptions& inOptions = {});
/// A single picture (".png", ".jpg") of the size.
std::u16string MakeStill(const std::u16string& inName, int inWidth, int inHeight, const std::string& inColour = "red");

/// One stream as ffprobe sees it: its entries by name ("codec_name", "width", "nb_read_frames", ...).
using StreamFacts = std::map<std::string, std::string>;
std::vector<StreamFacts> ProbeStreams(const std::u16string& inPath);
/// The facts of the first stream of that type ("video", "audio", "data"); empty when there is none.
StreamFacts FirstStream(const std::u16string& inPath, const std::string& inType);
/// The container's entries ("duration", "format_name", "bit_rate").
std::map<std::string, std::string> ProbeFormat(const std::u16string& inPath);
double Number(const StreamFacts& inFacts, const std::string& inKey);
/// The number of key frames of the first video stream.
int KeyFrameCount(const std::u16string& inPath);

/// The colour of a pixel of a decoded frame, as 8-bit R, G, B.
std::array<int, 3> PixelAt(const std::u16string& inPath, int inFrame, int inX, int inY);
/// A decoded frame as 8-bit RGB bytes.
std::string FrameBytes(const std::u16string& inPath, int inFrame);
/// Which frame of a numbered clip a decoded pixel comes from (see ClipOptions::numberedFrames), modulo 30.
int FrameNumberOfPixel(const std::array<int, 3>& inPixel);
/// How far the pixel's level lies from the nearest level of a numbered frame (0 for a frame as it was).
double DistanceFromFrameLevel(const std::array<int, 3>& inPixel);
/// The length of the first sound stream as decoded, in seconds.
double SoundSeconds(const std::u16string& inPath);
/// The time in seconds of the first audio sample louder than the level, from the start of the file's time line.
double FirstLoudSample(const std::u16string& inPath, double inLevel = 0.1, int inStream = 0);

} // namespace MediaSupport
