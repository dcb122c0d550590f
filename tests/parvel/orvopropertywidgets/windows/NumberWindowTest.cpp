/*
 * Exercises the number field, whose control can be dragged, edited in place, or covered by a
 * display text that is edited as text. The fixture creates one field under mRoot and sends both
 * its callbacks to one Heard, so a test can tell tracking from a final change. An edited number is
 * reported as a change, an edited display text as tracking. The end of a display text edit is
 * posted, so tests run the pending events before they look at the result.
 */
#include "WindowTestSupport.h"

#include "orvowindow/OrvoEditWindow.h"
#include "orvowindow/OrvoFloatEditWindow.h"

#include "ResourceScope.h"

#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"

#include <QApplication>
#include <QWindow>

using namespace Orvo;
using namespace WindowTest;
using kesui::controls::UI_HotTextNumber;

namespace {

// Owns the field through mNumber. A test that releases the field itself must set the pointer to
// null, or TearDown releases it again.
class NumberWindowTest : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        ASSERT_EQ(CreateFloatEditWindow(&mNumber, 1, mRoot.get()), 0u);
        mNumber->SetValueChangedCallback(&Heard::Changed<OrvoFloatEditWindow>, &mHeard);
        mNumber->SetValueTrackingCallback(&Heard::Tracked<OrvoFloatEditWindow>, &mHeard);
        Place(*mNumber, {10, 10, 200, 30});
    }
    void TearDown() override
    {
        // The field goes before the base class takes down the root that holds it.
        if (mNumber) mNumber->Release();
        WindowsTest::TearDown();
    }

    // The cast is unchecked and relies on the field's node being a hot text number; it may be used
    // only while mNumber is set.
    UI_HotTextNumber& Control() const { return static_cast<UI_HotTextNumber&>(*mNumber->GetNode()); }

    OrvoFloatEditWindow* mNumber = nullptr;
    // Its address is registered with the field, so tests reset it by assignment and the callbacks
    // stay valid.
    Heard mHeard;
};

} // namespace

TEST_F(NumberWindowTest, StartsWithItsOwnRangeAndSteps)
{
    EXPECT_EQ(mNumber->GetMinValue(), 0.0);
    EXPECT_EQ(mNumber->GetMaxValue(), 100.0);
    EXPECT_EQ(mNumber->GetValue(), 50.0);
    EXPECT_EQ(mNumber->GetIncrement(), 1.0);
    EXPECT_EQ(mNumber->GetDecimalPlaces(), 2u);
    EXPECT_EQ(mNumber->GetAlignment(), 0u);
    EXPECT_EQ(mNumber->GetDisplayText(), u"");

    mNumber->SetMaxValue(0.0);
    EXPECT_EQ(mNumber->GetMaxValue(), 0.0);
    // A maximum of 0, equal to the minimum, is stored by the window but not passed on: the control
    // keeps 100.
    EXPECT_EQ(Control().GetMaxValue(), 100.0);

    // The modifier factors follow the decimal places in force when the increment is set.
    mNumber->SetDecimalPlaces(0);
    mNumber->SetIncrement(0.5);
    EXPECT_EQ(Control().GetShiftModifierFactor(), 10.0);
    EXPECT_EQ(Control().GetOptionModifierFactor(), 1.0);
    EXPECT_EQ(Control().GetCommandModifierFactor(), 10.0);
    mNumber->SetDecimalPlaces(2);
    EXPECT_EQ(Control().GetOptionModifierFactor(), 1.0);
    // Changing the places alone left the option factor at 1. Setting the same increment again
    // works it out for two places, giving 0.1, so the places have to be set before the increment.
    mNumber->SetIncrement(0.5);
    EXPECT_EQ(Control().GetOptionModifierFactor(), 0.1);
    EXPECT_EQ(Control().GetCommandModifierFactor(), 0.1);
}

TEST_F(NumberWindowTest, ItsWidthFollowsTheUnitLabelAndTheDisplayText)
{
    const OrvoUI::ResourceScopeUser resources;
    const OrvoRect wide{0, 0, 200, 20};
    mNumber->SetBounds(&wide);
    // Without a unit label or display text, 50 is the widest the field gets: 200 is cut to 50,
    // while 30 is kept.
    EXPECT_EQ(mNumber->GetBounds(), (OrvoRect{0, 0, 50, 20}));
    const OrvoRect narrow{0, 0, 30, 20};
    mNumber->SetBounds(&narrow);
    EXPECT_EQ(mNumber->GetBounds(), narrow);

    mNumber->SetUnitLabel(u"kbps");
    mNumber->SetBounds(&narrow);
    const float label = OrvoUI::GetDefaultFont()->MeasureText(u"kbps");
    // With a unit label the requested width no longer counts: a request of 30 is widened to 50
    // plus the label. The display text adds another 30, and a request of 200 then ends at 80 plus
    // the label.
    EXPECT_FLOAT_EQ(mNumber->GetBounds().right, 50 + label);
    mNumber->EnableDisplayText();
    mNumber->SetBounds(&wide);
    EXPECT_FLOAT_EQ(mNumber->GetBounds().right, 80 + label);
}

