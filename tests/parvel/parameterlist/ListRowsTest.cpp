#include "ParamListFixture.h"

#include "ConstrainedGroupPropertyItem.h"
#include "GroupPropertyItem.h"
#include "Messages.h"
#include "parvel/IOrvoEnumPropertyWidget.h"
#include "parvel/IOrvoNumericPropertyWidgets.h"

#include "foundation/Preferences.h"
#include "kescore/String.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace ParamListTest {
namespace {

namespace P = TestSupport::ScriptedParams;
namespace X = ExtraParams;
using Log = std::vector<std::u16string>;

class ListRowsTest : public ParamListFixture
{
protected:
    template <class T>
    T Value(const std::u16string& inID)
    {
        return Corv::ExporterParams::GetValueAs<T>(Param(inID));
    }
    void SetHidden(const std::u16string& inID, bool inHidden)
    {
        Corv::ExporterParams::EditorOf(Param(inID))->SetHidden(inHidden);
        Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::PropertyChanged(Param(inID)->GetNumericID()));
    }
    /// Crops the source left and right and lets the output size follow it, as the preview pane does.
    Tov::InterfaceRef<Vantry::IStandardFilterSettings> FollowCroppedSource(std::int32_t inLeft, std::int32_t inRight)
    {
        const auto filters = mModel->GetEncoder()->GetStandardFilterSettings();
        if (!filters) {
            ADD_FAILURE() << "no standard filters";
            return filters;
        }
        filters->SetCropEnabled(true);
        filters->SetCropRect(inLeft, 0, inRight, 0);
        filters->SetScalingMode(2);
        Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::StandardFilterSettingsChanged(0));
        return filters;
    }
    static std::vector<std::uint32_t> IDsOf(const std::vector<Orvo::PropertyItemRef>& inRows)
    {
        std::vector<std::uint32_t> ids;
        for (const auto& row : inRows)
            ids.push_back(row->GetID());
        return ids;
    }
    std::vector<std::uint32_t> TopLevelIDs(OrvoUI::ParamListView& inView) { return IDsOf(inView.GetRows()); }
    Tov::InterfaceRef<Orvo::ConstrainedGroupPropertyItem> FrameSizeRow(OrvoUI::ParamListView& inView)
    {
        Orvo::PropertyItemRef row;
        if (inView.FindItem(Orvo::kFrameSizeRowID, row) != 0) return {};
        return row.Query<Orvo::ConstrainedGroupPropertyItem>();
    }
    std::vector<std::uint32_t> MemberIDs(Orvo::PropertyItem& inRow) { return IDsOf(inRow.GetChildren()); }
    /// The rows of the level that holds the frame size: the tab's, or those of the width and height's group.
    std::vector<std::uint32_t> FrameSizeLevel(OrvoUI::ParamListView& inView)
    {
        if (!mFrameSizeInGroup) return TopLevelIDs(inView);
        Orvo::PropertyItemRef group;
        return inView.FindItem(kFrameSizeGroupID, group) == 0 ? MemberIDs(*group) : std::vector<std::uint32_t>{};
    }
    std::vector<std::uint32_t> WidthAndHeight() const
    {
        return {Param(P::kVideoWidth)->GetNumericID(), Param(P::kVideoHeight)->GetNumericID()};
    }
    /// A click on the link button of the row switches the link.
    void ExpectTheLinkButtonWorks(Orvo::ConstrainedGroupPropertyItem& inRow)
    {
        const bool linked = mModel->GetWidthHeightConstraint();
        UITestSupport::Click(inRow.GetLinkButton());
        EXPECT_NE(mModel->GetWidthHeightConstraint(), linked);
    }
};

