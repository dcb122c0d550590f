/*
 * Tests the widget that edits a list of audio streams, and the layout choices it offers in each
 * row. A configuration goes in through SetChannelConfiguration, which makes no report; clicks and
 * keys on the list, its popups, switches and the two buttons then change it, and each such edit is
 * reported once to the sink and read back from GetChannelConfiguration. Running through the tests
 * is the channel limit, which may be lower than what the streams already use. The last test calls
 * the choice builder directly, without a widget.
 */
#include "WidgetTestSupport.h"

#include "AudioStreamLayoutChoices.h"
#include "Pell/AudioChannelConfiguration.h"
#include "PropertyWidgetImpls.h"
#include "parvel/IOrvoAudioStreamsPropertyWidget.h"
#include "parvel/IOrvoExEnumPropertyWidget.h"

#include "kescore/String.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/MultiColumnTree.h"
#include "kesui/controls/Text.h"

#include <QScrollBar>
#include <QTreeWidget>

using namespace Orvo;
using namespace WidgetTest;
using kesui::controls::UI_Checkbox;
using kesui::controls::UI_MultiColumnTree;
using kesui::controls::UI_Popup;
using kesui::controls::UI_StaticText;
using kesui::controls::UI_TextButton;
using namespace kesmediatypes;

namespace {

// The streams take 2 + 6 = 8 channels. They are added under a limit of 32, and only then is
// inMaximum set, so that a configuration can be made that is past its own limit, as with 6 or 4.
Pell::AudioChannelConfigurationParam StereoAndFivePointOne(std::uint64_t inMaximum)
{
    Pell::AudioChannelConfigurationParam config;
    config.SetMaxNumAudioChannels(32);
    config.AppendStream(CreateStereoChannelLayout());
    config.AppendStream(Create51ChannelLayout());
    config.SetMaxNumAudioChannels(inMaximum);
    return config;
}

class AudioStreamsWidget : public WidgetsTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since Parent() and Sink() are used right after it.
        WidgetsTest::SetUp();
        OrvoRect rect{0, 0, 400, 0};
        mWidget = CreateAudioStreamsPropertyWidget(Parent(), rect, 7, true, u"Audio", u"", Sink(), {}, {});
        ASSERT_TRUE(mWidget);
        // 147 is the list's 120, a gap of 5 and the buttons' 22.
        EXPECT_EQ(rect.bottom, 147.0f);
        mStreams = mWidget.Query<IOrvoAudioStreamsPropertyWidget>();
    }

    /// The channel texts of the rows, in list order.
    std::vector<std::u16string> ChannelTexts() const
    {
        std::vector<std::u16string> texts;
        auto& list = The<UI_MultiColumnTree>();
        for (std::size_t i = 0; i < list.GetRowCount(); ++i) {
            auto& cell = list.GetRow(i)->GetCell(2);
            // A row that hasn't been in view has no control in its cell yet and is skipped, so in
            // a long list an index into the result need not be the row's index.
            if (auto* text = cell.GetChildCount() ? dynamic_cast<UI_StaticText*>(cell.GetChild(0)) : nullptr)
                texts.push_back(text->GetValue());
        }
        return texts;
    }
    // Both buttons are told apart only by the order in which they are found, so a further text
    // button in the widget could shift these indices.
    UI_TextButton& AddButton() const { return The<UI_TextButton>(0); }
    UI_TextButton& RemoveButton() const { return The<UI_TextButton>(1); }

    PropertyWidgetRef mWidget;
    Tov::InterfaceRef<IOrvoAudioStreamsPropertyWidget> mStreams;
};

} // namespace

