#include "DialogTestSupport.h"

#include "ScriptedExporterModule.h"
#include "SummaryView.h"
#include "TestSupport.h"

#include "Pell/AudioChannelConfiguration.h"
#include "Qor/ApplicationType.h"
#include "Tov/PathUtils.h"
#include "Vantry/ExportFormat.h"
#include "Vantry/PresetManager.h"
#include "foundation/Preferences.h"
#include "kescore/FileSupport.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest/QTest>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using namespace DialogTestSupport;
using testing::ElementsAre;
using TestSupport::ListFolder;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;

/// What the host was told of deleted presets.
struct DeleteLog {
    std::vector<std::u16string> deleted;
};
struct RecordingCallbacks : Orvo::ParvelCallbacks {
    explicit RecordingCallbacks(std::shared_ptr<DeleteLog> inLog, bool inAllowImport = true)
        : log(std::move(inLog)), allowImport(inAllowImport)
    {
    }
    int OnDeletePreset(std::uint32_t, std::u16string inName) override
    {
        log->deleted.push_back(inName);
        return 1;
    }
    bool AllowImportPreset(Tov::InterfaceRef<Vantry::IPreset>) override { return allowImport; }

    std::shared_ptr<DeleteLog> log;
    bool allowImport;
};

class PresetCommandsTest : public DialogTest
{
protected:
    DialogRef Open(std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks = nullptr)
    {
        return MakeDialog(mModule.GetModule(), TestSupport::MakeTestSequence(), TempPath(u"out.tst"),
                          std::move(inCallbacks));
    }
    /// Where every format keeps its user presets.
    static std::u16string UserPresetFolder()
    {
        return Tov::PathUtils::MakeFullPath(kescore::filesupport::Dir::PrefDir(), u"Presets");
    }
    /// An edit makes the settings Custom, which Save then names.
    static void EditAndSave(QWidget& inWindow)
    {
        ClickIn(inWindow, "MaximumRenderQuality");
        ClickIn(inWindow, "Save");
    }
    /// Notes the text of a box that opens once the settings window should be back on top, and closes it.
    static std::function<void(QWidget&)> NoteUnexpectedBox(const DialogRef& inDialog, std::u16string& outText)
    {
        return [inDialog, &outText](QWidget& inWindow) {
            if (&inWindow == SettingsWindow(*inDialog)) return;
            outText = BoxText(inWindow);
            for (const char* button : {"OK", "No", "Cancel"})
                if (UITestSupport::FindInWindow(inWindow, button)) return ClickIn(inWindow, button);
        };
    }
    /// Whether a fresh dialog that loads the user preset of the name gets Maximum Render Quality with it.
    bool SavedWithMaximumQuality(const std::u16string& inName)
    {
        for (const auto& preset : Vantry::InstantiatePresetManager(mModule.GetModule(), nullptr)->GetUserPresets())
            if (preset->GetName(true) == inName) {
                const auto fresh = Open();
                EXPECT_EQ(fresh->LoadPreset(Orvo::kPresetType_User, preset), 0u);
                return fresh->GetUseMaximumRenderQuality();
            }
        ADD_FAILURE() << "no user preset " << kescore::ToUTF8(inName);
        return false;
    }
    /// Runs the dialog: inSteps acts in the settings window, the answers take the windows it opens, then Cancel.
    /// inThen acts in the settings window once it is back on top after the last answer.
    void Run(const DialogRef& inDialog, std::function<void(QWidget&)> inSteps,
             std::vector<std::function<void(QWidget&)>> inAnswers, std::function<void(QWidget&)> inThen = {})
    {
        AnswerNextModal([inSteps](QWidget& inWindow) { inSteps(inWindow); });
        for (auto& answer : inAnswers)
            AnswerNextModal(std::move(answer));
        AnswerNextModal([inThen](QWidget& inWindow) {
            if (inThen) inThen(inWindow);
        });
        CancelOnceAnswered(inDialog, std::chrono::steady_clock::now() + std::chrono::seconds(20));
        inDialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    }
    /// Cancel, once the settings window is back on top after the last answer (or when the answers never come).
    static void CancelOnceAnswered(const DialogRef& inDialog, std::chrono::steady_clock::time_point inDeadline)
    {
        Later(
            [inDialog, inDeadline] {
                if (UITestSupport::ModalAnswersWaiting() > 0 && std::chrono::steady_clock::now() < inDeadline)
                    CancelOnceAnswered(inDialog, inDeadline);
                else
                    ClickIn(*SettingsWindow(*inDialog), "Cancel");
            },
            50);
    }
    static std::function<void(QWidget&)> Press(std::string inID, std::u16string* outText = nullptr)
    {
        return [inID, outText](QWidget& inBox) {
            if (outText) *outText = BoxText(inBox);
            ClickIn(inBox, inID);
        };
    }
    static std::function<void(QWidget&)> ChooseFile(std::u16string inPath)
    {
        return [inPath](QWidget& inWindow) {
            auto* files = qobject_cast<QFileDialog*>(&inWindow);
            ASSERT_NE(files, nullptr);
            files->selectFile(QString::fromStdU16String(inPath));
            if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
                name->setText(QString::fromStdU16String(inPath));
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        };
    }
    static std::u16string CurrentPresetName(Orvo::IOrvoSettingsDlg& inDialog)
    {
        std::uint32_t index = 0;
        Orvo::PresetType type = Orvo::kPresetType_None;
        Tov::InterfaceRef<Vantry::IPreset> preset;
        inDialog.GetCurrentPreset(index, type, preset);
        return preset ? preset->GetName(true) : u"";
    }

