/*
 * Drives two list controls through real Qt mouse and key input inside a small shown window, and
 * checks both the control's state and the notices it sends. The first test puts live controls into
 * a tree's cells when a row becomes visible, then takes columns and rows away while the test still
 * holds those controls. The second fills a sorted list with text rows and watches what its
 * controller is told. In both, callbacks or the controller are attached before the first row is
 * appended, so that nothing sent during filling is missed.
 */
#include "UITestSupport.h"

#include "kesui/controls/Choices.h"
#include "kesui/controls/MultiColumnTree.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"
#include "olm/TreeList.h"

#include <QTreeWidget>

namespace {

using namespace kesui::ui;
using namespace kesui::controls;
using namespace UITestSupport;

class TreesTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        mWindow = MakeShownRoot(420, 240);
    }
    boost::intrusive_ptr<OS_Window> mWindow;
};

/// A row whose cells are filled once it is visible.
class StreamRow : public UI_MultiColumnTreeRow
{
public:
    // Makes the controls when called and keeps a reference to each beside the one the cell takes,
    // so the test can still use them after the cell is gone. Both pointers are null until this has
    // run, and a second call would add another pair to the cells. Column 0 gets the text and
    // column 1 the popup, so the tree needs at least two columns.
    void Fill(int inNumber)
    {
        number = MakeNode<UI_StaticText>();
        number->SetValue(kescore::NumberToString(inNumber));
        // No rectangle is set for the text, because this binding sizes it from its cell; the test
        // compares the two heights.
        number->UI_SetBinding(kBinding_CellFill);
        GetCell(0).ChildPushBack(number);
        layout = MakeNode<UI_Popup>();
        layout->SetItems({u"Mono", u"Stereo", u"5.1"});
        // The height of 20 is repeated in the test's centring sum, so change both together. The
        // top of 0 is only a start, as the centring binding moves it: a cell 22 high would put it
        // at floor((22 - 20) / 2) = 1.
        layout->UI_SetLocalRectF({2, 0, 100, 20});
        layout->UI_SetBinding(kBinding_CellCentre);
        GetCell(1).ChildPushBack(layout);
    }
    boost::intrusive_ptr<UI_StaticText> number;
    boost::intrusive_ptr<UI_Popup> layout;
};

TEST_F(TreesTest, RowsHoldControlsInTheirCells)
{
    const auto tree = MakeNode<UI_MultiColumnTree>(2, 22.0f);
    tree->UI_SetLocalRectF({10, 10, 400, 200});
    mWindow->ChildPushBack(tree);
    tree->SetColumnTitle(tree->GetColumnID(0), u"Stream");
    tree->SetColumnWidth(tree->GetColumnID(0), 60);
    tree->SetColumnTitle(tree->GetColumnID(1), u"Output Channels");
    tree->SetColumnWidth(tree->GetColumnID(1), 140);
    int visible = 0;
    // Set before any row is appended, since the rows get their controls here. The cast holds
    // because the test appends nothing but StreamRow objects, and the counter doubles as the text,
    // giving 1, 2 and 3.
    tree->SetRowVisibilityChangedCallback(
        [&](UI_MultiColumnTreeRow& inRow) { static_cast<StreamRow&>(inRow).Fill(++visible); });
    int selections = 0;
    tree->SetRowsSelectionChangedCallback([&] { ++selections; });

    std::vector<boost::intrusive_ptr<StreamRow>> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(kescore::utility::MakeCounted<StreamRow>());
        tree->AppendRow(rows.back());
    }
    // Checked before the event loop runs, so the three notices must come during AppendRow itself,
    // one for each row.
    EXPECT_EQ(visible, 3);
    // Lets the event loop run so that layout settles before the geometry is read.
    QTest::qWait(10);
    // The cell took its size from the list, and its controls follow their bindings.
    const RectF cell = rows[0]->GetCell(1).UI_GetLocalRectF();
    EXPECT_EQ(cell.width, 140);
    EXPECT_EQ(rows[0]->layout->UI_GetLocalRectF().top, std::floor((cell.height - 20) / 2));
    EXPECT_EQ(rows[0]->number->UI_GetLocalRectF().height, rows[0]->GetCell(0).UI_GetLocalRectF().height);

    // A click selects a row; the program's selection tells only when asked to.
    ClickAt(*tree, PointF{30, tree->GetRowRect(rows[1].get()).top + 5});
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(tree->GetSelectedRows(), std::vector<UI_MultiColumnTreeRow*>{rows[1].get()});
    tree->SelectRow(rows[2].get(), true, false);
    EXPECT_EQ(selections, 1);
    // A popup in a cell works like any popup.
    rows[0]->layout->SetValue(0);
    ChangeRecorder recorder(*rows[0]->layout);
    Key(*rows[0]->layout, Qt::Key_Down);
    EXPECT_EQ(recorder.Take(), (std::vector<int>{0, 2}));

    // Removing rows and columns leaves the controls that someone holds whole.
    tree->RemoveColumn(tree->GetColumnID(0));
    EXPECT_EQ(tree->GetColumnCount(), 1u);
    // With column 0 gone the old column 1 answers to index 0. The addresses are compared to show
    // that the popup's cell is the same object moved down, not a new one.
    EXPECT_EQ(&rows[0]->GetCell(0), rows[0]->layout->GetParent());
    tree->RemoveRows({rows[0].get()});
    EXPECT_EQ(tree->GetRowCount(), 2u);
    // Runs pending events first, so that a peer due for delayed deletion would be gone by the time
    // it is checked. The row and its popup live on through the pointer in rows.
    ProcessPendingEvents();
    ASSERT_NE(rows[0]->layout->GetPeer(), nullptr);
    rows[0]->layout->SetValue(2);
    EXPECT_EQ(rows[0]->layout->GetValue(), 2);
    tree->RemoveAllRows();
    EXPECT_EQ(tree->GetRowCount(), 0u);
    EXPECT_TRUE(mCaught.empty());
}

