#pragma once

// Ownership of FFmpeg's objects, its error texts, and the one way this layer opens a file.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace OrvoFFmpeg {

struct FrameDeleter {
    void operator()(AVFrame* inFrame) const { av_frame_free(&inFrame); }
};
struct PacketDeleter {
    void operator()(AVPacket* inPacket) const { av_packet_free(&inPacket); }
};
struct CodecDeleter {
    void operator()(AVCodecContext* inCodec) const { avcodec_free_context(&inCodec); }
};
struct InputDeleter {
    void operator()(AVFormatContext* inFormat) const { avformat_close_input(&inFormat); }
};
struct GraphDeleter {
    void operator()(AVFilterGraph* inGraph) const { avfilter_graph_free(&inGraph); }
};
struct ResamplerDeleter {
    void operator()(SwrContext* inResampler) const { swr_free(&inResampler); }
};

using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using InputPtr = std::unique_ptr<AVFormatContext, InputDeleter>;
using GraphPtr = std::unique_ptr<AVFilterGraph, GraphDeleter>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerDeleter>;

FramePtr MakeFrame();
PacketPtr MakePacket();
/// A new reference to the same picture or samples.
FramePtr CloneFrame(const AVFrame& inFrame);

/// A failure with a sentence that a user understands.
class MediaError : public std::runtime_error
{
public:
    explicit MediaError(const std::string& inSentence) : std::runtime_error(inSentence) {}
};

/// FFmpeg's text for a code.
std::string ErrorText(int inCode);
/// Throws MediaError with the sentence and FFmpeg's reason, when the code is a failure.
int Check(int inCode, const std::string& inSentence);

/// The URL under which FFmpeg opens a local file: the file protocol, whatever colons or percent signs the name
/// holds. Only this protocol is allowed.
std::string FileURL(const std::u16string& inPath);
inline constexpr char kLocalFilesOnly[] = "file";

/// Opens a local file for reading, with its streams found; throws MediaError.
InputPtr OpenInput(const std::u16string& inPath);

} // namespace OrvoFFmpeg
