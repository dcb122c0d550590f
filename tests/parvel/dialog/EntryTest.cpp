/*
 * Drives the settings dialog object and its embeddable panel through the calls a host makes, and
 * checks result codes, preset type, window titles and the written file. RunModal blocks until its
 * window closes, so a test registers its answers first, in the order the windows come up; the
 * answers store what they see in locals, which are checked once RunModal has returned. Callbacks
 * are moved into the object under test, so they report through pointers to locals or throw an
 * exception stored in them beforehand. RunModal is expected to give 0 after Queue, 1 after Cancel
 * and 2 after an error.
 */
#include "DialogTestSupport.h"

#include "Exceptions.h"
#include "ModelSupport.h"
#include "ResourceScope.h"
#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "parvel/SettingsView.h"

#include "Tov/ClassFactory.h"
#include "Tov/Result.h"
#include "kescore/FileSupport.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/MultiColumnTree.h"
#include "kesui/controls/Text.h"

namespace {

using namespace DialogTestSupport;
using UITestSupport::AnswerNextModal;

class EntryTest : public DialogTest
{
};

// Works on an object fresh from the class factory, with no Init, so the result codes below belong
// to the state before any module or source is known.
TEST_F(EntryTest, TheObjectAnswersItsInterfaceOnlyAndNeedsAModelForItsState)
{
    const auto object = Tov::CreateClassInstanceRef(OrvoUI::kOrvoParvelClassID);
    ASSERT_TRUE(object);
    // Starts as a non-null value, so the null expected afterwards can only come from
    // QueryInterface writing to it when it refuses the interface.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(Tov::Guid::StringToGUID("11111111-2222-3333-4444-555555555555"), &other),
              Tov::kResult_NoInterface);
    EXPECT_EQ(other, nullptr);
    const auto dialog = object.Query<Orvo::IOrvoSettingsDlg>();
    ASSERT_TRUE(dialog);
    // Setters that need the model answer with an error code instead of failing on its absence, and
    // SetSourceXMP has a code of its own. Switching Match Sequence off succeeds even so, and
    // GetDialog gives null.
    EXPECT_EQ(dialog->SetExportRangeOption(0, 1), 0xA01500C8u);
    EXPECT_EQ(dialog->SetXMPData(nullptr, 0), 0xA01500C8u);
    EXPECT_EQ(dialog->SetSourceXMP({}), 0xA00F0001u);
    EXPECT_EQ(dialog->SetMatchSequence(false), 0u);
    EXPECT_EQ(dialog->GetDialog(), nullptr);
}

/// A failure of the library during an initialisation becomes its result, the host still hears OnInit, and the
/// resources the dialogs need are held only by an object that was initialised.
TEST_F(EntryTest, AnInitialisationTurnsTheLibrarysFailuresIntoItsResult)
{
    // Throws from inside Init, which asks the callbacks about formats on its way, and counts
    // OnInit to show that it is still called after such a failure.
    struct Failing : Orvo::ParvelCallbacks {
        bool OnListNextEncodingFormat(Tov::InterfaceRef<Pell::IExporterModule>, bool&) override
        {
            // Rethrowing a null exception_ptr is undefined behaviour, so the case without a
            // failure has to skip it.
            if (failure) std::rethrow_exception(failure);
            return true;
        }
        std::uint32_t OnInit(Tov::InterfaceRef<Orvo::IOrvoSettingsDlg>) override
        {
            ++*inits;
            return 0;
        }
        std::exception_ptr failure;
        int* inits = nullptr;
    };
    // OrvoVRException passes its own code through as the result; the other two exception types
    // carry none here and each maps to a fixed code. The null entry is the case where Init
    // succeeds.
    const struct {
        std::exception_ptr failure;
        std::uint32_t result;
    } cases[] = {{nullptr, 0},
                 {std::make_exception_ptr(Orvo::OrvoVRException(0xA0150190)), 0xA0150190},
                 {std::make_exception_ptr(Orvo::OrvoNullArgumentException()), 0xA01501F6},
                 {std::make_exception_ptr(Orvo::OrvoMessageException(u"no")), 0xA0150226}};
    TestSupport::ScopedScriptedModule module;
    for (const auto& test : cases) {
        // Declared outside the inner block so that it outlives the dialog, whose callbacks hold
        // its address.
        int inits = 0;
        auto callbacks = std::make_unique<Failing>();
        callbacks->failure = test.failure;
        callbacks->inits = &inits;
        {
            // The inner block ends the dialog's life. Inside it the resource manager exists only
            // if Init returned 0; after it the manager must be gone in every case, which also
            // gives the next case a clean start.
            const auto dialog = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
            EXPECT_EQ(dialog->Init(nullptr, nullptr, module.GetModule(), std::move(callbacks)), test.result);
            EXPECT_EQ(inits, 1);
            EXPECT_EQ(OrvoUI::GetResourceManager() != nullptr, test.result == 0) << test.result;
        }
        EXPECT_EQ(OrvoUI::GetResourceManager(), nullptr) << test.result;
    }
}

