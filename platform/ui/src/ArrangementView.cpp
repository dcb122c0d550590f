/*
 * Lays the shown children out in one row or column of nearly equal shares, again at each size
 * change; hidden children take neither room nor spacing.
 */
#include "kesui/ui/ArrangementView.h"

#include <cmath>
#include <vector>

namespace kesui::ui {

UI_ArrangementView::UI_ArrangementView(int inArrangement, float inSpacing)
    : mArrangement(inArrangement), mSpacing(inSpacing)
{
}

UI_ArrangementView::~UI_ArrangementView() = default;

void UI_ArrangementView::SetArrangementType(int inArrangement)
{
    mArrangement = inArrangement;
}

void UI_ArrangementView::LayoutChildren()
{
    std::vector<UI_Node*> shown;
    for (std::size_t i = 0; i < GetChildCount(); ++i)
        if (GetChild(i)->UI_IsShown()) shown.push_back(GetChild(i));
    if (shown.empty()) return;
    const RectF bounds = UI_GetBoundsF();
    const bool row = mArrangement == kSideBySide;
    const float length = row ? bounds.width : bounds.height;
    // The gaps come off before dividing. With length 100, spacing 4 and three children the share
    // is 92 / 3 = 30.67, floored to 30: the children start at 0, 34 and 68, and the last is 32
    // long.
    const float share = std::max(0.0f, (length - mSpacing * float(shown.size() - 1)) / float(shown.size()));
    float at = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The last child takes what rounding left, so that the children end where the view ends.
        const float size = i + 1 == shown.size() ? std::max(0.0f, length - at) : std::floor(share);
        shown[i]->UI_SetLocalRectF(row ? RectF{at, 0, size, bounds.height} : RectF{0, at, bounds.width, size});
        at += size + mSpacing;
    }
}

void UI_ArrangementView::UI_SizeChanged(const RectF&)
{
    LayoutChildren();
}

} // namespace kesui::ui
