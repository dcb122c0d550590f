#pragma once

#include "Tov/Messaging.h"
#include "kesui/controls/ControlView.h"

#include <functional>
#include <vector>

namespace olm {

class UIMultiTreeList;

/// One row of a tree list; the list asks it for the text of each column.
class UIMultiTreeListNode : public kescore::utility::RefCountedObject
{
public:
    explicit UIMultiTreeListNode(std::uint32_t inNumber = 0);
    ~UIMultiTreeListNode() override;

    std::uint32_t GetNumber() const { return mNumber; }
    /// Leaves outText unchanged for a column it has no text for.
    virtual void GetColumnText(std::size_t inColumn, std::u16string& outText) const;

private:
    std::uint32_t mNumber;
};

using UIMultiTreeListNodeRef = boost::intrusive_ptr<UIMultiTreeListNode>;

/// What a list does on selection, double clicks and keys. It does not own the list.
class UIMultiTreeListController
{
public:
    virtual ~UIMultiTreeListController();

    virtual void OnSelectionChanged(UIMultiTreeList& inList);
    /// True when handled.
    virtual bool OnDoubleClick(UIMultiTreeList& inList, UIMultiTreeListNode* inRow, kesui::ui::PointF inWhere,
                               std::uint32_t inModifiers);
    virtual bool OnKeyEvent(UIMultiTreeList& inList, const kesui::ui::KeyboardEvent& inEvent);
    virtual void DoRowOperation(UIMultiTreeList& inList, UIMultiTreeListNode& inRow) = 0;
};

namespace hierarchyview {
/// Broadcast on the list's station when columns change: type 4 is a change of a column's width.
struct ColumnStateChangeMessage : Tov::MessageImpl<ColumnStateChangeMessage> {
    static constexpr std::uint32_t kType_Resized = 4;
    static constexpr std::uint32_t kType_Moved = 5;
    explicit ColumnStateChangeMessage(std::uint32_t inType) : mType(inType) {}
    std::uint32_t mType;
};
} // namespace hierarchyview

/// A list of rows in columns of text, with a header, selection, sorting and a controller.
class UIMultiTreeList : public kesui::controls::UI_ControlView
{
public:
    using Compare = std::function<bool(const UIMultiTreeListNode& inLeft, const UIMultiTreeListNode& inRight)>;

    UIMultiTreeList();
    ~UIMultiTreeList() override;

    void SetController(UIMultiTreeListController* inController) { mController = inController; }
    void SetSingleSelection(bool inSingle);
    /// Rows are kept in this order as they are added; none keeps the order of adding.
    void SetDefaultCompare(Compare inCompare);
    void SetHeaderShown(bool inShown, float inHeight = 20);

    /// Sets column inIndex, adding columns up to it; inSizeValue is the width the column may shrink to.
    void SetColumn(std::size_t inIndex, float inWidth, std::u16string inTitle, float inSizeValue = 0);
    void SetColumnCount(std::size_t inCount);
    std::size_t GetColumnCount() const;
    float GetColumnWidth(std::size_t inIndex) const;
    std::u16string GetColumnTitle(std::size_t inIndex) const;

    void AppendRow(const UIMultiTreeListNodeRef& inRow);
    void RemoveRow(UIMultiTreeListNode* inRow);
    void RemoveAllRows();
    /// Reads the row's texts again.
    void RefreshRow(UIMultiTreeListNode* inRow);
    std::size_t GetRowCount() const { return mRows.size(); }
    UIMultiTreeListNode* GetRow(std::size_t inIndex) const;
    int GetRowIndex(const UIMultiTreeListNode* inRow) const;
    std::vector<UIMultiTreeListNode*> GetSelectedRows() const;
    void SelectRow(UIMultiTreeListNode* inRow, bool inNotify = false);
    void ClearSelection();
    /// The row's rectangle in the coordinates of the content view.
    kesui::ui::RectF GetRowRect(const UIMultiTreeListNode* inRow) const;
    float GetRowHeight() const;
    /// The view over the rows; controls added to it sit over the rows and scroll with the list's own view.
    kesui::ui::UI_Node& GetContentView() const { return *mContent; }
    /// Column state changes are broadcast here.
    const Tov::StationID& GetStationID() const { return mStation; }

    bool UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent) override;

private:
    friend class TreeListAccess;
    void Sort();
    void OnDoubleClicked(int inRow, kesui::ui::PointF inWhere, std::uint32_t inModifiers);
    void OnSelection();

    std::vector<UIMultiTreeListNodeRef> mRows;
    UIMultiTreeListController* mController = nullptr;
    Compare mCompare;
    kesui::ui::UI_NodeRef mContent;
    Tov::StationID mStation;
    bool mChangingSelection = false;
};

} // namespace olm
