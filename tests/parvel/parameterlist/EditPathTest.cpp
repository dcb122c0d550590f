/*
 * Drives edits through the widgets of a video parameter view and checks each one at several
 * points: the stored parameter, the encoder's log, the broadcast messages and the rows on screen.
 * ScriptChange sets how the encoder answers a parameter, so it has to run before the edit that
 * triggers the answer. The later tests share a view whose width and height are linked, and follow
 * the ratio kept in the model through accepted, refused and failing edits.
 */
#include "ParamListFixture.h"

#include "ConstrainedGroupPropertyItem.h"
#include "Exceptions.h"
#include "MessageBox.h"
#include "Messages.h"
#include "WidgetHandlers.h"
#include "parvel/IOrvoNumericPropertyWidgets.h"

#include <QCheckBox>
#include <QComboBox>

namespace ParamListTest {
namespace {

}
namespace P = TestSupport::ScriptedParams;
namespace {
using Names = std::vector<std::string>;
using Log = std::vector<std::u16string>;

class EditPathTest : public ParamListFixture
{
};

TEST_F(EditPathTest, TypedNumberReachesParameterEncoderAndMessagesInOrder)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    TypeNumber(*view, P::kVideoBitrate, "25.5");
    EXPECT_DOUBLE_EQ(Corv::ExporterParams::GetValueAs<double>(Param(P::kVideoBitrate)), 25.5);
    EXPECT_EQ(TakeEncoderLog(), Log{P::kVideoBitrate});
    EXPECT_EQ(TakeMessages(), (Names{"PreviewSettingsUpdated", "SettingsChanged"}));
    // An exception thrown during an edit lands in mCaught instead of ending the test, so it needs
    // a check of its own.
    EXPECT_TRUE(mCaught.empty());
}

TEST_F(EditPathTest, EncoderRefreshReportsEachChildRecord)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    (*mModule)->ScriptChange(P::kVideoBitrate,
                             {.mChanged = {P::kBitrateGroup}, .mChildren = {P::kVideoFPS, P::kVideoAspect}});
    TypeNumber(*view, P::kVideoBitrate, "30");
    // The two PropertyChanged messages match the two scripted children, FPS and aspect; the
    // changed group adds none of its own.
    EXPECT_EQ(TakeMessages(),
              (Names{"PropertyChanged", "PropertyChanged", "PreviewSettingsUpdated", "SettingsChanged"}));
}

TEST_F(EditPathTest, CodecPickedInsideItsPopupRebuildsTheListAroundTheRunningEdit)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    const auto before = Row(*view, P::kVideoCodec);
    PickFromPopup(*view, P::kVideoCodec, 1);
    EXPECT_EQ(Corv::ExporterParams::GetValueAs<int>(Param(P::kVideoCodec)), 1);
    EXPECT_EQ(TakeEncoderLog(), Log{P::kVideoCodec});
    // The model answers UpdateAllSettings with RefreshPropertyVault inside the broadcast, before this recorder
    // hears it.
    EXPECT_EQ(TakeMessages(), (Names{"PreviewSettingsUpdated", "CodecChanged", "RefreshPropertyVault",
                                     "UpdateAllSettings", "SettingsChanged"}));
    // The list was built afresh while the edit ran; the new one shows the new codec and its frame size.
    const auto after = Row(*view, P::kVideoCodec);
    // The row has to be looked up again after the edit, because the one fetched before it is no
    // longer the row in the list.
    EXPECT_NE(before.Get(), after.Get());
    ASSERT_NE(FindInRow<QComboBox>(*view, P::kVideoCodec), nullptr);
    EXPECT_EQ(FindInRow<QComboBox>(*view, P::kVideoCodec)->currentIndex(), 1);
    EXPECT_TRUE(view->GetFrameSizeRow());
    EXPECT_FALSE(mModel->IsFrameSizePending());
    EXPECT_TRUE(mCaught.empty());
}

} // namespace
} // namespace ParamListTest
namespace ParamListTest {
namespace {

namespace P = TestSupport::ScriptedParams;
using Names = std::vector<std::string>;
using Log = std::vector<std::u16string>;

// Starts each test at 1920 by 1080 with the link switched on.
class LinkedSizeTest : public ParamListFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already use the model.
        ParamListFixture::SetUp();
        mView = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
        mModel->SetWidthHeightConstraint(true);
    }
    // Reads the stored parameter, not the widget, so tests that care about the display query the
    // row separately.
    int Value(const std::u16string& inID) { return Corv::ExporterParams::GetValueAs<int>(Param(inID)); }
    boost::intrusive_ptr<OrvoUI::VideoParamsView> mView;
};

