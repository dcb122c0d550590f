#include "DialogTestSupport.h"

#include "Exceptions.h"
#include "ResourceScope.h"
#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "parvel/SettingsView.h"

#include "Tov/Result.h"
#include "Vantry/EncoderUtils.h"
#include "Vantry/PresetManager.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"

#include <QFileDialog>
#include <QLineEdit>

namespace {

using namespace DialogTestSupport;
using kesmediatypes::TickTime;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;

class RunsTest : public DialogTest
{
};

/// How a first run ends with the settings taken: the button clicked, the elements hidden so that it is the one
/// that takes them, and what the host then reads.
struct AcceptedEnd {
    const char* button;
    std::vector<Orvo::DialogElement> hidden;
    std::uint32_t ended;
    std::uint32_t state;
};
const AcceptedEnd kAcceptedEnds[] = {
    {"Queue", {}, 0, Orvo::kCommitState_OK},
    {"OK", {Orvo::kDialogElement_ExportButton, Orvo::kDialogElement_QueueButton}, 0, Orvo::kCommitState_OK},
    {"Export", {}, 1, Orvo::kCommitState_Exported},
};

/// A job in a format that writes cue points, whose first run adds one at the start and ends as the case says.
DialogRef RunFirstWithAPoint(const AcceptedEnd& inEnd, const std::u16string& inOutput)
{
    const auto dialog = MakeDialog(RealFormat("FLVN", "ORVO"), ClipSequence(u"source.mp4"), inOutput);
    for (const auto element : inEnd.hidden)
        dialog->SetVisibleDialogElements(Orvo::DialogElementBit(element), false);
    AnswerNextModal([&inEnd](QWidget& inWindow) {
        ClickIn(inWindow, "AddCuePointBtn");
        ClickIn(inWindow, inEnd.button);
    });
    EXPECT_EQ(dialog->RunModal(nullptr, nullptr, 0), inEnd.ended);
    EXPECT_EQ(CommitState(*dialog), inEnd.state);
    return dialog;
}

std::vector<Vantry::CuePoint> Points(Orvo::IOrvoSettingsDlg& inDialog)
{
    std::vector<Vantry::CuePoint> points;
    inDialog.GetCuePointStore(points);
    return points;
}

/// Cancel takes back the steps of its own run: a point that an earlier run handed to the host stays, however that
/// run ended, and a point added in the cancelled run goes.
TEST_F(RunsTest, CancelTakesBackItsOwnRunOnly)
{
    int run = 0;
    for (const AcceptedEnd& end : kAcceptedEnds) {
        SCOPED_TRACE(end.button);
        const auto dialog =
            RunFirstWithAPoint(end, TempPath(u"cancel" + std::u16string(1, char16_t(u'0' + run++)) + u".flv"));
        const auto accepted = Points(*dialog);
        ASSERT_EQ(accepted.size(), 1u);

        ASSERT_EQ(dialog->SetSourcePreviewTime(0, TickTime::FromSeconds(0.5)), 0u);
        std::size_t addedInRun = 0;
        AnswerNextModal([&](QWidget& inWindow) {
            ClickIn(inWindow, "AddCuePointBtn");
            Later([&] {
                addedInRun = Points(*dialog).size();
                ClickIn(*SettingsWindow(*dialog), "Cancel");
            });
        });
        EXPECT_EQ(dialog->RunModal(nullptr, nullptr, 0), 1u);
        EXPECT_EQ(addedInRun, 2u);
        EXPECT_EQ(Points(*dialog), accepted);
        EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Cancelled);
    }
}

