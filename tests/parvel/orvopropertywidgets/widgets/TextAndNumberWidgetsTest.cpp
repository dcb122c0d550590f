/*
 * Puts checkbox, text and number rows through program calls and simulated mouse and keyboard
 * input, and counts what reaches the notification sink. Each test creates its rows with factories
 * that take the rectangle by reference and may fill in its bottom, then queries the typed
 * interface and finds the real control by type under the shared root. Values set by the program
 * must stay silent while finished user gestures are reported, so the tests compare Reports()
 * around an action. Settle() has to run wherever layout or a queued report could still be pending.
 */
#include "WidgetTestSupport.h"

#include "IOrvoPropertyWidgetImpl.h"
#include "PropertyWidgetImpls.h"
#include "orvowindow/OrvoWindow.h"
#include "parvel/IOrvoBoolPropertyWidget.h"
#include "parvel/IOrvoNumericPropertyWidgets.h"
#include "parvel/IOrvoStringPropertyWidget.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"

#include <cfloat>

using namespace Orvo;
using namespace WidgetTest;
using kesui::controls::UI_Checkbox;
using kesui::controls::UI_HotTextNumber;
using kesui::controls::UI_Slider;
using kesui::controls::UI_StaticText;
using kesui::controls::UI_TextEdit;

namespace {

using TextAndNumberWidgets = WidgetsTest;

/// Whether the widget answers the interface's id.
template <class Interface>
bool Answers(const PropertyWidgetRef& inWidget)
{
    // Starts null, so a call that returns 0 without writing the pointer still counts as a refusal.
    void* out = nullptr;
    return inWidget->QueryInterface(Interface::kIID, &out) == 0 && out;
}

} // namespace

TEST_F(TextAndNumberWidgets, ACheckBoxRowReportsEachClickAndNotWhatTheProgramSets)
{
    // The bottom goes in as 0 and comes back filled: top 40 plus a row height of 17 gives the 57
    // expected below.
    OrvoRect rect{10, 40, 300, 0};
    // A null parent yields an empty reference instead of a row.
    EXPECT_FALSE(CreateBoolPropertyWidget(nullptr, rect, 1, true, u"Deinterlace", u"tip", Sink(), {}, {}));
    const auto widget = CreateBoolPropertyWidget(Parent(), rect, 1, true, u"Deinterlace", u"tip", Sink(), {}, {});
    ASSERT_TRUE(widget);
    EXPECT_EQ(rect, (OrvoRect{10, 40, 300, 57}));
    EXPECT_EQ(widget->GetHeight(), 17.0f);
    EXPECT_EQ(widget->GetLabelTextWidth(), 0.0f);
    EXPECT_EQ(std::u16string(widget->GetLabel()), u"Deinterlace");
    EXPECT_TRUE(Answers<IOrvoBoolPropertyWidget>(widget));
    EXPECT_TRUE(Answers<IOrvoBoolPropertyWidgetImpl>(widget));
    EXPECT_FALSE(Answers<IOrvoStringPropertyWidget>(widget));
    // The checkbox row refuses IOrvoPropertyWidgetImpl although it answers its own boolean Impl
    // interface, so callers must not assume that one implies the other.
    EXPECT_FALSE(Answers<IOrvoPropertyWidgetImpl>(widget));

    const auto box = widget.Query<IOrvoBoolPropertyWidget>();
    box->SetValue(true);
    // Runs queued events first, so that a report sent late by SetValue would be counted too.
    Settle();
    EXPECT_EQ(Reports(), 0u);
    auto& control = The<UI_Checkbox>();
    EXPECT_EQ(control.GetText(), u"Deinterlace");
    EXPECT_EQ(control.UI_GetLocalRectF().left, 10.0f);
    // The point counts from the control's own corner: the control starts at x 10 in its parent,
    // where 6 would miss it.
    UITestSupport::Click(control, kesui::ui::PointF{6, 8});
    EXPECT_FALSE(box->GetValue());
    ASSERT_EQ(Reports(), 1u);
    EXPECT_EQ(mSink->mHeard[0], widget.Get());

    // An empty sink takes the row off the air.
    widget->SetNotification({}, nullptr);
    UITestSupport::Click(control, kesui::ui::PointF{6, 8});
    // The click still flips the value back to true while the count stays at 1: the sink decides
    // who hears of a change, not whether the row can be edited.
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(Reports(), 1u);
    widget->HideLabel();
    EXPECT_FALSE(control.UI_IsShown());
}

