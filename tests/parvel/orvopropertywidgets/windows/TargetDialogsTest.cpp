/*
 * Runs the dialog that lists a model's target audiences, and the one that offers system audiences
 * to add, over a model built from a scripted format. Answers are queued before the dialog is run,
 * and each serves one turn of a modal window: when a box or an inner dialog closes, the dialog
 * below it takes the next answer. The order of the queued answers is therefore the script of the
 * test. Edits reach the model at once, so tests compare the rows shown in the dialog with the
 * names read from the model.
 */
#include "DialogTestSupport.h"

#include "orvowindow/OrvoAudienceDialog.h"
#include "orvowindow/impl/src/OrvoSystemAudienceDialogImpl.h"

#include "Targets.h"
#include "Transcoder.h"

#include "kesui/controls/Buttons.h"
#include "kesui/ui/Application.h"
#include "kesui/ui/Dialog.h"
#include "olm/TreeList.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <functional>

using namespace DialogTest;
using namespace TestSupport;

namespace {

/// A format whose targets are audiences: two of them, at most four, and the system targets High and Low.
ScriptedModuleOptions AudienceFormat(std::int32_t inMaximum = 4)
{
    // Two targets against a maximum of four leave room for two more, which the test of adding
    // system targets uses up.
    ScriptedModuleOptions options;
    options.mClassID = Tov::FourCC("ORV_");
    options.mFileType = Tov::FourCC("wmv_");
    options.mMaxTargets = inMaximum;
    options.mTargetCount = 2;
    return options;
}

class TargetDialogsTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        AddTestSource(*mModel);
        // Without audiences the dialog lists nothing, so a wrong format stops the test here
        // instead of failing in every later check.
        ASSERT_TRUE(mModel->GetTargets()->IsAudienceMode());
    }

    std::vector<std::u16string> TargetNames() const
    {
        // Reads the model rather than the dialog, to show that an edit got beyond the list.
        std::vector<std::u16string> names;
        const auto targets = mModel->GetTargets();
        for (std::int32_t i = 0; i < targets->GetTargetCount(); ++i) {
            std::u16string name;
            std::uint32_t number = 0;
            std::uint32_t bitRate = 0;
            targets->GetTargetInfo(i, name, number, bitRate);
            names.push_back(name);
        }
        return names;
    }

    /// The rows' column texts of the dialog's list.
    static std::vector<std::u16string> Rows(QWidget& inDialog, const std::string& inList, std::size_t inColumn = 0)
    {
        auto* const list = dynamic_cast<olm::UIMultiTreeList*>(FindInWindow(inDialog, inList));
        std::vector<std::u16string> rows;
        // A list that was not found gives no rows, so the comparison in the caller fails instead
        // of the test crashing.
        for (std::size_t i = 0; list && i < list->GetRowCount(); ++i) {
            std::u16string text;
            list->GetRow(i)->GetColumnText(inColumn, text);
            rows.push_back(text);
        }
        return rows;
    }

    /// Opens the rename editor of the selected row with F2 and gives it the focus; null when none opened.
    static QLineEdit* OpenRename(olm::UIMultiTreeList& inList, bool inFocus = true)
    {
        // F2 creates the editor, but the focus reaches it only when the pending events run. With
        // inFocus false the method returns before that, always with null, and leaves an open
        // editor that has no focus yet.
        inList.UI_GainKeyboardFocus();
        UITestSupport::Key(inList, Qt::Key_F2);
        if (!inFocus) return nullptr;
        kesui::ui::ProcessPendingEvents();
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

    std::int32_t RunTargetDialog()
    {
        // This reference keeps the dialog alive while it runs.
        boost::intrusive_ptr<kesui::ui::UI_Node> node;
        OrvoUI::CreateAudienceDialog(node, mModel, mRoot.get());
        auto* const dialog = dynamic_cast<OrvoUI::OrvoAudienceDialog*>(node.get());
        EXPECT_NE(dialog, nullptr);
        // A dialog closed with OK returns 1; -1 stands for one that could not be created.
        return dialog ? std::int32_t(dialog->RunModal()) : -1;
    }

    // Has to be declared before the model, which is built from its module and must be destroyed
    // before it.
    ScopedScriptedModule mFormat{AudienceFormat()};
    boost::shared_ptr<Orvo::Transcoder> mModel = MakeModel(mFormat.GetModule());
};

using Texts = std::vector<std::u16string>;

} // namespace

