/*
 * Runs exports for an encoder: setters collect the settings, StartExport checks them and builds
 * the requests, and a worker thread then encodes and adds metadata. One worker exists at a time,
 * and a new start waits for the one before. The metadata options, templates and overrides are
 * still read from the members by the worker, so they have to stay unchanged until it has been
 * joined. Progress and completion go out as messages on the writer's station, errors on the
 * encoder's. The result is atomic and the error text is guarded by a mutex, because both are
 * written on the worker.
 */
#include "ExportWriter.h"

#include "CopyToFolderJob.h"
#include "FormatSettings.h"
#include "SourceAccess.h"

#include "Pell/ExportEvents.h"
#include "Tov/Operation.h"
#include "Tov/PathUtils.h"
#include "Vantry/EncoderUtils.h"
#include "Vantry/Multiplexer.h"
#include "Vantry/Results.h"
#include "Vantry/XMPMetadata.h"
#include "kescore/String.h"
#include "xmp/XMP.h"
#include "xmp/XMPFiles.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace OrvoFFmpeg {

namespace {

using kesmediatypes::TickTime;

/// One export at a time: the settings are read when it starts, on the user-interface thread, and the files are
/// written on a thread of the writer's own.
class FFmpegExportWriter final : public Tov::UnknownImpl<Vantry::IExportWriter>
{
public:
    FFmpegExportWriter(std::shared_ptr<const FormatDescription> inFormat, Tov::UnknownRef inSource)
        : mFormat(std::move(inFormat)), mSource(std::move(inSource)),
          mStation(Tov::StationRegistry::RegisterUniqueStation())
    {
    }

    ~FFmpegExportWriter() override
    {
        // Cancels and joins first, since the worker posts to the station that is disposed of next.
        StopExport(true);
        Tov::StationRegistry::DisposeStation(mStation);
    }

    // Uses the range from SetRange, because the number of files in a picture sequence depends on
    // it. It answers with success in either case: when the source cannot be read, the given path
    // stands in for the list, and without an encoder the list is empty.
    Tov::Result GetOutputFiles(const std::u16string& inPath, std::vector<std::u16string>& outFiles) override
    {
        outFiles.clear();
        try {
            for (const auto& request : Requests(inPath, mIn.GetTicks(), mOut.GetTicks())) {
                const auto files = OutputFilesOf(*Source(), request);
                outFiles.insert(outFiles.end(), files.begin(), files.end());
                if (WritesSidecar()) outFiles.push_back(TXMPFiles::GetSidecarPath(request.outputPath));
            }
        } catch (const std::exception&) {
            outFiles = {inPath};
        }
        return Tov::kResult_OK;
    }

    Tov::Result StartExport(const std::u16string& inPath, TickTime inIn, TickTime inOut) override
    {
        // Lets an earlier export finish instead of cancelling it. The join is also needed because
        // assigning to a thread that is still joinable ends the process.
        StopExport(false);
        // Cleared only after the join, otherwise an earlier worker could miss its own cancel.
        mCancel = false;
        mResult = Tov::kResult_OK;
        SetErrorText({});
        std::vector<ExportRequest> requests;
        std::shared_ptr<const SourceInfo> source;
        try {
            if (!mEncoder) throw MediaError("The export has no settings.");
            source = Source();
            // An empty path means the one given to SetOutputPath.
            requests = Requests(inPath.empty() ? mOutputPath : inPath, inIn.GetTicks(), inOut.GetTicks());
            // Both checks come before a thread or a file exists, so a refusal leaves nothing to
            // undo.
            CheckSidecars(*source, requests);
            CheckMetadataTemplates(requests);
        } catch (const std::exception& error) {
            Fail(error.what());
            // A refused start posts its completion too, so a listener that waits for the end is
            // not left waiting.
            Tov::StationUtils::PostMessageToUIThread(mStation, Tov::OperationCompleteMessage());
            return mResult;
        }
        // Set before the worker starts, which later hands the written files to this job.
        mCopyJob = AddPublishJobs(*mEncoder, mPostProcessor);
        mEncoderStation = mEncoder->GetStationID();
        // The worker gets its own share of the source and its own requests, so both outlive this
        // call.
        mWorker = std::thread([this, source, requests = std::move(requests)] { Run(*source, requests); });
        return Tov::kResult_OK;
    }