TEST_F(NumberWindowTest, ADragTracksEachValueAndChangesOnceAtTheEnd)
{
    mNumber->SetDecimalPlaces(0);
    mNumber->SetIncrement(1);
    mNumber->SetValue(50);
    // Sets the control as well, so window and control both start the drag at 50.
    Control().SetValue(50);
    UITestSupport::Drag(Control(), {5, 10}, {35, 10}, 3);
    // Only a lower bound, since the three steps of the drag need not each give a new value; the
    // final change must come exactly once.
    EXPECT_GE(mHeard.tracking, 2);
    EXPECT_EQ(mHeard.changes, 1);
    EXPECT_GT(mNumber->GetValue(), 50);
    EXPECT_EQ(mNumber->GetValue(), Control().GetValue());
}

TEST_F(NumberWindowTest, TypingTheStoredNumberChangesNothing)
{
    mNumber->SetValue(50);
    UITestSupport::Click(Control());
    auto* const editor = Control().GetInPlaceEditor();
    ASSERT_NE(editor, nullptr);
    // The editor still holds the stored number, so committing it reports nothing.
    UITestSupport::Key(*editor, Qt::Key_Return);
    EXPECT_EQ(mHeard.changes, 0);

    UITestSupport::Click(Control());
    // The first editor ended with Return, so the one opened by the second click has to be fetched
    // afresh.
    auto* const second = Control().GetInPlaceEditor();
    ASSERT_NE(second, nullptr);
    // Selecting everything makes 75 replace the old number instead of joining it.
    UITestSupport::Key(*second, Qt::Key_A, Qt::ControlModifier);
    UITestSupport::Type(*second, "75");
    UITestSupport::Key(*second, Qt::Key_Return);
    EXPECT_EQ(mHeard.changes, 1);
    EXPECT_EQ(mNumber->GetValue(), 75);
}

TEST_F(NumberWindowTest, AnEditedDisplayTextIsTakenOnTheMainThreadLater)
{
    mNumber->EnableDisplayText();
    mNumber->SetDisplayText(u"Auto");
    Place(*mNumber, {10, 10, 200, 30});
    UITestSupport::Click(Control());
    ASSERT_EQ(Control().GetChildCount(), 1u);
    // A display text is edited in a text editor that is a child of the control, so it is reached
    // as the first child.
    auto& editor = static_cast<kesui::controls::UI_TextEdit&>(*Control().GetChild(0));
    EXPECT_EQ(editor.GetValue(), u"Auto");
    EXPECT_TRUE(editor.GetFont()->IsBold());

    UITestSupport::Key(editor, Qt::Key_A, Qt::ControlModifier);
    UITestSupport::Type(editor, "Custom");
    UITestSupport::Key(editor, Qt::Key_Return);
    // Return only posts the end of the edit; nothing is heard until the pending events run.
    EXPECT_EQ(mHeard.tracking, 0);
    kesui::ui::ProcessPendingEvents();
    EXPECT_EQ(mHeard.tracking, 1);
    // The new text is reported through tracking only, and the number underneath stays at 50.
    EXPECT_EQ(mHeard.changes, 0);
    EXPECT_EQ(mNumber->GetDisplayText(), u"Custom");
    EXPECT_EQ(mNumber->GetValue(), 50);
    EXPECT_EQ(Control().GetChildCount(), 0u);
}

// Opened and left without typing, the editor of a display text closes, whichever way it is left.
TEST_F(NumberWindowTest, AnEditorLeftWithoutTypingCloses)
{
    OrvoEditWindow* other = nullptr;
    ASSERT_EQ(CreateEditWindow(&other, 2, mRoot.get(), false, false), 0u);
    // Releases the second field even when an ASSERT leaves the test early, and still before
    // TearDown closes the root.
    const std::unique_ptr<OrvoEditWindow, void (*)(OrvoEditWindow*)> keepOther(
        other, [](OrvoEditWindow* inWindow) { inWindow->Release(); });
    // Placed below the number, which ends at 30, so a click on it lands outside the number.
    Place(*other, {10, 60, 200, 80});
    mNumber->EnableDisplayText();
    mNumber->SetDecimalPlaces(0);
    mNumber->SetValue(50);
    using Leave = std::function<void(kesui::ui::UI_Node & inEditor)>;
    const std::pair<const char*, Leave> kWays[] = {
        {"Return", [](kesui::ui::UI_Node& inEditor) { UITestSupport::Key(inEditor, Qt::Key_Return); }},
        {"Escape", [](kesui::ui::UI_Node& inEditor) { UITestSupport::Key(inEditor, Qt::Key_Escape); }},
        {"click elsewhere", [&](kesui::ui::UI_Node&) { UITestSupport::Click(*other->GetNode()); }},
    };
    for (const auto& [name, leave] : kWays) {
        SCOPED_TRACE(name);
        mNumber->SetDisplayText(u"00;00;01;00");
        UITestSupport::Click(Control());
        ASSERT_EQ(Control().GetChildCount(), 1u);
        // The editor must hold the focus first, as losing it is one of the ways tried here.
        ASSERT_TRUE(Control().GetChild(0)->UI_HasKeyboardFocus());
        leave(*Control().GetChild(0));
        kesui::ui::ProcessPendingEvents();
        EXPECT_EQ(Control().GetChildCount(), 0u);
        EXPECT_EQ(mHeard.tracking + mHeard.changes, 0);
        // The number shows what the program sets and can be dragged again.
        mNumber->SetDisplayText(u"00;00;02;00");
        EXPECT_EQ(Control().GetText(), u"00;00;02;00");
        // A drag gets through only if no editor is left over the number.
        UITestSupport::Drag(Control(), {5, 10}, {35, 10}, 3);
        EXPECT_EQ(mHeard.changes, 1);
        EXPECT_GT(mNumber->GetValue(), 50);
        // Back to 50 and to zero counts, so the next way is measured on its own.
        mNumber->SetValue(50);
        mHeard = {};
    }
}

