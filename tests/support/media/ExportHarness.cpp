/*
 * Runs one export of a media file, from the source to the written files, with the encoder and
 * writer that the Vantry host supplies. The constructor builds a chain in which each link needs
 * the one before: sequence and module, then encoder, then writer. The setters change the encoder,
 * Start hands the range to both and launches, and WaitForEnd runs posted work until the listener
 * has seen the end. Results come back through fields that the listener and the progress callback
 * fill.
 */
#include "ExportHarness.h"

#include "TestSupport.h"

#include "OrvoFFmpeg/MediaPlatform.h"
#include "Pell/ExportEvents.h"
#include "Tov/Operation.h"
#include "Vantry/EncoderUtils.h"
#include "Vantry/Preset.h"
#include "Vantry/PresetManager.h"
#include "kescore/String.h"

namespace MediaSupport {

using kesmediatypes::TickTime;

class ExportHarness::Listener : public Tov::Listener
{
public:
    explicit Listener(ExportHarness& inHarness) : mHarness(inHarness) {}
    void HandleMessage(const Tov::Message& inMessage) override
    {
        if (inMessage.Is<Tov::OperationCompleteMessage>()) mHarness.mEnded = true;
        // Keeps the peak, so a late lower report changes nothing: 0.4, 0.7, 0.5 leaves 0.7. Start
        // does not reset it.
        if (const auto* progress = inMessage.As<Vantry::OperationProgressMessage>())
            mHarness.mPostedProgress = std::max(mHarness.mPostedProgress, progress->GetProgress());
        if (const auto* event = inMessage.As<Pell::ExportEventMessage>())
            if (event->GetType() == Pell::kExportEvent_Error) mHarness.mLastError = event->GetDetail();
    }

private:
    ExportHarness& mHarness;
};

ExportHarness::ExportHarness(const std::u16string& inSource, std::uint32_t inFileType, std::uint32_t inClassID)
    : mHost(Vantry::GetVantryHost()), mListener(std::make_unique<Listener>(*this))
{
    std::u16string error;
    if (Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(inSource, mSequence, &error)))
        ADD_FAILURE() << "no sequence: " << kescore::ToUTF8(error);
    if (Tov::Failed(mHost->FindExporterModule(mModule, inFileType, inClassID)))
        ADD_FAILURE() << "no module " << Tov::FourCCToString(inFileType) << " " << Tov::FourCCToString(inClassID);
    // Both lookups have reported by now, so one run shows a bad source and an unknown format
    // together. After an early return mWriter is null, and perhaps mEncoder too; the setters and
    // Start use them unchecked.
    if (!mSequence || !mModule) return;
    const Tov::UnknownRef media(mSequence->GetMedia());
    mHost->CreateEncoder(mEncoder, mSequence, media, mModule, u"", 0, false, {});
    if (!mEncoder) {
        ADD_FAILURE() << "no encoder";
        return;
    }
    Tov::StationUtils::AddListener(mEncoder->GetStationID(), mListener.get());
    std::uint32_t value = 0;
    mHost->CreateExportWriter(mWriter, media, media, mModule, u"", value, false, {});
    if (!mWriter) {
        ADD_FAILURE() << "no writer";
        return;
    }
    mWriter->AddListener(mListener.get());
    mWriter->SetEncoder(mEncoder->GetEncoderObject(), 0, 0);
    // The field is atomic, so the callback may come from another thread than the one that calls
    // LastProgress.
    mWriter->SetProgressCallback([this](float inProgress) { mLastProgress = inProgress; });
}

ExportHarness::~ExportHarness()
{
    if (mWriter) {
        mWriter->StopExport(true);
        mWriter->RemoveListener(mListener.get());
    }
    // The members still exist in the destructor's body, so messages already queued are delivered
    // here while the harness they may refer to is alive.
    TestSupport::RunPostedWork();
}

void ExportHarness::Set(const std::u16string& inID, const Corv::ParamData& inValue)
{
    const auto root = mEncoder->GetParamContainer();
    const auto param = root->GetParam(mEncoder->GetSelectedTarget())->GetChildren()->FindParam(inID);
    // A failed ASSERT leaves this function alone; the calling test goes on with the old value.
    ASSERT_TRUE(param) << kescore::ToUTF8(inID);
    ASSERT_TRUE(Corv::ExporterParams::EditorOf(param)->SetValue(Corv::AnyParamValue(inValue))) << kescore::ToUTF8(inID);
    std::u16string container;
    // The loop does not stop at the first match, so the outermost container wins: for a parameter
    // in group B inside group A, the encoder is told A. Without a container above it the name
    // stays empty.
    for (auto parent = param->GetParent(); parent; parent = parent->GetParent())
        if (parent->GetDataType() == Corv::kExParamType_Container) container = parent->GetIdentifier();
    bool refresh = false, full = false;
    mEncoder->ParamChanged(container, inID, &refresh, &full);
}

void ExportHarness::ApplyPreset(const std::u16string& inName)
{
    const auto manager = Vantry::InstantiatePresetManager(mModule, nullptr);
    ASSERT_TRUE(manager);
    for (const auto& preset : manager->GetSystemPresets())
        if (preset->GetName(false) == inName) {
            ASSERT_FALSE(Tov::Failed(mEncoder->ApplyPreset(preset, true, nullptr)));
            return;
        }
    ADD_FAILURE() << "no preset " << kescore::ToUTF8(inName);
}

void ExportHarness::SetCrop(int inLeft, int inTop, int inRight, int inBottom)
{
    const auto filters = mEncoder->GetStandardFilterSettings();
    filters->SetCropEnabled(true);
    filters->SetCropRect(inLeft, inTop, inRight, inBottom);
}

void ExportHarness::SetScaling(std::uint32_t inMode)
{
    mEncoder->GetStandardFilterSettings()->SetScalingMode(inMode);
}

void ExportHarness::Start(const std::u16string& inPath, double inIn, double inOut)
{
    // Clears what an earlier run left; otherwise WaitForEnd would return at once on the old end.
    mEnded = false;
    mLastError.clear();
    const TickTime in = TickTime::FromSeconds(inIn), out = TickTime::FromSeconds(inOut);
    mEncoder->SetExportRange(in, out);
    mWriter->SetRange(in, out);
    mWriter->SetOutputPath(inPath);
    mWriter->StartExport(inPath, in, out);
}

bool ExportHarness::WaitForEnd(double inSeconds)
{
    // Rounds up to whole seconds before the cast cuts the fraction: 0.5 becomes 1.499 and waits 1
    // second, 60 stays 60.
    return TestSupport::RunPostedWorkUntil([this] { return mEnded; },
                                           std::chrono::seconds(std::int64_t(inSeconds + 0.999)));
}

Tov::Result ExportHarness::Export(const std::u16string& inPath, double inIn, double inOut)
{
    Start(inPath, inIn, inOut);
    EXPECT_TRUE(WaitForEnd());
    // Delivers messages still queued behind the end, so that LastError and PostedProgress are up
    // to date when the caller looks. After a timeout the result is read all the same.
    TestSupport::RunPostedWork();
    return mWriter->GetResult();
}

std::vector<std::u16string> ExportHarness::OutputFiles(const std::u16string& inPath)
{
    std::vector<std::u16string> files;
    mWriter->GetOutputFiles(inPath, files);
    return files;
}

} // namespace MediaSupport