TEST_F(TargetDialogsTest, TheTargetListIsEditedInPlaceAndAtOnce)
{
    std::u16string removeQuestion;
    // Duplicate the first target, then remove the copy.
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        EXPECT_EQ(inDialog.windowTitle(), QStringLiteral("Select Audiences"));
        EXPECT_EQ(Rows(inDialog, "AudienceListView"), (Texts{u"Target 1", u"Target 2"}));
        EXPECT_EQ(Rows(inDialog, "AudienceListView", 1), (Texts{u"1000 Kbps", u"2000 Kbps"}));
        auto* const list = dynamic_cast<olm::UIMultiTreeList*>(FindInWindow(inDialog, "AudienceListView"));
        EXPECT_EQ(list->GetColumnTitle(0), u"Target Audiences");
        EXPECT_EQ(list->GetColumnTitle(1), u"Media Bit Rate");
        UITestSupport::SaveScreenshot(inDialog, "TargetDialog", 2);
        // Duplicating opens no box here, so the click can run inside the answer and its result be
        // checked straight away. Remove asks a question and is therefore clicked later.
        UITestSupport::Click(*FindInWindow(inDialog, "Duplicate"));
        EXPECT_EQ(Rows(inDialog, "AudienceListView"), (Texts{u"Target 1", u"Target 2", u"Copy of Target 1"}));
        // The copy is added at the end and becomes the selected row, so the Remove that follows
        // takes the copy and not the first target.
        EXPECT_EQ(list->GetRowIndex(list->GetSelectedRows().at(0)), 2);
        ClickLater(inDialog, "Remove");
    });
    AnswerBox(removeQuestion, "Yes");
    // Rename the first target with F2 to the name of the second: refused.
    std::u16string renameRefusal;
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        EXPECT_EQ(Rows(inDialog, "AudienceListView"), (Texts{u"Target 1", u"Target 2"}));
        auto* const list = dynamic_cast<olm::UIMultiTreeList*>(FindInWindow(inDialog, "AudienceListView"));
        list->SelectRow(list->GetRow(0), true);
        auto* const editor = OpenRename(*list);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Target 2"));
        // Return will open the refusal box, so it is posted and runs after this answer has
        // returned. The guarded pointer covers an editor that has gone by then.
        QTimer::singleShot(0, qApp, [editor = QPointer<QWidget>(editor)] {
            if (editor) QTest::keyClick(editor, Qt::Key_Return);
        });
    });
    AnswerBox(renameRefusal);
    // Rename it to a free name, then close.
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        // The refused rename has changed neither name, and the first row is still selected, so F2
        // opens on it again.
        EXPECT_EQ(Rows(inDialog, "AudienceListView"), (Texts{u"Target 1", u"Target 2"}));
        auto* const list = dynamic_cast<olm::UIMultiTreeList*>(FindInWindow(inDialog, "AudienceListView"));
        auto* const editor = OpenRename(*list);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Mobile"));
        // A free name opens no box, so Return can be sent from inside the answer.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(Rows(inDialog, "AudienceListView"), (Texts{u"Mobile", u"Target 2"}));
        // The model has the new name while the dialog is still open; OK does not have to apply it.
        EXPECT_EQ(TargetNames(), (Texts{u"Mobile", u"Target 2"})) << "in dialog";
        ClickLater(inDialog, "OK");
    });
    EXPECT_EQ(RunTargetDialog(), 1);
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    EXPECT_EQ(removeQuestion, u"Are you sure you want to remove this Audiences? This cannot be undone.");
    EXPECT_EQ(renameRefusal, u"A target with the same name exists. Please choose a different name.");
    EXPECT_EQ(TargetNames(), (Texts{u"Mobile", u"Target 2"}));
}

TEST_F(TargetDialogsTest, RemovingTheLastTargetIsRefusedAndNoKeepsTheList)
{
    std::u16string firstQuestion;
    std::u16string secondQuestion;
    std::u16string thirdQuestion;
    std::u16string refusal;
    // Nothing is selected by the test: the dialog opens with the first target selected, so Target
    // 2 is the one that stays in the end.
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) { ClickLater(inDialog, "Remove"); });
    AnswerBox(firstQuestion, "No");
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        // Answering No leaves both targets in place.
        EXPECT_EQ(Rows(inDialog, "AudienceListView").size(), 2u);
        ClickLater(inDialog, "Remove");
    });
    AnswerBox(secondQuestion, "Yes");
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        EXPECT_EQ(Rows(inDialog, "AudienceListView"), (Texts{u"Target 2"}));
        ClickLater(inDialog, "Remove");
    });
    // The question comes before the count is looked at: even the last target is asked about first,
    // and only after Yes is its removal refused.
    AnswerBox(thirdQuestion, "Yes");
    AnswerBox(refusal);
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        // The refusal leaves the last target in the list and the dialog open.
        EXPECT_EQ(Rows(inDialog, "AudienceListView"), (Texts{u"Target 2"}));
        ClickLater(inDialog, "OK");
    });
    EXPECT_EQ(RunTargetDialog(), 1);
    EXPECT_EQ(refusal, u"You must have at least one Audiences selected.");
    EXPECT_EQ(TargetNames(), (Texts{u"Target 2"}));
}

