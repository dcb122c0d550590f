#include "PaneFixture.h"

#include "Messages.h"
#include "Vantry/StandardFilterSettings.h"
#include "kesui/ui/Application.h"
#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"
#include "parvel/DialogElements.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

#include <array>

using kesmediatypes::TickTime;
using kesui::ui::PointF;
using kesui::ui::RectF;
using OrvoUI::PreviewTab;

TEST_F(PaneTest, DraggingTheCropHandlesGivesTheEncoderThatCrop)
{
    ChooseTab(PreviewTab::kSourceTab);
    auto& source = *Tabs().GetSourceWindow();
    // The bottom-right corner inward by a quarter of the frame, the left edge inward by 100 source pixels.
    DragCropCorner({1920, 1080}, {1440, 810});
    ASSERT_TRUE(source.IsCropEnabled());
    EXPECT_TRUE(Filter()->GetCropEnabled());
    auto& preview = *source.GetPreviewWindow();
    const auto t = preview.GetFrameToView();
    const PointF left = t.Apply(PointF{0, 400});
    UITestSupport::Drag(preview, {left.x + 2, left.y}, t.Apply(PointF{100, 400}), 6);

    const RectF crop = source.GetCropRect();
    EXPECT_NEAR(crop.left, 100, 4);
    EXPECT_NEAR(crop.Right(), 1440, 4);
    EXPECT_NEAR(crop.Bottom(), 810, 4);
    std::int32_t l = -1, tp = -1, r = -1, b = -1;
    Filter()->GetCropRect(l, tp, r, b);
    EXPECT_EQ(l, std::int32_t(crop.left));
    EXPECT_EQ(tp, std::int32_t(crop.top));
    EXPECT_EQ(r, std::int32_t(1920 - crop.Right()));
    EXPECT_EQ(b, std::int32_t(1080 - crop.Bottom()));
    // The fields show the margins.
    EXPECT_EQ(source.GetNodeForID<kesui::controls::UI_HotTextNumber>("CropRight")->GetValue(), r);
}

TEST_F(PaneTest, DraggingThePlayheadMovesThePreviewAndTheModel)
{
    auto& timeline = *pane->GetTimeline();
    const RectF bounds = timeline.UI_GetBoundsF();
    // From the thumb at the start to the middle of the slider.
    UITestSupport::Drag(timeline, {5, bounds.height / 2}, {bounds.width / 2, bounds.height / 2}, 8);
    const TickTime shown = pane->GetCurrentTime();
    EXPECT_GT(shown.GetSeconds(), 3.5);
    EXPECT_LT(shown.GetSeconds(), 6.5);
    TickTime kept;
    model->GetSourcePreviewTime(0, kept);
    EXPECT_EQ(kept, shown);
    EXPECT_FALSE(pane->GetRequestGate().IsInFlight());
    // The playhead's marker is drawn where the thumb now is, and nothing is left at the start.
    const QImage shot = timeline.GetPeer()->grab().toImage();
    const auto bluish = [&](float inX) {
        for (int y = 1; y < 12; ++y) {
            const QColor c = shot.pixelColor(int(inX), y);
            if (c.blue() > 200 && c.red() < 120) return true;
        }
        return false;
    };
    const RectF thumb = timeline.GetThumbRect();
    EXPECT_GT(thumb.left, bounds.width / 3);
    EXPECT_TRUE(bluish(thumb.left + thumb.width / 2));
    EXPECT_FALSE(bluish(10));
}

TEST_F(PaneTest, DraggingARangeHandleSetsExactlyThatRange)
{
    DragRangeHandles(0.25f, 0.75f);
    auto& timeline = *pane->GetTimeline();

    std::uint32_t option = 0;
    TickTime in, out;
    model->GetExportRange(0, option, in, out);
    EXPECT_EQ(option, Orvo::Transcoder::kRange_Custom);
    EXPECT_NEAR(in.GetSeconds(), 2.5, 0.1);
    EXPECT_NEAR(out.GetSeconds(), 7.5, 0.1);
    TickTime shownIn, shownOut;
    timeline.GetWorkArea(shownIn, shownOut);
    EXPECT_EQ(shownIn, in);
    EXPECT_EQ(shownOut, out);
    TickTime encoderIn, encoderOut;
    model->GetEncoder()->GetExportRange(encoderIn, encoderOut);
    EXPECT_EQ(encoderIn, in);
    EXPECT_EQ(encoderOut, out);
}

TEST_F(PaneTest, ScrubbingLivesOnAfterATimeThatRequestedNothing)
{
    ASSERT_TRUE(model->GetExportVideo());
    // Previews are impossible for a moment (compact layout): the time is taken, but no frame is asked for.
    model->SetModeFlags(Orvo::kDialogMode_Compact);
    TickTime first = TickTime::FromSeconds(2);
    pane->SetPreviewTime(first);
    EXPECT_FALSE(pane->GetRequestGate().IsInFlight());
    model->SetModeFlags(0);
    TickTime second = TickTime::FromSeconds(4);
    pane->SetPreviewTime(second);
    EXPECT_EQ(pane->GetCurrentTime(), second);
    EXPECT_FALSE(pane->GetRequestGate().IsInFlight());
}

