/*
 * Checks the layout of the export settings window by measuring it while it is open. Each test
 * queues a callback with AnswerNextModal before it calls RunModal; the callback walks the window's
 * node tree, collects the visible controls with their rectangles in root coordinates, and presses
 * Cancel so that RunModal returns. Those rectangles are compared pair by pair. One test varies
 * which elements are shown, the other the format and the window size, where the window's edges
 * count as well.
 */
#include "DialogTestSupport.h"

#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "kesui/controls/ControlView.h"
#include "kesui/controls/Views.h"

#include <QApplication>

#include <sstream>

namespace {

using namespace DialogTestSupport;
using kesui::ui::RectF;
using kesui::ui::UI_Node;
using Orvo::DialogElementBit;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;

// The rectangle is in root coordinates, so that controls with different parents can be compared.
// The id only names the control in a failure message.
struct Placed {
    std::string id;
    RectF rect;
};

// Walks the tree below inNode depth first and appends to outControls without clearing it, so
// callers pass a fresh vector. inNode itself is not recorded, and a hidden child takes its whole
// subtree out of the walk.
void CollectControls(UI_Node& inNode, std::vector<Placed>& outControls)
{
    for (std::size_t i = 0; i < inNode.GetChildCount(); ++i) {
        UI_Node& child = *inNode.GetChild(i);
        if (!child.UI_IsVisible()) continue;
        // A splitter holds views, not one control.
        if (dynamic_cast<kesui::controls::UI_ControlView*>(&child) &&
            !dynamic_cast<kesui::controls::UI_SplitterView*>(&child)) {
            const RectF local = child.UI_GetLocalRectF();
            if (local.width <= 0 || local.height <= 0) continue;
            // Only the corner is converted, through the parent whose coordinates it is in; the
            // size is taken over unscaled.
            const auto origin = child.GetParent()->UI_LocalToRoot({local.left, local.top});
            outControls.push_back({child.GetID(), {origin.x, origin.y, local.width, local.height}});
            // The parts inside a control lie on it by design, so the walk stops here instead of
            // reporting them as overlaps.
            continue;
        }
        CollectControls(child, outControls);
    }
}

bool Overlap(const RectF& inFirst, const RectF& inSecond)
{
    // The comparisons are strict, so controls that merely touch do not overlap: with left 0 and
    // width 10 beside left 10, 10 < 0 + 10 is false.
    return inFirst.left < inSecond.left + inSecond.width && inSecond.left < inFirst.left + inFirst.width &&
           inFirst.top < inSecond.top + inSecond.height && inSecond.top < inFirst.top + inFirst.height;
}

void ExpectNoOverlap(const std::vector<Placed>& inControls)
{
    for (std::size_t i = 0; i < inControls.size(); ++i)
        for (std::size_t j = i + 1; j < inControls.size(); ++j)
            EXPECT_FALSE(Overlap(inControls[i].rect, inControls[j].rect))
                << inControls[i].id << " and " << inControls[j].id;
}

class LayoutTest : public DialogTest
{
};

/// Whatever the host shows, no two shown controls of the window lie on each other.
TEST_F(LayoutTest, NoTwoShownControlsOverlapWhateverTheMasks)
{
    using namespace Orvo;
    const std::uint64_t optional =
        DialogElementBit(kDialogElement_TimeInterpolation) | DialogElementBit(kDialogElement_SaveACopyButton) |
        DialogElementBit(kDialogElement_PresetName) | DialogElementBit(kDialogElement_ImportIntoProject) |
        DialogElementBit(kDialogElement_BasedOnPresetLabel);
    struct Case {
        const char* name;
        std::uint64_t show;
        std::uint64_t hide;
    };
    const Case cases[] = {
        {"initial", 0, 0},
        {"everything", optional, 0},
        {"no preset buttons", optional,
         DialogElementBit(kDialogElement_SavePresetButton) | DialogElementBit(kDialogElement_ImportPresetButton) |
             DialogElementBit(kDialogElement_DeletePresetButton)},
        {"alpha without start time code", optional, DialogElementBit(kDialogElement_SetStartTimecode)},
        {"no render options", 0,
         DialogElementBit(kDialogElement_MaximumRenderQuality) | DialogElementBit(kDialogElement_UsePreviews) |
             DialogElementBit(kDialogElement_SetStartTimecode) | DialogElementBit(kDialogElement_RenderAlphaOnly) |
             DialogElementBit(kDialogElement_EstimatedFileSize)},
    };
    TestSupport::ScopedScriptedModule module;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto dialog =
            MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TestSupport::TempPath(u"out.tst"));
        // A zero mask makes no call, so "initial" measures the window just as MakeDialog leaves
        // it.
        if (test.show) dialog->SetVisibleDialogElements(test.show, true);
        if (test.hide) dialog->SetVisibleDialogElements(test.hide, false);
        std::vector<Placed> controls;
        AnswerNextModal([&](QWidget& inWindow) {
            CollectControls(*UI_Node::FromPeer(&inWindow), controls);
            ClickIn(inWindow, "Cancel");
        });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        // An empty list would pass the overlap check without testing anything.
        EXPECT_GT(controls.size(), 5u);
        ExpectNoOverlap(controls);
    }
}

/// The full window, with the cue points shown or not, at its least size and at a large one: nothing overlaps and
/// nothing leaves the window.
TEST_F(LayoutTest, TheFullWindowKeepsItsControlsApartAtTheLeastAndALargeSize)
{
    struct Case {
        char fileType[5];
        char classID[5];
        const char16_t* output;
    };
    const auto sequence = ClipSequence(u"source.mp4");
    for (const Case& format : {Case{"H264", "TWEQ", u"out.mp4"}, Case{"FLVN", "ORVO", u"out.flv"}}) {
        SCOPED_TRACE(format.fileType);
        const auto dialog = MakeDialog(RealFormat(format.fileType, format.classID), sequence, TempPath(format.output));
        AnswerNextModal([&](QWidget& inWindow) {
            for (const QSize size : {inWindow.minimumSize(), QSize(1800, 1100)}) {
                SCOPED_TRACE(size.width());
                inWindow.resize(size);
                // Pending events are handled before measuring, or the rectangles could still
                // belong to the former size.
                QApplication::processEvents();
                ASSERT_EQ(inWindow.size(), size);
                std::vector<Placed> controls;
                CollectControls(*UI_Node::FromPeer(&inWindow), controls);
                EXPECT_GT(controls.size(), 20u);
                ExpectNoOverlap(controls);
                // Half a unit of slack is allowed at the right and bottom: at width 1800 a right
                // edge of 1800.4 passes and 1800.6 fails. Left and top get none.
                for (const Placed& control : controls)
                    EXPECT_TRUE(control.rect.left >= 0 && control.rect.top >= 0 &&
                                control.rect.left + control.rect.width <= size.width() + 0.5f &&
                                control.rect.top + control.rect.height <= size.height() + 0.5f)
                        << control.id << " leaves the window";
            }
            ClickIn(inWindow, "Cancel");
        });
        dialog->RunModal(nullptr, nullptr, 0);
    }
}

} // namespace
