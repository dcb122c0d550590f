/*
 * Copies exported files into a folder on a thread of the job's own, and builds the publish
 * settings that ask for it. AddPublishJobs reads those settings and puts a job into the list
 * before the encode. The file list has to be set before the job is told that the encode succeeded,
 * because that call starts the worker, which takes the list once. Status and progress leave
 * through Report as station messages, and a stop is a flag that the worker looks at between
 * blocks.
 */
#include "CopyToFolderJob.h"

#include "Tov/PathUtils.h"
#include "Vantry/ExportFormat.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace OrvoFFmpeg {

namespace {

using namespace Vantry;

std::u16string Text(const char* inKey, std::initializer_list<std::u16string_view> inArguments = {})
{
    return kescore::Localize(inKey, inArguments);
}

class CopyToFolderJob final : public Tov::UnknownImpl<ICopyToFolderJob>
{
public:
    explicit CopyToFolderJob(std::u16string inFolder)
        : mFolder(std::move(inFolder)), mStation(Tov::StationRegistry::RegisterUniqueStation())
    {
    }

    ~CopyToFolderJob() override
    {
        // The worker uses the members and posts to the station, so it is joined before either goes
        // away.
        Stop();
        Tov::StationRegistry::DisposeStation(mStation);
    }

    std::int32_t GetID() override { return mID; }
    std::uint32_t GetKind() override { return Tov::FourCC("COPY"); }
    std::uint32_t GetStatus() override { return mStatus; }
    Tov::StationID GetStationID() override { return mStation; }
    void SetEncodeProgress(float) override {}

    void SetEncodeState(std::uint32_t inStatus) override
    {
        if (inStatus == kPostProcessStatus_Started) {
            Report(kPostProcessStatus_Started, 0.0f, {});
        } else if (inStatus == kPostProcessStatus_Succeeded && !mWorker.joinable()) {
            // A thread stays joinable after its function has returned, so a repeated success
            // report does not start a second copy.
            Report(kPostProcessStatus_InProgress, 0.0f, {});
            mWorker = std::thread([this] { Copy(); });
        }
    }

    void Stop() override
    {
        // The flag is set before the join: the worker then ends at its next block, where the other
        // order would wait for the whole copy.
        mStop = true;
        if (mWorker.joinable()) mWorker.join();
        // A copy that ran has already reported its own end. This covers a job whose encode was
        // started but whose copy never began.
        if (mStatus == kPostProcessStatus_Started)
            Report(kPostProcessStatus_Failed, 0.0f, Text("$$$/Orvo/FFmpeg/CopyStopped=The copy was stopped."));
    }

    void SetFiles(std::vector<std::u16string> inFiles) override
    {
        // Pairs with the lock in Copy, which takes its own list under the same mutex.
        const std::lock_guard lock(mMutex);
        mFiles = std::move(inFiles);
    }

    void Abandon() override
    {
        // Once a worker was started, its own report of success or failure stands.
        if (!mWorker.joinable()) Report(kPostProcessStatus_Idle, 0.0f, {});
    }

private:
    void Report(std::uint32_t inStatus, float inProgress, const std::u16string& inText)
    {
        // Stored before the message is posted, so a receiver that asks for the status does not
        // find an older one.
        mStatus = inStatus;
        Tov::StationUtils::PostMessageToUIThread(
            mStation, Orvo::PostProcess::PostProcessProgressMessage(mID, inStatus, inProgress, inText));
    }

    // The worker's body. It catches standard exceptions itself and reports them as a failed
    // status, because an exception that leaves a thread's function ends the process.
    void Copy()
    {
        // A private list, so that the mutex is not held during the long copy.
        std::vector<std::u16string> files;
        {
            const std::lock_guard lock(mMutex);
            files = mFiles;
        }
        // Progress counts bytes over all files, not files: after the first of two files of 3 GB
        // and 1 GB it stands at 0.75.
        std::uint64_t total = 0, done = 0;
        for (const auto& file : files) {
            std::error_code error;
            total += std::filesystem::file_size(kescore::filesupport::ToNativePath(file), error);
        }
        // Holds only targets whose copy was completed. A file that was in the folder before makes
        // CopyOne throw and so never gets into this list, which keeps the removal below away from
        // it.
        std::vector<std::u16string> placed;
        try {
            if (!kescore::filesupport::Dir::Exists(mFolder))
                throw kescore::Error(Text("$$$/Orvo/FFmpeg/CopyNoFolder=The folder @0 does not exist.", {mFolder}));
            for (const auto& file : files) {
                const std::u16string target =
                    Tov::PathUtils::MakeFullPath(mFolder, Tov::PathUtils::GetFullFilePart(file));
                CopyOne(file, target, done, total);
                placed.push_back(target);
            }
            Report(kPostProcessStatus_Succeeded, 1.0f, {});
        } catch (const std::exception& error) {
            // A stopped or failed job leaves no half of its copies.
            for (const auto& target : placed) {
                std::error_code ignored;
                std::filesystem::remove(kescore::filesupport::ToNativePath(target), ignored);
            }
            // A kescore::Error carries its localized text in GetText; other exceptions have only
            // the UTF-8 text of what().
            const auto* platform = dynamic_cast<const kescore::Error*>(&error);
            Report(kPostProcessStatus_Failed, 1.0f, platform ? platform->GetText() : kescore::ToUTF16(error.what()));
        }
    }

