/*
 * Tests encoders, their factory, the multiplexer and the export writer against a scripted format
 * whose answers each test sets. A ScopedScriptedModule is set up first, MakeTestEncoder then
 * builds an encoder on it, and the checks compare what the encoder reports with what the module
 * was told to say. IntOf and SetInt go through the encoder's selected target. The last test
 * follows a whole export, from preview frame to finished file.
 */
#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "Tov/ClassFactory.h"
#include "Tov/Operation.h"
#include "Vantry/Multiplexer.h"
#include "Vantry/VantryHost.h"
#include "kescore/FileSupport.h"

#include <gtest/gtest.h>

using namespace TestSupport;
namespace P = ScriptedParams;

namespace {

// Reads from whichever target is selected at the time, so the same id can give another value after
// SelectTarget.
int IntOf(Vantry::IEncoder& inEncoder, const char16_t* inID)
{
    return Corv::ExporterParams::GetValueAs<int>(Vantry::FindTargetParam(inEncoder, inID));
}

// Writes through the parameter's editor, again in the selected target.
void SetInt(Vantry::IEncoder& inEncoder, const char16_t* inID, int inValue)
{
    Corv::ExporterParams::EditorOf(Vantry::FindTargetParam(inEncoder, inID))->SetValue(Corv::ParamValue<int>(inValue));
}

} // namespace

TEST(EncoderFactory, IsOneObjectThatListsTheRegisteredModulesThemselves)
{
    ScopedScriptedModule first;
    ScopedScriptedModule second({.mName = u"Other", .mFileType = Tov::FourCC("OTHR")});
    const auto host = Tov::CreateClassInstanceRef<Vantry::IVantryHost>(Vantry::kEncoderFactoryClassID);
    ASSERT_TRUE(host);
    // Asking twice by class id must give the same object, since the registered modules are shared
    // through it.
    EXPECT_EQ(host, Tov::CreateClassInstanceRef<Vantry::IVantryHost>(Vantry::kEncoderFactoryClassID));
    std::vector<Tov::InterfaceRef<Pell::IExporterModule>> modules;
    host->GetExporterModules(modules);
    // Compares references, so the list must hold the registered objects themselves, in the order
    // they were registered.
    EXPECT_EQ(modules, (std::vector{first.GetModule(), second.GetModule()}));
    Tov::InterfaceRef<Pell::IExporterModule> found;
    EXPECT_EQ(host->FindExporterModule(found, Tov::FourCC("OTHR"), Tov::FourCC("SCPT")), 0);
    EXPECT_EQ(found, second.GetModule());
    EXPECT_LT(host->FindExporterModule(found, Tov::FourCC("NONE"), Tov::FourCC("SCPT")), 0);
    // The variable still held the second module from the search before; a failed search has to
    // clear it.
    EXPECT_FALSE(found);
}

TEST(EncoderFactory, MakesNoEncoderForAModuleItDoesNotKnow)
{
    // Created directly and never registered, so the host has no record of it.
    Tov::InterfaceRef<Pell::IExporterModule> stray(Tov::MakeRef<ScriptedExporterModule>().Get());
    Tov::InterfaceRef<Vantry::IEncoder> encoder;
    EXPECT_LT(Vantry::GetVantryHost()->CreateEncoder(encoder, {}, {}, stray, {}, 0, false, {}), 0);
    EXPECT_FALSE(encoder);
}

