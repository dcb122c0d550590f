#pragma once

#include "kesui/controls/ControlView.h"

#include <functional>
#include <vector>

namespace kesui::controls {

class UI_MultiColumnTree;

/// The view of one cell of a tree row: its children are the cell's controls, placed by their bindings
/// (kBinding_CellFill, kBinding_CellCentre) whenever the cell changes size.
class CellView : public UI_SubView
{
public:
    CellView();
    ~CellView() override;
    void UI_SizeChanged(const RectF& inBounds) override;
    /// Places the children again.
    void LayoutCell();
};

/// A row of a multi-column tree, with one cell view per column.
class UI_MultiColumnTreeRow : public kescore::utility::RefCountedObject
{
public:
    explicit UI_MultiColumnTreeRow(bool inUnused = true);
    ~UI_MultiColumnTreeRow() override;

    /// The cell of the column, by its index in the tree's current columns; made on first use.
    CellView& GetCell(std::size_t inColumn);
    bool IsSelected() const;
    /// Whether the row has come into view in its list: only then are its cells in the list, on the screen.
    bool IsShown() const { return mShown; }

private:
    friend class UI_MultiColumnTree;
    friend class TreeAccess;
    UI_MultiColumnTree* mTree = nullptr;
    bool mShown = false;
    void* mItem = nullptr;
    std::vector<boost::intrusive_ptr<CellView>> mCells;
};

using UI_MultiColumnTreeRowRef = boost::intrusive_ptr<UI_MultiColumnTreeRow>;

/// A list of rows in columns whose cells hold controls. Rows are selected with the pointer and the arrow keys.
class UI_MultiColumnTree : public UI_ControlView
{
public:
    static constexpr std::uint32_t kFlag_MultipleSelection = 0x100;
    static constexpr std::uint32_t kFlag_FullRowSelection = 0x200;

    UI_MultiColumnTree(std::size_t inColumnCount, float inRowHeight);
    ~UI_MultiColumnTree() override;

    void Init(std::uint32_t inFlags);

    // Columns, each with an id that stays while it exists.
    std::size_t GetColumnCount() const { return mColumns.size(); }
    std::uint32_t GetColumnID(std::size_t inIndex) const;
    /// -1 when there is no such column.
    int GetColumnIndex(std::uint32_t inColumnID) const;
    bool HasColumn(std::uint32_t inColumnID) const { return GetColumnIndex(inColumnID) >= 0; }
    std::uint32_t AppendColumn(std::u16string inTitle, float inWidth = 0);
    void RemoveColumn(std::uint32_t inColumnID);
    void SetColumnTitle(std::uint32_t inColumnID, std::u16string inTitle);
    std::u16string GetColumnTitle(std::uint32_t inColumnID) const;
    void SetColumnWidth(std::uint32_t inColumnID, float inWidth);
    float GetColumnWidth(std::uint32_t inColumnID) const;
    void SetColumnMinWidth(std::uint32_t inColumnID, float inWidth);
    void SetHeaderShown(bool inShown);
    void SetUserMovableColumns(bool inMovable);
    void SetUserResizableColumns(bool inResizable);

    // Rows.
    void AppendRow(const UI_MultiColumnTreeRowRef& inRow);
    /// The rows at the end, in order, at a cost that grows with their number alone.
    void AppendRows(const std::vector<UI_MultiColumnTreeRowRef>& inRows);
    /// After inAfter, or first when inAfter is null.
    void InsertRow(const UI_MultiColumnTreeRowRef& inRow, const UI_MultiColumnTreeRow* inAfter);
    /// The further flags of these calls are kept for callers that pass them; they change nothing.
    void RemoveRows(const std::vector<UI_MultiColumnTreeRow*>& inRows, bool inUnused1 = true, bool inUnused2 = false);
    void RemoveAllRows(bool inUnused = false);
    std::size_t GetRowCount() const { return mRows.size(); }
    UI_MultiColumnTreeRow* GetRow(std::size_t inIndex) const;
    int GetRowIndex(const UI_MultiColumnTreeRow* inRow) const;
    /// In list order.
    std::vector<UI_MultiColumnTreeRow*> GetSelectedRows() const;
    /// With inExclusive the other rows are deselected; with inNotify the selection callback runs.
    void SelectRow(UI_MultiColumnTreeRow* inRow, bool inExclusive = true, bool inNotify = true);
    void ScrollRowIntoView(const UI_MultiColumnTreeRow* inRow, bool inUnused1 = false, int inUnused2 = 0);
    void ScrollToTop();
    /// The row's rectangle in the tree's coordinates.
    RectF GetRowRect(const UI_MultiColumnTreeRow* inRow) const;
    float GetRowHeight() const { return mRowHeight; }
    /// Nothing to do: rows are laid out by the toolkit. Kept for callers that ask.
    void ComputeOpenedRowsList() {}
    void LayoutRows() {}

    // Callbacks.
    /// A row came into view for the first time in this list: its cells are on the screen and may be filled. A
    /// row's cells may be filled before; they show once it is in view.
    void SetRowVisibilityChangedCallback(std::function<void(UI_MultiColumnTreeRow& inRow)> inCallback);
    void SetRowsSelectionChangedCallback(std::function<void()> inCallback);
    void SetColumnResizedCallback(std::function<void(std::uint32_t inColumnID)> inCallback);

private:
    friend class TreeAccess;
    friend class UI_MultiColumnTreeRow;
    struct Column {
        std::uint32_t id;
        std::u16string title;
        float width;
        float minWidth;
    };
    void AttachRow(const UI_MultiColumnTreeRowRef& inRow, int inIndex);
    void AttachCells(UI_MultiColumnTreeRow& inRow);
    /// Puts the cells of the rows in view into the list, and reports each row that comes into view.
    void ShowRowsInView();
    void SelectionChanged();

    std::vector<Column> mColumns;
    std::vector<UI_MultiColumnTreeRowRef> mRows;
    std::uint32_t mNextColumnID = 1;
    float mRowHeight;
    std::function<void(UI_MultiColumnTreeRow&)> mOnVisible;
    std::function<void()> mOnSelection;
    std::function<void(std::uint32_t)> mOnResized;
    bool mChangingSelection = false;
};

/// The header of a tree: column settings by the header's own calls.
class UI_MultiColumnTreeHeaderRow : public kescore::utility::RefCountedObject
{
public:
    explicit UI_MultiColumnTreeHeaderRow(UI_MultiColumnTree& inTree);
    ~UI_MultiColumnTreeHeaderRow() override;

    void SetShowSortIndicator(bool inShow);
    void SetUserMovableColumns(bool inMovable, bool inUnused = false);
    void SetUserResizableColumns(bool inResizable, bool inUnused = false);

private:
    UI_MultiColumnTree& mTree;
};

} // namespace kesui::controls
