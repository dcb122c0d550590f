#include "DialogTestSupport.h"

#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "EditableStaticText.h"
#include "Tov/ClassFactory.h"
#include "Tov/PathUtils.h"
#include "Tov/Result.h"
#include "Vantry/PresetManager.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <cstdlib>

/// A host calls the settings-dialog object in whatever order suits it: before the model, before the first source
/// and after it. Each call does what the host asked or refuses with a code that the host can read back.

namespace {

using namespace DialogTestSupport;
using kesmediatypes::TickTime;
using UITestSupport::AnswerNextModal;

constexpr std::uint32_t kNoModel = 0xA01500C8;
constexpr std::uint32_t kOutOfRange = 0xA01501F4;
constexpr std::uint32_t kNullArgument = 0xA01501F6;

std::uint32_t LastError()
{
    return std::uint32_t(Tov::GetLastError());
}

TickTime Seconds(double inSeconds)
{
    return TickTime::FromSeconds(inSeconds);
}

DialogRef Initialised(const Tov::InterfaceRef<Pell::IExporterModule>& inFormat)
{
    auto dialog = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    EXPECT_EQ(dialog->Init(nullptr, nullptr, inFormat, std::make_unique<Orvo::ParvelCallbacks>()), 0u);
    return dialog;
}

void AddSource(Orvo::IOrvoSettingsDlg& inDialog, const Tov::InterfaceRef<Brn::ISequence>& inSequence)
{
    const TickTime duration = inSequence->GetDuration();
    ASSERT_EQ(inDialog.AddPreviewSource(Tov::UnknownRef(inSequence->GetMedia()), inSequence,
                                        inSequence->GetTimeDisplay(), kesmediatypes::kTime_Zero, duration,
                                        kesmediatypes::kTime_Zero, duration, kesmediatypes::kTime_Zero, duration),
              0u);
}

Tov::InterfaceRef<Vantry::IPreset> SystemPreset(const Tov::InterfaceRef<Pell::IExporterModule>& inFormat,
                                                const std::u16string& inName)
{
    for (const auto& preset : Vantry::InstantiatePresetManager(inFormat, nullptr)->GetSystemPresets())
        if (preset->GetName(true) == inName) return preset;
    ADD_FAILURE() << kescore::ToUTF8(inName);
    return {};
}

std::u16string CurrentPresetName(Orvo::IOrvoSettingsDlg& inDialog)
{
    std::uint32_t index = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    Tov::InterfaceRef<Vantry::IPreset> preset;
    if (inDialog.GetCurrentPreset(index, type, preset) != 0 || !preset) return u"(none)";
    return preset->GetName(true);
}

class HostCallsTest : public DialogTest
{
};

/// What the host set before the first source is what the settings are once the source came: the preset it loaded,
/// the sequence preset that Match Sequence takes, and an output path made unique with the format's own extension.
TEST_F(HostCallsTest, WhatTheHostSetBeforeTheFirstSourceHolds)
{
    const auto format = RealFormat("H264", "TWEQ");
    const auto sequence = ClipSequence(u"clip.mp4");
    const auto hd = SystemPreset(format, u"HD 720p");
    const struct {
        const char* call;
        std::function<std::uint32_t(Orvo::IOrvoSettingsDlg&)> set;
    } calls[] = {
        {"LoadPreset",
         [&](Orvo::IOrvoSettingsDlg& inDialog) { return inDialog.LoadPreset(Orvo::kPresetType_System, hd); }},
        {"SetMatchSequence",
         [&](Orvo::IOrvoSettingsDlg& inDialog) {
             EXPECT_EQ(inDialog.SetSequencePreset(hd), 0u);
             return inDialog.SetMatchSequence(true);
         }},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.call);
        const auto dialog = Initialised(format);
        EXPECT_EQ(call.set(*dialog), 0u);
        AddSource(*dialog, sequence);
        EXPECT_EQ(CurrentPresetName(*dialog), u"HD 720p");
    }

