#pragma once

#include "kesui/ui/Node.h"

namespace kesui::ui {

/// A view that lays its shown children out in a row (side by side) or a column (stacked), with a fixed gap between
/// them; each child gets an equal share of the length and the full breadth.
class UI_ArrangementView : public UI_SubView
{
public:
    static constexpr int kSideBySide = 0;
    static constexpr int kStacked = 1;

    explicit UI_ArrangementView(int inArrangement = kStacked, float inSpacing = 0);
    ~UI_ArrangementView() override;

    void SetArrangementType(int inArrangement);
    float GetSpacing() const { return mSpacing; }
    void LayoutChildren();

    void UI_SizeChanged(const RectF& inBounds) override;

private:
    int mArrangement;
    float mSpacing;
};

} // namespace kesui::ui
