#include "AudioReader.h"
#include "ExportRequest.h"
#include "PictureGraph.h"
#include "VideoReader.h"

#include "Tov/PathUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/Guid.h"
#include "kescore/Lifetime.h"
#include "kescore/String.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <stdio.h>
#include <unistd.h>

namespace OrvoFFmpeg {

namespace {

void CheckCancel(const std::atomic<bool>& inCancel)
{
    if (inCancel) throw ExportCancelled();
}

/// Output pictures of the range, one for each frame number, made through the shared filter description.
class PictureSource
{
public:
    PictureSource(const SourceInfo& inSource, const ExportRequest& inRequest, AVPixelFormat inFormat)
        : mSource(inSource), mRequest(inRequest), mReader(inSource), mGraph(inSource, inRequest.picture, inFormat)
    {
    }

    PictureGraph& GetGraph() { return mGraph; }

    FramePtr Frame(std::int64_t inNumber)
    {
        const Ticks time = FrameStart(inNumber, mGraph.GetFrameRate());
        if (mGraph.Interpolates()) return mGraph.Finish(*Interpolated(time), inNumber);
        const SourceFrame picture = mReader.FrameAt(mRequest.in + time);
        if (!picture.picture) throw MediaError("The pictures of the source cannot be decoded.");
        CheckNotCutShort(picture, mRequest.in + time);
        if (picture.picture != mLastPicture) {
            mGraph.Shape(*picture.picture, picture.time - mRequest.in);
            FramePtr shaped;
            Ticks shapedTime = 0;
            while (mGraph.TakeShaped(shaped, shapedTime))
                mShaped = std::move(shaped);
            mLastPicture = picture.picture;
        }
        if (!mShaped) throw MediaError("The pictures of the source cannot be processed.");
        return mGraph.Finish(*mShaped, inNumber);
    }

private:
    /// A source whose pictures stop long before its stated length is damaged (a file cut short, say); holding
    /// its last picture would write a file that looks whole.
    void CheckNotCutShort(const SourceFrame& inPicture, Ticks inTime) const
    {
        if (mSource.video->still || inTime >= mSource.duration) return;
        const Ticks gap = std::max<Ticks>(kTicksPerSecond, 10 * FrameTicks(mSource.video->frameRate));
        if (inTime - inPicture.time > gap)
            throw MediaError("The source " + kescore::ToUTF8(mSource.path) + " is damaged: its pictures end at " +
                             std::to_string(inPicture.time / (kTicksPerSecond / 1000)) + " ms.");
    }

    /// The last picture that the interpolating graph made at or before the time.
    const AVFrame* Interpolated(Ticks inTime)
    {
        // The graph's times are rounded to its time base.
        const Ticks slack = FrameTicks(mGraph.GetFrameRate()) / 100;
        for (;;) {
            if (mAhead && mAheadTime <= inTime + slack) {
                mShaped = std::move(mAhead);
                continue;
            }
            if (mAhead) break;
            FramePtr next;
            Ticks nextTime = 0;
            if (mGraph.TakeShaped(next, nextTime)) {
                mAhead = std::move(next);
                mAheadTime = nextTime;
                continue;
            }
            if (mSourceEnded) break;
            FeedSource();
        }
        if (!mShaped) {
            if (!mAhead) throw MediaError("The pictures of the source cannot be processed.");
            return mAhead.get();
        }
        return mShaped.get();
    }

    void FeedSource()
    {
        SourceFrame picture = mFed ? mReader.Following() : mReader.FrameAt(mRequest.in);
        mFed = true;
        if (!picture.picture || picture.time >= mRequest.out + FrameTicks(mGraph.GetFrameRate())) {
            mGraph.EndShaping();
            mSourceEnded = true;
            return;
        }
        mGraph.Shape(*picture.picture, picture.time - mRequest.in);
    }

    const SourceInfo& mSource;
    const ExportRequest& mRequest;
    VideoReader mReader;
    PictureGraph mGraph;
    std::shared_ptr<const AVFrame> mLastPicture;
    FramePtr mShaped;
    FramePtr mAhead;
    Ticks mAheadTime = 0;
    bool mFed = false;
    bool mSourceEnded = false;
};

/// The sound of the range for each output stream, sample exact from the range's start.
class SoundSource
{
public:
    SoundSource(const SourceInfo& inSource, const ExportRequest& inRequest) : mStreams(inRequest.audioStreams)
    {
        if (mStreams.size() == 1) {
            mReaders.push_back(std::make_unique<AudioReader>(inSource, 0, inRequest.sampleRate, mStreams[0]));
        } else {
            for (std::size_t i = 0; i < inSource.audio.size(); ++i)
                mReaders.push_back(std::make_unique<AudioReader>(inSource, int(i), inRequest.sampleRate, 0));
        }
        for (auto& reader : mReaders)
            reader->SeekTo(inRequest.in);
    }

