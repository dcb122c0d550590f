/*
 * Serves previews as solid-colour frames on the calling thread, and runs a pretend export that
 * writes a short text file on a worker thread. The renderer keeps no cached sizes: it asks the
 * encoder or its sequence again on each query. The writer needs SetEncoder before StartExport, and
 * StopExport before it can start again. Its worker talks back through the progress callback,
 * messages posted to the station and an atomic result, while the atomic stop flag cuts short the
 * waits between reports.
 */
#include "ScriptedMedia.h"

#include "Tov/Operation.h"
#include "Vantry/EncoderUtils.h"
#include "Vantry/ExportFormat.h"
#include "Zrn/VideoFrames.h"
#include "kescore/FileSupport.h"

#include <chrono>
#include <cstring>

namespace TestSupport {

using namespace kesmediatypes;

ScriptedPreviewRenderer::ScriptedPreviewRenderer(Tov::InterfaceRef<Vantry::IEncoder> inEncoder, bool inOutput)
    : mEncoder(std::move(inEncoder)), mOutput(inOutput)
{
}

Rect ScriptedPreviewRenderer::GetBounds()
{
    if (mOutput) {
        Vantry::OutputVideoInfo video;
        if (mEncoder->GetOutputVideoInfo(mEncoder->GetSelectedTarget(), video))
            return {0, 0, video.mWidth, video.mHeight};
        // Unlike the rate and aspect queries, a failed output query does not fall back to the
        // sequence. The empty rectangle makes RequestFrame deliver no frame.
        return {};
    }
    const auto sequence = mEncoder->GetSequence();
    return sequence ? sequence->GetFrameRect() : Rect{};
}

FrameRate ScriptedPreviewRenderer::GetFrameRate()
{
    Vantry::OutputVideoInfo video;
    if (mOutput && mEncoder->GetOutputVideoInfo(mEncoder->GetSelectedTarget(), video)) return video.mFrameRate;
    const auto sequence = mEncoder->GetSequence();
    return sequence ? sequence->GetFrameRate() : kFrameRate_Zero;
}

PixelAspectRatio ScriptedPreviewRenderer::GetPixelAspectRatio()
{
    Vantry::OutputVideoInfo video;
    if (mOutput && mEncoder->GetOutputVideoInfo(mEncoder->GetSelectedTarget(), video)) return video.mPixelAspectRatio;
    const auto sequence = mEncoder->GetSequence();
    return sequence ? sequence->GetPixelAspectRatio() : kPixelAspectRatio_Square;
}

TickTime ScriptedPreviewRenderer::GetDuration()
{
    const auto sequence = mEncoder->GetSequence();
    return sequence ? sequence->GetDuration() : kTime_Zero;
}

void ScriptedPreviewRenderer::RequestFrame(const TickTime& inTime, Vantry::FrameCompletion inCompletion, bool)
{
    const auto bounds = GetBounds();
    Tov::InterfaceRef<Corv::IVideoFrame> frame;
    if (!bounds.IsEmpty())
        Zrn::CreateVideoFrame(frame, Corv::kPixelFormat_BGRA_4444_8u, std::uint32_t(bounds.Width()),
                              std::uint32_t(bounds.Height()), GetPixelAspectRatio(), false, false);
    if (frame) {
        const auto memory = frame.Query<Corv::IVideoFrameMemory>();
        const std::uint32_t colour = mOutput ? kOutputColour : kSourceColour;
        // One pixel is four bytes, so the whole buffer is filled in steps of 4 without regard to
        // rows.
        for (std::uint64_t i = 0; i < memory->GetSize(); i += 4)
            std::memcpy(memory->GetPixels() + i, &colour, 4);
    }
    // The completion runs even when no frame was made, so a requester must accept an empty one.
    inCompletion(inTime, frame);
}

ScriptedExportWriter::ScriptedExportWriter(Tov::Result inStartResult, std::vector<ScriptedReport> inReports)
    : mStartResult(inStartResult), mReports(std::move(inReports)),
      mStation(Tov::StationRegistry::RegisterUniqueStation())
{
}

ScriptedExportWriter::~ScriptedExportWriter()
{
    mStopping = true;
    // The join comes before the station is disposed, because the worker posts to it until its last
    // step. Destroying a joinable std::thread would also terminate the process.
    if (mWorker.joinable()) mWorker.join();
    Tov::StationRegistry::DisposeStation(mStation);
}

Tov::Result ScriptedExportWriter::GetOutputFiles(const std::u16string& inPath, std::vector<std::u16string>& outFiles)
{
    outFiles = {inPath};
    return Tov::kResult_OK;
}

void ScriptedExportWriter::SetRange(TickTime inIn, TickTime inOut)
{
    mIn = inIn;
    mOut = inOut;
}

Tov::Result ScriptedExportWriter::SetEncoder(const Tov::UnknownRef& inEncoderObject, std::uint32_t, std::uint32_t)
{
    mEncoder = inEncoderObject.Query<Vantry::IEncoder>();
    return mEncoder ? Tov::kResult_OK : Tov::kResult_Failed;
}

Tov::Result ScriptedExportWriter::StartExport(const std::u16string& inPath, TickTime inIn, TickTime inOut)
{
    if (Tov::Failed(mStartResult)) return mResult = mStartResult;
    // A finished worker stays joinable until StopExport joins it, so a second start before that is
    // refused.
    if (!mEncoder || mWorker.joinable()) return mResult = Tov::kResult_Failed;
    mIn = inIn;
    mOut = inOut;
    // Settled before the thread starts, since the worker reads it without a lock.
    mWrittenPath = inPath.empty() ? mOutputPath : inPath;
    mStopping = false;
    mWorker = std::thread([this] {
        if (!mReports.empty())
            Report();
        else if (mProgress)
            mProgress(0.5f);
        try {
            kescore::filesupport::File::Write(mWrittenPath, "scripted export\n");
        } catch (const kescore::filesupport::FileError&) {
            // Stored before the completion message is posted, which goes out after a failed write
            // too; listeners learn the outcome from GetResult.
            mResult = Tov::kResult_Failed;
        }
        if (mProgress) mProgress(1.0f);
        Tov::StationUtils::PostMessageToUIThread(mStation, Tov::OperationCompleteMessage());
    });
    return Tov::kResult_OK;
}

void ScriptedExportWriter::Report()
{
    for (const ScriptedReport& report : mReports) {
        Tov::StationUtils::PostMessageToUIThread(
            mStation, Vantry::OperationProgressMessage(report.description, report.progress, true));
        // The deadline is renewed for each report: three that are never seen take about 30
        // seconds. A report without a shown function is not waited for.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!mStopping && report.shown && !report.shown() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ScriptedExportWriter::StopExport(bool inCancel)
{
    mStopping = true;
    // Stopping does not skip the file write, so the join must precede the removal below, or the
    // worker could create the file afterwards. Calling this from the progress callback would make
    // the worker join itself.
    if (mWorker.joinable()) mWorker.join();
    if (!inCancel) return;
    mResult = Tov::kResult_Aborted;
    std::error_code error;
    // The error_code overload keeps a file that was never written from raising an exception.
    std::filesystem::remove(kescore::filesupport::ToNativePath(mWrittenPath), error);
}

void ScriptedExportWriter::AddListener(Tov::Listener* inListener)
{
    Tov::StationUtils::AddListener(mStation, inListener);
}

void ScriptedExportWriter::RemoveListener(Tov::Listener* inListener)
{
    Tov::StationUtils::RemoveListener(mStation, inListener);
}

} // namespace TestSupport