TEST_F(ListRowsTest, ListsOfEveryTypeShowTheCurrentEntryAndWriteTheChosenOne)
{
    const auto view = MakeView<OrvoUI::ParamsView>(P::kOtherTab);
    // Two booleans are two radio buttons; three texts a popup.
    const auto fieldOrder = Row(*view, X::kFieldOrder)->GetWidget().Query<Orvo::IOrvoEnumPropertyWidget>();
    ASSERT_TRUE(fieldOrder);
    EXPECT_EQ(fieldOrder->GetSelectedItem()->mValue, 1u);
    auto* lower = FindNodeInRow<kesui::controls::UI_RadioButton>(*view, X::kFieldOrder);
    ASSERT_NE(lower, nullptr);
    // On the button itself: a radio button answers only over its circle and text.
    UITestSupport::Click(*lower, kesui::ui::PointF{6, lower->UI_GetBoundsF().height / 2});
    EXPECT_FALSE(Value<bool>(X::kFieldOrder));
    EXPECT_EQ(TakeEncoderLog(), Log{X::kFieldOrder});

    auto* language = FindInRow<QComboBox>(*view, X::kLanguage);
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->currentIndex(), 1);
    PickFromPopup(*view, X::kLanguage, 2);
    EXPECT_EQ(Value<std::u16string>(X::kLanguage), u"fr");
    EXPECT_EQ(TakeEncoderLog(), Log{X::kLanguage});
    EXPECT_TRUE(mCaught.empty());
}

TEST_F(ListRowsTest, ARangeEndingAtZeroIsKeptByTheRow)
{
    const auto view = MakeView<OrvoUI::ParamsView>(P::kOtherTab);
    TypeNumber(*view, X::kGain, "5");
    EXPECT_EQ(Value<int>(X::kGain), 0);
    TypeNumber(*view, X::kGain, "-120");
    EXPECT_EQ(Value<int>(X::kGain), -96);
    EXPECT_EQ(Row(*view, X::kGain)->GetWidget().Query<Orvo::IOrvoIntegerPropertyWidget>()->GetValue(), -96);
    TypeNumber(*view, X::kLevel, "3.5");
    EXPECT_DOUBLE_EQ(Value<double>(X::kLevel), 0.0);
    TypeNumber(*view, X::kLevel, "-20.5");
    EXPECT_DOUBLE_EQ(Value<double>(X::kLevel), -20.5);
}

TEST_F(ListRowsTest, ATimeCodeIsReadAtItsRateAndAnUnreadableOneKeepsTheValue)
{
    const auto view = MakeView<OrvoUI::ParamsView>(P::kOtherTab);
    const auto floating = Row(*view, P::kStartFrame)->GetWidget().Query<Orvo::IOrvoFloatingPropertyWidget>();
    ASSERT_TRUE(floating);
    EXPECT_EQ(floating->GetDisplayText(), u"00;00;00;00");
    TypeNumber(*view, P::kStartFrame, "00;00;02;00");
    EXPECT_EQ(Value<long long>(P::kStartFrame), 60);
    TypeNumber(*view, P::kStartFrame, "nonsense");
    EXPECT_EQ(Value<long long>(P::kStartFrame), 60);
    EXPECT_EQ(floating->GetDisplayText(), u"00;00;02;00");
}

// Keys typed into the open editor of a time code edit its text only: the parameter, the encoder and the text shown
// stay as they were, and Escape leaves them so.
TEST_F(ListRowsTest, KeysInTheOpenTimeCodeEditorEditItsTextOnly)
{
    const auto view = MakeView<OrvoUI::ParamsView>(P::kOtherTab);
    const auto floating = Row(*view, P::kStartFrame)->GetWidget().Query<Orvo::IOrvoFloatingPropertyWidget>();
    TypeNumber(*view, P::kStartFrame, "00;00;02;00");
    ASSERT_EQ(Value<long long>(P::kStartFrame), 60);
    TakeEncoderLog();
    TakeMessages();
    auto* field = FindNodeInRow<kesui::controls::UI_HotTextNumber>(*view, P::kStartFrame);
    UITestSupport::Click(*field);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Home})
        QTest::keyClick(editor, key);
    kesui::ui::ProcessPendingEvents();
    EXPECT_EQ(Value<long long>(P::kStartFrame), 60);
    EXPECT_EQ(TakeEncoderLog(), Log{});
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    EXPECT_EQ(floating->GetDisplayText(), u"00;00;02;00");
    EXPECT_EQ(editor->text(), "00;00;02;00");

    QTest::keyClick(editor, Qt::Key_Escape);
    kesui::ui::ProcessPendingEvents();
    EXPECT_EQ(Value<long long>(P::kStartFrame), 60);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    EXPECT_EQ(field->GetText(), u"00;00;02;00");
}