TEST(Encoder, StartsWithTheFormatsDefaultsAndTargets)
{
    ScopedScriptedModule module({.mTargetCount = 2});
    const auto encoder = MakeTestEncoder(module.GetModule());
    ASSERT_TRUE(encoder);
    const auto root = encoder->GetParamContainer();
    // The container has one entry per target. Indexes start at 0 but display names at 1, so entry
    // 1 is "Target 2".
    ASSERT_EQ(root->GetCount(), 2u);
    EXPECT_EQ(root->GetParam(1)->GetDisplayName(), u"Target 2");
    EXPECT_EQ(IntOf(*encoder, P::kVideoWidth), 1920);
    Tov::InterfaceRef<Corv::IExporterParamList> system;
    encoder->GetSystemTargetList(system);
    EXPECT_EQ(system->GetCount(), 2u);
    EXPECT_EQ(encoder->GetFilterGroupList()->GetParam(0)->GetIdentifier(), Vantry::kFiltersParamsMultiGroup);
    EXPECT_EQ(encoder->GetFileExtension(), u"tst");
    // An invalid time stands for no start timecode, which keeps it apart from a timecode of zero.
    EXPECT_EQ(encoder->GetStartTimecode(), kesmediatypes::kTime_Invalid);

    SetInt(*encoder, P::kVideoWidth, 640);
    encoder->SelectTarget(1);
    // The width of 640 went to target 0; target 1 keeps its own default.
    EXPECT_EQ(IntOf(*encoder, P::kVideoWidth), 1920);
    // Valid indexes are 0 and 1, so this request is ignored and target 1 stays selected.
    encoder->SelectTarget(2);
    EXPECT_EQ(encoder->GetSelectedTarget(), 1u);
}

TEST(Encoder, HandsOutTheFormatsChangeRecordsOnce)
{
    ScopedScriptedModule module;
    // Scripts the format's answer to a codec change: two changed parameters, with the width as a
    // child record beneath the first.
    module->ScriptChange(P::kVideoCodec,
                         {.mChanged = {P::kVideoBitrate, P::kKeyframes}, .mChildren = {P::kVideoWidth}});
    module->ScriptChange(P::kAudioCodec, {.mChanged = {P::kAudioRate}, .mWholeChange = true, .mFullUpdate = true});
    const auto encoder = MakeTestEncoder(module.GetModule());

    bool refresh = false, full = false;
    encoder->ParamChanged(P::kVideoTab, P::kVideoCodec, &refresh, &full);
    EXPECT_TRUE(refresh);
    EXPECT_FALSE(full);
    Vantry::ParamChangeRecords records;
    encoder->GetChangedParams(P::kVideoTab, records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->GetParam()->GetIdentifier(), P::kVideoBitrate);
    ASSERT_EQ(records[0]->GetChildRecords().size(), 1u);
    EXPECT_EQ(records[0]->GetChildRecords()[0]->GetParam()->GetIdentifier(), P::kVideoWidth);
    EXPECT_FALSE(records[1]->IsWholeChange());
    // The first call took the records away. The vector still holds two from that call, so this
    // also shows that it is emptied, not appended to.
    encoder->GetChangedParams(P::kVideoTab, records);
    EXPECT_TRUE(records.empty());

    // Reset by hand because ParamChanged does not clear flags when it has nothing to report.
    refresh = full = false;
    encoder->ParamChanged(P::kAudioTab, P::kAudioCodec, &refresh, &full);
    EXPECT_TRUE(full);
    encoder->GetChangedParams(P::kAudioTab, records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]->IsWholeChange());

    // A change of something that is no parameter asks the format nothing and leaves the flags alone.
    module->ClearChangedLog();
    // Both flags start false, so a ParamChanged that set either of them for this unknown name
    // would be noticed.
    refresh = full = false;
    encoder->ParamChanged(P::kVideoTab, u"CropSettingsChanged", &refresh, &full);
    EXPECT_FALSE(refresh || full);
    EXPECT_TRUE(module->GetChangedLog().empty());
    // The title is a real parameter without a scripted change: the format is asked, as the log
    // shows, but no refresh follows.
    encoder->ParamChanged(P::kVideoTab, P::kTitle, &refresh, &full);
    EXPECT_FALSE(refresh);
    EXPECT_EQ(module->GetChangedLog(), std::vector<std::u16string>{P::kTitle});
}

