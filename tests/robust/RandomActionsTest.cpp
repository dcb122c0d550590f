#include "DialogJudge.h"
#include "RandomUser.h"

#include "AdvancedSettingsPaneView.h"
#include "CuePointsView.h"
#include "DialogTestSupport.h"
#include "RealMedia.h"
#include "ResourceScope.h"

#include "kescore/String.h"
#include "kesui/skribo/Skribo.h"
#include "kesui/ui/Application.h"
#include "parvel/SettingsView.h"

#include "Tov/ClassFactory.h"
#include "Vantry/PresetManager.h"

#include <QApplication>
#include <QEventLoop>

#include <iostream>

namespace {

using namespace DialogTestSupport;
using kesmediatypes::TickTime;
using TestSupport::TempPath;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kActions = 800;
#else
constexpr int kActions = 2000;
#endif

struct Format {
    char fileType[5];
    char classID[5];
    const char16_t* extension;
};

const Format kFormats[] = {{"H264", "TWEQ", u".mp4"}, {"FLVN", "ORVO", u".flv"}, {"AVIV", "????", u".avi"},
                           {"MooV", "ORVQ", u".mov"}, {"WAVE", "ORVW", u".wav"}, {"wmv_", "ORV_", u".wmv"}};

const std::uint32_t kModes[] = {Orvo::kDialogMode_Compact, 0, Orvo::kDialogMode_AllowCustomPreset,
                                Orvo::kDialogMode_NoPresets};

class RandomActionsTest : public DialogTest
{
protected:
    /// An error that reaches the event loop is a finding of the user's, told once for each text with the actions
    /// that led to it.
    void Watch(RandomUser::User& inUser)
    {
        kesui::ui::SetExceptionReporter([&inUser](const char16_t* inText) {
            inUser.Report({"event loop '" + kescore::ToUTF8(inText) + "': an error reached it"});
        });
    }
    void Report(const RandomUser::User& inUser, std::uint64_t inSeed)
    {
        if (HasFailure())
            std::cout << "Replay with PARVEL_RANDOM_SEED=" << inSeed << "; the last actions were:\n"
                      << inUser.RecentActions();
    }
};

/// Runs until the user has spent the window's part of the budget and closed every modal window.
void RunUntilSpent(const RandomUser::User& inUser)
{
    while (inUser.Acting() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

/// A settings object that has its format and its output but no source yet.
DialogRef MakeDialogBeforeItsSource(const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                    const std::u16string& inOutput)
{
    auto dialog = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    if (!dialog) return dialog;
    EXPECT_EQ(dialog->Init(nullptr, nullptr, inModule, std::make_unique<Orvo::ParvelCallbacks>()), 0u);
    dialog->SetOutputFilePath(inOutput, false);
    return dialog;
}

/// What a host may set between two runs of one settings object: a preset, the output, the range, the preview time.
void CallHostSetters(RandomUser::User& inUser, Orvo::IOrvoSettingsDlg& inDialog,
                     const Tov::InterfaceRef<Pell::IExporterModule>& inModule, const std::u16string& inOutput)
{
    auto& random = inUser.Random();
    const auto tick = [&](double inSeconds) {
        return TickTime(std::int64_t(inSeconds * kesmediatypes::kTicksPerSecond));
    };
    if (random() % 2) {
        const auto system = Vantry::InstantiatePresetManager(inModule, nullptr)->GetSystemPresets();
        if (!system.empty()) {
            const auto& preset = system[random() % system.size()];
            inUser.Note("the host loads the preset " + kescore::ToUTF8(preset->GetName(true)));
            inDialog.LoadPreset(Orvo::kPresetType_System, preset);
        }
    }
    if (random() % 2) {
        const bool unique = random() % 2;
        inUser.Note("the host sets the output " + kescore::ToUTF8(inOutput) + (unique ? ", made unique" : ""));
        inDialog.SetOutputFilePath(inOutput, unique);
    }
    if (random() % 2) {
        const double in = double(random() % 50) / 100, out = in + double(random() % 50 + 1) / 100;
        inUser.Note("the host sets the range " + std::to_string(in) + " to " + std::to_string(out) + " s");
        inDialog.SetExportRange(0, tick(in), tick(out));
    }
    if (random() % 2) {
        const double at = double(random() % 100) / 100;
        inUser.Note("the host sets the preview time " + std::to_string(at) + " s");
        inDialog.SetSourcePreviewTime(0, tick(at));
    }
}

// The whole dialog, opening after opening: a random format and dialog mode, then whatever the user does, which
// ends each opening with OK, Queue, Export, Cancel or the close box, sometimes with an export under way. Some
// openings run one settings object a second and a third time, with the host's setters called between; some open
// before the first source; some have the embedded panel on the same format beside them. At every pause the user
// compares what the window shows with the model and the encoder, and after every opening what the host reads back
// with what the run started with or ended on.
TEST_F(RandomActionsTest, TheSettingsDialogWithstandsARandomUser)
{
    const std::uint64_t seed = RandomUser::RunSeed();
    std::cout << "PARVEL_RANDOM_SEED=" << seed << std::endl;
    RandomUser::User user(seed, RandomUser::RunLength(kActions));
    RandomUser::DialogJudge judge;
    user.SetWatcher(&judge);
    Watch(user);
    const auto sequence = ClipSequence(u"source.mp4");
    int opening = 0, runs = 0;
    std::string origin;
    DialogRef dialog;
    Tov::InterfaceRef<Pell::IExporterModule> module;
    // A finding does not end the run: each kind is reported once, and the run goes on to find the others.
    while (user.Remaining() > 0) {
        const std::u16string name = u"out-" + kescore::ToUTF16(std::to_string(++opening));
        const int road = int(user.Random()() % 10);
        std::string scene;
        const std::uint32_t mode = kModes[user.Random()() % std::size(kModes)];
        if (dialog && runs < 3 && road < 3) {
            ++runs;
            scene = "run " + std::to_string(runs) + " of " + origin + ", in mode " + std::to_string(mode);
            user.Note(scene);
            CallHostSetters(user, *dialog, module, TempPath(name + u".mp4"));
        } else {
            const Format& format = kFormats[user.Random()() % std::size(kFormats)];
            module = RealFormat(format.fileType, format.classID);
            const std::u16string output = TempPath(name + format.extension);
            runs = 1;
            origin =
                "the object of opening " + std::to_string(opening) + (road == 3 ? ", opened before its source" : "");
            if (road == 3) {
                scene = "the dialog before its source on " + std::string(format.fileType) + " in mode " +
                        std::to_string(mode);
                user.Note("open " + scene);
                dialog = MakeDialogBeforeItsSource(module, output);
            } else {
                scene = "the dialog on " + std::string(format.fileType) + " in mode " + std::to_string(mode);
                user.Note("open " + scene);
                dialog = MakeDialog(module, sequence, output);
            }
        }
        ASSERT_TRUE(dialog);
        user.SetScene("opening " + std::to_string(opening) + ", " + scene);
        std::unique_ptr<OrvoUI::ResourceScopeUser> scope;
        boost::intrusive_ptr<kesui::ui::OS_Window> panelWindow;
        if (road == 4) {
            // The embedded panel on the same format, worked a little first, stays shown beside the modal run.
            user.Note("open the embedded panel beside the dialog");
            user.SetScene("opening " + std::to_string(opening) + ", " + scene + ", with the embedded panel beside it");
            scope = std::make_unique<OrvoUI::ResourceScopeUser>();
            panelWindow = UITestSupport::MakeShownRoot(470, 700);
            const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
            panelWindow->ChildPushBack(panel);
            panel->UI_SetLocalRectF(panelWindow->UI_GetBoundsF());
            panel->InitUI(nullptr, module, nullptr, std::make_unique<Orvo::ParvelCallbacks>(), true, true, false);
            user.StartOn(*panelWindow->GetPeer(), 60);
            RunUntilSpent(user);
        }
        // A format with targets gets a choice of them now and then.
        const int audience = int(user.Random()() % 6) - 3;
        if (audience >= 0)
            user.Note("the window gets the format's other system audiences when it is up, and audience " +
                      std::to_string(audience) + " is chosen");
        judge.BeginOpening(*dialog, audience);
        user.Start();
        const auto result = dialog->RunModal(nullptr, nullptr, mode);
        EXPECT_LE(result, 1u) << "an error escaped the dialog";
        std::vector<std::string> findings;
        judge.EndOpening(findings);
        user.Report(findings);
        if (panelWindow) {
            user.StartOn(*panelWindow->GetPeer(), 30);
            RunUntilSpent(user);
            panelWindow->ChildRemove(panelWindow->GetChild(0));
        }
    }
    Report(user, seed);
}

// Before its first source a settings object has no frame for the Source tab to crop, and the tab is not shown; a
// format chosen then whose Custom settings hold a crop brings that crop to the encoder alone. The judge finds no
// disagreement there: the tab takes the encoder's crop once a source gives it a frame.
TEST_F(RandomActionsTest, TheJudgeLeavesTheCropOfAWindowWithoutASourceAlone)
{
    const auto earlier = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"earlier.mp4"), TempPath(u"earlier.mp4"));
    UITestSupport::AnswerNextModal([](QWidget& inWindow) {
        auto* const toggle = UITestSupport::FindInWindow(inWindow, "CropToggle");
        auto* const bottom = UITestSupport::FindInWindow(inWindow, "CropBottom");
        ASSERT_TRUE(toggle && bottom);
        UITestSupport::Click(*toggle);
        TypeNumber(*bottom, "40");
        ClickIn(inWindow, "Queue");
    });
    earlier->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset);

