/*
 * Runs a slider that counts in whole frames and, on the same bar, a work area kept in ticks.
 * Moving the playhead goes through OnValueChanged to the callback, and at the end of the move to
 * the model's station as a message. Pressing a handle starts a WorkAreaCapture instead, which
 * turns pointer positions into times and stores them through StoreWorkArea. In the other
 * direction, a changed export range option makes RefreshWorkArea read the range back from the
 * model. SetRange only stores times, so SetTime or RefreshExtent must follow before the slider's
 * extent agrees with them.
 */
#include "OrvoTimeline.h"

#include "Messages.h"
#include "PreviewGeometry.h"
#include "ResourceScope.h"
#include "Transcoder.h"
#include "parvel/DialogElements.h"

#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"

#include <algorithm>
#include <cmath>

namespace OrvoUI {

using kesui::skribo::Color;
using kesui::skribo::GetThemeColor;
using kesui::ui::RectF;

namespace {

// The rows stack from the top: marker 0 to 15, bar 15 to 20, handles 20 to 31. The marker's height
// equals the bar's offset, so it stands right on the bar; change the two together.
constexpr float kBarOffset = 15;
constexpr float kBarHeight = 5;
constexpr float kHandleSize = 11;
constexpr float kThumbWidth = 13;
constexpr float kThumbHeight = 15;

} // namespace

/// The drag of a work-area handle.
class WorkAreaCapture final : public kesui::ui::InputCapture
{
public:
    // Copies the range, the bar and both handle positions at the press, so every step is measured
    // against the same bar. The copied handle positions stay valid as limits because only the
    // opposite handle's is used, and that one does not move during the drag.
    WorkAreaCapture(bool inInHandle, OrvoTimeline& inTimeline)
        : mTimeline(&inTimeline), mInHandle(inInHandle), mIn(inTimeline.mIn), mOut(inTimeline.mOut),
          mStart(inTimeline.mStart), mEnd(inTimeline.mEnd)
    {
        const RectF track = inTimeline.GetTrackRect();
        mBarX = track.left, mBarWidth = track.width;
        inTimeline.GetHandlePositions(mInX, mOutX);
    }

    bool UI_DoCaptureMouseEvent(const kesui::ui::MouseEvent& inEvent) override
    {
        if (inEvent.action == kesui::ui::PointerAction::kDrag) Step(inEvent.where.x);
        // The release stores the times of the last step and ignores its own position. A press and
        // release without a drag therefore still makes the range Custom, with the times it had.
        if (inEvent.action == kesui::ui::PointerAction::kRelease) mTimeline->StoreWorkArea(mIn, mOut);
        return true;
    }

private:
    void Step(float inX)
    {
        // Each handle stops at the other one, which keeps in from passing out. With the bar from
        // 100 to 300 and the out handle at 250, dragging the in handle to 270 gives 250.
        const double x =
            mInHandle ? std::clamp<double>(inX, mBarX, mOutX) : std::clamp<double>(inX, mInX, mBarX + mBarWidth);
        const auto ticks = PreviewGeometry::TimeAtBarPosition(x, mStart.GetTicks(), mEnd.GetTicks(), mBarX, mBarWidth);
        if (!ticks) return;
        const kesmediatypes::TickTime t(*ticks);
        // The preview follows the dragged handle, and the callback hears final as false at every
        // step, the release included. The slider's own value is not set here, so the thumb moves
        // only when SetTime runs.
        mTimeline->mCurrent = t;
        if (mTimeline->mCallback) mTimeline->mCallback(t, false);
        (mInHandle ? mIn : mOut) = t;
        mTimeline->StoreWorkArea(mIn, mOut);
    }

