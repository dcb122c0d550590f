/*
 * Builds the crop controls above the source picture and keeps them, the picture and the owner's
 * callbacks in step. mEdges holds the crop as left, top, right and bottom positions in source
 * pixels, while the Right and Bottom fields show distances from the frame's far edges. A new
 * rectangle comes from a field, the ratio popup, a drag in the picture or the owner; it is written
 * to mEdges, shown in the fields and, unless it came from there, handed to the preview. The crop,
 * frame and aspect setters also work before InitUI has made the controls.
 */
#include "OrvoSourceWindow.h"

#include "Messages.h"
#include "ResourceScope.h"
#include "Transcoder.h"
#include "parvel/DialogElements.h"

#include "Tov/Exception.h"
#include "kescore/String.h"
#include "orvowindow/impl/src/OrvoPopUpWindowImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace OrvoUI {

using kesui::controls::UI_HotTextNumber;
using kesui::ui::RectF;

namespace {

constexpr std::uint32_t kRatioPopupID = 1206;
constexpr float kStripHeight = 26;
constexpr float kFirstFieldX = 47;
constexpr float kFieldWidth = 28;
// The order matches mEdges, mFields and the first four labels, so one index serves them all.
// OnCropFieldChanged compares a control's ID with these names to learn which edge was edited.
const char* const kFieldIDs[4] = {"CropLeft", "CropTop", "CropRight", "CropBottom"};
const char* const kLabelKeys[6] = {"$$$/OrvoParvel/CropLeft=Left:",
                                   "$$$/OrvoParvel/CropTop=Top:",
                                   "$$$/OrvoParvel/CropRight=Right:",
                                   "$$$/OrvoParvel/CropBottom=Bottom:",
                                   "$$$/OrvoParvel/ConstrainProportions=Crop Proportions:",
                                   "$$$/OrvoParvel/Pix=pix"};
// Indices into kLabelKeys and mLabelWidths, after the four field labels.
enum { kLabelCrop = 4, kLabelPix = 5 };

// std::to_string yields plain ASCII here, so widening it char by char gives valid UTF-16.
std::u16string Number(std::int32_t inValue)
{
    const std::string text = std::to_string(inValue);
    return {text.begin(), text.end()};
}

// The popup takes a plain function, so the window travels as the context given to
// SetChangeCallback and is cast back here.
std::uint32_t PopupChanged(Orvo::OrvoPopUpWindow*, void* inContext)
{
    static_cast<OrvoSourceWindow*>(inContext)->OnRatioChosen();
    return 0;
}

} // namespace

std::vector<CropGeometry::Ratio> OrvoSourceWindow::BuildCropRatioList()
{
    std::vector<CropGeometry::Ratio> ratios{{4, 3}, {16, 9}, {11, 9}, {15, 9}, {16, 9}, {16, 10},
                                            {3, 4}, {9, 11}, {9, 15}, {9, 16}, {10, 16}};
    // Sorting puts equal ratios side by side, which std::unique needs to drop the second 16:9.
    // Eleven entries become ten, from 3:4 at index 0 to 16:9 at 8 and 16:10 at 9.
    std::sort(ratios.begin(), ratios.end(), [](auto inA, auto inB) {
        return inA.numerator != inB.numerator ? inA.numerator < inB.numerator : inA.denominator < inB.denominator;
    });
    ratios.erase(std::unique(ratios.begin(), ratios.end()), ratios.end());
    return ratios;
}

OrvoSourceWindow::OrvoSourceWindow(const boost::shared_ptr<Orvo::Transcoder>& inModel)
    : mModel(inModel), mRatios(BuildCropRatioList())
{
    Tov::StationUtils::AddListener(mModel->GetStationID(), this);
}

// The popup is held by a raw pointer, unlike the other controls, so it is released by hand; it is
// null if InitUI never ran.
OrvoSourceWindow::~OrvoSourceWindow()
{
    Tov::StationUtils::RemoveListener(mModel->GetStationID(), this);
    if (mRatioPopup) mRatioPopup->Release();
}

