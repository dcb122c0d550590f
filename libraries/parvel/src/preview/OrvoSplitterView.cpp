/*
 * Divides the window between the preview and the settings and handles dragging, collapsing and
 * resizing. A press on the divider either expands, collapses or starts a SplitViewCapture, which
 * then moves the split until the capture ends. The limits come from PreviewGeometry together with
 * the minimum width that the preview pane reports. While mCollapsed is set the split fraction
 * stays at 1.0 and mSavedSplit holds the one to return to.
 */
#include "OrvoSplitterView.h"

#include "AdvancedSettingsPaneView.h"
#include "Messages.h"
#include "PreviewGeometry.h"
#include "ResourceScope.h"

#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"

namespace OrvoUI {

using kesui::ui::RectF;

/// The drag of the divider.
class SplitViewCapture final : public kesui::ui::InputCapture
{
public:
    SplitViewCapture(OrvoSplitterView& inSplitter, float inStartX)
        : mSplitter(&inSplitter), mStartX(inStartX), mStartFraction(inSplitter.GetSplitFraction())
    {
    }
    // A cancelled drag puts back the fraction it started with; a completed one has already set its
    // last value.
    void UI_CaptureEnd(bool inCancelled) override
    {
        if (inCancelled) mSplitter->SetSplitFraction(mStartFraction);
        mCancelled = inCancelled;
        mSplitter->UI_Invalidate();
    }
    bool UI_DoCaptureCursor() override
    {
        kesui::ui::UI_NodeManager::Get().GetResourceManager().DisplayCursor(
            mCancelled ? kesui::ui::kCursor_Arrow : kesui::ui::kCursor_SplitLeftRight);
        return true;
    }
    bool UI_DoCaptureMouseEvent(const kesui::ui::MouseEvent& inEvent) override
    {
        if (inEvent.action != kesui::ui::PointerAction::kDrag) return false;
        // The fraction is worked out from the start of the drag and the whole distance since then,
        // not from the previous event, so rounding and clamping do not add up, and the divider
        // meets the pointer again after it has passed a limit.
        const auto fraction =
            PreviewGeometry::DraggedSplitFraction(mSplitter->UI_GetBoundsF().width, mStartFraction,
                                                  inEvent.where.x - mStartX, mSplitter->GetPreviewMinimumWidth());
        // An empty result means there is no valid split, and an equal one needs no redraw.
        if (fraction && *fraction != mSplitter->GetSplitFraction()) {
            mSplitter->SetSplitFraction(*fraction);
            mSplitter->UI_Invalidate();
        }
        return false;
    }

private:
    // The counted reference keeps the splitter alive for as long as the capture exists.
    boost::intrusive_ptr<OrvoSplitterView> mSplitter;
    float mStartX;
    float mStartFraction;
    bool mCancelled = false;
};

OrvoSplitterView::OrvoSplitterView(Tov::StationID inStation)
    : UI_SplitterView(kLeftAndRight, 0.6f, PreviewGeometry::kDividerWidth), mStation(std::move(inStation))
{
}

OrvoSplitterView::~OrvoSplitterView() = default;

// Follows a fixed nesting: left child, its first child as a splitter, that splitter's first child
// as the settings pane. If a step does not match, the result is 0 and the preview sets no minimum,
// so an extra view in between would silently lift the limit.
float OrvoSplitterView::GetPreviewMinimumWidth() const
{
    auto* left = GetChildCount() > 0 ? GetChild(0) : nullptr;
    auto* inner = left && left->GetChildCount() > 0 ? dynamic_cast<UI_SplitterView*>(left->GetChild(0)) : nullptr;
    auto* pane =
        inner && inner->GetChildCount() > 0 ? dynamic_cast<AdvancedSettingsPaneView*>(inner->GetChild(0)) : nullptr;
    return pane ? pane->GetMinimumPreviewWidth() : 0;
}

void OrvoSplitterView::SetCollapsed(bool inCollapsed)
{
    if (inCollapsed) {
        // Collapsing twice in a row would save 1.0 here; the mouse handler prevents it by
        // expanding whenever mCollapsed is set.
        mSavedSplit = GetSplitFraction();
        SetSplitFraction(1.0f);
    } else {
        // The window may have narrowed meanwhile: the split comes back within the limits of a drag.
        SetSplitFraction(
            PreviewGeometry::DraggedSplitFraction(UI_GetBoundsF().width, mSavedSplit, 0, GetPreviewMinimumWidth())
                .value_or(mSavedSplit));
    }
    if (GetChildCount() > 1) GetChild(1)->UI_Show(!inCollapsed);
    // The state is updated before the broadcast, so a listener that asks IsCollapsed gets the new
    // answer.
    mCollapsed = inCollapsed;
    Tov::StationUtils::BroadcastMessage(mStation, Orvo::PreviewSizeChanged(inCollapsed ? 1 : 0));
}

bool OrvoSplitterView::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    if (inEvent.action != kesui::ui::PointerAction::kPress) return UI_SplitterView::UI_DoMouseEvent(inEvent);
    const RectF bounds = UI_GetBoundsF();
    const float d = GetChildCount() > 0 ? GetChild(0)->UI_GetLocalRectF().Right() : 0;
    // The right and bottom bounds are exclusive, so the first pixel of the settings side does not
    // count as divider.
    const bool onDivider = bounds.height > 0 && inEvent.where.x >= d &&
                           inEvent.where.x < d + PreviewGeometry::kDividerWidth && inEvent.where.y >= 0 &&
                           inEvent.where.y < bounds.height;
    if (!onDivider) return UI_SplitterView::UI_DoMouseEvent(inEvent);
    // This comes before the double click test: on a collapsed view a press of any click count
    // expands, and it starts no drag.
    if (mCollapsed) {
        SetCollapsed(false);
        return true;
    }
    if (inEvent.clickCount == 2) {
        SetCollapsed(true);
        return true;
    }
    if (GetChildCount() != 2) return UI_SplitterView::UI_DoMouseEvent(inEvent);
    kesui::ui::UI_NodeManager::Get().BeginInputCapture(std::make_unique<SplitViewCapture>(*this, inEvent.where.x),
                                                       this);
    return true;
}