TEST_F(TextAndNumberWidgets, AWidgetReleasedInsideItsOwnReportGoesCleanly)
{
    OrvoRect rect{10, 10, 300, 0};
    // Not const, because the sink's action clears this handle in the middle of the click. The sink
    // has dropped its own reference by then, so nothing in the test keeps the row alive any
    // longer.
    auto widget = CreateBoolPropertyWidget(Parent(), rect, 1, true, u"Mute", u"", Sink(), {}, {});
    ASSERT_TRUE(widget);
    // The owner rebuilds its list when it hears of the change: the row goes before the click is over.
    mSink->mOnChange = [&] { widget = nullptr; };
    UITestSupport::Click(The<UI_Checkbox>(), kesui::ui::PointF{6, 8});
    EXPECT_EQ(Reports(), 1u);
    EXPECT_FALSE(widget);
    Settle();
    // The control must have left the root as well, not only the handle.
    EXPECT_EQ(mRoot->GetChildCount(), 0u);
    EXPECT_TRUE(mCaught.empty());
}

TEST_F(TextAndNumberWidgets, ATextRowReportsOncePerFinishedEditThatChangedTheText)
{
    OrvoRect rect{0, 10, 400, 0};
    const auto widget =
        CreateStringPropertyWidget(Parent(), rect, 2, true, u"Title", u"", Sink(), {}, {}, false, false);
    ASSERT_TRUE(widget);
    // A single-line row is 20 high: 10 + 20 = 30.
    EXPECT_EQ(rect.bottom, 30.0f);
    const auto text = widget.Query<IOrvoStringPropertyWidget>();
    EXPECT_FALSE(text->GetUserFlag());
    text->SetText(u"Holiday");
    auto& edit = The<UI_TextEdit>();
    // The default label width of 100 plus a gap of 7. Setting the label width to 0 in the layout
    // test leaves just the 7.
    EXPECT_EQ(edit.UI_GetLocalRectF().left, 107.0f);
    // The row appends a colon and a space to the label it is given.
    EXPECT_EQ(The<UI_StaticText>().GetValue(), u"Title: ");

    UITestSupport::Click(edit);
    // Moves the caret behind "Holiday", so that the typed year is appended wherever the click put
    // it.
    UITestSupport::Key(edit, Qt::Key_End);
    UITestSupport::Type(edit, " 2026");
    EXPECT_EQ(Reports(), 0u);
    UITestSupport::Key(edit, Qt::Key_Return);
    ASSERT_EQ(Reports(), 1u);
    EXPECT_EQ(std::u16string(text->GetText()), u"Holiday 2026");
    // The text has not changed since the last report, so finishing the edit again stays silent.
    UITestSupport::Key(edit, Qt::Key_Return);
    EXPECT_EQ(Reports(), 1u);
    // Escape puts the text back and tells nobody.
    UITestSupport::Type(edit, "x");
    UITestSupport::Key(edit, Qt::Key_Escape);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(std::u16string(text->GetText()), u"Holiday 2026");

    widget->HideLabel();
    EXPECT_FALSE(The<UI_StaticText>().UI_IsShown());
    EXPECT_TRUE(edit.UI_IsShown());

    // With the last flag set the row is 60 high instead of 20: 40 + 60 = 100.
    OrvoRect notes{0, 40, 400, 0};
    EXPECT_TRUE(CreateStringPropertyWidget(Parent(), notes, 3, true, u"Notes", u"", Sink(), {}, {}, false, true));
    EXPECT_EQ(notes.bottom, 100.0f);
    // A bottom that is already set is kept: the row stays 15 high, from 110 to 125, and is not
    // stretched to 20.
    OrvoRect kept{0, 110, 400, 125};
    EXPECT_TRUE(CreateStringPropertyWidget(Parent(), kept, 4, false, u"Kept", u"", Sink(), {}, {}, false, false));
    EXPECT_EQ(kept.bottom, 125.0f);
}