TEST_F(ListRowsTest, RowsHideAndReappearInTheirPlace)
{
    const auto view = MakeView<OrvoUI::ParamsView>(P::kOtherTab);
    const auto before = TopLevelIDs(*view);
    SetHidden(P::kNotes, true);
    EXPECT_FALSE(HasRow(*view, P::kNotes));
    SetHidden(P::kNotes, false);
    EXPECT_EQ(TopLevelIDs(*view), before);
    // The first row comes back first.
    SetHidden(P::kStartFrame, true);
    SetHidden(P::kStartFrame, false);
    EXPECT_EQ(TopLevelIDs(*view), before);
    // An id the container does not hold changes nothing, not even the layout.
    const auto layouts = view->GetLayoutCount();
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::PropertyChanged(424242));
    EXPECT_EQ(view->GetLayoutCount(), layouts);
}

TEST_F(ListRowsTest, MediaMessagesBuildTheVideoTabOnceWithItsFrameSize)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    const auto before = TopLevelIDs(*view);
    // The frame size stands at the top level of the tab, where width and height are.
    ASSERT_EQ(before.size(), 7u);
    EXPECT_EQ(before[1], Orvo::kFrameSizeRowID);
    EXPECT_TRUE(HasRow(*view, P::kVideoWidth));
    // Every preset announces the media again.
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::MediaAdded(Orvo::kMediaType_Video));
    EXPECT_EQ(TopLevelIDs(*view), before);
    EXPECT_EQ(mModel->SetExportVideo(false), 0);
    EXPECT_TRUE(view->GetRows().empty());
    EXPECT_EQ(mModel->SetExportVideo(true), 0);
    EXPECT_EQ(TopLevelIDs(*view), before);
    // Audio messages leave the Video tab alone.
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::MediaRemoved(Orvo::kMediaType_Audio));
    EXPECT_EQ(TopLevelIDs(*view), before);
}

TEST_F(ListRowsTest, ARebuildLaysTheListOutOnce)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    const auto layouts = view->GetLayoutCount();
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::RefreshPropertyVault());
    EXPECT_EQ(view->GetLayoutCount(), layouts + 1);
}

TEST_F(ListRowsTest, AFoldedGroupHidesItsMembersAndRemembersIt)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    Orvo::PropertyItemRef groupRow;
    ASSERT_EQ(view->FindItem(107, groupRow), 0);
    const auto group = groupRow.Query<Orvo::GroupPropertyItem>();
    const float openHeight = group->GetHeight();
    const auto match = Row(*view, P::kMatchSource);
    const float matchTopOpen = match->GetWidget()->GetRect().top;
    UITestSupport::Click(*group->GetTriangle());
    EXPECT_FALSE(group->IsDisclosed());
    EXPECT_EQ(group->GetHeight(), Orvo::kCaptionHeight);
    EXPECT_FALSE(Row(*view, P::kVideoBitrate)->IsShown());
    EXPECT_EQ(Orvo::foundation::CPreferences::GetInstance().Get<bool>("TwirlState.KOVXBitrateGroup"), false);
    // The list below the group moved up by what the group gave back.
    EXPECT_FLOAT_EQ(match->GetWidget()->GetRect().top, matchTopOpen - (openHeight - Orvo::kCaptionHeight));
    // A new list of the tab starts folded.
    const auto again = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    ASSERT_EQ(again->FindItem(107, groupRow), 0);
    EXPECT_FALSE(groupRow->IsDisclosed());
    UITestSupport::Click(*groupRow.Query<Orvo::GroupPropertyItem>()->GetTriangle());
    EXPECT_TRUE(Row(*again, P::kVideoBitrate)->IsShown());
}

