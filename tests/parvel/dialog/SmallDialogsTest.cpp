/*
 * Drives the small modal dialogs of OrvoUI::Dialogs, the export warning, the save dialog and the
 * unwritable-path warning, and checks what each shows and hands back. The dialog calls return only
 * once the modal is closed, so a test first queues a handler with AnswerNextModal and then makes
 * the call; the handler reads the window and closes it from inside. Results come back through
 * locals that the handler captures by reference. The dialogs open over the fixture's root window,
 * and a scripted export module stands in where the save dialog needs a format.
 */
#include "SmallDialogs.h"

#include "TestSupport.h"
#include "UITestSupport.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"
#include "kesui/skribo/Skribo.h"

#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>
#include <fstream>

namespace {

using UITestSupport::AnswerNextModal;
using UITestSupport::FindInWindow;

/// A format that answers only what the save dialog asks of it.
class Module : public Tov::UnknownImpl<Pell::IExporterModule>
{
public:
    // The three flags are the part of the module that varies between cases; the other answers are
    // fixed.
    Module(bool inAudio, bool inVideo, bool inStill) : mAudio(inAudio), mVideo(inVideo), mStill(inStill) {}
    std::u16string GetName() override { return u"Test"; }
    std::uint32_t GetClassID() override { return Tov::FourCC("TEST"); }
    std::uint32_t GetFileType() override { return Tov::FourCC("TEST"); }
    std::u16string GetFileExtension() override { return u"tst"; }
    bool HasAudio() override { return mAudio; }
    bool HasVideo() override { return mVideo; }
    bool IsStillFormat() override { return mStill; }
    bool IsUnlisted() override { return false; }
    std::int32_t GetMaxTargets() override { return 1; }

private:
    bool mAudio, mVideo, mStill;
};

Tov::InterfaceRef<Pell::IExporterModule> MakeModule(bool inAudio, bool inVideo, bool inStill)
{
    // The temporary made by MakeRef goes at the end of this statement, so the returned reference
    // has to keep the module alive by itself.
    return Tov::InterfaceRef<Pell::IExporterModule>(Tov::MakeRef<Module>(inAudio, inVideo, inStill).Get());
}

class SmallDialogsTest : public UITestSupport::UITest
{
protected:
    /// Shows the warning and reports whether a note came up; a note is closed with OK, its box unticked first
    /// when asked.
    bool Warn(const std::u16string& inText, bool inUntick = false,
              const kesui::skribo::SupplierInterface* inSupplier = &kesui::skribo::GetDefaultSupplier())
    {
        // Stays false when no note comes up, since the handler then never runs during the call.
        bool shown = false;
        AnswerNextModal([&](QWidget& inWindow) {
            shown = true;
            if (inUntick) UITestSupport::Click(*FindInWindow(inWindow, "Checkbox"));
            UITestSupport::Click(*FindInWindow(inWindow, "OK"));
        });
        OrvoUI::Dialogs::DisplayExportWarningPopupDialog(inSupplier, mRoot.get(), inText);
        // The result is dropped because a warning that stays away is a valid outcome here; the
        // caller learns of it from the return value.
        UITestSupport::AllModalsAnswered();
        return shown;
    }

    void SetUp() override
    {
        UITest::SetUp();
        mRoot = UITestSupport::MakeShownRoot(300, 200);
    }

