#include "PaneFixture.h"
#include "RealMedia.h"

#include "Messages.h"

using kesmediatypes::TickTime;
using OrvoUI::PreviewTab;

namespace {

struct Screenshots : PaneTest {
    void SetUp() override
    {
        PaneTest::SetUp();
        root->ChildRemove(pane.get());
        MediaSupport::ClipOptions options;
        options.width = 640, options.height = 360;
        model = RealMedia::MakeModel(MediaSupport::MakeClip(u"clip.mp4", options));
        ASSERT_TRUE(model);
        MakePane();
    }
    void Settle() const
    {
        TestSupport::RunPostedWorkUntil([&] {
            return !pane->GetRequestGate().IsInFlight() &&
                   Tabs().GetSourceWindow()->GetPreviewWindow()->IsPictureReady() &&
                   Tabs().GetOutputWindow()->GetPreviewWindow()->IsPictureReady();
        });
        QTest::qWait(50);
    }
};

} // namespace

TEST_F(Screenshots, BothTabsCropAndZoom)
{
    ChooseTab(PreviewTab::kOutputTab);
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-output-tab");

    ChooseTab(PreviewTab::kSourceTab);
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-source-tab");

    DragCropCorner({640, 360}, {480, 270});
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-crop");

    pane->StepZoom(0);
    pane->StepZoom(0);
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-zoom");
}

TEST_F(Screenshots, AtItsNarrowestThePaneClipsNothing)
{
    const float width = pane->GetMinimumPreviewWidth();
    root->UI_SetLocalRectF({0, 0, width, 600});
    pane->UI_SetLocalRectF({0, 0, width, 600});
    ChooseTab(PreviewTab::kSourceTab);
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-narrow-source", 2);
    ChooseTab(PreviewTab::kOutputTab);
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-narrow-output", 2);
}
