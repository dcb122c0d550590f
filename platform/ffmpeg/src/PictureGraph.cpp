/*
 * Turns decoded pictures into output frames with two libavfilter graphs. Shaping rotates, crops,
 * scales, pads and, if asked, interpolates in time; finishing adds blur, overlay and timecode and
 * converts to the output's pixel format. The constructor fixes the layout and the working format,
 * in which pictures pass from the first graph to the second. Callers feed Shape, collect from
 * TakeShaped until it returns false, call EndShaping after the last picture and collect again, and
 * pass each output frame through Finish.
 */
#include "PictureGraph.h"

#include "VideoReader.h"

#include "kescore/String.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libavutil/timecode.h>
}

#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

namespace OrvoFFmpeg {

namespace {

using Options = std::initializer_list<std::pair<const char*, std::string>>;

// Tried in this order; the first one that exists is used.
const char* const kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf"};

std::string Number(double inValue)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", inValue);
    return text;
}

std::string Ratio(AVRational inRatio)
{
    return std::to_string(inRatio.num) + "/" + std::to_string(inRatio.den);
}

// Options are set singly through the API rather than in one argument string, so a path or text
// with colons or quotes needs no escaping. They must be set between allocation and initialisation.
// The filter belongs to the graph and is freed with it.
template <class OptionList>
AVFilterContext* AddFilterWith(AVFilterGraph& inGraph, const char* inFilter, const OptionList& inOptions)
{
    const AVFilter* filter = avfilter_get_by_name(inFilter);
    if (!filter) throw MediaError(std::string("This system's FFmpeg lacks the filter ") + inFilter + ".");
    AVFilterContext* context = avfilter_graph_alloc_filter(&inGraph, filter, nullptr);
    if (!context) throw std::bad_alloc();
    for (const auto& [name, value] : inOptions)
        Check(av_opt_set(context, name, value.c_str(), AV_OPT_SEARCH_CHILDREN),
              std::string("The picture settings cannot be applied: ") + inFilter + " " + name);
    Check(avfilter_init_str(context, nullptr), std::string("The picture settings cannot be applied: ") + inFilter);
    return context;
}

// A braced list cannot be deduced as a template argument, hence this overload and the next one in
// front of the template.
AVFilterContext* AddFilter(AVFilterGraph& inGraph, const char* inFilter, Options inOptions)
{
    return AddFilterWith(inGraph, inFilter, inOptions);
}

AVFilterContext* AddFilter(AVFilterGraph& inGraph, const char* inFilter,
                           const std::vector<std::pair<const char*, std::string>>& inOptions)
{
    return AddFilterWith(inGraph, inFilter, inOptions);
}

// Joins the new filter to the first output of inFrom and returns it, so a builder can carry the
// end of the chain along in one variable.
AVFilterContext* Chain(AVFilterGraph& inGraph, AVFilterContext* inFrom, const char* inFilter, Options inOptions)
{
    AVFilterContext* next = AddFilter(inGraph, inFilter, inOptions);
    Check(avfilter_link(inFrom, 0, next, 0), "The picture settings cannot be applied");
    return next;
}

// The entry of a graph. Pictures sent to it must have this size and format and carry timestamps in
// kTimeBase.
AVFilterContext* Source(AVFilterGraph& inGraph, int inWidth, int inHeight, int inFormat, AVRational inAspect)
{
    return AddFilter(inGraph, "buffer",
                     {{"width", std::to_string(inWidth)},
                      {"height", std::to_string(inHeight)},
                      {"pix_fmt", av_get_pix_fmt_name(AVPixelFormat(inFormat))},
                      {"time_base", Ratio(PictureGraph::kTimeBase)},
                      {"pixel_aspect", Ratio(inAspect)}});
}

AVFilterContext* Sink(AVFilterGraph& inGraph, AVFilterContext* inFrom)
{
    AVFilterContext* sink = AddFilter(inGraph, "buffersink", {});
    Check(avfilter_link(inFrom, 0, sink, 0), "The picture settings cannot be applied");
    return sink;
}

GraphPtr NewGraph(int inThreads)
{
    GraphPtr graph(avfilter_graph_alloc());
    if (!graph) throw std::bad_alloc();
    // The thread count has to be set before the first filter is added.
    graph->nb_threads = inThreads;
    return graph;
}

/// A planar format without chroma subsampling, so that a crop or a border may fall on any pixel.
AVPixelFormat FullChroma(bool inRGB, bool inDeep, bool inAlpha)
{
    // Deep pictures get 16 bits in RGB but 10 bits in YUV.
    if (inRGB)
        return inAlpha ? (inDeep ? AV_PIX_FMT_GBRAP16LE : AV_PIX_FMT_GBRAP)
                       : (inDeep ? AV_PIX_FMT_GBRP16LE : AV_PIX_FMT_GBRP);
    if (inAlpha) return inDeep ? AV_PIX_FMT_YUVA444P10LE : AV_PIX_FMT_YUVA444P;
    return inDeep ? AV_PIX_FMT_YUV444P10LE : AV_PIX_FMT_YUV444P;
}

/// The format that the picture is cropped and scaled in when it cannot be as it comes: full chroma, in the
/// source's colour model, depth and transparency.
AVPixelFormat WorkFormat(const VideoInfo& inVideo, bool inAlpha)
{
    const auto* description = av_pix_fmt_desc_get(inVideo.format);
    const bool rgb = description && (description->flags & AV_PIX_FMT_FLAG_RGB);
    // Transparency is kept only when the settings ask for it and the source has it. An 8-bit 4:2:0
    // source, for instance, is worked on in 4:4:4.
    return FullChroma(rgb, inVideo.bitDepth > 8, inAlpha && inVideo.alpha);
}

bool IsPlanarYUV(const AVPixFmtDescriptor* inDescription)
{
    constexpr auto kNotYUV = AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL |
                             AV_PIX_FMT_FLAG_BITSTREAM | AV_PIX_FMT_FLAG_BAYER;
    // Three components are required, which leaves out grey formats; two-plane layouts such as NV12
    // pass.
    return inDescription && (inDescription->flags & AV_PIX_FMT_FLAG_PLANAR) && !(inDescription->flags & kNotYUV) &&
           inDescription->nb_components >= 3;
}

bool HasAlpha(AVPixelFormat inFormat)
{
    const auto* description = av_pix_fmt_desc_get(inFormat);
    return description && (description->flags & AV_PIX_FMT_FLAG_ALPHA);
}

/// Whether a cut of inLength at inOffset out of inWhole keeps whole chroma samples: both ends on a multiple of the
/// step, or the far end at the picture's edge.
bool OnChroma(int inOffset, int inLength, int inWhole, int inStep)
{
    // With a step of 2, a cut of 5 at offset 4 out of 9 passes because it ends at the edge; at
    // offset 3 it fails.
    return inOffset % inStep == 0 && (inLength % inStep == 0 || inOffset + inLength == inWhole);
}

/// Whether the picture can be cropped as it comes, without the detour through full chroma: a planar YUV source
/// whose crop lies on whole chroma samples.
bool CropsAsItComes(const VideoInfo& inVideo, const PictureSettings& inSettings, const PictureLayout& inLayout)
{
    const auto* source = av_pix_fmt_desc_get(inVideo.format);
    // A mask has to be extracted or painted first, so it takes the route through full chroma.
    if (!IsPlanarYUV(source) || inSettings.alphaOnly) return false;
    // Turning the picture swaps its axes; only an equal subsampling both ways survives that as it is.
    if (inVideo.rotation != 0 && source->log2_chroma_w != source->log2_chroma_h) return false;
    // The shift gives the chroma step: 2 each way for 4:2:0, so a crop starting at pixel 3 cannot
    // be made directly. The layout and the video's size are both as displayed, after rotation.
    return OnChroma(inLayout.cropX, inLayout.cropWidth, inVideo.width, 1 << source->log2_chroma_w) &&
           OnChroma(inLayout.cropY, inLayout.cropHeight, inVideo.height, 1 << source->log2_chroma_h);
}

/// The format that a picture cropped as it comes can be scaled into and kept in up to the end: the encoder's own
/// if the cut and the borders lie on its whole chroma samples; for RGB output, the output's own when no effect
/// needs planes, else planar RGB. AV_PIX_FMT_NONE otherwise.
AVPixelFormat DirectFormat(const VideoInfo& inVideo, const PictureSettings& inSettings, const PictureLayout& inLayout,
                           AVPixelFormat inOutput)
{
    const auto* output = av_pix_fmt_desc_get(inOutput);
    if (!output) return AV_PIX_FMT_NONE;
    const bool keepAlpha = inSettings.alpha && inVideo.alpha;
    AVPixelFormat work = AV_PIX_FMT_NONE;
    // A YUV output that cannot hold the transparency to be kept is refused, since the alpha would
    // be lost before the effects are drawn.
    if (IsPlanarYUV(output) && (!keepAlpha || HasAlpha(inOutput)))
        work = inOutput;
    else if (output->flags & AV_PIX_FMT_FLAG_RGB)
        work = inSettings.effects == EffectSettings{} ? inOutput : FullChroma(true, inVideo.bitDepth > 8, keepAlpha);
    if (work == AV_PIX_FMT_NONE) return work;
    const auto* shaped = av_pix_fmt_desc_get(work);
    const int stepX = 1 << shaped->log2_chroma_w, stepY = 1 << shaped->log2_chroma_h;
    const PictureLayout& l = inLayout;
    // The cut is measured within the scaled picture and the borders within the output frame. A 722
    // line picture centred in 1024 lines starts at 151, which is odd, so 4:2:0 is given up for
    // full chroma. RGB has a step of 1 and passes.
    const bool cut = OnChroma(l.cutX, l.visibleWidth, l.scaledWidth, stepX) &&
                     OnChroma(l.cutY, l.visibleHeight, l.scaledHeight, stepY);
    const bool borders = OnChroma(l.padX, l.visibleWidth, l.outputWidth, stepX) &&
                         OnChroma(l.padY, l.visibleHeight, l.outputHeight, stepY);
    return cut && borders ? work : AV_PIX_FMT_NONE;
}

/// The scaler's names of a colour matrix; empty when it is not known.
std::string MatrixName(AVColorSpace inMatrix)
{
    switch (inMatrix) {
    case AVCOL_SPC_BT709: return "bt709";
    // These two share the same coefficients, so one name serves both.
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M: return "bt601";
    case AVCOL_SPC_SMPTE240M: return "smpte240m";
    case AVCOL_SPC_FCC: return "fcc";
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: return "bt2020";
    default: return {};
    }
}

/// The scaler's name of a range; only full and limited have one.
const char* RangeName(AVColorRange inRange)
{
    // An unknown range would also come out as limited, so Convert asks only for ranges it knows.
    return inRange == AVCOL_RANGE_JPEG ? "full" : "limited";
}

bool IsRGB(AVPixelFormat inFormat)
{
    const auto* description = av_pix_fmt_desc_get(inFormat);
    return description && (description->flags & AV_PIX_FMT_FLAG_RGB);
}

const char* FontFile()
{
    for (const char* font : kFonts)
        if (std::filesystem::exists(font)) return font;
    // Null tells the timecode effect to ask for a font family by name instead.
    return nullptr;
}

} // namespace

