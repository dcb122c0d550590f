/*
 * Drives the export settings dialog through its own window and checks how the header rows behave:
 * media boxes, presets, formats, output name, folding and layout. Each test registers its answers
 * first and then calls RunModal, and the callbacks click controls while the dialog runs. Steps
 * that depend on the outcome of a click go into Later, and the last one clicks Cancel or Queue so
 * that RunModal can return. What the callbacks see is stored in locals of the test, and most
 * expectations are checked on those locals once the dialog has closed.
 */
#include "DialogTestSupport.h"
#include "SummaryView.h"

#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "Tov/PathUtils.h"
#include "Vantry/PresetManager.h"
#include "kescore/FileSupport.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"

#include <QFileDialog>
#include <QLineEdit>

#include <functional>

namespace {

using namespace DialogTestSupport;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;
using UITestSupport::FindInWindow;

// Looks a control up by its ID in the dialog's settings window and hands it back as its concrete
// type, so that tests can read values the base node does not offer. It throws rather than
// returning null, so callers use the reference without a check.
template <class Control>
Control& Find(Orvo::IOrvoSettingsDlg& inDialog, const std::string& inID)
{
    // A dynamic_cast of a null pointer gives null again, so an unknown ID and a control of another
    // type both end in the same exception below.
    auto* control = dynamic_cast<Control*>(FindInWindow(*SettingsWindow(inDialog), inID));
    if (!control) throw std::runtime_error("no control " + inID);
    return *control;
}

class HeaderRowsTest : public DialogTest
{
};

/// The last exported medium cannot be switched off: the box says so and comes back on.
TEST_F(HeaderRowsTest, OneMediumStaysOn)
{
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), TempPath(u"x.mp4"));
    std::u16string refusal;
    int video = -1, audio = -1;
    std::array<std::u16string, 4> summary;
    // The first click leaves Audio as the last medium that is on, so it is the second click that
    // brings up the refusal. The box appears while RunModal is running, which is why its answer is
    // registered beforehand as well.
    AnswerNextModal([](QWidget& inWindow) {
        ClickIn(inWindow, "Video");
        ClickIn(inWindow, "Audio");
    });
    AnswerBox([&](QWidget& inBox) {
        refusal = BoxText(inBox);
        ClickIn(inBox, "OK");
        // The state is read in a later step, not inside the box's callback, so that the dialog can
        // finish dealing with the refusal first. Cancel comes last because the controls are needed
        // for the three reads before it.
        Later([&] {
            summary = Find<OrvoUI::SummaryView>(*dialog, "Summary").GetOutputLines();
            video = Find<kesui::controls::UI_Checkbox>(*dialog, "Video").GetValue();
            audio = Find<kesui::controls::UI_Checkbox>(*dialog, "Audio").GetValue();
            ClickIn(*SettingsWindow(*dialog), "Cancel");
        });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_EQ(refusal, u"At least one media must be selected.");
    EXPECT_EQ(video, kesui::controls::UI_Checkbox::kUnchecked);
    EXPECT_EQ(audio, kesui::controls::UI_Checkbox::kChecked);
    // Path, video, audio, video detail: both video lines say so, the audio line stays.
    EXPECT_EQ(summary[1], u"No Video");
    EXPECT_EQ(summary[3], u"No Video");
    EXPECT_NE(summary[2], u"No Audio");
    EXPECT_FALSE(summary[2].empty());
}

/// Closing the header leaves its title: every row goes, the Summary closes with it, and the header shrinks; opening
/// it brings all back.
TEST_F(HeaderRowsTest, TheHeaderFoldsWithItsSummary)
{
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), TempPath(u"x.mp4"));
    struct State {
        float height = 0;
        bool formatShown = false, outputShown = false, summaryOpen = false;
    };
    State open, closed, reopened;
    // Takes one snapshot of the header. It finds the window and its controls afresh on each call,
    // so the same lambda serves before the fold, after it and after the reopening.
    const auto read = [&](State& outState) {
        auto& window = *SettingsWindow(*dialog);
        outState.height = FindInWindow(window, "ExportSettingsView")->UI_GetLocalRectF().height;
        outState.formatShown = FindInWindow(window, "Format")->UI_IsVisible();
        outState.outputShown = FindInWindow(window, "OutputName")->UI_IsVisible();
        outState.summaryOpen = Find<OrvoUI::SummaryView>(*dialog, "Summary").IsExpanded();
    };
    AnswerNextModal([&](QWidget& inWindow) {
        read(open);
        ClickIn(inWindow, "ExportSettingsDisclosure");
        // Each click is followed by its own Later, so a snapshot is taken in a separate step from
        // the click that caused it. The nesting fixes the order: open, closed, reopened, then
        // Cancel.
        Later([&] {
            read(closed);
            ClickIn(*SettingsWindow(*dialog), "ExportSettingsDisclosure");
            Later([&] {
                read(reopened);
                ClickIn(*SettingsWindow(*dialog), "Cancel");
            });
        });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_TRUE(open.formatShown && open.outputShown && open.summaryOpen);
    // The closed height is an exact figure, what remains for the title alone, while the reopened
    // height is compared with the first snapshot, so the test holds whatever the rows add up to.
    EXPECT_EQ(closed.height, 32);
    EXPECT_FALSE(closed.formatShown || closed.outputShown || closed.summaryOpen);
    EXPECT_EQ(reopened.height, open.height);
    EXPECT_TRUE(reopened.formatShown && reopened.outputShown && reopened.summaryOpen);
}

/// Changed settings put one "Custom" entry at the top of the preset list, selected, with one separator under it,
/// however often they change; comments are cut at 255 code units and make the preset Custom too.
TEST_F(HeaderRowsTest, ChangedSettingsShowCustomOnceAtTheTop)
{
    TestSupport::ScopedScriptedModule module;
    const auto dialog = MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TempPath(u"out.tst"));
    // The test takes the first system preset whichever it is, and the assertion below keeps
    // front() from being called on an empty list. Loading it before the window opens gives a named
    // starting point, so a Custom entry must come from the changes made later.
    const auto system = Vantry::InstantiatePresetManager(module.GetModule(), nullptr)->GetSystemPresets();
    ASSERT_FALSE(system.empty());
    ASSERT_EQ(dialog->LoadPreset(Orvo::kPresetType_System, system.front()), 0u);
    std::vector<std::u16string> entries;
    int selected = -1;
    std::u16string comments;
    AnswerNextModal([&](QWidget& inWindow) {
        // Two clicks toggle the same setting there and back, which makes two changes. A list that
        // gained an entry per change would then hold Custom twice and fail the count below.
        ClickIn(inWindow, "MaximumRenderQuality");
        ClickIn(inWindow, "MaximumRenderQuality");
        Later([&] {
            auto& edit = Find<kesui::controls::UI_TextEdit>(*dialog, "Comments");
            UITestSupport::Click(edit);
            // 300 characters are 45 more than the limit, so a field that did not cut the text
            // would return 300 and fail the comparison with 255.
            UITestSupport::Type(edit, QString(300, u'c'));
            comments = edit.GetValue();
            const auto& popup = Find<kesui::controls::UI_Popup>(*dialog, "Preset");
            for (std::size_t i = 0; i < popup.GetItemCount(); ++i)
                entries.push_back(popup.GetItemText(i));
            selected = popup.GetValue();
            ClickIn(*SettingsWindow(*dialog), "Cancel");
        });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_EQ(comments, std::u16string(255, u'c'));
    // Guards the indexed reads that follow and asks for at least Custom, the separator and one
    // real preset. The separator shows up as an item with empty text, so counting empty entries
    // counts separators.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0], u"Custom");
    EXPECT_EQ(entries[1], u"");
    EXPECT_EQ(std::ranges::count(entries, u"Custom"), 1);
    EXPECT_EQ(std::ranges::count(entries, u""), 1);
    EXPECT_EQ(selected, 0);
}

/// A host that leaves a format out and answers each choice of format with its place among the listed ones.
class FormatHost : public Orvo::ParvelCallbacks
{
public:
    // Keeps references to the choices, the modules and the answer, so the test can read what the
    // host heard and change its answer while the dialog is open. The kept name is the format that
    // must not be left out.
    FormatHost(std::u16string inKept, std::vector<std::pair<std::uint32_t, std::u16string>>& outChoices,
               std::vector<Tov::InterfaceRef<Pell::IExporterModule>>& outModules, bool& inAccept)
        : mKept(std::move(inKept)), mChoices(outChoices), mModules(outModules), mAccept(inAccept)
    {
    }
    // Returns false for the left-out format and true for the others, while noting the listed
    // modules in order. With formats A, K and B, where K is kept, A is dropped and the list
    // becomes K, B. When a new listing reaches K again, the list is cleared and rebuilt, so
    // repeated listings do not pile up.
    bool OnListNextEncodingFormat(Tov::InterfaceRef<Pell::IExporterModule> inModule, bool& ioSelect) override
    {
        // The base class sees each call first and may set ioSelect. Its return value is ignored:
        // whether the format is listed depends on the name comparison at the end.
        ParvelCallbacks::OnListNextEncodingFormat(inModule, ioSelect);
        // The first module other than the kept one is left out; the last listing counts.
        if (!mModules.empty() && mModules.front().Get() == inModule.Get()) mModules.clear();
        if (inModule->GetName() != mDroppedName) mModules.push_back(inModule);
        // This branch is taken once. Until then the dropped name is empty, so the module has just
        // been added by the line above, and clearing the list takes it out again.
        if (!mDropped && inModule->GetName() != mKept) {
            mDropped = true;
            mDroppedName = inModule->GetName();
            mModules.clear();
        }
        return inModule->GetName() != mDroppedName;
    }
    bool OnSelectFormat(std::uint32_t inIndex, std::u16string inName) override
    {
        // The choice is recorded before the answer is given, so refused choices appear in the list
        // too.
        mChoices.emplace_back(inIndex, inName);
        return mAccept;
    }

private:
    std::u16string mKept, mDroppedName;
    bool mDropped = false;
    // These refer to locals of the test, which must outlive the dialog that holds this host. The
    // test therefore declares them before the dialog, so they are destroyed after it.
    std::vector<std::pair<std::uint32_t, std::u16string>>& mChoices;
    std::vector<Tov::InterfaceRef<Pell::IExporterModule>>& mModules;
    bool& mAccept;
};

// Picks the same neighbouring format twice, first with a host that refuses and then with one that
// accepts, and compares the full list of calls the host received.
TEST_F(HeaderRowsTest, TheHostHearsEachFormatChoiceAndCanRefuseIt)
{
    const auto h264 = RealFormat("H264", "TWEQ");
    std::vector<std::pair<std::uint32_t, std::u16string>> choices;
    std::vector<Tov::InterfaceRef<Pell::IExporterModule>> modules;
    bool accept = false;
    const auto dialog = MakeDialog(h264, ClipSequence(u"source.mp4"), TempPath(u"x.mp4"),
                                   std::make_unique<FormatHost>(h264->GetName(), choices, modules, accept));
    // Gives the place of a format in the last listing, which is the index the host should have
    // been told. A name that is not listed gives the largest 32-bit value, which is no real
    // position.
    const auto positionOf = [&](const std::u16string& inName) {
        for (std::uint32_t i = 0; i < modules.size(); ++i)
            if (modules[i]->GetName() == inName) return i;
        return std::uint32_t(-1);
    };
    std::u16string next, shownAfterRefusal;
    AnswerNextModal([&](QWidget& inWindow) {
        auto& popup = Find<kesui::controls::UI_Popup>(*dialog, "Format");
        ASSERT_EQ(popup.GetItemText(popup.GetValue()), h264->GetName());
        // The name of the neighbour is read from the popup, so the test does not depend on which
        // formats are installed. It does need at least one entry after the current format.
        next = popup.GetItemText(popup.GetValue() + 1);
        UITestSupport::Key(popup, Qt::Key_Down);
        Later([&] {
            // After the refusal the popup must be back on the first format, so a second Key_Down
            // aims at the same neighbour. The answer is switched to true before that key is sent,
            // because the host reads it at the moment of the call.
            auto& again = Find<kesui::controls::UI_Popup>(*dialog, "Format");
            shownAfterRefusal = again.GetItemText(again.GetValue());
            accept = true;
            UITestSupport::Key(again, Qt::Key_Down);
            Later([&] { ClickIn(inWindow, "Queue"); });
        });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    ASSERT_FALSE(next.empty());
    const std::uint32_t nextPosition = positionOf(next), h264Position = positionOf(h264->GetName());
    // Refused: the host hears the choice and then the format that stays; accepted: the choice alone.
    const std::vector<std::pair<std::uint32_t, std::u16string>> expected{
        {nextPosition, next}, {h264Position, h264->GetName()}, {nextPosition, next}};
    // If H264 is listed at 0 and its neighbour at 1, the host hears 1, 0, 1: the refused choice,
    // the return to H264 and the accepted choice. The names are compared along with the positions.
    EXPECT_EQ(choices, expected);
    EXPECT_EQ(shownAfterRefusal, h264->GetName());
    // The dialog started with x.mp4, so a different extension shows that the accepted format
    // reached the output path as well.
    EXPECT_NE(Tov::PathUtils::GetExtensionPart(dialog->GetOutputFilePath()), u".mp4");
}

/// The Output Name row takes the host's choice of file, but never a file that the project already uses.
TEST_F(HeaderRowsTest, TheOutputNameTakesAChoiceUnlessTheProjectUsesTheFile)
{
    const auto sequence = ClipSequence(u"source.mp4");
    const std::u16string source = sequence->GetMedia()->GetFilePath();
    const std::u16string first = TempPath(u"x.mp4"), chosen = TempPath(u"chosen.mp4");
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), sequence, first);
    // One answer per click on the row: a free file that is accepted, then the sequence's own media
    // file, which the project uses and which must be refused.
    const std::vector<std::u16string> answers{chosen, source};
    std::vector<std::u16string> currents;
    dialog->SetOutputNameChooser([&](kesui::ui::UI_Node*, std::u16string& outPath, const std::u16string& inCurrent,
                                     Tov::InterfaceRef<Pell::IExporterModule>, bool& outExisted) {
        // Recording comes before the lookup, so the size is already 1 on the first call and picks
        // answers[0], and the second call picks answers[1]. A third call would make at() throw
        // instead of reading past the end.
        currents.push_back(inCurrent);
        outPath = answers.at(currents.size() - 1);
        outExisted = false;
        return true;
    });
    std::u16string shown, refusal;
    AnswerNextModal([&](QWidget& inWindow) {
        ClickIn(inWindow, "OutputName");
        Later([&] {
            shown = Find<kesui::controls::UI_LinkButton>(*dialog, "OutputName").GetText();
            ClickIn(*SettingsWindow(*dialog), "OutputName");
        });
    });
    // The box is expected from the second click on the row. Queue is clicked once it has been
    // dismissed, so the path checked at the end is the one that survived the refusal.
    AnswerBox([&](QWidget& inBox) {
        refusal = BoxText(inBox);
        ClickIn(inBox, "OK");
        Later([&] { ClickIn(*SettingsWindow(*dialog), "Queue"); });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    // The second call is handed the file chosen in the first, which shows that the accepted choice
    // had become the current path by then. The row shows just the file name, whereas the refusal
    // quotes the full path.
    EXPECT_EQ(currents, (std::vector<std::u16string>{first, chosen}));
    EXPECT_EQ(shown, u"chosen.mp4");
    EXPECT_EQ(refusal, source + u" already exists in the project.\nPlease choose a different name.");
    EXPECT_EQ(dialog->GetOutputFilePath(), chosen);
}

/// The host hears whether the chosen output file existed; a choice given up changes neither the file nor that.
TEST_F(HeaderRowsTest, AnOutputNameGivenUpKeepsWhetherTheFileExisted)
{
    const auto sequence = ClipSequence(u"source.mp4");
    const std::u16string existing = TempPath(u"there.mp4");
    kescore::filesupport::File::Write(existing, "old");
    // Runs the same story through both ways of choosing a file: a callback supplied by the host,
    // which answers at once, and the Qt save dialog, which is a second modal window and needs an
    // answer of its own.
    for (const bool hostChooser : {false, true}) {
        SCOPED_TRACE(hostChooser ? "the host's chooser" : "the save dialog");
        const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), sequence, TempPath(u"x.mp4"));
        int asked = 0;
        if (hostChooser)
            dialog->SetOutputNameChooser([&](kesui::ui::UI_Node*, std::u16string& outPath, const std::u16string&,
                                             Tov::InterfaceRef<Pell::IExporterModule>, bool& outExisted) {
                // The first time the existing file, then nothing, as a chooser the user closed.
                outPath = asked++ == 0 ? existing : u"";
                // The second answer reports an empty path together with "did not exist" and still
                // returns true. If the dialog took that flag over without looking at the path, the
                // true from the first choice would be lost.
                outExisted = !outPath.empty();
                return true;
            });
        bool existedAfterChoice = false;
        // Clicks Queue in a later step, so it can be called before the click that opens the
        // chooser and still take effect after it.
        const auto queue = [&] { Later([&] { ClickIn(*SettingsWindow(*dialog), "Queue"); }); };
        // The choice is read once the window has taken the chosen path, which the file dialog's queued accept may
        // take a while to hand it; a path that never comes fails the checks below rather than hanging.
        int tries = 0;
        // Declared before it is assigned because the lambda calls itself through this variable.
        // The deferred steps hold it by reference, so it has to live until RunModal has returned.
        std::function<void()> chooseAgainAndQueue;
        chooseAgainAndQueue = [&] {
            Later([&] {
                // The counter rises only while the path is still wrong. Looks 1 to 99 schedule
                // another one; at the 100th, 100 < 100 is false and the test goes on with whatever
                // path is there.
                if (dialog->GetOutputFilePath() != existing && ++tries < 100) return chooseAgainAndQueue();
                existedAfterChoice = dialog->GetOutputFileExists();
                if (hostChooser) {
                    queue();
                } else {
                    // The answer for the save dialog must be in place before the click below opens
                    // it. Queue follows from inside that answer, after the reject.
                    AnswerNextModal([&](QWidget& inWindow) {
                        dynamic_cast<QFileDialog&>(inWindow).reject();
                        queue();
                    });
                }
                ClickIn(*SettingsWindow(*dialog), "OutputName");
            });
        };
        // The first answer is for the settings window, the second, registered below, for the save
        // dialog that its click opens. With a host chooser there is no second window, so the
        // follow-up starts here; otherwise the save dialog's answer starts it.
        AnswerNextModal([&](QWidget& inWindow) {
            ClickIn(inWindow, "OutputName");
            if (hostChooser) chooseAgainAndQueue();
        });
        if (!hostChooser)
            AnswerNextModal([&](QWidget& inWindow) {
                auto& files = dynamic_cast<QFileDialog&>(inWindow);
                // The replace question of the save dialog itself is answered Yes here.
                files.setOption(QFileDialog::DontConfirmOverwrite);
                files.selectFile(QString::fromStdU16String(existing));
                if (auto* name = files.findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(QString::fromStdU16String(existing));
                // Queued, so that this callback returns before the file dialog closes. It is
                // invoked by name because QFileDialog declares accept as protected.
                QMetaObject::invokeMethod(&files, "accept", Qt::QueuedConnection);
                chooseAgainAndQueue();
            });
        EXPECT_EQ(dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact), 0u);
        // The flag is checked twice: as read after the first choice, and again after the abandoned
        // second one, which must have changed nothing.
        EXPECT_TRUE(existedAfterChoice);
        EXPECT_TRUE(dialog->GetOutputFileExists());
        EXPECT_EQ(dialog->GetOutputFilePath(), existing);
    }
}

/// A size that reaches the header while it is hidden is laid out once it is shown again.
TEST_F(HeaderRowsTest, AHiddenHeaderLaysItselfOutWhenShown)
{
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), TempPath(u"x.mp4"));
    float hiddenRight = 0, shownRight = 0, headerWidth = 0, widthBefore = 0;
    AnswerNextModal([&](QWidget& inWindow) {
        auto& header = *FindInWindow(inWindow, "ExportSettingsView");
        auto& comments = *FindInWindow(inWindow, "Comments");
        widthBefore = header.UI_GetLocalRectF().width;
        header.UI_Hide();
        auto& body = *FindInWindow(inWindow, "SuperSettingsView");
        auto wider = body.UI_GetLocalRectF();
        wider.width += 120;
        // The widening happens while the header is hidden, so this is the size that must not be
        // lost. The right edge of the comments is read once before the header is shown and once
        // straight after, with no Later in between: showing it has to lay it out at once.
        body.UI_SetLocalRectF(wider);
        Later([&] {
            hiddenRight = comments.UI_GetLocalRectF().Right();
            header.UI_Show();
            shownRight = comments.UI_GetLocalRectF().Right();
            headerWidth = header.UI_GetLocalRectF().width;
            ClickIn(inWindow, "Cancel");
        });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    // Without real growth the two checks below would expect the same number and prove nothing. For
    // a header that went from 400 to 520, the comments must end at 370 while hidden and at 490
    // once shown.
    ASSERT_GT(headerWidth, widthBefore);
    EXPECT_EQ(hiddenRight, widthBefore - 30);
    EXPECT_EQ(shownRight, headerWidth - 30);
}

/// The marker buttons stand under the preset buttons in the full window only: the compact settings have no cue-point
/// pane, so they show no marker buttons and keep no row for them.
TEST_F(HeaderRowsTest, MarkerButtonsShowOnlyInTheFullWindow)
{
    struct Case {
        std::uint32_t mode;
        bool markers;
        float commentsBelowPreset;
    };
    const auto sequence = ClipSequence(u"source.mp4");
    // A row takes 30, so the comments stand 60 below the preset with the marker row between them
    // and 30 without it. The third case shows that allowing custom presets does not bring the
    // markers into the compact window.
    for (const Case& test : {Case{0, true, 60}, Case{Orvo::kDialogMode_Compact, false, 30},
                             Case{Orvo::kDialogMode_Compact | Orvo::kDialogMode_AllowCustomPreset, false, 30}}) {
        SCOPED_TRACE(test.mode);
        const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), sequence, TempPath(u"x.mp4"));
        std::vector<bool> shown;
        float below = 0;
        AnswerNextModal([&](QWidget& inWindow) {
            for (const char* id : {"Save Marker", "Open Marker"}) {
                const auto* button = FindInWindow(inWindow, id);
                // A button that was never created and one that exists but is hidden both count as
                // not shown.
                shown.push_back(button && button->UI_IsVisible());
            }
            below = FindInWindow(inWindow, "Comments")->UI_GetLocalRectF().top -
                    FindInWindow(inWindow, "Preset")->UI_GetLocalRectF().top;
            ClickIn(inWindow, "Cancel");
        });
        dialog->RunModal(nullptr, nullptr, test.mode);
        EXPECT_EQ(shown, std::vector<bool>(2, test.markers));
        EXPECT_EQ(below, test.commentsBelowPreset);
    }
}

