#pragma once

#include "CropGeometry.h"
#include "OrvoPreviewWindow.h"

#include <functional>

namespace OrvoUI {

/// The picture of the Source tab with the crop overlay: in crop mode the frame outside the crop rectangle is dimmed,
/// the rectangle has an outline and four corner handles, and the pointer moves it or drags its edges and corners
/// (kept inside the frame, at least 40 x 40, in the locked ratio). Owned by the Source tab.
class OrvoSourcePreviewWindow final : public OrvoPreviewWindow
{
public:
    using CropCallback = std::function<void(const kesui::ui::RectF& inCrop)>;
    static constexpr float kCropOpacity = 0.3725f;

    OrvoSourcePreviewWindow(kesui::ui::UI_Node* inParent, const boost::shared_ptr<Orvo::Transcoder>& inModel);
    ~OrvoSourcePreviewWindow() override;

    const kesui::ui::RectF& GetCropRect() const { return mCropRect; }
    void SetCropRect(const kesui::ui::RectF& inRect);
    void SetCropMode(bool inOn);
    bool GetCropMode() const { return mCropMode; }
    void SetCropRatio(CropGeometry::Ratio inRatio);
    CropGeometry::Ratio GetCropRatio() const { return mRatio; }
    void SetCropTrackingCallback(CropCallback inCallback) { mTracking = std::move(inCallback); }
    void SetCropChangedCallback(CropCallback inCallback) { mChanged = std::move(inCallback); }
    const std::u16string& GetCropSizeLabel() const { return mSizeLabel; }
    bool IsSizeLabelShown() const { return mShowSizeLabel; }

    /// The frame's transform into the view, as the picture is drawn now.
    CropGeometry::Transform GetFrameToView() const;
    CropGeometry::Zone HitTestCrop(kesui::ui::PointF inViewPoint) const;

    void DrawView(kesui::skribo::DrawContext& ioContext) override;
    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    bool UI_DoCursor(kesui::ui::PointF inWhere) override;
    bool UI_InvalidateOnMouseOverChange() const override { return true; }

protected:
    void DrawOverPicture(kesui::skribo::DrawContext& ioContext) override;

private:
    friend class PreviewInputCapture;
    void UpdateCropSizeLabel();
    void ShowSizeLabel(bool inShow);
    void SetCursorForZone(CropGeometry::Zone inZone, bool inPressed);

    kesui::ui::RectF mCropRect{0, 0, 720, 480};
    std::u16string mSizeLabel;
    bool mCropMode = false;
    CropCallback mTracking, mChanged;
    CropGeometry::Ratio mRatio = CropGeometry::kNoRatio;
    bool mShowSizeLabel = false;
    kesui::ui::PointF mPointer;
};

} // namespace OrvoUI