// A crop switched on or off before this call is kept in mCropOn and applied at the end to the
// preview, the fields and the popup. A ratio set earlier is replaced by None.
void OrvoSourceWindow::InitUI()
{
    const auto font = kesui::skribo::GetDefaultSupplier().GetDefaultFont();
    // Widths are rounded up so that the texts fit and the strip's positions stay on whole pixels.
    for (std::size_t i = 0; i < mLabelWidths.size(); ++i)
        mLabelWidths[i] = std::ceil(font->MeasureText(kescore::Localize(kLabelKeys[i])));
    mPopupWidth =
        std::max(55.f, std::ceil(font->MeasureText(kescore::Localize("$$$/OrvoParvel/AspectRatio_1_1=None"))));

    mCropToggle = kesui::ui::MakeNode<kesui::controls::UI_PictureButton>();
    mCropToggle->SetID("CropToggle");
    if (const auto* images = GetImageProvider()) mCropToggle->SetImage(*images, "Crop_Md");
    mCropToggle->UI_SetToolTip(kescore::Localize("$$$/OrvoParvel/TooltipCrop=Crop the output video"), 400);
    mCropToggle->SetIsToggle(true);
    mCropToggle->SetWantsKeyboardFocus(true);
    mCropToggle->SetTakesFocusOnClick(false);
    mCropToggle->NotifyWhenChangedInteractively([this](const kesui::controls::UI_ChangeMessage& inMessage) {
        if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) SetCropEnabled(mCropToggle->GetValue() != 0, true);
    });
    ChildPushBack(mCropToggle);
    UpdateToggleEnabled();

    for (std::size_t i = 0; i < mFields.size(); ++i) {
        auto field = kesui::ui::MakeNode<UI_HotTextNumber>();
        field->SetID(kFieldIDs[i]);
        field->SetWantsKeyboardFocus(true);
        field->SetAlignment(1);
        field->SetMinValue(0);
        // Even indices are Left and Right, limited by the frame's width; odd ones are Top and
        // Bottom, limited by its height.
        field->SetMaxValue(i % 2 == 0 ? mFrameWidth : mFrameHeight);
        field->SetDecimalPlaces(0);
        field->SetIncrement(4.0);
        field->NotifyWhenChangedInteractively(
            [this](const kesui::controls::UI_ChangeMessage& inMessage) { OnCropFieldChanged(inMessage); });
        ChildPushBack(field);
        mFields[i] = field;
    }

    mRatioPopup = new Orvo::OrvoPopUpWindowImpl(kRatioPopupID, this);
    const Orvo::OrvoRect initial{0, 0, mPopupWidth, 20};
    mRatioPopup->SetBounds(&initial);
    const std::u16string separator = kescore::Localize("$$$/OrvoParvel/AspectRatioSeperatorChar=:");
    for (std::size_t i = 0; i < mRatios.size(); ++i) {
        const std::u16string text = Number(mRatios[i].numerator) + separator + Number(mRatios[i].denominator);
        mRatioPopup->AddItem(text.c_str(), i, false);
    }
    // None joins the list after the loop, so it gets no numeric text. Its popup item carries
    // kRatioNone (1000) and not its index 10.
    mRatios.push_back(CropGeometry::kNoRatio);
    mRatioPopup->AddItem(kescore::Localize("$$$/OrvoParvel/AspectRatio_1_1=None").c_str(), kRatioNone, false);
    mRatioPopup->SelectByData(kRatioNone);
    mRatio = CropGeometry::kNoRatio;
    // The measured width replaces the first estimate and must be taken after the last AddItem,
    // because GetMinimumWidth and LayOutStrip build on it.
    mPopupWidth = std::ceil(mRatioPopup->UI_GetRecommendedSize(kesui::skribo::GetDefaultSupplier()).width) + 1;
    mRatioPopup->SetChangeCallback(&PopupChanged, this);
    mRatioPopup->SetToolTip(
        kescore::Localize("$$$/OrvoParvel/TooltipConstrainProportions=Select a value to constrain the crop to the "
                          "selected ratio.")
            .c_str());

    mPreview = kesui::ui::MakeNode<OrvoSourcePreviewWindow>(this, mModel);
    mPreview->SetID("SourcePreview");
    mPreview->OnCreated();
    ChildPushBack(mPreview);
    mPreview->SetCropTrackingCallback([this](const RectF& inRect) { OnPreviewCropTracking(inRect); });
    mPreview->SetCropChangedCallback([this](const RectF& inRect) { OnPreviewCropChanged(inRect); });
    mPreview->SetCropMode(mCropOn);
    mPreview->SetCropRatio(mRatio);
    for (const auto& field : mFields)
        field->UI_SetDisabled(!mCropOn);
    mRatioPopup->SetState(mCropOn ? Orvo::kWindowState_Shown : Orvo::kWindowState_Shown | Orvo::kWindowState_Disabled);
}

