#include "PreviewRenderer.h"

#include "FormatSettings.h"
#include "PictureGraph.h"
#include "SourceAccess.h"
#include "VideoReader.h"
#include "WorkerPause.h"

#include "Tov/ClassFactory.h"
#include "Zrn/VideoFrames.h"
#include "kescore/Threads.h"

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

namespace OrvoFFmpeg {

namespace {

using kesmediatypes::TickTime;

struct ScalerDeleter {
    void operator()(SwsContext* inScaler) const { sws_freeContext(inScaler); }
};

/// What the worker keeps between requests: the open decoder, the last picture, the graph of the last settings and
/// the conversion of its pictures for the screen (which outlives a change of crop, since the frame's size stays).
struct RenderState {
    std::shared_ptr<const SourceInfo> source;
    std::unique_ptr<VideoReader> reader;
    std::unique_ptr<PictureGraph> graph;
    std::unique_ptr<PictureGraph> replaced; ///< taken down once the picture made by its successor is on its way
    PictureSettings graphSettings;
    AVPixelFormat graphFormat = AV_PIX_FMT_NONE;
    std::unique_ptr<SwsContext, ScalerDeleter> display;
    FramePtr screen;                           ///< the last picture converted for the screen
    std::shared_ptr<const AVFrame> shapedFrom; ///< the source picture that mShaped was made from
    FramePtr shaped;
};

struct Request {
    Ticks time = 0;
    PictureSettings settings;
    /// What the graph makes: the output's pictures in the writer's own format, the source's for the screen.
    AVPixelFormat format = AV_PIX_FMT_BGRA;
    std::int64_t frameNumber = 0;
};

/// The platform's frame of a BGRA picture: bottom row first, as every frame that crosses the platform is.
Tov::InterfaceRef<Corv::IVideoFrame> ToVideoFrame(const AVFrame& inPicture, AVRational inAspect)
{
    Tov::InterfaceRef<Corv::IVideoFrame> frame;
    if (Tov::Failed(Zrn::CreateVideoFrame(frame, Corv::kPixelFormat_BGRA_4444_8u, std::uint32_t(inPicture.width),
                                          std::uint32_t(inPicture.height), {inAspect.num, inAspect.den}, false, true)))
        return {};
    const auto memory = frame.Query<Corv::IVideoFrameMemory>();
    const auto layout = frame.Query<Corv::IVideoFrameLayout>();
    if (!memory || !layout) return {};
    const std::size_t rowBytes = std::size_t(layout->GetRowBytes());
    const std::size_t copy = std::min<std::size_t>(rowBytes, std::size_t(inPicture.width) * 4);
    for (int y = 0; y < inPicture.height; ++y)
        std::memcpy(memory->GetPixels() + rowBytes * std::size_t(inPicture.height - 1 - y),
                    inPicture.data[0] + std::ptrdiff_t(y) * inPicture.linesize[0], copy);
    return frame;
}

/// A picture of another format in BGRA, as a player shows it: in its own colours, its chroma as it is.
const AVFrame& ForScreen(RenderState& ioState, const AVFrame& inPicture)
{
    if (inPicture.format == AV_PIX_FMT_BGRA) return inPicture;
    const auto format = AVPixelFormat(inPicture.format);
    const int width = inPicture.width, height = inPicture.height;
    ioState.display.reset(sws_getCachedContext(ioState.display.release(), width, height, format, width, height,
                                               AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!ioState.display) throw MediaError("The picture cannot be shown.");
    FramePtr& screen = ioState.screen;
    if (!screen || screen->width != width || screen->height != height) {
        screen = MakeFrame();
        screen->width = width, screen->height = height, screen->format = AV_PIX_FMT_BGRA;
        Check(av_frame_get_buffer(screen.get(), 0), "The picture cannot be shown");
    }
    const auto* description = av_pix_fmt_desc_get(format);
    const bool fullRange = inPicture.color_range == AVCOL_RANGE_JPEG ||
                           (description && std::string_view(description->name).starts_with("yuvj"));
    const int* matrix = sws_getCoefficients(inPicture.colorspace);
    sws_setColorspaceDetails(ioState.display.get(), matrix, fullRange, matrix, 1, 0, 1 << 16, 1 << 16);
    if (sws_scale(ioState.display.get(), inPicture.data, inPicture.linesize, 0, height, screen->data,
                  screen->linesize) != height)
        throw MediaError("The picture cannot be shown.");
    return *screen;
}

Tov::InterfaceRef<Corv::IVideoFrame> Render(RenderState& ioState, const Request& inRequest)
{
    if (!ioState.reader) ioState.reader = std::make_unique<VideoReader>(*ioState.source);
    const SourceFrame picture = ioState.reader->FrameAt(inRequest.time);
    if (!picture.picture) return {};
    const bool newSettings =
        !ioState.graph || !(ioState.graphSettings == inRequest.settings) || ioState.graphFormat != inRequest.format;
    if (newSettings) {
        ioState.replaced = std::move(ioState.graph);
        ioState.graph = std::make_unique<PictureGraph>(*ioState.source, inRequest.settings, inRequest.format);
        ioState.graphSettings = inRequest.settings;
        ioState.graphFormat = inRequest.format;
    }
    // Settings that change only the picture reuse the decoded frame; the same picture reuses the shaped one.
    if (newSettings || picture.picture != ioState.shapedFrom) {
        ioState.graph->Shape(*picture.picture, 0);
        FramePtr shaped;
        Ticks time = 0;
        while (ioState.graph->TakeShaped(shaped, time))
            ioState.shaped = std::move(shaped);
        ioState.shapedFrom = picture.picture;
    }
    if (!ioState.shaped) return {};
    const FramePtr finished = ioState.graph->Finish(*ioState.shaped, inRequest.frameNumber);
    return ToVideoFrame(ForScreen(ioState, *finished), ioState.graph->GetLayout().outputAspect);
}

/// A worker with its decoder, kept for a source while renderers come and go: the encoder makes a new renderer
/// for every request of the preview, and the next one goes on where the last one stopped.
struct RenderSession {
    ~RenderSession()
    {
        // The worker finishes the requests it was given before it ends, paused or not.
        *released = true;
        WorkerPause::WakeWorkers();
    }

    std::shared_ptr<RenderState> state = std::make_shared<RenderState>();
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<kescore::threads::Executor> worker = kescore::threads::CreateCPUBoundExecutor();
};

std::shared_ptr<RenderSession> SessionFor(const std::u16string& inPath, bool inOutput)
{
    constexpr std::size_t kKept = 4;
    using Entry = std::pair<std::pair<std::u16string, bool>, std::shared_ptr<RenderSession>>;
    static std::mutex mutex;
    static auto* sessions = new std::vector<Entry>; // never destroyed: nothing to join at exit
    const std::lock_guard lock(mutex);
    const auto key = std::make_pair(inPath, inOutput);
    auto found =
        std::find_if(sessions->begin(), sessions->end(), [&](const Entry& inEntry) { return inEntry.first == key; });
    std::shared_ptr<RenderSession> session =
        found != sessions->end() ? found->second : std::make_shared<RenderSession>();
    if (found != sessions->end()) sessions->erase(found);
    sessions->insert(sessions->begin(), {key, session});
    if (sessions->size() > kKept) sessions->pop_back();
    return session;
}

class FFmpegPreviewRenderer final : public Tov::UnknownImpl<Vantry::IPreviewRenderer>
{
public:
    FFmpegPreviewRenderer(std::shared_ptr<const FormatDescription> inFormat, Vantry::IEncoder& inEncoder, bool inOutput)
        : mFormat(std::move(inFormat)), mEncoder(&inEncoder), mOutput(inOutput)
    {
    }

    kesmediatypes::Rect GetBounds() override
    {
        const auto source = Source();
        if (!source || !source->video) return {};
        if (!mOutput) return {0, 0, source->video->width, source->video->height};
        const PictureLayout layout = Layout(*source);
        return {0, 0, layout.outputWidth, layout.outputHeight};
    }

    kesmediatypes::FrameRate GetFrameRate() override
    {
        const auto source = Source();
        if (!source || !source->video) return kesmediatypes::kFrameRate_Zero;
        if (!mOutput) return TicksPerFrame(source->video->frameRate);
        const PictureSettings settings = Settings();
        return settings.frameRate.num > 0 ? TicksPerFrame(settings.frameRate) : TicksPerFrame(source->video->frameRate);
    }

    kesmediatypes::PixelAspectRatio GetPixelAspectRatio() override
    {
        const auto source = Source();
        if (!source || !source->video) return kesmediatypes::kPixelAspectRatio_Square;
        const AVRational aspect = mOutput ? Layout(*source).outputAspect : source->video->pixelAspect;
        return {aspect.num, aspect.den};
    }

    TickTime GetDuration() override
    {
        const auto source = Source();
        return source ? TickTime(source->duration) : kesmediatypes::kTime_Zero;
    }

    void RequestFrame(const TickTime& inTime, Vantry::FrameCompletion inCompletion, bool) override
    {
        Request request{.time = inTime.GetTicks()};
        std::shared_ptr<const SourceInfo> source;
        try {
            source = Source(true);
            if (mOutput) {
                request.settings = Settings();
                // The writer's own picture, so that the tab shows what is written.
                if (mFormat->info.mHasVideo) request.format = PixelFormatOf(*mFormat, SelectedTarget(*mEncoder));
                // One picture at a time: the preview shows the frame that sampling would give.
                request.settings.interpolation = TimeInterpolation::FrameSampling;
                TickTime in, out;
                mEncoder->GetExportRange(in, out);
                const AVRational rate =
                    request.settings.frameRate.num > 0 ? request.settings.frameRate : source->video->frameRate;
                request.frameNumber = std::max<std::int64_t>(0, (request.time - in.GetTicks()) / TicksPerFrame(rate));
            } else {
                request.settings.scaling = ScalingMode::MatchSource;
            }
        } catch (const std::exception&) {
            Deliver(std::move(inCompletion), inTime, {});
            return;
        }
        const auto session = SessionFor(source->path, mOutput);
        session->worker->Post([state = session->state, released = session->released, source, request,
                               completion = std::move(inCompletion), inTime]() mutable {
            WorkerPause::WaitWhilePaused(*released);
            Tov::InterfaceRef<Corv::IVideoFrame> frame;
            try {
                if (state->source != source) *state = RenderState{.source = source};
                frame = Render(*state, request);
            } catch (const std::exception&) {
                frame = {};
            }
            Deliver(std::move(completion), inTime, std::move(frame));
            state->replaced.reset();
        });
    }

private:
    static void Deliver(Vantry::FrameCompletion inCompletion, TickTime inTime,
                        Tov::InterfaceRef<Corv::IVideoFrame> inFrame)
    {
        Tov::AsyncCallFromMainThread([completion = std::move(inCompletion), inTime, frame = std::move(inFrame)] {
            if (completion) completion(inTime, frame);
        });
    }

    std::shared_ptr<const SourceInfo> Source(bool inThrow = false)
    {
        try {
            const std::u16string path = SourcePathOf(*mEncoder);
            if (path.empty()) throw MediaError("The source is not a file.");
            auto source = ProbeShared(path);
            if (!source->video) throw MediaError("The source has no pictures.");
            return source;
        } catch (const std::exception&) {
            if (inThrow) throw;
            return {};
        }
    }

    PictureSettings Settings() { return PictureSettingsOf(*mFormat, *mEncoder, SelectedTarget(*mEncoder)); }

    PictureLayout Layout(const SourceInfo& inSource)
    {
        return LayoutPicture(inSource.video->width, inSource.video->height, inSource.video->pixelAspect, Settings());
    }

    std::shared_ptr<const FormatDescription> mFormat;
    Tov::InterfaceRef<Vantry::IEncoder> mEncoder;
    bool mOutput;
};

} // namespace

Tov::InterfaceRef<Vantry::IPreviewRenderer> CreatePreviewRenderer(std::shared_ptr<const FormatDescription> inFormat,
                                                                  Vantry::IEncoder& inEncoder, bool inOutput)
{
    return Tov::MakeRef<FFmpegPreviewRenderer>(std::move(inFormat), inEncoder, inOutput);
}

} // namespace OrvoFFmpeg