std::string TimecodeText(Ticks inStart, std::int64_t inFrameNumber, AVRational inRate, bool inDropFrame)
{
    AVTimecode timecode{};
    const int flags = AV_TIMECODE_FLAG_24HOURSMAX | (inDropFrame ? AV_TIMECODE_FLAG_DROPFRAME : 0);
    // The start time becomes a frame count, rounded to the nearest: one hour at 25 frames a second
    // is 90000. Frame 30 then reads 01:00:01:05.
    const std::int64_t first =
        av_rescale_rnd(inStart, inRate.num, std::int64_t(inRate.den) * kTicksPerSecond, AV_ROUND_NEAR_INF);
    // Drop-frame counting exists only for rates based on 30; for others, such as 25,
    // initialisation fails and is repeated without it. If that fails too, the text is empty.
    if (av_timecode_init(&timecode, inRate, flags, 0, nullptr) < 0 &&
        av_timecode_init(&timecode, inRate, flags & ~AV_TIMECODE_FLAG_DROPFRAME, 0, nullptr) < 0)
        return {};
    char text[AV_TIMECODE_STR_SIZE] = {};
    av_timecode_make_string(&timecode, text, int(first + inFrameNumber));
    return text;
}

PictureGraph::PictureGraph(const SourceInfo& inSource, const PictureSettings& inSettings, AVPixelFormat inOutputFormat,
                           int inThreads)
    : mSource(inSource), mSettings(inSettings), mOutputFormat(inOutputFormat), mThreads(inThreads)
{
    if (!mSource.video) throw MediaError("The source has no pictures.");
    const VideoInfo& video = *mSource.video;
    mLayout = LayoutPicture(video.width, video.height, video.pixelAspect, mSettings);
    // Without a valid rate in the settings, the source's is used.
    mRate = mSettings.frameRate.num > 0 && mSettings.frameRate.den > 0 ? mSettings.frameRate : video.frameRate;
    // These steps build on each other: the crop test needs the layout, and a direct format is
    // considered only when the crop needs no conversion. Otherwise the full-chroma format takes
    // over.
    mCropAsItComes = CropsAsItComes(video, mSettings, mLayout);
    mWorkFormat = mCropAsItComes ? DirectFormat(video, mSettings, mLayout, mOutputFormat) : AV_PIX_FMT_NONE;
    if (mWorkFormat == AV_PIX_FMT_NONE) mWorkFormat = WorkFormat(video, mSettings.alpha);
    // Without effects and in the output's format already, a shaped picture is finished as it is.
    if (!(mSettings.effects == EffectSettings{}) || mWorkFormat != mOutputFormat) BuildFinishing();
}