    void SetRange(TickTime inIn, TickTime inOut) override
    {
        mIn = inIn;
        mOut = inOut;
    }

    void StopExport(bool inCancel) override
    {
        // Without a cancel this only waits. With one, the join still takes until the worker next
        // looks at the flag.
        if (inCancel) mCancel = true;
        if (mWorker.joinable()) mWorker.join();
    }

    Tov::Result GetResult() override { return mResult; }
    std::u16string GetErrorText() override
    {
        // Returns a copy made under the lock, since the worker can replace the text at any moment.
        const std::lock_guard lock(mErrorMutex);
        return mErrorText;
    }
    void AddListener(Tov::Listener* inListener) override { Tov::StationUtils::AddListener(mStation, inListener); }
    void RemoveListener(Tov::Listener* inListener) override { Tov::StationUtils::RemoveListener(mStation, inListener); }

    Tov::Result SetEncoder(const Tov::UnknownRef& inEncoderObject, std::uint32_t, std::uint32_t) override
    {
        mEncoder = inEncoderObject.Query<Vantry::IEncoder>();
        // An object without the encoder interface clears the one set before, and StartExport then
        // refuses to run.
        return mEncoder ? Tov::kResult_OK : Tov::kResult_NoInterface;
    }

    void SetOutputPath(const std::u16string& inPath) override { mOutputPath = inPath; }
    void SetXMP(const Corv::BinaryData& inPacket) override { mXMP = inPacket; }
    void SetMetadataExportTemplate(const std::u16string& inPath) override { mTemplatePath = inPath; }
    void SetMetadataRulesTemplate(const std::u16string& inPath) override { mRulePath = inPath; }
    void SetXMPExportOptions(std::uint32_t inOptions) override { mXMPOptions = inOptions; }
    void SetSourceStartTime(TickTime) override {}
    void SetDropFrame(bool inDropFrame) override { mOverrides.dropFrame = inDropFrame; }
    void SetUsePreviews(bool) override {}
    void SetMaximumRenderQuality(bool inMaximum) override { mOverrides.maximumQuality = inMaximum; }
    void SetTimeInterpolation(std::uint32_t inInterpolation) override { mOverrides.interpolation = inInterpolation; }
    void SetStartTimecode(TickTime inTime) override { mOverrides.startTimecode = inTime.GetTicks(); }
    void SetProgressCallback(Vantry::ExportProgressCallback inCallback) override { mProgress = std::move(inCallback); }
    void SetPostProcessor(const Tov::UnknownRef& inPostProcessor) override { mPostProcessor = inPostProcessor; }
    void SetHostFlag(bool) override {}
    void SetHostValue(std::int64_t) override {}

private:
    // The encoder's source comes first, then the one given at construction. With neither it
    // throws, which GetOutputFiles and StartExport each handle.
    std::shared_ptr<const SourceInfo> Source()
    {
        std::u16string path = mEncoder ? SourcePathOf(*mEncoder) : std::u16string();
        if (path.empty()) path = SourcePathOf(mSource);
        if (path.empty()) throw MediaError("The source of the export is not a file.");
        return ProbeShared(path);
    }