    // A path to be made unique is unique with the extension it is written with, whether the source came first or
    // not; a later path that the host gives as it is stays as it is.
    const std::u16string taken = TestSupport::TempPath(u"movie.mp4"), asked = TestSupport::TempPath(u"movie.mov");
    kescore::filesupport::File::Write(taken, "an earlier export");
    for (const bool sourceFirst : {false, true}) {
        SCOPED_TRACE(sourceFirst ? "source first" : "path first");
        const auto dialog = Initialised(format);
        if (sourceFirst) AddSource(*dialog, sequence);
        dialog->SetOutputFilePath(asked, true);
        if (!sourceFirst) AddSource(*dialog, sequence);
        const std::u16string path = dialog->GetOutputFilePath();
        EXPECT_NE(path, taken);
        EXPECT_EQ(Tov::PathUtils::GetExtensionPart(path), u".mp4");
        EXPECT_EQ(Tov::PathUtils::GetFullDirectoryPart(path), Tov::PathUtils::GetFullDirectoryPart(taken));
        EXPECT_FALSE(Tov::PathUtils::ExistsOnDisk(path)) << kescore::ToUTF8(path);
    }
    const auto dialog = Initialised(format);
    dialog->SetOutputFilePath(asked, true);
    dialog->SetOutputFilePath(asked, false);
    AddSource(*dialog, sequence);
    EXPECT_EQ(dialog->GetOutputFilePath(), taken);
}

/// Export, Output Name, the preset file commands, the render options and Metadata reach the encoder, which comes
/// with the first source: before it they are greyed, as Add Cue Point is; with a source they are there to use.
TEST_F(HostCallsTest, CommandsThatNeedASourceAreGreyedBeforeIt)
{
    const auto format = RealFormat("H264", "TWEQ");
    const char* const commands[] = {"Export",           "OutputName", "Open", "Save", "MaximumRenderQuality",
                                    "SetStartTimecode", "Metadata"};
    for (const bool withSource : {false, true}) {
        SCOPED_TRACE(withSource ? "with a source" : "before a source");
        const auto dialog = Initialised(format);
        if (withSource) AddSource(*dialog, ClipSequence(u"clip.mp4"));
        dialog->SetOutputFilePath(TestSupport::TempPath(u"later.mp4"), false);
        std::map<std::string, bool> enabled;
        AnswerNextModal([&](QWidget& inWindow) {
            for (const char* command : commands) {
                auto* node = UITestSupport::FindInWindow(inWindow, command);
                ASSERT_NE(node, nullptr) << command;
                enabled[command] = node->UI_IsEnabled();
            }
            ClickIn(inWindow, "Cancel");
        });
        EXPECT_EQ(dialog->RunModal(nullptr, nullptr, 0), 1u);
        for (const char* command : commands)
            EXPECT_EQ(enabled[command], withSource) << command;
        EXPECT_THAT(mCaught, testing::IsEmpty());
    }
}

/// Before the first source there is no encoder to validate or to ask whether it is ready: OK and Queue (OK's
/// stand-in) close the window with what the host and the user chose, and show no box.
TEST_F(HostCallsTest, AcceptingBeforeTheFirstSourceClosesTheWindow)
{
    const auto format = RealFormat("H264", "TWEQ");
    const struct {
        const char* accept;
        std::vector<Orvo::DialogElement> hidden;
    } cases[] = {{"Queue", {}}, {"OK", {Orvo::kDialogElement_ExportButton, Orvo::kDialogElement_QueueButton}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.accept);
        const auto dialog = Initialised(format);
        const std::u16string output = TestSupport::TempPath(u"unsourced.mp4");
        dialog->SetOutputFilePath(output, false);
        for (const auto element : test.hidden)
            dialog->SetVisibleDialogElements(Orvo::DialogElementBit(element), false);
        std::u16string shown;
        AnswerNextModal([&](QWidget& inWindow) { ClickIn(inWindow, test.accept); });
        // A box in its place is read and answered, and the window it stays over is cancelled.
        AnswerNextModal([&](QWidget& inBox) {
            shown = inBox.windowTitle().toStdU16String() + u": " + BoxText(inBox);
            inBox.close();
            Later([&] { ClickIn(*SettingsWindow(*dialog), "Cancel"); });
        });
        EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset), 0u);
        EXPECT_EQ(kescore::ToUTF8(shown), "");
        EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_OK);
        EXPECT_EQ(dialog->GetOutputFilePath(), output);
        EXPECT_FALSE(UITestSupport::AllModalsAnswered()) << "a box was shown";
    }
}