// Before the first source there is no encoder and nothing to show: a time typed in the bar, the step keys and a
// click on the timeline ask for no frame, leave the gate open for the source to come, and raise no error.
TEST_F(PaneTest, BeforeTheSourceTheTimeControlsAskForNothing)
{
    auto bare = TestSupport::MakeModel(module->GetModule());
    auto empty = kesui::ui::MakeNode<OrvoUI::AdvancedSettingsPaneView>(root.get(), bare, false);
    root->ChildPushBack(empty);
    empty->InitUI();
    empty->UI_SetLocalRectF({0, 0, 900, 700});
    auto& field = empty->GetTimeCodeBar()->GetTimecodeCtrl();
    UITestSupport::Click(field);
    ASSERT_TRUE(field.IsEditingInPlace());
    UITestSupport::Type(*field.GetInPlaceEditor(), "00:00:01:00");
    UITestSupport::Key(*field.GetInPlaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(empty->GetRequestGate().IsInFlight());
    empty->UI_GainKeyboardFocus();
    for (const auto key : {Qt::Key_End, Qt::Key_Left, Qt::Key_Home})
        UITestSupport::Key(*empty, key);
    auto& timeline = *empty->GetTimeline();
    const auto track = timeline.GetTrackRect();
    UITestSupport::Click(timeline, {{track.left + track.width * 0.5f, track.top + 7}});
    TestSupport::RunPostedWork();
    EXPECT_FALSE(empty->GetRequestGate().IsInFlight());
    EXPECT_THAT(mCaught, testing::IsEmpty());
    mCaught.clear();
    root->ChildRemove(empty.get());
}

TEST_F(PaneTest, WithoutASourceThePaneSaysSoAndADefaultOutOfRangeMeansTheFirst)
{
    model->SetDefaultSource(7);
    root->ChildRemove(pane.get());
    MakePane();
    EXPECT_EQ(model->GetCurrentSourceIndex(), 0);
    EXPECT_TRUE(Tabs().UI_IsShown());

    auto bare = TestSupport::MakeModel(module->GetModule());
    auto empty = kesui::ui::MakeNode<OrvoUI::AdvancedSettingsPaneView>(root.get(), bare, false);
    root->ChildPushBack(empty);
    empty->InitUI();
    EXPECT_FALSE(empty->GetPreviewTab()->UI_IsShown());
    root->ChildRemove(empty.get());
}

TEST_F(PaneTest, TheOutputTabShowsTheOutputRenderersFrameInEachScalingMode)
{
    ChooseTab(PreviewTab::kOutputTab);
    auto& output = *Tabs().GetOutputWindow();
    for (int index = 0; index < 5; ++index) {
        output.GetScalingPopup().SetValue(index);
        Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SettingsChanged());
        const std::uint32_t mode = OrvoUI::OrvoOutputWindow::ModeForIndex(output.GetScalingPopup().GetValue());
        EXPECT_EQ(Filter()->GetScalingMode(), mode);
        // The frame the renderer makes now, turned upright, is what the tab holds.
        const auto renderer = model->GetEncoder()->GetOutputRenderer();
        Tov::InterfaceRef<Corv::IVideoFrame> expected;
        renderer->RequestFrame(
            pane->GetCurrentTime(),
            [&](const TickTime&, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame) { expected = inFrame; }, false);
        ASSERT_TRUE(expected);
        const auto bounds = expected->GetBounds();
        auto& window = *output.GetPreviewWindow();
        // The window copies the frame on a worker.
        ASSERT_TRUE(TestSupport::RunPostedWorkUntil([&] { return window.IsPictureReady(); }));
        ASSERT_EQ(window.GetFrameSize().width, float(bounds.right - bounds.left));
        EXPECT_EQ(RowsUnlikeTheFrame(window, expected), 0u) << "mode " << mode;
    }
}

/// Black borders need a crop: without one the item is greyed and neither the pointer nor the keys choose it, and
/// turning crop off takes back a choice of it.
TEST_F(PaneTest, BlackBordersAreGreyedWhileCropIsOff)
{
    ChooseTab(PreviewTab::kOutputTab);
    auto& popup = Tabs().GetOutputWindow()->GetScalingPopup();
    constexpr int kBorders = 3, kStretch = 2, kFollowSource = 4;
    EXPECT_FALSE(popup.IsItemEnabled(kBorders));
    EXPECT_TRUE(popup.IsItemEnabled(kFollowSource));
    UITestSupport::ClickListItem(popup, kBorders);
    EXPECT_EQ(popup.GetValue(), 0);
    UITestSupport::ClickListItem(popup, kStretch);
    EXPECT_EQ(Filter()->GetScalingMode(), Vantry::kScalingMode_StretchToFill);
    UITestSupport::Key(popup, Qt::Key_Down);
    EXPECT_EQ(popup.GetValue(), kFollowSource);
    UITestSupport::Key(popup, Qt::Key_Up);
    EXPECT_EQ(popup.GetValue(), kStretch);
    EXPECT_EQ(Filter()->GetScalingMode(), Vantry::kScalingMode_StretchToFill);

    const auto toggleCrop = [&] {
        ChooseTab(PreviewTab::kSourceTab);
        UITestSupport::Click(*Tabs().GetSourceWindow()->FindNodeByID("CropToggle"));
        ChooseTab(PreviewTab::kOutputTab);
    };
    toggleCrop();
    ASSERT_TRUE(Filter()->GetCropEnabled());
    EXPECT_TRUE(popup.IsItemEnabled(kBorders));
    UITestSupport::ClickListItem(popup, kBorders);
    EXPECT_EQ(Filter()->GetScalingMode(), Vantry::kScalingMode_ScaleToFitWithBlackBorders);
    toggleCrop();
    EXPECT_FALSE(popup.IsItemEnabled(kBorders));
    EXPECT_EQ(popup.GetValue(), 0);
    EXPECT_EQ(Filter()->GetScalingMode(), Vantry::kScalingMode_ScaleToFit);
}

