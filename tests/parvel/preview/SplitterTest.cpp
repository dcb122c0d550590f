/*
 * Drives a splitter with two empty children by real mouse events and checks where its divider ends
 * up. A drag is limited by the room the second child must keep, a double click collapses that
 * child, and a single click on the divider brings it back. The splitter reports collapsing and
 * restoring on its station, which a recorder listens to.
 */
#include "OrvoSplitterView.h"

#include "Messages.h"
#include "ResourceScope.h"
#include "UITestSupport.h"

using OrvoUI::OrvoSplitterView;

using Splitter = UITestSupport::UITest;

TEST_F(Splitter, CollapsesOnADoubleClickAndKeepsTheSettingsWide)
{
    // Declared first so that it is destroyed last, after the root and the splitter that live
    // inside the scope.
    const OrvoUI::ResourceScopeUser scope;
    const auto station = Tov::StationRegistry::RegisterUniqueStation();
    TestSupport::MessageRecorder recorder(station);
    auto root = UITestSupport::MakeShownRoot(1145, 600);
    auto splitter = kesui::ui::MakeNode<OrvoSplitterView>(station);
    root->ChildPushBack(splitter);
    splitter->ChildPushBack(kesui::ui::MakeNode<kesui::ui::UI_SubView>());
    splitter->ChildPushBack(kesui::ui::MakeNode<kesui::ui::UI_SubView>());
    splitter->UI_SetLocalRectF({0, 0, 1145, 600});
    const float start = splitter->GetSplitFraction();

    // A drag far to the right stops where the settings keep 470.
    const auto divider = splitter->GetDividerRect();
    UITestSupport::Drag(*splitter, {divider.left + 1, 300}, {1140, 300}, 5);
    // 1145 less the 470 kept for the settings leaves 675 for the preview, although the drag aimed
    // at 1140.
    EXPECT_NEAR(splitter->GetSplitFraction() * 1145, 675, 1);

    QTest::mouseDClick(splitter->GetPeer(), Qt::LeftButton, {}, QPoint(int(splitter->GetDividerRect().left + 1), 300));
    EXPECT_TRUE(splitter->IsCollapsed());
    // The collapsed divider carries a grip in its middle, and only there.
    const auto grey = [&](const QImage& inShot, int inTop, int inBottom) {
        // Looks over a strip four pixels wide from the divider's left edge for one fairly light
        // pixel whose red and blue nearly match.
        const int x0 = int(splitter->GetDividerRect().left);
        for (int y = inTop; y < inBottom; ++y)
            for (int x = x0; x < x0 + 4; ++x)
                if (const QColor c = inShot.pixelColor(x, y); c.red() > 120 && std::abs(c.red() - c.blue()) < 10)
                    return true;
        return false;
    };
    const QImage shot = splitter->GetPeer()->grab().toImage();
    // The splitter is 600 high, so rows 290 to 310 surround its middle, while 100 to 200 lie well
    // away from it.
    EXPECT_TRUE(grey(shot, 290, 310));
    EXPECT_FALSE(grey(shot, 100, 200));
    UITestSupport::Click(*splitter, kesui::ui::PointF{splitter->GetDividerRect().left + 1, 300});
    EXPECT_FALSE(splitter->IsCollapsed());
    const auto sizes = recorder.All<Orvo::PreviewSizeChanged>();
    // Exactly two messages, 1 for the collapse and 0 for the return, so the earlier drag must not
    // have sent any.
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0]->mValue, 1);
    EXPECT_EQ(sizes[1]->mValue, 0);
    EXPECT_NE(start, 0);
    root->ChildRemove(splitter.get());
}

// The window narrowed while the settings are collapsed: the click that brings them back gives them no less room
// than a drag may leave them.
TEST_F(Splitter, SettingsRestoredAfterTheWindowNarrowedKeepTheirMinimumWidth)
{
    const OrvoUI::ResourceScopeUser scope;
    auto root = UITestSupport::MakeShownRoot(1600, 600);
    auto splitter = kesui::ui::MakeNode<OrvoSplitterView>(Tov::StationRegistry::RegisterUniqueStation());
    root->ChildPushBack(splitter);
    splitter->ChildPushBack(kesui::ui::MakeNode<kesui::ui::UI_SubView>());
    splitter->ChildPushBack(kesui::ui::MakeNode<kesui::ui::UI_SubView>());
    splitter->UI_SetLocalRectF({0, 0, 1600, 600});
    // Asks for the rectangle on each call, since collapsing and resizing both move the divider.
    const auto divider = [&] { return QPoint(int(splitter->GetDividerRect().left + 1), 300); };
    QTest::mouseDClick(splitter->GetPeer(), Qt::LeftButton, {}, divider());
    ASSERT_TRUE(splitter->IsCollapsed());
    splitter->UI_SetLocalRectF({0, 0, 940, 600});
    QTest::mouseClick(splitter->GetPeer(), Qt::LeftButton, {}, divider());
    ASSERT_FALSE(splitter->IsCollapsed());
    // At 940 the minimum of 470 is exactly half, so the fraction has to come back as 0.5 whatever
    // it was at 1600.
    EXPECT_NEAR((1 - splitter->GetSplitFraction()) * 940, 470, 1);
    // The child itself may be up to 4 narrower than its share.
    EXPECT_GE(splitter->GetChild(1)->UI_GetLocalRectF().width, 470 - 4);
    root->ChildRemove(splitter.get());
}
