/*
 * Runs one export on the calling thread and reports the outcome as text. RunHostJob finds the
 * exporter module through the preset, builds an encoder and then a writer around it, as each step
 * needs the one before. After StartExport it pumps the main thread's queue until the listener has
 * seen the completion message or gInterrupted is set. The reason for a failure comes from the
 * listener first, otherwise from the writer's result code.
 */
#include "HostJob.h"

#include "Pell/ExportEvents.h"
#include "Tov/Operation.h"
#include "Vantry/Encoder.h"
#include "Vantry/Results.h"
#include "Vantry/VantryHost.h"
#include "kescore/String.h"
#include "kescore/Threads.h"

#include <cstdio>
#include <thread>

std::atomic<bool> gInterrupted{false};

namespace {

class WriterListener : public Tov::Listener
{
public:
    void HandleMessage(const Tov::Message& inMessage) override
    {
        if (inMessage.Is<Tov::OperationCompleteMessage>()) mEnded = true;
        if (const auto* event = inMessage.As<Pell::ExportEventMessage>())
            if (event->GetType() == Pell::kExportEvent_Error) mError = kescore::ToUTF8(event->GetDetail());
    }
    // Set when the operation ends, whatever the outcome: success is judged by the writer's result.
    bool mEnded = false;
    std::string mError;
};

} // namespace

std::string RunHostJob(const HostJob& inJob)
{
    const auto host = Vantry::GetVantryHost();
    Tov::InterfaceRef<Pell::IExporterModule> module;
    host->FindExporterModule(module, inJob.settings->GetFileType(), inJob.settings->GetClassID());
    if (!module) return "The job's format is not available.";
    const Tov::UnknownRef media(inJob.sequence->GetMedia());
    Tov::InterfaceRef<Vantry::IEncoder> encoder;
    host->CreateEncoder(encoder, inJob.sequence, media, module, u"", 0, false, {});
    if (!encoder) return "No encoder for the job's format.";
    if (Tov::Failed(encoder->ApplyPreset(inJob.settings, true, nullptr))) return "The job's settings do not apply.";
    encoder->SetExportRange(inJob.in, inJob.out);
    encoder->SetOutputFilePath(inJob.output);

    WriterListener listener;
    Tov::StationUtils::AddListener(encoder->GetStationID(), &listener);
    Tov::InterfaceRef<Vantry::IExportWriter> writer;
    std::uint32_t value = 0;
    host->CreateExportWriter(writer, media, media, module, u"", value, false, {});
    if (!writer) return "No writer for the job's format.";
    writer->AddListener(&listener);
    writer->SetEncoder(encoder->GetEncoderObject(), 0, 0);
    writer->SetXMP(inJob.xmp);
    writer->SetXMPExportOptions(inJob.xmpOptions);
    writer->SetMetadataExportTemplate(inJob.exportTemplate);
    writer->SetMetadataRulesTemplate(inJob.rulesTemplate);
    std::atomic<int> shown{-1};
    writer->SetProgressCallback([&shown](float inProgress) {
        // Truncates to whole percents, so 0.419 gives 41. The exchange returns the percent shown
        // last, so the line is rewritten only on a change; starting at -1 lets 0% print too.
        const int percent = int(inProgress * 100);
        if (percent != shown.exchange(percent)) std::fprintf(stderr, "\rEncoding %3d%%", percent);
    });
    // Shared by the exits after StartExport: the listener is a local, so both registrations go
    // before it does. The newline closes the progress line that was being rewritten in place.
    const auto finish = [&] {
        writer->RemoveListener(&listener);
        Tov::StationUtils::RemoveListener(encoder->GetStationID(), &listener);
        std::fputc('\n', stderr);
    };
    auto& mainThread = kescore::threads::GetRegisteredMainThread();
    if (Tov::Failed(writer->StartExport(inJob.output, inJob.start, inJob.out))) {
        mainThread.RunPending(); // the writer's reason arrives as a posted message
        finish();
        return listener.mError.empty() ? kescore::ToUTF8(Vantry::ExportResultToErrorString(writer->GetResult()))
                                       : listener.mError;
    }
    while (!listener.mEnded) {
        if (gInterrupted) {
            // The flag stays set, which main turns into exit code 130.
            writer->StopExport(true);
            finish();
            return "Interrupted.";
        }
        // The wait is short because a signal only sets the flag and posts no work that would end
        // it.
        mainThread.WaitForWork(std::chrono::milliseconds(20));
        mainThread.RunPending();
    }
    // Messages queued behind the completion can still reach the listener before it is removed.
    mainThread.RunPending();
    const Tov::Result result = writer->GetResult();
    finish();
    if (!Tov::Failed(result)) return {};
    if (!listener.mError.empty()) return listener.mError;
    return kescore::ToUTF8(Vantry::ExportResultToErrorString(result));
}