    // Copies one file in blocks of 1 MiB. ioDone runs on from file to file, so that the progress
    // does not fall back to zero with each one.
    void CopyOne(const std::u16string& inFile, const std::u16string& inTarget, std::uint64_t& ioDone,
                 std::uint64_t inTotal)
    {
        // Looked at first, so that a name already taken fails before any data is read.
        if (kescore::filesupport::File::Exists(inTarget))
            throw kescore::Error(Text("$$$/Orvo/FFmpeg/CopyExists=@0 already exists; it is not replaced.", {inTarget}));
        const int source = ::open(kescore::filesupport::ToNativePath(inFile).c_str(), O_RDONLY | O_CLOEXEC);
        if (source < 0) throw kescore::Error(Text("$$$/Orvo/FFmpeg/CopyUnreadable=@0 cannot be read.", {inFile}));
        // Closes the source on each way out, including the throws inside the loop.
        struct Closer {
            int descriptor;
            ~Closer() { ::close(descriptor); }
        } closer{source};
        kescore::filesupport::SafeSave copy(inTarget);
        std::string buffer(1 << 20, '\0');
        for (;;) {
            if (mStop) throw kescore::Error(Text("$$$/Orvo/FFmpeg/CopyStopped=The copy was stopped."));
            const ssize_t read = ::read(source, buffer.data(), buffer.size());
            // A read broken off by a signal has delivered nothing and is simply repeated, after
            // another look at the stop flag.
            if (read < 0 && errno == EINTR) continue;
            if (read < 0) throw kescore::Error(Text("$$$/Orvo/FFmpeg/CopyUnreadable=@0 cannot be read.", {inFile}));
            if (read == 0) break;
            // Only the bytes just read are written; the last block is usually shorter than the
            // buffer, which still holds older data behind it.
            copy.Write(std::string_view(buffer.data(), std::size_t(read)));
            ioDone += std::uint64_t(read);
            // A total of zero would divide by zero, so the progress is then given as complete.
            Report(kPostProcessStatus_InProgress, inTotal ? float(double(ioDone) / double(inTotal)) : 1.0f, {});
        }
        // Reached only at the end of the source; a stop or a read error throws past it and the
        // copy is not committed.
        copy.CommitAsNew();
    }

    // Shared by all jobs and atomic, so that each job gets its own number, counted from 1.
    static inline std::atomic<std::int32_t> sNextID{1};

    std::int32_t mID = sNextID++;
    std::u16string mFolder;
    Tov::StationID mStation;
    std::atomic<std::uint32_t> mStatus{kPostProcessStatus_Idle};
    std::atomic<bool> mStop{false};
    std::mutex mMutex;
    std::vector<std::u16string> mFiles;
    std::thread mWorker;
};

} // namespace

Tov::InterfaceRef<Corv::IExporterParam> CreatePublishParams()
{
    const auto publish = Corv::CreateExporterParam({.mIdentifier = kPublishMultiGroup,
                                                    .mNumericID = 8000,
                                                    .mDataType = Corv::kExParamType_MultiGroup,
                                                    .mDisplayName = u"$$$/Orvo/FFmpeg/Publish=Publish"});
    // The group starts disabled, and AddPublishJobs adds no job while it is.
    const auto copy =
        Corv::ExporterParams::AddChild(publish, {.mIdentifier = PublishID::kCopyGroup,
                                                 .mNumericID = 8100,
                                                 .mDataType = Corv::kExParamType_Group,
                                                 .mDisplayName = u"$$$/Orvo/FFmpeg/CopyToFolder=Copy to Folder",
                                                 .mFlags = Corv::kExParamFlag_Disabled});
    Corv::ExporterParams::AddChild(copy, {.mIdentifier = PublishID::kCopyFolder,
                                          .mNumericID = 8101,
                                          .mDataType = Corv::kExParamType_String,
                                          .mDisplayName = u"$$$/Orvo/FFmpeg/CopyFolder=Folder",
                                          .mValue = std::u16string(),
                                          .mFlags = Corv::kExParamFlag_FileOrFolder});
    return publish;
}

// Called before the worker of an export starts. The returned reference lets the writer hand over
// the files later, or abandon the job.
Tov::InterfaceRef<ICopyToFolderJob> AddPublishJobs(IEncoder& inEncoder, const Tov::UnknownRef& inPostProcessor)
{
    const auto jobs = inPostProcessor.Query<IPostProcessJobList>();
    if (!jobs) return {};
    // The list is rebuilt without copy jobs: the others are collected in order, the list is
    // emptied, and they are added again. A, copy, B becomes A, B. One rebuild drops every copy
    // job, hence the break.
    for (std::uint32_t i = jobs->GetJobCount(); i-- > 0;)
        if (jobs->GetJob(i).Query<ICopyToFolderJob>()) {
            // The list keeps the jobs of other writers; only ours of an earlier export go.
            std::vector<Tov::InterfaceRef<IPostProcessJob>> others;
            for (std::uint32_t j = 0; j < jobs->GetJobCount(); ++j)
                if (!jobs->GetJob(j).Query<ICopyToFolderJob>()) others.push_back(jobs->GetJob(j));
            jobs->RemoveAllJobs();
            for (const auto& other : others)
                jobs->AddJob(other);
            break;
        }
    const auto group = FindTargetParam(inEncoder, PublishID::kCopyGroup);
    // No group means that the target has no such setting, which counts the same as one that is
    // switched off.
    if (!group || group->IsDisabled() || !group->IsEnabled()) return {};
    const auto folder = group->GetChildren()->FindParam(PublishID::kCopyFolder);
    if (!folder) return {};
    const auto job = Tov::MakeRef<CopyToFolderJob>(Corv::ExporterParams::GetValueAs<std::u16string>(folder));
    // The list and the caller refer to the same job.
    jobs->AddJob(job);
    return Tov::InterfaceRef<ICopyToFolderJob>(job.Get());
}

} // namespace OrvoFFmpeg
