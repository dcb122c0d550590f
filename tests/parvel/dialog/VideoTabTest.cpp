#include "MediaSupport.h"
#include "ModelSupport.h"
#include "UITestSupport.h"

#include "ConstrainedGroupPropertyItem.h"
#include "Messages.h"
#include "ParamUtils.h"
#include "VideoParamsView.h"
#include "WidgetPropertyItem.h"
#include "parvel/IOrvoNumericPropertyWidgets.h"

#include "OrvoFFmpeg/MediaPlatform.h"
#include "Vantry/StandardFilterSettings.h"
#include "Vantry/VantryHost.h"
#include "kescore/String.h"
#include "kesui/ui/Application.h"

#include <QCheckBox>
#include <QTest>

#include <set>

namespace {

// The Video tab of a real format over a real clip: the rows show what the encoder makes of the user's edits.
class VideoTabTest : public UITestSupport::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        MediaSupport::ClipOptions options;
        options.width = 1920;
        options.height = 1080;
        options.seconds = 0.5;
        Tov::InterfaceRef<Pell::IExporterModule> module;
        Vantry::GetVantryHost()->FindExporterModule(module, Tov::FourCC("H264"), Tov::FourCC("TWEQ"));
        ASSERT_TRUE(module);
        mModel = TestSupport::MakeModel(module);
        Tov::InterfaceRef<Brn::ISequence> sequence;
        ASSERT_FALSE(
            Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(MediaSupport::MakeClip(u"hd.mp4", options), sequence)));
        const auto duration = sequence->GetDuration();
        mModel->AddPreviewSource(Tov::UnknownRef(sequence->GetMedia()), sequence, sequence->GetTimeDisplay(),
                                 kesmediatypes::kTime_Invalid, kesmediatypes::kTime_Invalid, kesmediatypes::kTime_Zero,
                                 duration, kesmediatypes::kTime_Zero, duration);
        mRoot = UITestSupport::MakeShownRoot(520, 600);
        mView = kesui::ui::MakeNode<OrvoUI::VideoParamsView>(mModel, mModel->GetParamContainerByID(kTab), kTab);
        mView->UI_SetLocalRectF({0, 0, 520, 600});
        mRoot->ChildPushBack(mView);
        mView->Initialize();
    }
    void TearDown() override
    {
        if (mRoot && mView) mRoot->ChildRemove(mView.get());
        mView.reset();
        mRoot.reset();
        kesui::ui::ProcessPendingEvents();
        mModel.reset();
        UITest::TearDown();
    }
    Orvo::ParamRef Param(const char16_t* inID) const
    {
        Orvo::ParamRef param;
        Orvo::FindExporterParam(mModel->GetParamContainerByID(kTab), inID, param);
        return param;
    }
    /// The number the row of the parameter shows, and whether the row is disabled.
    std::pair<int, bool> Shown(const char16_t* inID)
    {
        Orvo::PropertyItemRef row;
        EXPECT_EQ(mView->FindItem(Param(inID)->GetNumericID(), row), 0) << "no row";
        const auto widgetRow = row.Query<Orvo::WidgetPropertyItem>();
        const auto number = widgetRow->GetWidget().Query<Orvo::IOrvoIntegerPropertyWidget>();
        return {int(number->GetValue()), row->IsDisabled()};
    }

    /// Each edit of Match Source rebuilds the rows: the box is looked up again every time.
    QCheckBox* MatchSourceBox() const
    {
        for (auto* box : mView->GetPeer()->findChildren<QCheckBox*>())
            if (box->text() == "Match Source" && box->isVisible()) return box;
        return nullptr;
    }
    void ClickMatchSource()
    {
        QCheckBox* const box = MatchSourceBox();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
        kesui::ui::ProcessPendingEvents();
    }
    /// Enters the number in the parameter's row as a committed edit of its field.
    void Enter(const char16_t* inID, int inValue)
    {
        Orvo::PropertyItemRef row;
        ASSERT_EQ(mView->FindItem(Param(inID)->GetNumericID(), row), 0) << "no row";
        const auto widgetRow = row.Query<Orvo::WidgetPropertyItem>();
        const auto widget = widgetRow->GetWidget();
        widget.Query<Orvo::IOrvoIntegerPropertyWidget>()->SetValue(inValue);
        widgetRow->OnWidgetChanged(widget);
        kesui::ui::ProcessPendingEvents();
    }
    std::string VideoSummary()
    {
        Vantry::EncoderSummary summary;
        mModel->GetEncoder()->GetSummary(summary);
        return kescore::ToUTF8(summary.mVideo);
    }

    static constexpr char16_t kTab[] = u"KOVXVideoTabGroup";
    boost::shared_ptr<Orvo::Transcoder> mModel;
    boost::intrusive_ptr<kesui::ui::OS_Window> mRoot;
    boost::intrusive_ptr<OrvoUI::VideoParamsView> mView;
};

