/*
 * Makes test clips and stills by running ffmpeg, and reads files back as plain facts: stream
 * entries, single pixels, sound levels. The calls pass through Run, which records a failed program
 * as a test failure and still returns its output, so each reader has to cope with empty text.
 * Numbered clips tie the two halves together: MakeClip paints the frame number as a grey level,
 * and FrameNumberOfPixel turns a decoded pixel back into that number.
 */
#include "MediaSupport.h"

#include "TestSupport.h"

#include "kescore/String.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace MediaSupport {

namespace {

// The programs take every name as a local file, whatever colons it holds.
std::string Path(const std::u16string& inPath)
{
    return "file:" + std::filesystem::absolute(kescore::ToUTF8(inPath)).string();
}

std::string Run(const std::vector<std::string>& inArguments)
{
    // RunProgram's result is kept even on failure: nothing is thrown, and the caller goes on with
    // whatever was printed.
    const auto result = TestSupport::RunProgram(inArguments);
    if (result.exitCode != 0) ADD_FAILURE() << inArguments[0] << " failed: " << result.errors;
    return result.output;
}

std::string Number(double inValue)
{
    // Stream formatting drops trailing zeros, so 2.0 becomes "2" where std::to_string would give
    // "2.000000". It keeps six significant digits.
    std::ostringstream text;
    text << inValue;
    return text.str();
}

} // namespace

std::u16string MakeClip(const std::u16string& inName, const ClipOptions& inOptions)
{
    const std::u16string path = TestSupport::TempPath(inName);
    std::vector<std::string> arguments = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    const std::string seconds = Number(inOptions.seconds);
    if (inOptions.video) {
        const std::string size = std::to_string(inOptions.width) + "x" + std::to_string(inOptions.height);
        // A colour takes precedence over numberedFrames, and the test pattern is the fallback. For
        // numbered frames the grey is 8 x (N mod 30) + 8: frame 0 gets 8, frame 29 gets 240, frame
        // 30 starts again at 8. The comma inside mod() is escaped because a bare one would end the
        // filter.
        const std::string source =
            !inOptions.colour.empty()
                ? "color=c=" + inOptions.colour + ":size=" + size + ":rate=" + inOptions.rate + ":duration=" + seconds
            : inOptions.numberedFrames ? "color=c=black:size=" + size + ":rate=" + inOptions.rate +
                                             ":duration=" + seconds + ",geq=lum='8*mod(N\\,30)+8':cb=128:cr=128"
                                       : "testsrc2=size=" + size + ":rate=" + inOptions.rate + ":duration=" + seconds;
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i", source});
    }
    // The tone runs for the whole clip and is muted while t is below toneFrom. With toneFrom 0 the
    // condition never holds, so the sound starts at once. The filter is switched per audio frame,
    // so the change can miss the exact sample.
    if (inOptions.audio)
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i",
                                           "sine=frequency=440:sample_rate=48000:duration=" + seconds +
                                               ",volume=volume=0:enable='lt(t\\," + Number(inOptions.toneFrom) + ")'"});
    if (inOptions.video) {
        arguments.insert(arguments.end(), {"-c:v", inOptions.videoCodec, "-pix_fmt", inOptions.pixelFormat});
        // keyFrameDistance takes effect for libx264 alone; other codecs keep their own spacing.
        if (inOptions.videoCodec == "libx264")
            arguments.insert(arguments.end(), {"-g", std::to_string(inOptions.keyFrameDistance), "-preset", "ultrafast",
                                               "-color_range", "tv", "-colorspace", "bt709"});
    }
    if (inOptions.audio)
        arguments.insert(arguments.end(), {"-af", "aformat=channel_layouts=" + inOptions.channelLayout});
    // The extra arguments stand after the inputs and before the output name, which makes them
    // output options.
    arguments.insert(arguments.end(), inOptions.extra.begin(), inOptions.extra.end());
    arguments.insert(arguments.end(), {"-t", seconds, Path(path)});
    Run(arguments);
    return path;
}