    TestSupport::ScopedScriptedModule mModule;
};

TEST_F(PresetCommandsTest, ASystemPresetIsNeitherOverwrittenNorDeleted)
{
    const auto dialog = Open();
    const auto system = Vantry::InstantiatePresetManager(mModule.GetModule(), nullptr)->GetSystemPresets();
    ASSERT_FALSE(system.empty());
    ASSERT_EQ(dialog->LoadPreset(Orvo::kPresetType_System, system.front()), 0u);
    std::u16string saveText;
    bool deleteOffered = true;
    Run(dialog,
        [&](QWidget& inWindow) {
            deleteOffered = UITestSupport::FindInWindow(inWindow, "Delete")->UI_IsEnabled();
            ClickIn(inWindow, "Save");
        },
        {Press("OK", &saveText)});
    EXPECT_EQ(saveText, u"The selected preset is a system preset. It cannot be overwritten.");
    EXPECT_FALSE(deleteOffered);
    EXPECT_EQ(CurrentPresetName(*dialog), system.front()->GetName(true));
}

/// A changed setting makes the preset Custom; Save names it, Delete asks and removes it, and the reset empties
/// the user presets.
TEST_F(PresetCommandsTest, SaveDeleteAndResetUserPresets)
{
    const auto dialog = Open();
    std::u16string prompt;
    Run(dialog,
        [](QWidget& inWindow) {
            ClickIn(inWindow, "MaximumRenderQuality");
            ClickIn(inWindow, "Save");
        },
        {NamePreset(u"Mine")});
    EXPECT_TRUE(dialog->IsPresetKnown(u"Mine", false));
    EXPECT_EQ(CurrentPresetName(*dialog), u"Mine");

    Run(dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Delete"); }, {Press("Cancel", &prompt)});
    EXPECT_EQ(prompt, u"Delete the preset \"Mine\"? This cannot be undone.");
    EXPECT_TRUE(dialog->IsPresetKnown(u"Mine", false));
    Run(dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Delete"); }, {Press("OK")});
    EXPECT_FALSE(dialog->IsPresetKnown(u"Mine", false));

    Run(dialog,
        [](QWidget& inWindow) {
            ClickIn(inWindow, "MaximumRenderQuality");
            ClickIn(inWindow, "Save");
        },
        {NamePreset(u"Again")});
    ASSERT_TRUE(dialog->IsPresetKnown(u"Again", false));
    Run(dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Delete", Qt::ControlModifier | Qt::AltModifier); },
        {Press("No")});
    EXPECT_TRUE(dialog->IsPresetKnown(u"Again", false));
    Run(dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Delete", Qt::ControlModifier | Qt::AltModifier); },
        {Press("Yes")});
    EXPECT_FALSE(dialog->IsPresetKnown(u"Again", false));
}

/// Save with Alt exports the settings to a file; Import reads such a file back as the current preset.
TEST_F(PresetCommandsTest, ExportAndImportAPresetFile)
{
    const auto dialog = Open();
    auto& preferences = Orvo::foundation::CPreferences::GetInstance();
    // A cancelled dialog offers the preset's name and remembers no folder.
    QString offered;
    Run(dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Save", Qt::AltModifier); }, {[&](QWidget& inWindow) {
            if (auto* name = inWindow.findChild<QLineEdit*>("fileNameEdit")) offered = name->text();
            qobject_cast<QFileDialog*>(&inWindow)->reject();
        }});
    EXPECT_EQ(offered.toStdU16String(), CurrentPresetName(*dialog));
    EXPECT_FALSE(preferences.Get<std::u16string>("DefaultPresetFolder"));

    const std::u16string file = TempPath(u"Shared.ovpr");
    Run(dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Save", Qt::AltModifier); }, {ChooseFile(file)});
    ASSERT_TRUE(Tov::PathUtils::ExistsOnDisk(file));
    EXPECT_EQ(preferences.Get<std::u16string>("DefaultPresetFolder"), Tov::PathUtils::GetFullDirectoryPart(file));

    const auto other = Open();
    Run(other, [](QWidget& inWindow) { ClickIn(inWindow, "Open"); }, {ChooseFile(file), NamePreset(u"Shared")});
    EXPECT_EQ(CurrentPresetName(*other), u"Shared");
}

/// A preset file that cannot be written is reported, not passed over.
TEST_F(PresetCommandsTest, AFailedPresetExportIsShown)
{
    const auto dialog = Open();
    std::u16string failure;
    Run(dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Save", Qt::AltModifier); },
        {ChooseFile(TempPath(u"no such folder/Shared.ovpr")), Press("OK", &failure)});
    EXPECT_FALSE(failure.empty());
}

/// Accepting settings that are no preset asks for a name and saves them first; when that save fails the user is
/// told, and the dialog closes all the same.
TEST_F(PresetCommandsTest, AcceptingCustomSettingsSavesThemAndShowsAFailedSave)
{
    // A file where the preset folder belongs makes every save fail.
    const std::filesystem::path folder =
        kescore::ToUTF8(Tov::PathUtils::MakeFullPath(kescore::filesupport::Dir::PrefDir(), u"Presets"));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "not a folder";
    const auto dialog = Open();
    std::u16string failure;
    AnswerNextModal([](QWidget& inWindow) {
        ClickIn(inWindow, "MaximumRenderQuality");
        ClickIn(inWindow, "Queue");
    });
    AnswerNextModal(NamePreset(u"Mine"));
    AnswerNextModal(Press("OK", &failure));
    EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 0u);
    EXPECT_FALSE(failure.empty());
    EXPECT_FALSE(dialog->IsPresetKnown(u"Mine", false));
    // The accepted settings are still the format's Custom preset, as after any OK with Custom settings.
    const auto custom = Vantry::InstantiatePresetManager(mModule.GetModule(), nullptr)->GetCustomPreset();
    ASSERT_TRUE(custom);
    const auto fresh = Open();
    ASSERT_EQ(fresh->LoadPreset(Orvo::kPresetType_Custom, custom), 0u);
    EXPECT_TRUE(fresh->GetUseMaximumRenderQuality());
}