    /// The next samples of every output stream.
    std::vector<SampleBlock> Read(std::int64_t inCount)
    {
        if (mStreams.size() == 1) return {mReaders[0]->Read(inCount)};
        SampleBlock all;
        for (auto& reader : mReaders)
            for (auto& channel : reader->Read(inCount))
                all.push_back(std::move(channel));
        std::vector<SampleBlock> blocks;
        std::size_t next = 0;
        for (const std::uint64_t mask : mStreams) {
            SampleBlock block;
            for (int c = 0; c < av_popcount64(mask); ++c, ++next)
                block.push_back(next < all.size() ? std::move(all[next]) : std::vector<float>(std::size_t(inCount)));
            blocks.push_back(std::move(block));
        }
        return blocks;
    }

private:
    std::vector<std::uint64_t> mStreams;
    std::vector<std::unique_ptr<AudioReader>> mReaders;
};

/// Hands samples to one audio encoder in frames of the size it takes, in its sample format.
class SoundFeed
{
public:
    SoundFeed(OutputFile& inFile, int inStream) : mFile(inFile), mStream(inStream)
    {
        AVCodecContext& encoder = mFile.GetEncoder(mStream);
        mFrameSize = encoder.frame_size > 0 ? encoder.frame_size : 1024;
        SwrContext* converter = nullptr;
        Check(swr_alloc_set_opts2(&converter, &encoder.ch_layout, encoder.sample_fmt, encoder.sample_rate,
                                  &encoder.ch_layout, AV_SAMPLE_FMT_FLTP, encoder.sample_rate, 0, nullptr),
              "The sound cannot be converted");
        mConverter.reset(converter);
        Check(swr_init(converter), "The sound cannot be converted");
        mPending.assign(std::size_t(encoder.ch_layout.nb_channels), {});
    }

    void Add(const SampleBlock& inSamples)
    {
        for (std::size_t c = 0; c < mPending.size() && c < inSamples.size(); ++c)
            mPending[c].insert(mPending[c].end(), inSamples[c].begin(), inSamples[c].end());
        while (mPending[0].size() >= std::size_t(mFrameSize))
            Send(mFrameSize);
    }

    void End()
    {
        if (!mPending[0].empty()) Send(int(mPending[0].size()));
    }

private:
    void Send(int inCount)
    {
        AVCodecContext& encoder = mFile.GetEncoder(mStream);
        FramePtr frame = MakeFrame();
        frame->nb_samples = inCount;
        frame->format = encoder.sample_fmt;
        frame->sample_rate = encoder.sample_rate;
        Check(av_channel_layout_copy(&frame->ch_layout, &encoder.ch_layout), "The sound cannot be converted");
        Check(av_frame_get_buffer(frame.get(), 0), "The sound cannot be converted");
        std::vector<const std::uint8_t*> planes;
        for (auto& channel : mPending)
            planes.push_back(reinterpret_cast<const std::uint8_t*>(channel.data()));
        Check(swr_convert(mConverter.get(), frame->extended_data, inCount, planes.data(), inCount),
              "The sound cannot be converted");
        frame->pts = mWritten;
        mWritten += inCount;
        for (auto& channel : mPending)
            channel.erase(channel.begin(), channel.begin() + inCount);
        mFile.Encode(mStream, frame.get());
    }

    OutputFile& mFile;
    int mStream;
    int mFrameSize = 1024;
    ResamplerPtr mConverter;
    SampleBlock mPending;
    std::int64_t mWritten = 0;
};

std::string AmfString(const std::string& inText)
{
    const std::size_t size = std::min<std::size_t>(inText.size(), 0xFFFF);
    std::string bytes{char(size >> 8), char(size & 0xFF)};
    return bytes + inText.substr(0, size);
}

std::string AmfNumber(double inValue)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &inValue, sizeof bits);
    std::string bytes(1, '\x00');
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(char((bits >> shift) & 0xFF));
    return bytes;
}