TEST_F(AudioStreamsWidget, ShowsOneRowPerStreamAndAddsAndRemovesStreams)
{
    EXPECT_EQ(mWidget->GetLabelWidth(), 0.0f);
    EXPECT_EQ(mWidget->GetID(), 0u);
    EXPECT_FALSE(mWidget.Query<IOrvoExEnumPropertyWidget>());
    mStreams->SetChannelConfiguration(StereoAndFivePointOne(32));
    Settle();
    EXPECT_EQ(Reports(), 0u);
    // Channels are numbered on through the streams: stereo takes 1 and 2, 5.1 the six from 3 to 8.
    EXPECT_EQ(ChannelTexts(), (std::vector<std::u16string>{u"1 - 2", u"3 - 8"}));
    auto& list = The<UI_MultiColumnTree>();
    EXPECT_EQ(list.UI_GetLocalRectF().height, 120.0f);
    // After a configuration is set, the last row is the selected one.
    EXPECT_EQ(list.GetSelectedRows(), std::vector{list.GetRow(1)});
    // Two buttons of 40 with a gap of 5 end at the right edge: 315 + 40 + 5 = 360, and 360 + 40 =
    // 400.
    EXPECT_EQ(AddButton().UI_GetLocalRectF(), (kesui::ui::RectF{315, 125, 40, 22}));
    EXPECT_EQ(RemoveButton().UI_GetLocalRectF(), (kesui::ui::RectF{360, 125, 40, 22}));

    // "+" puts a mono stream after the selected one and selects it.
    list.SelectRow(list.GetRow(0));
    UITestSupport::Click(AddButton());
    ASSERT_EQ(Reports(), 1u);
    EXPECT_EQ(mSink->mHeard[0], mWidget.Get());
    // The mono stream goes in at index 1 and takes channel 3, which moves the 5.1 stream on by
    // one, to 4 - 9.
    EXPECT_EQ(ChannelTexts(), (std::vector<std::u16string>{u"1 - 2", u"3 - 3", u"4 - 9"}));
    const auto* config = mStreams->GetChannelConfiguration();
    ASSERT_EQ(config->GetStreamCount(), 3u);
    AudioChannelLayout layout;
    config->GetStream(1, layout);
    EXPECT_EQ(layout, CreateMonoChannelLayout());
    // The new stream's popup names its layout.
    auto& popup = static_cast<UI_Popup&>(*list.GetRow(1)->GetCell(1).GetChild(0));
    // Asserted before the cast below, where a negative value would turn into a huge index.
    ASSERT_GE(popup.GetValue(), 0);
    EXPECT_EQ(popup.GetItemText(std::size_t(popup.GetValue())), u"Mono");

    UITestSupport::Click(RemoveButton());
    EXPECT_EQ(Reports(), 2u);
    EXPECT_EQ(ChannelTexts(), (std::vector<std::u16string>{u"1 - 2", u"3 - 8"}));
    // A row is still selected after the removal, so the next click has a stream to remove.
    EXPECT_EQ(list.GetSelectedRows().size(), 1u);
    UITestSupport::Click(RemoveButton());
    EXPECT_EQ(Reports(), 3u);
    EXPECT_EQ(ChannelTexts().size(), 1u);
    // The last stream can't be removed.
    EXPECT_TRUE(RemoveButton().UI_IsDisabled());
}

TEST_F(AudioStreamsWidget, PlusAddsNothingOnceTheChannelLimitIsReachedOrPassed)
{
    // The streams use 8 channels, so 8 is a limit just reached and 6 one already passed.
    for (const std::uint64_t maximum : {8u, 6u}) {
        SCOPED_TRACE(maximum);
        mStreams->SetChannelConfiguration(StereoAndFivePointOne(maximum));
        Settle();
        EXPECT_TRUE(AddButton().UI_IsDisabled());
        // Even a click that reaches the button must not pass the limit.
        AddButton().UI_SetDisabled(false);
        UITestSupport::Click(AddButton());
        EXPECT_EQ(Reports(), 0u);
        EXPECT_EQ(mStreams->GetChannelConfiguration()->GetStreamCount(), 2u);
    }
    // A limit of 9 leaves one channel, just enough for the mono stream that "+" adds. After that 9
    // of 9 are used and the button is disabled again.
    mStreams->SetChannelConfiguration(StereoAndFivePointOne(9));
    EXPECT_FALSE(AddButton().UI_IsDisabled());
    UITestSupport::Click(AddButton());
    EXPECT_EQ(Reports(), 1u);
    EXPECT_TRUE(AddButton().UI_IsDisabled());
}

TEST_F(AudioStreamsWidget, AStreamTakesTheLayoutPickedInItsRow)
{
    mStreams->SetChannelConfiguration(StereoAndFivePointOne(32));
    Settle();
    auto& popup = The<UI_Popup>(0);
    ASSERT_GE(popup.GetValue(), 0);
    EXPECT_EQ(popup.GetItemText(std::size_t(popup.GetValue())), u"Stereo");
    popup.UI_GainKeyboardFocus();
    // Down goes from Stereo to 5.1, the next layout in the popup. The first stream then takes six
    // channels, so the second starts at 7.
    UITestSupport::Key(popup, Qt::Key_Down);
    ASSERT_EQ(Reports(), 1u);
    AudioChannelLayout layout;
    mStreams->GetChannelConfiguration()->GetStream(0, layout);
    EXPECT_EQ(layout, Create51ChannelLayout());
    EXPECT_EQ(ChannelTexts(), (std::vector<std::u16string>{u"1 - 6", u"7 - 12"}));
}

