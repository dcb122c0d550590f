/*
 * Drives the cue point view through its buttons, cells and dialogs, and compares the list it shows
 * with the points in the encoder's store. The fixture builds the modules, the model and a root
 * window; each test calls MakeView itself, so it can prepare the model first. The preview time and
 * a change of format reach the view as messages on the model's station, and a new point takes its
 * time from the last preview message. An answer to a modal box is queued before the action that
 * opens it, because that action does not return until the box is closed.
 */
#include "CuePointsView.h"

#include "Messages.h"
#include "ModelSupport.h"
#include "ResourceScope.h"
#include "TestSupport.h"
#include "UITestSupport.h"

#include "kescore/FileSupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

#include <cstdlib>
#include <filesystem>

using kesmediatypes::TickTime;
using OrvoUI::CuePointsView;

namespace {

struct CuePointsViewTest : UITestSupport::UITest {
    std::unique_ptr<TestSupport::ScopedScriptedModule> module, flv;
    boost::shared_ptr<Orvo::Transcoder> model;
    std::unique_ptr<OrvoUI::ResourceScopeUser> scope;
    boost::intrusive_ptr<kesui::ui::OS_Window> root;
    boost::intrusive_ptr<CuePointsView> view;

    void SetUp() override
    {
        UITest::SetUp();
        module = std::make_unique<TestSupport::ScopedScriptedModule>();
        TestSupport::ScriptedModuleOptions flvOptions;
        // A second format under its own ids, for the tests that change the format while the view
        // is open.
        flvOptions.mName = u"FLV";
        flvOptions.mClassID = 0x4F52564F;  // 'ORVO'
        flvOptions.mFileType = 0x464C564E; // 'FLVN'
        flvOptions.mFileExtension = u"flv";
        flv = std::make_unique<TestSupport::ScopedScriptedModule>(flvOptions);
        model = TestSupport::MakeModel(module->GetModule());
        TestSupport::AddTestSource(*model);
        scope = std::make_unique<OrvoUI::ResourceScopeUser>();
        root = UITestSupport::MakeShownRoot(400, 300);
    }
    void TearDown() override
    {
        // The view is null when a test stopped before MakeView. It leaves the root before either
        // is released, and the rest goes in the reverse order of SetUp, so the model is let go
        // before the modules it was given.
        if (view) root->ChildRemove(view.get());
        view.reset();
        root.reset();
        scope.reset();
        model.reset();
        flv.reset();
        module.reset();
        UITest::TearDown();
    }
    void MakeView()
    {
        view = kesui::ui::MakeNode<CuePointsView>(&kesui::skribo::GetDefaultSupplier(), model);
        root->ChildPushBack(view);
    }
    // Asks the model for its encoder and store on every call, so after a change of format it reads
    // the store that is then current.
    std::vector<Vantry::CuePoint> ExportedPoints() const
    {
        std::vector<Vantry::CuePoint> points;
        model->GetEncoder()->GetCuePointStore()->GetCuePoints(points);
        return points;
    }
    // Only announces the time; nothing is set on the model directly.
    void MovePreviewTo(double inSeconds) const
    {
        Tov::StationUtils::BroadcastMessage(model->GetStationID(),
                                            Orvo::PreviewTimeChanged(TickTime::FromSeconds(inSeconds)));
    }
    // The id must belong to a node in the view, since the result is dereferenced at once.
    kesui::ui::UI_Node& Button(const char* inID) const { return *view->FindNodeByID(inID); }
    // Rows and columns count from 0; column 0 holds the name and column 1 the time. The editable
    // text is the first child of its cell.
    OrvoUI::EditableStaticText& Cell(std::size_t inRow, std::size_t inColumn) const
    {
        return *kescore::CheckedCast<OrvoUI::EditableStaticText>(
            view->GetCuePointsList().GetRow(inRow)->GetCell(inColumn).GetChild(0));
    }
    // The editor is asked for only after the click that opens it, and Return commits the text. A
    // failed ASSERT leaves this helper only: the failure is recorded, but the calling test goes
    // on.
    void TypeInto(OrvoUI::EditableStaticText& inCell, const QString& inText) const
    {
        UITestSupport::Click(inCell);
        auto* editor = inCell.GetEditor();
        ASSERT_TRUE(editor);
        UITestSupport::Type(*editor, inText);
        UITestSupport::Key(*editor, Qt::Key_Return);
    }
};

} // namespace