/// The script data of an FLV cue point: onCuePoint with the point's name, time, type and parameters.
std::string CuePointScript(const CuePointRecord& inPoint)
{
    std::string bytes = "\x02" + AmfString("onCuePoint");
    bytes += '\x03'; // object
    bytes += AmfString("name") + '\x02' + AmfString(inPoint.name);
    bytes += AmfString("time") + AmfNumber(double(inPoint.time) / double(kTicksPerSecond));
    bytes += AmfString("type") + '\x02' + AmfString(inPoint.type.empty() ? "event" : inPoint.type);
    bytes += AmfString("parameters") + '\x03';
    for (const auto& [name, value] : inPoint.parameters)
        bytes += AmfString(name) + '\x02' + AmfString(value);
    bytes += std::string("\x00\x00\x09", 3);
    bytes += std::string("\x00\x00\x09", 3);
    return bytes;
}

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
    encoder->time_base = av_inv_q(pictures.GetGraph().GetFrameRate());
    Check(avcodec_open2(encoder.get(), codec, nullptr), "The picture encoder cannot start");

    const fs::path folder = ToNativePath(Tov::PathUtils::GetFullDirectoryPart(inRequest.outputPath));
    const fs::path staging = folder / (".orvo-" + kescore::utility::Guid::CreateUnique().AsString() + ".partial");
    std::error_code error;
    if (!fs::is_directory(folder.empty() ? fs::path(".") : folder, error))
        throw MediaError("The folder " + folder.string() + " does not exist.");
    if (!fs::create_directory(staging, error))
        throw MediaError(WriteFailure(inRequest.outputPath, AVERROR(error.value())));
    kescore::utility::ScopeExit clean([&] { fs::remove_all(staging, error); });

    PacketPtr packet = MakePacket();
    for (std::size_t i = 0; i < files.size(); ++i) {
        CheckCancel(inCancel);
        FramePtr frame = pictures.Frame(std::int64_t(i));
        frame->pict_type = AV_PICTURE_TYPE_NONE;
        Check(avcodec_send_frame(encoder.get(), frame.get()), "A picture cannot be encoded");
        Check(avcodec_receive_packet(encoder.get(), packet.get()), "A picture cannot be encoded");
        const auto staged = kescore::filesupport::FromNativePath(staging / ToNativePath(files[i]).filename());
        try {
            kescore::filesupport::File::Write(
                staged, std::string_view(reinterpret_cast<const char*>(packet->data), std::size_t(packet->size)));
        } catch (const kescore::filesupport::FileError&) {
            throw MediaError(WriteFailure(files[i], AVERROR(ENOSPC)));
        }
        av_packet_unref(packet.get());
        if (inProgress) inProgress(float(i + 1) / float(files.size()));
    }
    // Link, then unlink: a file that has the name meanwhile is never replaced.
    std::vector<fs::path> placed;
    for (const auto& file : files) {
        const fs::path target = ToNativePath(file);
        if (::link((staging / target.filename()).c_str(), target.c_str()) != 0) {
            const int reason = errno;
            for (const auto& done : placed)
                fs::remove(done, error);
            throw MediaError(reason == EEXIST
                                 ? kescore::ToUTF8(file) + " was not written: a file of that name appeared meanwhile."
                                 : WriteFailure(file, AVERROR(reason)));
        }
        placed.push_back(target);
    }
}

} // namespace

std::int64_t FrameCount(const SourceInfo& inSource, const ExportRequest& inRequest)
{
    AVRational rate = inRequest.picture.frameRate;
    if (rate.num <= 0 || rate.den <= 0) rate = inSource.video ? inSource.video->frameRate : AVRational{25, 1};
    return FramesIn(inRequest.out - inRequest.in, rate);
}

std::vector<std::u16string> OutputFilesOf(const SourceInfo& inSource, const ExportRequest& inRequest)
{
    if (!inRequest.muxer.empty() || !inRequest.stillSequence) return {inRequest.outputPath};
    std::vector<std::u16string> files;
    const std::int64_t count = std::max<std::int64_t>(1, FrameCount(inSource, inRequest));
    for (std::int64_t i = 0; i < count; ++i)
        files.push_back(SequenceFileName(inRequest.outputPath, i));
    return files;
}