TEST_F(AudioStreamsWidget, WhenStreamsAreProcessedEachRowHasItsSwitch)
{
    auto config = StereoAndFivePointOne(32);
    // This scenario adds the fourth column with a checkbox per row; the selection flags belong to
    // the streams by index.
    config.SetUseScenario(Pell::AudioChannelConfigurationParam::kUseScenario_Process);
    config.SetStreamSelection({true, false});
    mStreams->SetChannelConfiguration(config);
    Settle();
    auto& list = The<UI_MultiColumnTree>();
    ASSERT_EQ(list.GetColumnCount(), 4u);
    EXPECT_EQ(list.GetColumnTitle(list.GetColumnID(1)), u"Channel Configuration");
    EXPECT_EQ(list.GetColumnTitle(list.GetColumnID(3)), u"Process");
    const auto boxes = Find<UI_Checkbox>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->GetValue(), UI_Checkbox::kChecked);
    EXPECT_EQ(boxes[1]->GetValue(), UI_Checkbox::kUnchecked);
    UITestSupport::Click(*boxes[1], kesui::ui::PointF{6, 7});
    ASSERT_EQ(Reports(), 1u);
    EXPECT_EQ(mStreams->GetChannelConfiguration()->GetStreamSelection(), (std::vector<bool>{true, true}));

    // Past its limit, an edit keeps every stream the list shows.
    config.SetMaxNumAudioChannels(6);
    mStreams->SetChannelConfiguration(config);
    // The checkbox is looked up again, as boxes was filled before this configuration was set.
    UITestSupport::Click(*Find<UI_Checkbox>()[0], kesui::ui::PointF{6, 7});
    EXPECT_EQ(Reports(), 2u);
    // The streams use 8 channels against a limit of 6; neither is the second stream dropped nor
    // the limit raised to fit.
    EXPECT_EQ(mStreams->GetChannelConfiguration()->GetStreamCount(), 2u);
    EXPECT_EQ(mStreams->GetChannelConfiguration()->GetMaxNumAudioChannels(), 6u);

    mStreams->SetChannelConfiguration(StereoAndFivePointOne(32));
    // Without the process scenario the column and its checkboxes go away again.
    EXPECT_EQ(list.GetColumnCount(), 3u);
    EXPECT_TRUE(Find<UI_Checkbox>().empty());
}

// A value of many streams, as a damaged preset may hold, is shown at once: only the rows in view get their
// controls, and those further down get theirs as the user goes to them.
TEST_F(AudioStreamsWidget, ManyStreamsGetTheirControlsAsTheyComeIntoView)
{
    Pell::AudioChannelConfigurationParam config;
    // Twice what the 256 mono streams need, so the limit plays no part when a wider layout is
    // picked at the end.
    config.SetMaxNumAudioChannels(512);
    for (int i = 0; i < 256; ++i)
        config.AppendStream(CreateMonoChannelLayout());
    mStreams->SetChannelConfiguration(config);
    Settle();
    auto& list = The<UI_MultiColumnTree>();
    ASSERT_EQ(list.GetRowCount(), 256u);
    // The list shows five rows at a time; those it has shown (the last row was selected on the way) have controls.
    EXPECT_LE(Find<UI_Popup>().size(), 16u);
    ASSERT_FALSE(ChannelTexts().empty());
    EXPECT_EQ(ChannelTexts().front(), u"1 - 1");
    EXPECT_EQ(Reports(), 0u);

    // The row's channels are on the screen.
    auto expectShown = [&](std::size_t inRow) {
        SCOPED_TRACE(inRow);
        auto& channels = list.GetRow(inRow)->GetCell(2);
        ASSERT_EQ(channels.GetChildCount(), 1u);
        const auto number = kescore::NumberToString(std::int64_t(inRow + 1));
        EXPECT_EQ(static_cast<UI_StaticText*>(channels.GetChild(0))->GetValue(), number + u" - " + number);
        EXPECT_TRUE(channels.GetChild(0)->GetPeer()->isVisible());
    };
    // The user picks the first stream, pages down to the middle, where no row has been in view yet, and goes to the
    // last with End.
    auto* const tree = qobject_cast<QTreeWidget*>(list.GetPeer());
    ASSERT_NE(tree, nullptr);
    const QRect firstRow = tree->visualItemRect(tree->topLevelItem(0));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(firstRow.left() + 4, firstRow.center().y()));
    EXPECT_EQ(list.GetSelectedRows(), std::vector{list.GetRow(0)});
    // With about five rows to a page, twenty pages lead to somewhere around row 80 to 100. The
    // bounds below are wide, so the exact page step doesn't matter.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(tree, Qt::Key_PageDown);
    Settle();
    ASSERT_EQ(list.GetSelectedRows().size(), 1u);
    const int middle = list.GetRowIndex(list.GetSelectedRows().front());
    EXPECT_GT(middle, 50);
    EXPECT_LT(middle, 200);
    expectShown(std::size_t(middle));
    QTest::keyClick(tree, Qt::Key_End);
    Settle();
    EXPECT_EQ(list.GetSelectedRows(), std::vector{list.GetRow(255)});
    EXPECT_GT(tree->verticalScrollBar()->value(), 0);
    expectShown(255);
    Screenshot("AudioStreamsAtTheEndOfMany");
    // The rows paged over have their controls; the hundred and more below the middle still have none.
    EXPECT_LT(Find<UI_Popup>().size(), 128u);
    // A layout picked in a row that came into view is that stream's.
    auto* popup = static_cast<UI_Popup*>(list.GetRow(255)->GetCell(1).GetChild(0));
    popup->UI_GainKeyboardFocus();
    UITestSupport::Key(*popup, Qt::Key_Down);
    ASSERT_EQ(Reports(), 1u);
    AudioChannelLayout layout;
    mStreams->GetChannelConfiguration()->GetStream(255, layout);
    EXPECT_NE(layout, CreateMonoChannelLayout());
}