TEST_F(CuePointsViewTest, PointsAddedAfterAChangeOfFormatReachTheExportAndCancelUndoesEverything)
{
    Vantry::CuePoint opening;
    opening.mName = u"Opening";
    opening.mTime = TickTime::FromSeconds(1);
    // Added before the view exists and without a command, so no undo can take this point away.
    model->GetEncoder()->GetCuePointStore()->AddCuePoint(opening);
    const auto atOpen = ExportedPoints();
    MakeView();
    ASSERT_EQ(view->GetCuePoints(), atOpen);

    MovePreviewTo(2);
    UITestSupport::Click(Button("AddCuePointBtn"));
    ASSERT_EQ(ExportedPoints().size(), 2u);

    // The model changes format first and the message follows, so the view finds the new encoder
    // when it reacts.
    ASSERT_EQ(model->SelectFormat(flv->GetModule()), 0);
    Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SelectedNewFormat(flv->GetModule()));
    MovePreviewTo(3);
    UITestSupport::Click(Button("AddCuePointBtn"));
    EXPECT_EQ(view->GetCuePoints(), ExportedPoints());
    // The opening point, the one added at 2 seconds under the old format and the one at 3 seconds
    // under the new: the points must carry over.
    ASSERT_EQ(ExportedPoints().size(), 3u);
    EXPECT_EQ(view->GetCuePointStore()->GetSequence(), model->GetEncoder()->GetCuePointStore()->GetSequence());

    // Rename the new point through its cell, give it a parameter, delete the opening one.
    TypeInto(Cell(2, 0), "Chapter");
    // The parameter goes to the selected point. With times of 1, 2 and 3 seconds the newest is at
    // index 2, and its first parameter is named Name_0.
    UITestSupport::Click(Button("AddCuePointParamBtn"));
    EXPECT_EQ(ExportedPoints()[2].mName, u"Chapter");
    ASSERT_EQ(ExportedPoints()[2].mParameters.size(), 1u);
    EXPECT_EQ(ExportedPoints()[2].mParameters[0].mName, u"Name_0");
    // Remove acts on the selected row, so the selection has to move from the new point to the
    // opening one.
    view->GetCuePointsList().SelectRow(view->GetCuePointsList().GetRow(0));
    UITestSupport::AnswerNextModal(
        [](QWidget& inWindow) { UITestSupport::Click(*UITestSupport::FindInWindow(inWindow, "Yes")); });
    UITestSupport::Click(Button("RemoveCuePointBtn"));
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    EXPECT_EQ(ExportedPoints().size(), 2u);
    EXPECT_EQ(view->GetCuePoints(), ExportedPoints());

    auto undoer = model->GetUndoer();
    // The stack spans the change of format: the add made under the old format is undone too, and
    // the result is read from the new encoder's store.
    while (undoer->CanUndo())
        undoer->Undo();
    EXPECT_EQ(ExportedPoints(), atOpen);
}