/// An MPEG-2 writer keeps its own frame size: the output size cannot follow the source.
struct MpegTwoPaneTest : PaneTest {
    TestSupport::ScriptedModuleOptions ModuleOptions() const override
    {
        return {.mClassID = Tov::FourCC("MYGS"), .mFileType = Tov::FourCC("mpg2")};
    }
};

TEST_F(MpegTwoPaneTest, ChangeOutputSizeIsGreyedAndAStoredChoiceOfItShowsScaleToFit)
{
    ChooseTab(PreviewTab::kOutputTab);
    auto& popup = Tabs().GetOutputWindow()->GetScalingPopup();
    constexpr int kFollowSource = 4, kStretch = 2;
    EXPECT_FALSE(popup.IsItemEnabled(kFollowSource));
    UITestSupport::ClickListItem(popup, kFollowSource);
    EXPECT_EQ(popup.GetValue(), 0);
    UITestSupport::ClickListItem(popup, kStretch);
    ASSERT_EQ(popup.GetValue(), kStretch);
    // Both items below are greyed.
    UITestSupport::Key(popup, Qt::Key_Down);
    EXPECT_EQ(popup.GetValue(), kStretch);

    Filter()->SetScalingMode(Vantry::kScalingMode_ChangeOutputSizeToMatchSource);
    Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SelectedNewFormat(model->GetExporterModule()));
    EXPECT_EQ(popup.GetValue(), 0);
}