TEST_F(AudioStreamsWidget, AWidgetReleasedInsideItsOwnReportGoesCleanly)
{
    mStreams->SetChannelConfiguration(StereoAndFivePointOne(32));
    Settle();
    // The fixture holds two references to the widget. This one is dropped first, so that clearing
    // mWidget in the callback releases the last one while the click is still being handled.
    mStreams = nullptr;
    mSink->mOnChange = [&] { mWidget = nullptr; };
    UITestSupport::Click(AddButton());
    EXPECT_EQ(Reports(), 1u);
    Settle();
    // The root has no child left, so the widget took its controls with it.
    EXPECT_EQ(mRoot->GetChildCount(), 0u);
    EXPECT_TRUE(mCaught.empty());
}

TEST(AudioStreamLayoutChoices, OfferWhatFitsIntoTheChannelsLeft)
{
    // An empty allowed list means no restriction. An empty text among the expected ones is the
    // separator between groups.
    struct Case {
        std::uint64_t maximum;
        std::vector<AudioChannelLayout> allowed;
        std::vector<std::u16string> texts;
    };
    const std::u16string indent = u"    ";
    const std::vector<Case> cases{
        {1, {}, {AudioChannelLayoutDescription(CreateMultichannelLayout(1))}},
        {2,
         {},
         {AudioChannelLayoutDescription(CreateMultichannelLayout(1)),
          AudioChannelLayoutDescription(CreateMultichannelLayout(2)), u"", u"Mono", u"Stereo"}},
        {2, {CreateStereoChannelLayout()}, {u"Stereo"}},
        {6,
         {CreateStereoChannelLayout(), Create51ChannelLayout()},
         {u"Stereo", u"", AudioChannelLayoutDescription(Create51ChannelLayout())}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.maximum);
        Pell::AudioChannelConfigurationParam config;
        config.SetMaxNumAudioChannels(test.maximum);
        config.SetAllowedChannelLayouts(test.allowed);
        config.AppendStream(CreateMonoChannelLayout());
        std::vector<std::u16string> texts;
        // The second argument is the channel count of the stream being offered choices, whose own
        // channels are free for it to use again. With a limit of 6 and one mono stream, all 6 are
        // available, so 5.1 is still offered.
        for (const auto& choice : BuildLayoutChoices(config, 1))
            texts.push_back(choice.mText);
        EXPECT_EQ(texts, test.texts);
    }

    Pell::AudioChannelConfigurationParam eight;
    eight.SetMaxNumAudioChannels(8);
    eight.AppendStream(Create51ChannelLayout());
    const auto choices = BuildLayoutChoices(eight, 6);
    // The parts are eight plain channel counts, a separator with Mono and Stereo, a separator with
    // 5.1, three entries from index 13 on, and the SMPTE layout at 16.
    ASSERT_EQ(choices.size(), 8u + 3 + 2 + 3 + 1);
    EXPECT_EQ(choices[11].mText, u"");
    EXPECT_EQ(choices[12].mText, u"5.1");
    EXPECT_EQ(choices[13].mText, indent + AudioChannelLayoutDescription(Create_L_C_R_Ls_Rs_LFE_ChannelLayout()));
    EXPECT_EQ(choices[16].mText, AudioChannelLayoutDescription(CreateSmpteDtvChannelLayout()));
    EXPECT_EQ(ChosenLayoutChoice(choices, Create51ChannelLayout()), 12);
    // Mono is found at 9, under its name, and not at 0, where the plain one-channel layout stands.
    EXPECT_EQ(ChosenLayoutChoice(choices, CreateMonoChannelLayout()), 9);

    // Past the limit a stream may be offered nothing.
    Pell::AudioChannelConfigurationParam over = StereoAndFivePointOne(4);
    // The other stream alone takes 6 of the 4 channels allowed. Unsigned, 4 - 6 would wrap round
    // to a huge number and offer every layout, so this case needs its own check.
    EXPECT_TRUE(BuildLayoutChoices(over, 2).empty());
}