TEST_F(CuePointsViewTest, EditsFollowTheSelectedPointAcrossASortAndAnImport)
{
    MakeView();
    for (double seconds : {1.0, 2.0, 3.0}) {
        MovePreviewTo(seconds);
        UITestSupport::Click(Button("AddCuePointBtn"));
    }
    // Move the first point after the others; the next add sorts the list.
    TypeInto(Cell(0, 1), "00;00;05;00");
    // The semicolons mark drop-frame time: 5 seconds of 30 frames are frame 150, as no frame
    // numbers are skipped before the first minute ends. The point keeps index 0 although it is now
    // the latest.
    EXPECT_EQ(view->GetCuePoints()[0].mTime, TickTime::FromFrames(150, kesmediatypes::kFrameRate_VideoNTSC));
    view->GetCuePointsList().SelectRow(view->GetCuePointsList().GetRow(0));
    // The id is what still identifies the point once sorting has changed its index.
    const Tov::Guid moved = view->GetCuePoints()[0].mID;
    MovePreviewTo(4);
    UITestSupport::Click(Button("AddCuePointBtn"));
    // The times are now about 5, 2, 3 and 4 seconds; sorted, the moved point comes last, in row 3.
    view->GetCuePointsList().SelectRow(view->GetCuePointsList().GetRow(3));
    EXPECT_EQ(view->GetCuePoints()[std::size_t(view->GetSelectedIndex())].mID, moved);
    UITestSupport::Click(Button("AddCuePointParamBtn"));
    // A parameter on any other point would mean that the edit went by an old index instead of the
    // selection.
    for (const auto& point : ExportedPoints())
        EXPECT_EQ(point.mParameters.size(), point.mID == moved ? 1u : 0u);

    const std::u16string path = TestSupport::TempPath(u"points.xml");
    view->SaveCuePointsTo(path);
    view->ImportCuePointsFrom(path);
    const auto points = view->GetCuePoints();
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](auto& a, auto& b) { return a.mTime < b.mTime; }));
    // An import leaves no row selected, which the index reports as -1. Saving stays possible,
    // because there are still points.
    EXPECT_EQ(view->GetSelectedIndex(), -1);
    EXPECT_TRUE(Button("SaveCuePointFile").UI_IsEnabled());
}

TEST_F(CuePointsViewTest, AFailedSaveOrReadIsShown)
{
    MakeView();
    MovePreviewTo(1);
    UITestSupport::Click(Button("AddCuePointBtn"));
    UITestSupport::AnswerNextModal(
        [](QWidget& inWindow) { UITestSupport::Click(*UITestSupport::FindInWindow(inWindow, "OK")); });
    // The folder does not exist, so the file cannot be written, and the queued OK must be used up
    // by the box that reports it.
    view->SaveCuePointsTo(TestSupport::TempPath(u"no such folder/points.xml"));
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    // The first answer is spent, so the failed read needs one of its own.
    UITestSupport::AnswerNextModal(
        [](QWidget& inWindow) { UITestSupport::Click(*UITestSupport::FindInWindow(inWindow, "OK")); });
    view->ImportCuePointsFrom(TestSupport::TempPath(u"missing.xml"));
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    // A read that fails must not clear the points already in the list.
    EXPECT_EQ(view->GetCuePoints().size(), 1u);
}