    /// One request a file: a file for every target of a format that writes one a target, else the selected one.
    std::vector<ExportRequest> Requests(const std::u16string& inPath, Ticks inIn, Ticks inOut)
    {
        // GetOutputFiles can come here before an encoder was set; StartExport has already refused
        // that case.
        if (!mEncoder) return {};
        std::vector<ExportRequest> requests;
        if (!mFormat->oneFilePerTarget) {
            requests.push_back(
                RequestOf(*mFormat, *mEncoder, SelectedTarget(*mEncoder), inPath, inIn, inOut, mOverrides));
            return requests;
        }
        const auto targets = TargetsOf(*mEncoder);
        for (const auto& target : targets) {
            std::u16string path = inPath;
            // A single target keeps the path as given. With two targets named High and Low,
            // "_High" and "_Low" are put before the extension, so that the outputs do not share a
            // name. The name is encoded because a display name need not be fit for a file.
            if (targets.size() > 1) {
                std::u16string name = target->GetDisplayName();
                if (name.empty()) name = target->GetIdentifier();
                path = Tov::PathUtils::RemoveExtension(inPath) + u"_" +
                       kescore::utility::FileUtils::EncodeFileName(name) + Tov::PathUtils::GetExtensionPart(inPath);
            }
            requests.push_back(RequestOf(*mFormat, *mEncoder, target, path, inIn, inOut, mOverrides));
        }
        return requests;
    }

    // The worker's body: writes each request in turn, then cleans up or hands over the files, and
    // posts the completion last.
    void Run(const SourceInfo& inSource, const std::vector<ExportRequest>& inRequests)
    {
        std::vector<std::u16string> written;
        try {
            for (std::size_t i = 0; i < inRequests.size(); ++i) {
                const auto progress = [this, i, count = inRequests.size()](float inDone) {
                    // Each file takes an equal share of the whole: halfway through the second of
                    // four files this is (1 + 0.5) / 4 = 0.375.
                    const float done = (float(i) + inDone) / float(count);
                    if (mProgress) mProgress(done);
                    // Also as a message, which wakes a user-interface thread that waits for one. It carries no
                    // description, so that a progress window shows the time remaining in its place.
                    Tov::StationUtils::PostMessageToUIThread(
                        mStation, Vantry::OperationProgressMessage(std::u16string(), done, true), done < 1.0f);
                };
                RunExport(inSource, inRequests[i], progress, mCancel);
                const auto files = OutputFilesOf(inSource, inRequests[i]);
                // Noted before the metadata is written, so that a failure there removes these
                // files as well. RunExport clears up after itself when it throws, so its
                // unfinished file need not be listed.
                written.insert(written.end(), files.begin(), files.end());
                WriteMetadata(inRequests[i], files, written);
            }
        } catch (const ExportCancelled&) {
            mResult = Tov::kResult_Aborted;
        } catch (const std::exception& error) {
            Fail(error.what());
        }
        // Takes away the files of earlier requests that had already been completed.
        if (Tov::Failed(mResult)) RemoveFiles(written);
        // Done before the completion message, because the job reads its list only once, when it is
        // told that the encode succeeded.
        if (mCopyJob) {
            if (Tov::Failed(mResult))
                mCopyJob->Abandon();
            else
                mCopyJob->SetFiles(written);
        }
        Tov::StationUtils::PostMessageToUIThread(mStation, Tov::OperationCompleteMessage());
    }

    bool CanEmbed() const
    {
        // Either flag alone rules out embedding.
        return !(mFormat->traits.mXMPFlags & (Vantry::kXMPFlag_CannotEmbed | Vantry::kXMPFlag_NoXMP));
    }

    /// A side file is written when asked for, and in place of embedding where the format cannot embed.
    bool WritesSidecar() const
    {
        if (mFormat->traits.mXMPFlags & Vantry::kXMPFlag_NoXMP) return false;
        // With only embedding asked for, a format that cannot embed gets a side file and one that
        // can gets none. With both asked for, a format that can embed gets both.
        return (mXMPOptions & Vantry::kXMPExportOption_Sidecar) ||
               ((mXMPOptions & Vantry::kXMPExportOption_Embed) && !CanEmbed());
    }

    bool WritesMetadata() const
    {
        // True when at least one of the two ways was asked for and the format takes metadata at
        // all.
        return !(mFormat->traits.mXMPFlags & Vantry::kXMPFlag_NoXMP) &&
               (mXMPOptions & (Vantry::kXMPExportOption_Embed | Vantry::kXMPExportOption_Sidecar));
    }

