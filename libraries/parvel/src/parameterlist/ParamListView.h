#pragma once

#include "PropertyItem.h"

#include "Corv/ExporterParam.h"
#include "Tov/Messaging.h"
#include "kesui/controls/Views.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Orvo {
class Transcoder;
}

namespace OrvoUI {

class RowPainter;

/// The scrolling list that shows a tree of parameter rows: it keeps the top-level rows, lays them out one under
/// the other, draws the group rows and hands the focus order to the framework. The node tree owns the view; the
/// view owns its rows and shares the model.
class ParamListView : public kesui::controls::UI_ScrollView, public Tov::Listener
{
public:
    explicit ParamListView(boost::shared_ptr<Orvo::Transcoder> inModel);
    ~ParamListView() override;

    virtual bool Populate() { return true; }
    /// Called once by the tab view after construction.
    virtual void Initialize();
    virtual void ClearItems();
    virtual void OnGroupCheckedStateChanged(const Tov::InterfaceRef<Corv::IExporterParam>& inGroup, bool inChecked);

    /// 0 added, 1 parent not found (the row is dropped).
    std::int32_t AddItem(std::uint32_t inParentID, Orvo::PropertyItemRef inItem, std::uint32_t inAfterID);
    std::int32_t FindItem(std::uint32_t inID, Orvo::PropertyItemRef& outItem);
    std::int32_t GetPreviousSiblingID(std::uint32_t inID, std::uint32_t& outID);
    std::int32_t RemoveItem(std::uint32_t inID);
    /// Lays every row out and sets the content size; once per change of the list, never per row.
    void Layout();
    void UpdateTabOrder();
    void RefreshDisclosure();
    float GetViewedWidth() const;

    void UI_Draw(kesui::skribo::DrawContext& ioContext) override;
    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;
    void UI_DescendantFocusGained(kesui::ui::UI_Node& inFocused, kesui::ui::FocusReason inReason) override;
    void HandleMessage(const Tov::Message& inMessage) override;

    const std::vector<Orvo::PropertyItemRef>& GetRows() const { return mRows; }
    /// How many times the list was laid out; the benchmark and the tests read it.
    std::uint64_t GetLayoutCount() const { return mLayoutCount; }

    /// Draws the rows under the widgets; the painter calls it.
    void DrawRows(kesui::skribo::DrawContext& ioContext);

protected:
    /// Takes the list out of its window while the rows are made or released, and puts it back where it was: the
    /// toolkit moves a widget between windows at a cost that grows with the window, within one window at none.
    class OffWindowScope
    {
    public:
        explicit OffWindowScope(ParamListView& ioList);
        ~OffWindowScope();
        OffWindowScope(const OffWindowScope&) = delete;
        OffWindowScope& operator=(const OffWindowScope&) = delete;

    private:
        boost::intrusive_ptr<ParamListView> mList;
        kesui::ui::UI_NodeRef mParent;
        int mIndex = -1;
        kesui::ui::PointF mScroll;
    };

    const boost::shared_ptr<Orvo::Transcoder>& GetModel() const { return mModel; }
    const Tov::StationID& GetOwnStation() const { return mOwnStation; }
    Tov::StationID GetModelStation() const;
    const std::u16string& GetContainerID() const { return mContainerID; }
    void SetContainerID(std::u16string inID) { mContainerID = std::move(inID); }

private:
    /// Places the rows for the width; the content height.
    float PlaceRows(float inViewedWidth);

    std::vector<Orvo::PropertyItemRef> mRows;
    boost::shared_ptr<Orvo::Transcoder> mModel;
    Tov::StationID mOwnStation;
    std::u16string mContainerID;
    float mWidestLabel = 0.0f;
    boost::intrusive_ptr<RowPainter> mPainter;
    std::uint64_t mLayoutCount = 0;
};

} // namespace OrvoUI