TEST_F(TargetDialogsTest, SystemTargetsAreAddedWithinTheMaximum)
{
    // Two targets of at most four: three ticked are refused, two are added in list order.
    mModel->GetTargets();
    std::u16string refusal;
    // Ticks the check box of a row. The boxes are children of the list's content view in row
    // order, so the row number also picks the box. An ASSERT that fails in here leaves only this
    // helper, not the test.
    auto tick = [](QWidget& inDialog, std::size_t inRow) {
        auto* const list = dynamic_cast<olm::UIMultiTreeList*>(FindInWindow(inDialog, "SysAudienceView"));
        ASSERT_NE(list, nullptr);
        ASSERT_LT(inRow, list->GetRowCount());
        auto& content = list->GetContentView();
        UITestSupport::Click(*content.GetChild(inRow), {{6, 7}});
    };
    // Add opens the second dialog on top of this one, so the next answer belongs to the system
    // audiences.
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) { ClickLater(inDialog, "Add"); });
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        EXPECT_EQ(inDialog.windowTitle(), QStringLiteral("System Audiences"));
        EXPECT_EQ(Rows(inDialog, "SysAudienceView", 1), (Texts{u"5000 Kbps", u"500 Kbps"}));
        // Ticked from the bottom up on purpose: the copies still arrive as High, then Low, so the
        // order of the list decides and not the order of the clicks.
        tick(inDialog, 1);
        tick(inDialog, 0);
        UITestSupport::SaveScreenshot(inDialog, "SystemTargetDialog", 2);
        ClickLater(inDialog, "OK");
    });
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        // Two targets and two copies make four, exactly the maximum, which is still allowed.
        EXPECT_EQ(Rows(inDialog, "AudienceListView"),
                  (Texts{u"Target 1", u"Target 2", u"Copy of High", u"Copy of Low"}));
        ClickLater(inDialog, "Add");
    });
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        // The list is full now, so a single tick is enough to be refused: 4 + 1 is more than 4.
        tick(inDialog, 0);
        ClickLater(inDialog, "OK");
    });
    AnswerBox(refusal);
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        // Still open with its tick; cancelled, it adds nothing.
        auto* const list = dynamic_cast<olm::UIMultiTreeList*>(FindInWindow(inDialog, "SysAudienceView"));
        EXPECT_EQ(static_cast<kesui::controls::UI_Checkbox*>(list->GetContentView().GetChild(0))->GetValue(), 1);
        ClickLater(inDialog, "Cancel");
    });
    // Cancelling the inner dialog brings the target dialog back, and it needs an answer of its own
    // to close.
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) { ClickLater(inDialog, "OK"); });
    EXPECT_EQ(RunTargetDialog(), 1);
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    EXPECT_EQ(refusal, u"You cannot add more than 4 Audiences.");
    EXPECT_EQ(TargetNames(), (Texts{u"Target 1", u"Target 2", u"Copy of High", u"Copy of Low"}));
}

