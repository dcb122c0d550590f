/*
 * Encodes the range's sound on the stage's thread and writes the finished packets on the caller's
 * thread. Encode cuts the range into pieces, passes the samples through the feeds and queues their
 * packets; WriteNext takes one piece and records how far the sound now reaches. The queue is
 * bounded, so the encoding side waits when writing falls behind.
 */
#include "SoundTrack.h"

#include <algorithm>

namespace OrvoFFmpeg {

namespace {

constexpr Ticks kPiece = kTicksPerSecond / 10;
// Encoded pieces waiting for the file: the sound may run this far ahead of the pictures.
constexpr std::size_t kPiecesAhead = 8;
// Caps the block length of a single read: a piece of 4800 samples is read as 4096 and then 704.
constexpr std::int64_t kMostSamplesARead = 4096;

} // namespace

SoundTrack::SoundTrack(const SourceInfo& inSource, const ExportRequest& inRequest, OutputFile& ioFile,
                       const std::vector<int>& inStreams)
    : mFile(ioFile), mLength(inRequest.out - inRequest.in), mSampleRate(inRequest.sampleRate),
      mSound(inSource, inRequest), mFeeds([&] {
          std::vector<std::unique_ptr<SoundFeed>> feeds;
          for (const int stream : inStreams)
              feeds.push_back(std::make_unique<SoundFeed>(ioFile, stream));
          return feeds;
      }()),
      mPieces(kPiecesAhead, [this](const Stage<Piece>::Put& inPut) { Encode(inPut); })
{
}

void SoundTrack::Encode(const Stage<Piece>::Put& inPut)
{
    const std::int64_t total = SamplesIn(mLength, mSampleRate);
    std::int64_t done = 0;
    for (Ticks at = 0;;) {
        at = std::min(mLength, at + kPiece);
        // The target is worked out from the range's start and not piece by piece, so rounding does
        // not add up over a long range.
        const std::int64_t until = std::min(total, SamplesIn(at, mSampleRate));
        while (done < until) {
            const std::int64_t count = std::min(until - done, kMostSamplesARead);
            const auto blocks = mSound.Read(count);
            for (std::size_t i = 0; i < mFeeds.size(); ++i)
                mFeeds[i]->Add(blocks[i]);
            done += count;
        }
        const bool last = done >= total;
        // The last piece reports the full length even when rounding made the samples run out
        // earlier, so that mWritten ends exactly at mLength.
        Piece piece{.until = last ? mLength : at};
        for (auto& feed : mFeeds) {
            if (last) feed->End();
            for (auto& packet : feed->TakePackets())
                piece.packets.push_back(std::move(packet));
        }
        // A refused piece means that the stage is being destroyed, so encoding stops at once.
        if (!inPut(std::move(piece)) || last) return;
    }
}

bool SoundTrack::WriteNext()
{
    Piece piece;
    if (mEnded || !mPieces.Take(piece)) {
        mEnded = true;
        return false;
    }
    for (auto& packet : piece.packets)
        mFile.WritePacket(*packet);
    mWritten = piece.until;
    return true;
}

void SoundTrack::WriteUntil(Ticks inTime)
{
    // Whole pieces are written, so the sound may pass the requested time: asking for 0.25 s at the
    // start writes up to 0.3 s.
    while (mWritten < inTime && WriteNext()) {
    }
}

} // namespace OrvoFFmpeg