/// After a run, a further change of the previewed sequence makes the settings Custom; a preset the encoder refuses
/// gives way to the format's recommended one. A run keeps the title of the initialisation unless given another.
TEST_F(EntryTest, SequenceChangesAndRefusedPresetsReachTheSettings)
{
    // The second module differs in its class ID, so a preset made by its encoder is one that the
    // first module's encoder refuses.
    TestSupport::ScopedScriptedModule module,
        other(TestSupport::ScriptedModuleOptions{.mClassID = Tov::FourCC("OTHR")});
    const auto sequence = TestSupport::MakeTestSequence();
    const auto dialog = MakeDialog(module.GetModule(), sequence, TestSupport::TempPath(u"o.tst"));
    // Reads the preset type afresh on each call; the index and the preset are required out
    // parameters and are dropped.
    const auto currentType = [&] {
        std::uint32_t index = 0;
        Orvo::PresetType type = Orvo::kPresetType_None;
        Tov::InterfaceRef<Vantry::IPreset> preset;
        dialog->GetCurrentPreset(index, type, preset);
        return type;
    };
    // Sends the change to the sequence's own station, the way the dialog hears of it. With flag 0
    // the preset type stays System; with flag 1 it becomes Custom, but only once a window has been
    // up.
    const auto changeSequence = [&](std::uint8_t inFlag) {
        Tov::StationUtils::BroadcastMessage(sequence->GetStationID(), Brn::SequenceChangedMessage(inFlag));
    };
    // Before any window there is nothing to follow the change.
    changeSequence(1);
    changeSequence(1);
    EXPECT_EQ(currentType(), Orvo::kPresetType_System);

    std::u16string titles[2];
    // Run 0 passes no title and must show the one from the initialisation; run 1 passes its own.
    // Both are cancelled, hence the result 1, and they also provide the window that the sequence
    // changes below depend on.
    for (int run = 0; run < 2; ++run) {
        AnswerNextModal([&, run](QWidget& inWindow) {
            titles[run] = inWindow.windowTitle().toStdU16String();
            ClickIn(inWindow, "Cancel");
        });
        EXPECT_EQ(dialog->RunModal(nullptr, run == 0 ? nullptr : u"Send to Review", Orvo::kDialogMode_Compact), 1u);
    }
    EXPECT_EQ(titles[0], u"Export Settings");
    EXPECT_EQ(titles[1], u"Send to Review");

    // Flag 0 goes first: were any message enough to make the settings Custom, this check would
    // fail before flag 1 is tried.
    changeSequence(0);
    EXPECT_EQ(currentType(), Orvo::kPresetType_System);
    changeSequence(1);
    EXPECT_EQ(currentType(), Orvo::kPresetType_Custom);

    // Builds a whole model on the other module only to get a preset from its encoder.
    const auto foreign = TestSupport::MakeModel(other.GetModule());
    TestSupport::AddTestSource(*foreign);
    Tov::InterfaceRef<Vantry::IPreset> refused;
    foreign->GetEncoder()->CreatePreset(refused);
    // LoadPreset still answers 0 for the refused preset. The type was Custom before and None was
    // passed in, so System afterwards shows that the recommended preset was loaded instead.
    EXPECT_EQ(dialog->LoadPreset(Orvo::kPresetType_None, refused), 0u);
    EXPECT_EQ(currentType(), Orvo::kPresetType_System);
}

