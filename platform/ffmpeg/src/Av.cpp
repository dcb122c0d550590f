/*
 * Puts FFmpeg's allocations, error codes and file opening behind owning pointers and exceptions. A
 * null allocation becomes std::bad_alloc, a negative code passed to Check becomes a MediaError,
 * and OpenInput hands FFmpeg a URL from FileURL with the protocols limited to match it.
 */
#include "Av.h"

#include "kescore/String.h"

#include <filesystem>

namespace OrvoFFmpeg {

FramePtr MakeFrame()
{
    FramePtr frame(av_frame_alloc());
    if (!frame) throw std::bad_alloc();
    return frame;
}

PacketPtr MakePacket()
{
    PacketPtr packet(av_packet_alloc());
    if (!packet) throw std::bad_alloc();
    return packet;
}

FramePtr CloneFrame(const AVFrame& inFrame)
{
    FramePtr frame(av_frame_clone(&inFrame));
    if (!frame) throw std::bad_alloc();
    return frame;
}

std::string ErrorText(int inCode)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(inCode, text, sizeof text);
    return text;
}

int Check(int inCode, const std::string& inSentence)
{
    // Zero and positive codes pass through, so a call that returns a count or an index can be
    // wrapped directly.
    if (inCode < 0) throw MediaError(inSentence + " (" + ErrorText(inCode) + ")");
    return inCode;
}

std::string FileURL(const std::u16string& inPath)
{
    const std::filesystem::path path(kescore::ToUTF8(inPath));
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    // When the path cannot be made absolute, it is used as given.
    return "file:" + (error ? path : absolute).string();
}

InputPtr OpenInput(const std::u16string& inPath)
{
    const std::string name = kescore::ToUTF8(inPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(name), error))
        throw MediaError("The file " + name + " cannot be found or is not a file.");
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", kLocalFilesOnly, 0);
    // A picture's name is its name: "%d" in it is no pattern of numbered files.
    av_dict_set(&options, "pattern_type", "none", 0);
    AVFormatContext* format = nullptr;
    const int opened = avformat_open_input(&format, FileURL(inPath).c_str(), nullptr, &options);
    // Freed before the result is looked at, so that the throw below leaks nothing.
    av_dict_free(&options);
    if (opened < 0) throw MediaError("The file " + name + " cannot be read: it is damaged or not a media file.");
    // avformat_open_input frees the context itself on failure, so ownership starts only here.
    InputPtr input(format);
    if (avformat_find_stream_info(format, nullptr) < 0)
        throw MediaError("The file " + name + " cannot be read: it is damaged or not a media file.");
    return input;
}

} // namespace OrvoFFmpeg