TEST_F(PaneTest, KeysStepTheTimeAndSetTheRange)
{
    pane->UI_GainKeyboardFocus();
    UITestSupport::Key(*pane, Qt::Key_End);
    const TickTime end = pane->GetCurrentTime();
    EXPECT_GT(end.GetSeconds(), 9.9);
    UITestSupport::Key(*pane, Qt::Key_Right); // at the end it stays there
    EXPECT_EQ(pane->GetCurrentTime(), end);
    UITestSupport::Key(*pane, Qt::Key_Home);
    EXPECT_EQ(pane->GetCurrentTime(), TickTime());
    UITestSupport::Key(*pane, Qt::Key_Left); // nor below 0
    EXPECT_EQ(pane->GetCurrentTime(), TickTime());
    for (int i = 0; i < 30; ++i)
        UITestSupport::Key(*pane, Qt::Key_Right);
    const TickTime thirty = pane->GetCurrentTime();
    EXPECT_NEAR(thirty.GetSeconds(), 1.001, 0.001);

    UITestSupport::Key(*pane, Qt::Key_I);
    std::uint32_t option = 0;
    TickTime in, out;
    model->GetExportRange(0, option, in, out);
    EXPECT_EQ(option, Orvo::Transcoder::kRange_Custom);
    EXPECT_EQ(in, thirty);
    // An out point at or before the in point changes nothing.
    UITestSupport::Key(*pane, Qt::Key_Home);
    UITestSupport::Key(*pane, Qt::Key_O);
    TickTime in2, out2;
    model->GetExportRange(0, option, in2, out2);
    EXPECT_EQ(in2, in);
    EXPECT_EQ(out2, out);
    // Ctrl and = zooms in one step from Fit, to 150 %.
    UITestSupport::Key(*pane, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(pane->GetTimeCodeBar()->GetZoomIndex(), 4u);
}

// Arrow keys typed on the focused timeline step the preview by exactly one frame each, on a short clip and on one
// far longer than the slider has positions.
TEST_F(PaneTest, ArrowKeysOnTheTimelineStepOneFrameEach)
{
    for (const double seconds : {10.0, 2 * 3600.0}) {
        SCOPED_TRACE(seconds);
        root->ChildRemove(pane.get());
        model = TestSupport::MakeModel(module->GetModule());
        TestSupport::AddTestSource(*model, TickTime::FromSeconds(seconds));
        MakePane();
        auto& timeline = *pane->GetTimeline();
        timeline.UI_GainKeyboardFocus();
        for (int i = 0; i < 50; ++i)
            UITestSupport::Key(timeline, Qt::Key_Right);
        EXPECT_NEAR(pane->GetCurrentTime().GetSeconds(), 50 / 29.97, 0.0005);
        EXPECT_EQ(timeline.GetValue(), 50.0);
        for (int i = 0; i < 20; ++i)
            UITestSupport::Key(timeline, Qt::Key_Left);
        EXPECT_NEAR(pane->GetCurrentTime().GetSeconds(), 30 / 29.97, 0.0005);
        EXPECT_EQ(timeline.GetValue(), 30.0);
        // Up and Down do nothing on the timeline.
        UITestSupport::Key(timeline, Qt::Key_Up);
        UITestSupport::Key(timeline, Qt::Key_Down);
        EXPECT_EQ(timeline.GetValue(), 30.0);
    }
}

// A click on the bar puts the playhead under the pointer, on a whole frame, and a drag from there follows it.
TEST_F(PaneTest, AClickOnTheTimelineMovesThePlayheadThere)
{
    auto& timeline = *pane->GetTimeline();
    const auto track = timeline.GetTrackRect();
    const float y = track.top + 7;
    UITestSupport::Click(timeline, {{track.left + track.width * 0.75f, y}});
    TestSupport::RunPostedWork();
    EXPECT_NEAR(pane->GetCurrentTime().GetSeconds(), 7.5, 0.2);
    EXPECT_EQ(timeline.GetValue(), std::round(timeline.GetValue()));
    UITestSupport::Drag(timeline, {track.left + track.width * 0.25f, y}, {track.left + track.width * 0.5f, y}, 4);
    TestSupport::RunPostedWork();
    EXPECT_NEAR(pane->GetCurrentTime().GetSeconds(), 5.0, 0.2);
}

TEST_F(PaneTest, ANarrowCropStripDropsTheUnitsFirstThenTheLabelsFromTheRight)
{
    auto& source = *Tabs().GetSourceWindow();
    const auto fieldLeft = [&](const char* inID) {
        return source.GetNodeForID<kesui::controls::UI_HotTextNumber>(inID)->UI_GetLocalRectF().left;
    };
    const auto popupLeft = [&] {
        for (std::size_t i = 0; i < source.GetChildCount(); ++i)
            if (auto* popup = dynamic_cast<kesui::controls::UI_Popup*>(source.GetChild(i)))
                return popup->UI_GetLocalRectF().left;
        return -1.0f;
    };
    const float minimum = source.GetMinimumWidth();
    // Wide: the labels and the units take room between the fields and before the popup.
    source.UI_SetLocalRectF({0, 0, 1400, 600});
    const float wideGap = fieldLeft("CropTop") - fieldLeft("CropLeft");
    EXPECT_GT(fieldLeft("CropLeft"), 47);
    EXPECT_GT(popupLeft(), fieldLeft("CropBottom") + 28 + 21 + 20);
    // And they are drawn there: the unit after the last field and "Crop Proportions:" before the popup.
    const QImage strip = source.GetPeer()->grab().toImage();
    const auto inked = [&](float inFrom, float inTo) {
        const int background = qGray(strip.pixel(5, 12));
        for (int x = int(inFrom); x < int(inTo); ++x)
            for (int y = 5; y < 22; ++y)
                if (qGray(strip.pixel(x, y)) > background + 60) return true;
        return false;
    };
    EXPECT_TRUE(inked(fieldLeft("CropBottom") + 28, fieldLeft("CropBottom") + 28 + 12));
    EXPECT_TRUE(inked(popupLeft() - 60, popupLeft() - 5));
    EXPECT_TRUE(inked(fieldLeft("CropTop") - 15, fieldLeft("CropTop")));
    // A little wider than the minimum: the field labels are back, the units not yet.
    source.UI_SetLocalRectF({0, 0, minimum + 150, 600});
    const float labelGap = fieldLeft("CropTop") - fieldLeft("CropLeft");
    EXPECT_GT(fieldLeft("CropLeft"), 47);
    EXPECT_GT(labelGap, 28);
    EXPECT_LT(labelGap, wideGap);
    // At the minimum width no text takes room: the fields follow each other and the popup follows them.
    source.UI_SetLocalRectF({0, 0, minimum, 600});
    const float left[] = {47, 75, 103, 131};
    const char* const ids[] = {"CropLeft", "CropTop", "CropRight", "CropBottom"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fieldLeft(ids[i]), left[i]) << ids[i];
    EXPECT_EQ(popupLeft(), 131 + 28 + 21);
}

TEST_F(PaneTest, TheHostStepsZoomAndTimeOnTheProcessWideStations)
{
    using OrvoUI::AdvancedSettingsPaneView;
    const Tov::StationID zoom = AdvancedSettingsPaneView::GetZoomStation();
    const Tov::StationID timeline = AdvancedSettingsPaneView::GetTimelineStation();
    EXPECT_NE(zoom, timeline);
    EXPECT_NE(zoom, model->GetStationID());
    Tov::StationUtils::BroadcastMessage(timeline, OrvoUI::TimelineCurPosChange(3));
    const TickTime end = pane->GetCurrentTime();
    EXPECT_GT(end.GetSeconds(), 9.9);
    Tov::StationUtils::BroadcastMessage(timeline, OrvoUI::TimelineCurPosChange(0));
    EXPECT_LT(pane->GetCurrentTime(), end);
    Tov::StationUtils::BroadcastMessage(zoom, OrvoUI::ZoomPreviewChange(0));
    EXPECT_EQ(pane->GetTimeCodeBar()->GetZoomIndex(), 4u);

    // A later pane hears on the same stations, starting from the zoom the first one kept.
    root->ChildRemove(pane.get());
    pane.reset();
    MakePane();
    EXPECT_EQ(AdvancedSettingsPaneView::GetZoomStation(), zoom);
    EXPECT_EQ(pane->GetTimeCodeBar()->GetZoomIndex(), 4u);
    Tov::StationUtils::BroadcastMessage(zoom, OrvoUI::ZoomPreviewChange(1));
    EXPECT_EQ(pane->GetTimeCodeBar()->GetZoomIndex(), 5u);
}

TEST_F(PaneTest, ATimeTypedInTheBarMovesThePlayheadAndABadOneDoesNot)
{
    auto& field = pane->GetTimeCodeBar()->GetTimecodeCtrl();
    const auto type = [&](const QString& inText) {
        UITestSupport::Click(field);
        ASSERT_TRUE(field.IsEditingInPlace());
        auto& editor = *field.GetInPlaceEditor();
        UITestSupport::Type(editor, inText);
        UITestSupport::Key(editor, Qt::Key_Return);
    };
    type("00:00:05:00");
    const TickTime five = pane->GetCurrentTime();
    EXPECT_NEAR(five.GetSeconds(), 5.005, 0.001);
    EXPECT_EQ(pane->GetTimeline()->GetTime(), five);
    TickTime kept;
    model->GetSourcePreviewTime(0, kept);
    EXPECT_EQ(kept, five);
    const std::u16string shown = field.GetText();
    type("later");
    EXPECT_EQ(pane->GetCurrentTime(), five);
    EXPECT_EQ(field.GetText(), shown);
}

TEST_F(PaneTest, ACropDragEndsInStepWithTheEncoderReleasedOrCancelled)
{
    ChooseTab(PreviewTab::kSourceTab);
    auto& source = *Tabs().GetSourceWindow();
    UITestSupport::Click(*source.FindNodeByID("CropToggle"));
    auto& preview = *source.GetPreviewWindow();
    QWidget* const peer = preview.GetPeer();
    const auto t = preview.GetFrameToView();
    const auto corner = t.Apply(PointF{1920, 1080});
    const auto to = t.Apply(PointF{1200, 700});
    UITestSupport::Press(preview, {corner.x - 2, corner.y - 2});
    for (int i = 1; i <= 4; ++i) {
        const QPoint at(int(corner.x + (to.x - corner.x) * i / 4), int(corner.y + (to.y - corner.y) * i / 4));
        QMouseEvent move(QEvent::MouseMove, at, peer->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(peer, &move);
    }
    // Escape cancels the drag; the crop it shows is the crop the encoder has.
    UITestSupport::Key(preview, Qt::Key_Escape);
    const RectF crop = source.GetCropRect();
    EXPECT_NEAR(crop.Right(), 1200, 8);
    std::int32_t l = -1, tp = -1, r = -1, b = -1;
    Filter()->GetCropRect(l, tp, r, b);
    EXPECT_EQ(r, std::int32_t(1920 - crop.Right()));
    EXPECT_EQ(b, std::int32_t(1080 - crop.Bottom()));
    EXPECT_FALSE(preview.IsSizeLabelShown());

    // After a move ends, the hand is open again.
    const auto inside = t.Apply(PointF{600, 350});
    UITestSupport::Drag(preview, inside, {inside.x + 30, inside.y + 20}, 4);
    EXPECT_GT(source.GetCropRect().left, 0);
    EXPECT_EQ(kesui::ui::UI_NodeManager::Get().GetResourceManager().GetDisplayedCursor(), kesui::ui::kCursor_OpenHand);
}

// A ratio chosen in Crop Proportions fits the rectangle into the frame: on a 1920 x 1080 source 16:9 is the whole
// frame, with no margin below zero for the encoder.
TEST_F(PaneTest, ALockedRatioKeepsTheCropInsideTheFrame)
{
    ChooseTab(PreviewTab::kSourceTab);
    auto& source = *Tabs().GetSourceWindow();
    UITestSupport::Click(*source.FindNodeByID("CropToggle"));
    kesui::controls::UI_Popup* ratios = nullptr;
    for (std::size_t i = 0; i < source.GetChildCount() && !ratios; ++i)
        ratios = dynamic_cast<kesui::controls::UI_Popup*>(source.GetChild(i));
    ASSERT_NE(ratios, nullptr);
    constexpr int kSixteenByNine = 8;
    UITestSupport::ClickListItem(*ratios, kSixteenByNine);
    ASSERT_EQ(source.GetPreviewWindow()->GetCropRatio(), (OrvoUI::CropGeometry::Ratio{16, 9}));

    EXPECT_EQ(source.GetCropRect(), (RectF{0, 0, 1920, 1080}));
    EXPECT_EQ(source.GetPreviewWindow()->GetCropSizeLabel(), u"1920 x 1080 pixels");
    for (const char* id : {"CropLeft", "CropTop", "CropRight", "CropBottom"})
        EXPECT_EQ(source.GetNodeForID<kesui::controls::UI_HotTextNumber>(id)->GetValue(), 0) << id;
    std::int32_t l = -1, t = -1, r = -1, b = -1;
    Filter()->GetCropRect(l, t, r, b);
    EXPECT_EQ((std::array{l, t, r, b}), (std::array{0, 0, 0, 0}));
}

// A ratio chosen over a crop typed in the fields is fitted once, and the rectangle drawn is the one the fields show
// and the encoder cuts: a fit done twice lands a pixel apart here.
TEST_F(PaneTest, ARatioChosenOverATypedCropDrawsWhatTheFieldsShow)
{
    ChooseTab(PreviewTab::kSourceTab);
    auto& source = *Tabs().GetSourceWindow();
    UITestSupport::Click(*source.FindNodeByID("CropToggle"));
    auto& left = *source.GetNodeForID<kesui::controls::UI_HotTextNumber>("CropLeft");
    UITestSupport::Click(left);
    QWidget* const editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    kesui::ui::ProcessPendingEvents();
    ASSERT_EQ(source.GetCropRect(), (RectF{2, 0, 1918, 1080}));
    kesui::controls::UI_Popup* ratios = nullptr;
    for (std::size_t i = 0; i < source.GetChildCount() && !ratios; ++i)
        ratios = dynamic_cast<kesui::controls::UI_Popup*>(source.GetChild(i));
    ASSERT_NE(ratios, nullptr);
    // From the keyboard in the open list, which chooses only the entry that Return takes.
    auto* const combo = qobject_cast<QComboBox*>(ratios->GetPeer());
    ASSERT_NE(combo, nullptr);
    ratios->UI_GainKeyboardFocus();
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* const list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    constexpr int kSixteenByNine = 8;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < kSixteenByNine; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    kesui::ui::ProcessPendingEvents();
    ASSERT_EQ(source.GetPreviewWindow()->GetCropRatio(), (OrvoUI::CropGeometry::Ratio{16, 9}));

    const RectF kept = source.GetCropRect();
    EXPECT_EQ(kept, (RectF{1, 0, 1918, 1079}));
    EXPECT_EQ(source.GetPreviewWindow()->GetCropRect(), kept);
    std::array<std::int32_t, 4> fields{};
    for (std::size_t i = 0; const char* id : {"CropLeft", "CropTop", "CropRight", "CropBottom"})
        fields[i++] = std::int32_t(source.GetNodeForID<kesui::controls::UI_HotTextNumber>(id)->GetValue());
    std::array<std::int32_t, 4> cut{-1, -1, -1, -1};
    Filter()->GetCropRect(cut[0], cut[1], cut[2], cut[3]);
    EXPECT_EQ(fields, (std::array<std::int32_t, 4>{1, 0, 1, 1}));
    EXPECT_EQ(cut, fields);
}

// A size change while the pane is hidden is laid out when it shows again.
TEST_F(PaneTest, ASizeChangedWhileHiddenIsLaidOutOnShowing)
{
    pane->UI_Hide();
    pane->UI_SetLocalRectF({0, 0, 700, 600});
    EXPECT_EQ(Tabs().UI_GetLocalRectF().width, 900);
    pane->UI_Show();
    EXPECT_EQ(Tabs().UI_GetLocalRectF(), (RectF{0, 0, 700, 600 - 92}));
    EXPECT_EQ(pane->GetTimeCodeBar()->UI_GetLocalRectF(), (RectF{0, 600 - 83, 700, 22}));
    EXPECT_EQ(pane->GetTimeline()->UI_GetLocalRectF(), (RectF{4, 600 - 58, 692, 31}));
}

// Tabs hidden while previews were impossible come back with the source's own frame, not the one they were made
// with.
TEST_F(PaneTest, TabsThatComeBackTakeTheSourcesFrame)
{
    root->ChildRemove(pane.get());
    model->SetModeFlags(Orvo::kDialogMode_Compact);
    MakePane();
    ASSERT_FALSE(Tabs().UI_IsShown());
    model->SetModeFlags(0);
    Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::PreviewSettingsUpdated());
    ASSERT_TRUE(Tabs().UI_IsShown());
    auto& source = *Tabs().GetSourceWindow();
    EXPECT_EQ(source.GetPreviewWindow()->GetFrameSize(), (kesui::ui::SizeF{1920, 1080}));
    EXPECT_EQ(source.GetCropRect(), (RectF{0, 0, 1920, 1080}));
    EXPECT_EQ(source.GetPreviewWindow()->GetPixelAspect().numerator, 1u);
}

// The host's zoom steps: from 800 % only direction 1 zooms out; from anywhere else every nonzero direction does.
TEST_F(PaneTest, FromEightHundredPercentOnlyDirectionOneZoomsOut)
{
    pane->UI_GainKeyboardFocus();
    for (int i = 0; i < 4; ++i)
        UITestSupport::Key(*pane, Qt::Key_Equal, Qt::ControlModifier);
    auto& bar = *pane->GetTimeCodeBar();
    ASSERT_EQ(bar.GetZoomIndex(), 1u);
    const Tov::StationID zoom = OrvoUI::AdvancedSettingsPaneView::GetZoomStation();
    struct Step {
        std::uint32_t direction, zoom;
    };
    for (const Step& step : {Step{2, 1}, Step{7, 1}, Step{0, 1}, Step{1, 2}, Step{2, 3}, Step{7, 4}, Step{0, 3}}) {
        Tov::StationUtils::BroadcastMessage(zoom, OrvoUI::ZoomPreviewChange(step.direction));
        EXPECT_EQ(bar.GetZoomIndex(), step.zoom) << "direction " << step.direction;
    }
    EXPECT_EQ(Tabs().GetOutputWindow()->GetZoomIndex(), 3u);
}

// Export Video off and on again is no new source: the crop and its rectangle stay, and so does what the encoder
// writes.
TEST_F(PaneTest, TurningVideoOffAndOnKeepsTheCrop)
{
    ChooseTab(PreviewTab::kSourceTab);
    auto& source = *Tabs().GetSourceWindow();
    DragCropCorner({1920, 1080}, {1440, 810});
    const RectF crop = source.GetCropRect();
    ASSERT_NE(crop, (RectF{0, 0, 1920, 1080}));
    for (const bool on : {false, true})
        ASSERT_EQ(model->SetExportVideo(on), 0);
    Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SettingsChanged());
    EXPECT_TRUE(source.IsCropEnabled());
    EXPECT_EQ(source.GetCropRect(), crop);
    EXPECT_EQ(source.GetNodeForID<kesui::controls::UI_HotTextNumber>("CropBottom")->GetValue(), 1080 - crop.Bottom());
    EXPECT_TRUE(Filter()->GetCropEnabled());
    std::int32_t l = -1, t = -1, r = -1, b = -1;
    Filter()->GetCropRect(l, t, r, b);
    EXPECT_EQ(b, std::int32_t(1080 - crop.Bottom()));
}

