#include "RealMedia.h"
#include "PaneFixture.h"

#include "Messages.h"

using kesmediatypes::TickTime;
using OrvoUI::PreviewTab;

namespace {

struct RealMediaPane : PaneTest {
    void UseClip(const MediaSupport::ClipSpec& inSpec, const char16_t* inName = u"clip.mp4")
    {
        root->ChildRemove(pane.get());
        pane.reset();
        model = RealMedia::MakeModel(MediaSupport::MakeClip(inName, inSpec));
        ASSERT_TRUE(model);
        MakePane();
    }
    bool WaitForFrames() const
    {
        return TestSupport::RunPostedWorkUntil([&] { return !pane->GetRequestGate().IsInFlight(); });
    }
};

} // namespace

TEST_F(RealMediaPane, AFrameThatArrivesAfterThePaneClosedIsHarmless)
{
    UseClip({.width = 320, .height = 240});
    ChooseTab(PreviewTab::kSourceTab);
    TickTime time = TickTime::FromSeconds(1);
    pane->SetPreviewTime(time);
    ASSERT_TRUE(pane->GetRequestGate().IsInFlight());
    root->ChildRemove(pane.get());
    pane.reset();
    // The renderer answers now, into nothing.
    QTest::qWait(500);
    TestSupport::RunPostedWork();
    SUCCEED();
}

TEST_F(RealMediaPane, ScrubbingARealClipEndsOnTheLastPosition)
{
    UseClip({.width = 640, .height = 360, .seconds = 3, .numberedFrames = true});
    ChooseTab(PreviewTab::kSourceTab);
    ASSERT_TRUE(WaitForFrames());
    const auto issuedBefore = pane->GetRequestsIssued();
    TickTime last;
    for (int step = 1; step <= 30; ++step) {
        last = TickTime::FromSeconds(step * 0.09);
        pane->SetPreviewTime(last);
        EXPECT_LE(pane->GetRequestsIssued() - pane->GetFramesAnswered(), 1u);
        TestSupport::RunPostedWork();
    }
    ASSERT_TRUE(WaitForFrames());
    EXPECT_EQ(pane->GetLastShownTime(), last);
    EXPECT_EQ(pane->GetCurrentTime(), last);
    EXPECT_LT(pane->GetRequestsIssued() - issuedBefore, 31u);
}

TEST_F(RealMediaPane, AnAudioOnlySourceShowsNoPreview)
{
    UseClip({.video = false}, u"sound.m4a");
    EXPECT_FALSE(Tabs().UI_IsShown());
    pane->UI_SetLocalRectF({0, 0, 900, 700});
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-audio-only");
}