    /// The packet handed to the writer, kept to the rule and the template, with what the file written really is.
    std::string OutputPacket(const ExportRequest& inRequest, const std::u16string& inFile) const
    {
        Vantry::InternalXMPProperties properties;
        properties.mExportVideo = inRequest.video;
        properties.mExportAudio = inRequest.audio;
        properties.mFormat = mFormat->mimeType;
        // The in point serves as start time unless an override was set; an override holding the
        // invalid time counts as none.
        properties.mStartTime = inRequest.in;
        if (mOverrides.startTimecode && *mOverrides.startTimecode != kesmediatypes::kTime_Invalid.GetTicks())
            properties.mStartTime = *mOverrides.startTimecode;
        // Size, pixel aspect and rate are read back from the finished file, so this can run only
        // after the export has committed it.
        if (inRequest.video)
            if (const auto written = ProbeSource(inFile).video) {
                properties.mFrameWidth = written->width;
                properties.mFrameHeight = written->height;
                properties.mPixelAspectNumerator = written->pixelAspect.num;
                properties.mPixelAspectDenominator = written->pixelAspect.den;
                // Multiplied before it is divided, because integer division would lose the
                // fraction: 30000/1001 gives kTicksPerSecond * 1001 / 30000. A rate of zero leaves
                // the value unset instead of dividing by it.
                if (written->frameRate.num > 0)
                    properties.mTicksPerFrame = kTicksPerSecond * written->frameRate.den / written->frameRate.num;
            }
        return Vantry::BuildOutputXMP(mXMP.AsStringView(), mXMPOptions, mRulePath, mTemplatePath, properties, "Orvo");
    }

    /// The metadata packet into the files, or into one side file named as the request's output: a sequence of
    /// pictures has one for all of them.
    void WriteMetadata(const ExportRequest& inRequest, const std::vector<std::u16string>& inFiles,
                       std::vector<std::u16string>& ioWritten)
    {
        if (!WritesMetadata() || inFiles.empty()) return;
        try {
            // Made once from the first file; the other pictures of a sequence get the same packet.
            const std::string packet = OutputPacket(inRequest, inFiles.front());
            if ((mXMPOptions & Vantry::kXMPExportOption_Embed) && CanEmbed())
                for (const auto& path : inFiles) {
                    TXMPFiles file;
                    file.OpenFile(path, kXMPFilesOpenForUpdate);
                    file.PutXMP(packet);
                    file.CloseFile();
                }
            if (WritesSidecar()) {
                const std::u16string sidecar = TXMPFiles::GetSidecarPath(inRequest.outputPath);
                kescore::filesupport::SafeSave save(sidecar);
                save.Write(packet);
                save.CommitAsNew();
                // Listed only after the commit, so that a side file which could not be placed as
                // new is not removed as if it were this export's.
                ioWritten.push_back(sidecar);
            }
        } catch (const XMP_Error& error) {
            // Turned into a MediaError, which Run catches and shows as a sentence that names the
            // output.
            throw MetadataError(inRequest, error);
        } catch (const kescore::Error& error) {
            throw MediaError(kescore::ToUTF8(error.GetText()));
        }
    }

    static MediaError MetadataError(const ExportRequest& inRequest, const XMP_Error& inError)
    {
        return MediaError("The metadata of " + kescore::ToUTF8(inRequest.outputPath) + " cannot be written (" +
                          inError.GetErrMsg() + ").");
    }

    /// Before anything is encoded: the rule and the template that the metadata will follow can be read, so that a
    /// file removed or emptied since it was chosen does not cost the whole encode.
    void CheckMetadataTemplates(const std::vector<ExportRequest>& inRequests) const
    {
        // The first request supplies the file name for the error, so an empty list has to end
        // here.
        if (!WritesMetadata() || inRequests.empty()) return;
        try {
            Vantry::CheckExportRules(mXMPOptions, mRulePath, mTemplatePath);
        } catch (const XMP_Error& error) {
            throw MetadataError(inRequests.front(), error);
        }
    }

