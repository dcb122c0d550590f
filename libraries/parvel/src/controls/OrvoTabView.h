#pragma once

#include "kesui/controls/Views.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace OrvoUI {

/// The library's tab control: a tab strip above a content area that shows one content view at a time. Tabs are
/// addressed by ids the caller chooses; derived views say what a user's choice of tab does.
class OrvoTabView : public kesui::ui::UI_SubView
{
public:
    OrvoTabView();
    ~OrvoTabView() override;

    /// A position of -1 (or past the end) appends; an id already present adds nothing.
    virtual void AddTab(const kesui::ui::UI_NodeRef& inContent, const std::u16string& inName, std::int32_t inID,
                        std::int32_t inPosition);
    virtual void SelectTab(std::int32_t inID);
    virtual void SetTabName(std::int32_t inID, const std::u16string& inName);
    virtual std::int32_t GetSelectedTabIndex() const { return mSelectedIndex; }
    virtual bool HasTab(std::int32_t inID) const { return mTabIndices.contains(inID); }
    virtual void SelectTabAtIndex(std::int32_t inPosition);
    /// After the user chose a tab.
    virtual void OnTabSelected(std::int32_t inID) = 0;
    virtual void TabClicked(std::int32_t inKind, std::uint64_t inPosition, std::uint64_t inReserved);

    void UI_Draw(kesui::skribo::DrawContext& ioContext) override;
    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

    kesui::controls::UI_TabContainer& GetTabContainer() const { return *mTabContainer; }
    kesui::ui::UI_SubView& GetContentArea() const { return *mContentView; }

private:
    /// The strip across the top, the content area and every content view below it.
    void LayoutTabs(const kesui::ui::RectF& inBounds);

    boost::intrusive_ptr<kesui::controls::UI_TabContainer> mTabContainer;
    boost::intrusive_ptr<kesui::ui::UI_SubView> mContentView;
    std::int32_t mSelectedIndex = -1;
    std::map<std::int32_t, std::int32_t> mTabIndices;
};

} // namespace OrvoUI