// Where a settings change keeps the preset, the encoder alone holds the crop and scaling the user chose: a pane
// made again over the same model shows them, and the next change does not take them back.
TEST_F(PaneTest, APaneMadeAgainShowsTheEncodersCropAlsoWhereChangesKeepThePreset)
{
    for (const std::uint32_t mode : {0u, Orvo::kDialogMode_NoPresets}) {
        SCOPED_TRACE(mode);
        model->SetModeFlags(mode);
        ChooseTab(PreviewTab::kSourceTab);
        DragCropCorner({1920, 1080}, {1440, 810});
        const RectF crop = Tabs().GetSourceWindow()->GetCropRect();
        ChooseTab(PreviewTab::kOutputTab);
        UITestSupport::ClickListItem(Tabs().GetOutputWindow()->GetScalingPopup(), 2);
        ASSERT_EQ(Filter()->GetScalingMode(), Vantry::kScalingMode_StretchToFill);
        root->ChildRemove(pane.get());
        MakePane();
        auto& source = *Tabs().GetSourceWindow();
        EXPECT_TRUE(source.IsCropEnabled());
        EXPECT_EQ(source.GetCropRect(), crop);
        EXPECT_EQ(Tabs().GetOutputWindow()->GetScalingMode(), Vantry::kScalingMode_StretchToFill);
        Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SettingsChanged());
        EXPECT_TRUE(Filter()->GetCropEnabled());
        EXPECT_EQ(Filter()->GetScalingMode(), Vantry::kScalingMode_StretchToFill);
        // The next round starts from the whole frame.
        source.SetCropEnabled(false, true);
    }
}

