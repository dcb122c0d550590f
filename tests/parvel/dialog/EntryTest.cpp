#include "DialogTestSupport.h"

#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "parvel/SettingsView.h"

#include "Tov/ClassFactory.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"

namespace {

using namespace DialogTestSupport;
using UITestSupport::AnswerNextModal;

class EntryTest : public DialogTest
{
};

TEST_F(EntryTest, TheObjectAnswersItsInterfaceOnlyAndNeedsAModelForItsState)
{
    const auto object = Tov::CreateClassInstanceRef(OrvoUI::kOrvoParvelClassID);
    ASSERT_TRUE(object);
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(Tov::Guid::StringToGUID("11111111-2222-3333-4444-555555555555"), &other),
              Tov::kResult_NoInterface);
    EXPECT_EQ(other, nullptr);
    const auto dialog = object.Query<Orvo::IOrvoSettingsDlg>();
    ASSERT_TRUE(dialog);
    std::uint32_t state = 77;
    EXPECT_EQ(dialog->GetCommitState(state), 0u);
    EXPECT_EQ(state, 77u);
    EXPECT_EQ(dialog->SetExportRangeOption(0, 1), 0xA01500C8u);
    EXPECT_EQ(dialog->SetXMPData(nullptr, 0), 0xA01500C8u);
    EXPECT_EQ(dialog->SetSourceXMP({}), 0xA00F0001u);
    EXPECT_EQ(dialog->SetMatchSequence(false), 0u);
    EXPECT_EQ(dialog->GetDialog(), nullptr);
}

/// OnInit comes once, with the object, while the callbacks it was handed live.
TEST_F(EntryTest, OnInitReachesTheHostWithTheObject)
{
    struct Callbacks : Orvo::ParvelCallbacks {
        std::uint32_t OnInit(Tov::InterfaceRef<Orvo::IOrvoSettingsDlg> inDialog) override
        {
            ++*calls;
            *seen = inDialog.Get();
            return 0;
        }
        int* calls;
        Orvo::IOrvoSettingsDlg** seen;
    };
    TestSupport::ScopedScriptedModule module;
    int calls = 0;
    Orvo::IOrvoSettingsDlg* seen = nullptr;
    auto callbacks = std::make_unique<Callbacks>();
    callbacks->calls = &calls;
    callbacks->seen = &seen;
    const auto dialog = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    EXPECT_EQ(dialog->Init(nullptr, nullptr, module.GetModule(), std::move(callbacks)), 0u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, dialog.Get());
}

/// Match Sequence without a sequence preset says so and leaves the box off; with one it takes the preset.
TEST_F(EntryTest, MatchSequenceNeedsASequencePreset)
{
    TestSupport::ScopedScriptedModule module;
    const auto dialog =
        MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TestSupport::TempPath(u"o.tst"));
    std::u16string refusal;
    int boxAfter = -1;
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "MatchSequence"); });
    AnswerBox([&](QWidget& inBox) {
        refusal = BoxText(inBox);
        ClickIn(inBox, "OK");
        Later([&] {
            auto* box = dynamic_cast<kesui::controls::UI_Checkbox*>(
                UITestSupport::FindInWindow(*SettingsWindow(*dialog), "MatchSequence"));
            boxAfter = box ? box->GetValue() : -1;
            ClickIn(*SettingsWindow(*dialog), "Cancel");
        });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_EQ(refusal, u"Unable to load preset.");
    EXPECT_EQ(boxAfter, 0);

    std::uint32_t index = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    Tov::InterfaceRef<Vantry::IPreset> preset;
    dialog->GetCurrentPreset(index, type, preset);
    ASSERT_TRUE(preset);
    EXPECT_EQ(dialog->SetSequencePreset(preset), 0u);
    bool formatEnabled = true;
    AnswerNextModal([&](QWidget& inWindow) {
        ClickIn(inWindow, "MatchSequence");
        Later([&] {
            formatEnabled = UITestSupport::FindInWindow(*SettingsWindow(*dialog), "Format")->UI_IsEnabled();
            ClickIn(*SettingsWindow(*dialog), "Queue");
        });
    });
    EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 0u);
    EXPECT_FALSE(formatEnabled);
}

/// The embedded panel: settings changes fire the host's signal once until the host reads the preset again.
TEST_F(EntryTest, ThePanelSignalsChangesOnce)
{
    TestSupport::ScopedScriptedModule module;
    const auto window = UITestSupport::MakeShownRoot(470, 700);
    const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
    window->ChildPushBack(panel);
    panel->UI_SetLocalRectF(window->UI_GetBoundsF());
    panel->InitUI(nullptr, module.GetModule(), nullptr, std::make_unique<Orvo::ParvelCallbacks>(), true, true, false);
    int fired = 0;
    panel->GetSettingsChangedSignal().connect([&] { ++fired; });
    auto* quality = panel->FindNodeByID("MaximumRenderQuality");
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(panel->FindNodeByID("Export"), nullptr);
    EXPECT_EQ(panel->FindNodeByID("Queue"), nullptr);
    EXPECT_EQ(panel->FindNodeByID("Cancel"), nullptr);
    for (int i = 0; i < 3; ++i)
        UITestSupport::Click(*quality);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(panel->GetSettingsChanged());
    std::uint32_t index = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    Tov::InterfaceRef<Vantry::IPreset> preset;
    panel->GetCurrentPreset(index, type, preset);
    EXPECT_FALSE(panel->GetSettingsChanged());
    UITestSupport::Click(*quality);
    EXPECT_EQ(fired, 2);
}

/// A panel for the host's own exporter has neither source nor preset; it opens all the same.
TEST_F(EntryTest, ThePanelOpensForAHostsExporter)
{
    TestSupport::ScopedScriptedModule module;
    const auto window = UITestSupport::MakeShownRoot(470, 700);
    const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
    window->ChildPushBack(panel);
    EXPECT_NO_THROW(panel->InitUI(nullptr, module.GetModule(), Pell::CreateExporter(module.GetModule()),
                                  std::make_unique<Orvo::ParvelCallbacks>(), true, true, false));
    auto* comments = dynamic_cast<kesui::controls::UI_TextEdit*>(panel->FindNodeByID("Comments"));
    ASSERT_NE(comments, nullptr);
    EXPECT_EQ(comments->GetValue(), u"");
}

} // namespace
