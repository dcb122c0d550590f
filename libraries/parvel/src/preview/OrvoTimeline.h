#pragma once

#include "Tov/Messaging.h"
#include "kesmediatypes/Time.h"
#include "kesui/controls/Choices.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>

namespace Orvo {
class Transcoder;
}

namespace OrvoUI {

/// The time slider under the previews: its value is the frame number of the preview time; below the bar it shows
/// the export work area with two handles, whose drags make the range Custom and write it into the model at every
/// step. Made by the preview pane.
class OrvoTimeline final : public kesui::controls::UI_Slider, public Tov::Listener
{
public:
    using TickTime = kesmediatypes::TickTime;
    /// (time, final)
    using TimeCallback = std::function<void(const TickTime& inTime, bool inFinal)>;

    OrvoTimeline(const boost::shared_ptr<Orvo::Transcoder>& inModel, bool inReadOnly);
    ~OrvoTimeline() override;

    void SetTimeChangedCallback(TimeCallback inCallback) { mCallback = std::move(inCallback); }
    void SetTimeDisplay(std::uint32_t inMode, kesmediatypes::FrameRate inRate);
    void SetRange(TickTime inStart, TickTime inEnd);
    void SetWorkArea(TickTime inIn, TickTime inOut);
    void GetWorkArea(TickTime& outIn, TickTime& outOut) const { outIn = mIn, outOut = mOut; }
    void SetTime(TickTime inTime);
    TickTime GetTime() const { return mCurrent; }
    void RefreshExtent();
    void RefreshWorkArea();
    kesui::ui::RectF GetTrackRect() const;
    /// Where the playhead's thumb may travel: the track and 7 pixels on either side.
    kesui::ui::RectF GetSlideableRect() const;
    /// The playhead marker's rectangle at the current value.
    kesui::ui::RectF GetThumbRect() const;
    /// The in and out handles' pixel positions on the bar.
    void GetHandlePositions(double& outIn, double& outOut) const;

    void HandleMessage(const Tov::Message& inMessage) override;
    void UI_Draw(kesui::skribo::DrawContext& ioContext) override;
    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    bool UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent) override;

private:
    friend class WorkAreaCapture;
    void OnValueChanged(const kesui::controls::UI_ChangeMessage& inMessage);
    bool HandlesShown() const;
    void StoreWorkArea(TickTime inIn, TickTime inOut);
    static kesui::skribo::ImageP Image(const char* inName);

    boost::shared_ptr<Orvo::Transcoder> mModel;
    bool mReadOnly;
    TimeCallback mCallback;
    kesmediatypes::FrameRate mFrameRate = kesmediatypes::kFrameRate_VideoNTSC;
    std::uint32_t mTimeDisplay = 103;
    TickTime mStart = kesmediatypes::kTime_Zero, mEnd = kesmediatypes::kTime_Zero;
    TickTime mIn = kesmediatypes::kTime_Zero, mOut = kesmediatypes::kTime_Zero;
    TickTime mCurrent = kesmediatypes::kTime_Zero;
};

} // namespace OrvoUI