PictureGraph::~PictureGraph() = default;

bool PictureGraph::Interpolates() const
{
    // A still has no neighbouring pictures to blend with.
    return mSettings.interpolation != TimeInterpolation::FrameSampling && !mSource.video->still;
}

AVColorRange PictureGraph::RangeAfterConverting(AVPixelFormat inFormat) const
{
    // Converting to RGB expands to full range. Otherwise the source's marking carries over, and
    // anything but full or limited counts as unknown.
    if (IsRGB(inFormat)) return AVCOL_RANGE_JPEG;
    const AVColorRange range = mSource.video->range;
    return range == AVCOL_RANGE_JPEG || range == AVCOL_RANGE_MPEG ? range : AVCOL_RANGE_UNSPECIFIED;
}

// The options are taken by value because colour options are added to them. Quality flags are
// supplied only for an empty list, so a caller who gives a size must give flags as well.
AVFilterContext* PictureGraph::Convert(AVFilterGraph& inGraph, AVFilterContext* inFrom, AVPixelFormat inFormat,
                                       AVColorRange inArriving,
                                       std::vector<std::pair<const char*, std::string>> inOptions) const
{
    // Converted into YUV, the picture keeps the source's matrix and range; RGB is always full range.
    if (inOptions.empty()) inOptions.emplace_back("flags", "bicubic+accurate_rnd+full_chroma_int");
    if (!IsRGB(inFormat)) {
        const AVColorRange range = RangeAfterConverting(inFormat);
        if (range != AVCOL_RANGE_UNSPECIFIED) inOptions.emplace_back("out_range", RangeName(range));
        const std::string matrix = MatrixName(mSource.video->matrix);
        if (!matrix.empty()) inOptions.emplace_back("out_color_matrix", matrix);
    }
    // Not told the range, the scaler reads it from the first picture and builds itself again, with all its threads.
    if (inArriving == AVCOL_RANGE_JPEG || inArriving == AVCOL_RANGE_MPEG)
        inOptions.emplace_back("in_range", RangeName(inArriving));
    AVFilterContext* scale = AddFilter(inGraph, "scale", inOptions);
    Check(avfilter_link(inFrom, 0, scale, 0), "The picture settings cannot be applied");
    // Pins the scaler's result; otherwise the graph could agree on a different format with the
    // next filter.
    return Chain(inGraph, scale, "format", {{"pix_fmts", av_get_pix_fmt_name(inFormat)}});
}