TEST_F(LinkedSizeTest, WidthEditKeepsTheSavedRatioAndShowsTheNewHeight)
{
    EXPECT_EQ(mModel->GetSavedFrameWidth(), 1920u);
    EXPECT_EQ(mModel->GetSavedFrameHeight(), 1080u);
    TypeNumber(*mView, P::kVideoWidth, "1280");
    EXPECT_EQ(Value(P::kVideoWidth), 1280);
    // The height follows from the saved size: 1280 * 1080 / 1920 = 720.
    EXPECT_EQ(Value(P::kVideoHeight), 720);
    // Without a refresh of its own the edit ends with the general notice of the width.
    EXPECT_EQ(TakeEncoderLog(), (Log{P::kVideoWidth, P::kVideoHeight, P::kVideoWidth}));
    EXPECT_EQ(TakeMessages(), (Names{"PropertyChanged", "PreviewSettingsUpdated", "SettingsChanged"}));
    EXPECT_EQ(Row(*mView, P::kVideoHeight)->GetWidget().Query<Orvo::IOrvoIntegerPropertyWidget>()->GetValue(), 720);
    // The ratio base does not drift with the edits.
    TypeNumber(*mView, P::kVideoWidth, "641");
    // 641 * 1080 / 1920 = 360.56, which rounds to 361.
    EXPECT_EQ(Value(P::kVideoHeight), 361);
    // The height alone would not reveal a moved base, since 1280 by 720 has the same ratio and
    // also gives 361.
    EXPECT_EQ(mModel->GetSavedFrameWidth(), 1920u);
}

TEST_F(LinkedSizeTest, AnEditWhoseOtherSideLeavesItsRangeIsRefused)
{
    mModel->SetSavedFrameHeight(3000); // a tall ratio: width 3000 needs height 4688 > 4096
    bool stopShown = false;
    OrvoUI::Dialogs::RecordStopMessageRoot(mRoot.get());
    // The answer is set up before typing, because the message box opens while TypeNumber is still
    // running.
    UITestSupport::AnswerNextModal([&](QWidget& inBox) {
        stopShown = true;
        UITestSupport::Click(*UITestSupport::FindInWindow(inBox, "OK"));
    });
    TypeNumber(*mView, P::kVideoWidth, "3000");
    EXPECT_TRUE(stopShown);
    EXPECT_EQ(Value(P::kVideoWidth), 1920);
    EXPECT_EQ(Value(P::kVideoHeight), 1080);
    // The encoder hears of the width put back once, and no second notice follows.
    EXPECT_EQ(TakeEncoderLog(), Log{P::kVideoWidth});
    // Posted work runs before the widget is read, so the row is checked in its settled state.
    TestSupport::RunPostedWork();
    EXPECT_EQ(Row(*mView, P::kVideoWidth)->GetWidget().Query<Orvo::IOrvoIntegerPropertyWidget>()->GetValue(), 1920);
    // The recorded root is cleared again so that it does not outlast this test.
    OrvoUI::Dialogs::RecordStopMessageRoot(nullptr);
}

TEST_F(LinkedSizeTest, WithoutASavedSizeTheEditStandsAlone)
{
    // A saved width of zero gives no ratio to work with, so the height stays at 1080 although the
    // link is on.
    mModel->SetSavedFrameWidth(0);
    TypeNumber(*mView, P::kVideoWidth, "1000");
    EXPECT_EQ(Value(P::kVideoWidth), 1000);
    EXPECT_EQ(Value(P::kVideoHeight), 1080);
    EXPECT_EQ(TakeEncoderLog(), Log{P::kVideoWidth});
    EXPECT_TRUE(mCaught.empty());
}

TEST_F(LinkedSizeTest, AFailedEditStillLeavesTheNextEditToReachTheEncoder)
{
    // The width's refresh clears the one-shot flag; the height's notice then throws out of the edit.
    (*mModule)->ScriptChange(P::kVideoWidth, {.mChanged = {P::kVideoFPS}});
    (*mModule)->ScriptChange(P::kVideoHeight, {.mAction = [](Vantry::IEncoder&) { throw Orvo::OrvoException(); }});
    TypeNumber(*mView, P::kVideoWidth, "1280");
    EXPECT_FALSE(std::exchange(mCaught, {}).empty());
    // Taking the log empties it, so the next check sees the bitrate edit alone.
    TakeEncoderLog();
    TypeNumber(*mView, P::kVideoBitrate, "12");
    EXPECT_EQ(TakeEncoderLog(), Log{P::kVideoBitrate});
    // The one-shot flag must be set again, although the failed edit was left by an exception after
    // the flag had been cleared.
    EXPECT_TRUE(Orvo::GetNotifyOnce());
}

TEST_F(LinkedSizeTest, TheLinkButtonMakesTheCurrentSizeTheRatio)
{
    // The saved size is made to differ from the current 1920 by 1080, so the click visibly
    // replaces it.
    mModel->SetSavedFrameWidth(720);
    mModel->SetSavedFrameHeight(480);
    auto& link = mView->GetFrameSizeRow().Query<Orvo::ConstrainedGroupPropertyItem>()->GetLinkButton();
    UITestSupport::Click(link);
    EXPECT_FALSE(mModel->GetWidthHeightConstraint());
    EXPECT_EQ(mModel->GetSavedFrameWidth(), 1920u);
    EXPECT_EQ(mModel->GetSavedFrameHeight(), 1080u);
    TypeNumber(*mView, P::kVideoWidth, "1280");
    // With the link now off the height keeps its value; a linked edit would have made it 720.
    EXPECT_EQ(Value(P::kVideoHeight), 1080);
}

} // namespace
} // namespace ParamListTest
