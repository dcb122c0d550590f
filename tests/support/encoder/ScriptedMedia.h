#pragma once

#include "Vantry/Encoder.h"
#include "Vantry/ExportWriter.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

/// The scripted format's previews and writer: plain, quick and observable.
namespace TestSupport {

/// Frames of one colour (BGRA): the source's size from the sequence, the output's from the encoder's width and
/// height. Each request is answered at once, on the calling thread.
class ScriptedPreviewRenderer final : public Tov::UnknownImpl<Vantry::IPreviewRenderer>
{
public:
    ScriptedPreviewRenderer(Tov::InterfaceRef<Vantry::IEncoder> inEncoder, bool inOutput);

    kesmediatypes::Rect GetBounds() override;
    kesmediatypes::FrameRate GetFrameRate() override;
    kesmediatypes::PixelAspectRatio GetPixelAspectRatio() override;
    kesmediatypes::TickTime GetDuration() override;
    void RequestFrame(const kesmediatypes::TickTime& inTime, Vantry::FrameCompletion inCompletion, bool) override;

    /// Blue, green, red, alpha of every pixel: (0, 0, 255, 255) for the source, (255, 0, 0, 255) for the output.
    static constexpr std::uint32_t kSourceColour = 0xFFFF0000; // in memory: 00 00 FF FF
    static constexpr std::uint32_t kOutputColour = 0xFF0000FF; // in memory: FF 00 00 FF

private:
    Tov::InterfaceRef<Vantry::IEncoder> mEncoder;
    bool mOutput;
};

/// A report of the writer as an encoder host posts it (Vantry::OperationProgressMessage): a description, empty for
/// none, and a known progress. The writer goes on once the report was seen: when shown answers true on the writer's
/// thread, or after ten seconds.
struct ScriptedReport {
    std::u16string description;
    float progress = 0;
    std::function<bool()> shown;
};

/// Writes a small text file on a worker thread: progress 0.5 then 1 through the callback, or the reports one after
/// the other, then Tov::OperationCompleteMessage posted to its listeners. With a failure scripted, StartExport
/// gives it.
class ScriptedExportWriter final : public Tov::UnknownImpl<Vantry::IExportWriter>
{
public:
    explicit ScriptedExportWriter(Tov::Result inStartResult, std::vector<ScriptedReport> inReports = {});
    ~ScriptedExportWriter() override;

    Tov::Result GetOutputFiles(const std::u16string& inPath, std::vector<std::u16string>& outFiles) override;
    Tov::Result StartExport(const std::u16string& inPath, kesmediatypes::TickTime inIn,
                            kesmediatypes::TickTime inOut) override;
    void SetRange(kesmediatypes::TickTime inIn, kesmediatypes::TickTime inOut) override;
    void StopExport(bool inCancel) override;
    Tov::Result GetResult() override { return mResult; }
    /// Its scripted failures carry a code alone.
    std::u16string GetErrorText() override { return {}; }
    void AddListener(Tov::Listener* inListener) override;
    void RemoveListener(Tov::Listener* inListener) override;
    Tov::Result SetEncoder(const Tov::UnknownRef& inEncoderObject, std::uint32_t, std::uint32_t) override;
    void SetOutputPath(const std::u16string& inPath) override { mOutputPath = inPath; }
    void SetXMP(const Corv::BinaryData& inPacket) override { mXMP = inPacket; }
    void SetMetadataExportTemplate(const std::u16string&) override {}
    void SetMetadataRulesTemplate(const std::u16string&) override {}
    void SetXMPExportOptions(std::uint32_t) override {}
    void SetSourceStartTime(kesmediatypes::TickTime) override {}
    void SetDropFrame(bool) override {}
    void SetUsePreviews(bool) override {}
    void SetMaximumRenderQuality(bool) override {}
    void SetTimeInterpolation(std::uint32_t) override {}
    void SetStartTimecode(kesmediatypes::TickTime) override {}
    void SetProgressCallback(Vantry::ExportProgressCallback inCallback) override { mProgress = std::move(inCallback); }
    void SetPostProcessor(const Tov::UnknownRef&) override {}
    void SetHostFlag(bool) override {}
    void SetHostValue(std::int64_t) override {}

    Tov::InterfaceRef<Vantry::IEncoder> GetEncoder() const { return mEncoder; }
    const Corv::BinaryData& GetXMP() const { return mXMP; }

private:
    void Report();

    Tov::Result mStartResult;
    std::vector<ScriptedReport> mReports;
    std::atomic<bool> mStopping{false};
    std::atomic<Tov::Result> mResult{Tov::kResult_OK};
    Tov::StationID mStation;
    std::thread mWorker;
    Tov::InterfaceRef<Vantry::IEncoder> mEncoder;
    Vantry::ExportProgressCallback mProgress;
    std::u16string mOutputPath;
    std::u16string mWrittenPath;
    Corv::BinaryData mXMP;
    kesmediatypes::TickTime mIn;
    kesmediatypes::TickTime mOut;
};

} // namespace TestSupport
