/*
 * Turns an export request into finished files, either still pictures or one container. RunExport
 * settles the range and refuses bad requests before it opens an output, because frame counts and
 * file names follow from the range. For a container, pictures come through a bounded stage and are
 * encoded one by one, while sound and cue points are written up to the end of each frame so that
 * the streams stay interleaved. Stills are collected in a staging folder and linked into place at
 * the end. Cancelling is looked at between steps and travels as an ExportCancelled exception.
 */
#include "ExportRequest.h"
#include "PictureSource.h"
#include "SoundTrack.h"
#include "Stage.h"

#include "Tov/PathUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/Guid.h"
#include "kescore/Lifetime.h"
#include "kescore/String.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace OrvoFFmpeg {

namespace {

// Filtered pictures waiting for the encoder: enough to ride out an encoder that takes several at once.
constexpr std::size_t kFilteredAhead = 4;

// The request's rate wins when both parts are positive; otherwise the source's own rate counts,
// and 25 frames a second for a source without pictures.
AVRational RateOf(const SourceInfo& inSource, const ExportRequest& inRequest)
{
    const AVRational rate = inRequest.picture.frameRate;
    if (rate.num > 0 && rate.den > 0) return rate;
    return inSource.video ? inSource.video->frameRate : AVRational{25, 1};
}

// An empty muxer means still pictures; without the sequence flag there is just one.
bool IsSinglePicture(const ExportRequest& inRequest)
{
    return inRequest.muxer.empty() && !inRequest.stillSequence;
}

void CheckCancel(const std::atomic<bool>& inCancel)
{
    if (inCancel) throw ExportCancelled();
}

// Puts the number between name and extension. Five digits are the least width, not a limit: 7
// gives "_00007" and 123456 gives "_123456".
std::u16string SequenceFileName(const std::u16string& inPath, std::int64_t inNumber)
{
    char number[32];
    std::snprintf(number, sizeof number, "_%05lld", static_cast<long long>(inNumber));
    return Tov::PathUtils::RemoveExtension(inPath) + kescore::ToUTF16(number) +
           Tov::PathUtils::GetExtensionPart(inPath);
}

/// Still pictures, encoded one a file. A sequence is written into a hidden folder beside it and moved into
/// place only when every picture was written.
void WriteStills(const SourceInfo& inSource, const ExportRequest& inRequest, const ProgressFunction& inProgress,
                 const std::atomic<bool>& inCancel)
{
    namespace fs = std::filesystem;
    using kescore::filesupport::ToNativePath;
    // The same function supplied the names that RunExport checked, and a name's index is also the
    // number of its frame.
    const auto files = OutputFilesOf(inSource, inRequest);
    PictureSource pictures(inSource, inRequest, inRequest.pixelFormat);
    const PictureLayout& layout = pictures.GetGraph().GetLayout();
    const AVCodec* codec = avcodec_find_encoder_by_name(inRequest.videoEncoding.codec.c_str());
    if (!codec)
        throw MediaError("This system's FFmpeg lacks the picture encoder " + inRequest.videoEncoding.codec + ".");
    CodecPtr encoder(avcodec_alloc_context3(codec));
    encoder->width = layout.outputWidth;
    encoder->height = layout.outputHeight;
    encoder->pix_fmt = inRequest.pixelFormat;
    encoder->sample_aspect_ratio = layout.outputAspect;
    // The time base is the inverse of the rate: 25/1 becomes 1/25.
    encoder->time_base = av_inv_q(pictures.GetGraph().GetFrameRate());
    Check(avcodec_open2(encoder.get(), codec, nullptr), "The picture encoder cannot start");

    const fs::path folder = ToNativePath(Tov::PathUtils::GetFullDirectoryPart(inRequest.outputPath));
    // Inside the output's own folder, because the hard links made below cannot cross file systems.
    const fs::path staging = folder / (".orvo-" + kescore::utility::Guid::CreateUnique().AsString() + ".partial");
    std::error_code error;
    // A bare file name has an empty folder part, which stands for the current folder.
    if (!fs::is_directory(folder.empty() ? fs::path(".") : folder, error))
        throw MediaError("The folder " + folder.string() + " does not exist.");
    if (!fs::create_directory(staging, error))
        throw MediaError(WriteFailure(inRequest.outputPath, AVERROR(error.value())));
    // Runs on success as well: the pictures then have a second link under their final names, so
    // removing the staging folder does not remove them.
    kescore::utility::ScopeExit clean([&] { fs::remove_all(staging, error); });

    PacketPtr packet = MakePacket();
    for (std::size_t i = 0; i < files.size(); ++i) {
        CheckCancel(inCancel);
        FramePtr frame = pictures.Frame(std::int64_t(i));
        // Clears the type that the frame may bring from its source, which an encoder could take as
        // a demand.
        frame->pict_type = AV_PICTURE_TYPE_NONE;
        Check(avcodec_send_frame(encoder.get(), frame.get()), "A picture cannot be encoded");
        // Expects one packet for each picture at once. An encoder that holds pictures back would
        // return AVERROR(EAGAIN) here, which Check turns into a failure.
        Check(avcodec_receive_packet(encoder.get(), packet.get()), "A picture cannot be encoded");
        const auto staged = kescore::filesupport::FromNativePath(staging / ToNativePath(files[i]).filename());
        try {
            kescore::filesupport::File::Write(
                staged, std::string_view(reinterpret_cast<const char*>(packet->data), std::size_t(packet->size)));
        } catch (const kescore::filesupport::FileError&) {
            throw MediaError(WriteFailure(files[i], AVERROR(ENOSPC)));
        }
        // The packet is used again for the next picture, so its data is released first.
        av_packet_unref(packet.get());
        if (inProgress) inProgress(float(i + 1) / float(files.size()));
    }
    // Link, then unlink: a file that has the name meanwhile is never replaced.
    std::vector<fs::path> placed;
    for (const auto& file : files) {
        const fs::path target = ToNativePath(file);
        if (::link((staging / target.filename()).c_str(), target.c_str()) != 0) {
            // Saved at once, because the removals below can change errno.
            const int reason = errno;
            for (const auto& done : placed)
                fs::remove(done, error);
            throw MediaError(reason == EEXIST
                                 ? kescore::ToUTF8(file) + " was not written: a file of that name appeared meanwhile."
                                 : WriteFailure(file, AVERROR(reason)));
        }
        // Noted only after its link was made, so that undoing a failure removes none but this
        // export's files.
        placed.push_back(target);
    }
}

} // namespace