// Built from a real picture rather than the stream's description, since the decoder decides the
// actual size and format. The pointers to the filters belong to mShaping and must be renewed
// together with it.
void PictureGraph::BuildShaping(const AVFrame& inPicture)
{
    mShaping = NewGraph(mThreads);
    AVFilterGraph& graph = *mShaping;
    AVRational aspect = inPicture.sample_aspect_ratio;
    if (aspect.num <= 0 || aspect.den <= 0) aspect = {1, 1};
    mShapingIn = Source(graph, inPicture.width, inPicture.height, inPicture.format, aspect);
    // Remembered so that Shape can tell when a picture no longer suits this graph.
    mShapingWidth = inPicture.width;
    mShapingHeight = inPicture.height;
    mShapingFormat = inPicture.format;
    AVFilterContext* last = mShapingIn;
    // Turning comes before the crop because the layout counts displayed pixels. Angles other than
    // these three leave the picture as it is.
    switch (mSource.video->rotation) {
    case 90: last = Chain(graph, last, "transpose", {{"dir", "clock"}}); break;
    case 180:
        last = Chain(graph, last, "hflip", {});
        last = Chain(graph, last, "vflip", {});
        break;
    case 270: last = Chain(graph, last, "transpose", {{"dir", "cclock"}}); break;
    default: break;
    }
    const PictureLayout& layout = mLayout;
    // The range that the pictures are marked with as they reach the next scaler.
    AVColorRange range = inPicture.color_range;
    const auto convert = [&](AVPixelFormat inFormat) {
        // Each conversion also updates the range, so the next scaler is told what really arrives.
        last = Convert(graph, last, inFormat, range);
        range = RangeAfterConverting(inFormat);
    };
    if (mCropAsItComes) {
        // The decoder may hand over another format than the stream declares; the crop was checked against that one.
        if (inPicture.format != mSource.video->format) convert(mSource.video->format);
    } else {
        // The mask must be taken before the conversion, because the working format may have no
        // alpha.
        if (mSettings.alphaOnly && mSource.video->alpha) {
            last = Chain(graph, last, "alphaextract", {});
            range = AVCOL_RANGE_UNSPECIFIED; // the mask's marking is the filter's; the scaler reads it
        }
        convert(mWorkFormat);
        // A source without alpha is opaque throughout, so its mask is white. It is painted before
        // the padding, which leaves the borders black.
        if (mSettings.alphaOnly && !mSource.video->alpha)
            last = Chain(graph, last, "drawbox", {{"thickness", "fill"}, {"color", "white"}});
    }
    // The exact flag stops the filter from moving the crop to a chroma boundary.
    last = Chain(graph, last, "crop",
                 {{"x", std::to_string(layout.cropX)},
                  {"y", std::to_string(layout.cropY)},
                  {"w", std::to_string(layout.cropWidth)},
                  {"h", std::to_string(layout.cropHeight)},
                  {"exact", "1"}});
    // Scaling also brings the picture into the working format, in one pass, when it was not converted before.
    last = Convert(graph, last, mWorkFormat, range,
                   {{"w", std::to_string(layout.scaledWidth)},
                    {"h", std::to_string(layout.scaledHeight)},
                    {"flags", mSettings.maximumQuality ? "lanczos+accurate_rnd+full_chroma_int"
                                                       : "bicubic+accurate_rnd+full_chroma_int"}});
    // Happens when the scaled picture overhangs the frame, as Fill can make it; otherwise the
    // filter is left out.
    if (layout.visibleWidth != layout.scaledWidth || layout.visibleHeight != layout.scaledHeight)
        last = Chain(graph, last, "crop",
                     {{"x", std::to_string(layout.cutX)},
                      {"y", std::to_string(layout.cutY)},
                      {"w", std::to_string(layout.visibleWidth)},
                      {"h", std::to_string(layout.visibleHeight)},
                      {"exact", "1"}});
    // The borders are transparent when alpha is kept and solid black otherwise.
    if (layout.visibleWidth != layout.outputWidth || layout.visibleHeight != layout.outputHeight)
        last = Chain(graph, last, "pad",
                     {{"w", std::to_string(layout.outputWidth)},
                      {"h", std::to_string(layout.outputHeight)},
                      {"x", std::to_string(layout.padX)},
                      {"y", std::to_string(layout.padY)},
                      {"color", mSettings.alpha && mSource.video->alpha ? "black@0" : "black"}});
    // Scaling alters the pixel aspect that the frames are marked with, so the layout's value is
    // set explicitly.
    last = Chain(graph, last, "setsar", {{"sar", Ratio(layout.outputAspect)}});
    // Interpolation comes last, on pictures already at the output size. One filter blends
    // neighbouring pictures, the other estimates motion; with FrameSampling the pictures keep
    // their own times.
    if (Interpolates()) {
        if (mSettings.interpolation == TimeInterpolation::FrameBlending)
            last = Chain(graph, last, "framerate", {{"fps", Ratio(mRate)}});
        else
            last = Chain(graph, last, "minterpolate", {{"fps", Ratio(mRate)}, {"mi_mode", "mci"}});
    }
    mShapingOut = Sink(graph, last);
    // Links and formats are settled here, so no filter can be added afterwards and no picture sent
    // before.
    Check(avfilter_graph_config(&graph, nullptr), "The picture settings cannot be applied");
}