TEST_F(TextAndNumberWidgets, TheRowLaysOutItsLabelAndValueAndItsState)
{
    OrvoRect rect{0, 0, 300, 0};
    const auto widget = CreateStringPropertyWidget(Parent(), rect, 2, true, u"Name", u"", Sink(), {}, {}, false, false);
    auto& edit = The<UI_TextEdit>();
    auto& label = The<UI_StaticText>();
    // The value moves left to the gap of 7 but still ends at the row's right edge, so it grows by
    // what the label gives up.
    widget->SetLabelWidth(0);
    EXPECT_EQ(edit.UI_GetLocalRectF().left, 7.0f);
    EXPECT_EQ(edit.UI_GetLocalRectF().Right(), 300.0f);
    // This changes the layout only: the value takes the gap as well and starts at 0, yet the label
    // node itself stays shown. Hiding the label node is a separate matter, handled by HideLabel
    // and the state.
    widget->SetShowLabel(false);
    EXPECT_EQ(edit.UI_GetLocalRectF().left, 0.0f);
    EXPECT_TRUE(label.UI_IsShown());

    widget->SetShowLabel(true);
    // Disabled without the shown bit hides both nodes, because the state is a full set of bits and
    // not a change to the earlier one.
    widget->SetState(kWidgetState_Disabled);
    EXPECT_FALSE(label.UI_IsShown());
    EXPECT_FALSE(edit.UI_IsShown());
    EXPECT_TRUE(edit.UI_IsDisabled());
    widget->SetState(kWidgetState_Shown | kWidgetState_Disabled);
    EXPECT_TRUE(label.UI_IsShown());
    // Disabling a row reaches its value only; the label is never greyed with it here.
    EXPECT_FALSE(label.UI_IsDisabled());
    EXPECT_TRUE(edit.UI_IsDisabled());

    // An empty label is ignored, and the static text keeps what it had.
    widget->SetLabel(u"");
    EXPECT_EQ(label.GetValue(), u"Name: ");
    EXPECT_EQ(label.UI_GetToolTip(), u"");
    OrvoRect none{};
    EXPECT_EQ(widget->SetRect(nullptr), kWidgetResult_BadArgument);
    EXPECT_EQ(widget->GetNotification(nullptr), kWidgetResult_BadArgument);
    (void)none;
}

TEST_F(TextAndNumberWidgets, TheNumberIsClickedToTypeReturnCommitsAndEscapeCancels)
{
    OrvoRect rect{0, 0, 300, 0};
    // The returned reference dies with this statement and takes the row with it. The lookup of the
    // number field further down relies on that, since it takes the first field under the root.
    EXPECT_TRUE(CreateIntegerPropertyWidget(Parent(), rect, 5, true, false, u"Width", u"", Sink(), {}, {}, true));
    EXPECT_EQ(rect, (OrvoRect{0, 0, 300, 17}));
    rect = {0, 30, 300, 0};
    const auto widget =
        CreateIntegerPropertyWidget(Parent(), rect, 5, true, false, u"Bitrate (kbps)", u"", Sink(), {}, {}, false);
    const auto number = widget.Query<IOrvoIntegerPropertyWidget>();
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal either.
    EXPECT_EQ(number->GetMinValue(), -2147483647 - 1);
    EXPECT_EQ(number->GetMaxValue(), 2147483647);
    // The unit in parentheses is cut from the label and the space before it stays. The slider row
    // in the next test keeps its label whole.
    EXPECT_EQ(std::u16string(widget->GetLabel()), u"Bitrate ");
    EXPECT_FALSE(number->HasSlider());
    number->SetValue(2500);
    Settle();

    auto& field = The<UI_HotTextNumber>();
    // Escape closes the editor with 3000 typed, so both the count and the stored 2500 must be
    // untouched before the same text is committed with Return.
    TypeIntoNumber(field, "3000", Qt::Key_Escape);
    EXPECT_EQ(Reports(), 0u);
    EXPECT_EQ(number->GetValue(), 2500);
    TypeIntoNumber(field, "3000", Qt::Key_Return);
    ASSERT_EQ(Reports(), 1u);
    EXPECT_EQ(mSink->mHeard[0], widget.Get());
    EXPECT_EQ(number->GetValue(), 3000);

    // In this row HideLabel hides the number and leaves the static text shown, the reverse of what
    // it does in the text row.
    widget->HideLabel();
    EXPECT_FALSE(field.UI_IsShown());
    EXPECT_TRUE(The<UI_StaticText>().UI_IsShown());
}

