#include "PicturesAhead.h"

namespace OrvoFFmpeg {

namespace {

// Enough to keep the decoder busy while a picture is filtered; each is a whole decoded picture in memory.
constexpr std::size_t kDecodedAhead = 4;

} // namespace

PicturesAhead::PicturesAhead(const SourceInfo& inSource, Ticks inFrom, Ticks inUntil)
    : mReader(inSource), mDecoded(kDecodedAhead, [this, inFrom, inUntil](const Stage<SourceFrame>::Put& inPut) {
          SourceFrame picture = mReader.FrameAt(inFrom);
          while (picture.picture && inPut(picture) && picture.time < inUntil)
              picture = mReader.Following();
      })
{
}

void PicturesAhead::Fetch()
{
    while (!mNext.picture && !mEnded) {
        if (!mDecoded.Take(mNext)) mEnded = true;
        // Before the first picture the reader gives that picture twice: as the one shown and as the one after.
        if (mNext.picture && mNext.picture == mCurrent.picture) mNext = {};
    }
}

SourceFrame PicturesAhead::FrameAt(Ticks inTime)
{
    for (;;) {
        Fetch();
        if (!mNext.picture || (mCurrent.picture && mNext.time > inTime)) break;
        mCurrent = std::move(mNext);
        mNext = {};
    }
    return mCurrent;
}

SourceFrame PicturesAhead::Following()
{
    Fetch();
    if (!mNext.picture) return {};
    mCurrent = std::move(mNext);
    mNext = {};
    return mCurrent;
}

} // namespace OrvoFFmpeg