/// Match Sequence shows its one entry only where the host shows the Preset row; without the row the popup stays
/// empty.
TEST_F(HeaderRowsTest, MatchSequenceFillsOnlyAShownPresetRow)
{
    TestSupport::ScopedScriptedModule module;
    for (const bool presetRow : {true, false}) {
        SCOPED_TRACE(presetRow);
        const auto dialog = MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TempPath(u"o.tst"));
        std::uint32_t index = 0;
        Orvo::PresetType type = Orvo::kPresetType_None;
        Tov::InterfaceRef<Vantry::IPreset> preset;
        // The dialog's own current preset serves as the sequence preset, so Match Sequence has a
        // valid one to stand for. Both are set before the window opens, and so is the row's
        // visibility.
        dialog->GetCurrentPreset(index, type, preset);
        ASSERT_EQ(dialog->SetSequencePreset(preset), 0u);
        ASSERT_EQ(dialog->SetMatchSequence(true), 0u);
        if (!presetRow) dialog->SetVisibleDialogElements(Orvo::DialogElementBit(Orvo::kDialogElement_Preset), false);
        std::vector<std::u16string> entries;
        AnswerNextModal([&](QWidget& inWindow) {
            // Find throws if the control is missing, so the case without the row also checks that
            // the popup still exists and merely has no entries.
            const auto& popup = Find<kesui::controls::UI_Popup>(*dialog, "Preset");
            for (std::size_t i = 0; i < popup.GetItemCount(); ++i)
                entries.push_back(popup.GetItemText(i));
            ClickIn(inWindow, "Cancel");
        });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        EXPECT_EQ(entries, presetRow ? std::vector<std::u16string>{u"Sequence Preset"} : std::vector<std::u16string>{});
    }
}

