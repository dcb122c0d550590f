#pragma once

#include "Stage.h"
#include "VideoReader.h"

namespace OrvoFFmpeg {

/// The pictures of a source in order from a time on, decoded on a thread of their own a few pictures ahead of
/// their use: the export's decoding overlaps its filtering. Asked for times that only grow.
class PicturesAhead
{
public:
    /// Decodes from the picture shown at inFrom up to the first that starts at or after inUntil.
    PicturesAhead(const SourceInfo& inSource, Ticks inFrom, Ticks inUntil);

    /// The picture shown at the time, as VideoReader::FrameAt gives it.
    SourceFrame FrameAt(Ticks inTime);
    /// The picture after the last one given; empty at the end.
    SourceFrame Following();

private:
    /// The next picture from the decoding thread into mNext, unless there is one or the pictures ended.
    void Fetch();

    VideoReader mReader; ///< used by the decoding thread only
    SourceFrame mCurrent;
    SourceFrame mNext;
    bool mEnded = false;
    Stage<SourceFrame> mDecoded; ///< last: its thread stops before the reader goes
};

} // namespace OrvoFFmpeg