    const auto dialog = MakeDialogBeforeItsSource(RealFormat("AVIV", "????"), TempPath(u"later.avi"));
    RandomUser::DialogJudge judge;
    std::vector<std::string> findings;
    UITestSupport::AnswerNextModal([&](QWidget& inWindow) {
        UITestSupport::ChooseFromKeyboard(inWindow, "Format", QStringLiteral("H.264"));
        UITestSupport::ChooseFromKeyboard(inWindow, "Preset", QStringLiteral("Custom"));
        TestSupport::RunPostedWork();
        judge.OnPause(inWindow, findings);
        ClickIn(inWindow, "Cancel");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset);
    EXPECT_THAT(findings, testing::IsEmpty());
}

// The preview pane and the cue points over a real clip, in a window of their own: crop, zoom, the timeline's
// playhead and range, and the cue-point list, with frames decoding on workers while the user goes on.
TEST_F(RandomActionsTest, ThePreviewAndTheCuePointsWithstandARandomUser)
{
    const std::uint64_t seed = RandomUser::RunSeed();
    std::cout << "PARVEL_RANDOM_SEED=" << seed << std::endl;
    RandomUser::User user(seed, RandomUser::RunLength(kActions) / 2);
    RandomUser::DialogJudge judge;
    user.SetWatcher(&judge);
    Watch(user);
    const auto clip = MediaSupport::MakeClip(u"source.mp4", {.seconds = 2.0});
    while (user.Remaining() > 0) {
        // A new pane now and then: one goes while its frames are still being made.
        const bool flv = user.Random()() % 2;
        user.Note(std::string("open the pane on ") + (flv ? "FLV" : "H.264"));
        user.SetScene(user.LastNote());
        auto model =
            flv ? RealMedia::MakeModel(clip, Tov::FourCC("FLVN"), Tov::FourCC("ORVO")) : RealMedia::MakeModel(clip);
        ASSERT_TRUE(model);
        OrvoUI::ResourceScopeUser scope;
        auto root = UITestSupport::MakeShownRoot(1200, 800);
        auto pane = kesui::ui::MakeNode<OrvoUI::AdvancedSettingsPaneView>(root.get(), model, false);
        root->ChildPushBack(pane);
        pane->InitUI();
        pane->UI_SetLocalRectF({0, 0, 800, 800});
        auto cues = kesui::ui::MakeNode<OrvoUI::CuePointsView>(&kesui::skribo::GetDefaultSupplier(), model);
        root->ChildPushBack(cues);
        cues->UI_SetLocalRectF({800, 0, 400, 800});
        judge.SetPaneModel(model);
        user.StartOn(*root->GetPeer(), 150);
        RunUntilSpent(user);
        root->ChildRemove(cues.get());
        root->ChildRemove(pane.get());
    }
    Report(user, seed);
}

} // namespace