// Ticking Match Source makes the encoder take the source's size; the width and height rows show it at once and
// are locked, and unticking unlocks them.
TEST_F(VideoTabTest, MatchSourceShowsTheSourceSizeInTheFrameSizeRows)
{
    auto matchSource = [&] { return MatchSourceBox(); };
    auto click = [&] { ClickMatchSource(); };
    ASSERT_NE(matchSource(), nullptr);
    if (matchSource()->isChecked()) click();
    EXPECT_FALSE(Shown(u"KOVXVideoWidth").second);
    click();
    EXPECT_EQ(Shown(u"KOVXVideoWidth"), std::make_pair(1920, true));
    EXPECT_EQ(Shown(u"KOVXVideoHeight"), std::make_pair(1080, true));
    click();
    EXPECT_FALSE(Shown(u"KOVXVideoWidth").second);
    EXPECT_FALSE(Shown(u"KOVXVideoHeight").second);
}

// H.264 in 4:2:0 takes only even sizes. The rows must hold the size the file gets, so that they agree with the
// summary: a linked height of 705 was shown while 704 was written.
TEST_F(VideoTabTest, FrameSizeRowsShowTheEvenSizeThatIsWritten)
{
    struct Case {
        bool linked;
        int width, shownWidth, shownHeight;
    };
    ASSERT_NE(MatchSourceBox(), nullptr);
    if (MatchSourceBox()->isChecked()) ClickMatchSource();
    for (const Case& c : {Case{true, 1254, 1254, 704}, Case{true, 1255, 1254, 706}, Case{false, 1255, 1254, 720}}) {
        SCOPED_TRACE(testing::Message() << (c.linked ? "linked " : "") << c.width);
        mModel->SetWidthHeightConstraint(false);
        Enter(u"KOVXVideoWidth", 1280);
        Enter(u"KOVXVideoHeight", 720);
        mModel->SetSavedFrameWidth(1280);
        mModel->SetSavedFrameHeight(720);
        mModel->SetWidthHeightConstraint(c.linked);
        Enter(u"KOVXVideoWidth", c.width);
        EXPECT_EQ(Shown(u"KOVXVideoWidth").first, c.shownWidth);
        EXPECT_EQ(Shown(u"KOVXVideoHeight").first, c.shownHeight);
        EXPECT_EQ(VideoSummary().substr(0, VideoSummary().find(' ')),
                  std::to_string(c.shownWidth) + "x" + std::to_string(c.shownHeight));
    }
}

// Boxes without text of their own are named: a group's box by its caption, a match-source box at the end of a row
// by the value it matches to the source, while its tip says what matching does.
TEST_F(VideoTabTest, EachMatchSourceBoxIsNamedForItsRowAndExplainedByItsTip)
{
    const std::u16string tip = u"Match this property to the source video (values may be constrained by the output "
                               u"format)";
    std::set<std::string> names;
    for (auto* box : mView->GetPeer()->findChildren<QCheckBox*>()) {
        if (!box->isVisible() || !box->text().isEmpty()) continue;
        EXPECT_FALSE(box->accessibleName().isEmpty()) << "a box that shows no text needs a name";
        if (kesui::ui::UI_Node::FromPeer(box)->UI_GetToolTip() == tip)
            names.insert(box->accessibleName().toStdString());
    }
    const std::set<std::string> expected{"Width, Height: Match Source", "Frame Rate: Match Source",
                                         "Pixel Aspect Ratio: Match Source"};
    EXPECT_EQ(names, expected);
}

// The format has no switch of its own for a locked size: leaving "Change Output Size To Match Source" must give the
// link back all the same, for the user's next click to change it.
TEST_F(VideoTabTest, LeavingTheSourceSizeGivesTheLinkButtonBack)
{
    ASSERT_NE(MatchSourceBox(), nullptr);
    if (MatchSourceBox()->isChecked()) ClickMatchSource();
    ASSERT_FALSE(Param(Orvo::ParamIDs::kFrameSizeLock));
    auto link = [&]() -> kesui::controls::UI_LinkButton& {
        return mView->GetFrameSizeRow().Query<Orvo::ConstrainedGroupPropertyItem>()->GetLinkButton();
    };
    const auto filters = mModel->GetEncoder()->GetStandardFilterSettings();
    ASSERT_TRUE(filters);
    // What the preview pane does for a crop with Change Output Size To Match Source, and for going back.
    auto setScaling = [&](std::uint32_t inMode) {
        const std::uint32_t previous = filters->GetScalingMode();
        filters->SetScalingMode(inMode);
        Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::StandardFilterSettingsChanged(previous));
        kesui::ui::ProcessPendingEvents();
    };
    filters->SetCropEnabled(true);
    filters->SetCropRect(160, 0, 160, 0);
    setScaling(2);
    EXPECT_EQ(Shown(u"KOVXVideoWidth"), std::make_pair(1600, true));
    EXPECT_FALSE(link().UI_IsEnabled());

    setScaling(0);
    EXPECT_FALSE(Shown(u"KOVXVideoWidth").second);
    EXPECT_FALSE(Shown(u"KOVXVideoHeight").second);
    EXPECT_TRUE(link().UI_IsEnabled());
    const bool linked = mModel->GetWidthHeightConstraint();
    UITestSupport::Click(link());
    EXPECT_NE(mModel->GetWidthHeightConstraint(), linked);
}

} // namespace
