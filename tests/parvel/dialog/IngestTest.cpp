/*
 * Puts a settings view into ingest mode against a scripted host and checks what it shows, signals
 * and refuses. The fixture registers one object both as the source of the ingest view and as the
 * ingest settings, and InitUI then takes the view from it. From there control runs both ways: a
 * click on the host's check box comes back as the panel's settings-changed signal, and a click on
 * Save shows a message that depends on the destinations the test has set. Registration has to come
 * before InitUI, because the view is made there.
 */
#include "DialogTestSupport.h"

#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "parvel/SettingsView.h"

#include "kesui/controls/Buttons.h"

#include <boost/smart_ptr/make_shared.hpp>

namespace {

using namespace DialogTestSupport;
using Orvo::IngestGlue::IngestDestinations;
using UITestSupport::AnswerNextModal;

/// The host's ingest services, scripted: a view with one check box, and destinations the test sets.
struct ScriptedIngest : Orvo::IngestGlue::IIngestUI, Orvo::IngestGlue::IIngestSettings {
    kesui::ui::UI_NodeRef CreateIngestView(std::function<void()> inChanged) override
    {
        auto view = kesui::ui::MakeNode<kesui::ui::UI_SubView>();
        view->SetID("IngestView");
        auto box = kesui::ui::MakeNode<kesui::controls::UI_Checkbox>();
        box->SetID("CopyFiles");
        box->SetText(u"Copy files");
        box->UI_SetLocalRectF({10, 10, 120, 14});
        // Passes on the finishing phase alone, so one click on the box calls inChanged once
        // however many phases it reports.
        box->NotifyWhenChangedInteractively([inChanged](const kesui::controls::UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) inChanged();
        });
        view->ChildPushBack(box);
        ++viewsMade;
        return view;
    }
    void DetachIngestView(kesui::ui::UI_Node*) override {}
    // Accepts whatever the view holds, so the scripted view itself gives no reason to refuse.
    bool ValidateIngestView(kesui::ui::UI_Node*) override { return true; }
    void CommitIngestView(kesui::ui::UI_Node*) override { ++commits; }
    void SetIngestSettings(const Vantry::IngestSettings&) override {}
    void GetIngestSettings(kesui::ui::UI_Node*, Vantry::IngestSettings&, Tov::InterfaceRef<Vantry::IPreset>&,
                           Tov::InterfaceRef<Pell::IExporterModule>&) override
    {
    }
    IngestDestinations GetDestinations(kesui::ui::UI_Node*) override { return destinations; }

    // Handed out as it stands at each call, so a test can change it between clicks and keep the
    // same panel.
    IngestDestinations destinations;
    int viewsMade = 0;
    int commits = 0;
};

class IngestTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        OrvoUI::SetIngestUIObject(mIngest);
        OrvoUI::SetIngestSettingsObject(mIngest);
    }
    // The registrations are held outside the fixture, so they are emptied here; otherwise a later
    // test would still find this host.
    void TearDown() override
    {
        OrvoUI::SetIngestUIObject({});
        OrvoUI::SetIngestSettingsObject({});
        DialogTest::TearDown();
    }

    // Shared by both registrations and the test. Each test gets a new fixture, so viewsMade starts
    // at 0.
    boost::shared_ptr<ScriptedIngest> mIngest = boost::make_shared<ScriptedIngest>();
    TestSupport::ScopedScriptedModule mModule;
};

/// In ingest mode the host's view takes the tab area, the render options and the size go, and a change in the
/// host's view counts as a settings change.
TEST_F(IngestTest, TheHostsViewTakesTheTabArea)
{
    const auto window = UITestSupport::MakeShownRoot(470, 700);
    const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
    window->ChildPushBack(panel);
    panel->UI_SetLocalRectF(window->UI_GetBoundsF());
    panel->InitUI(nullptr, mModule.GetModule(), nullptr, std::make_unique<Orvo::ParvelCallbacks>(), true, true, true);
    int fired = 0;
    // Connected after InitUI, so signals raised while the panel is built are not counted.
    panel->GetSettingsChangedSignal().connect([&] { ++fired; });
    EXPECT_EQ(mIngest->viewsMade, 1);
    auto* view = panel->FindNodeByID("IngestView");
    ASSERT_NE(view, nullptr);
    // The scripted view sets no size of its own, so this height comes from the panel's layout.
    EXPECT_GT(view->UI_GetLocalRectF().height, 100);
    for (const char* gone : {"MaximumRenderQuality", "EstimatedFileSizeLabel", "Metadata", "Format", "OutputName"})
        EXPECT_EQ(panel->FindNodeByID(gone), nullptr) << gone;
    UITestSupport::Click(*panel->FindNodeByID("CopyFiles"));
    EXPECT_EQ(fired, 1);
}

/// Save Preset in ingest mode checks the destinations first and names each problem once, line by line.
TEST_F(IngestTest, DestinationsAreCheckedBeforeAPresetIsSaved)
{
    struct Case {
        IngestDestinations destinations;
        std::u16string text;
    };
    // With both kinds enabled and neither given a path, the third case has two destinations at
    // fault but expects the path message once.
    const Case cases[] = {
        {{}, u"Please select at least one copy or transcode destination.\n"},
        {{.mTranscodeEnabled = true}, u"Please choose a destination path for enabled destinations.\n"},
        {{.mCopyEnabled = true, .mTranscodeEnabled = true},
         u"Please choose a destination path for enabled destinations.\n"},
    };
    const auto window = UITestSupport::MakeShownRoot(470, 700);
    const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
    window->ChildPushBack(panel);
    panel->UI_SetLocalRectF(window->UI_GetBoundsF());
    panel->InitUI(nullptr, mModule.GetModule(), nullptr, std::make_unique<Orvo::ParvelCallbacks>(), true, true, true);
    for (const Case& test : cases) {
        mIngest->destinations = test.destinations;
        std::u16string shown;
        // Set up before the click, which opens the box. If no box came, shown would stay empty and
        // match none of the texts.
        AnswerBox([&](QWidget& inBox) {
            shown = BoxText(inBox);
            ClickIn(inBox, "OK");
        });
        UITestSupport::Click(*panel->FindNodeByID("Save"));
        EXPECT_EQ(shown, test.text);
    }
}

} // namespace
