#include "SourceFileGenerator.h"

#include "Brn/Media.h"
#include "Pell/ExportEvents.h"
#include "Tov/ClassFactory.h"
#include "Tov/PathUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

namespace OrvoUI {

namespace {

/// Stops (or lets run again) the audio layer's conforming. Without the service no conform can be running.
void SetConformCancelState(bool inCancel) noexcept
{
    try {
        if (const auto control =
                Tov::CreateClassInstanceRef<Pell::IAudioConformControl>(Pell::kAudioConformServiceClassID))
            control->SetCancelState(inCancel);
    } catch (...) {
        // Called from the destructor too; a service that fails to answer changes nothing worth stopping for.
    }
}

/// The back end's folder of that kind, made when missing; empty when the project has none or it can't be made.
std::u16string MakeProjectFolder(std::uint32_t inKind)
{
    const std::u16string folder = Brn::GetBackend().GetProjectFolder(inKind);
    if (folder.empty() || kescore::filesupport::File::Exists(folder)) return {};
    return Tov::Directory::ConstructDirectory(folder) ? folder : std::u16string();
}

std::u16string ConformingText(const std::u16string& inName)
{
    return kescore::Localize("$$$/Tessaly/Libraries/Qtl/ConformingAudio=Conforming Audio") + inName;
}

} // namespace

Tov::InterfaceRef<Pell::IRequiredAudio> GetRequiredAudio(const Tov::UnknownRef& inSourceMedia)
{
    const auto media = inSourceMedia.Query<Brn::IMedia>();
    if (!media) return {};
    return media->GetMediaOfType(Brn::kMediaType_Audio).Query<Pell::IAudioSource>().Query<Pell::IRequiredAudio>();
}

SourceFileGenerator::SourceFileGenerator(Tov::UnknownRef inSourceMedia)
    : mSourceMedia(std::move(inSourceMedia)), mStationID(Tov::StationRegistry::RegisterUniqueStation())
{
}

SourceFileGenerator::~SourceFileGenerator()
{
    // A cancel stopped conforming for the whole process; the next export may conform again.
    if (mAborted) SetConformCancelState(false);
    Tov::StationRegistry::DisposeStation(mStationID);
}

bool SourceFileGenerator::IsAborted()
{
    return mAborted == 1;
}

std::u16string SourceFileGenerator::GetTitle() const
{
    return kescore::Localize("$$$/Tessaly/Libraries/Qtl/RenderingFilesProgress=Rendering Files...");
}

void SourceFileGenerator::Start()
{
    mExecutor = kescore::threads::CreateCPUBoundExecutor();
    mExecutor->Post([request = Tov::InterfaceRef<Tov::IThreadedQueueRequest>(this)] { request->Process(); });
}

void SourceFileGenerator::Cancel()
{
    // Conforming stops first, so that a renderer that sees the abort also finds conforming cancelled.
    SetConformCancelState(true);
    mAborted = 1;
    // The renderer may still write into the files; the export must not start before it has let go.
    if (mExecutor) mGate.Wait();
    mResult = Tov::kResult_Aborted;
}

void SourceFileGenerator::Process()
{
    // The executor's thread has nowhere to send an exception: every failure becomes the result.
    bool paused = false;
    try {
        Pell::PauseWorkerThreads(true);
        paused = true;
        RenderFiles();
    } catch (const std::exception& inError) {
        Fail(Tov::kResult_Failed, kescore::ToUTF16(inError.what()));
    } catch (...) {
        Fail(Tov::kResult_Failed, {});
    }
    Tov::StationUtils::RemoveListener(Pell::kRenderedAudioSourceStation, this);
    try {
        if (paused) Pell::PauseWorkerThreads(false);
    } catch (...) {
        // The importer resumes on its own next pause; the render's outcome stands.
    }
    Post(Tov::OperationCompleteMessage());
    mGate.Open();
}

void SourceFileGenerator::RenderFiles()
{
    const auto audio = GetRequiredAudio(mSourceMedia);
    if (!audio) Tov::ThrowNullInterface();
    Pell::RequiredAudioFiles files;
    audio->GetRequiredFiles(files);
    mFileCount = audio->CountFilesToRender(files, Pell::kRequiredAudioKind_Rendered);
    if (mFileCount <= 0) return;
    const std::u16string folder = MakeProjectFolder(Brn::kProjectFolder_Render);
    if (folder.empty()) {
        Fail(Pell::kResult_NoRenderFolder, {});
        return;
    }
    Post(Tov::SetOperationOutputDirectoryMessage(folder));
    Tov::StationUtils::AddListener(Pell::kRenderedAudioSourceStation, this);
    const Tov::Result result = audio->RenderFiles(Pell::kRequiredAudioKind_Rendered, files, *this);
    Tov::StationUtils::RemoveListener(Pell::kRenderedAudioSourceStation, this);
    if (Tov::Failed(result) && !Tov::Failed(mResult) && !IsAborted()) Fail(result, {});
}

void SourceFileGenerator::HandleMessage(const Tov::Message& inMessage)
{
    if (const auto* progress = inMessage.As<Pell::RenderedAudioSourceProcessingProgress>()) {
        const std::int32_t rendered = mRenderedCount;
        const float count = float(mFileCount);
        PostDescription(kescore::Localize("$$$/Orvo/SuperSettingsView/RenderingFiles=Rendering Files"));
        PostDescription(
            kescore::Localize("$$$/Tessaly/Libraries/Qtl/RenderingXofY=Rendering @0 of @1 Audio Previews",
                              {kescore::NumberToString(rendered + 1), kescore::NumberToString(mFileCount)}));
        Post(Tov::UpdateOperationProgressMessage(float(rendered) / count + progress->GetProgress() / count));
    } else if (inMessage.Is<Pell::RenderedAudioSourceProcessingFinished>()) {
        ++mRenderedCount;
    } else if (const auto* error = inMessage.As<Pell::AudioSourceError>()) {
        Fail(error->GetCode(), error->GetText());
    } else if (const auto* started = inMessage.As<Pell::AudioConformationStarted>()) {
        PostDescription(ConformingText(started->GetName()));
        if (const std::u16string folder = MakeProjectFolder(Brn::kProjectFolder_Conform); !folder.empty())
            Post(Tov::SetOperationOutputDirectoryMessage(folder));
    } else if (const auto* conforming = inMessage.As<Pell::AudioConformationProgress>()) {
        PostDescription(ConformingText(conforming->GetName()));
        Post(Tov::UpdateOperationProgressMessage(conforming->GetProgress()));
    }
}

std::u16string SourceFileGenerator::GetErrorText() const
{
    const std::lock_guard lock(mErrorMutex);
    return mErrorText;
}

void SourceFileGenerator::Fail(Tov::Result inResult, std::u16string inText)
{
    const std::lock_guard lock(mErrorMutex);
    mResult = inResult;
    mErrorText = std::move(inText);
}

void SourceFileGenerator::Post(const Tov::Message& inMessage) const
{
    Tov::StationUtils::PostMessageToUIThread(mStationID, inMessage);
}

void SourceFileGenerator::PostDescription(std::u16string inText) const
{
    Post(Tov::UpdateOperationDescriptionMessage(std::move(inText)));
}

} // namespace OrvoUI
