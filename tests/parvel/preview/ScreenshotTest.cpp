/*
 * Takes pictures of the pane in several states and checks the layout of each one. The fixture
 * loads a 640 by 360 clip, and Settle has to run after each change so that frames and pictures are
 * in place. ExpectNothingClipped then collects the visible controls in window coordinates and
 * tests them for leaving the window, cutting their text or overlapping.
 */
#include "PaneFixture.h"
#include "RealMedia.h"

#include "Messages.h"
#include "kesui/controls/Views.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"

#include <QTabBar>

#include <cmath>

#include <string>
#include <vector>

using kesmediatypes::TickTime;
using kesui::ui::RectF;
using kesui::ui::UI_Node;
using OrvoUI::PreviewTab;

namespace {

// The node is borrowed from the tree, so an entry is good only while that tree stays as it was
// when collected.
struct Placed {
    std::string id;
    UI_Node* node;
    RectF rect; ///< in the window
};

/// The shown controls under the node, each once: a control's own parts are not counted apart from it.
void CollectControls(UI_Node& inNode, std::vector<Placed>& outControls)
{
    for (std::size_t i = 0; i < inNode.GetChildCount(); ++i) {
        UI_Node& child = *inNode.GetChild(i);
        // A hidden node hides its whole subtree, so its children are not visited either.
        if (!child.UI_IsVisible()) continue;
        const RectF local = child.UI_GetLocalRectF();
        // A scroll view is a control as well, but it is descended into: what it holds should be
        // checked, and counting both would report each item as overlapping its container.
        if (dynamic_cast<kesui::controls::UI_ControlView*>(&child) &&
            !dynamic_cast<kesui::controls::UI_ScrollView*>(&child)) {
            if (local.width <= 0 || local.height <= 0) continue;
            // The local rectangle is expressed in the parent's coordinates, so it is the parent
            // that converts its corner to the window.
            const auto origin = child.GetParent()->UI_LocalToRoot({local.left, local.top});
            outControls.push_back({child.GetID(), &child, {origin.x, origin.y, local.width, local.height}});
            continue;
        }
        CollectControls(child, outControls);
    }
}

/// How many pixels of its text the control cannot show; 0 when all of it shows. A popup needs the room it asks for
/// around the item it shows, a label or number its whole text, a tab strip every tab within it.
float TextCut(UI_Node& inControl, const RectF& inRect)
{
    using namespace kesui::controls;
    const auto& supplier = kesui::skribo::GetDefaultSupplier();
    const auto cut = [](float inText, float inRoom) { return std::max(0.f, inText - inRoom); };
    if (auto* popup = dynamic_cast<UI_Popup*>(&inControl)) {
        // With no item selected there is no text to cut.
        if (popup->GetValue() < 0) return 0;
        const auto text = popup->GetItemText(std::size_t(popup->GetValue()));
        // The 30 is room beyond the text: a text 80.2 wide needs 81 + 30 = 111, so a popup 100
        // wide cuts 11.
        return cut(std::ceil(supplier.MeasureText(popup->GetFont(), text)) + 30, inRect.width);
    }
    if (dynamic_cast<UI_StaticText*>(&inControl) || dynamic_cast<UI_HotTextNumber*>(&inControl) ||
        dynamic_cast<UI_TextButton*>(&inControl) || dynamic_cast<UI_Checkbox*>(&inControl))
        return cut(inControl.UI_GetRecommendedSize(supplier).width, inRect.width);
    float worst = 0;
    if (auto* bar = inControl.GetPeer()->findChild<QTabBar*>()) {
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            // QRect::right() is the last pixel inside, one less than the edge: a tab at 100 that
            // is 50 wide gives 149, and adding one restores 150.
            worst = std::max(worst, cut(float(tab.right() + 1), float(bar->width())));
            worst =
                std::max(worst, cut(float(bar->fontMetrics().horizontalAdvance(bar->tabText(i))), float(tab.width())));
        }
    }
    // Stays 0 for a control that is none of the kinds above and has no tab bar.
    return worst;
}

/// Every shown control of the window lies inside it and apart from the others, and shows its text whole.
void ExpectNothingClipped(UI_Node& inRoot)
{
    std::vector<Placed> controls;
    CollectControls(inRoot, controls);
    // With few or no controls collected, the loops below would pass without having checked much.
    ASSERT_GT(controls.size(), 8u);
    const RectF window = inRoot.UI_GetBoundsF();
    const auto overlap = [](const RectF& a, const RectF& b) {
        // The comparisons are strict, so controls that merely share an edge do not count as
        // overlapping.
        return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Placed& c = controls[i];
        EXPECT_TRUE(c.rect.left >= 0 && c.rect.top >= 0 && c.rect.Right() <= window.width + 0.5f &&
                    c.rect.Bottom() <= window.height + 0.5f)
            << c.id << " leaves the window";
        EXPECT_EQ(TextCut(*c.node, c.rect), 0) << c.id << " cuts its text";
        // Starting after i compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(c.rect, controls[j].rect)) << c.id << " and " << controls[j].id;
    }
}

struct Screenshots : PaneTest {
    void SetUp() override
    {
        PaneTest::SetUp();
        // The base class has already built a pane over its own model, so that one leaves the tree
        // before MakePane puts in the pane for the real clip.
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
        // A ready picture still has to be painted; this runs the event loop a little longer before
        // the window is grabbed.
        QTest::qWait(50);
    }
};

} // namespace

TEST_F(Screenshots, BothTabsCropAndZoom)
{
    ChooseTab(PreviewTab::kOutputTab);
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-output-tab");
    ExpectNothingClipped(*root);

    ChooseTab(PreviewTab::kSourceTab);
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-source-tab");
    ExpectNothingClipped(*root);

    // Three quarters each way, so the crop keeps 16:9. It stays in force for the zoom steps that
    // follow.
    DragCropCorner({640, 360}, {480, 270});
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-crop");
    ExpectNothingClipped(*root);

    pane->StepZoom(0);
    pane->StepZoom(0);
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-zoom");
    ExpectNothingClipped(*root);
}

TEST_F(Screenshots, AtItsNarrowestThePaneClipsNothing)
{
    const float width = pane->GetMinimumPreviewWidth();
    // The root shrinks along with the pane because the check measures against the root's bounds; a
    // wider root would hide controls that stick out of the pane.
    root->UI_SetLocalRectF({0, 0, width, 600});
    pane->UI_SetLocalRectF({0, 0, width, 600});
    ChooseTab(PreviewTab::kSourceTab);
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-narrow-source", 2);
    ExpectNothingClipped(*root);
    ChooseTab(PreviewTab::kOutputTab);
    Settle();
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-narrow-output", 2);
    ExpectNothingClipped(*root);
}