// Load and Save open in the user's documents with the cue-point filter; a file chosen there is read or written.
TEST_F(CuePointsViewTest, TheFileButtonsOpenInTheDocumentsFolder)
{
    // A home of the test's own, with its documents folder.
    const auto home = TestSupport::TempFolder() / "home";
    std::filesystem::create_directories(home / "Documents");
    // Created before HOME is changed, so it holds the earlier value. Its destructor also runs when
    // an ASSERT ends the test early, so later tests get their own HOME back.
    struct HomeScope {
        const char* old = std::getenv("HOME");
        // The text is copied because setenv may invalidate the pointer from getenv. After that,
        // old serves only to tell an unset variable from an empty one.
        const std::string kept = old ? old : "";
        ~HomeScope() { old ? setenv("HOME", kept.c_str(), 1) : unsetenv("HOME"); }
    } homeScope;
    setenv("HOME", home.c_str(), 1);
    MakeView();
    MovePreviewTo(1);
    UITestSupport::Click(Button("AddCuePointBtn"));
    const std::u16string documents = kescore::filesupport::FromNativePath(home / "Documents");
    // Stops here unless the documents folder follows the new HOME; otherwise the buttons would
    // work in another folder.
    ASSERT_EQ(kescore::filesupport::Dir::UserDocsDir(), documents);
    const std::u16string file = documents + u"/points.xml";
    // Save comes first, as it creates the file that Open then reads.
    for (const char* button : {"SaveCuePointFile", "OpenCuePointFile"}) {
        SCOPED_TRACE(button);
        UITestSupport::AnswerNextModal([&](QWidget& inWindow) {
            auto* const dialog = qobject_cast<QFileDialog*>(&inWindow);
            ASSERT_NE(dialog, nullptr);
            // Canonical paths on both sides, so a symbolic link in the temporary path does not
            // count as a difference.
            EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
                      QDir(QString::fromStdU16String(documents)).canonicalPath());
            EXPECT_EQ(dialog->nameFilters(), QStringList{"Cue Point Files (*.xml)"});
            auto* const name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            // A bare name is taken relative to the dialog's directory, which was just checked to
            // be the documents folder.
            name->setText("points.xml");
            // QFileDialog's accept is protected, so it is invoked by name through the meta-object
            // system.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        UITestSupport::Click(Button(button));
        EXPECT_TRUE(UITestSupport::AllModalsAnswered());
        EXPECT_TRUE(kescore::filesupport::File::Exists(file));
    }
    // Reading the file replaces the list: adding to it would give two points.
    EXPECT_EQ(view->GetCuePoints().size(), 1u);
}

TEST_F(CuePointsViewTest, Screenshot)
{
    MakeView();
    for (double seconds : {0.5, 1.0}) {
        MovePreviewTo(seconds);
        UITestSupport::Click(Button("AddCuePointBtn"));
    }
    UITestSupport::Click(Button("AddCuePointParamBtn"));
    // The root takes the size of the view, so the picture holds the view and no empty margin.
    root->UI_SetLocalRectF({0, 0, view->UI_GetLocalRectF().width, view->UI_GetLocalRectF().height});
    // Gives pending layout and painting time to finish before the picture is taken.
    QTest::qWait(50);
    UITestSupport::SaveScreenshot(*root->GetPeer(), "cue-points");
}

TEST_F(CuePointsViewTest, TimesMayNotRepeat)
{
    MakeView();
    // Works in frames so that each time falls exactly on a frame and its text can stand for it: at
    // the NTSC rate frame 30 is at 1.001 seconds, not 1.
    const auto moveToFrame = [&](std::int64_t inFrame) {
        Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::PreviewTimeChanged(TickTime::FromFrames(
                                                                       inFrame, kesmediatypes::kFrameRate_VideoNTSC)));
    };
    moveToFrame(30);
    UITestSupport::Click(Button("AddCuePointBtn"));
    // A second point at the same time cannot be added.
    view->GetCuePointsList().SelectRow(nullptr);
    // The preview is still at frame 30, where the first point lies, so Add is off until the
    // preview moves.
    EXPECT_FALSE(Button("AddCuePointBtn").UI_IsEnabled());
    moveToFrame(60);
    EXPECT_TRUE(Button("AddCuePointBtn").UI_IsEnabled());
    UITestSupport::Click(Button("AddCuePointBtn"));
    const std::u16string secondText = Cell(1, 1).GetValue();

    // Typing the first point's time into the second: one box, and the old time stays.
    UITestSupport::AnswerNextModal(
        [](QWidget& inWindow) { UITestSupport::Click(*UITestSupport::FindInWindow(inWindow, "OK")); });
    // Takes the text from the first cell itself, so the typed time is the very one that is already
    // in use.
    TypeInto(Cell(1, 1), QString::fromStdU16String(Cell(0, 1).GetValue()));
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    EXPECT_EQ(Cell(1, 1).GetValue(), secondText);
    EXPECT_EQ(ExportedPoints(), view->GetCuePoints());
    // A text that is no time is refused without a word.
    TypeInto(Cell(1, 1), "not a time");
    EXPECT_EQ(Cell(1, 1).GetValue(), secondText);
    EXPECT_EQ(ExportedPoints(), view->GetCuePoints());
}