Ticks EndOf(const SourceInfo& inSource, const ExportRequest& inRequest)
{
    // A still lasts as long as it is asked to; a clip ends where its media ends.
    const bool still = inSource.video && inSource.video->still;
    // Without a known duration there is nothing to cut the range by. Otherwise an out of 10 s on 8
    // s of media gives 8 s.
    if (still || inSource.duration <= 0) return inRequest.out;
    return std::min(inRequest.out, inSource.duration);
}

std::int64_t FrameCount(const SourceInfo& inSource, const ExportRequest& inRequest)
{
    // Counted up to EndOf, so an out point beyond the media adds no frames.
    return FramesIn(EndOf(inSource, inRequest) - inRequest.in, RateOf(inSource, inRequest));
}

std::vector<std::u16string> OutputFilesOf(const SourceInfo& inSource, const ExportRequest& inRequest)
{
    if (!inRequest.muxer.empty() || IsSinglePicture(inRequest)) return {inRequest.outputPath};
    std::vector<std::u16string> files;
    // Even a range shorter than a frame names one file. Numbering starts at 0, so three frames end
    // with "_00002".
    const std::int64_t count = std::max<std::int64_t>(1, FrameCount(inSource, inRequest));
    for (std::int64_t i = 0; i < count; ++i)
        files.push_back(SequenceFileName(inRequest.outputPath, i));
    return files;
}

