#pragma once

#include "Tov/Messaging.h"
#include "kesui/controls/Views.h"

namespace OrvoUI {

/// The Export Settings window's split between the preview side (left) and the settings (right). A drag of the
/// divider keeps the settings at least 470 wide and the preview as wide as it needs; a double click gives the whole
/// width to the preview and a further click brings the settings back, each announced with PreviewSizeChanged.
class OrvoSplitterView final : public kesui::controls::UI_SplitterView
{
public:
    explicit OrvoSplitterView(Tov::StationID inStation);
    ~OrvoSplitterView() override;

    bool IsCollapsed() const { return mCollapsed; }
    /// What the preview pane needs, found through the left view's inner splitter.
    float GetPreviewMinimumWidth() const;

    void UI_Draw(kesui::skribo::DrawContext& ioContext) override;
    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    friend class SplitViewCapture;
    void SetCollapsed(bool inCollapsed);

    bool mCollapsed = false;
    float mSavedSplit = 0.6f;
    Tov::StationID mStation;
};

} // namespace OrvoUI