// An editor that was not typed in keeps to its own menu: a right-click opens the menu and leaves the editor open,
// for a display text as for the number itself. Closed untouched, even over no display text at all, the field shows
// its number again.
TEST_F(NumberWindowTest, AnUntouchedEditorKeepsItsMenuAndClosesOverTheNumber)
{
    OrvoFloatEditWindow* plain = nullptr;
    ASSERT_EQ(CreateFloatEditWindow(&plain, 2, mRoot.get()), 0u);
    const std::unique_ptr<OrvoFloatEditWindow, void (*)(OrvoFloatEditWindow*)> keepPlain(
        plain, [](OrvoFloatEditWindow* inWindow) { inWindow->Release(); });
    Place(*plain, {10, 60, 200, 80});
    // The display text is enabled but never set, which is the case of an editor opened over no
    // text at all.
    mNumber->EnableDisplayText();
    for (OrvoFloatEditWindow* const number : {mNumber, plain}) {
        number->SetDecimalPlaces(0);
        number->SetValue(42);
    }
    const std::pair<const char*, OrvoFloatEditWindow*> kFields[] = {{"display text", mNumber}, {"number", plain}};
    for (const auto& [name, number] : kFields) {
        SCOPED_TRACE(name);
        auto& control = static_cast<UI_HotTextNumber&>(*number->GetNode());
        UITestSupport::Click(control);
        ASSERT_EQ(control.GetChildCount(), 1u);
        QWidget* const editor = control.GetChild(0)->GetPeer();
        QWidget* const window = editor->window();
        // The click goes to the native window at the editor's mapped centre, so Qt delivers it and
        // opens the menu as it would for a user.
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          editor->mapTo(window, editor->rect().center()));
        QTest::qWait(50);
        QWidget* const menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(control.GetChildCount(), 1u);
        // This Escape goes to the menu and must close that alone; the later one, sent to the
        // editor, closes the editor.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_EQ(control.GetChildCount(), 1u);
        EXPECT_TRUE(control.GetChild(0)->UI_HasKeyboardFocus());

        UITestSupport::Key(*control.GetChild(0), Qt::Key_Escape);
        kesui::ui::ProcessPendingEvents();
        EXPECT_EQ(control.GetChildCount(), 0u);
        EXPECT_EQ(control.GetShownText(), u"42");
    }
    // Only mNumber reports to mHeard; the plain field has no callbacks set.
    EXPECT_EQ(mHeard.tracking + mHeard.changes, 0);
}

TEST_F(NumberWindowTest, ADisplayTextThatIsTheNumberIsEditedAsANumber)
{
    mNumber->EnableDisplayText();
    mNumber->SetValue(50);
    // The display text is the formatted number itself, so the click must open the number's own
    // editor rather than the text editor.
    mNumber->SetDisplayText(FormatNumber(50, true, 0));
    UITestSupport::Click(Control());
    EXPECT_NE(Control().GetInPlaceEditor(), nullptr);
}

// The completion is posted; the window may be released before it runs.
TEST_F(NumberWindowTest, ACompletionAfterTheWindowWentDoesNothing)
{
    mNumber->EnableDisplayText();
    mNumber->SetDisplayText(u"Auto");
    UITestSupport::Click(Control());
    ASSERT_EQ(Control().GetChildCount(), 1u);
    auto& editor = *Control().GetChild(0);
    UITestSupport::Type(editor, "x");
    UITestSupport::Key(editor, Qt::Key_Return);
    // Clears mNumber before the release, so TearDown does not release the field again. The editor
    // reference must not be used from here on.
    std::exchange(mNumber, nullptr)->Release();
    kesui::ui::ProcessPendingEvents();
    EXPECT_EQ(mHeard.tracking, 0);
    EXPECT_TRUE(mCaught.empty());
}