// Settings read again while the pane shows no preview (Export Video off, the compact layout) may bring another crop:
// once the preview is back, the Source tab shows the encoder's, and the next change keeps it.
TEST_F(PaneTest, SettingsReadAgainWithoutAPreviewBringTheEncodersCrop)
{
    struct Pause {
        const char* name;
        std::function<void(bool)> set;
    };
    const Pause pauses[] = {
        {"video off", [&](bool inOff) { ASSERT_EQ(model->SetExportVideo(!inOff), 0); }},
        {"compact", [&](bool inOff) { model->SetModeFlags(inOff ? Orvo::kDialogMode_Compact : 0); }},
    };
    for (const Pause& pause : pauses) {
        SCOPED_TRACE(pause.name);
        ChooseTab(PreviewTab::kSourceTab);
        auto& source = *Tabs().GetSourceWindow();
        DragCropCorner({1920, 1080}, {1440, 810});
        ASSERT_TRUE(Filter()->GetCropEnabled());
        pause.set(true);
        Filter()->SetCropEnabled(false);
        Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::PropertyVaultRefreshed());
        pause.set(false);
        Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::MediaAdded(Orvo::kMediaType_Video));
        EXPECT_FALSE(source.IsCropEnabled());
        Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SettingsChanged());
        EXPECT_FALSE(Filter()->GetCropEnabled());
    }
}

