// minimal-host: the least host of the export settings library, without a window. It makes the settings-dialog
// object, gives it a clip, an export range and an output file, reads the job back as a host does after the dialog,
// encodes it with the platform's writer and checks the file it wrote.
//
//     minimal-host CLIP OUTPUT.mp4

#include "parvel/Entry.h"
#include "parvel/IOrvoSettingsDlg.h"
#include "parvel/ParvelCallbacks.h"

#include "OrvoFFmpeg/MediaPlatform.h"
#include "Tov/ClassFactory.h"
#include "Tov/Operation.h"
#include "Vantry/VantryHost.h"
#include "kescore/String.h"
#include "kescore/Threads.h"

#include <cmath>
#include <cstdio>

/// The settings-dialog object of one job: H.264, the clip as its source, one second of it from half a second in,
/// written to inOutput. Empty when the settings could not be set up.
Tov::InterfaceRef<Orvo::IOrvoSettingsDlg> MakeJob(const Tov::InterfaceRef<Brn::ISequence>& inClip,
                                                  const std::u16string& inOutput)
{
    // One settings-dialog object per job, made through the class factory.
    const auto settings = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    Tov::InterfaceRef<Pell::IExporterModule> h264;
    Vantry::GetVantryHost()->FindExporterModule(h264, Tov::FourCC("H264"), Tov::FourCC("TWEQ"));
    if (!settings || settings->Init(nullptr, nullptr, h264, std::make_unique<Orvo::ParvelCallbacks>()) != 0) return {};

    // The clip is the source (kind 2); export one second of it from half a second in (range option 3, custom).
    using kesmediatypes::TickTime;
    const TickTime duration = inClip->GetDuration();
    settings->AddPreviewSource(Tov::UnknownRef(inClip->GetMedia()), inClip, inClip->GetTimeDisplay(),
                               kesmediatypes::kTime_Zero, duration, kesmediatypes::kTime_Zero, duration,
                               kesmediatypes::kTime_Zero, duration);
    settings->SetSourceKind(2);
    settings->SetExportRangeOption(0, 3);
    settings->SetExportRange(0, TickTime::FromSeconds(0.5), TickTime::FromSeconds(1.5));
    settings->SetOutputFilePath(inOutput, false);
    // A host would run settings->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact) here and read the same job.
    return settings;
}

namespace {

int Fail(const char* inWhat)
{
    std::fprintf(stderr, "minimal-host: %s\n", inWhat);
    return 1;
}

/// Hears the writer say that the export ended.
struct EndListener : Tov::Listener {
    void HandleMessage(const Tov::Message& inMessage) override
    {
        mEnded = mEnded || inMessage.Is<Tov::OperationCompleteMessage>();
    }
    bool mEnded = false;
};

/// Encodes the job that the settings object holds, waiting on this thread for the writer to finish.
Tov::Result Encode(Orvo::IOrvoSettingsDlg& inSettings, const Tov::InterfaceRef<Brn::ISequence>& inClip)
{
    std::uint32_t index = 0, option = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    Tov::InterfaceRef<Vantry::IPreset> settings;
    kesmediatypes::TickTime in, out;
    if (inSettings.GetCurrentPreset(index, type, settings) != 0 || inSettings.GetExportRange(0, option, in, out) != 0)
        return Tov::kResult_Failed;
    const std::u16string output = inSettings.GetOutputFilePath();

    const auto host = Vantry::GetVantryHost();
    Tov::InterfaceRef<Pell::IExporterModule> module;
    host->FindExporterModule(module, settings->GetFileType(), settings->GetClassID());
    const Tov::UnknownRef media(inClip->GetMedia());
    Tov::InterfaceRef<Vantry::IEncoder> encoder;
    Tov::InterfaceRef<Vantry::IExportWriter> writer;
    std::uint32_t value = 0;
    host->CreateEncoder(encoder, inClip, media, module, u"", 0, false, {});
    host->CreateExportWriter(writer, media, media, module, u"", value, false, {});
    if (!encoder || !writer || Tov::Failed(encoder->ApplyPreset(settings, true, nullptr))) return Tov::kResult_Failed;
    encoder->SetExportRange(in, out);
    encoder->SetOutputFilePath(output);
    writer->SetEncoder(encoder->GetEncoderObject(), 0, 0);

    EndListener listener;
    writer->AddListener(&listener);
    if (!Tov::Failed(writer->StartExport(output, in, out))) {
        auto& thread = kescore::threads::GetRegisteredMainThread();
        while (!listener.mEnded) {
            thread.WaitForWork(std::chrono::milliseconds(20));
            thread.RunPending();
        }
    }
    writer->RemoveListener(&listener);
    return writer->GetResult();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return Fail("usage: minimal-host CLIP OUTPUT.mp4");
    OrvoUI::Initialize();

    Tov::InterfaceRef<Brn::ISequence> clip;
    if (Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(kescore::ToUTF16(argv[1]), clip)))
        return Fail("cannot open the clip");

    const auto settings = MakeJob(clip, kescore::ToUTF16(argv[2]));
    if (!settings) return Fail("the export settings could not be set up");

    if (Tov::Failed(Encode(*settings, clip))) return Fail("the export failed");

    Tov::InterfaceRef<Brn::ISequence> written;
    if (Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(kescore::ToUTF16(argv[2]), written)))
        return Fail("the output does not open");
    const double seconds = double(written->GetDuration().GetTicks()) / kesmediatypes::kTicksPerSecond;
    std::printf("wrote %s: %.2f s\n", argv[2], seconds);
    OrvoUI::Terminate();
    return std::abs(seconds - 1.0) < 0.1 ? 0 : Fail("the output does not last one second");
}
