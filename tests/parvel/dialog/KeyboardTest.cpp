#include "DialogTestSupport.h"
#include "GroupPropertyItem.h"
#include "OrvoTabView.h"
#include "SummaryView.h"
#include "TabbedSettingsView.h"

#include "TestSupport.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/ui/Application.h"

#include <QApplication>
#include <QScrollArea>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace DialogTestSupport;
using UITestSupport::AnswerNextModal;
using UITestSupport::KeyToFocus;
using UITestSupport::NodeIn;

class KeyboardTest : public DialogTest
{
protected:
    /// The widgets Tab (or Shift+Tab) reaches from the focus, round the window until it comes back.
    static std::vector<QWidget*> Round(bool inForward)
    {
        QWidget* const start = QApplication::focusWidget();
        std::vector<QWidget*> stops{start};
        for (int i = 0; i < 400; ++i) {
            QTest::keyClick(QApplication::focusWidget(), inForward ? Qt::Key_Tab : Qt::Key_Backtab,
                            inForward ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget* const focus = QApplication::focusWidget();
            if (!focus || focus == start) break;
            stops.push_back(focus);
        }
        return stops;
    }

    /// From the settings tabs' strip, Tab runs through every control of the shown list in reading order, then on
    /// round the window; Shift+Tab runs the same round backwards.
    static void ExpectListInReadingOrder(OrvoUI::TabbedSettingsView& inTabs, const std::string& inAfter)
    {
        SCOPED_TRACE(inAfter);
        kesui::ui::ProcessPendingEvents();
        auto* const list = inTabs.GetView(OrvoUI::TabbedSettingsView::kTab_Video);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->UI_IsVisible());
        auto* const area = qobject_cast<QScrollArea*>(list->GetPeer());
        ASSERT_NE(area, nullptr);
        std::vector<QWidget*> controls;
        for (QWidget* const widget : area->widget()->findChildren<QWidget*>())
            if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
                !widget->focusProxy())
                controls.push_back(widget);
        ASSERT_GT(controls.size(), 5u);

        inTabs.UI_GainKeyboardFocus(kesui::ui::kFocus_Tab);
        const std::vector<QWidget*> round = Round(true);
        const auto first =
            std::find_if(round.begin(), round.end(), [&](QWidget* inStop) { return area->isAncestorOf(inStop); });
        ASSERT_EQ(first - round.begin(), 1) << "the list follows its tab strip";
        const std::vector<QWidget*> inList(
            first, first + std::ptrdiff_t(std::min(controls.size(), std::size_t(round.end() - first))));
        EXPECT_TRUE(std::all_of(inList.begin(), inList.end(), [&](QWidget* inStop) {
            return area->isAncestorOf(inStop);
        })) << "every control of the list comes in one run";
        EXPECT_EQ(
            std::count_if(round.begin(), round.end(), [&](QWidget* inStop) { return area->isAncestorOf(inStop); }),
            std::ptrdiff_t(controls.size()));
        // Reading order: lower down, or in the same line (middles a few pixels apart) further right.
        for (std::size_t i = 1; i < inList.size(); ++i) {
            const QRect before(inList[i - 1]->mapTo(area->widget(), QPoint()), inList[i - 1]->size());
            const QRect next(inList[i]->mapTo(area->widget(), QPoint()), inList[i]->size());
            const int beforeMiddle = before.top() + before.height() / 2, nextMiddle = next.top() + next.height() / 2;
            const bool sameLine = std::abs(nextMiddle - beforeMiddle) <= 4;
            EXPECT_TRUE(sameLine ? next.left() > before.left() : nextMiddle > beforeMiddle)
                << "stop " << i << " at " << next.left() << "," << next.top() << " after " << before.left() << ","
                << before.top();
        }

        std::vector<QWidget*> back = Round(false);
        std::reverse(back.begin() + 1, back.end());
        EXPECT_EQ(back, round) << "Shift+Tab retraces Tab";
    }
};

