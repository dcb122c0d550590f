/*
 * Runs the bar under the preview: the time field, the zoom popup, the in and out buttons, the
 * aspect toggle and the duration text. The field and the model report through two stations, both
 * of which end in HandleMessage; the user's choices go to the model, its preferences or the
 * owner's callbacks. mIn and mOut are relative to the start of the source, whereas the field shows
 * times with that start added, so values are converted on the way in and out. InitUI has to run
 * before the controls exist, and most setters tolerate their absence.
 */
#include "OrvoTimeCodeBar.h"

#include "Messages.h"
#include "OrvoPreviewWindow.h"
#include "ResourceScope.h"
#include "Transcoder.h"
#include "parvel/DialogElements.h"

#include "Tov/Exception.h"
#include "kescore/String.h"
#include "orvowindow/impl/src/OrvoPopUpWindowImpl.h"

#include <cmath>
#include <limits>

namespace OrvoUI {

using kesmediatypes::FrameRate;
using kesui::ui::RectF;

namespace {

struct ZoomItem {
    const char* text;
    std::uint32_t value;
};
// The entry without text becomes a separator. The values run against the percentages, from 1 for
// 800% to 9 for 10%, and 0 is Fit.
constexpr ZoomItem kZoomItems[] = {
    {"$$$/OrvoParvel/ZoomFactorFit=Fit", 0},  {nullptr, 0},
    {"$$$/OrvoParvel/ZoomFactor10=10%", 9},   {"$$$/OrvoParvel/ZoomFactor25=25%", 8},
    {"$$$/OrvoParvel/ZoomFactor50=50%", 7},   {"$$$/OrvoParvel/ZoomFactor75=75%", 6},
    {"$$$/OrvoParvel/ZoomFactor100=100%", 5}, {"$$$/OrvoParvel/ZoomFactor150=150%", 4},
    {"$$$/OrvoParvel/ZoomFactor200=200%", 3}, {"$$$/OrvoParvel/ZoomFactor400=400%", 2},
    {"$$$/OrvoParvel/ZoomFactor800=800%", 1},
};

// Despite its name, FrameRate holds the length of a frame in ticks: 25 frames per second give a
// 25th of kTicksPerSecond. A rate of zero or less yields the longest possible frame and avoids the
// division.
FrameRate DurationForFps(double inFramesPerSecond)
{
    if (inFramesPerSecond <= 0) return std::numeric_limits<FrameRate>::max();
    return FrameRate(double(kesmediatypes::kTicksPerSecond) / inFramesPerSecond);
}

std::uint32_t ZoomChosen(Orvo::OrvoPopUpWindow*, void* inContext)
{
    static_cast<OrvoTimeCodeBar*>(inContext)->OnZoomChosen();
    return 0;
}

boost::intrusive_ptr<kesui::controls::UI_PictureButton> MakePictureButton(const char* inID, const char* inImage,
                                                                          const char* inTip)
{
    auto button = kesui::ui::MakeNode<kesui::controls::UI_PictureButton>();
    button->SetID(inID);
    if (const auto* images = GetImageProvider()) button->SetImage(*images, inImage);
    button->UI_SetToolTip(kescore::Localize(inTip), 400);
    return button;
}

} // namespace

OrvoTimeCodeBar::OrvoTimeCodeBar(const boost::shared_ptr<Orvo::Transcoder>& inModel, std::uint32_t inTimeDisplay,
                                 double inFramesPerSecond, bool inReadOnly)
    : mModel(inModel), mReadOnly(inReadOnly), mTimeDisplay(inTimeDisplay),
      mFrameDuration(DurationForFps(inFramesPerSecond)), mOwnStation(Tov::StationRegistry::RegisterUniqueStation())
{
    // A negative index means there is no current source; the range then keeps its initial values.
    const std::int32_t source = mModel->GetCurrentSourceIndex();
    std::uint32_t option = 0;
    if (source >= 0) mModel->GetExportRange(std::uint32_t(source), option, mIn, mOut);
    // The own station is handed to the time field in InitUI, the model's station carries news
    // about media. Both have to be given up in the destructor.
    Tov::StationUtils::AddListener(mOwnStation, this);
    Tov::StationUtils::AddListener(mModel->GetStationID(), this);
}

OrvoTimeCodeBar::~OrvoTimeCodeBar()
{
    Tov::StationUtils::RemoveListener(mModel->GetStationID(), this);
    Tov::StationRegistry::DisposeStation(mOwnStation);
    if (mZoomPopup) mZoomPopup->Release();
}

void OrvoTimeCodeBar::InitUI()
{
    mTimeField = kesui::ui::MakeNode<TimecodeCtrl>(mOwnStation, mModel->GetStationID(), TimecodeCtrl::kStyle_Large,
                                                   TimecodeCtrl::kKind_PreviewTime);
    mTimeField->SetID("PreviewTimecode");
    ChildPushBack(mTimeField);
    mTimeField->GetTimecode().SetFormat(mTimeDisplay,
                                        kesmediatypes::GetFrameRateForTimeDisplay(mTimeDisplay, mFrameDuration));
    mTimeField->RefreshText();
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(),
                                        Orvo::PreviewTimeDisplayChanged(mTimeDisplay, mFrameDuration));

