#pragma once

#include "ExportRequest.h"
#include "SoundFeed.h"
#include "SoundSource.h"
#include "Stage.h"

#include <memory>
#include <vector>

namespace OrvoFFmpeg {

/// The sound of the range, read, converted and encoded on a thread of its own a little ahead of the pictures, and
/// written into the file by its writer's thread in pieces of a tenth of a second.
class SoundTrack
{
public:
    /// Starts once the file has begun: inStreams are its audio streams, one for each of the request's.
    SoundTrack(const SourceInfo& inSource, const ExportRequest& inRequest, OutputFile& ioFile,
               const std::vector<int>& inStreams);

    /// Writes the sound up to the time from the range's start, waiting for it where it is not encoded yet.
    void WriteUntil(Ticks inTime);
    /// Writes the next piece; false when all was written.
    bool WriteNext();
    /// How much of the range's sound is written, from 0 to 1.
    float Done() const { return mLength > 0 ? float(mWritten) / float(mLength) : 1.0f; }

private:
    struct Piece {
        Ticks until = 0; ///< the sound up to this time is in this piece and those before it
        std::vector<PacketPtr> packets;
    };

    void Encode(const Stage<Piece>::Put& inPut);

    OutputFile& mFile;
    const Ticks mLength;
    const int mSampleRate;
    SoundSource mSound;
    std::vector<std::unique_ptr<SoundFeed>> mFeeds;
    Ticks mWritten = 0;
    bool mEnded = false;
    Stage<Piece> mPieces; ///< last: its thread stops before the feeds and the source go
};

} // namespace OrvoFFmpeg
