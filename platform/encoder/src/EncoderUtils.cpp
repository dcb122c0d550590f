/*
 * Gathers helpers around the encoder: texts that describe a source sequence, frame rounding, file
 * checks, and the callbacks through which the host lets the user choose a folder or an image. Most
 * functions keep no state. The exception is the pair of callbacks, which live in one mutex-guarded
 * object for the whole process; a setter must have run before the matching Choose function can
 * return anything but an empty string.
 */
#include "Vantry/EncoderUtils.h"

#include "Tov/Timecode.h"
#include "Vantry/ExportFormat.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesmediatypes/AudioChannelLayout.h"

#include <cstdio>
#include <mutex>

namespace Vantry {

namespace {

std::u16string Printf(const char* inPattern, auto... inValues)
{
    // snprintf never writes past the buffer: longer text is cut to 255 characters plus the
    // terminator. The patterns must match the argument types, since nothing converts them here.
    char text[256];
    std::snprintf(text, sizeof text, inPattern, inValues...);
    return kescore::ToUTF16(text);
}

// One mutex guards both callbacks. The object is created on first use and never destroyed, so it
// can still be used while static objects are torn down at exit.
struct Callbacks {
    std::mutex mMutex;
    StandardFilterUtils::ChooseFolderCallback mChooseFolder;
    StandardFilterUtils::ChooseFileCallback mChooseFile;
};
Callbacks& TheCallbacks()
{
    static auto* callbacks = new Callbacks;
    return *callbacks;
}

} // namespace

bool SequenceHasAudio(const Tov::InterfaceRef<Brn::ISequence>& inSequence)
{
    return inSequence && inSequence->HasAudio();
}

bool SequenceHasVideo(const Tov::InterfaceRef<Brn::ISequence>& inSequence)
{
    return inSequence && inSequence->HasVideo();
}

void GetSequenceSummary(const Tov::InterfaceRef<Brn::ISequence>& inSequence, kesmediatypes::TimeDisplay inDisplay,
                        std::u16string& outVideo, std::u16string& outAudio, bool inShort)
{
    // Both texts are cleared first, so a missing sequence, or one lacking that kind of media,
    // leaves an empty text and not the caller's old one.
    outVideo.clear();
    outAudio.clear();
    if (!inSequence) return;
    // A sequence without a frame rate (a sound file) counts its duration in milliseconds.
    auto display = inDisplay;
    auto rate = kesmediatypes::GetFrameRateForTimeDisplay(display, inSequence->GetFrameRate());
    if (rate <= 0) {
        display = kesmediatypes::kTimeDisplay_Milliseconds;
        rate = kesmediatypes::GetFrameRateForTimeDisplay(display, rate);
    }
    // The duration carries its own leading comma, so it can be appended to either text or, in the
    // short form, vanish without leaving a separator.
    const auto duration =
        inShort ? std::u16string() : u", " + Tov::Timecode(inSequence->GetDuration(), rate, display).GetString();
    if (inSequence->HasVideo()) {
        const auto rect = inSequence->GetFrameRect();
        const auto rate = inSequence->GetFrameRate();
        // Frame rates are held as ticks per frame, so frames per second is the ticks of a second
        // divided by the rate. With %.4g, 30000/1001 prints as 29.97 and 25 as 25.
        const double fps = rate > 0 ? double(kesmediatypes::kTicksPerSecond) / double(rate) : 0.0;
        const auto field = inSequence->GetFieldType();
        const char* fieldText = field == kesmediatypes::kFieldType_UpperFirst   ? "Upper First"
                                : field == kesmediatypes::kFieldType_LowerFirst ? "Lower First"
                                                                                : "Progressive";
        outVideo = Printf("%dx%d (%.4g), %.4g fps, %s", rect.Width(), rect.Height(),
                          inSequence->GetPixelAspectRatio().AsDouble(), fps, fieldText) +
                   duration;
    }
    if (inSequence->HasAudio()) {
        const auto rate = inSequence->GetAudioFrameRate();
        // The audio rate is ticks per sample, turned into Hz the same way; a rate of 0 or less
        // prints as 0 Hz instead of dividing by it.
        const double hz = rate > 0 ? double(kesmediatypes::kTicksPerSecond) / double(rate) : 0.0;
        const auto channels = inSequence->GetAudioChannelCount();
        outAudio = Printf("%.0f Hz, ", hz) +
                   kesmediatypes::AudioChannelLayoutDescription(
                       channels == 1   ? kesmediatypes::CreateMonoChannelLayout()
                       : channels == 2 ? kesmediatypes::CreateStereoChannelLayout()
                                       : kesmediatypes::CreateMultichannelLayout(channels)) +
                   (inSequence->HasVideo() ? std::u16string() : duration);
    }
}

kesmediatypes::TickTime RoundTimeToFrame(kesmediatypes::TickTime inTime, kesmediatypes::FrameRate inRate)
{
    if (inRate <= 0 || !inTime.IsValid()) return inTime;
    // Half a frame is added before aligning, so that times in the later half of a frame pass the
    // next boundary. With 10 ticks per frame, 14 becomes 19 and still lies in the frame at 10,
    // while 15 becomes 20 and reaches the next one.
    return kesmediatypes::TickTime(inTime.GetTicks() + inRate / 2).AlignToFrame(inRate);
}

std::uint32_t GetXMPFlags(const Tov::InterfaceRef<Pell::IExporterModule>& inModule)
{
    const auto format = GetExportFormat(inModule);
    // A module that doesn't offer IExportFormat has no traits to ask, and reports no flags.
    return format ? format->GetTraits().mXMPFlags : 0;
}

std::uint32_t GetDefaultXMPExportOptions()
{
    return kDefaultXMPExportOptions;
}

bool AnyFilePresentOnDisk(const std::vector<std::u16string>& inFiles, std::vector<std::u16string>& outExisting)
{
    outExisting.clear();
    // Empty paths are skipped without touching the disk. The files found keep the order of
    // inFiles, and a path listed twice is reported twice.
    for (const auto& file : inFiles)
        if (!file.empty() && kescore::filesupport::File::Exists(file)) outExisting.push_back(file);
    return !outExisting.empty();
}

Tov::Result CreateMasterClipFromFilePath(const std::u16string& inPath, const Corv::BinaryData&,
                                         Tov::InterfaceRef<Brn::IMasterClip>& outClip)
{
    return Brn::ImportMasterClip(inPath, outClip);
}

bool IsTargetSonyOpticalMedia(const Tov::InterfaceRef<IPreset>&)
{
    return false;
}

namespace StandardFilterUtils {

bool IsRuntimeParameterName(const std::u16string& inIdentifier, const std::u16string& inFirstPrefix,
                            const std::u16string& inSecondPrefix)
{
    // The prefix must be followed by a dot, so with the prefix "Fx" the name "Fx.size" matches but
    // "Fxsize" and "Fx" do not. The length check also keeps the index within the identifier. An
    // empty prefix is skipped, as it would otherwise match any name that starts with a dot.
    for (const auto* prefix : {&inFirstPrefix, &inSecondPrefix})
        if (!prefix->empty() && inIdentifier.size() > prefix->size() && inIdentifier.starts_with(*prefix) &&
            inIdentifier[prefix->size()] == u'.')
            return true;
    return false;
}

void SetChooseFolderCallback(ChooseFolderCallback inCallback)
{
    // Setting an empty callback is allowed and turns the choice off again: ChooseFolder then
    // returns an empty string.
    std::lock_guard lock(TheCallbacks().mMutex);
    TheCallbacks().mChooseFolder = std::move(inCallback);
}

void SetChooseSingleStillImageFileCallback(ChooseFileCallback inCallback)
{
    std::lock_guard lock(TheCallbacks().mMutex);
    TheCallbacks().mChooseFile = std::move(inCallback);
}

std::u16string ChooseFolder(const std::u16string& inStartFolder)
{
    ChooseFolderCallback callback;
    {
        std::lock_guard lock(TheCallbacks().mMutex);
        // The callback is copied under the lock and called after it is released. It may wait long
        // for the user, and one that set a new callback while the mutex was held would deadlock.
        callback = TheCallbacks().mChooseFolder;
    }
    return callback ? callback(inStartFolder) : std::u16string();
}

std::u16string ChooseSingleStillImageFile()
{
    ChooseFileCallback callback;
    {
        std::lock_guard lock(TheCallbacks().mMutex);
        // Copied out and called without the lock, for the same reason as in ChooseFolder.
        callback = TheCallbacks().mChooseFile;
    }
    return callback ? callback() : std::u16string();
}

} // namespace StandardFilterUtils

} // namespace Vantry