/// From the Audio box Tab reaches the Summary's triangle, which Space folds, and then the settings tabs, where the
/// arrows move from tab to tab: no stop in between that takes the keys and does nothing with them.
TEST_F(KeyboardTest, TabReachesTheSummaryTriangleAndTheSettingsTabsAndTheKeysWorkThem)
{
    const auto dialog =
        MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), TestSupport::TempPath(u"x.mp4"));
    AnswerNextModal([&](QWidget& inWindow) {
        auto& summary = dynamic_cast<OrvoUI::SummaryView&>(NodeIn(inWindow, "Summary"));
        auto& tabs = dynamic_cast<OrvoUI::OrvoTabView&>(NodeIn(inWindow, "TabbedSettingsView"));
        NodeIn(inWindow, "Audio").UI_GainKeyboardFocus(kesui::ui::kFocus_Tab);

        KeyToFocus(Qt::Key_Tab);
        EXPECT_TRUE(NodeIn(inWindow, "SummaryDisclosure").UI_HasKeyboardFocus());
        KeyToFocus(Qt::Key_Space);
        EXPECT_FALSE(summary.IsExpanded());
        KeyToFocus(Qt::Key_Return);
        EXPECT_TRUE(summary.IsExpanded());

        KeyToFocus(Qt::Key_Tab);
        EXPECT_TRUE(tabs.UI_HasKeyboardFocus());
        const int first = tabs.GetTabContainer().GetFrontTab();
        KeyToFocus(Qt::Key_Right);
        EXPECT_EQ(tabs.GetTabContainer().GetFrontTab(), first + 1);
        EXPECT_EQ(tabs.GetSelectedTabIndex(), first + 1) << "the content follows the strip";
        KeyToFocus(Qt::Key_Left);
        EXPECT_EQ(tabs.GetSelectedTabIndex(), first);
        EXPECT_TRUE(tabs.UI_HasKeyboardFocus());
        ClickIn(inWindow, "Cancel");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
}

/// Presets, folded groups, another format and a tab emptied and filled again all rebuild rows of the Video tab after
/// the window was built; Tab still meets them in the order they show.
TEST_F(KeyboardTest, TabFollowsTheRowsOfASettingsListInReadingOrderAfterEveryRebuild)
{
    const auto dialog =
        MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), TestSupport::TempPath(u"x.mp4"));
    AnswerNextModal([&](QWidget& inWindow) {
        auto tabs = [&]() -> OrvoUI::TabbedSettingsView& {
            return dynamic_cast<OrvoUI::TabbedSettingsView&>(NodeIn(inWindow, "TabbedSettingsView"));
        };
        auto popup = [&](const char* inID) -> kesui::ui::UI_Node& { return NodeIn(inWindow, inID); };
        ExpectListInReadingOrder(tabs(), "built");

        // Another preset unlocks the frame size: its fields become stops.
        UITestSupport::Key(popup("Preset"), Qt::Key_Down);
        ExpectListInReadingOrder(tabs(), "preset");

        auto* const list = tabs().GetView(OrvoUI::TabbedSettingsView::kTab_Video);
        const auto group = std::find_if(list->GetRows().begin(), list->GetRows().end(),
                                        [](const auto& inRow) { return inRow->IsGroup(); });
        ASSERT_NE(group, list->GetRows().end());
        auto* const triangle = group->Query<Orvo::GroupPropertyItem>()->GetTriangle();
        UITestSupport::Click(*triangle);
        ExpectListInReadingOrder(tabs(), "folded");
        UITestSupport::Click(*triangle);
        ExpectListInReadingOrder(tabs(), "unfolded");

        UITestSupport::Click(popup("Video"));
        UITestSupport::Click(popup("Video"));
        ExpectListInReadingOrder(tabs(), "video off and on");

        UITestSupport::Key(popup("Format"), Qt::Key_Down);
        kesui::ui::ProcessPendingEvents();
        UITestSupport::Key(popup("Format"), Qt::Key_Up);
        ExpectListInReadingOrder(tabs(), "another format and back");
        ClickIn(inWindow, "Cancel");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
}

} // namespace