/// The Summary folds on its own, the header shrinks by its text, and the next dialog opens it as it was left.
TEST_F(HeaderRowsTest, TheSummaryFoldsAndIsRememberedSo)
{
    const auto sequence = ClipSequence(u"source.mp4");
    float open = 0, folded = 0, reopened = 0;
    // Starts as true, so the test fails if the second dialog's callback never runs.
    bool expandedNextTime = true;
    {
        // The inner scope destroys the first dialog before the second is made, so the folded state
        // has to be remembered outside the dialog object.
        const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), sequence, TempPath(u"x.mp4"));
        AnswerNextModal([&](QWidget& inWindow) {
            open = FindInWindow(inWindow, "ExportSettingsView")->UI_GetLocalRectF().height;
            ClickIn(inWindow, "SummaryDisclosure");
            Later([&] {
                folded = FindInWindow(*SettingsWindow(*dialog), "ExportSettingsView")->UI_GetLocalRectF().height;
                ClickIn(*SettingsWindow(*dialog), "Cancel");
            });
        });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    }
    const auto next = MakeDialog(RealFormat("H264", "TWEQ"), sequence, TempPath(u"y.mp4"));
    // No disclosure is clicked in this dialog: what is read here is the state in which it opened.
    AnswerNextModal([&](QWidget& inWindow) {
        expandedNextTime = Find<OrvoUI::SummaryView>(*next, "Summary").IsExpanded();
        reopened = FindInWindow(inWindow, "ExportSettingsView")->UI_GetLocalRectF().height;
        ClickIn(inWindow, "Cancel");
    });
    next->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    // Expanded with its source block the Summary is 125 high, folded 17.
    EXPECT_EQ(open - folded, 125 - 17);
    EXPECT_FALSE(expandedNextTime);
    EXPECT_EQ(reopened, folded);
}

} // namespace
