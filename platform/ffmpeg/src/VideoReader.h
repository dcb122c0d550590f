#pragma once

#include "Av.h"
#include "SourceInfo.h"

#include <memory>

namespace OrvoFFmpeg {

/// A decoded picture and its place in source time.
struct SourceFrame {
    std::shared_ptr<const AVFrame> picture;
    Ticks time = 0;
};

/// Decodes the pictures of one source. It keeps its decoder open between requests and goes on from the last
/// frame when the next request is ahead and nearer than a seek would be. Used by one thread at a time.
class VideoReader
{
public:
    explicit VideoReader(const SourceInfo& inSource);
    VideoReader(const VideoReader&) = delete;
    VideoReader& operator=(const VideoReader&) = delete;
    ~VideoReader();

    /// The picture shown at the time: the last frame that starts at or before it (the first frame before the
    /// first, the last after the end). Empty only when the source has no picture at all.
    SourceFrame FrameAt(Ticks inTime);

    /// The frame after the last one given, in presentation order; empty at the end.
    SourceFrame Following();

    /// A copy of the first picture, for a still.
    FramePtr FirstPicture();

    /// How many times the reader had to seek; tells whether requests went on from the last frame.
    int GetSeekCount() const { return mSeeks; }

private:
    void Seek(Ticks inTime);
    /// The next frame in presentation order; empty at the end.
    SourceFrame Decode();

    const SourceInfo& mSource;
    InputPtr mInput;
    CodecPtr mDecoder;
    AVStream* mStream = nullptr;
    SourceFrame mCurrent;
    SourceFrame mNext;
    bool mEnded = false;
    bool mDraining = false;
    int mSeeks = 0;
};

} // namespace OrvoFFmpeg
