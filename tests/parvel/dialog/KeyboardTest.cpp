#include "DialogTestSupport.h"
#include "OrvoTabView.h"
#include "SummaryView.h"

#include "TestSupport.h"

namespace {

using namespace DialogTestSupport;
using UITestSupport::AnswerNextModal;
using UITestSupport::KeyToFocus;
using UITestSupport::NodeIn;

class KeyboardTest : public DialogTest
{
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

} // namespace