    /// Before anything is written: no side file of the export may replace the source's own.
    void CheckSidecars(const SourceInfo& inSource, const std::vector<ExportRequest>& inRequests) const
    {
        if (!WritesSidecar()) return;
        const std::u16string own = TXMPFiles::GetSidecarPath(inSource.path);
        for (const auto& request : inRequests) {
            const std::u16string sidecar = TXMPFiles::GetSidecarPath(request.outputPath);
            // Equal paths are caught even when no side file exists yet; IsSameFile is there for
            // one file reached by two different paths.
            if (sidecar == own || kescore::filesupport::File::IsSameFile(sidecar, own))
                throw MediaError("The metadata of " + kescore::ToUTF8(request.outputPath) +
                                 " would replace the source's own side file; choose another output name.");
        }
    }

    /// A failed export of several files leaves none of them.
    static void RemoveFiles(const std::vector<std::u16string>& inFiles)
    {
        for (const auto& file : inFiles) {
            std::error_code error;
            // The error is dropped on purpose: a file that is already gone must not keep the
            // others from being removed.
            std::filesystem::remove(kescore::filesupport::ToNativePath(file), error);
        }
    }

    void SetErrorText(std::u16string inText)
    {
        const std::lock_guard lock(mErrorMutex);
        mErrorText = std::move(inText);
    }

    // Runs on the starting thread when StartExport refuses, and on the worker when an export
    // fails.
    void Fail(const std::string& inSentence)
    {
        // The text first: a host that sees the result on the worker's thread finds the sentence with it.
        SetErrorText(kescore::ToUTF16(inSentence));
        mResult = Vantry::kResult_Vantry_WriterError;
        // StartExport can fail before it has stored the station, and then this still runs on its
        // own thread. For the worker the station has been stored already.
        if (mEncoderStation.empty() && mEncoder) mEncoderStation = mEncoder->GetStationID();
        Tov::StationUtils::PostMessageToUIThread(
            mEncoderStation,
            Pell::ExportEventMessage(Pell::kExportEvent_Error,
                                     kescore::Localize("$$$/Orvo/FFmpeg/ExportFailed=Export Failed"), GetErrorText()));
    }

    std::shared_ptr<const FormatDescription> mFormat;
    Tov::UnknownRef mSource;
    Tov::StationID mStation;
    Tov::InterfaceRef<Vantry::IEncoder> mEncoder;
    Tov::StationID mEncoderStation; ///< read on the user-interface thread, for the worker's reports
    std::u16string mOutputPath;
    Corv::BinaryData mXMP;
    std::u16string mTemplatePath;
    std::u16string mRulePath;
    std::uint32_t mXMPOptions = 0;
    WriterOverrides mOverrides;
    Vantry::ExportProgressCallback mProgress;
    Tov::UnknownRef mPostProcessor;
    // Set before the worker starts and then used by it; empty when no copy was asked for.
    Tov::InterfaceRef<ICopyToFolderJob> mCopyJob;
    // This range serves GetOutputFiles only; StartExport goes by its own arguments.
    TickTime mIn = kesmediatypes::kTime_Zero;
    TickTime mOut = kesmediatypes::kTime_Zero;
    // Set by StopExport and passed by reference into RunExport, which looks at it while it works.
    std::atomic<bool> mCancel{false};
    // Written by the worker and read by the host, possibly while the export is still running.
    std::atomic<Tov::Result> mResult{Tov::kResult_OK};
    std::mutex mErrorMutex;
    std::u16string mErrorText; ///< guarded by mErrorMutex: the worker writes it
    std::thread mWorker;
};

} // namespace

Tov::InterfaceRef<Vantry::IExportWriter> CreateExportWriter(std::shared_ptr<const FormatDescription> inFormat,
                                                            const Tov::UnknownRef& inSource)
{
    return Tov::MakeRef<FFmpegExportWriter>(std::move(inFormat), inSource);
}

} // namespace OrvoFFmpeg