TEST_F(DialogsTest, AFormatWithoutAudiencesListsNothing)
{
    // Uses the default scripted format in place of the audience one, which is why the test stands
    // on the plain dialog fixture.
    ScopedScriptedModule format;
    const auto model = MakeModel(format.GetModule());
    AddTestSource(*model);
    boost::intrusive_ptr<kesui::ui::UI_Node> node;
    OrvoUI::CreateAudienceDialog(node, model, mRoot.get());
    // The dialog is built but never run, so its controls are looked up from the node instead of a
    // shown window.
    auto* const list = dynamic_cast<olm::UIMultiTreeList*>(node->FindNodeByID("AudienceListView"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRowCount(), 0u);
    EXPECT_EQ(list->GetColumnTitle(0), u"");
    // The button stays enabled even though there is no row to remove.
    EXPECT_TRUE(node->FindNodeByID("Remove")->UI_IsEnabled());
}

TEST_F(TargetDialogsTest, NamesLongerThan255UnitsAreRefused)
{
    const auto targets = mModel->GetTargets();
    // The two lengths lie on either side of the limit: 247 + 8 = 255 is accepted, 248 + 8 = 256 is
    // refused.
    for (const std::size_t length : {247u, 248u}) {
        SCOPED_TRACE(length);
        // "Copy of " makes the copy's name eight units longer.
        targets->RenameTarget(targets->GetTarget(0), std::u16string(length, u'n'));
        std::u16string refusal;
        const bool refused = length == 248;
        UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
            ClickLater(inDialog, "Duplicate");
            // An answer runs once per modal window: without a refusal the same answer closes the dialog.
            if (!refused) ClickLater(inDialog, "OK");
        });
        if (refused) {
            // The refusal box uses up one answer and the dialog then takes another turn, so the
            // refused case needs two more answers than the accepted one.
            AnswerBox(refusal);
            UITestSupport::AnswerNextModal([&](QWidget& inDialog) { ClickLater(inDialog, "OK"); });
        }
        EXPECT_EQ(RunTargetDialog(), 1);
        EXPECT_TRUE(UITestSupport::AllModalsAnswered());
        if (length == 248) {
            EXPECT_EQ(refusal, u"Duplicate failed because the current Audiences name is too long.");
            EXPECT_EQ(targets->GetTargetCount(), 2);
        } else {
            EXPECT_EQ(targets->GetTargetCount(), 3);
            // Takes the copy away again, so the next round starts with two targets.
            targets->RemoveTargets(targets->GetTarget(2));
        }
    }

    std::u16string refusal;
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        auto* const list = dynamic_cast<olm::UIMultiTreeList*>(FindInWindow(inDialog, "AudienceListView"));
        auto* const editor = OpenRename(*list);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // One unit over the limit. Typed names are held to the same 255 as the names of copies.
        QTest::keyClicks(editor, QString(256, u'x'));
        QTimer::singleShot(0, qApp, [editor = QPointer<QWidget>(editor)] {
            if (editor) QTest::keyClick(editor, Qt::Key_Return);
        });
    });
    AnswerBox(refusal);
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        // The loop left the first target with 248 letters, and the refused rename must not have
        // changed that.
        EXPECT_EQ(Rows(inDialog, "AudienceListView").at(0), std::u16string(248, u'n'));
        ClickLater(inDialog, "OK");
    });
    EXPECT_EQ(RunTargetDialog(), 1);
    EXPECT_EQ(refusal, u"The given Audiences name is too long.");
}

TEST_F(TargetDialogsTest, ABackgroundClickEndsAnOpenRename)
{
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        auto* const list = dynamic_cast<olm::UIMultiTreeList*>(FindInWindow(inDialog, "AudienceListView"));
        // The background belongs to the dialog's own view, so the dialog node is fetched from its
        // widget.
        auto* const dialog = dynamic_cast<kesui::ui::UI_Dialog*>(kesui::ui::UI_Node::FromPeer(&inDialog));
        ASSERT_NE(dialog, nullptr);
        // Between the buttons, on nothing but the dialog's own view.
        const auto clickBackground = [dialog] {
            // The point depends on the dialog's layout; should a control ever cover it, the click
            // would no longer reach the background.
            UITestSupport::ClickAt(*dialog->GetViewContainer().GetChild(0), {400, 307});
        };
        // An editor that has the focus loses it to the click, which finishes the edit.
        auto* const editor = OpenRename(*list);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Mobile"));
        clickBackground();
        // The rename editor is a child of the list's content view, so a count of zero means that
        // it is closed.
        EXPECT_EQ(list->GetContentView().GetChildCount(), 0u) << "the editor is gone";
        EXPECT_EQ(Rows(inDialog, "AudienceListView"), (Texts{u"Mobile", u"Target 2"}));

        // One clicked away before it got the focus is dropped without a rename, and stays away.
        list->SelectRow(list->GetRow(1), true);
        // Stops before the pending events run, so the editor is open but has not received the
        // focus. It returns null in this mode, hence the check of the child count below.
        OpenRename(*list, false);
        ASSERT_EQ(list->GetContentView().GetChildCount(), 1u);
        clickBackground();
        EXPECT_EQ(list->GetContentView().GetChildCount(), 0u);
        // Lets a focus change still waiting for the dropped editor run, to show that it does not
        // bring the editor back.
        kesui::ui::ProcessPendingEvents();
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        EXPECT_EQ(Rows(inDialog, "AudienceListView"), (Texts{u"Mobile", u"Target 2"}));
        ClickLater(inDialog, "OK");
    });
    EXPECT_EQ(RunTargetDialog(), 1);
    EXPECT_EQ(TargetNames(), (Texts{u"Mobile", u"Target 2"}));
}

