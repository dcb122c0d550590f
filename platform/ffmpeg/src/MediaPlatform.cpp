/*
 * Links FFmpeg's probing to the host application's media model. Loading the library installs an
 * importer, through which the host turns a path into a master clip, and RegisterMediaPlatform does
 * the same on request and adds the export formats. Clips and sequences both start from
 * ProbeShared's description of the file, and exceptions end here as result codes.
 */
#include "OrvoFFmpeg/MediaPlatform.h"

#include "Av.h"
#include "FormatModule.h"
#include "SourceAccess.h"
#include "WorkerPause.h"

#include "Brn/Media.h"
#include "Pell/ExportEvents.h"
#include "Tov/PathUtils.h"
#include "kescore/String.h"

extern "C" {
#include <libavutil/log.h>
}

namespace OrvoFFmpeg {

namespace {

// The still flag is read from the video description, so the test for a video stream has to come
// first.
Brn::MediaInfo MediaInfoOf(const SourceInfo& inSource)
{
    return {.mName = Tov::PathUtils::GetFullFilePart(inSource.path),
            .mFilePath = inSource.path,
            .mHasVideo = bool(inSource.video),
            .mHasAudio = !inSource.audio.empty(),
            .mIsStill = inSource.video && inSource.video->still,
            .mDuration = kesmediatypes::TickTime(inSource.duration)};
}

Tov::Result ImportFile(const std::u16string& inPath, Tov::InterfaceRef<Brn::IMasterClip>& outClip)
{
    try {
        const auto source = ProbeShared(inPath);
        const auto media = Brn::CreateMedia(MediaInfoOf(*source));
        // Reached only when probing and media creation have succeeded; until then the caller's
        // clip is untouched.
        outClip = Brn::CreateMasterClip(media->GetName(), {media});
        return Tov::kResult_OK;
    } catch (const std::exception&) {
        return Tov::kResult_Failed;
    }
}

// May run twice, from the initialiser below and from RegisterMediaPlatform; it sets the same
// values again.
void InstallImporter()
{
    av_log_set_level(AV_LOG_ERROR);
    Brn::SetMasterClipImporter(ImportFile);
    Pell::SetPauseWorkerThreadsHook(WorkerPause::Pause);
}

// Loading the library installs the importer; each format registers its module as it loads.
const bool kInstalled = (InstallImporter(), true);

} // namespace

void RegisterFormat(FormatMaker inMaker)
{
    // The maker runs once here, and the module shares the resulting description, which can no
    // longer change.
    Vantry::RegisterExporterModule(Tov::MakeRef<FormatModule>(std::make_shared<const FormatDescription>(inMaker())));
}

void RegisterMediaPlatform()
{
    InstallImporter();
    for (const FormatMaker maker : GetFormatMakers())
        RegisterFormat(maker);
}

Tov::Result CreateSequenceForFile(const std::u16string& inPath, Tov::InterfaceRef<Brn::ISequence>& outSequence,
                                  std::u16string* outError)
{
    try {
        const auto source = ProbeShared(inPath);
        Brn::SequenceInfo info;
        info.mName = Tov::PathUtils::GetFilePart(inPath);
        info.mMedia = Brn::CreateMedia(MediaInfoOf(*source));
        info.mDuration = kesmediatypes::TickTime(source->duration);
        info.mHasVideo = bool(source->video);
        info.mHasAudio = !source->audio.empty();
        info.mAudioChannelCount = std::uint32_t(source->totalAudioChannels());
        // Length of one sample in ticks, taken from the first audio stream: 254016000000 ticks a
        // second at 48000 Hz give 5292000. The test also avoids reading front() of an empty list.
        if (!source->audio.empty())
            info.mAudioFrameRate = kesmediatypes::kTicksPerSecond / source->audio.front().sampleRate;
        if (source->video) {
            info.mFrameRate = TicksPerFrame(source->video->frameRate);
            info.mFrameRect = {0, 0, source->video->width, source->video->height};
            info.mPixelAspectRatio = {source->video->pixelAspect.num, source->video->pixelAspect.den};
        } else {
            info.mFrameRate = kesmediatypes::kFrameRate_Zero;
            info.mFrameRect = {};
        }
        // Depends on the frame rate, so both branches above must have set it first.
        info.mTimeDisplay =
            kesmediatypes::GetTimeDisplayForFrameRate(info.mFrameRate, true, false, kesmediatypes::kTimeDisplay_Frames);
        outSequence = Brn::CreateSequence(std::move(info));
        return Tov::kResult_OK;
    } catch (const std::exception& error) {
        if (outError) *outError = kescore::ToUTF16(error.what());
        return Tov::kResult_Failed;
    }
}

} // namespace OrvoFFmpeg