// The toggle is usable only if the dialog enables the crop element and sequence matching is off.
// Only the button changes here: a crop that is already on stays on.
void OrvoSourceWindow::UpdateToggleEnabled()
{
    if (!mCropToggle) return;
    const bool allowed = Orvo::HasDialogElement(mModel->GetEnabledDialogElements(), Orvo::kDialogElement_Crop);
    mCropToggle->UI_SetDisabled(!allowed || mModel->GetMatchSequence());
}

void OrvoSourceWindow::ShowEdgesInFields()
{
    // In a 720 x 480 frame the edges 40, 20, 700, 450 appear as 40, 20, 20, 30.
    const float values[4] = {mEdges[0], mEdges[1], mFrameWidth - mEdges[2], mFrameHeight - mEdges[3]};
    for (std::size_t i = 0; i < mFields.size(); ++i)
        if (mFields[i]) mFields[i]->SetValue(values[i]);
}

// Neither callback runs, so the owner can set a crop without having it reported back.
void OrvoSourceWindow::SetCropRect(const RectF& inRect)
{
    // The rectangle may be the preview's own, which giving the preview its ratio fits anew: keep it as it came.
    const RectF rect = inRect;
    mEdges = {rect.left, rect.top, rect.Right(), rect.Bottom()};
    ShowEdgesInFields();
    if (mPreview) {
        // The ratio goes first because setting it refits the crop the preview holds at that
        // moment; in the other order the new rectangle itself would be refitted.
        mPreview->SetCropRatio(mRatio);
        mPreview->SetCropRect(rect);
    }
}

// Throws if there is no current group or no encoder, so callers finish their own updates first.
// The two flags only receive answers, which are not used.
void OrvoSourceWindow::NotifyEncoder()
{
    const auto group = mModel->GetCurrentMultiGroup();
    const auto encoder = mModel->GetEncoder();
    if (!group || !encoder) throw Tov::NullInterfaceException();
    bool refresh = false, full = false;
    encoder->ParamChanged(group->GetIdentifier(), u"CropSettingsChanged", &refresh, &full);
}

void OrvoSourceWindow::SetCropEnabled(bool inOn, bool inNotify)
{
    mCropOn = inOn;
    if (mCropToggle) mCropToggle->SetValue(inOn ? 1 : 0);
    if (mPreview) mPreview->SetCropMode(inOn);
    for (const auto& field : mFields)
        if (field) field->UI_SetDisabled(!inOn);
    if (mRatioPopup)
        mRatioPopup->SetState(inOn ? Orvo::kWindowState_Shown : Orvo::kWindowState_Shown | Orvo::kWindowState_Disabled);
    // The strip's texts take their colour from mCropOn and need a redraw.
    UI_Invalidate();
    // The callback comes before NotifyEncoder, so whatever the owner writes into the encoder is in
    // place when ParamChanged arrives. Before InitUI the rectangle comes from mEdges and the
    // encoder is not told.
    if (mChanged) mChanged(mCropOn, mPreview ? mPreview->GetCropRect() : GetCropRect(), inNotify);
    if (mPreview) NotifyEncoder();
}

// The preview does the fitting: it gets the present crop, then the ratio, and its result is copied
// back to the edges and fields. Without a preview only mRatio is stored.
void OrvoSourceWindow::SetCropRatio(CropGeometry::Ratio inRatio)
{
    mRatio = inRatio;
    if (!mPreview) return;
    // The ratio fits the crop the fields show, which the encoder has, not whatever the picture holds; a fit that
    // moves the crop is told, with a lock or without.
    const RectF old = GetCropRect();
    mPreview->SetCropRect(old);
    mPreview->SetCropRatio(inRatio);
    SetCropRect(mPreview->GetCropRect());
    // Choosing None is silent if the crop did not move; a locked ratio is reported even if the fit
    // changed nothing.
    if (mChanged && (!inRatio.IsNone() || GetCropRect() != old)) mChanged(mCropOn, GetCropRect(), true);
}

void OrvoSourceWindow::OnRatioChosen()
{
    const auto* item = mRatioPopup->GetSelectedItem();
    if (!item) return;
    const std::uint64_t value = item->mData;
    // An item's value is its index in mRatios, so 8 selects 16:9. kRatioNone and values beyond the
    // list give no lock.
    SetCropRatio(value == kRatioNone || value >= mRatios.size() ? CropGeometry::kNoRatio : mRatios[value]);
}