// A format that exports no picture has no crop to show: the hidden Source tab keeps what it had, and a format with
// video brings its encoder's crop back into the tab, which the next change leaves as it is.
TEST_F(PaneTest, AFormatWithoutVideoAndBackShowsTheNewEncodersCrop)
{
    TestSupport::ScriptedModuleOptions options;
    options.mName = u"Sound";
    options.mClassID = 0x534E4421;  // 'SND!'
    options.mFileType = 0x534E4421; // 'SND!'
    options.mFileExtension = u"snd";
    options.mHasVideo = false;
    options.mWithPreviews = false;
    TestSupport::ScopedScriptedModule sound(options);
    ChooseTab(PreviewTab::kSourceTab);
    auto& source = *Tabs().GetSourceWindow();
    DragCropCorner({1920, 1080}, {1440, 810});
    ASSERT_TRUE(Filter()->GetCropEnabled());
    ASSERT_EQ(model->SelectFormat(sound.GetModule()), 0);
    ASSERT_FALSE(Tabs().UI_IsShown());
    ASSERT_FALSE(model->GetEncoder()->GetSourceRenderer());
    ASSERT_EQ(model->SelectFormat(module->GetModule()), 0);
    ASSERT_TRUE(Tabs().UI_IsShown());
    ASSERT_FALSE(Filter()->GetCropEnabled());
    EXPECT_FALSE(source.IsCropEnabled());
    EXPECT_EQ(source.GetCropRect(), (RectF{0, 0, 1920, 1080}));
    Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SettingsChanged());
    EXPECT_FALSE(Filter()->GetCropEnabled());
}