TEST_F(ListRowsTest, ACheckableGroupSwitchesItsMembersAndTellsTheEncoder)
{
    MakeModel({.mWithPublishGroup = true});
    const auto view = MakeView<OrvoUI::ParamsView>(Vantry::kPublishMultiGroup);
    Orvo::PropertyItemRef groupRow;
    ASSERT_EQ(view->FindItem(400, groupRow), 0);
    const auto group = groupRow.Query<Orvo::GroupPropertyItem>();
    ASSERT_NE(group->GetCheckBox(), nullptr);
    // The publish group starts disabled, so unchecked, with its members disabled.
    EXPECT_FALSE(group->IsChecked());
    EXPECT_TRUE(Row(*view, u"KOVXPublishFTPServer")->IsDisabled());
    UITestSupport::Click(*group->GetCheckBox());
    EXPECT_TRUE(group->IsChecked());
    EXPECT_FALSE(Param(P::kPublishTab)->IsDisabled());
    EXPECT_FALSE(Row(*view, u"KOVXPublishFTPServer")->IsDisabled());
    EXPECT_EQ(TakeEncoderLog(), Log{P::kPublishTab});
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"SettingsChanged"});
}

} // namespace
} // namespace ParamListTest
namespace ParamListTest {
namespace {

TEST_F(ListRowsTest, ADragIsNotCutOffByARebuildItsValueDidNotNeed)
{
    // Each step of the drag makes the encoder ask for a rebuild of every view.
    (*mModule)->ScriptChange(P::kVideoBitrate, {.mChanged = {P::kVideoFPS}, .mWholeChange = true});
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    const auto before = Row(*view, P::kVideoBitrate);
    // The number beside the slider reports every step of a drag.
    auto* field = FindNodeInRow<kesui::controls::UI_HotTextNumber>(*view, P::kVideoBitrate);
    ASSERT_NE(field, nullptr);
    QWidget* const peer = field->GetPeer();
    const int y = peer->height() / 2;
    QTest::mousePress(peer, Qt::LeftButton, Qt::NoModifier, QPoint(5, y));
    for (const int x : {25, 45, 65}) {
        // QTest's move carries no buttons; a drag needs them.
        const QPoint at(x, y);
        QMouseEvent move(QEvent::MouseMove, at, peer->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(peer, &move);
        TestSupport::RunPostedWork();
        EXPECT_EQ(Row(*view, P::kVideoBitrate).Get(), before.Get());
    }
    EXPECT_GT(Corv::ExporterParams::GetValueAs<double>(Param(P::kVideoBitrate)), 10.0);
    EXPECT_FALSE(TakeEncoderLog().empty());
    QTest::mouseRelease(peer, Qt::LeftButton, Qt::NoModifier, QPoint(65, y));
    // Once the drag is over the list is built again.
    EXPECT_TRUE(TestSupport::RunPostedWorkUntil([&] { return Row(*view, P::kVideoBitrate).Get() != before.Get(); },
                                                std::chrono::seconds(5)));
    EXPECT_TRUE(mCaught.empty());
}

} // namespace
} // namespace ParamListTest
namespace ParamListTest {
namespace {

TEST_F(ListRowsTest, MatchingTheSourceSizeLocksTheFrameSizeAndLeavingItUnlocks)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    const auto filters = FollowCroppedSource(100, 100);
    ASSERT_TRUE(filters);
    EXPECT_EQ(Value<int>(P::kVideoWidth), 1720);
    EXPECT_EQ(Value<int>(P::kVideoHeight), 1080);
    EXPECT_TRUE(Value<bool>(P::kFrameSizeLock));
    EXPECT_FALSE(mModel->GetWidthHeightConstraint());
    EXPECT_TRUE(Row(*view, P::kVideoWidth)->IsDisabled());
    EXPECT_TRUE(Row(*view, P::kVideoHeight)->IsDisabled());
    EXPECT_TRUE(Param(P::kFrameSizeLock)->IsDisabled());
    EXPECT_TRUE(mModel->IsStandardFilterSyncEnabled());

