#pragma once

#include "OrvoPreviewWindow.h"

#include "Tov/Messaging.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"

namespace OrvoUI {

/// The Output tab: the frame as the encoder will write it, and the "Source Scaling" choice, which mirrors the
/// encoder's standard-filter scaling mode. Owned by the preview tabs.
class OrvoOutputWindow final : public kesui::ui::UI_SubView, public Tov::Listener
{
public:
    explicit OrvoOutputWindow(const boost::shared_ptr<Orvo::Transcoder>& inModel);
    ~OrvoOutputWindow() override;

    virtual void InitUI();
    std::uint32_t GetScalingMode() const;
    void SetScalingMode(std::uint32_t inMode);
    void SetCropEnabled(bool inOn);
    float GetMinimumWidth() const { return mMinimumWidth; }
    /// The popup's index for a scaling mode, and back.
    static int IndexForMode(std::uint32_t inMode);
    static std::uint32_t ModeForIndex(int inIndex);
    /// Whether the output size may follow the source for the model's format.
    static bool CanOutputSizeFollowSource(Orvo::Transcoder& inModel);

    void SetFrameSize(float inWidth, float inHeight) { mPreview->SetFrameSize(inWidth, inHeight); }
    void SetPixelAspectRatio(std::uint32_t inNumerator, std::uint32_t inDenominator)
    {
        mPreview->SetPixelAspectRatio(inNumerator, inDenominator);
    }
    void SetBitsPerPixel(std::uint32_t inBits) { mPreview->SetBitsPerPixel(inBits); }
    void SetAspectCorrection(std::int32_t inValue) { mPreview->SetAspectCorrection(inValue); }
    void SetZoomIndex(std::uint32_t inValue) { mPreview->SetZoomIndex(inValue); }
    std::uint32_t GetZoomIndex() const { return mPreview->GetZoomIndex(); }
    bool SetFrameData(const std::uint8_t* inPixels, std::int32_t inRowBytes, std::uint64_t inSize,
                      kesmediatypes::PixelFormat inFormat)
    {
        return mPreview->SetFrameData(inPixels, inRowBytes, inSize, inFormat);
    }
    boost::intrusive_ptr<OrvoOutputPreviewWindow> GetPreviewWindow() const { return mPreview; }
    kesui::controls::UI_Popup& GetScalingPopup() const { return *mScalingPopup; }

    void HandleMessage(const Tov::Message& inMessage) override;
    void UI_Draw(kesui::skribo::DrawContext& ioContext) override;
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    void ShowEncoderMode();

    boost::shared_ptr<Orvo::Transcoder> mModel;
    boost::intrusive_ptr<OrvoOutputPreviewWindow> mPreview;
    boost::intrusive_ptr<kesui::controls::UI_StaticText> mScalingLabel;
    boost::intrusive_ptr<kesui::controls::UI_Popup> mScalingPopup;
    bool mCropEnabled = false;
    float mMinimumWidth = 0;
};

} // namespace OrvoUI
