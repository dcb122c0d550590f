/*
 * Checks the popup, radio group and slider windows at the level below the property rows. Each test
 * creates a window with its factory, sets it up by program calls and then works its node with
 * simulated input. Heard counts the change callbacks, which are expected from user choices and not
 * from setters. The windows are released by hand, and releasing one also takes its node off the
 * root.
 */
#include "WindowTestSupport.h"

#include "orvowindow/OrvoPopUpWindow.h"
#include "orvowindow/OrvoRadioButtonGroupWindow.h"
#include "orvowindow/OrvoSliderWindow.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/ui/Application.h"

using namespace Orvo;
using namespace WindowTest;
using kesui::ui::RectF;

TEST_F(WindowsTest, APopupKeepsItsEntriesAndReportsOnlyAnotherChoice)
{
    OrvoPopUpWindow* popup = nullptr;
    ASSERT_EQ(CreatePopUpWindow(&popup, 1, mRoot.get()), 0u);
    EXPECT_EQ(popup->GetSelection(), kPopUpNoSelection);
    EXPECT_EQ(popup->GetSelectedItem(), nullptr);
    // The cast holds because this factory builds its node as a UI_Popup; GetNode itself only
    // promises the base type.
    auto& control = static_cast<kesui::controls::UI_Popup&>(*popup->GetNode());

    // Null text is accepted only for a separator. This call adds nothing, so the five calls below
    // make up the whole count of 5.
    EXPECT_EQ(popup->AddItem(nullptr, 1, false), kWindowResult_BadArgument);
    popup->AddItem(u"H.264", 7, false);
    // A separator can be made in two ways: by the special text, or by the flag with null text as
    // in the next call.
    popup->AddItem(kPopUpSeparatorText, 0, false);
    popup->AddItem(nullptr, 0, true);
    popup->AddItem(u"HEVC", 7, false);
    popup->AddItem(u"Wide", 0x100000007ull, false);
    ASSERT_EQ(popup->GetItemCount(), 5u);
    EXPECT_TRUE(popup->GetItem(1)->mSeparator);
    EXPECT_EQ(popup->GetItem(1)->mText, u"");
    EXPECT_EQ(control.GetItemText(1), u"");
    // The separator text is stored as empty, so a search for it finds nothing. Separators still
    // take up an index, which puts HEVC at 3.
    EXPECT_EQ(popup->FindItem(kPopUpSeparatorText), kPopUpNoSelection);
    EXPECT_EQ(popup->FindItem(u"HEVC"), 3u);

    Heard heard;
    popup->SetChangeCallback(&Heard::Changed<OrvoPopUpWindow>, &heard);
    // Two entries carry the data 7, at 0 and 3, and the first one wins.
    EXPECT_EQ(popup->SelectByData(7), 0u);
    EXPECT_EQ(popup->GetSelection(), 0u);
    EXPECT_EQ(popup->SetSelection(5), kWindowResult_IndexOutOfRange);
    EXPECT_EQ(popup->SelectByData(8), kWindowResult_NotFound);
    // Neither the selection made by program nor the two failed ones were reported.
    EXPECT_EQ(heard.changes, 0);

    // Insertion and removal leave the stored selection to the control's report.
    OrvoPopUpItem first{u"ProRes", 3, false};
    EXPECT_EQ(popup->InsertItem(&first, 0), 0u);
    EXPECT_EQ(control.GetItemText(0), u"ProRes");
    EXPECT_EQ(control.GetItemText(1), u"H.264");
    OrvoPopUpItem empty{u"", 0, false};
    EXPECT_EQ(popup->InsertItem(&empty, 0), kWindowResult_BadArgument);

    popup->DeleteAllItems();
    popup->AddItem(u"One", 1, false);
    popup->AddItem(u"Two", 2, false);
    EXPECT_EQ(popup->GetSelection(), kPopUpNoSelection);
    // Starts at the first of two entries, so that Down has exactly one place to go.
    popup->SetSelection(0);
    Place(*popup, {10, 10, 150, 30});
    popup->GetNode()->UI_GainKeyboardFocus();
    UITestSupport::Key(*popup->GetNode(), Qt::Key_Down);
    EXPECT_EQ(heard.changes, 1);
    EXPECT_EQ(popup->GetSelection(), 1u);
    EXPECT_EQ(popup->GetSelectedItem()->mData, 2u);
    // Already at the last entry: the key changes nothing and so reports nothing.
    UITestSupport::Key(*popup->GetNode(), Qt::Key_Down);
    EXPECT_EQ(heard.changes, 1);

    // A format change rebuilds the list that holds the popup before its handler returns.
    heard.onChange = [&] { popup->Release(); };
    UITestSupport::Key(*popup->GetNode(), Qt::Key_Up);
    EXPECT_EQ(heard.changes, 2);
    // The node is off the root at once, before any pending events have run.
    EXPECT_EQ(mRoot->GetChildCount(), 0u);
    kesui::ui::ProcessPendingEvents();
}

