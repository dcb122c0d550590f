#pragma once

#include "ExportRequest.h"
#include "PictureGraph.h"
#include "PicturesAhead.h"

#include "kescore/String.h"

#include <algorithm>
#include <memory>

namespace OrvoFFmpeg {

/// Output pictures of the range, one for each frame number, made through the shared filter description.
class PictureSource
{
public:
    PictureSource(const SourceInfo& inSource, const ExportRequest& inRequest, AVPixelFormat inFormat)
        : mSource(inSource), mRequest(inRequest), mGraph(inSource, inRequest.picture, inFormat, 0),
          mReader(inSource, inRequest.in, inRequest.out + FrameTicks(mGraph.GetFrameRate()))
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
        const SourceFrame picture = mFed ? mReader.Following() : mReader.FrameAt(mRequest.in);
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
    PictureGraph mGraph; ///< serves the whole export, so its filters take every core
    PicturesAhead mReader;
    std::shared_ptr<const AVFrame> mLastPicture;
    FramePtr mShaped;
    FramePtr mAhead;
    Ticks mAheadTime = 0;
    bool mFed = false;
    bool mSourceEnded = false;
};

} // namespace OrvoFFmpeg