/// Custom settings that a window opens with are "Custom" in the Preset popup: going to a system preset and back to
/// "Custom" from the keyboard brings them back, with no box.
TEST_F(PresetCommandsTest, TheCustomSettingsAWindowOpensWithComeBackFromThePopup)
{
    const auto dialog = Open();
    AnswerNextModal([](QWidget& inWindow) {
        ClickIn(inWindow, "MaximumRenderQuality");
        ClickIn(inWindow, "Cancel");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    ASSERT_TRUE(dialog->GetUseMaximumRenderQuality());
    std::u16string unexpected;
    bool leftThem = false;
    AnswerNextModal([&](QWidget& inWindow) {
        QWidget* const peer = UITestSupport::NodeIn(inWindow, "Preset").GetPeer();
        auto* const presets =
            qobject_cast<QComboBox*>(peer) ? qobject_cast<QComboBox*>(peer) : peer->findChild<QComboBox*>();
        ASSERT_NE(presets, nullptr);
        QTest::keyClick(presets, Qt::Key_Down);
        leftThem = !dialog->GetUseMaximumRenderQuality();
        AnswerNextModal(Press("OK", &unexpected));
        QTest::keyClick(presets, Qt::Key_Up);
        kesui::ui::ProcessPendingEvents();
        // No box came for the answer: drop it.
        if (UITestSupport::ModalAnswersWaiting() > 0) UITestSupport::AllModalsAnswered();
        ClickIn(inWindow, "Cancel");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_TRUE(leftThem);
    EXPECT_EQ(unexpected, u"");
    EXPECT_TRUE(dialog->GetUseMaximumRenderQuality());
    EXPECT_EQ(CurrentPresetName(*dialog), u"Custom");
}

/// Save A Copy names the preset by the preset-name text without asking; a No to the overwrite question leaves the
/// preset there is, and nothing else is said.
TEST_F(PresetCommandsTest, SaveACopyAsksOnlyWhetherToOverwrite)
{
    const auto dialog = Open();
    dialog->SetVisibleDialogElements(Orvo::DialogElementBit(Orvo::kDialogElement_SaveACopyButton), true);
    dialog->SetPresetNameText(u"Copy");
    // Whatever box comes is closed, so that a wrong question ends the run too.
    const auto dismiss = [](QWidget& inBox) {
        for (const char* button : {"No", "OK", "Cancel"})
            if (UITestSupport::FindInWindow(inBox, button)) return ClickIn(inBox, button);
    };
    std::u16string question, unexpected;
    Run(
        dialog,
        [&](QWidget&) {
            // The first copy is saved before the second is asked for; a box either opens is answered in turn.
            Later(
                [&] {
                    UITestSupport::Click(UITestSupport::NodeIn(*SettingsWindow(*dialog), "SaveACopy"));
                    ClickIn(*SettingsWindow(*dialog), "SaveACopy");
                },
                0);
        },
        {[&](QWidget& inBox) {
            question = BoxText(inBox);
            dismiss(inBox);
        }},
        [&](QWidget& inWindow) {
            // The settings window is back on top, unless another box followed the answer.
            if (&inWindow == SettingsWindow(*dialog)) return;
            unexpected = BoxText(inWindow);
            dismiss(inWindow);
        });
    EXPECT_EQ(question, u"A preset with that name already exists. Do you wish to overwrite it?");
    EXPECT_EQ(unexpected, u"");
    EXPECT_TRUE(dialog->IsPresetKnown(u"Copy", false));
}

/// A file that is no preset is refused, and the settings still follow later changes.
TEST_F(PresetCommandsTest, AnUnreadablePresetFileIsRefused)
{
    const auto dialog = Open();
    const std::u16string file = TempPath(u"Broken.ovpr");
    std::ofstream(kescore::ToUTF8(file)) << "not a preset";
    std::u16string refusal;
    Run(
        dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Open"); }, {ChooseFile(file), Press("OK", &refusal)},
        [](QWidget& inWindow) { ClickIn(inWindow, "MaximumRenderQuality"); });
    EXPECT_EQ(refusal, u"The selected file does not appear to be a valid preset.");
    std::uint32_t index = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    Tov::InterfaceRef<Vantry::IPreset> preset;
    dialog->GetCurrentPreset(index, type, preset);
    EXPECT_EQ(type, Orvo::kPresetType_Custom);
}

/// A host that keeps a preset library has each user preset's file named after the preset; saving over the
/// preset replaces that file.
TEST_F(PresetCommandsTest, APresetLibraryNamesThePresetFileAfterThePresetAndOverwritesIt)
{
    Qor::SetApplicationType(Qor::kApplicationType_PresetLibrary);
    const auto dialog = Open();
    Run(dialog, EditAndSave, {NamePreset(u"Foo")});
    EXPECT_THAT(ListFolder(UserPresetFolder()), ElementsAre("Foo.ovpr"));
    ASSERT_TRUE(SavedWithMaximumQuality(u"Foo"));

    std::u16string unexpected;
    Run(dialog, EditAndSave, {NamePreset(u"Foo"), Press("Yes")}, NoteUnexpectedBox(dialog, unexpected));
    EXPECT_EQ(unexpected, u"");
    EXPECT_EQ(CurrentPresetName(*dialog), u"Foo");
    EXPECT_THAT(ListFolder(UserPresetFolder()), ElementsAre("Foo.ovpr"));
    EXPECT_FALSE(SavedWithMaximumQuality(u"Foo"));
}

/// All formats share one preset folder, so the file that a name would get may hold something else: a preset of
/// another format, a damaged file, one of a newer version. The preset goes to a free file, and saving over it
/// replaces that one and leaves the other file alone.
TEST_F(PresetCommandsTest, SavingOverAPresetFindsItsFileWhereverItIs)
{
    TestSupport::ScopedScriptedModule other(
        TestSupport::ScriptedModuleOptions{.mName = u"Other", .mClassID = Tov::FourCC("OTHR")});
    const std::function<void()> taken[] = {
        [&] {
            const auto manager = Vantry::InstantiatePresetManager(other.GetModule(), nullptr);
            ASSERT_EQ(manager->SavePreset(manager->GetSystemPresets().front(), u"Foo", u"", false, u""), 0);
        },
        [] {
            kescore::filesupport::File::Write(Tov::PathUtils::MakeFullPath(UserPresetFolder(), u"Foo.ovpr"),
                                              "<not a preset");
        },
        [] {
            kescore::filesupport::File::Write(
                Tov::PathUtils::MakeFullPath(UserPresetFolder(), u"Foo.ovpr"),
                "<OrvoPreset version='2' classID='53435054' fileType='54455354'><Targets/></OrvoPreset>");
        },
    };
    for (std::size_t c = 0; c < std::size(taken); ++c) {
        SCOPED_TRACE(c);
        std::filesystem::remove_all(kescore::ToUTF8(UserPresetFolder()));
        std::filesystem::create_directories(kescore::ToUTF8(UserPresetFolder()));
        taken[c]();
        const auto file = Tov::PathUtils::MakeFullPath(UserPresetFolder(), u"Foo.ovpr");
        const auto before = kescore::filesupport::File::Read(file);

        const auto dialog = Open();
        Run(dialog, EditAndSave, {NamePreset(u"Foo")});
        ASSERT_TRUE(dialog->IsPresetKnown(u"Foo", false));
        std::u16string unexpected;
        Run(dialog, EditAndSave, {NamePreset(u"Foo"), Press("Yes")}, NoteUnexpectedBox(dialog, unexpected));
        EXPECT_EQ(unexpected, u"");
        EXPECT_EQ(CurrentPresetName(*dialog), u"Foo");
        EXPECT_FALSE(SavedWithMaximumQuality(u"Foo"));
        EXPECT_EQ(kescore::filesupport::File::Read(file), before);
    }
}

/// A preset whose file cannot be deleted stays: the user is told which, the list and the current preset stay as
/// they were, and the host hears of no deletion.
TEST_F(PresetCommandsTest, AFailedDeleteIsShownAndChangesNothing)
{
    const auto log = std::make_shared<DeleteLog>();
    const auto dialog = Open(std::make_unique<RecordingCallbacks>(log));
    Run(dialog, EditAndSave, {NamePreset(u"Mine")});
    ASSERT_EQ(CurrentPresetName(*dialog), u"Mine");
    // A folder with something in it where the preset's file was cannot be deleted, not even by root.
    const std::filesystem::path file = kescore::ToUTF8(Tov::PathUtils::MakeFullPath(UserPresetFolder(), u"Mine.ovpr"));
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "kept");

    std::u16string failure, caption;
    const auto noteFailure = [&](QWidget& inBox) {
        caption = inBox.windowTitle().toStdU16String();
        Press("OK", &failure)(inBox);
    };
    Run(dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Delete"); }, {Press("OK"), noteFailure});
    EXPECT_EQ(caption, u"Preset Error");
    EXPECT_EQ(failure, u"The preset \"Mine\" could not be deleted.");
    EXPECT_TRUE(dialog->IsPresetKnown(u"Mine", false));
    EXPECT_EQ(CurrentPresetName(*dialog), u"Mine");
    EXPECT_THAT(log->deleted, testing::IsEmpty());

    // Resetting the list stops at the preset that stays, and says which it is.
    failure.clear();
    Run(dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Delete", Qt::ControlModifier | Qt::AltModifier); },
        {Press("Yes"), noteFailure});
    EXPECT_EQ(failure, u"The preset \"Mine\" could not be deleted.");
    EXPECT_EQ(CurrentPresetName(*dialog), u"Mine");
    EXPECT_THAT(log->deleted, testing::IsEmpty());
}

/// A preset whose file is already gone, removed by hand or deleted in another dialog, is deleted without a word.
TEST_F(PresetCommandsTest, APresetWhoseFileIsGoneIsDeleted)
{
    const std::function<void()> gone[] = {
        [] {
            std::filesystem::remove(kescore::ToUTF8(Tov::PathUtils::MakeFullPath(UserPresetFolder(), u"Mine.ovpr")));
        },
        [this] {
            const auto other = Open();
            for (const auto& preset : Vantry::InstantiatePresetManager(mModule.GetModule(), nullptr)->GetUserPresets())
                if (preset->GetName(true) == u"Mine") {
                    ASSERT_EQ(other->LoadPreset(Orvo::kPresetType_User, preset), 0u);
                }
            ASSERT_EQ(CurrentPresetName(*other), u"Mine");
            Run(other, [](QWidget& inWindow) { ClickIn(inWindow, "Delete"); }, {Press("OK")});
            ASSERT_FALSE(other->IsPresetKnown(u"Mine", false));
        },
    };
    for (std::size_t c = 0; c < std::size(gone); ++c) {
        SCOPED_TRACE(c);
        const auto log = std::make_shared<DeleteLog>();
        const auto dialog = Open(std::make_unique<RecordingCallbacks>(log));
        Run(dialog, EditAndSave, {NamePreset(u"Mine")});
        ASSERT_EQ(CurrentPresetName(*dialog), u"Mine");
        gone[c]();

        std::u16string unexpected;
        Run(
            dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Delete"); }, {Press("OK")},
            NoteUnexpectedBox(dialog, unexpected));
        EXPECT_EQ(unexpected, u"");
        EXPECT_FALSE(dialog->IsPresetKnown(u"Mine", false));
        EXPECT_NE(CurrentPresetName(*dialog), u"Mine");
        EXPECT_THAT(log->deleted, ElementsAre(u"Mine"));
    }
}

/// A name as long as the name dialog takes fits no file name in bytes: the file gets a shortened name, and names
/// that differ only past it still make presets of their own.
TEST_F(PresetCommandsTest, ALongNameIsSavedUnderAShortenedFileName)
{
    const std::u16string first(100, u'\u6F22'), second = first.substr(0, 99) + u"\u5B57";
    for (const auto type : {Qor::kApplicationType_Default, Qor::kApplicationType_PresetLibrary}) {
        SCOPED_TRACE(int(type));
        Qor::SetApplicationType(type);
        std::filesystem::remove_all(kescore::ToUTF8(UserPresetFolder()));
        const auto dialog = Open();
        for (const auto& name : {first, second}) {
            std::u16string unexpected;
            Run(dialog, EditAndSave, {NamePreset(name)}, NoteUnexpectedBox(dialog, unexpected));
            EXPECT_EQ(unexpected, u"");
            EXPECT_EQ(CurrentPresetName(*dialog), name);
        }
        EXPECT_TRUE(dialog->IsPresetKnown(first.c_str(), false));
        EXPECT_TRUE(dialog->IsPresetKnown(second.c_str(), false));
        const auto files = ListFolder(UserPresetFolder());
        EXPECT_EQ(files.size(), 2u);
        for (const auto& file : files)
            EXPECT_LE(file.size(), 255u) << file;
        // Each edit toggles the option: the first save has it on, the second off.
        EXPECT_TRUE(SavedWithMaximumQuality(first));
        EXPECT_FALSE(SavedWithMaximumQuality(second));
    }
}

/// A host that refuses an import leaves the settings as they were, also after a file that the encoder had to read
/// into its own settings first.
TEST_F(PresetCommandsTest, ARefusedImportLeavesTheSettings)
{
    const auto dialog = Open(std::make_unique<RecordingCallbacks>(std::make_shared<DeleteLog>(), false));
    const std::u16string legacy = TempPath(u"old.tlp");
    kescore::filesupport::File::Write(legacy, "Old One\nfrom before\n640\n");
    const auto before = CurrentPresetName(*dialog);
    // A render option the host set is part of the settings, not of the preset.
    dialog->SetUseMaximumRenderQuality(true);
    std::array<std::u16string, 4> summary;
    Run(
        dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Open"); }, {ChooseFile(legacy), Press("OK")},
        [&](QWidget& inWindow) {
            if (const auto* view = dynamic_cast<OrvoUI::SummaryView*>(UITestSupport::FindInWindow(inWindow, "Summary")))
                summary = view->GetOutputLines();
        });
    EXPECT_EQ(CurrentPresetName(*dialog), before);
    EXPECT_THAT(kescore::ToUTF8(summary[1]), testing::HasSubstr("1920x1080"));
    EXPECT_FALSE(dialog->IsPresetKnown(u"Old One", false));
    EXPECT_TRUE(dialog->GetUseMaximumRenderQuality());
}

/// A preset file with thousands of audio streams, as a damaged or hostile one may hold, is refused with a message
/// that says why, and the settings stay as they were; a host that loads it gets the preset the dialog recommends.
TEST_F(PresetCommandsTest, APresetWithMoreAudioStreamsThanTheFormatTakesIsRefused)
{
    const auto source = TestSupport::MakeTestEncoder(mModule.GetModule());
    Pell::AudioChannelConfigurationParam streams;
    streams.SetMaxNumAudioChannels(4096);
    for (int i = 0; i < 4096; ++i)
        streams.AppendStream(kesmediatypes::CreateMonoChannelLayout());
    Corv::ExporterParams::EditorOf(Vantry::FindTargetParam(*source, TestSupport::ScriptedParams::kAudioStreams))
        ->SetBinaryData(streams.SerializeChannelConfiguration());
    Tov::InterfaceRef<Vantry::IPreset> damaged;
    ASSERT_EQ(source->CreatePreset(damaged), 0);
    damaged->SetName(u"Many Streams");
    const std::u16string file = TempPath(u"ManyStreams.ovpr");
    ASSERT_EQ(Vantry::FileBasedPresetHandler::WritePresetToFile(damaged, file), 0);

    const auto dialog = Open();
    const auto before = CurrentPresetName(*dialog);
    std::u16string refusal;
    Run(dialog, [](QWidget& inWindow) { ClickIn(inWindow, "Open"); }, {ChooseFile(file), Press("OK", &refusal)});
    EXPECT_EQ(refusal, u"The preset holds more audio streams than this format takes.");
    EXPECT_EQ(CurrentPresetName(*dialog), before);
    EXPECT_FALSE(dialog->IsPresetKnown(u"Many Streams", false));
    // Handed by the host, it is not taken either: the dialog falls back on the preset it recommends.
    dialog->LoadPreset(Orvo::kPresetType_User, damaged);
    EXPECT_NE(CurrentPresetName(*dialog), u"Many Streams");
}

} // namespace
