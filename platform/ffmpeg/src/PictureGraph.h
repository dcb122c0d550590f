#pragma once

#include "Av.h"
#include "PictureGeometry.h"
#include "SourceInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace OrvoFFmpeg {

/// The filter description of the output picture, in two stages. Shaping turns source pictures into pictures of
/// the output's size, aspect and (with an interpolation) rate; finishing adds the effects to one output frame and
/// gives it the output's pixel format. Filter options are set through FFmpeg's API, never parsed from text, so
/// names and texts cannot change the graph.
class PictureGraph
{
public:
    /// Pictures come and go in this time base (1/705600000 s: whole for every usual frame and sample rate).
    static constexpr AVRational kTimeBase{1, 705600000};

    /// inThreads for the filters that work in slices: a few for a graph that lives as long as a change of
    /// settings, 0 (as many as there are cores) for one that serves a whole export.
    PictureGraph(const SourceInfo& inSource, const PictureSettings& inSettings, AVPixelFormat inOutputFormat,
                 int inThreads = 2);
    PictureGraph(const PictureGraph&) = delete;
    PictureGraph& operator=(const PictureGraph&) = delete;
    ~PictureGraph();

    const PictureLayout& GetLayout() const { return mLayout; }
    AVRational GetFrameRate() const { return mRate; }
    /// Whether shaping makes frames of its own between source pictures.
    bool Interpolates() const;

    /// A source picture at a time counted from the start of the range.
    void Shape(const AVFrame& inPicture, Ticks inTime);
    void EndShaping();
    /// The next shaped picture and its time; false when there is none yet (or none any more).
    bool TakeShaped(FramePtr& outPicture, Ticks& outTime);

    /// The output frame of that number, made from a shaped picture.
    FramePtr Finish(const AVFrame& inShaped, std::int64_t inFrameNumber);

private:
    void BuildShaping(const AVFrame& inPicture);
    void BuildFinishing();
    /// Converts into the pixel format, in the source's colours. inArriving is the range that the pictures coming in
    /// are marked with (unspecified when not known). inOptions are the scaler's (size, flags); without them it
    /// converts only.
    AVFilterContext* Convert(AVFilterGraph& inGraph, AVFilterContext* inFrom, AVPixelFormat inFormat,
                             AVColorRange inArriving,
                             std::vector<std::pair<const char*, std::string>> inOptions = {}) const;
    /// The range that pictures converted into the format are marked with; unspecified when not known.
    AVColorRange RangeAfterConverting(AVPixelFormat inFormat) const;

    const SourceInfo& mSource;
    PictureSettings mSettings;
    AVPixelFormat mOutputFormat;
    int mThreads;
    AVPixelFormat mWorkFormat = AV_PIX_FMT_YUV444P;
    /// Cropped in the source's own format, since the crop lies on whole chroma samples; scaling then brings it into
    /// the working format. Otherwise the picture goes through full chroma first, so that a crop may fall on any
    /// pixel. The working format keeps the output's subsampling, too, when the cut and the borders allow it.
    bool mCropAsItComes = false;
    PictureLayout mLayout;
    AVRational mRate{25, 1};

    GraphPtr mShaping;
    AVFilterContext* mShapingIn = nullptr;
    AVFilterContext* mShapingOut = nullptr;
    int mShapingWidth = 0, mShapingHeight = 0, mShapingFormat = -1;

    GraphPtr mFinishing;
    AVFilterContext* mFinishingIn = nullptr;
    AVFilterContext* mFinishingOut = nullptr;
    AVFilterContext* mTimecodeText = nullptr;
    AVFilterContext* mOverlayIn = nullptr;
    FramePtr mOverlayPicture; ///< given to the graph with the first frame
};

/// The time code text of an output frame: HH:MM:SS:FF, with ';' before the frames when dropping frames.
std::string TimecodeText(Ticks inStart, std::int64_t inFrameNumber, AVRational inRate, bool inDropFrame);

} // namespace OrvoFFmpeg