// A new frame size starts over: the crop covers the whole frame, the lock is None and all four
// fields show 0. No callback runs.
void OrvoSourceWindow::SetFrameSize(float inWidth, float inHeight)
{
    mFrameWidth = inWidth, mFrameHeight = inHeight;
    mEdges = {0, 0, inWidth, inHeight};
    for (std::size_t i = 0; i < mFields.size(); ++i)
        if (mFields[i]) mFields[i]->SetMaxValue(i % 2 == 0 ? inWidth : inHeight);
    ShowEdgesInFields();
    mRatio = CropGeometry::kNoRatio;
    if (mRatioPopup) mRatioPopup->SelectByData(kRatioNone);
    if (mPreview) {
        mPreview->SetFrameSize(inWidth, inHeight);
        mPreview->SetCropRatio(mRatio);
        mPreview->SetCropRect(GetCropRect());
    }
}

// The crop stays but the lock is dropped, since how a ratio maps to source pixels depends on the
// pixel aspect.
void OrvoSourceWindow::SetPixelAspectRatio(std::uint32_t inNumerator, std::uint32_t inDenominator)
{
    mAspect = {inNumerator, inDenominator};
    mRatio = CropGeometry::kNoRatio;
    if (mRatioPopup) mRatioPopup->SelectByData(kRatioNone);
    if (mPreview) {
        mPreview->SetPixelAspectRatio(inNumerator, inDenominator);
        mPreview->SetCropRatio(mRatio);
    }
}

// Runs during a drag in the picture. Only the tracking callback hears of it; the final report and
// the encoder wait for OnPreviewCropChanged.
void OrvoSourceWindow::OnPreviewCropTracking(const RectF& inRect)
{
    mEdges = {inRect.left, inRect.top, inRect.Right(), inRect.Bottom()};
    ShowEdgesInFields();
    if (mTracking) mTracking(mCropOn, inRect);
}

void OrvoSourceWindow::OnPreviewCropChanged(const RectF& inRect)
{
    mEdges = {inRect.left, inRect.top, inRect.Right(), inRect.Bottom()};
    ShowEdgesInFields();
    if (mChanged) mChanged(mCropOn, mPreview->GetCropRect(), true);
    NotifyEncoder();
}

void OrvoSourceWindow::OnCropFieldChanged(const kesui::controls::UI_ChangeMessage& inMessage)
{
    auto* field = kescore::CheckedCast<UI_HotTextNumber>(&inMessage.GetControl());
    const auto phase = inMessage.GetPhase();
    using kesui::ui::ChangePhase;
    // While text is being typed only the finished value counts. Otherwise each step of a change is
    // applied, and a cancel too, so that the crop follows the value the field has gone back to.
    if (field->IsEditingInPlace()
            ? phase != ChangePhase::kFinish
            : phase != ChangePhase::kContinue && phase != ChangePhase::kFinish && phase != ChangePhase::kCancel)
        return;
    const RectF old = GetCropRect();
    RectF wanted = old;
    const float v = float(field->GetValue());
    const std::string id = field->GetID();
    // Left and Top move their own edge and keep the opposite one: with a crop from 0 to 720, Left
    // = 40 gives a width of 680.
    if (id == kFieldIDs[0])
        wanted.left = v, wanted.width = old.Right() - v;
    else if (id == kFieldIDs[1])
        wanted.top = v, wanted.height = old.Bottom() - v;
    else if (id == kFieldIDs[2])
        wanted.width = mFrameWidth - v - wanted.left;
    else
        wanted.height = mFrameHeight - v - wanted.top;
    // The wanted rectangle may be too small, outside the frame or off the ratio. The constrained
    // result is written back, so the edited field can end up showing another number than the one
    // entered.
    const RectF result =
        CropGeometry::ConstrainCropRect(old, wanted, {mFrameWidth, mFrameHeight}, mAspect, mRatio, false);
    mEdges = {result.left, result.top, result.Right(), result.Bottom()};
    ShowEdgesInFields();
    mPreview->SetCropRect(result);
    // A cancelled change reaches neither callback.
    if (phase == ChangePhase::kContinue && mTracking) mTracking(mCropOn, mPreview->GetCropRect());
    if (phase == ChangePhase::kFinish && mChanged) mChanged(mCropOn, mPreview->GetCropRect(), true);
}