// Taking the lock off the crop proportions moves no crop the encoder has not been told of: after a locked fit the
// crop stays the one the fields show, and a crop too narrow to keep is widened for the encoder too.
TEST_F(PaneTest, NoRatioLeavesTheCropWhereTheEncoderHasIt)
{
    ChooseTab(PreviewTab::kSourceTab);
    auto& source = *Tabs().GetSourceWindow();
    kesui::controls::UI_Popup* ratios = nullptr;
    for (std::size_t i = 0; i < source.GetChildCount() && !ratios; ++i)
        ratios = dynamic_cast<kesui::controls::UI_Popup*>(source.GetChild(i));
    ASSERT_NE(ratios, nullptr);
    constexpr int kNineByEleven = 2, kSixteenByTen = 9, kNone = 10;
    const auto type = [&](const char* inID, int inValue) {
        UITestSupport::Click(*source.FindNodeByID(inID));
        QWidget* const editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::number(inValue));
        QTest::keyClick(editor, Qt::Key_Return);
    };
    const auto shown = [&] {
        std::array<std::int32_t, 4> fields{};
        std::size_t i = 0;
        for (const char* id : {"CropLeft", "CropTop", "CropRight", "CropBottom"})
            fields[i++] = std::int32_t(source.GetNodeForID<kesui::controls::UI_HotTextNumber>(id)->GetValue());
        return fields;
    };
    const auto cut = [&] {
        std::array<std::int32_t, 4> margins{};
        Filter()->GetCropRect(margins[0], margins[1], margins[2], margins[3]);
        return margins;
    };

    // Two fits in a row, then no lock.
    UITestSupport::Click(*source.FindNodeByID("CropToggle"));
    for (const char* id : {"CropLeft", "CropRight"})
        type(id, 589);
    for (const char* id : {"CropTop", "CropBottom"})
        type(id, 87);
    for (const int item : {kNineByEleven, kSixteenByTen}) {
        UITestSupport::ClickListItem(*ratios, item);
        ASSERT_EQ(shown(), cut()) << item;
    }
    const auto fitted = source.GetCropRect();
    UITestSupport::ClickListItem(*ratios, kNone);
    EXPECT_EQ(source.GetCropRect(), fitted);
    EXPECT_EQ(shown(), cut());
    EXPECT_EQ(source.GetPreviewWindow()->GetCropRect(), fitted);

    // Locked again, the encoder's crop comes back leaving 20 pixels of width, less than a crop keeps.
    UITestSupport::ClickListItem(*ratios, kSixteenByTen);
    Filter()->SetCropRect(0, 0, 1900, 0);
    Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::PropertyVaultRefreshed());
    ASSERT_EQ(source.GetCropRect().width, 20);
    UITestSupport::ClickListItem(*ratios, kNone);
    EXPECT_EQ(source.GetCropRect().width, 40);
    EXPECT_EQ(shown(), cut());
}

// Export Video off while a frame is still being copied for the screen, and on again: the copy made for the old
// picture is dropped, and the picture comes back at the frame's size.
TEST_F(PaneTest, AFrameStillBeingCopiedWhenTheVideoGoesOffIsDropped)
{
    for (const std::int32_t tab : {PreviewTab::kSourceTab, PreviewTab::kOutputTab}) {
        SCOPED_TRACE(tab);
        ChooseTab(tab);
        for (int round = 0; round < 5; ++round)
            for (const bool on : {false, true}) {
                ASSERT_EQ(model->SetExportVideo(on), 0);
                Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SettingsChanged());
                kesui::ui::ProcessPendingEvents();
            }
    }
    auto& picture = *Tabs().GetSourceWindow()->GetPreviewWindow();
    EXPECT_EQ(picture.GetFrameSize(), (kesui::ui::SizeF{1920, 1080}));
    EXPECT_EQ(picture.GetBufferSize(), std::size_t(1920 * 1080 * 4));
}
