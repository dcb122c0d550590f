/*
 * Positions the dialog's controls by hand: the header from the top, the buttons and option rows
 * from the bottom, and the ingest or tabbed view in the space between. TabAreaBottom is the common
 * boundary that the middle, the options and the drawn band all derive from, so they move together.
 * Layout sets mHeaderBottom before it calls LayoutMiddle, which can afterwards run alone when only
 * the middle changes. A resize of a hidden view is remembered and carried out when the view is
 * shown.
 */
#include "ExportSettingsView.h"
#include "SuperSettingsView.h"
#include "TimecodeCtrl.h"
#include "Transcoder.h"
#include "parvel/DialogElements.h"

#include "orvowindow/OrvoPopUpWindow.h"

#include <algorithm>
#include <cmath>

namespace OrvoUI {

using kesui::ui::RectF;

namespace {

constexpr float kMargin = 15;
constexpr float kButtonHeight = 22;
constexpr float kButtonGap = 10;
// A check box of height 14 in a pitch of 24 leaves 10 to the next row; the popup row is taller
// because its field is 20 high.
constexpr float kRowPitch = 24;
constexpr float kPopupRowPitch = 30;
constexpr float kCheckHeight = 14;
constexpr float kFieldHeight = 20;
constexpr float kBandHeight = 4;
// Distance from the bottom of the tab area to the first option row. The band of height 4 is drawn
// inside it, which leaves 9 free below the band.
constexpr float kBandGap = 13;
constexpr float kAudienceRow = 28;

// Adds 14 and 3 to the text width rounded up: a text of 50.2 gives 68.
float CheckboxWidth(const kesui::controls::UI_Checkbox& inBox, const kesui::skribo::FontP& inFont)
{
    return 14 + 3 + std::ceil(inFont->MeasureText(inBox.GetText()));
}

} // namespace

void SuperSettingsView::UI_SizeChanged(const RectF& inBounds)
{
    // Nothing is laid out or passed to the base class while hidden; the flag makes UI_NodeChanged
    // repeat the call with the bounds valid at that time.
    if (!UI_IsShown()) {
        mLayoutPending = true;
        return;
    }
    mLayoutPending = false;
    Layout(inBounds);
    UI_SubView::UI_SizeChanged(inBounds);
}

void SuperSettingsView::UI_NodeChanged(std::uint32_t inKind)
{
    if (inKind == kesui::ui::kNodeChange_Shown && mLayoutPending) UI_SizeChanged(UI_GetBoundsF());
}

// Must count the same rows with the same pitches as LayoutOptions, or the options would run into
// the size label or the band. Controls that share a row count once: quality, import, interpolation
// and file size give 24 + 24 + 30 + 24 = 102.
float SuperSettingsView::ReservedOptionHeight() const
{
    // The option rows stand above the estimated size, which stands above the buttons; every row that exists counts.
    float height = 0;
    if (mMaxRenderQualityCheckBox || mUsePreviewsCheckBox) height += kRowPitch;
    if (mImportIntoProjectCheckBox) height += kRowPitch;
    if (mStartTimecodeCheckBox || mRenderAlphaOnlyCheckBox) height += kRowPitch;
    if (mTimeInterpolationPopup) height += kPopupRowPitch;
    if (mFileSizeLabel) height += kRowPitch;
    return height;
}

// With a height of 600 and 102 reserved, the buttons start at 563 and the tab area ends at 563 -
// 10 - 102 - 13 = 438. The options then begin at 451.
float SuperSettingsView::TabAreaBottom(float inHeight) const
{
    const float buttonsTop = inHeight - kButtonHeight - kMargin;
    return buttonsTop - kButtonGap - ReservedOptionHeight() - kBandGap;
}

void SuperSettingsView::Layout(const RectF& inBounds)
{
    if (mExportSettingsView && !(mTranscoder->GetModeFlags() & Orvo::kDialogMode_NoPresets)) {
        const float height = mExportSettingsView->GetPreferredHeight();
        mExportSettingsView->UI_SetLocalRectF({0, 0, inBounds.width, height});
        mHeaderBottom = height;
    } else {
        mHeaderBottom = 0;
    }
    LayoutMiddle();
    LayoutButtons(inBounds.width, inBounds.height);
    LayoutOptions(inBounds.width, TabAreaBottom(inBounds.height) + kBandGap);
}

void SuperSettingsView::LayoutMiddle()
{
    const RectF bounds = UI_GetBoundsF();
    // With no header and the audience row shown, top becomes 15 + 28 = 43; the label runs from 12
    // to 31, which leaves 12 above the view.
    float top = mHeaderBottom + kMargin;
    const bool audience = mAudienceLabel && mAudienceLabel->UI_IsShown();
    if (audience) {
        top += kAudienceRow;
        const auto font = kesui::skribo::MakeFont(kesui::controls::GetFontName(0), kesui::controls::GetFontSize(0));
        const float labelTop = top - 12 - 19;
        const float labelWidth = std::ceil(font->MeasureText(mAudienceLabel->GetValue()));
        mAudienceLabel->UI_SetLocalRectF({kMargin, labelTop, labelWidth, 19});
        if (mAudiencePopup) {
            const Orvo::OrvoRect rect{kMargin + labelWidth + 10, labelTop, bounds.width - 19 - kMargin - 10,
                                      labelTop + 19};
            mAudiencePopup->SetBounds(&rect);
        }
        mAudienceButton->UI_SetLocalRectF({bounds.width - 19 - kMargin, labelTop, 19, 19});
    }
    const float bottom = TabAreaBottom(bounds.height);
    // In a very short window the bottom lies above the top; the height then becomes 0 instead of
    // negative.
    const float height = std::max(0.0f, bottom - top);
    // In ingest mode without an ingest view the tabbed view, if there is one, takes the space.
    if (mIngestMode && mIngestView)
        mIngestView->UI_SetLocalRectF({kMargin, top, std::max(0.0f, bounds.width - 25), height});
    else if (mTabbedSettingsView)
        mTabbedSettingsView->UI_SetLocalRectF({0, top, bounds.width, height});
}

void SuperSettingsView::LayoutButtons(float inWidth, float inHeight)
{
    const float top = inHeight - kButtonHeight - kMargin;
    // Listed from right to left, so Cancel stands at the right edge. Export takes the place of OK
    // when both exist, and a null entry takes up no room.
    const std::initializer_list<kesui::controls::UI_TextButton*> row{
        mCancelButton.get(), mExportButton ? mExportButton.get() : mOKButton.get(), mSaveACopyButton.get(),
        mQueueButton.get()};
    // The metadata button stands at the left margin but shares the line, so it counts in the
    // width. Four buttons in a width of 400 get at most (400 - 30 - 30) / 4 = 85 each.
    const auto count = float(std::count_if(row.begin(), row.end(), [](auto* inButton) { return inButton; }) +
                             (mMetadataButton ? 1 : 0));
    // A narrow window narrows the buttons rather than laying one on another.
    const float width =
        count > 0 ? std::min(mButtonWidth, (inWidth - 2 * kMargin - (count - 1) * kButtonGap) / count) : mButtonWidth;
    float left = inWidth - width - kMargin;
    for (auto* button : row) {
        if (!button) continue;
        button->UI_SetLocalRectF({left, top, width, kButtonHeight});
        left -= width + kButtonGap;
    }
    if (mMetadataButton) mMetadataButton->UI_SetLocalRectF({kMargin, top, width, kButtonHeight});
    if (mFileSizeLabel) {
        const float labelTop = top - kButtonGap - kCheckHeight;
        const auto font = kesui::skribo::MakeFont(kesui::controls::GetFontName(0), kesui::controls::GetFontSize(0));
        const float labelWidth = std::ceil(font->MeasureText(mFileSizeLabel->GetValue()));
        mFileSizeLabel->UI_SetLocalRectF({kMargin, labelTop, labelWidth, kCheckHeight});
        // The value starts 6 after its label and gets the rest of the line, or a width of 0 if
        // none is left.
        const float valueLeft = labelWidth + kMargin + 6;
        mFileSizeText->UI_SetLocalRectF(
            {valueLeft, labelTop, std::max(0.0f, inWidth - kMargin - valueLeft), kCheckHeight});
    }
}

void SuperSettingsView::LayoutOptions(float inWidth, float inTop)
{
    const auto font = kesui::skribo::MakeFont(kesui::controls::GetFontName(0), kesui::controls::GetFontSize(0));
    float y = inTop;
    // The left edge moves on only for a box that exists, so the next box closes the gap of an
    // absent one.
    const auto placeBox = [&](kesui::controls::UI_Checkbox* inBox, float& ioLeft) {
        if (!inBox) return;
        const float width = CheckboxWidth(*inBox, font);
        inBox->UI_SetLocalRectF({ioLeft, y, width, kCheckHeight});
        ioLeft += width + 10;
    };
    if (mMaxRenderQualityCheckBox || mUsePreviewsCheckBox) {
        float left = kMargin;
        placeBox(mMaxRenderQualityCheckBox.get(), left);
        placeBox(mUsePreviewsCheckBox.get(), left);
        y += kRowPitch;
    }
    if (mImportIntoProjectCheckBox) {
        float left = kMargin;
        placeBox(mImportIntoProjectCheckBox.get(), left);
        y += kRowPitch;
    }
    if (mStartTimecodeCheckBox || mRenderAlphaOnlyCheckBox) {
        float left = kMargin;
        if (mStartTimecodeCheckBox) {
            placeBox(mStartTimecodeCheckBox.get(), left);
            // Takes back 7 of the 10 that placeBox added, so the field stands 3 after its check
            // box.
            left -= 10 - 3;
            const float width = std::ceil(font->MeasureText(mStartTimecodeCtrl->GetText())) + 12;
            mStartTimecodeCtrl->UI_SetLocalRectF({left, y - 2, width, kFieldHeight});
            left += width + 10;
        }
        placeBox(mRenderAlphaOnlyCheckBox.get(), left);
        y += kRowPitch;
    }
    if (mTimeInterpolationPopup) {
        const float labelWidth = std::ceil(font->MeasureText(mTimeInterpolationLabel->GetValue()));
        mTimeInterpolationLabel->UI_SetLocalRectF({kMargin, y, labelWidth, kFieldHeight});
        const float recommended =
            mTimeInterpolationPopup->UI_GetRecommendedSize(*kesui::ui::UI_Node::UI_GetDrawSupplier()).width;
        // The minimum of 210 wins over the window's limit. With a window of 400 and a label of 100
        // the limit is 247, so a recommended 300 becomes 247.
        const float width = std::max(210.0f, std::min(recommended, inWidth - (labelWidth + 53)));
        mTimeInterpolationPopup->UI_SetLocalRectF({kMargin + labelWidth + 5, y, width, kFieldHeight});
    }
}

void SuperSettingsView::UI_Draw(kesui::skribo::DrawContext& inContext)
{
    const RectF bounds = UI_GetBoundsF();
    // Drawn before the base class draws, at the same boundary that the layout uses.
    inContext.FillRect({0, TabAreaBottom(bounds.height), bounds.width, kBandHeight},
                       kesui::skribo::GetThemeColor(kesui::skribo::kColor_Divider));
    UI_SubView::UI_Draw(inContext);
}

bool SuperSettingsView::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    // A primary press that reaches the view itself takes the keyboard focus and is consumed; other
    // events are reported as not handled.
    if (inEvent.action == kesui::ui::PointerAction::kPress && inEvent.button == kesui::ui::kMouseButton_Primary) {
        UI_GainKeyboardFocus(kesui::ui::kFocus_Mouse);
        return true;
    }
    return false;
}

} // namespace OrvoUI
