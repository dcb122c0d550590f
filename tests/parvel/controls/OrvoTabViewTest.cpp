#include "OrvoTabView.h"
#include "UITestSupport.h"

#include "kesui/ui/Dialog.h"

#include <QTabBar>

namespace {

class RecordingTabView : public OrvoUI::OrvoTabView
{
public:
    void OnTabSelected(std::int32_t inID) override { mSelected.push_back(inID); }
    std::vector<std::int32_t> mSelected;
};

class OrvoTabViewTest : public UITestSupport::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        mRoot = UITestSupport::MakeShownRoot(400, 300);
        mTabs = kesui::ui::MakeNode<RecordingTabView>();
        mTabs->UI_SetLocalRectF({0, 0, 400, 300});
        mRoot->ChildPushBack(mTabs);
        for (const auto& [name, id] : {std::pair{u"Video", 6}, std::pair{u"Audio", 7}, std::pair{u"Other", 0}}) {
            mPages.push_back(kesui::ui::MakeNode<kesui::ui::UI_SubView>());
            mTabs->AddTab(mPages.back(), name, id, -1);
        }
    }
    void TearDown() override
    {
        mRoot.reset();
        UITest::TearDown();
    }
    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const auto& page : mPages)
            shown.push_back(page->UI_IsShown());
        return shown;
    }

    boost::intrusive_ptr<kesui::ui::OS_Window> mRoot;
    boost::intrusive_ptr<RecordingTabView> mTabs;
    std::vector<kesui::ui::UI_NodeRef> mPages;
};

TEST_F(OrvoTabViewTest, TheFirstTabIsShownAndAnIdIsAddedOnce)
{
    EXPECT_EQ(mTabs->GetSelectedTabIndex(), 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    mTabs->AddTab(kesui::ui::MakeNode<kesui::ui::UI_SubView>(), u"Again", 7, -1);
    EXPECT_EQ(mTabs->GetContentArea().GetChildCount(), 3u);
    EXPECT_EQ(mTabs->GetTabContainer().GetTabCount(), 3u);
    // The pages fill the area under the strip.
    const auto strip = kesui::controls::UI_TabContainer::GetTabWellItemHeight();
    EXPECT_EQ(mTabs->GetContentArea().UI_GetLocalRectF(), (kesui::ui::RectF{0, strip, 400, 300 - strip}));
    EXPECT_EQ(mPages[2]->UI_GetLocalRectF(), (kesui::ui::RectF{0, 0, 400, 300 - strip}));
}

TEST_F(OrvoTabViewTest, SelectingByIdAndPosition)
{
    mTabs->SelectTab(7);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    mTabs->SelectTab(99);
    EXPECT_EQ(mTabs->GetSelectedTabIndex(), 1);
    mTabs->SelectTabAtIndex(-1);
    EXPECT_EQ(mTabs->GetSelectedTabIndex(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(mTabs->HasTab(0));
    EXPECT_FALSE(mTabs->HasTab(5));
    mTabs->SetTabName(0, u"Renamed");
    EXPECT_EQ(mTabs->GetTabContainer().GetTabView(2)->GetName(), u"Renamed");
    EXPECT_TRUE(mTabs->mSelected.empty());
}

TEST_F(OrvoTabViewTest, AClickOnATabReportsItsId)
{
    auto* bar = mTabs->GetTabContainer().GetPeer()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    EXPECT_EQ(mTabs->mSelected, std::vector<std::int32_t>{0});
    EXPECT_EQ(mTabs->GetSelectedTabIndex(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

} // namespace