    mZoomPopup = new Orvo::OrvoPopUpWindowImpl(kZoomPopupID, this);
    for (const auto& item : kZoomItems)
        mZoomPopup->AddItem(item.text ? kescore::Localize(item.text).c_str() : u"", item.value, item.text == nullptr);
    mZoomPopup->SelectByData(0);
    mZoomPopup->SetToolTip(kescore::Localize("$$$/OrvoParvel/TooltipViewZoomLevel=Select Zoom Level").c_str());
    mZoomPopup->SetChangeCallback(&ZoomChosen, this);
    // Without an encoder (no source) there is no picture to zoom.
    const auto encoder = mModel->GetEncoder();
    // The popup is hidden, not left out, so that HandleMessage can show it once video is added.
    if (!encoder || !encoder->GetExportVideo()) mZoomPopup->Hide();

    // The two point buttons and the aspect toggle are created together or not at all, which lets
    // UI_SizeChanged test mSetIn alone.
    if (Orvo::HasDialogElement(mModel->GetVisibleDialogElements(), Orvo::kDialogElement_InOutControls) && !mReadOnly) {
        mSetIn = MakePictureButton("WorkAreaInPoint", "TimelineStart_11x11", "$$$/Orvo/Parvel/SetInPoint=Set In Point");
        mSetOut =
            MakePictureButton("WorkAreaOutPoint", "TimelineEnd_11x11", "$$$/Orvo/Parvel/SetOutPoint=Set Out Point");
        mAspectToggle = MakePictureButton("WorkAreaPARButton", "PixelAspectRatio_Sm",
                                          "$$$/OrvoParvel/AspectCorrectedPreview=Aspect Ratio Correction");
        mAspectToggle->SetIsToggle(true);
        mAspectToggle->SetTakesFocusOnClick(false);
        mAspectToggle->SetWantsKeyboardFocus(true);
        std::uint32_t aspect = 0;
        const bool stored = mModel->GetUIPreferences().GetAspect(aspect) == 0;
        // With no stored preference the toggle starts as corrected.
        mAspectToggle->SetValue(!stored || std::int32_t(aspect) == OrvoPreviewWindow::kAspectCorrected ? 1 : 0);
        // Wraps an action so that it runs once per completed click and not in the earlier phases.
        const auto onFinish = [](auto inAction) {
            return [inAction](const kesui::controls::UI_ChangeMessage& inMessage) {
                if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) inAction();
            };
        };
        mSetIn->NotifyWhenChangedInteractively(onFinish([this] { OnSetPoint(true); }));
        mSetOut->NotifyWhenChangedInteractively(onFinish([this] { OnSetPoint(false); }));
        mAspectToggle->NotifyWhenChangedInteractively(onFinish([this] { OnAspectToggle(); }));
        for (const auto& button : {mSetIn, mSetOut, mAspectToggle})
            ChildPushBack(button);
    }

    mDurationText = kesui::ui::MakeNode<kesui::controls::UI_StaticText>();
    mDurationText->SetID("OutputDuration");
    mDurationText->UI_SetToolTip(kescore::Localize("$$$/Orvo/Parvel/EndDurationText=Duration of the output file"), 400);
    mDurationText->SetCustomFontSize(14);
    mDurationText->SetFontStyle("Bold");
    mDurationText->SetAlignment(kesui::ui::kAlign_Right);
    ChildPushBack(mDurationText);
    // Has to follow the creation of the text, because SetDuration does nothing without it.
    SetDuration(mOut - mIn);
}

