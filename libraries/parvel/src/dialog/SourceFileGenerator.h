#pragma once

#include "Corv/Abort.h"
#include "Pell/RequiredAudio.h"
#include "Tov/Messaging.h"
#include "Tov/Operation.h"
#include "kescore/Threads.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace OrvoUI {

/// The source's interface for its required audio files: the media's audio, asked for Pell::IAudioSource and that
/// for Pell::IRequiredAudio. Empty when any step answers nothing (the source needs nothing rendered).
Tov::InterfaceRef<Pell::IRequiredAudio> GetRequiredAudio(const Tov::UnknownRef& inSourceMedia);

/// Renders the audio files a source needs before it is exported. A batch operation for the media layer's progress
/// dialog, which starts it and follows the description and progress it posts on its own station; the work runs on
/// a CPU-bound executor of its own, with the importer's worker threads paused, and only posts to the user-interface
/// thread. Reference counted: the progress dialog, the caller and the queued work hold it.
class SourceFileGenerator final
    : public Tov::UnknownImpl<Corv::IAbort, Tov::IBatchOperation, Tov::IThreadedQueueRequest>,
      public Tov::Listener
{
public:
    explicit SourceFileGenerator(Tov::UnknownRef inSourceMedia);
    ~SourceFileGenerator() override;

    bool IsAborted() override;

    Tov::StationID GetStationID() const override { return mStationID; }
    std::u16string GetTitle() const override;
    void Start() override;
    /// Stops the rendering and returns once the work has ended.
    void Cancel() override;

    void Process() override;

    /// Messages of the audio layer, on the thread that renders.
    void HandleMessage(const Tov::Message& inMessage) override;

    /// Not negative when the files were made; else why not: the audio layer's error, Pell::kResult_NoRenderFolder,
    /// Tov::kResult_Failed for an exception, Tov::kResult_Aborted after a cancel. Read it once the work has ended.
    Tov::Result GetResult() const { return mResult; }
    /// What the audio layer or the exception said of the failure; may be empty.
    std::u16string GetErrorText() const;

private:
    void RenderFiles();
    void Fail(Tov::Result inResult, std::u16string inText);
    void Post(const Tov::Message& inMessage) const;
    void PostDescription(std::u16string inText) const;

    Tov::UnknownRef mSourceMedia;
    std::int32_t mFileCount = 0;
    std::unique_ptr<kescore::threads::Executor> mExecutor;
    kescore::threads::Gate mGate;
    std::atomic<std::int32_t> mRenderedCount{0};
    std::atomic<std::uint32_t> mAborted{0};
    Tov::StationID mStationID;
    std::atomic<Tov::Result> mResult{Tov::kResult_OK};
    mutable std::mutex mErrorMutex;
    std::u16string mErrorText;
};

} // namespace OrvoUI