TEST_F(WindowsTest, ARadioGroupLaysItsButtonsOutInTwoColumns)
{
    OrvoRadioButtonGroupWindow* group = nullptr;
    ASSERT_EQ(CreateRadioButtonGroupWindow(&group, 4, mRoot.get()), 0u);
    // All bits set stands for no selection.
    EXPECT_EQ(group->GetSelection(), 0xFFFFFFFFu);
    EXPECT_EQ(group->AddButton(nullptr, 0), kWindowResult_BadArgument);
    group->AddButton(u"CBR", 1);
    group->AddButton(u"VBR, 1 Pass", 5);
    const OrvoRadioButtonItem third{u"VBR, 2 Pass", 9};
    group->AppendButton(&third);
    auto& control = *group->GetNode();
    ASSERT_EQ(control.GetChildCount(), 3u);
    // Buttons stay hidden until the group is shown through its state.
    EXPECT_FALSE(control.GetChild(0)->UI_IsShown());
    group->SetState(kWindowState_Shown);
    EXPECT_TRUE(control.GetChild(2)->UI_IsShown());

    const OrvoRect bounds{0, 0, 200, 60};
    group->SetBounds(&bounds);
    // Buttons fill left to right and then down: each column is half of 200 and each line is 14
    // high, so the third button starts at 8 + 14 = 22 in the left column.
    EXPECT_EQ(control.GetChild(0)->UI_GetLocalRectF(), (RectF{0, 8, 100, 14}));
    EXPECT_EQ(control.GetChild(1)->UI_GetLocalRectF(), (RectF{100, 8, 100, 14}));
    EXPECT_EQ(control.GetChild(2)->UI_GetLocalRectF(), (RectF{0, 22, 100, 14}));

    group->SetSelection(1);
    // Adding a button after a choice must leave the choice at index 1 and not select the new one.
    group->AddButton(u"Constrained", 12);
    auto button = [&](std::size_t inIndex) {
        return static_cast<kesui::controls::UI_RadioButton*>(control.GetChild(inIndex));
    };
    EXPECT_TRUE(button(1)->GetValue());
    EXPECT_FALSE(button(3)->GetValue());

    Heard heard;
    group->SetChangeCallback(&Heard::Changed<OrvoRadioButtonGroupWindow>, &heard);
    // The same size as before, moved by 10 both ways; the events are then processed so that the
    // click meets the settled layout.
    const OrvoRect placed{10, 10, 210, 70};
    group->SetBounds(&placed);
    kesui::ui::ProcessPendingEvents();
    UITestSupport::Click(*button(2), {{6, 7}});
    EXPECT_EQ(heard.changes, 1);
    EXPECT_EQ(group->GetSelectedButton()->mData, 9u);
    // The group clears the earlier button itself, so just one is on.
    EXPECT_FALSE(button(1)->GetValue());
    EXPECT_TRUE(button(2)->GetValue());

    EXPECT_EQ(group->DeleteAllButtons(), 0u);
    EXPECT_EQ(group->GetButtonCount(), 0u);
    // Deleting the buttons also forgets the selection, which would otherwise point past the end of
    // an empty list.
    EXPECT_EQ(group->GetSelection(), 0xFFFFFFFFu);
    EXPECT_EQ(control.GetChildCount(), 0u);

    group->AddButton(u"Alone", 1);
    // Lower than one line of 14: the top margin falls to 0 and the button shrinks to the 10
    // available. The width is still half of 150, even for a lone button.
    const OrvoRect low{0, 0, 150, 10};
    group->SetBounds(&low);
    EXPECT_EQ(control.GetChild(0)->UI_GetLocalRectF(), (RectF{0, 0, 75, 10}));
    group->Release();
}

