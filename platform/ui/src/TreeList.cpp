/*
 * Shows a flat list of multi-column rows in a QTreeWidget. The row objects live in mRows, and the
 * tree holds one top-level item for each at the same index, so every lookup between the two goes
 * by index. Text flows one way: RefreshRow asks a row for its column texts and writes them into
 * its item. Selection, double clicks and keys flow the other way, to mController if there is one.
 * While mChangingSelection is set, Qt's selection signal is ignored, so code that changes the tree
 * decides for itself whether the controller hears of it.
 */
#include "olm/TreeList.h"
#include "Controls.h"
#include "kescore/Lifetime.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace olm {

using namespace kesui::ui;
using kescore::utility::ScopedValue;

UIMultiTreeListNode::UIMultiTreeListNode(std::uint32_t inNumber) : mNumber(inNumber) {}

UIMultiTreeListNode::~UIMultiTreeListNode() = default;

// Leaves the string alone, so a row that doesn't override this shows empty cells.
void UIMultiTreeListNode::GetColumnText(std::size_t, std::u16string&) const {}

UIMultiTreeListController::~UIMultiTreeListController() = default;

void UIMultiTreeListController::OnSelectionChanged(UIMultiTreeList&) {}

bool UIMultiTreeListController::OnDoubleClick(UIMultiTreeList&, UIMultiTreeListNode*, PointF, std::uint32_t)
{
    return false;
}

bool UIMultiTreeListController::OnKeyEvent(UIMultiTreeList&, const KeyboardEvent&)
{
    return false;
}

class TreeListAccess
{
public:
    static void DoubleClicked(UIMultiTreeList& inList, int inRow, PointF inWhere, std::uint32_t inModifiers)
    {
        inList.OnDoubleClicked(inRow, inWhere, inModifiers);
    }
};

namespace {

class ListPeer : public PeerWidget<QTreeWidget>
{
public:
    ListPeer()
    {
        setRootIsDecorated(false);
        // With uniform heights Qt measures one row for all of them, which suits the fixed size
        // hint AppendRow gives each item.
        setUniformRowHeights(true);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setAllColumnsShowFocus(true);
        setIndentation(0);
        setAlternatingRowColors(true);
        // A double click belongs to the controller, so the tree must not also act on it.
        setExpandsOnDoubleClick(false);
        header()->setStretchLastSection(true);
        header()->setHighlightSections(false);
    }
};

/// The view over the rows: its children live in the list's viewport.
class ContentView : public UI_SubView
{
public:
    explicit ContentView(QWidget* inHost) : mHost(inHost) {}

protected:
    QWidget* GetChildHost() const override { return mHost; }

private:
    // Becomes null by itself when Qt destroys the viewport, so GetChildHost never returns a
    // dangling pointer.
    QPointer<QWidget> mHost;
};

QString TextOf(const UIMultiTreeListNode& inRow, std::size_t inColumn)
{
    std::u16string text;
    inRow.GetColumnText(inColumn, text);
    return ToQString(text);
}

} // namespace

// Each list registers a station of its own, which the destructor disposes of. Header changes are
// broadcast there rather than sent to the controller.
UIMultiTreeList::UIMultiTreeList()
    : kesui::controls::UI_ControlView(new ListPeer), mStation(Tov::StationRegistry::RegisterUniqueStation())
{
    auto* const tree = PeerOf<QTreeWidget>(*this);
    mContent = MakeNode<ContentView>(tree->viewport());
    mContent->SetID("Content");
    ChildPushBack(mContent);
    SetWantsKeyboardFocus(true);
    KeepConnection(
        *this, QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, kesui::controls::ForNode(*this, [this] {
                                    // Only changes made by the user get through; SelectRow,
                                    // RemoveRow and the like set the flag first.
                                    if (!mChangingSelection) OnSelection();
                                })));
    KeepConnection(*this, QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree,
                                           [this, tree](QTreeWidgetItem* inItem, int) {
                                               // The item is reduced to a row index and a point
                                               // before the dispatch, so a handler that removes the
                                               // row leaves no stale item to be read here. The
                                               // point is the item's left edge and vertical centre
                                               // in the viewport, not the place of the click.
                                               const QRect rect = tree->visualItemRect(inItem);
                                               const PointF where{float(rect.left()), float(rect.center().y())};
                                               const auto modifiers = ToModifiers(QGuiApplication::keyboardModifiers());
                                               const int row = tree->indexOfTopLevelItem(inItem);
                                               const HoldNode hold(this);
                                               DispatchGuarded([&] { OnDoubleClicked(row, where, modifiers); });
                                           }));
    // Qt also emits this for sizes set by code, so a SetColumn call that changes a width is
    // broadcast as well.
    KeepConnection(*this, QObject::connect(tree->header(), &QHeaderView::sectionResized, tree, [this] {
        Tov::StationUtils::BroadcastMessage(
            mStation, hierarchyview::ColumnStateChangeMessage(hierarchyview::ColumnStateChangeMessage::kType_Resized));
    }));
    KeepConnection(*this, QObject::connect(tree->header(), &QHeaderView::sectionMoved, tree, [this] {
        Tov::StationUtils::BroadcastMessage(
            mStation, hierarchyview::ColumnStateChangeMessage(hierarchyview::ColumnStateChangeMessage::kType_Moved));
    }));
}

