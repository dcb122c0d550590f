#pragma once

#include "Tov/Messaging.h"
#include "Tov/Unknown.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// Messages of the export layer.
namespace Pell {

/// Event types of ExportEventMessage.
inline constexpr std::uint32_t kExportEvent_Info = 1;
inline constexpr std::uint32_t kExportEvent_Warning = 2;
inline constexpr std::uint32_t kExportEvent_Error = 3;

/// Something an encoder or writer wants the user to know; sent on the encoder's station.
class ExportEventMessage : public Tov::MessageImpl<ExportEventMessage>
{
public:
    ExportEventMessage(std::uint32_t inType, std::u16string inText, std::u16string inDetail)
        : mType(inType), mText(std::move(inText)), mDetail(std::move(inDetail))
    {
    }
    std::uint32_t GetType() const { return mType; }
    const std::u16string& GetText() const { return mText; }
    const std::u16string& GetDetail() const { return mDetail; }

private:
    std::uint32_t mType;
    std::u16string mText;
    std::u16string mDetail;
};

inline constexpr char kShowExportWarningDialogStation[] = "pell.exportersupport.showexportwarningdialog";

/// A warning that the export dialog shows in a popup; sent on kShowExportWarningDialogStation.
class ShowExportWarningDialog : public Tov::MessageImpl<ShowExportWarningDialog>
{
public:
    explicit ShowExportWarningDialog(std::u16string inText) : mText(std::move(inText)) {}
    const std::u16string& GetText() const { return mText; }

private:
    std::u16string mText;
};

/// The station of the messages below, sent while required audio files are rendered.
inline constexpr char kRenderedAudioSourceStation[] = "Pell.Station.RenderedAudioSource";

class AudioConformationStarted : public Tov::MessageImpl<AudioConformationStarted>
{
public:
    explicit AudioConformationStarted(std::u16string inName) : mName(std::move(inName)) {}
    const std::u16string& GetName() const { return mName; }

private:
    std::u16string mName;
};

class AudioConformationProgress : public Tov::MessageImpl<AudioConformationProgress>
{
public:
    AudioConformationProgress(std::u16string inName, float inProgress) : mName(std::move(inName)), mProgress(inProgress)
    {
    }
    const std::u16string& GetName() const { return mName; }
    float GetProgress() const { return mProgress; }

private:
    std::u16string mName;
    float mProgress;
};

class AudioConformationFinished : public Tov::MessageImpl<AudioConformationFinished>
{
public:
    explicit AudioConformationFinished(std::u16string inName) : mName(std::move(inName)) {}
    const std::u16string& GetName() const { return mName; }

private:
    std::u16string mName;
};

class AudioSourceError : public Tov::MessageImpl<AudioSourceError>
{
public:
    AudioSourceError(std::int32_t inCode, std::u16string inText) : mCode(inCode), mText(std::move(inText)) {}
    std::int32_t GetCode() const { return mCode; }
    const std::u16string& GetText() const { return mText; }

private:
    std::int32_t mCode;
    std::u16string mText;
};

/// Progress of the file being rendered; the reference is the file's source.
class RenderedAudioSourceProcessingProgress : public Tov::MessageImpl<RenderedAudioSourceProcessingProgress>
{
public:
    RenderedAudioSourceProcessingProgress(Tov::UnknownRef inSource, float inProgress)
        : mSource(std::move(inSource)), mProgress(inProgress)
    {
    }
    const Tov::UnknownRef& GetSource() const { return mSource; }
    float GetProgress() const { return mProgress; }

private:
    Tov::UnknownRef mSource;
    float mProgress;
};

class RenderedAudioSourceProcessingFinished : public Tov::MessageImpl<RenderedAudioSourceProcessingFinished>
{
};

/// The host's list of plug-in events (errors and warnings of exports and publish jobs).
namespace SDKErrors {
struct SDKEvent {
    std::uint32_t mType = kExportEvent_Error;
    std::u16string mTitle;
    std::u16string mText;
    bool operator==(const SDKEvent&) const = default;
};
/// Adds an event to the list, from any thread.
void SetSDKEvent(std::uint32_t inType, const std::u16string& inTitle, const std::u16string& inText);
/// The events so far, oldest first; with inClear the list is emptied.
std::vector<SDKEvent> GetSDKEvents(bool inClear);
} // namespace SDKErrors

/// Pauses (true) or resumes (false) the importer's worker threads; calls nest. The importer installs the hook;
/// installing one gives back the one it replaces.
void PauseWorkerThreads(bool inPause);
std::function<void(bool inPause)> SetPauseWorkerThreadsHook(std::function<void(bool inPause)> inHook);

} // namespace Pell