/// What Cancel leaves: the settings the user changed in the window, which the next run opens with.
TEST_F(RunsTest, CancelLeavesTheSettingsTheUserChanged)
{
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), TempPath(u"out.mp4"));
    const std::u16string renamed = TempPath(u"renamed.mp4");
    dialog->SetOutputNameChooser([&](kesui::ui::UI_Node*, std::u16string& outPath, const std::u16string&,
                                     Tov::InterfaceRef<Pell::IExporterModule>, bool& outExisted) {
        outPath = renamed;
        outExisted = false;
        return true;
    });
    const bool quality = dialog->GetUseMaximumRenderQuality();
    const auto presetName = [&] {
        std::uint32_t index = 0;
        Orvo::PresetType type = Orvo::kPresetType_None;
        Tov::InterfaceRef<Vantry::IPreset> preset;
        dialog->GetCurrentPreset(index, type, preset);
        return preset ? preset->GetName(true) : std::u16string();
    };
    const std::u16string openedWith = presetName();
    std::u16string chosenPreset;
    AnswerNextModal([&](QWidget& inWindow) {
        auto& presets = UITestSupport::NodeIn(inWindow, "Preset");
        UITestSupport::Click(presets);
        UITestSupport::KeyToFocus(Qt::Key_Escape);
        UITestSupport::Key(presets, Qt::Key_Down);
        ClickIn(inWindow, "Audio");
        ClickIn(inWindow, "MaximumRenderQuality");
        ClickIn(inWindow, "OutputName");
        Later([&] {
            chosenPreset = presetName();
            ClickIn(*SettingsWindow(*dialog), "Cancel");
        });
    });
    ASSERT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 1u);
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Cancelled);
    EXPECT_EQ(dialog->GetOutputFilePath(), renamed);
    EXPECT_EQ(dialog->GetUseMaximumRenderQuality(), !quality);
    int audio = -1;
    std::u16string shownPreset;
    AnswerNextModal([&](QWidget& inWindow) {
        audio = dynamic_cast<kesui::controls::UI_Checkbox&>(UITestSupport::NodeIn(inWindow, "Audio")).GetValue();
        const auto& presets = dynamic_cast<kesui::controls::UI_Popup&>(UITestSupport::NodeIn(inWindow, "Preset"));
        shownPreset = presets.GetItemText(std::size_t(presets.GetValue()));
        ClickIn(inWindow, "Cancel");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_NE(chosenPreset, openedWith);
    EXPECT_EQ(audio, kesui::controls::UI_Checkbox::kUnchecked);
    EXPECT_EQ(shownPreset, chosenPreset);
}

/// Every run lends the encoder host its folder and still-image choosers, a run after an accepted one too.
TEST_F(RunsTest, EveryRunLendsTheEncoderHostItsChoosers)
{
    const std::u16string folder = TempPath(u"");
    int run = 0;
    for (const AcceptedEnd& end : kAcceptedEnds) {
        SCOPED_TRACE(end.button);
        const auto dialog =
            RunFirstWithAPoint(end, TempPath(u"lend" + std::u16string(1, char16_t(u'0' + run++)) + u".flv"));
        std::u16string folderChosen = u"none asked";
        std::vector<QString> asked;
        AnswerNextModal([&](QWidget&) {
            Later([&] {
                folderChosen = Vantry::StandardFilterUtils::ChooseFolder(folder);
                Vantry::StandardFilterUtils::ChooseSingleStillImageFile();
                ClickIn(*SettingsWindow(*dialog), "Cancel");
            });
        });
        for (int chooser = 0; chooser < 2; ++chooser)
            AnswerNextModal([&](QWidget& inChooser) {
                asked.push_back(inChooser.windowTitle());
                qobject_cast<QFileDialog*>(&inChooser)->reject();
            });
        dialog->RunModal(nullptr, nullptr, 0);
        // A cancelled folder chooser keeps the folder it started in; without one the host hears nothing.
        EXPECT_EQ(folderChosen, folder);
        EXPECT_EQ(asked, (std::vector<QString>{"Select a Folder", "Select an image"}));
        EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    }
}

/// A second InitUI on a panel replaces its first job, whether that one was built or failed half-way: the panel
/// holds one set of settings, follows the new model, and gives back all it held when it goes.
TEST_F(RunsTest, ASecondInitUIReplacesTheFirstJob)
{
    struct Failing : Orvo::ParvelCallbacks {
        bool OnListNextEncodingFormat(Tov::InterfaceRef<Pell::IExporterModule>, bool&) override
        {
            throw Orvo::OrvoMessageException(u"no formats today");
        }
    };
    TestSupport::ScopedScriptedModule module;
    for (const bool firstFailed : {false, true}) {
        SCOPED_TRACE(firstFailed ? "after a failed InitUI" : "after a built one");
        int fired = 0, bodies = 0;
        {
            const auto window = UITestSupport::MakeShownRoot(470, 700);
            const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
            window->ChildPushBack(panel);
            panel->UI_SetLocalRectF(window->UI_GetBoundsF());
            Tov::SetLastError(0);
            std::unique_ptr<Orvo::ParvelCallbacks> first = std::make_unique<Orvo::ParvelCallbacks>();
            if (firstFailed) first = std::make_unique<Failing>();
            panel->InitUI(nullptr, module.GetModule(), nullptr, std::move(first), true, true, false);
            ASSERT_EQ(Tov::GetLastError() != 0, firstFailed);
            panel->InitUI(nullptr, module.GetModule(), nullptr, std::make_unique<Orvo::ParvelCallbacks>(), true, true,
                          false);
            panel->GetSettingsChangedSignal().connect([&] { ++fired; });
            std::function<void(kesui::ui::UI_Node&)> count = [&](kesui::ui::UI_Node& inNode) {
                if (inNode.GetID() == "SuperSettingsView") ++bodies;
                for (std::size_t i = 0; i < inNode.GetChildCount(); ++i)
                    count(*inNode.GetChild(i));
            };
            count(*panel);
            auto* quality = panel->FindNodeByID("MaximumRenderQuality");
            ASSERT_NE(quality, nullptr);
            UITestSupport::Click(*quality);
            window->ChildRemove(panel.get());
        }
        EXPECT_EQ(bodies, 1);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(OrvoUI::GetResourceManager(), nullptr);
        EXPECT_FALSE(OrvoUI::GetDefaultFont());
    }
}

/// Switching Match Sequence off goes back to the preset from before it was switched on, however often the host asked
/// for it and whatever the user edited meanwhile; a refused switch leaves the settings as they were.
TEST_F(RunsTest, MatchSequenceOffGoesBackToThePresetBeforeIt)
{
    const auto module = RealFormat("H264", "TWEQ");
    const auto system = Vantry::InstantiatePresetManager(module, nullptr)->GetSystemPresets();
    ASSERT_GE(system.size(), 2u);
    const struct {
        const char* road;
        int hostAsks;
        std::vector<std::string> clicks;
        Orvo::PresetType type;
    } cases[] = {
        {"asked for twice", 2, {"MatchSequence"}, Orvo::kPresetType_System},
        {"edited while on", 1, {"MaximumRenderQuality", "MatchSequence"}, Orvo::kPresetType_System},
        {"refused", 0, {"MaximumRenderQuality", "MatchSequence"}, Orvo::kPresetType_Custom},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.road);
        const auto dialog = MakeDialog(module, ClipSequence(u"source.mp4"), TempPath(u"out.mp4"));
        ASSERT_EQ(dialog->LoadPreset(Orvo::kPresetType_System, system[0]), 0u);
        if (test.hostAsks > 0) {
            ASSERT_EQ(dialog->SetSequencePreset(system[1]), 0u);
        }
        for (int i = 0; i < test.hostAsks; ++i)
            ASSERT_EQ(dialog->SetMatchSequence(true), 0u);
        AnswerNextModal([&](QWidget& inWindow) {
            for (const auto& click : test.clicks)
                ClickIn(inWindow, click);
            if (test.hostAsks > 0) Later([&] { ClickIn(*SettingsWindow(*dialog), "Queue"); });
        });
        if (test.hostAsks == 0)
            AnswerBox([&](QWidget& inBox) {
                EXPECT_EQ(BoxText(inBox), u"Unable to load preset.");
                ClickIn(inBox, "OK");
                Later([&] { ClickIn(*SettingsWindow(*dialog), "Queue"); });
            });
        EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact | Orvo::kDialogMode_AllowCustomPreset),
                  0u);
        std::uint32_t index = 0;
        Orvo::PresetType type = Orvo::kPresetType_None;
        Tov::InterfaceRef<Vantry::IPreset> preset;
        ASSERT_EQ(dialog->GetCurrentPreset(index, type, preset), 0u);
        EXPECT_EQ(type, test.type);
        if (test.type == Orvo::kPresetType_System) {
            EXPECT_EQ(preset->GetName(true), system[0]->GetName(true));
        } else {
            EXPECT_TRUE(dialog->GetUseMaximumRenderQuality());
        }
    }
}

} // namespace