    // The counted pointer keeps the timeline alive for as long as the capture exists.
    boost::intrusive_ptr<OrvoTimeline> mTimeline;
    bool mInHandle;
    kesmediatypes::TickTime mIn, mOut, mStart, mEnd;
    double mBarX = 0, mBarWidth = 0, mInX = 0, mOutX = 0;
};

OrvoTimeline::OrvoTimeline(const boost::shared_ptr<Orvo::Transcoder>& inModel, bool inReadOnly)
    : UI_Slider(1), mModel(inModel), mReadOnly(inReadOnly)
{
    SetWantsKeyboardFocus(true);
    // One position per frame, however long the source.
    SetSnapsToWholeNumbers(true);
    // A press on the bar puts the playhead where the pointer is, as on any time line.
    SetJumpsToPointer(true);
    // The bar, the marker and the work area are drawn here, not by the toolkit.
    SetDrawsTrack(false);
    NotifyWhenChangedInteractively(
        [this](const kesui::controls::UI_ChangeMessage& inMessage) { OnValueChanged(inMessage); });
    // The station is given a plain pointer to this object, so the destructor has to take it off
    // the same station again.
    Tov::StationUtils::AddListener(mModel->GetStationID(), this);
}

OrvoTimeline::~OrvoTimeline()
{
    Tov::StationUtils::RemoveListener(mModel->GetStationID(), this);
}

void OrvoTimeline::SetTimeDisplay(std::uint32_t inMode, kesmediatypes::FrameRate inRate)
{
    mTimeDisplay = inMode;
    mFrameRate = inRate;
    RefreshExtent();
}

// Also resets the playhead to the start and the work area to the whole range, so call SetWorkArea
// and SetTime after it, not before.
void OrvoTimeline::SetRange(TickTime inStart, TickTime inEnd)
{
    mStart = inStart, mEnd = inEnd;
    mCurrent = inStart, mIn = inStart, mOut = inEnd;
}

void OrvoTimeline::SetWorkArea(TickTime inIn, TickTime inOut)
{
    mIn = inIn;
    // An out time of zero stands for the end of the range, which is why mEnd must already be set.
    mOut = inOut == kesmediatypes::kTime_Zero ? mEnd : inOut;
}

void OrvoTimeline::SetTime(TickTime inTime)
{
    // The extent is worked out anew each time because frame numbers depend on the rate: ten
    // seconds end at frame 250 at 25 frames a second and at 500 at 50. It is set before the value,
    // so that both are in the same count.
    SetExtent(double(mStart.ToFrame64(mFrameRate)), double(mEnd.ToFrame64(mFrameRate)));
    mCurrent = inTime;
    SetValue(double(mCurrent.ToFrame64(mFrameRate)));
}

void OrvoTimeline::RefreshExtent()
{
    SetTime(mCurrent);
    RefreshWorkArea();
}

void OrvoTimeline::RefreshWorkArea()
{
    const std::int32_t source = mModel->GetCurrentSourceIndex();
    std::uint32_t option = 0;
    // A negative index means there is no current source; the work area then keeps its times and is
    // only redrawn.
    if (source >= 0) mModel->GetExportRange(std::uint32_t(source), option, mIn, mOut);
    UI_Invalidate();
}

RectF OrvoTimeline::GetTrackRect() const
{
    const RectF bounds = UI_GetBoundsF();
    // The margin of 11 on either side equals the handle size, so the in handle left of the bar's
    // start and the out handle right of its end still fit. Bounds 422 wide leave a track of 400.
    return {bounds.left + 11, bounds.top, bounds.width - 22, bounds.height};
}

void OrvoTimeline::GetHandlePositions(double& outIn, double& outOut) const
{
    const RectF track = GetTrackRect();
    const auto positions = PreviewGeometry::WorkAreaPositions(mIn.GetTicks(), mOut.GetTicks(), mStart.GetTicks(),
                                                              mEnd.GetTicks(), track.left, track.width, false);
    outIn = positions.in, outOut = positions.out;
}

void OrvoTimeline::OnValueChanged(const kesui::controls::UI_ChangeMessage& inMessage)
{
    using kesui::ui::ChangePhase;
    const ChangePhase phase = inMessage.GetPhase();
    if (phase != ChangePhase::kContinue && phase != ChangePhase::kFinish) return;
    // The playhead follows the pointer before the frame for it is asked for.
    UI_UpdateNow();
    // The cast drops nothing, since the slider snaps to whole numbers.
    mCurrent = kesmediatypes::TickTime::FromFrames(std::int64_t(GetValue()), mFrameRate);
    const bool final = phase == ChangePhase::kFinish;
    if (mCallback) mCallback(mCurrent, final);
    // Only a finished change is broadcast, and with the source's start time added; the callback
    // gets the time without it.
    if (final)
        Tov::StationUtils::BroadcastMessage(mModel->GetStationID(),
                                            Orvo::PreviewTimeChanged(mCurrent + mModel->GetSourceStartTime()));
}

// Used for drawing and for hit testing alike, so a handle that is not drawn cannot be grabbed.
bool OrvoTimeline::HandlesShown() const
{
    return Orvo::HasDialogElement(mModel->GetVisibleDialogElements(), Orvo::kDialogElement_InOutControls) && !mReadOnly;
}

void OrvoTimeline::StoreWorkArea(TickTime inIn, TickTime inOut)
{
    const std::int32_t source = mModel->GetCurrentSourceIndex();
    if (source < 0) return;
    // Should the model announce the new option before this call returns, RefreshWorkArea
    // overwrites mIn and mOut with the model's range. The fields are therefore assigned last, from
    // the arguments.
    mModel->SetExportRangeOption(std::uint32_t(source), Orvo::Transcoder::kRange_Custom);
    TickTime in = inIn, out = inOut;
    mModel->SetExportRange(std::uint32_t(source), in, out);
    mIn = inIn;
    mOut = inOut == kesmediatypes::kTime_Zero ? mEnd : inOut;
    UI_Invalidate();
}

bool OrvoTimeline::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    if (HandlesShown() && inEvent.action == kesui::ui::PointerAction::kPress &&
        inEvent.button == kesui::ui::kMouseButton_Primary) {
        const RectF track = GetTrackRect();
        const float barBottom = track.top + kBarOffset + kBarHeight;
        double inX = 0, outX = 0;
        GetHandlePositions(inX, outX);
        const float px = inEvent.where.x, py = inEvent.where.y;
        // The in handle lies left of its point and the out handle starts at its own, so they never
        // overlap, even on an empty work area: with both points at 200, a press at 195 takes in
        // and one at 200 takes out.
        const bool rowHit = py >= barBottom && py < barBottom + kHandleSize;
        std::optional<bool> handle;
        if (rowHit && px >= inX - kHandleSize && px < inX)
            handle = true;
        else if (rowHit && px >= outX && px < outX + kHandleSize)
            handle = false;
        if (handle) {
            // Returning true here keeps the press from the slider, which would otherwise jump the
            // playhead to the pointer.
            kesui::ui::UI_NodeManager::Get().BeginInputCapture(std::make_unique<WorkAreaCapture>(*handle, *this), this);
            return true;
        }
    }
    return UI_Slider::UI_DoMouseEvent(inEvent);
}

