/*
 * Drives the enum, typed enum, ratio and optional rows as a user would, with clicks, arrow keys
 * and typed numbers. Each test creates its row through the factory, finds the inner controls with
 * The or Find, and compares what they show with what the row's interface returns. Reports() is a
 * running count within a test, so the expected numbers build on the edits before them. Changes
 * made through the interface are mixed in to check visibility, enabled state and error results.
 */
#include "WidgetTestSupport.h"

#include "PropertyWidgetImpls.h"
#include "parvel/IOrvoEnumPropertyWidget.h"
#include "parvel/IOrvoExEnumPropertyWidget.h"
#include "parvel/IOrvoNumericPropertyWidgets.h"
#include "parvel/IOrvoOptionalPropertyWidget.h"
#include "parvel/IOrvoRatioPropertyWidget.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"

#include <cstring>

using namespace Orvo;
using namespace WidgetTest;
using kesui::controls::UI_Checkbox;
using kesui::controls::UI_HotTextNumber;
using kesui::controls::UI_Popup;
using kesui::controls::UI_RadioButton;
using kesui::controls::UI_StaticText;

namespace {

using ListWidgets = WidgetsTest;

// The popup needs the keyboard focus before the key is sent. Down selects the following item and
// Up the previous one, without opening the list.
void ChooseNext(UI_Popup& inPopup, Qt::Key inKey = Qt::Key_Down)
{
    inPopup.UI_GainKeyboardFocus();
    UITestSupport::Key(inPopup, inKey);
}

// Reads the item's bytes with memcpy because a byte pointer need not be aligned for a 64 bit
// integer. An item of another size fails the test and gives 0 instead of being read past its end.
std::int64_t Ticks(const OrvoExEnumItem& inItem)
{
    std::int64_t ticks = 0;
    EXPECT_EQ(inItem.mSize, 8u);
    if (inItem.mSize == 8) std::memcpy(&ticks, inItem.mData, 8);
    return ticks;
}

} // namespace

TEST_F(ListWidgets, AnEnumShowsOneItemAsTextTwoAsRadioButtonsAndMoreInAPopup)
{
    OrvoRect rect{0, 10, 300, 50};
    const auto widget =
        CreateEnumPropertyWidget(Parent(), rect, 3, true, true, u"Field Order", u"", Sink(), true, {}, {});
    ASSERT_TRUE(widget);
    // The factory keeps left, top and right but replaces the bottom of 50 with its own height: 10
    // + 20 = 30.
    EXPECT_EQ(rect, (OrvoRect{0, 10, 300, 30}));
    const auto list = widget.Query<IOrvoEnumPropertyWidget>();
    EXPECT_FALSE(widget.Query<IOrvoExEnumPropertyWidget>());
    const OrvoEnumItem upper{u"Upper", 0};
    // An item without text is shown by its value, so GetItem(1) later returns "7".
    const OrvoEnumItem lower{u"", 7};
    list->AddItem(&upper, true);
    EXPECT_EQ(The<UI_StaticText>(0).GetValue(), u"Upper");
    EXPECT_TRUE(The<UI_StaticText>(0).UI_IsShown());

    // The row is disabled before the second item turns it from text into radio buttons, to show
    // that the change of form keeps the state. It is enabled again before the click.
    widget->SetState(kWidgetState_Shown | kWidgetState_Disabled);
    list->AddItem(&lower, false);
    EXPECT_FALSE(The<UI_StaticText>(0).UI_IsShown());
    EXPECT_EQ(widget->GetState(), kWidgetState_Shown | kWidgetState_Disabled);
    EXPECT_EQ(std::u16string(list->GetItem(1)->mText), u"7");
    widget->SetState(kWidgetState_Shown);
    Settle();
    const auto buttons = Find<UI_RadioButton>();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons[1]->UI_IsVisible());
    UITestSupport::Click(*buttons[1], kesui::ui::PointF{6, 8});
    ASSERT_EQ(Reports(), 1u);
    EXPECT_EQ(list->GetSelectedItem()->mValue, 7u);

    const OrvoEnumItem third{u"Progressive", 9};
    list->AddItem(&third, false);
    Settle();
    // The buttons found earlier are still read here, so they have to be hidden, not destroyed,
    // when the popup takes over.
    EXPECT_FALSE(buttons[0]->UI_IsVisible());
    auto& popup = The<UI_Popup>();
    EXPECT_TRUE(popup.UI_IsVisible());
    EXPECT_EQ(popup.GetItemCount(), 3u);
    // Adding the third item without selecting it left the value 7 at index 1, so one step down
    // reaches index 2 with value 9.
    ChooseNext(popup);
    EXPECT_EQ(Reports(), 2u);
    EXPECT_EQ(list->GetSelectedItem()->mValue, 9u);

    // An unknown value is refused and the earlier selection stays.
    EXPECT_EQ(list->SelectByValue(4), kWidgetResult_NotFound);
    EXPECT_EQ(list->GetSelectedItem()->mValue, 9u);
    // An empty list falls back to the text form and has no selected item, so callers must expect a
    // null pointer.
    list->RemoveAllItems();
    EXPECT_EQ(list->GetSelectedItem(), nullptr);
    EXPECT_TRUE(The<UI_StaticText>(0).UI_IsShown());
    EXPECT_FALSE(popup.UI_IsShown());
}