TEST(Encoder, MatchesTheSource)
{
    // The aspect is declared as fixed to the source, so it counts as matching without being
    // switched on.
    ScopedScriptedModule module({.mTraits = {.mMatchSourceFixedParams = {P::kVideoAspect}}});
    const auto sequence = MakeTestSequence({.mFrameRect = {0, 0, 1280, 720}});
    const auto encoder = MakeTestEncoder(module.GetModule(), Tov::InterfaceRef<Brn::ISequence>(sequence.Get()));
    EXPECT_TRUE(encoder->IsMatchSourceSupported());
    EXPECT_TRUE(encoder->CanParamMatchSource(P::kVideoWidth));
    EXPECT_FALSE(encoder->CanParamMatchSource(P::kTitle));
    EXPECT_FALSE(encoder->IsParamMatchingSource(P::kVideoWidth));

    EXPECT_TRUE(encoder->SetParamMatchingSource(P::kVideoWidth, true));
    // Switching on copies the value at once: the default of 1920 becomes the sequence's 1280.
    EXPECT_EQ(IntOf(*encoder, P::kVideoWidth), 1280);
    Vantry::ParamChangeRecords records;
    // The new value has to be reported as a change, so that a view showing the old width can
    // update.
    encoder->GetChangedParams(P::kVideoWidth, records);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0]->GetParam()->GetIdentifier(), P::kVideoWidth);
    // The return value says whether anything changed, and the width is matching already.
    EXPECT_FALSE(encoder->SetParamMatchingSource(P::kVideoWidth, true));

    auto info = Brn::SequenceInfo{.mFrameRect = {0, 0, 960, 540}, .mDuration = kesmediatypes::kTime_OneSecond};
    sequence->SetInfo(info);
    // The encoder is told of the new size by this call, after the sequence has it.
    encoder->OnSequenceChanged();
    EXPECT_EQ(IntOf(*encoder, P::kVideoWidth), 960);
    // The height was never set to match, so it keeps its default of 1080 instead of taking 540.
    EXPECT_EQ(IntOf(*encoder, P::kVideoHeight), 1080);

    EXPECT_TRUE(encoder->SetParamMatchingSource(P::kVideoWidth, false));
    EXPECT_FALSE(encoder->IsParamMatchingSource(P::kVideoWidth));
    EXPECT_TRUE(encoder->IsParamMatchSourceFixed(P::kVideoAspect));
    EXPECT_TRUE(encoder->IsParamMatchingSource(P::kVideoAspect));
    // A fixed parameter cannot be released from the source, so the request is refused.
    EXPECT_FALSE(encoder->SetParamMatchingSource(P::kVideoAspect, false));
}

TEST(Encoder, OffersOnlyTheMediaOfItsFormat)
{
    ScopedScriptedModule module({.mHasAudio = false});
    const auto encoder = MakeTestEncoder(module.GetModule());
    EXPECT_FALSE(encoder->CanExportAudio());
    EXPECT_FALSE(encoder->GetExportAudio());
    // The format has no audio, so asking for it has no effect.
    encoder->SetExportAudio(true, true);
    EXPECT_FALSE(encoder->GetExportAudio());
    encoder->SetExportVideo(false, true);
    // With video off and no audio in the format, nothing is left to export.
    EXPECT_FALSE(encoder->QueryExportFlag());
    EXPECT_EQ(encoder->GetTimeDisplay(), kesmediatypes::kTimeDisplay_2997NonDropTimecode);
    encoder->SetExportVideo(true, true);
    // Set once video is back on; it turns the 29.97 display from non-drop to drop-frame timecode.
    encoder->SetDropFrame(true);
    EXPECT_EQ(encoder->GetTimeDisplay(), kesmediatypes::kTimeDisplay_2997DropTimecode);
}

