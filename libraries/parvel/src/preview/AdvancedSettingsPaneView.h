#pragma once

#include "FrameRequestGate.h"
#include "OrvoTimeCodeBar.h"
#include "OrvoTimeline.h"
#include "PreviewTab.h"

#include "Corv/VideoFrame.h"
#include "Tov/Messaging.h"
#include "Transcoder.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace OrvoUI {

/// The preview side of the Export Settings window: the Source and Output tabs, the time-code bar, the timeline and
/// the Source Range popup. It owns the preview time, keeps it in step between its children and the model, and asks
/// the encoder's renderers for one frame at a time. Frames reach it on the user-interface thread; a frame that
/// arrives after the pane is gone reaches nothing.
class AdvancedSettingsPaneView final : public kesui::ui::UI_SubView, public Tov::Listener
{
public:
    using TickTime = kesmediatypes::TickTime;
    using FrameHandler = std::function<void(const TickTime&, const Tov::InterfaceRef<Corv::IVideoFrame>&)>;
    static constexpr std::uint32_t kRangePopupID = 104;

    AdvancedSettingsPaneView(kesui::ui::UI_Node* inParent, const boost::shared_ptr<Orvo::Transcoder>& inModel,
                             bool inReadOnly);
    ~AdvancedSettingsPaneView() override;

    virtual void InitUI();
    /// Stations shared by every pane of the process, on which the host steps the zoom (ZoomPreviewChange) and the
    /// preview time (TimelineCurPosChange) of whichever pane is open. The first pane registers them.
    static const Tov::StationID& GetZoomStation();
    static const Tov::StationID& GetTimelineStation();
    float GetMinimumPreviewWidth() const;
    void SetCurrentSource(std::uint32_t inIndex);
    void SetPreviewTime(TickTime& ioTime);
    void UpdatePreviews(bool inRequestSource);
    bool CanPreview() const;
    void StepPreviewTime(std::uint32_t inCode);
    void StepZoom(std::uint32_t inDirection);
    TickTime GetCurrentTime() const { return mCurrentTime; }
    TickTime QueryFrameDuration() const;
    /// The Source Range popup's choice.
    void OnSourceRangeChanged();

    boost::intrusive_ptr<PreviewTab> GetPreviewTab() const { return mPreviewTab; }
    boost::intrusive_ptr<OrvoTimeline> GetTimeline() const { return mTimeline; }
    boost::intrusive_ptr<OrvoTimeCodeBar> GetTimeCodeBar() const { return mTimeCodeBar; }
    const FrameRequestGate& GetRequestGate() const { return mGate; }
    /// Requests made and frames answered so far, and the time of the last frame shown: what a scrub measures.
    std::uint64_t GetRequestsIssued() const { return mRequestsIssued; }
    std::uint64_t GetFramesAnswered() const { return mFramesAnswered; }
    TickTime GetLastShownTime() const { return mLastShownTime; }

    void HandleMessage(const Tov::Message& inMessage) override;
    void UI_Draw(kesui::skribo::DrawContext& ioContext) override;
    bool UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent) override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;
    /// Lays out the size that came while the pane was hidden.
    void UI_NodeChanged(std::uint32_t inKind) override;

private:
    /// Issues the requests of the selected tab; false when none was issued and the gate is still the caller's to
    /// open. Tabs that come back from hidden go through SetCurrentSource, which opens the gate and asks itself.
    bool IssueRequests(bool inRequestSource);
    /// Asks for the frames of the time a road has just made current; UpdatePreviews refreshes the time shown.
    void RequestNewTime();
    /// The time last asked for: the one waiting for the outstanding frame, if any, else the current one.
    TickTime NewestTime() const;
    /// Issues the requests of a begun gate, and opens it again when none went out.
    void IssueOrReopen(bool inRequestSource);
    void OnFrameReady(bool inIsSource, const TickTime& inTime, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame);
    void ShowFrame(bool inIsSource, const TickTime& inTime, Tov::InterfaceRef<Corv::IVideoFrame> inFrame);
    Vantry::FrameCompletion MakeCompletion(const std::shared_ptr<FrameHandler>& inHandler) const;
    void OnSettingsChanged();
    void OnPropertyVaultRefreshed();
    void OnPreviewTabSelected(std::int32_t inID);
    void OnTimecodeEdited(TickTime inTime);
    void OnCropChanged(bool inCropOn, bool inNotify);
    void OnCuePointTimeChanged(TickTime inTime);
    void ApplyZoom(std::uint32_t inValue);
    void SetPoint(bool inIn);
    void GoToPoint(bool inIn);
    TickTime Aligned(TickTime inTime) const;
    bool DurationKnown() const;
    std::uint32_t CurrentSource() const;
    void ExportRange(TickTime& outIn, TickTime& outOut) const;
    void ShowTimeOnBar();
    Vantry::IEncoder& Encoder() const;
    std::array<Tov::StationID, 3> ListenedStations() const;

    boost::shared_ptr<Orvo::Transcoder> mModel;
    boost::intrusive_ptr<PreviewTab> mPreviewTab;
    boost::intrusive_ptr<OrvoTimeline> mTimeline;
    boost::intrusive_ptr<OrvoTimeCodeBar> mTimeCodeBar;
    boost::intrusive_ptr<kesui::controls::UI_StaticText> mRangeLabel;
    Orvo::OrvoPopUpWindowImpl* mRangePopup = nullptr;
    std::vector<Orvo::Transcoder::SourceRecord> mSources;
    std::uint32_t mSourceIndex = 0;
    /// The source whose frame the Source tab holds, with the crop set on it; none before the first.
    std::optional<std::uint32_t> mFramedSource;
    TickTime mFrameDuration{std::numeric_limits<std::int64_t>::max()};
    TickTime mCurrentTime = kesmediatypes::kTime_Zero;
    FrameRequestGate mGate;
    std::shared_ptr<FrameHandler> mSourceFrameHandler, mOutputFrameHandler;
    std::uint64_t mRequestsIssued = 0, mFramesAnswered = 0;
    TickTime mLastShownTime = kesmediatypes::kTime_Invalid;
    bool mLayoutOwed = false;
    bool mReadOnly;
    std::thread::id mUIThread = std::this_thread::get_id();
};

} // namespace OrvoUI