void OrvoSplitterView::UI_SizeChanged(const RectF& inBounds)
{
    const float w = inBounds.width;
    if (GetChildCount() != 2) {
        // Without both children there is no settings width to go by, so their minimum is reserved:
        // at 470, a width of 1175 gives 0.6. The test for w avoids a division by zero.
        if (w > 0) SetSplitFraction((w - PreviewGeometry::kSettingsMinimumWidth) / w);
        return;
    }
    if (mCollapsed) {
        LayoutChildren();
        UI_Invalidate();
        return;
    }
    // This is still the width from the last layout, so it has to be read before the split is
    // changed.
    const float right = GetChild(1)->UI_GetLocalRectF().width;
    if (const auto fraction = PreviewGeometry::ResizedSplitFraction(w, right, GetPreviewMinimumWidth()))
        SetSplitFraction(*fraction);
}

void OrvoSplitterView::UI_Draw(kesui::skribo::DrawContext& ioContext)
{
    UI_SplitterView::UI_Draw(ioContext);
    // The divider is painted after the base class and starts at the left child's right edge, the
    // same place the mouse handler tests.
    const float d = GetChildCount() > 0 ? GetChild(0)->UI_GetLocalRectF().Right() : 0;
    const float height = UI_GetBoundsF().height;
    ioContext.FillRect({d, 0, PreviewGeometry::kDividerWidth, height},
                       kesui::skribo::GetThemeColor(kesui::skribo::kColor_Divider));
    // A collapsed settings side leaves a grip on the divider that tells where to click to bring it back.
    const auto* images = mCollapsed ? GetImageProvider() : nullptr;
    if (const auto grip = images ? images->GetImage("Gripper02") : nullptr) {
        // The grip is centred on the divider: 20 high in a view of 100, its top is at 39.5.
        const auto size = grip->GetSize();
        ioContext.DrawImage(grip, {d + (PreviewGeometry::kDividerWidth - size.width) / 2 - 0.5f,
                                   (height - size.height) / 2 - 0.5f, size.width, size.height});
    }
}

} // namespace OrvoUI