// Can be built before the first picture because its input is fixed: the layout's frame size in the
// working format.
void PictureGraph::BuildFinishing()
{
    mFinishing = NewGraph(mThreads);
    AVFilterGraph& graph = *mFinishing;
    mFinishingIn = Source(graph, mLayout.outputWidth, mLayout.outputHeight, mWorkFormat, mLayout.outputAspect);
    AVFilterContext* last = mFinishingIn;
    const EffectSettings& effects = mSettings.effects;
    // Blurring first keeps the overlay and the timecode sharp.
    if (effects.blurRadius > 0) last = Chain(graph, last, "gblur", {{"sigma", Number(effects.blurRadius)}});
    if (!effects.overlayImage.empty()) {
        const SourceInfo image = ProbeSource(effects.overlayImage);
        if (!image.video) throw MediaError("The overlay " + kescore::ToUTF8(effects.overlayImage) + " is no picture.");
        // The image is decoded once here and stays in memory until the first call of Finish.
        FramePtr picture = VideoReader(image).FirstPicture();
        AVRational aspect = picture->sample_aspect_ratio;
        if (aspect.num <= 0) aspect = {1, 1};
        AVFilterContext* imageIn = Source(graph, picture->width, picture->height, picture->format, aspect);
        AVFilterContext* imageLast = Chain(graph, imageIn, "format", {{"pix_fmts", "rgba"}});
        // Scales the image's own alpha: 0.5 makes an opaque pixel half transparent and leaves a
        // transparent one so.
        if (effects.overlayOpacity < 1.0)
            imageLast = Chain(graph, imageLast, "colorchannelmixer", {{"aa", Number(effects.overlayOpacity)}});
        const bool left =
            effects.overlayPlace == OverlayPlace::TopLeft || effects.overlayPlace == OverlayPlace::BottomLeft;
        const bool top =
            effects.overlayPlace == OverlayPlace::TopLeft || effects.overlayPlace == OverlayPlace::TopRight;
        const bool centre = effects.overlayPlace == OverlayPlace::Centre;
        // In a frame 1920 wide, an image of 200 goes to 860 when centred and 1720 at the right. A
        // larger image gives a negative position and is cut at the edges.
        const int x = centre ? (mLayout.outputWidth - picture->width) / 2
                      : left ? 0
                             : mLayout.outputWidth - picture->width;
        const int y = centre ? (mLayout.outputHeight - picture->height) / 2
                      : top  ? 0
                             : mLayout.outputHeight - picture->height;
        // Repeating the last image at its end lets a single picture lie over the whole video.
        AVFilterContext* overlay =
            AddFilter(graph, "overlay", {{"x", std::to_string(x)}, {"y", std::to_string(y)}, {"eof_action", "repeat"}});
        // Input 0 is the video and input 1 the image on top; swapping them would make the frame
        // take the image's size.
        Check(avfilter_link(last, 0, overlay, 0), "The overlay cannot be applied");
        Check(avfilter_link(imageLast, 0, overlay, 1), "The overlay cannot be applied");
        last = overlay;
        picture->pts = 0;
        // Kept for later, since the graph accepts pictures only after it has been configured.
        mOverlayIn = imageIn;
        mOverlayPicture = std::move(picture);
    }
    if (effects.timecode) {
        const char* font = FontFile();
        // A twelfth of the height, 90 for 1080 lines; below 144 lines the minimum of 12 applies.
        const int size = std::max(12, mLayout.outputHeight / 12);
        // The filter is remembered because Finish replaces its text for each frame. Without
        // expansion the text is drawn literally. The box has 0.6 of the text's opacity, so both
        // fade together.
        mTimecodeText =
            Chain(graph, last, "drawtext",
                  {{font ? "fontfile" : "font", font ? font : "Sans"},
                   {"expansion", "none"},
                   {"text", TimecodeText(mSettings.startTimecode, 0, mRate, mSettings.dropFrame)},
                   {"fontsize", std::to_string(size)},
                   {"fontcolor", "white@" + Number(effects.timecodeOpacity)},
                   {"box", "1"},
                   {"boxcolor", "black@" + Number(0.6 * effects.timecodeOpacity)},
                   {"x", "(w-text_w)/2"},
                   {"y", effects.timecodeAtTop ? std::to_string(size / 2) : "h-text_h-" + std::to_string(size / 2)}});
        last = mTimecodeText;
    }
    // The last step, so that the effects are drawn in the working format and only the finished
    // picture loses chroma or depth.
    if (mWorkFormat != mOutputFormat) last = Convert(graph, last, mOutputFormat, RangeAfterConverting(mWorkFormat));
    mFinishingOut = Sink(graph, last);
    Check(avfilter_graph_config(&graph, nullptr), "The picture settings cannot be applied");
}