/// A value that a host cannot mean is refused with its code, kept as the last error, and changes nothing; the
/// calls around it still work.
TEST_F(HostCallsTest, AValueAHostCannotMeanIsRefusedAndKept)
{
    const std::u16string output = TestSupport::TempPath(u"four.mp4");
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"four.mp4", 4.0), output);
    ASSERT_EQ(dialog->SetExportRangeOption(0, 3), 0u);
    ASSERT_EQ(dialog->SetExportRange(0, Seconds(1), Seconds(3)), 0u);
    std::uint32_t option = 99;
    TickTime in, out;
    const struct {
        const char* call;
        std::function<std::uint32_t()> run;
        std::uint32_t code;
    } calls[] = {
        {"SetExportRangeOption(5, 3)", [&] { return dialog->SetExportRangeOption(5, 3); }, kOutOfRange},
        {"SetExportRangeOption(0, 7)", [&] { return dialog->SetExportRangeOption(0, 7); }, kOutOfRange},
        {"GetExportRange(7)", [&] { return dialog->GetExportRange(7, option, in, out); }, kOutOfRange},
        {"GetExportRangeOption(7)", [&] { return dialog->GetExportRangeOption(7, option); }, kOutOfRange},
        {"SetExportRange(3 s, 1 s)", [&] { return dialog->SetExportRange(0, Seconds(3), Seconds(1)); }, kOutOfRange},
        {"SetExportRange(2 s, 99 s)", [&] { return dialog->SetExportRange(0, Seconds(2), Seconds(99)); }, kOutOfRange},
        {"SetExportRange(-1 s, 2 s)", [&] { return dialog->SetExportRange(0, Seconds(-1), Seconds(2)); }, kOutOfRange},
        {"SetDefaultSource(3)", [&] { return dialog->SetDefaultSource(3); }, kOutOfRange},
        {"SetXMPData(nullptr, 5)", [&] { return dialog->SetXMPData(nullptr, 5); }, kNullArgument},
        {"SetMatchSequence(true)", [&] { return dialog->SetMatchSequence(true); }, 0xA01501C4},
        {"QueryInterface",
         [&] {
             void* other = nullptr;
             return std::uint32_t(
                 dialog->QueryInterface(Tov::Guid::StringToGUID("11111111-2222-3333-4444-555555555555"), &other));
         },
         0xA00A0001},
        {"SetOutputFilePath(\"\")",
         [&] {
             dialog->SetOutputFilePath(u"", false);
             return LastError();
         },
         kNullArgument},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.call);
        Tov::SetLastError(0);
        EXPECT_EQ(call.run(), call.code);
        EXPECT_EQ(LastError(), call.code);
        ASSERT_EQ(dialog->GetExportRange(0, option, in, out), 0u);
        EXPECT_EQ(option, 3u);
        EXPECT_EQ(in, Seconds(1));
        EXPECT_EQ(out, Seconds(3));
        EXPECT_EQ(dialog->GetOutputFilePath(), output);
    }
    // The whole clip is a range a host may mean.
    EXPECT_EQ(dialog->SetExportRange(0, kesmediatypes::kTime_Zero, Seconds(4)), 0u);
    EXPECT_EQ(dialog->SetDefaultSource(0), 0u);
}