UIMultiTreeList::~UIMultiTreeList()
{
    Tov::StationRegistry::DisposeStation(mStation);
}

void UIMultiTreeList::SetSingleSelection(bool inSingle)
{
    PeerOf<QTreeWidget>(*this)->setSelectionMode(inSingle ? QAbstractItemView::SingleSelection
                                                          : QAbstractItemView::ExtendedSelection);
}

// Reorders the present rows at once. An empty compare leaves them as they are, and later rows then
// go to the end.
void UIMultiTreeList::SetDefaultCompare(Compare inCompare)
{
    mCompare = std::move(inCompare);
    Sort();
}

void UIMultiTreeList::SetHeaderShown(bool inShown, float inHeight)
{
    auto* const tree = PeerOf<QTreeWidget>(*this);
    tree->setHeaderHidden(!inShown);
    tree->header()->setFixedHeight(int(std::lround(inHeight)));
}

// Keeps at least one column, so a count of 0 gives 1. The rows are refreshed because cells in
// newly added columns have no text yet.
void UIMultiTreeList::SetColumnCount(std::size_t inCount)
{
    PeerOf<QTreeWidget>(*this)->setColumnCount(int(std::max<std::size_t>(1, inCount)));
    for (const auto& row : mRows)
        RefreshRow(row.get());
}

void UIMultiTreeList::SetColumn(std::size_t inIndex, float inWidth, std::u16string inTitle, float inSizeValue)
{
    auto* const tree = PeerOf<QTreeWidget>(*this);
    // The section must exist before it can be titled or sized: index 3 in a list of two columns
    // first makes it four.
    if (int(inIndex) >= tree->columnCount()) SetColumnCount(inIndex + 1);
    tree->headerItem()->setText(int(inIndex), ToQString(inTitle));
    tree->header()->resizeSection(int(inIndex), int(std::lround(inWidth)));
    // The minimum belongs to the whole header, not to this column, and is only ever lowered here.
    // From 30, a value of 20 gives 20, and a later 50 leaves it at 20.
    if (inSizeValue > 0)
        tree->header()->setMinimumSectionSize(std::min(tree->header()->minimumSectionSize(), int(inSizeValue)));
}

std::size_t UIMultiTreeList::GetColumnCount() const
{
    return std::size_t(PeerOf<QTreeWidget>(*this)->columnCount());
}

float UIMultiTreeList::GetColumnWidth(std::size_t inIndex) const
{
    return float(PeerOf<QTreeWidget>(*this)->header()->sectionSize(int(inIndex)));
}

std::u16string UIMultiTreeList::GetColumnTitle(std::size_t inIndex) const
{
    return FromQString(PeerOf<QTreeWidget>(*this)->headerItem()->text(int(inIndex)));
}

void UIMultiTreeList::AppendRow(const UIMultiTreeListNodeRef& inRow)
{
    kescore::Require(bool(inRow), "inRow");
    auto at = mRows.end();
    if (mCompare)
        at = std::upper_bound(mRows.begin(), mRows.end(), inRow,
                              [this](const UIMultiTreeListNodeRef& inLeft, const UIMultiTreeListNodeRef& inRight) {
                                  return mCompare(*inLeft, *inRight);
                              });
    // Taken before the insert, which invalidates the iterator.
    const int index = int(at - mRows.begin());
    mRows.insert(at, inRow);
    auto* const item = new QTreeWidgetItem;
    item->setSizeHint(0, QSize(0, int(kRowHeight)));
    const ScopedValue changing(mChangingSelection, true);
    PeerOf<QTreeWidget>(*this)->insertTopLevelItem(index, item);
    // Needs both the entry in mRows and the item in place, since it finds the item through the
    // row's index.
    RefreshRow(inRow.get());
}

void UIMultiTreeList::RemoveRow(UIMultiTreeListNode* inRow)
{
    const int index = GetRowIndex(inRow);
    if (index < 0) return;
    // Holds the row to the end of the call, as the erase may drop the last other reference to it.
    const UIMultiTreeListNodeRef keep = mRows[std::size_t(index)];
    bool selected = false;
    {
        // Until the erase below, mRows has one entry more than the tree. The flag keeps Qt's
        // signal from reaching the controller in that state, where GetSelectedRows would ask for
        // an item that is not there.
        const ScopedValue changing(mChangingSelection, true);
        QTreeWidgetItem* const item = PeerOf<QTreeWidget>(*this)->takeTopLevelItem(index);
        selected = item && item->isSelected();
        // takeTopLevelItem hands ownership to the caller.
        delete item;
    }
    mRows.erase(mRows.begin() + index);
    if (selected) OnSelection();
}

