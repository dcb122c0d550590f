#include "ParamListFixture.h"

#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"

#include <QApplication>
#include <QScrollArea>
#include <QtTest/QTest>

namespace ParamListTest {
namespace {

using FocusScrollTest = ParamListFixture;

TEST_F(FocusScrollTest, TheKeyboardBringsEveryControlOfAShortListIntoViewWhole)
{
    // The list shows a few rows of many, and a field follows it in the window.
    const auto view = MakeView<OrvoUI::ParamsView>(TestSupport::ScriptedParams::kOtherTab, 90);
    const auto after = kesui::ui::MakeNode<kesui::controls::UI_TextEdit>();
    after->UI_SetLocalRectF({0, 100, 200, 20});
    after->SetWantsKeyboardFocus(true);
    mRoot->ChildPushBack(after);
    auto* area = qobject_cast<QScrollArea*>(view->GetPeer());
    ASSERT_NE(area, nullptr);
    const QWidget* const viewport = area->viewport();
    auto wholeInView = [&](const QWidget& inWidget) {
        return viewport->rect().contains(QRect(inWidget.mapTo(viewport, QPoint(0, 0)), inWidget.size()));
    };

    // Shift+Tab from the field enters the list at its last control, far below what the list shows.
    after->UI_GainKeyboardFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* const last = QApplication::focusWidget();
    ASSERT_TRUE(last && area->isAncestorOf(last));
    EXPECT_TRUE(wholeInView(*last));
    EXPECT_GT(view->GetScrollPosition().y, 100.0f);

    // Tab goes on through the list from the top; a text box taller than half the view shows whole too.
    QTest::keyClick(last, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), after->GetPeer());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    int stops = 0;
    for (QWidget* focus = QApplication::focusWidget(); focus && area->isAncestorOf(focus) && stops < 50;
         focus = QApplication::focusWidget()) {
        EXPECT_TRUE(wholeInView(*focus)) << "stop " << stops << ", a " << focus->metaObject()->className();
        QTest::keyClick(focus, Qt::Key_Tab);
        ++stops;
    }
    EXPECT_GT(stops, 8);
}

} // namespace
} // namespace ParamListTest