void OrvoTimeCodeBar::SetTimeDisplay(std::uint32_t inMode, FrameRate inRate)
{
    // An unchanged pair returns early, so listeners get no needless message.
    if (inMode == mTimeDisplay && inRate == mFrameDuration) return;
    mFrameDuration = inRate;
    if (inMode != mTimeDisplay) {
        mTimeDisplay = inMode;
        // The duration text is formatted with mTimeDisplay, which therefore has to be updated
        // first.
        SetDuration(mOut - mIn);
    }
    if (mTimeField) {
        mTimeField->GetTimecode().SetFormat(mTimeDisplay,
                                            kesmediatypes::GetFrameRateForTimeDisplay(mTimeDisplay, mFrameDuration));
        mTimeField->RefreshText();
    }
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(),
                                        Orvo::PreviewTimeDisplayChanged(mTimeDisplay, mFrameDuration));
}

// Only stores the offset. SetCurrentFrame and SetRange add it, so the start has to be set before
// them.
void OrvoTimeCodeBar::SetStartTime(TickTime inTime)
{
    mStartFrame = inTime.ToFrame64(mFrameDuration);
}

// The frame counts from the start of the source. With a start of one hour at 25 frames per second,
// mStartFrame is 90000 and frame 50 is shown as 90050.
void OrvoTimeCodeBar::SetCurrentFrame(std::int64_t inFrame)
{
    const FrameRate rate = kesmediatypes::GetFrameRateForTimeDisplay(mTimeDisplay, mFrameDuration);
    if (!mTimeField) return;
    mTimeField->SetValue(double(mStartFrame + inFrame));
    mTimeField->SetTime(kesmediatypes::TickTime::FromFrames(mStartFrame + inFrame, rate));
}

// The range is stored without the start offset but limits the field with it: with a start at
// 90000, frames 25 to 100 allow 90025 to 90100. It is stored even if there is no field yet.
void OrvoTimeCodeBar::SetRange(std::int64_t inInFrame, std::int64_t inOutFrame)
{
    const FrameRate rate = kesmediatypes::GetFrameRateForTimeDisplay(mTimeDisplay, mFrameDuration);
    mIn = kesmediatypes::TickTime::FromFrames(inInFrame, rate);
    mOut = kesmediatypes::TickTime::FromFrames(inOutFrame, rate);
    if (!mTimeField) return;
    mTimeField->SetMinValue(double(mStartFrame + inInFrame));
    mTimeField->SetMaxValue(double(mStartFrame + inOutFrame));
}

void OrvoTimeCodeBar::SetDuration(TickTime inDuration)
{
    if (!mDurationText) return;
    mDurationText->SetValue(Tov::Timecode(inDuration, mFrameDuration, mTimeDisplay).GetString());
}

void OrvoTimeCodeBar::SetZoomIndex(std::uint32_t inValue)
{
    if (mZoomPopup) mZoomPopup->SelectByData(inValue);
}

// Returns 0, the value of Fit, if there is no popup or nothing is selected.
std::uint32_t OrvoTimeCodeBar::GetZoomIndex() const
{
    const auto* item = mZoomPopup ? mZoomPopup->GetSelectedItem() : nullptr;
    return item ? std::uint32_t(item->mData) : 0;
}

bool OrvoTimeCodeBar::IsZoomPopupShown() const
{
    return mZoomPopup && mZoomPopup->UI_IsShown();
}

void OrvoTimeCodeBar::OnZoomChosen()
{
    if (mZoomChanged) mZoomChanged(GetZoomIndex());
}

