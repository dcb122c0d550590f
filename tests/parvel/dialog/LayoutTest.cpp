#include "DialogTestSupport.h"

#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "kesui/controls/ControlView.h"

#include <sstream>

namespace {

using namespace DialogTestSupport;
using kesui::ui::RectF;
using kesui::ui::UI_Node;
using Orvo::DialogElementBit;
using UITestSupport::AnswerNextModal;

struct Placed {
    std::string id;
    RectF rect;
};

void CollectControls(UI_Node& inNode, std::vector<Placed>& outControls)
{
    for (std::size_t i = 0; i < inNode.GetChildCount(); ++i) {
        UI_Node& child = *inNode.GetChild(i);
        if (!child.UI_IsVisible()) continue;
        if (dynamic_cast<kesui::controls::UI_ControlView*>(&child)) {
            const RectF local = child.UI_GetLocalRectF();
            if (local.width <= 0 || local.height <= 0) continue;
            const auto origin = child.GetParent()->UI_LocalToRoot({local.left, local.top});
            outControls.push_back({child.GetID(), {origin.x, origin.y, local.width, local.height}});
            continue;
        }
        CollectControls(child, outControls);
    }
}

bool Overlap(const RectF& inFirst, const RectF& inSecond)
{
    return inFirst.left < inSecond.left + inSecond.width && inSecond.left < inFirst.left + inFirst.width &&
           inFirst.top < inSecond.top + inSecond.height && inSecond.top < inFirst.top + inFirst.height;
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
        if (test.show) dialog->SetVisibleDialogElements(test.show, true);
        if (test.hide) dialog->SetVisibleDialogElements(test.hide, false);
        std::vector<Placed> controls;
        AnswerNextModal([&](QWidget& inWindow) {
            CollectControls(*UI_Node::FromPeer(&inWindow), controls);
            ClickIn(inWindow, "Cancel");
        });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        EXPECT_GT(controls.size(), 5u);
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i].rect, controls[j].rect))
                    << controls[i].id << " and " << controls[j].id;
    }
}

} // namespace