std::u16string MakeStill(const std::u16string& inName, int inWidth, int inHeight, const std::string& inColour)
{
    const std::u16string path = TestSupport::TempPath(inName);
    // The colour source has no end of its own, so "-frames:v 1" stops it. "-update 1" makes the
    // image writer take the name as one file and not as a numbered series.
    Run({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
         "color=c=" + inColour + ":size=" + std::to_string(inWidth) + "x" + std::to_string(inHeight), "-frames:v", "1",
         "-update", "1", Path(path)});
    return path;
}

std::vector<StreamFacts> ProbeStreams(const std::u16string& inPath)
{
    const std::string output =
        Run({"ffprobe", "-v", "error", "-count_frames", "-show_streams", "-of", "flat", Path(inPath)});
    std::vector<StreamFacts> streams;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // streams.stream.0.codec_name="h264"
        if (line.rfind("streams.stream.", 0) != 0) continue;
        // 15 is the length of "streams.stream.". In streams.stream.0.codec_name="h264" the next
        // dot is at 16, so the index is "0", the key codec_name and the value h264. The first
        // equals sign splits the line, so later ones stay in the value.
        const auto dot = line.find('.', 15);
        const auto equals = line.find('=');
        if (dot == std::string::npos || equals == std::string::npos) continue;
        const std::size_t index = std::stoul(line.substr(15, dot - 15));
        std::string key = line.substr(dot + 1, equals - dot - 1);
        std::string value = line.substr(equals + 1);
        // Text comes in quotes, numbers do not. Escapes inside the quotes are left as ffprobe
        // wrote them.
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        // Tags share the map with the stream's own entries: tags.language is found as "language".
        // On equal names the later line wins.
        if (key.rfind("tags.", 0) == 0) key = key.substr(5);
        if (streams.size() <= index) streams.resize(index + 1);
        streams[index][key] = value;
    }
    return streams;
}

StreamFacts FirstStream(const std::u16string& inPath, const std::string& inType)
{
    // operator[] adds an empty entry to a stream without a type, which then matches no real type
    // name.
    for (auto& stream : ProbeStreams(inPath))
        if (stream["codec_type"] == inType) return stream;
    return {};
}

std::map<std::string, std::string> ProbeFormat(const std::u16string& inPath)
{
    const std::string output = Run({"ffprobe", "-v", "error", "-show_format", "-of", "flat", Path(inPath)});
    std::map<std::string, std::string> format;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto equals = line.find('=');
        if (line.rfind("format.", 0) != 0 || equals == std::string::npos) continue;
        std::string value = line.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        // 7 is the length of "format.". Tags keep their prefix here, unlike in ProbeStreams: a
        // title is found as "tags.title".
        format[line.substr(7, equals - 7)] = value;
    }
    return format;
}

double Number(const StreamFacts& inFacts, const std::string& inKey)
{
    const auto found = inFacts.find(inKey);
    // NaN compares unequal to everything, so a missing entry cannot pass for a real number such as
    // 0.
    if (found == inFacts.end() || found->second.empty() || found->second == "N/A") return std::nan("");
    // stod reads the leading number and ignores the rest, so a rate "30000/1001" gives 30000. Text
    // that does not begin with a number throws.
    return std::stod(found->second);
}

int KeyFrameCount(const std::u16string& inPath)
{
    // The decoder skips all but key frames, so the count of frames read is the count of key
    // frames. Empty output gives -1.
    const std::string output =
        Run({"ffprobe", "-v", "error", "-skip_frame", "nokey", "-select_streams", "v:0", "-count_frames",
             "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", Path(inPath)});
    return output.empty() ? -1 : std::stoi(output);
}