TEST_F(ListWidgets, ATypedListEditsItsCustomFrameRateBesideThePopup)
{
    OrvoRect rect{0, 0, 400, 30};
    const auto widget =
        CreateExEnumPropertyWidget(Parent(), rect, 4, true, kVDataType_Ticks, u"Frame Rate", u"", Sink(), {}, {});
    ASSERT_TRUE(widget);
    EXPECT_EQ(rect.bottom, 20.0f);
    auto& field = The<UI_HotTextNumber>();
    // The number field starts 400 - 345 = 55 units before the right edge of the row.
    EXPECT_EQ(field.UI_GetLocalRectF().left, 345.0f);
    const auto list = widget.Query<IOrvoExEnumPropertyWidget>();
    EXPECT_FALSE(widget.Query<IOrvoEnumPropertyWidget>());

    const std::int64_t film = 10594584000; // 23.976 frames per second
    const OrvoExEnumItem pal{u"25", 0, false, nullptr, 0};
    const OrvoExEnumItem ntsc{u"29.97", 1, false, nullptr, 0};
    const OrvoExEnumItem custom{u"Custom", 2, true, reinterpret_cast<const std::uint8_t*>(&film), 8};
    list->AddItem(&pal, false);
    list->AddItem(&ntsc, false);
    list->AddItem(&custom, true);
    Settle();
    EXPECT_EQ(list->GetSelectedValue(), 2u);
    EXPECT_TRUE(field.UI_IsShown());
    // The data is the length of one frame in ticks, while the field shows frames per second:
    // 254016000000 ticks in a second / 10594584000 = 23.976.
    EXPECT_NEAR(field.GetValue(), 23.976, 0.001);

    TypeIntoNumber(field, "25");
    ASSERT_EQ(Reports(), 1u);
    // The typed rate is turned back into a frame length and stored in the custom item:
    // 254016000000 / 25 = 10160640000.
    EXPECT_EQ(Ticks(*list->GetSelectedItem()), 10160640000);

    auto& popup = The<UI_Popup>();
    // One step up from the custom item at index 2 selects 29.97, which has no value to edit, so
    // the field goes away.
    ChooseNext(popup, Qt::Key_Up);
    EXPECT_EQ(Reports(), 2u);
    EXPECT_EQ(list->GetSelectedItem()->mValue, 1u);
    EXPECT_FALSE(field.UI_IsShown());
    ChooseNext(popup);
    EXPECT_TRUE(field.UI_IsShown());
    // The field needs both the custom item selected and the row enabled; disabling hides it and
    // enabling brings it back.
    widget->SetState(kWidgetState_Shown | kWidgetState_Disabled);
    EXPECT_FALSE(field.UI_IsShown());
    widget->SetState(kWidgetState_Shown);
    EXPECT_TRUE(field.UI_IsShown());

    // A double cannot hold INT64_MAX exactly, so this comparison also shows that the bytes are
    // kept as given and not rebuilt from the number field.
    const std::int64_t none = INT64_MAX;
    EXPECT_EQ(list->SetSelectedData(reinterpret_cast<const std::uint8_t*>(&none), 8), kWidgetResult_OK);
    EXPECT_EQ(Ticks(*list->GetSelectedItem()), INT64_MAX);
}