void PictureGraph::Shape(const AVFrame& inPicture, Ticks inTime)
{
    // A source may change size or format midway; the graph is then built anew for the picture at
    // hand.
    if (!mShaping || inPicture.width != mShapingWidth || inPicture.height != mShapingHeight ||
        inPicture.format != mShapingFormat)
        BuildShaping(inPicture);
    // The clone takes the new timestamp, so the caller's picture keeps its own.
    FramePtr picture = CloneFrame(inPicture);
    picture->pts = FromTicks(inTime, kTimeBase);
    Check(av_buffersrc_add_frame_flags(mShapingIn, picture.get(), AV_BUFFERSRC_FLAG_KEEP_REF),
          "A picture of the source cannot be processed");
}

void PictureGraph::EndShaping()
{
    // Marks the end of the stream, so that interpolating filters release the pictures they hold
    // back. Nothing happens if no picture was ever shaped.
    if (mShapingIn) (void)av_buffersrc_close(mShapingIn, AV_NOPTS_VALUE, 0);
}

bool PictureGraph::TakeShaped(FramePtr& outPicture, Ticks& outTime)
{
    // False means that nothing can be taken now, be it for want of pictures, at the end or on an
    // error; the outputs are then unchanged. Interpolation can yield several pictures for one
    // sent, or none.
    if (!mShapingOut) return false;
    FramePtr picture = MakeFrame();
    if (av_buffersink_get_frame(mShapingOut, picture.get()) < 0) return false;
    // The time base is asked of the sink because the interpolating filters may change it.
    outTime = ToTicks(picture->pts, av_buffersink_get_time_base(mShapingOut));
    outPicture = std::move(picture);
    return true;
}