namespace {

/// The part of inAfter that differs from inBefore; both are renderings of the same window.
QRect ChangedArea(const QImage& inBefore, const QImage& inAfter)
{
    // Grows into the smallest rectangle around all differing pixels: changes at (3,4) and (10,6)
    // give a corner of (3,4) and a size of 8 by 3. Equal images leave it null.
    QRect area;
    // Stops at the smaller of the two sizes, so no pixel is read outside either image.
    for (int y = 0; y < std::min(inBefore.height(), inAfter.height()); ++y)
        for (int x = 0; x < std::min(inBefore.width(), inAfter.width()); ++x)
            if (inBefore.pixel(x, y) != inAfter.pixel(x, y)) area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

// The user sees the rename: the editor lies over the name it renames, as wide as the name's column, and shows what
// is typed.
TEST_F(TargetDialogsTest, TheRenameEditorCoversTheNameAndShowsWhatIsTyped)
{
    UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
        auto* const list = dynamic_cast<olm::UIMultiTreeList*>(FindInWindow(inDialog, "AudienceListView"));
        ASSERT_NE(list, nullptr);
        auto* const tree = qobject_cast<QTreeWidget*>(list->GetPeer());
        list->SelectRow(list->GetRow(1), true);
        auto* const editor = OpenRename(*list);
        ASSERT_NE(editor, nullptr);
        // The rectangle is in viewport coordinates and is then narrowed to the first column, since
        // the editor covers the name but not the bit rate.
        QRect cell = tree->visualItemRect(tree->topLevelItem(1));
        cell.setWidth(tree->header()->sectionSize(0));
        EXPECT_TRUE(editor->isVisible());
        // The editor's corner is mapped to the viewport as well, so both rectangles are in the
        // same coordinates whatever the editor's parent is.
        EXPECT_EQ(QRect(editor->mapTo(tree->viewport(), QPoint(0, 0)), editor->size()), cell);

        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        // Taken with the editor open and emptied, so the second picture differs by the typed
        // letters and not by the editor appearing.
        const QImage empty = inDialog.grab().toImage();
        QTest::keyClicks(editor, QStringLiteral("Mobile"));
        const QImage typed = inDialog.grab().toImage();
        UITestSupport::SaveScreenshot(inDialog, "TargetDialogRename", 2);
        // The typed name is drawn inside the name's cell, and nowhere else.
        const QRect inDialogCell(tree->viewport()->mapTo(&inDialog, cell.topLeft()), cell.size());
        const QRect changed = ChangedArea(empty, typed);
        // A null rectangle is contained in nothing, so this also fails when typing has changed no
        // pixel at all.
        EXPECT_TRUE(inDialogCell.contains(changed))
            << "changed " << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height();
        // Asks for the width of a word, because a blinking caret alone could also change a few
        // pixels.
        EXPECT_GE(changed.width(), 25) << "no name to be seen";

        QTest::keyClick(editor, Qt::Key_Return);
        kesui::ui::ProcessPendingEvents();
        EXPECT_EQ(list->GetContentView().GetChildCount(), 0u) << "the editor is still open";
        EXPECT_EQ(Rows(inDialog, "AudienceListView"), (Texts{u"Target 1", u"Mobile"}));
        // Return must end the rename only and not press the dialog's default button too.
        EXPECT_TRUE(inDialog.isVisible());
        ClickLater(inDialog, "OK");
    });
    EXPECT_EQ(RunTargetDialog(), 1);
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    EXPECT_EQ(TargetNames(), (Texts{u"Target 1", u"Mobile"}));
}