void RunExport(const SourceInfo& inSource, const ExportRequest& inAsked, const ProgressFunction& inProgress,
               const std::atomic<bool>& inCancel)
{
    const std::string name = kescore::ToUTF8(inAsked.outputPath);
    // A copy of its own, because the out point is changed below.
    ExportRequest request = inAsked;
    // One picture is the frame at the in point, wherever the out point lies: its range is that one frame.
    if (IsSinglePicture(request)) request.out = request.in + FrameStart(1, RateOf(inSource, request));
    if (request.out <= request.in) throw MediaError("The range to export is empty.");
    // Compared before the out point is cut to the media, which would otherwise put it at or before
    // the in point.
    if (request.in >= EndOf(inSource, request))
        throw MediaError("The range to export starts after the end of " + kescore::ToUTF8(inSource.path) + ".");
    // From here on the out point is final; the file names, the picture source and the length below
    // all use it.
    request.out = EndOf(inSource, request);
    if (kescore::filesupport::File::IsSameFile(request.outputPath, inSource.path))
        throw MediaError(name + " is the source of the export; choose another output file.");
    const bool video = request.video && inSource.video;
    // Stills have no muxer and so no sound, whatever the request says.
    const bool audio = request.audio && !inSource.audio.empty() && !request.muxer.empty();
    if (!video && !audio)
        throw MediaError("There is nothing to export: the source has no pictures or sound for this format.");
    // For a sequence this looks at each numbered name, before the first picture is encoded.
    for (const auto& file : OutputFilesOf(inSource, request))
        if (kescore::filesupport::File::Exists(file))
            throw MediaError(kescore::ToUTF8(file) + " already exists; it is not replaced.");
    if (request.muxer.empty()) return WriteStills(inSource, request, inProgress, inCancel);

    OutputFile file(request.outputPath, request.muxer);
    std::unique_ptr<PictureSource> pictures;
    int videoStream = -1;
    if (video) {
        pictures = std::make_unique<PictureSource>(inSource, request, request.pixelFormat);
        const PictureGraph& graph = pictures->GetGraph();
        const PictureLayout& layout = graph.GetLayout();
        videoStream = file.AddVideo(request.videoEncoding, layout.outputWidth, layout.outputHeight, layout.outputAspect,
                                    graph.GetFrameRate(), request.pixelFormat, &*inSource.video);
        if (request.writeTimecode)
            file.SetStreamMetadata(
                videoStream, "timecode",
                TimecodeText(request.picture.startTimecode, 0, graph.GetFrameRate(), request.picture.dropFrame));
    }
    std::vector<int> audioStreams;
    // One output stream for each channel mask; the indexes keep that order for SoundTrack.
    if (audio)
        for (const std::uint64_t mask : request.audioStreams)
            audioStreams.push_back(file.AddAudio(request.audioEncoding, request.sampleRate, mask));
    // Without cue points no data stream is added, and the -1 switches off the cue point loop in
    // writeUntil.
    const int dataStream = request.cuePoints.empty() ? -1 : file.AddData();
    // The streams are all added by now, since a container's header describes them.
    file.Begin();
    auto sound = audio ? std::make_unique<SoundTrack>(inSource, request, file, audioStreams) : nullptr;

    const Ticks length = request.out - request.in;
    std::size_t cuePointsDone = 0;
    // Brings sound and cue points up to a time, not included. The position in the cue points is
    // kept between calls, which relies on their being sorted by time: with points at 0.5 s and 2
    // s, a call for 1 s writes the first and stops at the second. Points before the range's start
    // are passed over.
    const auto writeUntil = [&](Ticks inTime) {
        if (sound) sound->WriteUntil(inTime);
        while (dataStream >= 0 && cuePointsDone < request.cuePoints.size() &&
               request.cuePoints[cuePointsDone].time < inTime) {
            const CuePointRecord& point = request.cuePoints[cuePointsDone++];
            if (point.time >= 0) file.WriteData(dataStream, CuePointScript(point), point.time);
        }
    };

    if (pictures) {
        const AVRational rate = pictures->GetGraph().GetFrameRate();
        const std::int64_t frames = FramesIn(length, rate);
        // The producer uses pictures and frames by reference, so both have to outlive the stage.
        // It ends early when a picture is no longer accepted.
        Stage<FramePtr> filtered(kFilteredAhead, [&](const Stage<FramePtr>::Put& inPut) {
            for (std::int64_t k = 0; k < frames; ++k)
                if (!inPut(pictures->Frame(k))) return;
        });
        for (std::int64_t k = 0; k < frames; ++k) {
            CheckCancel(inCancel);
            FramePtr frame;
            // The loop asks for exactly as many frames as the producer makes, so running out here
            // means that it ended early.
            if (!filtered.Take(frame)) throw MediaError("The pictures of the source cannot be processed.");
            frame->pict_type = AV_PICTURE_TYPE_NONE;
            file.Encode(videoStream, frame.get());
            // Up to the start of the next frame: at 25 frames a second, 0.04 s after frame 0. The
            // last frame can reach beyond the range, hence the limit.
            writeUntil(std::min(length, FrameStart(k + 1, rate)));
            if (inProgress) inProgress(float(k + 1) / float(frames));
        }
    }
    // Writes the sound left after the last picture, or all of it when there are no pictures.
    while (sound && sound->WriteNext()) {
        CheckCancel(inCancel);
        if (inProgress) inProgress(sound->Done());
    }
    // An export without pictures has written no cue points until now.
    writeUntil(length);
    // The sound's encoders are drained with the others, once its thread has ended.
    sound.reset();
    // The last point at which a cancel still prevents the file from being committed.
    CheckCancel(inCancel);
    file.Commit();
    if (inProgress) inProgress(1.0f);
}

} // namespace OrvoFFmpeg