// Moves one end of the export range to the time in the field. The range is read from the model
// again and not taken from mIn and mOut, so a change made elsewhere is not overwritten.
void OrvoTimeCodeBar::OnSetPoint(bool inIn)
{
    const std::int32_t source = mModel->GetCurrentSourceIndex();
    if (source < 0) return;
    std::uint32_t option = 0;
    TickTime in, out;
    mModel->GetExportRange(std::uint32_t(source), option, in, out);
    // The field's time includes the source's start, the export range does not.
    const TickTime p = GetTimecode().GetTime() - mModel->GetSourceStartTime();
    (inIn ? in : out) = p;
    // An empty or reversed range is refused and nothing changes. With 10 s to 20 s and the field
    // at 25 s, Set In is ignored, while Set Out gives 10 s to 25 s and a duration of 15 s.
    if (!(in < out)) return;
    mModel->SetExportRangeOption(std::uint32_t(source), Orvo::Transcoder::kRange_Custom);
    mModel->SetExportRange(std::uint32_t(source), in, out);
    mIn = in, mOut = out;
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::PreviewWorkAreaChanged(in, out));
    SetDuration(out - in);
}

void OrvoTimeCodeBar::OnAspectToggle()
{
    // The preference is stored before the broadcast because the message carries no value:
    // OrvoSourceWindow reads it back from the preferences when it arrives.
    mModel->GetUIPreferences().SetAspect(std::uint32_t(
        mAspectToggle->GetValue() == 1 ? OrvoPreviewWindow::kAspectCorrected : OrvoPreviewWindow::kAspectSquare));
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::PreviewAspectRatioCorrectionChanged());
}

void OrvoTimeCodeBar::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<TimecodeChanged>()) {
        // The owner gets the time relative to the start of the source.
        if (mTimeChanged && mTimeField) mTimeChanged(GetTimecode().GetTime() - mModel->GetSourceStartTime());
        return;
    }
    // As gives null for another type of message, so at most one of the two is set. Media other
    // than video leaves the popup alone.
    const auto* removed = inMessage.As<Orvo::MediaRemoved>();
    const auto* added = inMessage.As<Orvo::MediaAdded>();
    if (mZoomPopup && removed && removed->mValue == Orvo::kMediaType_Video) mZoomPopup->Hide();
    if (mZoomPopup && added && added->mValue == Orvo::kMediaType_Video) mZoomPopup->Show();
}

void OrvoTimeCodeBar::UI_SizeChanged(const RectF& inBounds)
{
    const float w = inBounds.width, h = inBounds.height;
    if (mTimeField) mTimeField->UI_SetLocalRectF({15, 0, 135, h});
    float popupX = w / 2;
    if (mZoomPopup) {
        mZoomPopupWidth = std::ceil(mZoomPopup->UI_GetRecommendedSize(kesui::skribo::GetDefaultSupplier()).width) + 1;
        // Example for w = 800, h = 22 and a popup 81 wide: right is 441 and popupX 360, so the
        // popup is centred on whole pixels.
        const float right = std::ceil(w / 2 + mZoomPopupWidth / 2);
        popupX = right - mZoomPopupWidth;
        const Orvo::OrvoRect bounds{popupX, 1, right, 21};
        mZoomPopup->SetBounds(&bounds);
    }
    if (mSetIn) {
        // Centres the pair of buttons between the field's end at 150 and the popup. In the same
        // example the gap is 82, Set In starts at 232 and Set Out at 257, which leaves 81 before
        // the popup.
        const float gap = std::ceil((popupX - 150 - 3 - 2 * h) / 2);
        mSetIn->UI_SetLocalRectF({150 + gap, 0, h, h});
        mSetOut->UI_SetLocalRectF({150 + gap + h + 3, 0, h, h});
        mAspectToggle->UI_SetLocalRectF({w - 190, 0, h, h});
    }
    // The text ends 15 before the right edge, matching the field's margin on the left; the aspect
    // toggle at w - 190 stays clear of it while h is at most 40.
    if (mDurationText) mDurationText->UI_SetLocalRectF({w - 150, 0, 135, h});
}

} // namespace OrvoUI
