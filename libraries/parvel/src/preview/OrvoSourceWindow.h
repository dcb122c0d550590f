#pragma once

#include "OrvoSourcePreviewWindow.h"

#include "Tov/Messaging.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <array>
#include <functional>
#include <vector>

namespace Orvo {
class OrvoPopUpWindowImpl;
class Transcoder;
} // namespace Orvo

namespace OrvoUI {

/// The Source tab: the source picture with, above it, the crop toggle, the Left, Top, Right and Bottom fields and
/// the "Crop Proportions:" popup. It keeps the crop of the export in source pixels and reports changes to the pane
/// through two callbacks; the pane writes them into the encoder. Owned by the preview tabs.
class OrvoSourceWindow final : public kesui::ui::UI_SubView, public Tov::Listener
{
public:
    using RectF = kesui::ui::RectF;
    /// (crop on, crop rectangle)
    using TrackingCallback = std::function<void(bool inCropOn, const RectF& inCrop)>;
    /// (crop on, crop rectangle, notify)
    using ChangedCallback = std::function<void(bool inCropOn, const RectF& inCrop, bool inNotify)>;
    static constexpr std::uint32_t kRatioNone = 1000;

    explicit OrvoSourceWindow(const boost::shared_ptr<Orvo::Transcoder>& inModel);
    ~OrvoSourceWindow() override;

    virtual void InitUI();
    void SetCropEnabled(bool inOn, bool inNotify);
    bool IsCropEnabled() const { return mCropOn; }
    RectF GetCropRect() const { return RectF::FromEdges(mEdges[0], mEdges[1], mEdges[2], mEdges[3]); }
    void SetCropRect(const RectF& inRect);
    void SetCropRatio(CropGeometry::Ratio inRatio);
    void SetFrameSize(float inWidth, float inHeight);
    void SetPixelAspectRatio(std::uint32_t inNumerator, std::uint32_t inDenominator);
    void SetBitsPerPixel(std::uint32_t inBits) { mPreview->SetBitsPerPixel(inBits); }
    bool SetFrameData(const std::uint8_t* inPixels, std::int32_t inRowBytes, std::uint64_t inSize,
                      kesmediatypes::PixelFormat inFormat)
    {
        return mPreview->SetFrameData(inPixels, inRowBytes, inSize, inFormat);
    }
    void SetAspectCorrection(std::int32_t inValue) { mPreview->SetAspectCorrection(inValue); }
    void SetZoomIndex(std::uint32_t inValue) { mPreview->SetZoomIndex(inValue); }
    std::uint32_t GetZoomIndex() const { return mPreview->GetZoomIndex(); }
    boost::intrusive_ptr<OrvoSourcePreviewWindow> GetPreviewWindow() const { return mPreview; }
    float GetMinimumWidth() const { return mPopupWidth + 240; }
    void SetCropTrackingCallback(TrackingCallback inCallback) { mTracking = std::move(inCallback); }
    void SetCropChangedCallback(ChangedCallback inCallback) { mChanged = std::move(inCallback); }
    /// The ratios of the popup, in its order; the popup's item value n stands for entry n.
    static std::vector<CropGeometry::Ratio> BuildCropRatioList();

    /// The ratio popup's choice.
    void OnRatioChosen();

    void HandleMessage(const Tov::Message& inMessage) override;
    void UI_Draw(kesui::skribo::DrawContext& ioContext) override;
    void UI_SizeChanged(const RectF& inBounds) override;

private:
    /// Left edges of the strip's parts; a text that does not fit has -1.
    struct Strip {
        std::array<float, 4> labels{-1, -1, -1, -1};
        std::array<float, 4> fields{};
        std::array<float, 4> units{-1, -1, -1, -1};
        float cropLabel = -1;
        float popup = 0;
        std::array<float, 2> separators{};
    };
    Strip LayOutStrip(float inWidth) const;
    void UpdateToggleEnabled();
    void ShowEdgesInFields();
    void NotifyEncoder();
    void OnCropFieldChanged(const kesui::controls::UI_ChangeMessage& inMessage);
    void OnPreviewCropTracking(const RectF& inRect);
    void OnPreviewCropChanged(const RectF& inRect);

    boost::shared_ptr<Orvo::Transcoder> mModel;
    boost::intrusive_ptr<OrvoSourcePreviewWindow> mPreview;
    std::array<boost::intrusive_ptr<kesui::controls::UI_HotTextNumber>, 4> mFields;
    std::array<float, 4> mEdges{0, 0, 720, 480};
    Orvo::OrvoPopUpWindowImpl* mRatioPopup = nullptr;
    std::vector<CropGeometry::Ratio> mRatios;
    CropGeometry::Ratio mRatio = CropGeometry::kNoRatio;
    boost::intrusive_ptr<kesui::controls::UI_PictureButton> mCropToggle;
    bool mCropOn = false;
    float mFrameWidth = 720, mFrameHeight = 480;
    PreviewGeometry::PixelAspect mAspect{1, 1};
    std::array<float, 6> mLabelWidths{};
    float mPopupWidth = 55;
    TrackingCallback mTracking;
    ChangedCallback mChanged;
};

} // namespace OrvoUI
