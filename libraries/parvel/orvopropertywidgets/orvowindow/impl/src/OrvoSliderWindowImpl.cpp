/*
 * Turns the toolkit's slider into a window with a stored value, a range and two callbacks.
 * Interactive changes arrive as phases in OnSliderChanged, which copies the slider's position into
 * mValue and reports it as tracking or as a finished change. The keyboard handler can break into a
 * drag through CancelDrag, and the two drag flags then decide what the remaining phases do.
 */
#include "OrvoSliderWindowImpl.h"

#include "orvowindow/WindowExceptions.h"

namespace Orvo {

using kesui::controls::UI_ChangeMessage;
using kesui::controls::UI_Slider;
using kesui::ui::ChangePhase;

namespace {
constexpr float kBandHeight = 14;
}

OrvoSliderWindowImpl::OrvoSliderWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent)
    : OrvoRangeWindow(inID, inParent, 0, false)
{
    Attach(inParent);
    SetWantsKeyboardFocus(true);
    NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) { OnSliderChanged(inMessage); });
}

OrvoSliderWindowImpl::~OrvoSliderWindowImpl() = default;

// The slider keeps a fixed height and is centred in the bounds given. Bounds from top 10 to bottom
// 40 are 30 high, so the band starts at 10 + (30 - 14) * 0.5 = 18 and ends at 32.
std::uint32_t OrvoSliderWindowImpl::SetBounds(const OrvoRect* inBounds)
{
    if (!inBounds) return kWindowResult_BadArgument;
    OrvoRect band = *inBounds;
    band.top = inBounds->top + (inBounds->Height() - kBandHeight) * 0.5f;
    band.bottom = band.top + kBandHeight;
    return Inner().SetBounds(&band);
}

std::uint32_t OrvoSliderWindowImpl::SetMinValue(double inMinimum)
{
    mMinimum = inMinimum;
    SetExtent(mMinimum, mMaximum);
    return kWindowResult_OK;
}

std::uint32_t OrvoSliderWindowImpl::SetMaxValue(double inMaximum)
{
    mMaximum = inMaximum;
    SetExtent(mMinimum, mMaximum);
    return kWindowResult_OK;
}

// The comparisons are negated so that a NaN fails the first one and becomes the minimum. In a
// range of 0 to 100, 120 is stored as 100.
std::uint32_t OrvoSliderWindowImpl::SetValue(double inValue)
{
    double value = inValue;
    if (!(value > GetMinimum())) value = GetMinimum();
    if (!(value < GetMaximum())) value = GetMaximum();
    mValue = value;
    UI_Slider::SetValue(value);
    return kWindowResult_OK;
}

void OrvoSliderWindowImpl::OnSliderChanged(const UI_ChangeMessage& inMessage)
{
    if (!IsAttached()) return;
    const ChangePhase phase = inMessage.GetPhase();
    if (phase == ChangePhase::kBegin) {
        mDragging = true;
        mDragCancelled = false;
        // Kept before the first move changes mValue, since CancelDrag goes back to it.
        mDragStart = mValue;
        return;
    }
    if (mDragCancelled) {
        // The pointer is still held after Escape: keep the slider where the drag began until it is let go.
        if (phase == ChangePhase::kFinish) mDragging = mDragCancelled = false;
        UI_Slider::SetValue(mValue);
        return;
    }
    // mValue is stored before either callback runs, so a callback that asks GetValue gets the new
    // value.
    if (phase == ChangePhase::kFinish) mDragging = false;
    if (phase != ChangePhase::kContinue && phase != ChangePhase::kFinish) return;
    double value = UI_Slider::GetValue();
    if (value < mMinimum) value = mMinimum;
    if (value > mMaximum) value = mMaximum;
    mValue = value;
    UI_Slider::SetValue(value);
    if (phase == ChangePhase::kContinue) {
        CallTracking();
    } else {
        CallChanged();
    }
}

bool OrvoSliderWindowImpl::UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent)
{
    if (!IsAttached()) return true;
    // Up and Down belong to the row around the slider, not to the slider.
    if (inEvent.kind == kesui::ui::KeyEventKind::kDown &&
        (inEvent.code == kesui::ui::kKey_Up || inEvent.code == kesui::ui::kKey_Down))
        return true;
    if (mDragging && !mDragCancelled && inEvent.CompareShortcut(kesui::ui::kKey_Escape, kesui::ui::kModifier_None)) {
        CancelDrag();
        return true;
    }
    return UI_Slider::UI_DoKeyboardEvent(inEvent);
}

// mDragging stays set here, because the pointer is still down; the finish phase clears both flags.
void OrvoSliderWindowImpl::CancelDrag()
{
    mDragCancelled = true;
    // Compared before mValue is put back, or the two would be equal every time.
    const bool moved = mValue != mDragStart;
    mValue = mDragStart;
    UI_Slider::SetValue(mValue);
    // Whoever followed the drag goes back with it; the change itself is never reported.
    if (moved) CallTracking();
}

std::uint32_t CreateSliderWindow(OrvoSliderWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent)
{
    return CreateKindWindowOrThrow<OrvoSliderWindowImpl, SliderException>(outWindow, inID, inParent);
}

} // namespace Orvo
