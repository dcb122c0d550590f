/*
 * Finds the media file behind a host object and shares the results of probing it. Paths are
 * resolved by asking the object for one interface after another, and probes are kept in a
 * process-wide map under a mutex, checked against the file's modification time and size.
 */
#include "SourceAccess.h"

#include "Av.h"

#include "Brn/Media.h"
#include "kescore/FileSupport.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace OrvoFFmpeg {

namespace {

struct CachedProbe {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    std::shared_ptr<const SourceInfo> info;
};

} // namespace

std::u16string SourcePathOf(const Tov::UnknownRef& inSource)
{
    if (const auto media = inSource.Query<Brn::IMedia>()) return media->GetFilePath();
    if (const auto clip = inSource.Query<Brn::IMasterClip>())
        if (const auto media = Brn::MasterClipUtils::GetMedia(clip, 0)) return media->GetFilePath();
    if (const auto sequence = inSource.Query<Brn::ISequence>())
        if (const auto media = sequence->GetMedia()) return media->GetFilePath();
    return {};
}

std::u16string SourcePathOf(Vantry::IEncoder& inEncoder)
{
    // The sequence's media takes precedence; the encoder's source is asked only when there is no
    // sequence or it has no media.
    if (const auto sequence = inEncoder.GetSequence())
        if (const auto media = sequence->GetMedia()) return media->GetFilePath();
    return SourcePathOf(inEncoder.GetSource());
}

std::shared_ptr<const SourceInfo> ProbeShared(const std::u16string& inPath)
{
    static std::mutex mutex;
    static auto* cache = new std::map<std::u16string, CachedProbe>; // never destroyed: workers may probe at exit
    const auto native = kescore::filesupport::ToNativePath(inPath);
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(native, error);
    const auto size = std::filesystem::file_size(native, error);
    {
        const std::lock_guard lock(mutex);
        const auto found = cache->find(inPath);
        if (!error && found != cache->end() && found->second.modified == modified && found->second.size == size)
            return found->second.info;
    }
    // The probe runs outside the lock, so a slow file does not hold up others. Two threads may
    // therefore probe the same file at once; the later result replaces the earlier one, and both
    // callers keep a valid pointer. The time and size were read before probing, so a change made
    // meanwhile shows up as a mismatch at the next call. If the probe throws, nothing is stored.
    auto info = std::make_shared<const SourceInfo>(ProbeSource(inPath));
    const std::lock_guard lock(mutex);
    if (!error) (*cache)[inPath] = {modified, size, info};
    return info;
}

std::int64_t TicksPerFrame(AVRational inRate)
{
    // A rate of 30000/1001 gives kTicksPerSecond * 1001 / 30000, rounded to the nearest tick. A
    // zero or negative numerator gives 0, which callers must not divide by.
    return inRate.num > 0 ? av_rescale_rnd(kTicksPerSecond, inRate.den, inRate.num, AV_ROUND_NEAR_INF) : 0;
}

} // namespace OrvoFFmpeg
