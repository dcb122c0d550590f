/*
 * Checks which settings tabs are built, which one opens first and whether their rows are laid out
 * without overlap. Each test prepares the model, then MakeTabs builds a view over it, so a change
 * of format or callbacks has to come before that call. The opening tab depends on the host's
 * callbacks and on a tab id kept in the preferences, which outlives a single view. Tab ids and tab
 * positions are different numbers here, and the tests use both.
 */
#include "TabbedSettingsView.h"
#include "ParamListFixture.h"

#include "foundation/Preferences.h"
#include "kescore/String.h"
#include "kesui/ui/Application.h"
#include "orvowindow/OrvoWindow.h"

#include <QTabBar>

namespace ParamListTest {
namespace {

namespace P = TestSupport::ScriptedParams;
using Tabs = OrvoUI::TabbedSettingsView;

/// Callbacks that choose the tabs.
class CategoryCallbacks : public Orvo::ParvelCallbacks
{
public:
    CategoryCallbacks(std::uint32_t inMask, std::uint32_t inChosen) : mMask(inMask), mChosen(inChosen) {}
    std::uint32_t GetActiveCategories() override { return mMask; }
    std::uint32_t GetSelectedActiveCategory(std::uint32_t) override { return mChosen; }

private:
    std::uint32_t mMask, mChosen;
};

class TabbedSettingsViewTest : public ParamListFixture
{
protected:
    // Gives the view its size and its parent before BuildTabs runs. A test may call this twice
    // over the same model to see what a second view picks up.
    boost::intrusive_ptr<Tabs> MakeTabs(float inWidth = 520, float inHeight = 600)
    {
        auto tabs = kesui::ui::MakeNode<Tabs>(mModel, &kesui::skribo::GetDefaultSupplier());
        tabs->UI_SetLocalRectF({0, 0, inWidth, inHeight});
        mRoot->ChildPushBack(tabs);
        tabs->BuildTabs();
        return tabs;
    }
    std::vector<std::u16string> Titles(Tabs& inTabs)
    {
        std::vector<std::u16string> titles;
        for (std::size_t i = 0; i < inTabs.GetTabContainer().GetTabCount(); ++i)
            titles.push_back(inTabs.GetTabContainer().GetTabView(i)->GetName());
        return titles;
    }
    // Replaces only the model and keeps the current module, so a test that needs a special format
    // sets that up first. The old model is released before the new one is made, and the test
    // source is added again because the new model starts without it.
    void UseCallbacks(std::uint32_t inMask, std::uint32_t inChosen, TestSupport::ScriptedModuleOptions inOptions = {})
    {
        mModel.reset();
        auto module = Tov::InterfaceRef<Pell::IExporterModule>(mModule->Get());
        mModel = TestSupport::MakeModel(module, 0, std::make_unique<CategoryCallbacks>(inMask, inChosen));
        TestSupport::AddTestSource(*mModel);
        (void)inOptions;
    }
};

TEST_F(TabbedSettingsViewTest, TheTabsOfTheFormatOpenOnVideo)
{
    const auto tabs = MakeTabs();
    EXPECT_EQ(Titles(*tabs), (std::vector<std::u16string>{u"Effects", u"Video", u"Audio", u"Other"}));
    // Effects comes first in the strip, so Video sits at index 1 and opening on it is not just
    // opening the first tab.
    EXPECT_EQ(tabs->GetSelectedTabIndex(), 1);
    ASSERT_NE(tabs->GetView(Tabs::kTab_Video), nullptr);
    EXPECT_FALSE(tabs->GetView(Tabs::kTab_Video)->GetRows().empty());
    // The user's choice is remembered and opens the next tab area.
    auto* bar = tabs->GetTabContainer().GetPeer()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // Position 3 is Other, whose id is 2. The preference must therefore hold 2, and the next view
    // must turn that id back into index 3.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(3).center());
    EXPECT_EQ(Orvo::foundation::CPreferences::GetInstance().Get<std::uint32_t>("sSelectedTabID"), 2u);
    const auto again = MakeTabs();
    EXPECT_EQ(again->GetSelectedTabIndex(), 3);
}

TEST_F(TabbedSettingsViewTest, AStoredTabThatIsGoneFallsBackToVideo)
{
    // The stored value is a tab id that none of this format's tabs has, so the view opens Video at
    // index 1.
    Orvo::foundation::CPreferences::GetInstance().Set("sSelectedTabID", std::uint32_t(103));
    const auto tabs = MakeTabs();
    EXPECT_EQ(tabs->GetSelectedTabIndex(), 1);
}

TEST_F(TabbedSettingsViewTest, TheHostChoosesTabsAndTheFirstOne)
{
    MakeModel({.mWithPublishGroup = true});
    // The first argument selects the tabs and the second the one to open: 0x200 opens Publish,
    // which is last at index 2, rather than the first tab.
    UseCallbacks(0x200 | 4, 0x200);
    const auto tabs = MakeTabs();
    EXPECT_EQ(Titles(*tabs), (std::vector<std::u16string>{u"Audio", u"Other", u"Publish"}));
    EXPECT_EQ(tabs->GetSelectedTabIndex(), 2);
    ASSERT_NE(tabs->GetView(Tabs::kTab_Publish), nullptr);
    EXPECT_FALSE(tabs->GetView(Tabs::kTab_Publish)->GetRows().empty());
}

TEST_F(TabbedSettingsViewTest, ScreenshotsOfTheTabsShowEveryRowWhole)
{
    MakeModel({.mWithPublishGroup = true});
    const auto tabs = MakeTabs(520, 640);
    for (std::size_t i = 0; i < tabs->GetTabContainer().GetTabCount(); ++i) {
        tabs->SelectTabAtIndex(std::int32_t(i));
        // Lets the events queued by the tab change run before the window is captured.
        kesui::ui::ProcessPendingEvents();
        const auto name = kescore::ToUTF8(tabs->GetTabContainer().GetTabView(i)->GetName());
        UITestSupport::SaveScreenshot(*mRoot->GetPeer(), "settings-tab-" + name);
    }
    // Every widget lies within the list's width and no two rows overlap.
    for (const std::int32_t id :
         {Tabs::kTab_Effects, Tabs::kTab_Video, Tabs::kTab_Audio, std::int32_t(2), Tabs::kTab_Publish}) {
        tabs->SelectTab(id);
        auto* view = tabs->GetView(id);
        ASSERT_NE(view, nullptr);
        const float width = view->GetContentView().UI_GetBoundsF().width;
        // Starts again at 0 for each tab, then carries the lower edge of the last widget seen.
        // After a widget ending at 22, the next may start at 22 but not at 21.
        float bottom = 0;
        // Held in a std::function so that it can call itself. It visits a row before its children,
        // and a row without a widget is not measured but its children still are.
        std::function<void(const Orvo::PropertyItemRef&)> check = [&](const Orvo::PropertyItemRef& inRow) {
            if (const auto widgetRow = inRow.Query<Orvo::WidgetPropertyItem>()) {
                const auto rect = widgetRow->GetWidget()->GetRect();
                EXPECT_LE(rect.right, width) << widgetRow->GetID();
                EXPECT_GE(rect.top, bottom) << widgetRow->GetID();
                bottom = rect.bottom;
            }
            for (const auto& child : inRow->GetChildren())
                check(child);
        };
        for (const auto& row : view->GetRows())
            check(row);
    }
}

} // namespace
} // namespace ParamListTest