std::string FrameBytes(const std::u16string& inPath, int inFrame)
{
    // Frames are counted from 0 in decoding order of output. The result is rows of 3-byte pixels
    // without a header: 160 x 120 gives 57600 bytes.
    return Run({"ffmpeg", "-nostdin", "-v", "error", "-i", Path(inPath), "-vf",
                "select=eq(n\\," + std::to_string(inFrame) + "),format=rgb24", "-frames:v", "1", "-f", "rawvideo",
                "-"});
}

std::array<int, 3> PixelAt(const std::u16string& inPath, int inFrame, int inX, int inY)
{
    // A 2 x 2 crop: a single pixel has no chroma in subsampled pictures.
    const std::string select = "select=eq(n\\," + std::to_string(inFrame) + "),crop=2:2:" + std::to_string(inX) + ":" +
                               std::to_string(inY) + ":exact=1,format=rgb24";
    const std::string bytes = Run({"ffmpeg", "-nostdin", "-v", "error", "-i", Path(inPath), "-vf", select, "-frames:v",
                                   "1", "-f", "rawvideo", "-"});
    // 2 x 2 pixels of 3 bytes make 12; fewer means that no picture came, marked by -1.
    if (bytes.size() < 12) return {-1, -1, -1};
    // The first three bytes are the crop's upper left pixel. Without the unsigned cast a byte of
    // 255 could become -1 where char is signed, and look like the failure mark.
    return {std::uint8_t(bytes[0]), std::uint8_t(bytes[1]), std::uint8_t(bytes[2])};
}

namespace {

// The pictures are decoded to RGB from video range: level 16 is 0, 235 is 255.
double LevelOf(const std::array<int, 3>& inPixel)
{
    // Green stands for all three channels, which are alike in a grey picture.
    return inPixel[1] * 219.0 / 255.0 + 16.0;
}

} // namespace

int FrameNumberOfPixel(const std::array<int, 3>& inPixel)
{
    // Reverses the level formula of MakeClip. Frame 5 has level 48, which decodes to about 37; 37
    // maps back to 47.8, and (47.8 - 8) / 8 = 4.97 rounds to 5.
    return int(std::lround((LevelOf(inPixel) - 8.0) / 8.0));
}

double DistanceFromFrameLevel(const std::array<int, 3>& inPixel)
{
    const double steps = (LevelOf(inPixel) - 8.0) / 8.0;
    // Numbered levels lie 8 apart, so the result is at most 4. An even blend of frames 5 and 6 has
    // level 52, which is 5.5 steps and gives 4.
    return std::fabs(steps - std::round(steps)) * 8.0;
}

namespace {

std::string DecodedSound(const std::u16string& inPath, int inStream = 0)
{
    // Mixes the stream to mono at 48000 samples a second, as raw 32-bit floats. The callers'
    // divisions by 48000 depend on that rate.
    return Run({"ffmpeg", "-nostdin", "-v", "error", "-i", Path(inPath), "-map", "0:a:" + std::to_string(inStream),
                "-ac", "1", "-ar", "48000", "-f", "f32le", "-"});
}

} // namespace

double SoundSeconds(const std::u16string& inPath)
{
    return double(DecodedSound(inPath).size() / sizeof(float)) / 48000.0;
}

double FirstLoudSample(const std::u16string& inPath, double inLevel, int inStream)
{
    const std::string bytes = DecodedSound(inPath, inStream);
    const std::size_t count = bytes.size() / sizeof(float);
    for (std::size_t i = 0; i < count; ++i) {
        float sample = 0;
        // Copied out because the string's bytes are not float objects and need not be aligned as
        // such.
        std::memcpy(&sample, bytes.data() + i * sizeof(float), sizeof sample);
        // The absolute value lets a negative peak count too. Sample 24000 gives 0.5 seconds; -1
        // means that nothing was louder.
        if (std::fabs(sample) > inLevel) return double(i) / 48000.0;
    }
    return -1.0;
}

} // namespace MediaSupport