TEST(Encoder, KeepsCropAndTheFiveScalingModes)
{
    ScopedScriptedModule module;
    const auto encoder = MakeTestEncoder(module.GetModule());
    const auto filter = encoder->GetStandardFilterSettings();
    // The valid modes have a gap at 4, so a plain upper bound would not be enough to check them.
    for (const std::uint32_t mode : {0u, 1u, 2u, 3u, 5u}) {
        filter->SetScalingMode(mode);
        EXPECT_EQ(filter->GetScalingMode(), mode);
    }
    filter->SetScalingMode(4);
    // The rejected mode leaves the 5 from the last pass of the loop in place.
    EXPECT_EQ(filter->GetScalingMode(), 5u);
    filter->SetCropEnabled(true);
    filter->SetCropRect(10, -3, 20, 30);
    std::int32_t l, t, r, b;
    filter->GetCropRect(l, t, r, b);
    // The negative top edge is raised to 0 and the other three edges are kept.
    EXPECT_EQ(std::vector({l, t, r, b}), std::vector({10, 0, 20, 30}));
}

TEST(Encoder, EditsAnExportersSettingsInPlace)
{
    ScopedScriptedModule module;
    const auto exporter = Pell::CreateExporter(module.GetModule());
    // Set before the encoder exists, to show that it takes over the exporter's flags instead of
    // starting from defaults.
    exporter->SetExportFlags(true, false);
    Tov::InterfaceRef<Vantry::IEncoder> encoder;
    ASSERT_EQ(Vantry::GetVantryHost()->CreateEncoderForExporter(encoder, {}, exporter, {}, 0), 0);
    EXPECT_FALSE(encoder->GetExportAudio());
    Tov::InterfaceRef<Pell::IExporterSettings> snapshot;
    // Cloned before the edit, so the snapshot keeps the width of 1920.
    exporter->GetSettings()->Clone(snapshot, 0);
    SetInt(*encoder, P::kVideoWidth, 640);
    // The edit shows in the exporter without any step to commit it, because both work on the same
    // settings.
    EXPECT_EQ(Corv::ExporterParams::GetValueAs<int>(exporter->GetSettings()->GetParams()->FindParam(P::kVideoWidth)),
              640);
    exporter->SetSettings(snapshot, 0);
    // SetSettings replaced the settings underneath the encoder, so it has to look them up again
    // and not hold on to the old parameters.
    EXPECT_EQ(IntOf(*encoder, P::kVideoWidth), 1920);
}

TEST(Encoder, AsksTheFormatForValidityAndReadiness)
{
    ScopedScriptedModule module;
    const auto encoder = MakeTestEncoder(module.GetModule());
    std::u16string text;
    EXPECT_EQ(encoder->ValidateSettings(text), 0);
    // The format's code and text must reach the caller unchanged.
    module->SetValidation(-5, u"Too wide");
    module->SetReady(false);
    EXPECT_EQ(encoder->ValidateSettings(text), -5);
    EXPECT_EQ(text, u"Too wide");
    EXPECT_FALSE(encoder->IsReady());
    Vantry::EncoderSummary summary;
    encoder->GetSummary(summary);
    // The summary is built from the current values even though validation fails and the format is
    // not ready.
    EXPECT_EQ(summary.mVideo, u"1920x1080 (1), 29.97 fps");
    EXPECT_EQ(summary.mAudio, u"48000 Hz");
    Vantry::OutputVideoInfo video;
    ASSERT_TRUE(encoder->GetOutputVideoInfo(0, video));
    EXPECT_EQ(std::tuple(video.mWidth, video.mHeight, video.mFrameRate, video.mBitRate),
              std::tuple(1920, 1080, kesmediatypes::kFrameRate_VideoNTSC, 10000u));
    EXPECT_FALSE(encoder->GetOutputVideoInfo(1, video));
}

