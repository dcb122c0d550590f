/*
 * Presents a flat list of rows with columns on top of a Qt tree widget, where each cell is a node
 * that can hold controls. Rows and columns are kept here in mRows and mColumns, and the order of
 * mRows must match the toolkit's top-level items, since indexes are used for both. A row is first
 * adopted and inserted without widgets; ShowRowsInView, run after changes to the rows, scrolling
 * and resizing, then marks the rows in view as shown, and AttachCells puts their cells into the
 * list. Removal runs the other way: cells come out first, then the toolkit item is deleted.
 * Selection signals raised while code changes the list are held back by mChangingSelection, and
 * the methods report the change themselves where it matters.
 */
#include "Controls.h"
#include "kescore/Lifetime.h"
#include "kesui/controls/MultiColumnTree.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace kesui::controls {

using kescore::utility::ScopedValue;

namespace {

/// The widget the list owns for a cell: it holds the cell's peer, and gives it its size. Before a row goes, the
/// cell's peer is taken out, so that the list deletes only this holder.
class CellHolder : public QWidget
{
protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Only direct children are stretched: widgets nested deeper are laid out by the cell
        // itself.
        for (QWidget* const child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }
};

// The toolkit list behind UI_MultiColumnTree, set up as a flat table. It adds one hook, called
// when the viewport changes size, because a taller viewport can uncover rows that have no widgets
// yet.
class TreePeer : public ui::PeerWidget<QTreeWidget>
{
public:
    TreePeer()
    {
        setRootIsDecorated(false);
        // ShowRowsInView divides the scroll position by a single row height, which works only if
        // all rows are equally high.
        setUniformRowHeights(true);
        // Rows are found in view from the scroll position: it counts pixels.
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setAllColumnsShowFocus(true);
        setIndentation(0);
        setAlternatingRowColors(true);
        header()->setStretchLastSection(false);
        header()->setHighlightSections(false);
        header()->setSectionsClickable(false);
    }

    /// Runs when the part of the rows in view may have changed size.
    std::function<void()> mOnViewResized;

protected:
    bool viewportEvent(QEvent* inEvent) override
    {
        const bool handled = ui::PeerWidget<QTreeWidget>::viewportEvent(inEvent);
        // The base class handles the resize first, so the callback runs after the toolkit has
        // reacted to the new size.
        if (inEvent->type() == QEvent::Resize && mOnViewResized) mOnViewResized();
        return handled;
    }
};

QTreeWidgetItem* ItemOf(const UI_MultiColumnTreeRow& inRow);

} // namespace

// Gives the code in this file access to a row's toolkit item and cells, and holds the steps by
// which a row joins a tree or gives up its cells.
class TreeAccess
{
public:
    // Returns a reference to the row's own field, so callers can also replace the pointer. It is
    // null once the row has been removed from its tree.
    static QTreeWidgetItem*& Item(UI_MultiColumnTreeRow& inRow)
    {
        return reinterpret_cast<QTreeWidgetItem*&>(inRow.mItem);
    }
    static std::vector<boost::intrusive_ptr<CellView>>& Cells(UI_MultiColumnTreeRow& inRow) { return inRow.mCells; }
    /// The row becomes the tree's, with a toolkit item that the caller puts into the list.
    static QTreeWidgetItem* Adopt(UI_MultiColumnTree& inTree, UI_MultiColumnTreeRow& inRow, float inRowHeight)
    {
        // A row belongs to one tree at a time; it must be removed from its old tree before it can
        // be added again.
        kescore::Require(!inRow.mTree, "inRow && !inRow->GetTree()");
        inRow.mTree = &inTree;
        auto* const item = new QTreeWidgetItem;
        item->setSizeHint(0, QSize(0, int(std::lround(inRowHeight))));
        Item(inRow) = item;
        return item;
    }
    /// The row's cells leave the list; the toolkit deletes their holders with the row's item.
    static void TakeOutCells(UI_MultiColumnTree& inTree, UI_MultiColumnTreeRow& inRow)
    {
        // A row that was never shown has no cells in the list. Callers must therefore clear mShown
        // only after this call.
        if (!inRow.mShown) return;
        for (const auto& cell : inRow.mCells) {
            inTree.ChildRemove(cell.get());
            ui::UI_NodeImpl::TakeOutOfHost(*cell);
        }
    }
};