// A row with two columns of text. Its number is never displayed; it goes to the base class and
// gives the list its sort order.
class Target : public olm::UIMultiTreeListNode
{
public:
    Target(std::uint32_t inNumber, std::u16string inName, std::u16string inRate)
        : UIMultiTreeListNode(inNumber), name(std::move(inName)), rate(std::move(inRate))
    {
    }
    // For a column other than 0 or 1 the caller's string stays as it was.
    void GetColumnText(std::size_t inColumn, std::u16string& outText) const override
    {
        if (inColumn == 0) outText = name;
        if (inColumn == 1) outText = rate;
    }
    std::u16string name, rate;
};

// Counts what the list reports, so the test can tell a missing call from a repeated one.
class Controller : public olm::UIMultiTreeListController
{
public:
    void OnSelectionChanged(olm::UIMultiTreeList&) override { ++selections; }
    bool OnDoubleClick(olm::UIMultiTreeList&, olm::UIMultiTreeListNode* inRow, PointF, std::uint32_t) override
    {
        doubleClicked = inRow;
        return true;
    }
    // Returning true claims the key and false leaves it to the list. Plain F2 is claimed; Up is
    // not, which lets the list move its selection later in the test.
    bool OnKeyEvent(olm::UIMultiTreeList&, const KeyboardEvent& inEvent) override
    {
        if (!inEvent.CompareShortcut(kKey_F2, kModifier_None)) return false;
        ++renames;
        return true;
    }
    void DoRowOperation(olm::UIMultiTreeList&, olm::UIMultiTreeListNode&) override {}

    int selections = 0;
    int renames = 0;
    olm::UIMultiTreeListNode* doubleClicked = nullptr;
};

TEST_F(TreesTest, ATreeListSortsItsRowsAndTellsItsController)
{
    const auto list = MakeNode<olm::UIMultiTreeList>();
    list->UI_SetLocalRectF({10, 10, 400, 200});
    mWindow->ChildPushBack(list);
    list->SetColumn(0, 240, u"Target Audience", 150);
    list->SetColumn(1, 160, u"Media Bit Rate", 150);
    list->SetSingleSelection(true);
    Controller controller;
    list->SetController(&controller);
    // Orders rows by number. The row numbered 2 is appended first and the row numbered 1 second,
    // so finding "Low" at the top proves that the list sorted them and did not just keep the order
    // of arrival.
    list->SetDefaultCompare([](const olm::UIMultiTreeListNode& inLeft, const olm::UIMultiTreeListNode& inRight) {
        return inLeft.GetNumber() < inRight.GetNumber();
    });
    const auto high = kescore::utility::MakeCounted<Target>(2, u"High", u"2000 kbps");
    const auto low = kescore::utility::MakeCounted<Target>(1, u"Low", u"300 kbps");
    list->AppendRow(high);
    list->AppendRow(low);
    auto* const tree = static_cast<QTreeWidget*>(list->GetPeer());
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Low");
    EXPECT_EQ(tree->topLevelItem(1)->text(1), "2000 kbps");
    EXPECT_EQ(list->GetColumnTitle(1), u"Media Bit Rate");

    // Taken once and used for both the click and the double click, which works because neither
    // changes the row order.
    const RectF row = list->GetRowRect(high.get());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, int(row.top + 4)));
    EXPECT_EQ(controller.selections, 1);
    EXPECT_EQ(list->GetSelectedRows(), std::vector<olm::UIMultiTreeListNode*>{high.get()});
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, int(row.top + 4)));
    EXPECT_EQ(controller.doubleClicked, high.get());
    Key(*list, Qt::Key_F2);
    EXPECT_EQ(controller.renames, 1);
    // "High" is the second row after sorting, so one step up lands on "Low".
    Key(*list, Qt::Key_Up);
    EXPECT_EQ(list->GetSelectedRows(), std::vector<olm::UIMultiTreeListNode*>{low.get()});

    // Created after the earlier column set-up, so the messages it takes come from the width change
    // from 240 to 200 alone.
    TestSupport::MessageRecorder columns(list->GetStationID());
    list->SetColumn(0, 200, u"Target Audience");
    EXPECT_EQ(columns.TakeNames(), std::vector<std::string>{"ColumnStateChangeMessage"});
    list->RemoveRow(low.get());
    EXPECT_EQ(list->GetRowCount(), 1u);
}

} // namespace