TEST(Multiplexer, GivesAPostEncodeObjectWithJobs)
{
    const auto multiplexer = Tov::CreateClassInstanceRef<Vantry::IMultiplexer>(Vantry::kMultiplexerClassID);
    ASSERT_TRUE(multiplexer);
    const auto jobs = multiplexer->GetPostProcessObject().Query<Vantry::IPostProcessJobList>();
    ASSERT_TRUE(jobs);
    // Repeated calls must give the same object, or jobs added through one reference would be
    // missing from the next.
    EXPECT_EQ(multiplexer->GetPostProcessObject(), multiplexer->GetPostProcessObject());
    EXPECT_EQ(jobs->GetJobCount(), 0u);
    // An index past the end gives a null reference, not an exception.
    EXPECT_FALSE(jobs->GetJob(0));
    MessageRecorder recorder(jobs->GetStationID());
    jobs->RemoveAllJobs();
    // Clearing a list that is already empty still sends the message.
    EXPECT_EQ(recorder.TakeNames(), std::vector<std::string>{"PostProcessInitializedMessage"});
}

TEST(ScriptedFormat, RendersPreviewsAndWritesThroughTheHostsWriter)
{
    ScopedScriptedModule module;
    const auto encoder = MakeTestEncoder(module.GetModule());
    // A small size that differs from the source, so the two renderers' bounds below cannot be
    // confused.
    SetInt(*encoder, P::kVideoWidth, 64);
    SetInt(*encoder, P::kVideoHeight, 32);
    const auto output = encoder->GetOutputRenderer();
    ASSERT_TRUE(output);
    Tov::InterfaceRef<Corv::IVideoFrame> frame;
    output->RequestFrame(
        kesmediatypes::kTime_OneSecond,
        [&](const kesmediatypes::TickTime&, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame) { frame = inFrame; },
        false);
    // Checked without running posted work, so the callback must have been called before
    // RequestFrame returned.
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetBounds(), (kesmediatypes::Rect{0, 0, 64, 32}));
    EXPECT_EQ(encoder->GetSourceRenderer()->GetBounds(), (kesmediatypes::Rect{0, 0, 1920, 1080}));

    std::uint32_t value = 0;
    Tov::InterfaceRef<Vantry::IExportWriter> writer;
    ASSERT_EQ(Vantry::GetVantryHost()->CreateExportWriter(writer, {}, {}, module.GetModule(), {}, value, false, {}), 0);
    ASSERT_EQ(writer->SetEncoder(encoder->GetEncoderObject(), 0, 0), 0);
    std::vector<float> progress;
    writer->SetProgressCallback([&](float inProgress) { progress.push_back(inProgress); });
    struct Completion : Tov::Listener {
        bool mDone = false;
        void HandleMessage(const Tov::Message& inMessage) override
        {
            // Once set, the flag stays set whatever messages follow.
            mDone = mDone || inMessage.Is<Tov::OperationCompleteMessage>();
        }
    } completion;
    // Added before the export starts so that the completion message cannot be missed.
    writer->AddListener(&completion);
    const auto path = TempPath(u"out.tst");
    ASSERT_EQ(writer->StartExport(path, kesmediatypes::kTime_Zero, kesmediatypes::kTime_OneSecond), 0);
    // The export moves forward through posted work, so the test has to run that work until
    // completion is heard.
    ASSERT_TRUE(RunPostedWorkUntil([&] { return completion.mDone; }));
    // The listener is a local declared after the writer and is destroyed before it, so it is taken
    // off the writer first.
    writer->RemoveListener(&completion);
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(writer->GetResult(), 0);
    EXPECT_TRUE(kescore::filesupport::File::Exists(path));

    // Makes the next start fail. The failure has to show both in StartExport's return value and in
    // GetResult afterwards.
    module->SetWriterStartResult(Tov::kResult_Failed);
    Vantry::GetVantryHost()->CreateExportWriter(writer, {}, {}, module.GetModule(), {}, value, false, {});
    writer->SetEncoder(encoder->GetEncoderObject(), 0, 0);
    EXPECT_LT(writer->StartExport(path, kesmediatypes::kTime_Zero, kesmediatypes::kTime_OneSecond), 0);
    EXPECT_LT(writer->GetResult(), 0);
}