void RunExport(const SourceInfo& inSource, const ExportRequest& inRequest, const ProgressFunction& inProgress,
               const std::atomic<bool>& inCancel)
{
    const std::string name = kescore::ToUTF8(inRequest.outputPath);
    if (inRequest.out <= inRequest.in) throw MediaError("The range to export is empty.");
    if (kescore::filesupport::File::IsSameFile(inRequest.outputPath, inSource.path))
        throw MediaError(name + " is the source of the export; choose another output file.");
    const bool video = inRequest.video && inSource.video;
    const bool audio = inRequest.audio && !inSource.audio.empty() && !inRequest.muxer.empty();
    if (!video && !audio)
        throw MediaError("There is nothing to export: the source has no pictures or sound for this format.");
    for (const auto& file : OutputFilesOf(inSource, inRequest))
        if (kescore::filesupport::File::Exists(file))
            throw MediaError(kescore::ToUTF8(file) + " already exists; it is not replaced.");
    if (inRequest.muxer.empty()) return WriteStills(inSource, inRequest, inProgress, inCancel);

    OutputFile file(inRequest.outputPath, inRequest.muxer);
    std::unique_ptr<PictureSource> pictures;
    int videoStream = -1;
    if (video) {
        pictures = std::make_unique<PictureSource>(inSource, inRequest, inRequest.pixelFormat);
        const PictureGraph& graph = pictures->GetGraph();
        const PictureLayout& layout = graph.GetLayout();
        videoStream = file.AddVideo(inRequest.videoEncoding, layout.outputWidth, layout.outputHeight,
                                    layout.outputAspect, graph.GetFrameRate(), inRequest.pixelFormat, &*inSource.video);
        if (inRequest.writeTimecode)
            file.SetStreamMetadata(
                videoStream, "timecode",
                TimecodeText(inRequest.picture.startTimecode, 0, graph.GetFrameRate(), inRequest.picture.dropFrame));
    }
    std::unique_ptr<SoundSource> sound;
    std::vector<std::unique_ptr<SoundFeed>> feeds;
    std::vector<int> audioStreams;
    if (audio) {
        for (const std::uint64_t mask : inRequest.audioStreams)
            audioStreams.push_back(file.AddAudio(inRequest.audioEncoding, inRequest.sampleRate, mask));
        sound = std::make_unique<SoundSource>(inSource, inRequest);
    }
    const int dataStream = inRequest.cuePoints.empty() ? -1 : file.AddData();
    file.Begin();
    for (const int stream : audioStreams)
        feeds.push_back(std::make_unique<SoundFeed>(file, stream));

    const Ticks length = inRequest.out - inRequest.in;
    const std::int64_t totalSamples = SamplesIn(length, inRequest.sampleRate);
    std::int64_t samplesDone = 0;
    std::size_t cuePointsDone = 0;
    const auto soundUntil = [&](Ticks inTime) {
        const std::int64_t until = std::min(totalSamples, SamplesIn(inTime, inRequest.sampleRate));
        while (sound && samplesDone < until) {
            const std::int64_t count = std::min<std::int64_t>(until - samplesDone, 4096);
            const auto blocks = sound->Read(count);
            for (std::size_t i = 0; i < feeds.size(); ++i)
                feeds[i]->Add(blocks[i]);
            samplesDone += count;
        }
        while (dataStream >= 0 && cuePointsDone < inRequest.cuePoints.size() &&
               inRequest.cuePoints[cuePointsDone].time < inTime) {
            const CuePointRecord& point = inRequest.cuePoints[cuePointsDone++];
            if (point.time >= 0) file.WriteData(dataStream, CuePointScript(point), point.time);
        }
    };

    if (pictures) {
        const AVRational rate = pictures->GetGraph().GetFrameRate();
        const std::int64_t frames = FramesIn(length, rate);
        for (std::int64_t k = 0; k < frames; ++k) {
            CheckCancel(inCancel);
            FramePtr frame = pictures->Frame(k);
            frame->pict_type = AV_PICTURE_TYPE_NONE;
            file.Encode(videoStream, frame.get());
            soundUntil(std::min(length, FrameStart(k + 1, rate)));
            if (inProgress) inProgress(float(k + 1) / float(frames));
        }
    }
    const Ticks step = kTicksPerSecond / 10;
    for (Ticks at = 0; sound && samplesDone < totalSamples; at += step) {
        CheckCancel(inCancel);
        soundUntil(std::min(length, at + step));
        if (inProgress) inProgress(float(samplesDone) / float(std::max<std::int64_t>(1, totalSamples)));
    }
    soundUntil(length);
    for (auto& feed : feeds)
        feed->End();
    CheckCancel(inCancel);
    file.Commit();
    if (inProgress) inProgress(1.0f);
}

} // namespace OrvoFFmpeg