/// OnInit comes once, with the object, while the callbacks it was handed live.
TEST_F(EntryTest, OnInitReachesTheHostWithTheObject)
{
    // Writes through both pointers without a check, so they have to be set before the object is
    // handed to Init.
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
    // A raw pointer used for its identity only: it takes no reference, so it has no influence on
    // how long the dialog lives.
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
    // Stays -1 if the answer never runs or the node is not a checkbox, so the 0 expected below
    // really means a box that is off.
    int boxAfter = -1;
    // This click brings up the refusal box on top of the settings window, which is why a second
    // answer is registered before RunModal.
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "MatchSequence"); });
    AnswerBox([&](QWidget& inBox) {
        refusal = BoxText(inBox);
        ClickIn(inBox, "OK");
        // The refusal box is still up when its answer runs, since ClickIn only acts once the event
        // loop is reached again. Reading the checkbox and pressing Cancel therefore wait until
        // that box has closed.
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

    // Borrows the dialog's current preset as the sequence preset, because any preset that this
    // module accepts will do.
    std::uint32_t index = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    Tov::InterfaceRef<Vantry::IPreset> preset;
    dialog->GetCurrentPreset(index, type, preset);
    ASSERT_TRUE(preset);
    EXPECT_EQ(dialog->SetSequencePreset(preset), 0u);
    // Starts as true, so the false expected at the end must have been read from the window.
    bool formatEnabled = true;
    AnswerNextModal([&](QWidget& inWindow) {
        ClickIn(inWindow, "MatchSequence");
        // The click on the checkbox happens after this answer returns, so the state of the Format
        // node is read later. The first run left the box off, and so this one click turns it on.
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
    // The panel is a node placed in a test window instead of a modal one, so clicks reach it
    // directly and no answers are needed.
    TestSupport::ScopedScriptedModule module;
    const auto window = UITestSupport::MakeShownRoot(470, 700);
    const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
    window->ChildPushBack(panel);
    panel->UI_SetLocalRectF(window->UI_GetBoundsF());
    panel->InitUI(nullptr, module.GetModule(), nullptr, std::make_unique<Orvo::ParvelCallbacks>(), true, true, false);
    int fired = 0;
    // Connected after InitUI, so anything signalled while the panel is being set up is not
    // counted.
    panel->GetSettingsChangedSignal().connect([&] { ++fired; });
    auto* quality = panel->FindNodeByID("MaximumRenderQuality");
    ASSERT_NE(quality, nullptr);
    // The embedded panel has no closing buttons of its own; ending the dialog is left to the host.
    EXPECT_EQ(panel->FindNodeByID("Export"), nullptr);
    EXPECT_EQ(panel->FindNodeByID("Queue"), nullptr);
    EXPECT_EQ(panel->FindNodeByID("Cancel"), nullptr);
    // Three clicks give one signal, because the changed flag is already set after the first.
    // GetCurrentPreset then clears the flag, and the fourth click brings the count to 2.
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

/// A panel for the host's own exporter has neither source nor preset; it opens and takes edits all the same.
TEST_F(EntryTest, ThePanelOpensForAHostsExporter)
{
    TestSupport::ScopedScriptedModule module;
    const auto window = UITestSupport::MakeShownRoot(470, 700);
    const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
    window->ChildPushBack(panel);
    // Passes an exporter made by the host as the third argument, which is null in the previous
    // test, and still gives no source.
    EXPECT_NO_THROW(panel->InitUI(nullptr, module.GetModule(), Pell::CreateExporter(module.GetModule()),
                                  std::make_unique<Orvo::ParvelCallbacks>(), true, true, false));
    auto* comments = dynamic_cast<kesui::controls::UI_TextEdit*>(panel->FindNodeByID("Comments"));
    ASSERT_NE(comments, nullptr);
    EXPECT_EQ(comments->GetValue(), u"");
    // Before any source there is no preset yet; an edit makes the settings Custom all the same.
    int fired = 0;
    panel->GetSettingsChangedSignal().connect([&] { ++fired; });
    UITestSupport::Click(*panel->FindNodeByID("MaximumRenderQuality"));
    EXPECT_EQ(fired, 1);
    EXPECT_THAT(mCaught, testing::IsEmpty());
    // The type starts as None, so Custom must have been written by GetCurrentPreset even though
    // there is no preset to return.
    std::uint32_t index = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    Tov::InterfaceRef<Vantry::IPreset> preset;
    panel->GetCurrentPreset(index, type, preset);
    EXPECT_EQ(type, Orvo::kPresetType_Custom);
}

/// The host may hand the object's own packet back to it, as a host does that reads the packet, changes nothing and
/// sets it again; the packet stays whole, and the export writes it.
TEST_F(EntryTest, TheOutputPacketCanBeSetFromItself)
{
    const std::string packet =
        R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
        R"(<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title><rdf:Alt>)"
        R"(<rdf:li xml:lang="x-default">Harbour Lights</rdf:li></rdf:Alt></dc:title></rdf:Description>)"
        R"(</rdf:RDF></x:xmpmeta>)";
    const std::u16string output = TestSupport::TempPath(u"packet.mp4");
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), output);
    dialog->SetXMPData(reinterpret_cast<const std::uint8_t*>(packet.data()), std::uint32_t(packet.size()));
    // The pointer passed in is the one that GetXMPData returned, so a setter that dropped its old
    // bytes before copying the new ones would read released memory.
    EXPECT_EQ(dialog->SetXMPData(dialog->GetXMPData(), dialog->GetXMPDataSize()), 0u);
    ASSERT_NE(dialog->GetXMPData(), nullptr);
    // Builds the string from pointer and size, so the comparison covers the length too and does
    // not depend on a terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dialog->GetXMPData()), dialog->GetXMPDataSize()), packet);
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    // Stops here if the export did not finish, since there would then be no written file to read.
    // The title is looked up as plain text in the bytes of the output.
    ASSERT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
    EXPECT_NE(kescore::filesupport::File::Read(output).find("Harbour Lights"), std::string::npos);
}

/// A host may open the dialog for a format before it has a source: the window shows the settings with no preview
/// and no cue points, and the output path the host gave stays.
TEST_F(EntryTest, TheDialogOpensBeforeTheHostHasASource)
{
    const std::u16string output = TestSupport::TempPath(u"later.mp4");
    const auto dialog = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    ASSERT_EQ(dialog->Init(nullptr, nullptr, RealFormat("H264", "TWEQ"), std::make_unique<Orvo::ParvelCallbacks>()),
              0u);
    EXPECT_NO_THROW(dialog->SetOutputFilePath(output, false));
    EXPECT_EQ(dialog->GetOutputFilePath(), output);
    // Each value starts as the opposite of what is expected, so an answer that never ran, or a
    // missing list or button, fails the checks. Missing preview tabs, however, count as not shown.
    bool opened = false, previewShown = true, addEnabled = true;
    int cuePointRows = -1;
    AnswerNextModal([&](QWidget& inWindow) {
        opened = true;
        const auto* tabs = UITestSupport::FindInWindow(inWindow, "PreviewTabs");
        previewShown = tabs && tabs->UI_IsShown();
        if (const auto* list = dynamic_cast<kesui::controls::UI_MultiColumnTree*>(
                UITestSupport::FindInWindow(inWindow, "CuePointsList")))
            cuePointRows = int(list->GetRowCount());
        if (const auto* add = UITestSupport::FindInWindow(inWindow, "AddCuePointBtn")) addEnabled = add->UI_IsEnabled();
        UITestSupport::SaveScreenshot(inWindow, "settings-without-source");
        ClickIn(inWindow, "Cancel");
    });
    // 99 is no result of RunModal used in these tests, so the 1 below must have come from the
    // call.
    std::uint32_t ended = 99;
    EXPECT_NO_THROW(ended = dialog->RunModal(nullptr, nullptr, 0));
    EXPECT_EQ(ended, 1u);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(previewShown);
    EXPECT_EQ(cuePointRows, 0);
    EXPECT_FALSE(addEnabled);
    // Starts with one element, so the empty list afterwards proves that GetCuePointStore cleared
    // it and did not merely add nothing.
    std::vector<Vantry::CuePoint> points(1);
    dialog->GetCuePointStore(points);
    EXPECT_THAT(points, testing::IsEmpty());
    EXPECT_EQ(dialog->GetOutputFilePath(), output);
    EXPECT_THAT(mCaught, testing::IsEmpty());
}

/// Nothing thrown inside an operation reaches the host, whatever was thrown: the operation's result says so (2
/// from RunModal), and the code is kept as the thread's last error, also by an operation that answers none.
TEST_F(EntryTest, NoErrorLeavesAnOperation)
{
    // Can throw at two points: atFormats goes off during Init, atTabs only once RunModal builds
    // its window. A null pointer leaves its point quiet, so a dialog can initialise well and fail
    // later.
    struct Throwing : Orvo::ParvelCallbacks {
        bool OnListNextEncodingFormat(Tov::InterfaceRef<Pell::IExporterModule>, bool&) override
        {
            if (atFormats) std::rethrow_exception(atFormats);
            return true;
        }
        std::uint32_t GetActiveCategories() override
        {
            if (atTabs) std::rethrow_exception(atTabs);
            return 0xFFFFFFFF;
        }
        std::exception_ptr atFormats, atTabs;
    };
    constexpr std::uint32_t kUnexpected = 0xA0150226;
    const auto lastError = [] { return std::uint32_t(Tov::GetLastError()); };
    // An exception type that the library does not know, as a host's callback might throw. It
    // carries no result code, so the general one is expected for it.
    const auto foreign = std::make_exception_ptr(std::runtime_error("the host's own"));
    TestSupport::ScopedScriptedModule module;

    auto callbacks = std::make_unique<Throwing>();
    callbacks->atFormats = foreign;
    const auto failed = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    // Clears the thread's last error before each operation; otherwise a code left by an earlier
    // step could pass for the one under test.
    Tov::SetLastError(0);
    std::uint32_t result = 0;
    EXPECT_NO_THROW(result = failed->Init(nullptr, nullptr, module.GetModule(), std::move(callbacks)));
    EXPECT_EQ(result, kUnexpected);
    EXPECT_EQ(lastError(), kUnexpected);

    const struct {
        std::exception_ptr thrown;
        std::uint32_t code;
    } runs[] = {{foreign, kUnexpected}, {std::make_exception_ptr(Orvo::OrvoVRException(0xA0150190)), 0xA0150190}};
    // Both runs end with 2, whatever was thrown, so only the last error tells them apart: the
    // general code for the foreign exception, 0xA0150190 for the library's own.
    for (const auto& run : runs) {
        SCOPED_TRACE(run.code);
        // A new object for each use, because moving the callbacks into a dialog leaves this
        // pointer empty.
        callbacks = std::make_unique<Throwing>();
        callbacks->atTabs = run.thrown;
        const auto dialog = MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(),
                                       TestSupport::TempPath(u"o.tst"), std::move(callbacks));
        Tov::SetLastError(0);
        std::uint32_t ended = 0;
        EXPECT_NO_THROW(ended = dialog->RunModal(nullptr, nullptr, 0));
        EXPECT_EQ(ended, 2u);
        EXPECT_EQ(lastError(), run.code);
    }

    // Before a source there is no encoder to take the render option.
    const auto early = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    ASSERT_EQ(early->Init(nullptr, nullptr, module.GetModule(), std::make_unique<Orvo::ParvelCallbacks>()), 0u);
    Tov::SetLastError(0);
    // This setter's outcome is checked through the last error alone, the one place where a caller
    // can learn that it failed.
    EXPECT_NO_THROW(early->SetUseMaximumRenderQuality(true));
    EXPECT_EQ(lastError(), kUnexpected);

    // The panel's InitUI goes through the same format callback as the dialog's Init, and it too
    // must keep the exception inside and record the code.
    callbacks = std::make_unique<Throwing>();
    callbacks->atFormats = foreign;
    const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
    Tov::SetLastError(0);
    EXPECT_NO_THROW(panel->InitUI(nullptr, module.GetModule(), nullptr, std::move(callbacks), true, true, false));
    EXPECT_EQ(lastError(), kUnexpected);
}

/// Return in a text field of the window ends the typing, not the dialog.
TEST_F(EntryTest, ReturnInATextFieldLeavesTheWindowOpen)
{
    TestSupport::ScopedScriptedModule module;
    const auto dialog =
        MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TestSupport::TempPath(u"o.tst"));
    bool stillOpen = false;
    AnswerNextModal([&](QWidget& inWindow) {
        auto* comments = UITestSupport::FindInWindow(inWindow, "Comments");
        ASSERT_NE(comments, nullptr);
        UITestSupport::Click(*comments);
        UITestSupport::Key(*comments, Qt::Key_Return);
        // Lets whatever the Return key set off run its course before the window is checked;
        // without it a pending close would go unnoticed.
        QCoreApplication::processEvents();
        stillOpen = inWindow.isVisible();
        // Cancel is pressed only if the window survived. A window closed by Return could also end
        // with 1, so the result alone proves nothing and stillOpen is checked as well.
        if (stillOpen) ClickIn(inWindow, "Cancel");
    });
    EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 1u);
    EXPECT_TRUE(stillOpen);
}

} // namespace