TEST_F(WindowsTest, ASliderClampsWhatIsDraggedToItsRange)
{
    OrvoSliderWindow* slider = nullptr;
    ASSERT_EQ(CreateSliderWindow(&slider, 1, mRoot.get()), 0u);
    EXPECT_EQ(slider->GetMinValue(), 0.0);
    EXPECT_EQ(slider->GetMaxValue(), 100.0);
    EXPECT_EQ(slider->GetValue(), 50.0);
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    slider->SetValue(25);
    // Setters clamp as well as drags do: with a range of 10 to 20, 25 becomes 20 and 5 becomes 10.
    EXPECT_EQ(slider->GetValue(), 20);
    slider->SetValue(5);
    EXPECT_EQ(slider->GetValue(), 10);

    const OrvoRect row{0, 0, 100, 30};
    slider->SetBounds(&row);
    // The slider keeps a height of 14 and centres itself in the row: (30 - 14) / 2 = 8, so it runs
    // from 8 to 22. GetBounds returns this adjusted rectangle, not the one passed in.
    EXPECT_EQ(slider->GetBounds(), (OrvoRect{0, 8, 100, 22}));

    Heard heard;
    double trackedAtEnd = 0;
    slider->SetValueChangedCallback(&Heard::Changed<OrvoSliderWindow>, &heard);
    // Keeps only the latest tracked value, enough to show that followers saw the clamped end of
    // the drag.
    slider->SetValueTrackingCallback(
        [](OrvoSliderWindow* inSlider, void* inContext) -> std::uint32_t {
            *static_cast<double*>(inContext) = inSlider->GetValue();
            return 0;
        },
        &trackedAtEnd);
    Place(*slider, {10, 10, 210, 30});
    // Ends at 260, beyond the slider's width of 200, so the value must stop at 20. However many
    // moves were tracked, the change callback comes once.
    UITestSupport::Drag(*slider->GetNode(), {3, 7}, {260, 7}, 4);
    EXPECT_EQ(trackedAtEnd, 20);
    EXPECT_EQ(heard.changes, 1);
    EXPECT_EQ(slider->GetValue(), 20);

    // Up and Down are left to the row; the slider does not move.
    slider->GetNode()->UI_GainKeyboardFocus();
    UITestSupport::Key(*slider->GetNode(), Qt::Key_Down);
    EXPECT_EQ(heard.changes, 1);
    slider->Release();
}

TEST_F(WindowsTest, EscapeCancelsASliderDragAndPutsTheSliderBack)
{
    OrvoSliderWindow* slider = nullptr;
    ASSERT_EQ(CreateSliderWindow(&slider, 1, mRoot.get()), 0u);
    slider->SetValue(50);
    Heard heard;
    std::vector<double> tracked;
    slider->SetValueChangedCallback(&Heard::Changed<OrvoSliderWindow>, &heard);
    slider->SetValueTrackingCallback(
        [](OrvoSliderWindow* inSlider, void* inContext) -> std::uint32_t {
            static_cast<std::vector<double>*>(inContext)->push_back(inSlider->GetValue());
            return 0;
        },
        &tracked);
    Place(*slider, {10, 10, 210, 30});
    auto& node = *slider->GetNode();
    auto& control = static_cast<kesui::controls::UI_Slider&>(node);
    // The mouse events go straight to the peer widget, because Escape has to fall between the
    // press and the release.
    QWidget* const peer = node.GetPeer();
    const auto moveTo = [peer](int inX) {
        const QPoint at(inX, peer->height() / 2);
        // A move names no button of its own; the held left button is passed in the buttons
        // argument, which marks it as a drag.
        QMouseEvent move(QEvent::MouseMove, at, peer->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(peer, &move);
    };

    // Grab the handle in the middle, drag it right, then Escape while the button is still down.
    node.UI_GainKeyboardFocus();
    // A value of 50 in the default range of 0 to 100 puts the handle in the middle, so the press
    // lands on it.
    QTest::mousePress(peer, Qt::LeftButton, Qt::NoModifier, QPoint(peer->width() / 2, peer->height() / 2));
    moveTo(peer->width() * 3 / 4);
    ASSERT_FALSE(tracked.empty());
    // Three quarters of the width is about 75; the limit of 60 leaves room for the size of the
    // handle.
    EXPECT_GT(tracked.back(), 60);
    UITestSupport::Key(node, Qt::Key_Escape);
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_EQ(control.GetValue(), 50);
    EXPECT_EQ(tracked.back(), 50) << "followers of the drag go back with it";
    // The rest of the drag is ignored, and its end reports nothing.
    const std::size_t trackedAtCancel = tracked.size();
    moveTo(peer->width() - 5);
    QTest::mouseRelease(peer, Qt::LeftButton, Qt::NoModifier, QPoint(peer->width() - 5, peer->height() / 2));
    EXPECT_EQ(tracked.size(), trackedAtCancel);
    EXPECT_EQ(heard.changes, 0);
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_EQ(control.GetValue(), 50);

    // Escape without a drag is not the slider's, and the next drag is reported as usual.
    UITestSupport::Key(node, Qt::Key_Escape);
    EXPECT_EQ(tracked.size(), trackedAtCancel);
    // From the middle of the 200 wide slider to 40, about a fifth of the range, hence a value
    // below 40.
    UITestSupport::Drag(node, {100, 7}, {40, 7}, 4);
    EXPECT_EQ(heard.changes, 1);
    EXPECT_LT(slider->GetValue(), 40);
    slider->Release();
}