FramePtr PictureGraph::Finish(const AVFrame& inShaped, std::int64_t inFrameNumber)
{
    // No finishing graph means no effects and the right format already; only the timestamp is
    // replaced.
    if (!mFinishing) {
        FramePtr picture = CloneFrame(inShaped);
        picture->pts = inFrameNumber;
        return picture;
    }
    if (mTimecodeText) {
        // Has to happen before the picture is sent. It applies to this one alone, since each call
        // sends one picture and takes one back.
        const std::string text = TimecodeText(mSettings.startTimecode, inFrameNumber, mRate, mSettings.dropFrame);
        av_opt_set(mTimecodeText->priv, "text", text.c_str(), 0);
    }
    // The overlay waits for both inputs, so the image goes in ahead of the first picture. Closing
    // its input says that no more will follow, and resetting the pointer makes this happen once.
    if (mOverlayPicture) {
        Check(av_buffersrc_add_frame_flags(mOverlayIn, mOverlayPicture.get(), AV_BUFFERSRC_FLAG_KEEP_REF),
              "The overlay cannot be applied");
        (void)av_buffersrc_close(mOverlayIn, AV_NOPTS_VALUE, 0);
        mOverlayPicture.reset();
    }
    FramePtr picture = CloneFrame(inShaped);
    // Inside the graph, pictures carry their real start time, in the time base that its source was
    // given.
    picture->pts = FromTicks(FrameStart(inFrameNumber, mRate), kTimeBase);
    Check(av_buffersrc_add_frame_flags(mFinishingIn, picture.get(), AV_BUFFERSRC_FLAG_KEEP_REF),
          "A picture cannot be finished");
    FramePtr finished = MakeFrame();
    Check(av_buffersink_get_frame(mFinishingOut, finished.get()), "A picture cannot be finished");
    // Back to the frame number, which is the unit of an encoder whose time base is one frame.
    finished->pts = inFrameNumber;
    return finished;
}

} // namespace OrvoFFmpeg