TEST_F(ListWidgets, ATypedListChecksTheSizeOfItsValues)
{
    OrvoRect rect{0, 0, 400, 0};
    const auto widget =
        CreateExEnumPropertyWidget(Parent(), rect, 4, true, kVDataType_Int32, u"Quality", u"", Sink(), {}, {});
    const auto list = widget.Query<IOrvoExEnumPropertyWidget>();
    const std::int32_t thirty = 30;
    const std::int64_t wide = 30;
    const OrvoExEnumItem low{u"Low", 0, false, nullptr, 0};
    const OrvoExEnumItem custom{u"Custom", 3, true, reinterpret_cast<const std::uint8_t*>(&thirty), 4};
    list->AddItem(&low, false);
    list->AddItem(&custom, true);
    // An Int32 value appears in the field as it is, without the conversion to a rate that ticks
    // get.
    EXPECT_EQ(The<UI_HotTextNumber>().GetValue(), 30.0);
    // The size has to fit the list's data type: 8 bytes are refused for a 4 byte integer even
    // though the number is the same. A null pointer with a size is a different error.
    EXPECT_EQ(list->SetSelectedData(reinterpret_cast<const std::uint8_t*>(&wide), 8), kWidgetResult_NotFound);
    EXPECT_EQ(list->SetSelectedData(nullptr, 4), kWidgetResult_BadArgument);

    TypeIntoNumber(The<UI_HotTextNumber>(), "24");
    EXPECT_EQ(Reports(), 1u);
    std::int32_t stored = 0;
    std::memcpy(&stored, list->GetSelectedItem()->mData, 4);
    EXPECT_EQ(stored, 24);

    OrvoRect second{0, 30, 400, 0};
    const auto texts =
        CreateExEnumPropertyWidget(Parent(), second, 5, true, kVDataType_String, u"Language", u"", Sink(), {}, {});
    const OrvoExEnumItem english{u"English", 0, true, nullptr, 0};
    texts.Query<IOrvoExEnumPropertyWidget>()->AddItem(&english, true);
    // The text list has its own number field, the second one in the root, but keeps it hidden even
    // with its custom item selected, as text cannot be edited there.
    EXPECT_FALSE(The<UI_HotTextNumber>(1).UI_IsShown());

    // Selecting another item moves mMarked to it and drops the data of the custom item, so a
    // pointer to that data must not be kept across a selection change.
    list->SetSelectedValue(0);
    EXPECT_FALSE(list->GetItem(1)->mMarked);
    EXPECT_EQ(list->GetItem(1)->mData, nullptr);
    EXPECT_TRUE(list->GetItem(0)->mMarked);
}

TEST_F(ListWidgets, ARatioShowsItsTwoFieldsOnlyForTheCustomRatio)
{
    OrvoRect rect{0, 0, 300, 0};
    const auto widget =
        CreateRatioPropertyWidget(Parent(), rect, 5, true, u"Aspect", u"", Sink(), MakeParam(u"KOVXPixelAspect"), {});
    ASSERT_TRUE(widget);
    const auto ratio = widget.Query<IOrvoRatioPropertyWidget>();
    const OrvoRatioItem wide{u"16:9", 0, false, 16, 9};
    const OrvoRatioItem standard{u"4:3", 1, false, 4, 3};
    const OrvoRatioItem custom{u"Custom", 2, true, 5, 4};
    ratio->AddItem(&wide, true);
    ratio->AddItem(&standard, false);
    ratio->AddItem(&custom, false);
    Settle();
    auto& popup = The<UI_Popup>();
    const auto fields = Find<UI_HotTextNumber>();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_FALSE(fields[0]->UI_IsShown());
    // With the fields hidden the popup fills the row up to 300. For the custom ratio it shrinks to
    // 230 and the first field starts 6 units further on, at 236.
    EXPECT_EQ(popup.UI_GetLocalRectF().Right(), 300.0f);

    // Two steps lead from 16:9 over 4:3 to Custom, and each one reports.
    ChooseNext(popup);
    ChooseNext(popup);
    EXPECT_EQ(Reports(), 2u);
    EXPECT_TRUE(fields[0]->UI_IsShown());
    EXPECT_EQ(fields[0]->GetValue(), 5.0);
    EXPECT_EQ(fields[1]->GetValue(), 4.0);
    EXPECT_EQ(popup.UI_GetLocalRectF().Right(), 230.0f);
    EXPECT_EQ(fields[0]->UI_GetLocalRectF().left, 236.0f);

    // Only the edited half changes: 5:4 becomes 7:4.
    TypeIntoNumber(*fields[0], "7");
    EXPECT_EQ(Reports(), 3u);
    EXPECT_EQ(ratio->GetSelectedItem()->mNumerator, 7u);
    EXPECT_EQ(ratio->GetSelectedItem()->mDenominator, 4u);

    ChooseNext(popup, Qt::Key_Up);
    EXPECT_EQ(Reports(), 4u);
    EXPECT_FALSE(fields[0]->UI_IsShown());
    EXPECT_EQ(ratio->SelectByValue(8), kWidgetResult_NotFound);
    ratio->RemoveAllItems();
    // This value stands for no selection, as an empty list has no item to return.
    EXPECT_EQ(ratio->GetSelectedValue(), 0xFFFFFFFFu);
}