TEST_F(TextAndNumberWidgets, ASliderRowFollowsTheDragAndReportsOnceAtItsEnd)
{
    OrvoRect rect{0, 0, 400, 0};
    const auto widget =
        CreateFloatingPropertyWidget(Parent(), rect, 6, true, true, u"Quality (%)", u"", Sink(), {}, {}, true);
    ASSERT_TRUE(widget);
    // A row with a slider is 20 high, against 17 for a number alone.
    EXPECT_EQ(rect.bottom, 20.0f);
    EXPECT_EQ(std::u16string(widget->GetLabel()), u"Quality (%)");
    const auto number = widget.Query<IOrvoFloatingPropertyWidget>();
    EXPECT_TRUE(number->HasSlider());
    EXPECT_EQ(number->GetMinValue(), DBL_MIN);
    number->SetMinValue(0);
    number->SetMaxValue(100);
    number->SetValue(10);
    Settle();

    auto& slider = The<UI_Slider>();
    auto& field = The<UI_HotTextNumber>();
    // The number takes the last 50 units of the 400 wide row, and the slider ends 5 units before
    // it.
    EXPECT_EQ(field.UI_GetLocalRectF().left, 350.0f);
    EXPECT_EQ(slider.UI_GetLocalRectF().Right(), 345.0f);
    const auto bounds = slider.UI_GetBoundsF();
    // The drag starts at a tenth of the width, where the handle stands for 10 in a range of 0 to
    // 100. It is reported once although the row was created with tracking on.
    UITestSupport::Drag(slider, {bounds.width * 0.1f, bounds.height / 2}, {bounds.width * 0.8f, bounds.height / 2}, 5);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_GT(number->GetValue(), 50.0);
    EXPECT_EQ(number->GetValue(), field.GetValue());

    // Scrubbing the number moves the slider and reports every step while tracking is asked for.
    UITestSupport::Drag(field, {5, 10}, {45, 10}, 4);
    // The count runs on from the slider drag, so 3 means at least two reports from this scrub.
    EXPECT_GE(Reports(), 3u);
    EXPECT_DOUBLE_EQ(slider.GetValue(), number->GetValue());

    EXPECT_EQ(number->GetDisplayText(), u"");
    // Display text is dropped without effect until EnableDisplayText has been called, so the order
    // of these calls matters.
    number->SetDisplayText(u"00;00;01;00");
    EXPECT_EQ(number->GetDisplayText(), u"");
    number->EnableDisplayText();
    number->SetDisplayText(u"00;00;01;00");
    EXPECT_EQ(number->GetDisplayText(), u"00;00;01;00");
}

TEST_F(TextAndNumberWidgets, WithoutTrackingAScrubReportsOnlyAtItsEnd)
{
    OrvoRect rect{0, 0, 300, 0};
    const auto widget =
        CreateIntegerPropertyWidget(Parent(), rect, 7, true, false, u"Height", u"", Sink(), {}, {}, false);
    const auto number = widget.Query<IOrvoIntegerPropertyWidget>();
    number->SetMinValue(0);
    number->SetMaxValue(1000);
    number->SetValue(100);
    Settle();
    // Several moves, but a single report at the release, because the last factory argument is
    // false.
    UITestSupport::Drag(The<UI_HotTextNumber>(), {5, 8}, {45, 8}, 4);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_GT(number->GetValue(), 100);

    // Too narrow to lay out: refused, with the height still written.
    OrvoRect narrow{0, 50, 59, 0};
    // The width of 59 is refused, yet the bottom is still filled in as 50 + 17 = 67, so a caller
    // cannot take a changed rectangle as a sign of success.
    EXPECT_EQ(widget->SetRect(&narrow), kWidgetResult_NotFound);
    EXPECT_EQ(narrow.bottom, 67.0f);
}

