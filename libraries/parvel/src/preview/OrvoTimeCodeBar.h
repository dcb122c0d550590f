/*
 * Declares the strip of controls under the preview and the two callbacks through which it passes
 * on a new zoom choice and a new time. The zoom and time travel outwards by callback, while Set
 * In, Set Out and the aspect toggle have handlers of their own and the model at hand. Incoming
 * messages arrive through HandleMessage, as the class is also a Tov::Listener. The in and out
 * points are kept as tick times, although SetRange takes frame numbers, so the frame rate has to
 * be right before a range is handed over.
 */
#pragma once

#include "TimecodeCtrl.h"

#include "Tov/Messaging.h"
#include "Tov/Timecode.h"
#include "kesmediatypes/Time.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>

namespace Orvo {
class OrvoPopUpWindowImpl;
class Transcoder;
} // namespace Orvo

namespace OrvoUI {

/// The bar under the previews: the preview time, Set In and Set Out, the zoom popup, the aspect-correction toggle
/// and the output's duration. It owns the preview's time display and announces it. Made by the preview pane.
class OrvoTimeCodeBar final : public kesui::ui::UI_SubView, public Tov::Listener
{
public:
    using TickTime = kesmediatypes::TickTime;
    static constexpr float kMinimumWidth = 466;
    static constexpr std::uint32_t kZoomPopupID = 10002;

    OrvoTimeCodeBar(const boost::shared_ptr<Orvo::Transcoder>& inModel, std::uint32_t inTimeDisplay,
                    double inFramesPerSecond, bool inReadOnly);
    ~OrvoTimeCodeBar() override;

    virtual void InitUI();
    void SetTimeDisplay(std::uint32_t inMode, kesmediatypes::FrameRate inRate);
    kesmediatypes::FrameRate GetFrameRate() const { return mFrameDuration; }
    void SetStartTime(TickTime inTime);
    void SetCurrentFrame(std::int64_t inFrame);
    void SetRange(std::int64_t inInFrame, std::int64_t inOutFrame);
    void SetDuration(TickTime inDuration);
    void SetZoomIndex(std::uint32_t inValue);
    std::uint32_t GetZoomIndex() const;
    // Replaces any earlier callback. Both callbacks start empty, and calling an empty
    // std::function throws, so test them before each call.
    void SetZoomChangedCallback(std::function<void(std::uint32_t)> inCallback) { mZoomChanged = std::move(inCallback); }
    void SetTimeChangedCallback(std::function<void(const TickTime&)> inCallback)
    {
        mTimeChanged = std::move(inCallback);
    }
    // Dereferences mTimeField without a check, as do the next two getters with their controls, so
    // call them only once the controls exist.
    const Tov::Timecode& GetTimecode() const { return mTimeField->GetTimecode(); }
    TimecodeCtrl& GetTimecodeCtrl() const { return *mTimeField; }
    const std::u16string& GetDurationText() const { return mDurationText->GetValue(); }
    bool IsZoomPopupShown() const;
    float GetMinimumWidth() const { return kMinimumWidth; }
    /// The zoom popup's choice.
    void OnZoomChosen();

    void HandleMessage(const Tov::Message& inMessage) override;
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    void OnSetPoint(bool inIn);
    void OnAspectToggle();

    boost::shared_ptr<Orvo::Transcoder> mModel;
    bool mReadOnly;
    std::uint32_t mTimeDisplay;
    // Holds a FrameRate in spite of its name; GetFrameRate returns it unchanged.
    kesmediatypes::FrameRate mFrameDuration;
    /// The time-code control reports its changes here.
    Tov::StationID mOwnStation;
    std::int64_t mStartFrame = 0;
    TickTime mIn = kesmediatypes::kTime_Zero, mOut = kesmediatypes::kTime_Zero;
    boost::intrusive_ptr<TimecodeCtrl> mTimeField;
    boost::intrusive_ptr<kesui::controls::UI_StaticText> mDurationText;
    boost::intrusive_ptr<kesui::controls::UI_PictureButton> mSetIn, mSetOut, mAspectToggle;
    // A plain pointer, unlike the counted controls above: it keeps nothing alive, and it is null
    // until a popup is set.
    Orvo::OrvoPopUpWindowImpl* mZoomPopup = nullptr;
    float mZoomPopupWidth = 60;
    std::function<void(std::uint32_t)> mZoomChanged;
    std::function<void(const TickTime&)> mTimeChanged;
};

} // namespace OrvoUI