namespace {
// The cast only serves to reach the accessor, which takes a mutable row; the row is not changed
// here.
QTreeWidgetItem* ItemOf(const UI_MultiColumnTreeRow& inRow)
{
    return TreeAccess::Item(const_cast<UI_MultiColumnTreeRow&>(inRow));
}
} // namespace

// Cells.

CellView::CellView() = default;
CellView::~CellView() = default;

// Children are placed relative to the cell's bounds, so each change of size needs a new layout.
void CellView::UI_SizeChanged(const RectF&)
{
    LayoutCell();
}

// Places children by their binding flags. A filling child keeps its left inset and gets the same
// on the right: in a cell 100 wide, left 4 gives width 92. A centred child moves only vertically:
// height 12 in a cell of 17 gives top 2. Fill wins if both flags are set, and children with
// neither stay where they are.
void CellView::LayoutCell()
{
    const RectF bounds = UI_GetBoundsF();
    for (std::size_t i = 0; i < GetChildCount(); ++i) {
        UI_Node* const child = GetChild(i);
        RectF rect = child->UI_GetLocalRectF();
        if (child->UI_GetBinding() & kBinding_CellFill) {
            rect.width = std::max(0.0f, bounds.width - 2 * rect.left);
            rect.top = 0;
            rect.height = bounds.height;
        } else if (child->UI_GetBinding() & kBinding_CellCentre) {
            rect.top = std::floor((bounds.height - rect.height) / 2);
        } else {
            continue;
        }
        child->UI_SetLocalRectF(rect);
    }
}

// Rows.

UI_MultiColumnTreeRow::UI_MultiColumnTreeRow(bool) {}

UI_MultiColumnTreeRow::~UI_MultiColumnTreeRow() = default;

// Makes missing cells on demand, including those before the asked column: with one cell present,
// column 3 creates cells 1, 2 and 3. In a row already shown they are attached at once. The
// reference stays good when more cells are added, because the vector holds pointers.
CellView& UI_MultiColumnTreeRow::GetCell(std::size_t inColumn)
{
    while (mCells.size() <= inColumn) {
        mCells.push_back(MakeNode<CellView>());
        if (mTree && mShown) mTree->AttachCells(*this);
    }
    return *mCells[inColumn];
}

// A row outside a tree has no item and counts as not selected.
bool UI_MultiColumnTreeRow::IsSelected() const
{
    const QTreeWidgetItem* const item = ItemOf(*this);
    return item && item->isSelected();
}

// The tree.

UI_MultiColumnTree::UI_MultiColumnTree(std::size_t inColumnCount, float inRowHeight)
    : UI_ControlView(new TreePeer), mRowHeight(inRowHeight)
{
    for (std::size_t i = 0; i < inColumnCount; ++i)
        mColumns.push_back({mNextColumnID++, {}, 100, 20});
    auto* const tree = PeerOf<QTreeWidget>(*this);
    tree->setColumnCount(int(inColumnCount));
    // Reports only selection changes that come from the user; methods that alter the list set
    // mChangingSelection around the toolkit call.
    KeepConnection(*this, QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, ForNode(*this, [this] {
                                               if (!mChangingSelection) SelectionChanged();
                                           })));
    KeepConnection(
        *this,
        QObject::connect(tree->header(), &QHeaderView::sectionResized, tree, [this](int inIndex, int, int inSize) {
            if (inIndex < 0 || std::size_t(inIndex) >= mColumns.size()) return;
            auto& column = mColumns[std::size_t(inIndex)];
            column.width = float(inSize);
            // Enforces the minimum by resizing again, which re-enters this handler. With a minimum
            // of 20, a drag to 12 first stores 12; the nested call then stores 20 and reports it,
            // and this outer call returns without a second report.
            if (inSize < int(column.minWidth)) {
                PeerOf<QTreeWidget>(*this)->header()->resizeSection(inIndex, int(column.minWidth));
                return;
            }
            // The callback may let go of the tree, so it is held until the dispatch is over.
            const ui::HoldNode hold(this);
            DispatchGuarded([&] {
                if (mOnResized) mOnResized(column.id);
            });
        }));
    KeepConnection(*this, QObject::connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, tree,
                                           ForNode(*this, [this] { ShowRowsInView(); })));
    // Scrolling and resizing both bring new rows into view, so both lead to the same method.
    static_cast<TreePeer*>(tree)->mOnViewResized = ForNode(*this, [this] { ShowRowsInView(); });
    SetWantsKeyboardFocus(true);
}