    // Parent of the dialogs. Google Test builds a new fixture for each test, so tests don't share
    // this window, and the reference is dropped when the fixture is destroyed, after TearDown.
    boost::intrusive_ptr<kesui::ui::OS_Window> mRoot;
};

/// A warning hidden by the user stays hidden for the process; unticking the box lets it come again.
TEST_F(SmallDialogsTest, AHiddenWarningIsDroppedUntilTheUserUnticksIt)
{
    struct Step {
        std::u16string text;
        bool untick;
        bool shown;
    };
    // The order matters, as each step builds on the one before. The box comes up ticked, so
    // closing the first note with OK hides that text and step two shows nothing. Step three
    // differs in its first letter, so it shows, and unticking lets step four show again; that one
    // is closed ticked, so step five is dropped. Hidden texts outlast the test, so a text used
    // here must not be hidden earlier in the same process.
    const Step steps[] = {
        {u"Frame rate changed.", false, true}, {u"Frame rate changed.", false, false},
        {u"frame rate changed.", true, true}, // another letter case is another warning
        {u"frame rate changed.", false, true}, {u"frame rate changed.", false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(kescore::ToUTF8(step.text));
        EXPECT_EQ(Warn(step.text, step.untick), step.shown);
    }
    // Without a supplier the warning is dropped, and it is not taken for one the user hid.
    EXPECT_FALSE(Warn(u"No supplier yet.", false, nullptr));
    EXPECT_TRUE(Warn(u"No supplier yet."));
}

/// The one filter of the output's save dialog names the kind of files and the bare extension.
TEST_F(SmallDialogsTest, TheSaveDialogFiltersByTheKindOfFormat)
{
    struct Case {
        Tov::InterfaceRef<Pell::IExporterModule> module;
        std::u16string extension;
        QString filter;
    };
    // No module counts as video, and the still flag decides before audio: the .png case has both
    // and gets Still Files. The extension is passed with its dot; the last case pins the filter
    // that results without one.
    const Case cases[] = {
        {{}, u".mov", "Video Files(*.mov)"},
        {MakeModule(true, true, false), u".mp4", "Video Files(*.mp4)"},
        {MakeModule(true, false, false), u".wav", "Audio Files(*.wav)"},
        {MakeModule(true, false, true), u".png", "Still Files(*.png)"},
        {{}, u"mov", "Video Files(*.) (*)"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(kescore::ToUTF8(one.extension));
        QStringList filters;
        AnswerNextModal([&](QWidget& inWindow) {
            auto* files = qobject_cast<QFileDialog*>(&inWindow);
            // A failed ASSERT leaves just this handler, not the test around it.
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->windowTitle(), "Save As");
            filters = files->nameFilters();
            files->reject();
        });
        // Both start with values that make the outcome visible: a rejected dialog must leave the
        // path alone, yet still set the flag to false.
        std::u16string path = u"unchanged";
        bool exists = true;
        OrvoUI::Dialogs::DisplaySaveAsDialog(mRoot.get(), path, TestSupport::TempPath(u""), u"out", one.extension,
                                             one.module, &exists, true);
        EXPECT_EQ(filters, QStringList{one.filter});
        EXPECT_EQ(path, u"unchanged");
        EXPECT_FALSE(exists);
    }
}

TEST_F(SmallDialogsTest, TheChosenPathComesBackWithWhetherItExists)
{
    const std::u16string existing = TestSupport::TempPath(u"there.mp4");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // dialog looks for it.
    std::ofstream(kescore::ToUTF8(existing)) << "x";
    for (const auto& [path, exists] :
         {std::pair{existing, true}, std::pair{TestSupport::TempPath(u"new.mp4"), false}}) {
        AnswerNextModal([path](QWidget& inWindow) {
            auto* files = qobject_cast<QFileDialog*>(&inWindow);
            ASSERT_NE(files, nullptr);
            // The replace question of the dialog itself is not what is tested here.
            files->setOption(QFileDialog::DontConfirmOverwrite);
            files->selectFile(QString::fromStdU16String(path));
            // Accepting reads the typed name, so the full path is put in the name field as well; a
            // dialog without that child relies on selectFile.
            if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
                name->setText(QString::fromStdU16String(path));
            // The slot is protected in QFileDialog, so it is invoked by name, and queued so that
            // it runs after this handler has returned.
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        });
        std::u16string chosen;
        // Starts as the opposite of the expected answer, so the check passes only if the dialog
        // writes the flag.
        bool existed = !exists;
        OrvoUI::Dialogs::DisplaySaveAsDialog(mRoot.get(), chosen, TestSupport::TempPath(u""), u"out", u".mp4", {},
                                             &existed, true);
        EXPECT_EQ(chosen, path);
        EXPECT_EQ(existed, exists);
    }
}

/// The warning about a path that cannot be written comes only for a read-only file or folder, and stops nothing.
TEST_F(SmallDialogsTest, AnUnwritablePathIsWarnedAbout)
{
    namespace fs = std::filesystem;
    const fs::path folder = kescore::ToUTF8(TestSupport::TempPath(u"locked"));
    fs::create_directories(folder);
    std::ofstream(folder / "kept.mp4") << "x";
    const fs::path readOnlyFile = kescore::ToUTF8(TestSupport::TempPath(u"kept.mp4"));
    std::ofstream(readOnlyFile) << "x";
    fs::permissions(readOnlyFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Comes after the file inside is written, since the folder then takes no new entries. The
    // execute bits stay so that paths inside can still be looked up.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // A file that doesn't exist yet is no reason to warn if its folder can be written; the other
    // two cases fail on the file itself and on the folder.
    const struct {
        fs::path path;
        bool warned;
    } cases[] = {
        {kescore::ToUTF8(TestSupport::TempPath(u"new.mp4")), false},
        {readOnlyFile, true},
        {folder / "new.mp4", true},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.path.string());
        const std::u16string path = kescore::ToUTF16(one.path.string());
        std::u16string text;
        AnswerNextModal([&](QWidget& inWindow) {
            text = static_cast<kesui::controls::UI_StaticText*>(FindInWindow(inWindow, "Text"))->GetValue();
            UITestSupport::Click(*FindInWindow(inWindow, "OK"));
        });
        OrvoUI::Dialogs::WarnIfNotWritableFilePath(mRoot.get(), path);
        // The queued handler doubles as the probe: it is left unanswered when no warning comes up.
        EXPECT_EQ(UITestSupport::AllModalsAnswered(), one.warned);
        if (one.warned) {
            EXPECT_EQ(text, u"Unable to write file " + path +
                                u".\nPlease verify you have permission to access this folder and that the file is "
                                u"not read-only.");
        }
    }
    // Entries can't be removed from the folder without write permission, so the owner gets it
    // back. The checks above are EXPECTs, which let the test run on to here after a failure.
    fs::permissions(folder, fs::perms::owner_all);
}

} // namespace
