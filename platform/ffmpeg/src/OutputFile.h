#pragma once

#include "Av.h"
#include "SourceInfo.h"

#include "kescore/FileSupport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace OrvoFFmpeg {

/// How one stream is encoded.
struct StreamEncoding {
    std::string codec; ///< FFmpeg's encoder name
    std::int64_t bitRate = 0;
    std::vector<std::pair<std::string, std::string>> options; ///< encoder options, set through the API
};

/// One file being written: a muxer over a temporary file in the output folder. Commit gives the file its name,
/// and only when no file has it; without a commit, nothing stays behind.
class OutputFile
{
public:
    OutputFile(const std::u16string& inPath, const std::string& inMuxer);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    AVFormatContext& GetFormat() { return *mFormat; }
    /// A stream with its encoder, opened; returns the stream's index.
    int AddVideo(const StreamEncoding& inEncoding, int inWidth, int inHeight, AVRational inAspect, AVRational inRate,
                 AVPixelFormat inFormat, const VideoInfo* inColours);
    int AddAudio(const StreamEncoding& inEncoding, int inSampleRate, std::uint64_t inLayoutMask);
    /// A stream whose packets are written as they are (script data of FLV).
    int AddData();
    void SetStreamMetadata(int inStream, const char* inKey, const std::string& inValue);

    AVCodecContext& GetEncoder(int inStream) { return *mEncoders.at(inStream); }
    /// The pixel format or sample format that the stream's encoder takes.
    AVPixelFormat GetPixelFormat(int inStream) const;

    void Begin();
    /// Encodes one frame (null drains the encoder) and writes its packets.
    void Encode(int inStream, AVFrame* inFrame);
    /// Encodes one frame and adds its packets, in the stream's time base, for WritePacket. A stream's encoder may
    /// run so on a thread of its own while the file is written on another.
    void Encode(int inStream, AVFrame* inFrame, std::vector<PacketPtr>& outPackets);
    void WritePacket(AVPacket& inPacket) { Write(inPacket); }
    /// Writes a packet of a data stream at a time in ticks.
    void WriteData(int inStream, const std::string& inBytes, std::int64_t inTicks);
    /// Drains every encoder, ends the file and names it.
    void Commit();

private:
    /// The encoder's next packet, ready to be written; false when it has none now.
    bool Receive(int inStream, AVPacket& outPacket);
    void Write(AVPacket& inPacket);
    [[noreturn]] void WriteFailed(int inCode);

    std::u16string mPath;
    kescore::filesupport::SafeSave mFile;
    int mDescriptor;
    AVFormatContext* mFormat = nullptr;
    AVIOContext* mIO = nullptr;
    std::vector<CodecPtr> mEncoders; ///< one for each stream; empty for data streams
    PacketPtr mPacket;
    bool mBegun = false;
};

/// The sentence for a failed write of the file.
std::string WriteFailure(const std::u16string& inPath, int inCode);

} // namespace OrvoFFmpeg