TEST_F(TextAndNumberWidgets, AnEditedTimeCodeArrivesLaterAndNotAtAllOnceTheRowIsGone)
{
    // The sink and its count are shared by both passes, which is why the checks compare with a
    // count taken inside the pass.
    for (const bool releaseFirst : {false, true}) {
        SCOPED_TRACE(releaseFirst);
        OrvoRect rect{0, 0, 300, 0};
        auto widget = CreateFloatingPropertyWidget(Parent(), rect, 6, true, false, u"Start", u"", Sink(), {}, {}, true);
        auto number = widget.Query<IOrvoFloatingPropertyWidget>();
        number->EnableDisplayText();
        number->SetDisplayText(u"00;00;00;00");
        Settle();
        auto& field = The<UI_HotTextNumber>();
        UITestSupport::Click(field);
        // The click opens the in-place editor as the field's only child, and the keys below go to
        // that child.
        ASSERT_EQ(field.GetChildCount(), 1u);
        auto& editor = *field.GetChild(0);
        // Selects the old time code, so that typing replaces it instead of adding to it.
        UITestSupport::Key(editor, Qt::Key_A, Qt::ControlModifier);
        UITestSupport::Type(editor, "00;00;02;00");
        UITestSupport::Key(editor, Qt::Key_Return);
        // Taken after Return but before Settle: the report for display text comes from a queued
        // event and is not in this count yet.
        const auto before = Reports();
        if (releaseFirst) {
            // The row is rebuilt before the edited text is taken: the late completion must find nothing.
            widget = nullptr;
            // Both handles refer to the same row, so it goes only when the two are cleared.
            number = nullptr;
        }
        Settle();
        EXPECT_EQ(Reports(), before + (releaseFirst ? 0 : 1));
        if (!releaseFirst) {
            EXPECT_EQ(number->GetDisplayText(), u"00;00;02;00");
        }
        // Ends the row in the pass that kept it, so that the next pass finds only its own field.
        widget = nullptr;
        number = nullptr;
        Settle();
        EXPECT_TRUE(Find<UI_HotTextNumber>().empty());
    }
    EXPECT_TRUE(mCaught.empty());
}

TEST_F(TextAndNumberWidgets, AKeyStepReportsOnceWhetherOrNotTheRowTracks)
{
    for (const bool tracking : {true, false}) {
        // Both number types run with tracking on and off, since a key step must not be counted
        // once as a tracked value and again as a finished edit.
        for (const bool integer : {true, false}) {
            SCOPED_TRACE(testing::Message() << "tracking " << tracking << ", integer " << integer);
            OrvoRect rect{0, 0, 300, 0};
            const auto widget = integer ? CreateIntegerPropertyWidget(Parent(), rect, 7, true, false, u"Gain", u"",
                                                                      Sink(), {}, {}, tracking)
                                        : CreateFloatingPropertyWidget(Parent(), rect, 7, true, false, u"Level", u"",
                                                                       Sink(), {}, {}, tracking);
            ASSERT_TRUE(widget);
            Settle();
            auto& field = The<UI_HotTextNumber>();
            field.SetValue(10);
            // Read after SetValue, so that only the key presses count.
            const auto before = Reports();
            UITestSupport::Key(field, Qt::Key_Up);
            EXPECT_EQ(Reports(), before + 1);
            EXPECT_EQ(field.GetValue(), 11);
            UITestSupport::Key(field, Qt::Key_Down);
            // Two steps down from 11 give 9, with one report each: three in all with the step up.
            UITestSupport::Key(field, Qt::Key_Down);
            EXPECT_EQ(Reports(), before + 3);
            EXPECT_EQ(field.GetValue(), 9);
        }
    }
}