// A rename the user left untouched ends on every road that ends a rename, and the dialog stays open.
TEST_F(TargetDialogsTest, AnUntouchedRenameEndsAndLeavesTheDialogOpen)
{
    using End = std::function<void(QWidget & inDialog, olm::UIMultiTreeList & inList, QLineEdit & inEditor)>;
    // Clicks the tree's viewport at the centre of the row, as a user would. Row 0 is used because
    // the editor covers row 1.
    auto clickRow = [](olm::UIMultiTreeList& inList, int inRow) {
        auto* const tree = qobject_cast<QTreeWidget*>(inList.GetPeer());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(tree->topLevelItem(inRow)).center());
    };
    const std::pair<const char*, End> roads[] = {
        {"Return",
         [](QWidget&, olm::UIMultiTreeList&, QLineEdit& inEditor) { QTest::keyClick(&inEditor, Qt::Key_Return); }},
        {"Escape",
         [](QWidget&, olm::UIMultiTreeList&, QLineEdit& inEditor) { QTest::keyClick(&inEditor, Qt::Key_Escape); }},
        {"Tab", [](QWidget&, olm::UIMultiTreeList&, QLineEdit& inEditor) { QTest::keyClick(&inEditor, Qt::Key_Tab); }},
        {"a click on another row", [&](QWidget&, olm::UIMultiTreeList& inList, QLineEdit&) { clickRow(inList, 0); }},
        {"Add",
         [](QWidget& inDialog, olm::UIMultiTreeList&, QLineEdit&) {
             // Queued before the click, because the click returns only after the inner dialog has
             // closed. The button is clicked directly here, not later, so that the whole road is
             // finished when the caller checks the editor.
             UITestSupport::AnswerNextModal([](QWidget& inTargets) { ClickLater(inTargets, "Cancel"); });
             UITestSupport::Click(*FindInWindow(inDialog, "Add"));
         }},
        {"Remove",
         [](QWidget& inDialog, olm::UIMultiTreeList&, QLineEdit&) {
             // The same order as for Add: the answer to the question must be waiting before the
             // click that asks it.
             UITestSupport::AnswerNextModal([](QWidget& inBox) { ClickLater(inBox, "Yes"); });
             UITestSupport::Click(*FindInWindow(inDialog, "Remove"));
         }},
    };
    // The rounds share one model, so Remove has to stay last: it leaves a single target, and a
    // round after it would have no second row to rename.
    for (const auto& [road, end] : roads) {
        SCOPED_TRACE(road);
        // Read afresh in each round as the state that an untouched rename has to preserve.
        const auto names = TargetNames();
        UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
            auto* const list = dynamic_cast<olm::UIMultiTreeList*>(FindInWindow(inDialog, "AudienceListView"));
            ASSERT_NE(list, nullptr);
            list->SelectRow(list->GetRow(1), true);
            auto* const editor = OpenRename(*list);
            ASSERT_NE(editor, nullptr);
            end(inDialog, *list, *editor);
            kesui::ui::ProcessPendingEvents();
            EXPECT_EQ(list->GetContentView().GetChildCount(), 0u) << "the editor is still open";
            // The closed editor must not have handed the focus to another line edit.
            EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
            EXPECT_TRUE(inDialog.isVisible());
            ClickLater(inDialog, "OK");
        });
        EXPECT_EQ(RunTargetDialog(), 1);
        EXPECT_TRUE(UITestSupport::AllModalsAnswered());
        auto expected = names;
        // Removing takes the selected second row, which is index 1. The names are compared as
        // text, since comparing the two pointers would prove nothing.
        if (std::string_view(road) == "Remove") expected.erase(expected.begin() + 1);
        EXPECT_EQ(TargetNames(), expected);
    }
}

TEST_F(TargetDialogsTest, ASecondSetupListsEachSystemTargetOnce)
{
    boost::intrusive_ptr<kesui::ui::UI_Node> node;
    OrvoUI::CreateSystemAudiencesDialog(node, mModel, mRoot.get());
    // The cast goes to the implementing class because the test calls Setup on it directly.
    auto* const dialog = dynamic_cast<OrvoUI::OrvoSystemAudienceDialogImpl*>(node.get());
    ASSERT_NE(dialog, nullptr);
    auto* const list = dynamic_cast<olm::UIMultiTreeList*>(node->FindNodeByID("SysAudienceView"));
    ASSERT_EQ(list->GetRowCount(), 2u);
    // Creating the dialog has already filled the list, so this second run must replace the rows: 2
    // stays 2 and does not become 4.
    dialog->Setup();
    EXPECT_EQ(list->GetRowCount(), 2u);
    // The check boxes are children of the content view, apart from the rows, so old ones could
    // remain even when the row count is right.
    EXPECT_EQ(list->GetContentView().GetChildCount(), 2u) << "one check box a row";
    EXPECT_EQ(list->GetColumnCount(), 2u);
}