void OrvoSourceWindow::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<Orvo::MatchSequenceStatusChanged>())
        UpdateToggleEnabled();
    else if (inMessage.Is<Orvo::PreviewAspectRatioCorrectionChanged>()) {
        std::uint32_t aspect = 0;
        // GetAspect returns 0 on success; otherwise the picture keeps its present correction.
        if (mModel->GetUIPreferences().GetAspect(aspect) == 0 && mPreview)
            mPreview->SetAspectCorrection(std::int32_t(aspect));
    }
}

OrvoSourceWindow::Strip OrvoSourceWindow::LayOutStrip(float inWidth) const
{
    // Room left beyond the minimum decides which texts are shown: the units go first, then the field labels from
    // Bottom back to Left; the fields keep their size and order.
    const float available = inWidth - GetMinimumWidth();
    const float fieldLabels = mLabelWidths[0] + mLabelWidths[1] + mLabelWidths[2] + mLabelWidths[3];
    // Example: field labels 25, 25, 30 and 40 wide, crop label 100, unit 20. The field labels
    // appear from 25, 50, 80 and 120 spare pixels, the crop label from 225, the units from 250,
    // 275, 300 and 325.
    const float allLabels = fieldLabels + mLabelWidths[kLabelCrop] + 5;
    Strip strip;
    float x = kFirstFieldX, labelSum = 0;
    for (std::size_t i = 0; i < mFields.size(); ++i) {
        // The running sum only grows, so the labels shown are an unbroken row starting with Left.
        labelSum += mLabelWidths[i];
        if (available >= labelSum) {
            strip.labels[i] = x;
            x += mLabelWidths[i];
        }
        strip.fields[i] = x;
        x += kFieldWidth;
        if (available >= allLabels + float(i + 1) * (mLabelWidths[kLabelPix] + 5)) {
            strip.units[i] = x;
            x += mLabelWidths[kLabelPix] + (i + 1 < mFields.size() ? 5 : 0);
        }
    }
    x += 10;
    strip.separators[0] = x;
    x += 11;
    if (available >= allLabels) {
        strip.cropLabel = x;
        x += mLabelWidths[kLabelCrop] + 5;
    }
    strip.popup = x;
    strip.separators[1] = x + mPopupWidth + 10;
    return strip;
}

void OrvoSourceWindow::UI_SizeChanged(const RectF& inBounds)
{
    const float y = inBounds.top;
    const Strip strip = LayOutStrip(inBounds.width);
    if (mCropToggle) mCropToggle->UI_SetLocalRectF({15, y + 2, 27, 22});
    // The fields sit where UI_Draw leaves room, since both take their positions from LayOutStrip.
    for (std::size_t i = 0; i < mFields.size(); ++i)
        if (mFields[i]) mFields[i]->UI_SetLocalRectF({strip.fields[i], y + 3, kFieldWidth, 20});
    if (mRatioPopup) {
        // OrvoRect takes left, top, right and bottom, whereas RectF takes a position and a size.
        const Orvo::OrvoRect bounds{strip.popup, y + 3, strip.popup + mPopupWidth, y + 23};
        mRatioPopup->SetBounds(&bounds);
    }
    if (mPreview)
        mPreview->UI_SetLocalRectF({inBounds.left, y + kStripHeight, inBounds.width, inBounds.height - kStripHeight});
}

void OrvoSourceWindow::UI_Draw(kesui::skribo::DrawContext& ioContext)
{
    const RectF bounds = UI_GetBoundsF();
    const Strip strip = LayOutStrip(bounds.width);
    const auto font = ioContext.GetSupplier().GetDefaultFont();
    const auto colour =
        kesui::skribo::GetThemeColor(mCropOn ? kesui::skribo::kColor_Text : kesui::skribo::kColor_DisabledText);
    const auto text = [&](std::size_t inLabel, float inX) {
        // A position of -1 marks a text that does not fit.
        if (inX >= 0)
            ioContext.DrawText(kescore::Localize(kLabelKeys[inLabel]), {inX, 3, mLabelWidths[inLabel], 20}, font,
                               colour);
    };
    for (std::size_t i = 0; i < mFields.size(); ++i) {
        text(i, strip.labels[i]);
        text(kLabelPix, strip.units[i]);
    }
    text(kLabelCrop, strip.cropLabel);
    for (const float x : strip.separators)
        ioContext.DrawLine({x + 0.5f, 3.5f}, {x + 0.5f, 19.5f}, kesui::skribo::Color{0, 0, 0, 255});
    UI_SubView::UI_Draw(ioContext);
}

} // namespace OrvoUI