TEST_F(ListWidgets, AnOptionalNumberIsSwitchedByItsBoxOrItsLabelAndReportsAsItself)
{
    OrvoRect inner{0, 0, 400, 0};
    const auto number =
        CreateIntegerPropertyWidget(Parent(), inner, 6, true, false, u"Bitrate (kbps)", u"", Sink(), {}, {}, true);
    OrvoRect rect{0, 0, 400, 30};
    const auto widget = CreateOptionalPropertyWidget(Parent(), rect, number, {}, true, true);
    ASSERT_TRUE(widget);
    EXPECT_EQ(rect, (OrvoRect{0, 0, 400, 18}));
    // The optional row has no id of its own here; it answers with the 6 of the number row it
    // wraps.
    EXPECT_EQ(widget->GetID(), 6u);
    const auto optional = widget.Query<IOrvoOptionalPropertyWidget>();
    EXPECT_EQ(optional->GetOffText(), nullptr);
    // Made this way the row has no off text, and setting one is refused rather than adding it
    // later.
    EXPECT_EQ(optional->SetOffText(u"Off"), kWidgetResult_NotFound);
    Settle();
    auto& field = The<UI_HotTextNumber>();
    EXPECT_TRUE(field.UI_IsDisabled());

    auto& box = The<UI_Checkbox>();
    EXPECT_EQ(box.UI_GetLocalRectF().left, 0.0f);
    UITestSupport::Click(box, kesui::ui::PointF{6, 7});
    ASSERT_EQ(Reports(), 1u);
    // The sink hears the outer row, not the number inside, for the switch as well as for the edit
    // below.
    EXPECT_EQ(mSink->mHeard[0], widget.Get());
    EXPECT_TRUE(optional->GetEnabled());
    EXPECT_FALSE(field.UI_IsDisabled());

    TypeIntoNumber(field, "900");
    ASSERT_EQ(Reports(), 2u);
    EXPECT_EQ(mSink->mHeard[1], widget.Get());

    // The label behind the box is a switch too.
    UI_StaticText* label = nullptr;
    // The label is found by its text. That control holds only the part before the bracket,
    // including the trailing space, so the full name would not match.
    for (auto* text : Find<UI_StaticText>()) {
        if (text->GetValue() == u"Bitrate ") label = text;
    }
    ASSERT_NE(label, nullptr);
    // The label starts at 18 to leave room for the box at the left edge.
    EXPECT_EQ(label->UI_GetLocalRectF().left, 18.0f);
    UITestSupport::Click(*label);
    EXPECT_EQ(Reports(), 3u);
    EXPECT_FALSE(optional->GetEnabled());
    EXPECT_TRUE(field.UI_IsDisabled());

    widget->SetState(kWidgetState_Shown | kWidgetState_Disabled);
    // Switching the option on does not override a disabled row; the number can be edited only if
    // both allow it.
    optional->SetEnabled(true);
    EXPECT_TRUE(field.UI_IsDisabled());
    widget->SetState(0);
    EXPECT_FALSE(field.UI_IsShown());
}

TEST_F(ListWidgets, TheRelayOutlivingItsOptionalWidgetTellsNobody)
{
    OrvoRect inner{0, 0, 400, 0};
    const auto number =
        CreateIntegerPropertyWidget(Parent(), inner, 6, true, false, u"Keyframes", u"", Sink(), {}, {}, true);
    OrvoRect rect{0, 0, 400, 0};
    auto widget = CreateOptionalPropertyWidget(Parent(), rect, number, {}, true, true);
    widget.Query<IOrvoOptionalPropertyWidget>()->SetEnabled(true);
    // Releases the test's reference to the outer row, while number still holds the relay.
    widget = nullptr;
    // The number row lives on with the relay as its sink; its reports must not reach the gone widget.
    PropertyWidgetSinkRef relay;
    number->GetNotification(&relay);
    ASSERT_TRUE(relay);
    // Calling the relay directly plays the part of a number edit. It must notice that its widget
    // is gone and return an error instead of passing the report on.
    EXPECT_EQ(relay->OnPropertyChanged(number), kWidgetResult_NoSink);
    EXPECT_EQ(Reports(), 0u);
}