// Empties the list without telling the controller, even if rows were selected.
void UIMultiTreeList::RemoveAllRows()
{
    {
        const ScopedValue changing(mChangingSelection, true);
        PeerOf<QTreeWidget>(*this)->clear();
    }
    mRows.clear();
}

// Does nothing for null or for a row that is not in the list.
void UIMultiTreeList::RefreshRow(UIMultiTreeListNode* inRow)
{
    const int index = GetRowIndex(inRow);
    if (index < 0) return;
    auto* const tree = PeerOf<QTreeWidget>(*this);
    QTreeWidgetItem* const item = tree->topLevelItem(index);
    for (int c = 0; c < tree->columnCount(); ++c)
        item->setText(c, TextOf(*inRow, std::size_t(c)));
}

UIMultiTreeListNode* UIMultiTreeList::GetRow(std::size_t inIndex) const
{
    return inIndex < mRows.size() ? mRows[inIndex].get() : nullptr;
}

// Searches by identity from the front, and gives -1 for a row it doesn't find.
int UIMultiTreeList::GetRowIndex(const UIMultiTreeListNode* inRow) const
{
    for (std::size_t i = 0; i < mRows.size(); ++i)
        if (mRows[i].get() == inRow) return int(i);
    return -1;
}

// The rows come in list order, not in the order they were selected. The pointers don't own the
// rows.
std::vector<UIMultiTreeListNode*> UIMultiTreeList::GetSelectedRows() const
{
    std::vector<UIMultiTreeListNode*> rows;
    auto* const tree = PeerOf<QTreeWidget>(*this);
    for (std::size_t i = 0; i < mRows.size(); ++i)
        if (tree->topLevelItem(int(i))->isSelected()) rows.push_back(mRows[i].get());
    return rows;
}

// In extended mode the row is added to the selection: with row 1 selected, selecting row 3 leaves
// both. In single mode it replaces the old one. With inNotify the controller is told once, after
// the change, even if the row was selected before.
void UIMultiTreeList::SelectRow(UIMultiTreeListNode* inRow, bool inNotify)
{
    const int index = GetRowIndex(inRow);
    if (index < 0) return;
    auto* const tree = PeerOf<QTreeWidget>(*this);
    {
        const ScopedValue changing(mChangingSelection, true);
        if (tree->selectionMode() == QAbstractItemView::SingleSelection) tree->clearSelection();
        tree->topLevelItem(index)->setSelected(true);
        // Moves the current item, from which keyboard navigation goes on, without touching the
        // selection just made.
        tree->setCurrentItem(tree->topLevelItem(index), 0, QItemSelectionModel::NoUpdate);
    }
    if (inNotify) OnSelection();
}

// Never notifies; a caller that wants the controller to know must tell it.
void UIMultiTreeList::ClearSelection()
{
    const ScopedValue changing(mChangingSelection, true);
    PeerOf<QTreeWidget>(*this)->clearSelection();
}

// In viewport coordinates, so the result shifts as the list scrolls. It spans the full viewport
// width whatever the columns cover, and is empty for a row not in the list.
RectF UIMultiTreeList::GetRowRect(const UIMultiTreeListNode* inRow) const
{
    const int index = GetRowIndex(inRow);
    if (index < 0) return {};
    auto* const tree = PeerOf<QTreeWidget>(*this);
    const QRect rect = tree->visualItemRect(tree->topLevelItem(index));
    return {float(rect.left()), float(rect.top()), float(tree->viewport()->width()), float(rect.height())};
}

float UIMultiTreeList::GetRowHeight() const
{
    return kRowHeight;
}

bool UIMultiTreeList::UI_DoKeyboardEvent(const KeyboardEvent& inEvent)
{
    return mController && mController->OnKeyEvent(*this, inEvent);
}

// Sorts mRows only. The items stay where they are, and each takes the text of the row that now has
// its index.
void UIMultiTreeList::Sort()
{
    if (!mCompare) return;
    std::stable_sort(mRows.begin(), mRows.end(),
                     [this](const UIMultiTreeListNodeRef& inLeft, const UIMultiTreeListNodeRef& inRight) {
                         return mCompare(*inLeft, *inRight);
                     });
    for (const auto& row : mRows)
        RefreshRow(row.get());
}

void UIMultiTreeList::OnDoubleClicked(int inRow, PointF inWhere, std::uint32_t inModifiers)
{
    // The controller may be given a null row, because GetRow returns null past the end. Its result
    // is not used.
    if (mController) mController->OnDoubleClick(*this, GetRow(std::size_t(std::max(0, inRow))), inWhere, inModifiers);
}

void UIMultiTreeList::OnSelection()
{
    if (mController) mController->OnSelectionChanged(*this);
}

} // namespace olm