UI_MultiColumnTree::~UI_MultiColumnTree()
{
    // The peer still exists here; without its callback, a late resize cannot reach a tree that is
    // being destroyed.
    static_cast<TreePeer*>(PeerOf<QTreeWidget>(*this))->mOnViewResized = nullptr;
}

// Of the flags, only the one for multiple selection is looked at.
void UI_MultiColumnTree::Init(std::uint32_t inFlags)
{
    PeerOf<QTreeWidget>(*this)->setSelectionMode(
        inFlags & kFlag_MultipleSelection ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::uint32_t UI_MultiColumnTree::GetColumnID(std::size_t inIndex) const
{
    return inIndex < mColumns.size() ? mColumns[inIndex].id : 0;
}

// IDs stay with their column while indexes shift when a column is removed, so look the index up
// anew for each use. An unknown ID gives -1.
int UI_MultiColumnTree::GetColumnIndex(std::uint32_t inColumnID) const
{
    for (std::size_t i = 0; i < mColumns.size(); ++i)
        if (mColumns[i].id == inColumnID) return int(i);
    return -1;
}

// A width of zero or less becomes 100. Existing rows get no cell for the new column here; GetCell
// makes it when first asked.
std::uint32_t UI_MultiColumnTree::AppendColumn(std::u16string inTitle, float inWidth)
{
    const std::uint32_t id = mNextColumnID++;
    // The column must be recorded before the header is resized below, since the resize handler
    // ignores sections that mColumns does not have.
    mColumns.push_back({id, std::move(inTitle), inWidth > 0 ? inWidth : 100, 20});
    auto* const tree = PeerOf<QTreeWidget>(*this);
    tree->setColumnCount(int(mColumns.size()));
    const int index = int(mColumns.size()) - 1;
    tree->headerItem()->setText(index, ToQString(mColumns.back().title));
    tree->header()->resizeSection(index, int(mColumns.back().width));
    return id;
}

// Cells are matched to columns by index, so removing one column shifts all cells after it. An
// unknown ID does nothing.
void UI_MultiColumnTree::RemoveColumn(std::uint32_t inColumnID)
{
    const int index = GetColumnIndex(inColumnID);
    if (index < 0) return;
    auto* const tree = PeerOf<QTreeWidget>(*this);
    // Take every cell out of the list, drop the column, and put the cells back where they now belong.
    for (const auto& row : mRows) {
        auto& cells = TreeAccess::Cells(*row);
        if (row->mShown) {
            // AttachCells skips cells that already have this tree as parent; without this step
            // they would get no new holder below.
            for (const auto& cell : cells)
                ChildRemove(cell.get());
            for (int c = 0; c < tree->columnCount(); ++c)
                tree->setItemWidget(TreeAccess::Item(*row), c, nullptr);
        }
        // Done for rows not yet shown too, so their cells still match the columns later. A row may
        // have fewer cells than there are columns.
        if (std::size_t(index) < cells.size()) cells.erase(cells.begin() + index);
    }
    mColumns.erase(mColumns.begin() + index);
    // The toolkit drops its last column, whichever was removed, so titles and widths are written
    // again. Removing B from A, B, C leaves two sections, and the second is then renamed from B to
    // C and given C's width.
    tree->setColumnCount(int(mColumns.size()));
    for (std::size_t i = 0; i < mColumns.size(); ++i) {
        tree->headerItem()->setText(int(i), ToQString(mColumns[i].title));
        tree->header()->resizeSection(int(i), int(mColumns[i].width));
    }
    for (const auto& row : mRows)
        AttachCells(*row);
}

void UI_MultiColumnTree::SetColumnTitle(std::uint32_t inColumnID, std::u16string inTitle)
{
    const int index = GetColumnIndex(inColumnID);
    if (index < 0) return;
    mColumns[std::size_t(index)].title = std::move(inTitle);
    PeerOf<QTreeWidget>(*this)->headerItem()->setText(index, ToQString(mColumns[std::size_t(index)].title));
}

std::u16string UI_MultiColumnTree::GetColumnTitle(std::uint32_t inColumnID) const
{
    const int index = GetColumnIndex(inColumnID);
    return index < 0 ? std::u16string() : mColumns[std::size_t(index)].title;
}

// If the section's size changes, the resize handler runs within this call: it stores the
// whole-pixel width (80.6 becomes 81), applies the minimum and calls mOnResized, just as for a
// drag by the user.
void UI_MultiColumnTree::SetColumnWidth(std::uint32_t inColumnID, float inWidth)
{
    const int index = GetColumnIndex(inColumnID);
    if (index < 0) return;
    mColumns[std::size_t(index)].width = inWidth;
    PeerOf<QTreeWidget>(*this)->header()->resizeSection(index, int(std::lround(inWidth)));
}

float UI_MultiColumnTree::GetColumnWidth(std::uint32_t inColumnID) const
{
    const int index = GetColumnIndex(inColumnID);
    return index < 0 ? 0 : mColumns[std::size_t(index)].width;
}

// Only stores the limit: a column that is already narrower keeps its width until it is next
// resized.
void UI_MultiColumnTree::SetColumnMinWidth(std::uint32_t inColumnID, float inWidth)
{
    const int index = GetColumnIndex(inColumnID);
    if (index >= 0) mColumns[std::size_t(index)].minWidth = inWidth;
}

void UI_MultiColumnTree::SetHeaderShown(bool inShown)
{
    PeerOf<QTreeWidget>(*this)->setHeaderHidden(!inShown);
}

void UI_MultiColumnTree::SetUserMovableColumns(bool inMovable)
{
    PeerOf<QTreeWidget>(*this)->header()->setSectionsMovable(inMovable);
}

// Fixed stops dragging by the user; widths can still be set from code.
void UI_MultiColumnTree::SetUserResizableColumns(bool inResizable)
{
    PeerOf<QTreeWidget>(*this)->header()->setSectionResizeMode(inResizable ? QHeaderView::Interactive
                                                                           : QHeaderView::Fixed);
}

void UI_MultiColumnTree::AppendRow(const UI_MultiColumnTreeRowRef& inRow)
{
    AttachRow(inRow, int(mRows.size()));
}

void UI_MultiColumnTree::AppendRows(const std::vector<UI_MultiColumnTreeRowRef>& inRows)
{
    // One insertion for them all: the toolkit lays out every row of the list again after each insertion.
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(inRows.size()));
    for (const auto& row : inRows) {
        kescore::Require(bool(row), "inRow && !inRow->GetTree()");
        items.push_back(TreeAccess::Adopt(*this, *row, mRowHeight));
        mRows.push_back(row);
        // Each row gets its cell objects now, but as it is not shown yet, none of them is put into
        // the list until ShowRowsInView reaches the row.
        for (std::size_t i = 0; i < mColumns.size(); ++i)
            row->GetCell(i);
    }
    {
        const ScopedValue changing(mChangingSelection, true);
        PeerOf<QTreeWidget>(*this)->addTopLevelItems(items);
    }
    ShowRowsInView();
}

// Without a row to follow, or with one that is not in this list, the new row goes first:
// GetRowIndex gives -1, and adding 1 makes 0.
void UI_MultiColumnTree::InsertRow(const UI_MultiColumnTreeRowRef& inRow, const UI_MultiColumnTreeRow* inAfter)
{
    AttachRow(inRow, inAfter ? GetRowIndex(inAfter) + 1 : 0);
}

void UI_MultiColumnTree::AttachRow(const UI_MultiColumnTreeRowRef& inRow, int inIndex)
{
    kescore::Require(bool(inRow), "inRow && !inRow->GetTree()");
    auto* const item = TreeAccess::Adopt(*this, *inRow, mRowHeight);
    // Keeps the index within 0 to the row count, so that the same value is valid for mRows and for
    // the toolkit list.
    inIndex = std::max(0, std::min(inIndex, int(mRows.size())));
    mRows.insert(mRows.begin() + inIndex, inRow);
    {
        const ScopedValue changing(mChangingSelection, true);
        PeerOf<QTreeWidget>(*this)->insertTopLevelItem(inIndex, item);
    }
    for (std::size_t i = 0; i < mColumns.size(); ++i)
        inRow->GetCell(i);
    ShowRowsInView();
}

// Gives widgets to rows in view that have none yet. Rows keep them after scrolling away, so each
// row is handled once until it is removed.
void UI_MultiColumnTree::ShowRowsInView()
{
    if (mRows.empty()) return;
    // The toolkit keeps one widget for each cell it shows, and every widget it adds costs in proportion to all the
    // widgets of the window: only rows that come into view get theirs, so a list of thousands of rows stays quick.
    auto* const tree = PeerOf<QTreeWidget>(*this);
    // The lower limit of 1 avoids a division by zero.
    const float rowHeight = std::max(1.0f, mRowHeight);
    const auto first = std::size_t(std::max(0.0f, std::floor(float(tree->verticalScrollBar()->value()) / rowHeight)));
    // Two extra rows cover those cut off at the edges. With rows 20 high, scroll position 45 and a
    // viewport of 100, first is 2 and count is 7, so rows 2 to 8 are taken, while 2 to 7 are
    // visible.
    const auto count = std::size_t(std::ceil(float(tree->viewport()->height()) / rowHeight)) + 2;
    // A row shown may change the list (its owner fills it): the rows are held while they are shown.
    std::vector<UI_MultiColumnTreeRowRef> coming;
    for (std::size_t i = first; i < std::min(mRows.size(), first + count); ++i)
        if (!mRows[i]->mShown) coming.push_back(mRows[i]);
    for (const auto& row : coming) {
        // The callback for an earlier row may have removed this one or caused it to be shown
        // already.
        if (row->mTree != this || row->mShown) continue;
        // Set before attaching, because AttachCells ignores rows that are not shown, and before
        // the callback, so that a nested call skips this row.
        row->mShown = true;
        AttachCells(*row);
        if (mOnVisible) mOnVisible(*row);
        // Laid out after the callback, which may have just filled the cells.
        for (const auto& cell : TreeAccess::Cells(*row))
            cell->LayoutCell();
    }
}

// Can be called repeatedly: cells already in the tree are skipped. Cells beyond the last column
// stay with the row, unattached.
void UI_MultiColumnTree::AttachCells(UI_MultiColumnTreeRow& inRow)
{
    if (!inRow.mShown) return;
    auto* const tree = PeerOf<QTreeWidget>(*this);
    QTreeWidgetItem* const item = TreeAccess::Item(inRow);
    auto& cells = TreeAccess::Cells(inRow);
    for (std::size_t c = 0; c < cells.size() && c < mColumns.size(); ++c) {
        CellView& cell = *cells[c];
        if (cell.GetParent() == this) continue;
        ChildPushBack(boost::intrusive_ptr<CellView>(&cell));
        auto* const holder = new CellHolder;
        // Changing a widget's parent hides it, so it has to be shown again.
        cell.GetPeer()->setParent(holder);
        cell.GetPeer()->show();
        // From here the list owns the holder and deletes it with the item, which is why cells must
        // be taken out before their row goes.
        tree->setItemWidget(item, int(c), holder);
    }
}

// Rows not in this list are skipped, and so is a row named twice, since it is no longer found the
// second time. Selection is reported at most once, after all the rows are gone.
void UI_MultiColumnTree::RemoveRows(const std::vector<UI_MultiColumnTreeRow*>& inRows, bool, bool)
{
    const ui::HoldNode hold(this);
    bool selected = false;
    for (UI_MultiColumnTreeRow* const row : inRows) {
        const int index = GetRowIndex(row);
        if (index < 0) continue;
        // Keeps the row alive through this pass, even if mRows had the last reference to it.
        const UI_MultiColumnTreeRowRef keep = mRows[std::size_t(index)];
        TreeAccess::TakeOutCells(*this, *row);
        row->mShown = false;
        QTreeWidgetItem* const item = TreeAccess::Item(*row);
        // Must be read before the item is deleted.
        selected = selected || item->isSelected();
        {
            const ScopedValue changing(mChangingSelection, true);
            // Deleting a toolkit item also takes it out of the list.
            delete item;
        }
        TreeAccess::Item(*row) = nullptr;
        row->mTree = nullptr;
        mRows.erase(mRows.begin() + index);
    }
    // Rows below the removed ones may have moved into view.
    ShowRowsInView();
    if (selected) SelectionChanged();
}

void UI_MultiColumnTree::RemoveAllRows(bool)
{
    // All at once: one row at a time would look each up in the whole list.
    const ui::HoldNode hold(this);
    // The list is empty from here on for anything that looks at it, while the local copy keeps the
    // rows alive until the end.
    const auto rows = std::exchange(mRows, {});
    bool selected = false;
    for (const auto& row : rows) {
        TreeAccess::TakeOutCells(*this, *row);
        // Asked before the item pointer is cleared, as a row without an item always counts as not
        // selected.
        selected = selected || row->IsSelected();
        TreeAccess::Item(*row) = nullptr;
        row->mShown = false;
        row->mTree = nullptr;
    }
    {
        const ScopedValue changing(mChangingSelection, true);
        // This deletes the toolkit items, whose pointers were cleared in the rows above.
        PeerOf<QTreeWidget>(*this)->clear();
    }
    if (selected) SelectionChanged();
}

UI_MultiColumnTreeRow* UI_MultiColumnTree::GetRow(std::size_t inIndex) const
{
    return inIndex < mRows.size() ? mRows[inIndex].get() : nullptr;
}

// Compares pointers without following them, so it also serves as the test for whether a row is in
// this list; null gives -1. The search runs through the whole list.
int UI_MultiColumnTree::GetRowIndex(const UI_MultiColumnTreeRow* inRow) const
{
    for (std::size_t i = 0; i < mRows.size(); ++i)
        if (mRows[i].get() == inRow) return int(i);
    return -1;
}

// The result follows the order of the list, not the order in which rows were selected.
std::vector<UI_MultiColumnTreeRow*> UI_MultiColumnTree::GetSelectedRows() const
{
    std::vector<UI_MultiColumnTreeRow*> rows;
    for (const auto& row : mRows)
        if (row->IsSelected()) rows.push_back(row.get());
    return rows;
}

// Without inExclusive the row is added to the present selection. With inNotify the callback runs
// even if the row was selected before.
void UI_MultiColumnTree::SelectRow(UI_MultiColumnTreeRow* inRow, bool inExclusive, bool inNotify)
{
    const int index = GetRowIndex(inRow);
    if (index < 0) return;
    auto* const tree = PeerOf<QTreeWidget>(*this);
    {
        const ScopedValue changing(mChangingSelection, true);
        if (inExclusive) tree->clearSelection();
        QTreeWidgetItem* const item = TreeAccess::Item(*inRow);
        item->setSelected(true);
        // Makes this the current row, from which the arrow keys move on; NoUpdate leaves the
        // selection as just set.
        tree->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
    if (inNotify) SelectionChanged();
}

void UI_MultiColumnTree::SelectionChanged()
{
    if (mOnSelection) mOnSelection();
}

void UI_MultiColumnTree::ScrollRowIntoView(const UI_MultiColumnTreeRow* inRow, bool, int)
{
    if (GetRowIndex(inRow) >= 0) PeerOf<QTreeWidget>(*this)->scrollToItem(ItemOf(*inRow));
}

void UI_MultiColumnTree::ScrollToTop()
{
    PeerOf<QTreeWidget>(*this)->scrollToTop();
}

// The toolkit gives the row's place within the viewport, so the viewport's offset in the control
// is added: a row at 34 in a viewport that starts at 24 gives 58. Left and width are those of the
// viewport, so the rectangle spans its full width whatever the columns measure.
RectF UI_MultiColumnTree::GetRowRect(const UI_MultiColumnTreeRow* inRow) const
{
    if (GetRowIndex(inRow) < 0) return {};
    auto* const tree = PeerOf<QTreeWidget>(*this);
    const QRect rect = tree->visualItemRect(ItemOf(*inRow));
    const QPoint offset = tree->viewport()->mapTo(tree, QPoint(0, 0));
    return {float(offset.x()), float(rect.top() + offset.y()), float(tree->viewport()->width()), float(rect.height())};
}

// The callback runs when a row first gets its widgets, not when it scrolls out of view; rows shown
// before it was set are not reported afterwards.
void UI_MultiColumnTree::SetRowVisibilityChangedCallback(std::function<void(UI_MultiColumnTreeRow&)> inCallback)
{
    mOnVisible = std::move(inCallback);
}

void UI_MultiColumnTree::SetRowsSelectionChangedCallback(std::function<void()> inCallback)
{
    mOnSelection = std::move(inCallback);
}

void UI_MultiColumnTree::SetColumnResizedCallback(std::function<void(std::uint32_t)> inCallback)
{
    mOnResized = std::move(inCallback);
}

// Keeps no state of its own besides the tree it refers to, which must outlive it; the setters pass
// straight on to that tree or its header.
UI_MultiColumnTreeHeaderRow::UI_MultiColumnTreeHeaderRow(UI_MultiColumnTree& inTree) : mTree(inTree) {}

UI_MultiColumnTreeHeaderRow::~UI_MultiColumnTreeHeaderRow() = default;

void UI_MultiColumnTreeHeaderRow::SetShowSortIndicator(bool inShow)
{
    PeerOf<QTreeWidget>(mTree)->header()->setSortIndicatorShown(inShow);
}

void UI_MultiColumnTreeHeaderRow::SetUserMovableColumns(bool inMovable, bool)
{
    mTree.SetUserMovableColumns(inMovable);
}

void UI_MultiColumnTreeHeaderRow::SetUserResizableColumns(bool inResizable, bool)
{
    mTree.SetUserResizableColumns(inResizable);
}

} // namespace kesui::controls