bool OrvoTimeline::UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent)
{
    // Left and right travel to the pane, which steps the preview; up and down do nothing here.
    if (inEvent.code == kesui::ui::kKey_Left || inEvent.code == kesui::ui::kKey_Right) return false;
    if (inEvent.code == kesui::ui::kKey_Up || inEvent.code == kesui::ui::kKey_Down) return true;
    return UI_Slider::UI_DoKeyboardEvent(inEvent);
}

void OrvoTimeline::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<Orvo::ExportRangeOptionChanged>()) RefreshWorkArea();
}

RectF OrvoTimeline::GetSlideableRect() const
{
    const RectF bounds = UI_GetBoundsF();
    // With a thumb 13 wide, a margin of 4 lets its centre run from 10.5 to the width less 10.5,
    // half a pixel past the track at either end.
    return {bounds.left + 4, bounds.top, bounds.width - 8, bounds.height};
}

RectF OrvoTimeline::GetThumbRect() const
{
    const RectF slideable = GetSlideableRect();
    const double span = GetMaximum() - GetMinimum();
    // A range without length puts the thumb at the left end instead of dividing by zero. With a
    // travel of 400, frame 50 of 0 to 200 sits 100 pixels in.
    const double fraction = span > 0 ? (GetValue() - GetMinimum()) / span : 0;
    const float travel = std::max(0.0f, slideable.width - kThumbWidth);
    return {slideable.left + float(fraction) * travel, slideable.top, kThumbWidth, kThumbHeight};
}

void OrvoTimeline::UI_Draw(kesui::skribo::DrawContext& ioContext)
{
    const RectF track = GetTrackRect();
    const RectF bar{track.left, track.top + kBarOffset, track.width, kBarHeight};
    ioContext.FillRect(bar, GetThemeColor(kesui::skribo::kColor_Well));
    const RectF thumb = GetThumbRect();
    if (const auto marker = Image("TimelineMarker_13x15"))
        ioContext.DrawImage(marker, {thumb.left, thumb.top, marker->GetSize().width, marker->GetSize().height});
    double inX = 0, outX = 0;
    GetHandlePositions(inX, outX);
    // Painted after the bar and before the playhead line, so the line stays visible across the
    // work area.
    ioContext.FillRect({float(inX), bar.top, float(outX - inX), kBarHeight},
                       GetThemeColor(kesui::skribo::kColor_Accent));
    // The half pixel centres the line on one pixel column: a thumb at 4 gives floor(10.5) + 0.5 =
    // 10.5.
    const float centre = std::floor(thumb.left + thumb.width / 2) + 0.5f;
    ioContext.DrawLine({centre, bar.top}, {centre, bar.Bottom()}, Color{255, 255, 255, 255});
    // The arrows step the preview from here: a rim round the whole strip says the timeline has the keys.
    if (UI_HasKeyboardFocus()) ioContext.FrameRect(UI_GetBoundsF(), GetThemeColor(kesui::skribo::kColor_Accent));
    if (!HandlesShown()) return;
    const float y = float(PreviewGeometry::RoundHalfUp(bar.Bottom()));
    if (const auto start = Image("TimelineStart_11x11")) {
        const auto size = start->GetSize();
        // The image ends at the in point, and the out image begins at its point, matching the
        // areas tested in UI_DoMouseEvent for images 11 wide.
        ioContext.DrawImage(start, {float(PreviewGeometry::RoundHalfUp(inX - size.width)), y, size.width, size.height});
    }
    if (const auto end = Image("TimelineEnd_11x11")) {
        const auto size = end->GetSize();
        ioContext.DrawImage(end, {float(PreviewGeometry::RoundHalfUp(outX)), y, size.width, size.height});
    }
}

kesui::skribo::ImageP OrvoTimeline::Image(const char* inName)
{
    const auto* images = GetImageProvider();
    return images ? images->GetImage(inName) : nullptr;
}

} // namespace OrvoUI