    filters->SetScalingMode(0);
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::StandardFilterSettingsChanged(2));
    EXPECT_FALSE(Param(P::kFrameSizeLock)->IsDisabled());
    EXPECT_FALSE(Row(*view, P::kVideoWidth)->IsDisabled());
    EXPECT_FALSE(Row(*view, P::kVideoHeight)->IsDisabled());
}

TEST_F(ListRowsTest, ACommandButtonAskingForAFullUpdateAnnouncesIt)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    auto* button = FindNodeInRow<kesui::controls::UI_TextButton>(*view, P::kMatchSource);
    ASSERT_NE(button, nullptr);
    UITestSupport::Click(*button);
    EXPECT_EQ(TakeEncoderLog(), Log{P::kMatchSource});
    EXPECT_TRUE(TakeMessages().empty());
    (*mModule)->ScriptChange(P::kMatchSource, {.mFullUpdate = true});
    UITestSupport::Click(*FindNodeInRow<kesui::controls::UI_TextButton>(*view, P::kMatchSource));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"SettingsChanged"});
    TestSupport::RunPostedWork();
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"RefreshPropertyVault", "UpdateAllSettings"}));
}

} // namespace
} // namespace ParamListTest
namespace ParamListTest {
namespace {

/// Accepts every parameter but the title, and keeps the identifiers it was asked about.
class ListingHost : public Orvo::ParvelCallbacks
{
public:
    explicit ListingHost(std::shared_ptr<Log> inAsked) : mAsked(std::move(inAsked)) {}
    bool OnListNextProperty(std::u16string inIdentifier, Tov::InterfaceRef<Corv::IExporterParam>) override
    {
        mAsked->push_back(inIdentifier);
        return inIdentifier != P::kTitle;
    }

private:
    std::shared_ptr<Log> mAsked;
};

TEST_F(ListRowsTest, TheHostIsAskedAboutEveryParameterHiddenOnesToo)
{
    const auto asked = std::make_shared<Log>();
    MakeModel({}, std::make_unique<ListingHost>(asked));
    const auto view = MakeView<OrvoUI::ParamsView>(P::kOtherTab);
    EXPECT_NE(std::find(asked->begin(), asked->end(), P::kHiddenSetting), asked->end());
    // Accepted by the host, a hidden parameter still gets no row; refused by it, a shown one neither.
    EXPECT_FALSE(HasRow(*view, P::kHiddenSetting));
    EXPECT_FALSE(HasRow(*view, P::kTitle));
    EXPECT_TRUE(HasRow(*view, P::kNotes));
    // Finding the place of a row that comes back passes over hidden siblings without asking the host about them.
    const auto before = TopLevelIDs(*view);
    SetHidden(P::kDisabledSetting, true);
    asked->clear();
    SetHidden(P::kDisabledSetting, false);
    EXPECT_EQ(TopLevelIDs(*view), before);
    EXPECT_EQ(std::find(asked->begin(), asked->end(), P::kHiddenSetting), asked->end());
}

TEST_F(ListRowsTest, TheLinkButtonIsDeadWhileTheSizeFollowsTheSource)
{
    for (const bool evened : {true, false}) {
        SCOPED_TRACE(evened ? "the format answers with a refresh" : "the format answers nothing");
        MakeModel();
        // The format evens out an odd size and answers with a refresh of the row, as encoders of subsampled video do.
        if (evened)
            for (const auto* id : {P::kVideoWidth, P::kVideoHeight})
                (*mModule)->ScriptChange(id, {.mChanged = {id}});
        const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
        auto link = [&]() -> kesui::controls::UI_LinkButton& {
            Orvo::PropertyItemRef row;
            EXPECT_EQ(view->FindItem(Orvo::kFrameSizeRowID, row), 0);
            return row.Query<Orvo::ConstrainedGroupPropertyItem>()->GetLinkButton();
        };
        const auto filters = FollowCroppedSource(101, 100);
        ASSERT_TRUE(filters);
        ASSERT_TRUE(Row(*view, P::kVideoWidth)->IsDisabled());
        ASSERT_FALSE(mModel->GetWidthHeightConstraint());
        EXPECT_FALSE(link().UI_IsEnabled());
        UITestSupport::Click(link());
        EXPECT_FALSE(mModel->GetWidthHeightConstraint());

        // Leaving the source's size brings the button back with the rows.
        filters->SetScalingMode(0);
        Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::StandardFilterSettingsChanged(2));
        ASSERT_FALSE(Row(*view, P::kVideoWidth)->IsDisabled());
        EXPECT_TRUE(link().UI_IsEnabled());
        UITestSupport::Click(link());
        EXPECT_TRUE(mModel->GetWidthHeightConstraint());
    }
}

TEST_F(ListRowsTest, ARefreshOfTheGroupOfWidthAndHeightKeepsTheFrameSizeRow)
{
    mFrameSizeInGroup = true;
    MakeModel();
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    ASSERT_EQ(FrameSizeLevel(*view), std::vector<std::uint32_t>{Orvo::kFrameSizeRowID});
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::PropertyChanged(kFrameSizeGroupID));
    ASSERT_EQ(FrameSizeLevel(*view), std::vector<std::uint32_t>{Orvo::kFrameSizeRowID});
    const auto row = FrameSizeRow(*view);
    ASSERT_TRUE(row);
    EXPECT_EQ(MemberIDs(*row), WidthAndHeight());
    ExpectTheLinkButtonWorks(*row);
    EXPECT_TRUE(mCaught.empty());
}

} // namespace
} // namespace ParamListTest
namespace ParamListTest {
namespace {

// The format answers the new width by building the group of width and height again, while the size is being made
// the source's: the rows and the link shown at the end are locked all the same.
TEST_F(ListRowsTest, AGroupBuiltAgainWhileTheSizeFollowsTheSourceStaysLocked)
{
    mFrameSizeInGroup = true;
    MakeModel();
    (*mModule)->ScriptChange(P::kVideoWidth, {.mChanged = {kFrameSizeGroup}});
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    const auto before = FrameSizeRow(*view);
    ASSERT_TRUE(FollowCroppedSource(100, 100));
    const auto row = FrameSizeRow(*view);
    ASSERT_TRUE(row);
    ASSERT_NE(row.Get(), before.Get()) << "the group was not built again";
    EXPECT_EQ(MemberIDs(*row), WidthAndHeight());
    EXPECT_EQ(Value<int>(P::kVideoWidth), 1720);
    EXPECT_TRUE(Row(*view, P::kVideoWidth)->IsDisabled());
    EXPECT_TRUE(Row(*view, P::kVideoHeight)->IsDisabled());
    EXPECT_FALSE(row->GetLinkButton().UI_IsEnabled());
    UITestSupport::Click(row->GetLinkButton());
    EXPECT_FALSE(mModel->GetWidthHeightConstraint());
    EXPECT_TRUE(mCaught.empty());
}

// Width or height hidden leaves the other as a plain row; shown again, the two are one frame-size row in its place.
TEST_F(ListRowsTest, AHiddenWidthOrHeightComesBackIntoTheFrameSizeRow)
{
    for (const bool inGroup : {false, true})
        for (const auto* hidden : {P::kVideoWidth, P::kVideoHeight}) {
            SCOPED_TRACE(testing::Message()
                         << (inGroup ? "in a group, " : "in the tab, ") << kescore::ToUTF8(hidden) << " hidden");
            mFrameSizeInGroup = inGroup;
            MakeModel();
            const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
            const auto level = FrameSizeLevel(*view);
            ASSERT_NE(std::find(level.begin(), level.end(), Orvo::kFrameSizeRowID), level.end());
            SetHidden(hidden, true);
            EXPECT_FALSE(HasRow(*view, hidden));
            const auto* other = hidden == P::kVideoWidth ? P::kVideoHeight : P::kVideoWidth;
            ASSERT_TRUE(HasRow(*view, other));
            EXPECT_FALSE(Row(*view, other)->IsDisabled());
            EXPECT_FALSE(FrameSizeRow(*view));
            SetHidden(hidden, false);
            const auto row = FrameSizeRow(*view);
            ASSERT_TRUE(row);
            EXPECT_EQ(MemberIDs(*row), WidthAndHeight());
            EXPECT_EQ(FrameSizeLevel(*view), level);
            ExpectTheLinkButtonWorks(*row);
            EXPECT_TRUE(mCaught.empty());
        }
}

} // namespace
} // namespace ParamListTest