/// Before an initialisation made the model, and before the first source, what needs them is refused with a code
/// that no host reads as success, and the code is kept.
TEST_F(HostCallsTest, CallsMadeTooEarlyAreRefused)
{
    const auto bare = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    std::uint32_t option = 99, index = 0;
    TickTime in = Seconds(7), out = Seconds(8);
    Orvo::PresetType type = Orvo::kPresetType_None;
    Tov::InterfaceRef<Vantry::IPreset> preset;
    const auto sourceless = Initialised(RealFormat("H264", "TWEQ"));
    const struct {
        const char* call;
        std::function<std::uint32_t()> run;
        std::uint32_t answer, code;
    } calls[] = {
        {"RunModal", [&] { return bare->RunModal(nullptr, nullptr, 0); }, 2, kNoModel},
        {"GetCommitState",
         [&] {
             std::uint32_t state = 0;
             EXPECT_EQ(bare->GetCommitState(state), Orvo::kCommitState_Cancelled);
             return state;
         },
         Orvo::kCommitState_Cancelled, kNoModel},
        {"GetCurrentPreset", [&] { return bare->GetCurrentPreset(index, type, preset); }, kNoModel, kNoModel},
        {"SetExportRangeOption", [&] { return bare->SetExportRangeOption(0, 1); }, kNoModel, kNoModel},
        {"SetXMPData", [&] { return bare->SetXMPData(nullptr, 0); }, kNoModel, kNoModel},
        {"SetExportRange before a source", [&] { return sourceless->SetExportRange(0, Seconds(1), Seconds(2)); },
         kOutOfRange, kOutOfRange},
        {"GetExportRange before a source", [&] { return sourceless->GetExportRange(0, option, in, out); }, kOutOfRange,
         kOutOfRange},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.call);
        Tov::SetLastError(0);
        EXPECT_EQ(call.run(), call.answer);
        EXPECT_EQ(LastError(), call.code);
    }
    EXPECT_EQ(option, 99u);
    EXPECT_EQ(in, Seconds(7));
}

/// A host without the user-interface framework can make and configure a job; running the dialog then says why it
/// cannot, in place of ending the process.
TEST(HostCallsWithoutUI, RunModalAnswersAnErrorWithoutTheFramework)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            OrvoUI::Initialize();
            TestSupport::ScopedScriptedModule module;
            const auto dialog = Initialised(module.GetModule());
            Tov::SetLastError(0);
            const std::uint32_t ended = dialog->RunModal(nullptr, nullptr, 0);
            const std::uint32_t error = LastError();
            std::fprintf(stderr, "ended %u error 0x%08X\n", ended, error);
            std::exit(ended == 2 && error == 0xA015022C ? 0 : 1);
        },
        testing::ExitedWithCode(0), "ended 2 error 0xA015022C");
}

// A format chosen before the first source gives the window an encoder, and with it a cue-point store: a cue point
// added then takes a new time typed into its row, with no source to bound it.
TEST_F(HostCallsTest, ACuePointBeforeTheFirstSourceTakesATypedTime)
{
    const auto dialog = Initialised(RealFormat("AVIV", "????"));
    dialog->SetOutputFilePath(TestSupport::TempPath(u"cues.avi"), false);
    AnswerNextModal([&](QWidget& inWindow) {
        UITestSupport::ChooseFromKeyboard(inWindow, "Format", QStringLiteral("H.264"));
        TestSupport::RunPostedWork();
        auto* const add = UITestSupport::FindInWindow(inWindow, "AddCuePointBtn");
        ASSERT_TRUE(add && add->UI_IsEnabled());
        UITestSupport::Click(*add);
        auto* const time =
            dynamic_cast<OrvoUI::EditableStaticText*>(UITestSupport::FindInWindow(inWindow, "CuePointTime"));
        ASSERT_NE(time, nullptr);
        UITestSupport::Click(*time);
        ASSERT_NE(time->GetEditor(), nullptr);
        UITestSupport::Type(*time->GetEditor(), "00;00;02;00");
        UITestSupport::Key(*time->GetEditor(), Qt::Key_Return);
        TestSupport::RunPostedWork();
        ClickIn(inWindow, "Queue");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset);
    EXPECT_THAT(mCaught, testing::IsEmpty());
    std::vector<Vantry::CuePoint> points;
    dialog->GetCuePointStore(points);
    ASSERT_EQ(points.size(), 1u);
    // Two seconds in frames of the drop-frame time code the field shows.
    EXPECT_NEAR(double(points[0].mTime.GetTicks()) / kesmediatypes::kTicksPerSecond, 2.0, 0.01);
}

} // namespace