/// A source that starts an hour in: a typed time is taken from that start, and a text that is no time is refused
/// without any arithmetic on it.
TEST_F(CuePointsViewTest, ATextThatIsNoTimeIsRefusedWhenTheSourceStartsLater)
{
    // Set before the view is made, so the view starts out with the later start time.
    model->SetSourceStartTime(TickTime::FromSeconds(3600));
    MakeView();
    UITestSupport::Click(Button("AddCuePointBtn"));
    const std::u16string before = Cell(0, 1).GetValue();
    TypeInto(Cell(0, 1), "not a time");
    EXPECT_EQ(Cell(0, 1).GetValue(), before);
    // Point times count from the start of the source: the point added there is at zero, not at
    // 3600 seconds, and the refused text leaves it so.
    EXPECT_EQ(view->GetCuePoints().at(0).mTime, kesmediatypes::kTime_Zero);
    EXPECT_EQ(ExportedPoints(), view->GetCuePoints());
}

// The list may be reloaded while a delete question is open (a new format arrives): Yes then deletes nothing that
// is gone, and the view stays usable.
TEST_F(CuePointsViewTest, ADeleteConfirmedAfterTheListWasReloadedTouchesNothingGone)
{
    MakeView();
    MovePreviewTo(1);
    UITestSupport::Click(Button("AddCuePointBtn"));
    UITestSupport::Click(Button("AddCuePointParamBtn"));
    view->GetParameterList().SelectRow(view->GetParameterList().GetRow(0), true, true);
    for (const char* remove : {"RemoveCuePointParamBtn", "RemoveCuePointBtn"}) {
        SCOPED_TRACE(remove);
        ASSERT_TRUE(Button(remove).UI_IsEnabled());
        // The list is reloaded while the question is still open, and only then is Yes clicked, so
        // the delete resumes with the row it asked about already gone.
        UITestSupport::AnswerNextModal([&](QWidget& inWindow) {
            ASSERT_EQ(model->SelectFormat(flv->GetModule()), 0);
            Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SelectedNewFormat(flv->GetModule()));
            UITestSupport::Click(*UITestSupport::FindInWindow(inWindow, "Yes"));
        });
        UITestSupport::Click(Button(remove));
        EXPECT_TRUE(UITestSupport::AllModalsAnswered());
        EXPECT_EQ(view->GetCuePoints(), ExportedPoints());
        // Back to a format with the point, selected again, for the next delete.
        ASSERT_EQ(model->SelectFormat(module->GetModule()), 0);
        Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SelectedNewFormat(module->GetModule()));
        // The point must have survived the Yes, which was given while the other format was in use.
        ASSERT_EQ(view->GetCuePoints().size(), 1u);
        // The point is selected before the parameter, since the parameter list belongs to the
        // selected point.
        view->GetCuePointsList().SelectRow(view->GetCuePointsList().GetRow(0), true, true);
        view->GetParameterList().SelectRow(view->GetParameterList().GetRow(0), true, true);
    }
}

// Neither delete can be undone: Return in the question keeps what is there.
TEST_F(CuePointsViewTest, ReturnInADeleteQuestionDeletesNothing)
{
    MakeView();
    MovePreviewTo(1);
    UITestSupport::Click(Button("AddCuePointBtn"));
    UITestSupport::Click(Button("AddCuePointParamBtn"));
    view->GetParameterList().SelectRow(view->GetParameterList().GetRow(0), true, true);
    // One point with one parameter. The same list serves both passes, because neither question may
    // remove anything.
    const auto before = ExportedPoints();
    for (const char* remove : {"RemoveCuePointParamBtn", "RemoveCuePointBtn"}) {
        SCOPED_TRACE(remove);
        ASSERT_TRUE(Button(remove).UI_IsEnabled());
        // The key goes to whatever has the focus when the box opens, so this checks the
        // preselected answer and not a button found by name.
        UITestSupport::AnswerNextModal([](QWidget&) { UITestSupport::KeyToFocus(Qt::Key_Return); });
        UITestSupport::Click(Button(remove));
        EXPECT_TRUE(UITestSupport::AllModalsAnswered());
        EXPECT_EQ(ExportedPoints(), before);
        EXPECT_EQ(view->GetCuePoints(), before);
    }
}
