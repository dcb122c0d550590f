/*
 * Keeps the scaling popup in step with the encoder and the crop state, above a preview of the
 * output frame. InitUI must run first, since it builds the children that the other methods use.
 * The mode flows from the encoder through ShowEncoderMode into SetScalingMode, which replaces
 * choices that the format or the crop rules out. A choice by the user goes the other way, as a
 * SettingsChanged broadcast on the model's station, and GetScalingMode reads the mode from the
 * popup, which is its only store here.
 */
#include "OrvoOutputWindow.h"

#include "Messages.h"
#include "Transcoder.h"

#include "Tov/Exception.h"
#include "Vantry/StandardFilterSettings.h"
#include "kescore/String.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace OrvoUI {

using kesui::ui::RectF;

namespace {

struct ScalingItem {
    const char* text;
    std::uint32_t mode;
};
// The order is the popup's order, since an item's position serves as its index. Moving a row means
// changing the two index constants below as well.
constexpr std::array<ScalingItem, 5> kScalingItems{{
    {"$$$/Orvo/Parvel/Scale/ScaleSourceToFit=Scale To Fit", Vantry::kScalingMode_ScaleToFit},
    {"$$$/Orvo/Parvel/Scale/ScaleSourceToFitWithOverlap=Scale To Fill", Vantry::kScalingMode_ScaleToFill},
    {"$$$/Orvo/Parvel/Scale/StretchSourceToFit=Stretch To Fill", Vantry::kScalingMode_StretchToFill},
    {"$$$/Orvo/Parvel/Scale/ScaleSourceToFitBeforeCrop=Scale To Fit With Black Borders",
     Vantry::kScalingMode_ScaleToFitWithBlackBorders},
    {"$$$/Orvo/Parvel/Scale/ChangeOutputSize=Change Output Size To Match Source",
     Vantry::kScalingMode_ChangeOutputSizeToMatchSource},
}};
constexpr int kIndex_BlackBorders = 3;
constexpr int kIndex_ChangeOutputSize = 4;
const char* const kScalingTip =
    "$$$/Orvo/Parvel/Scale/ScaleSettingTip=Options for adjusting the size of the source image in the output frame.";

using Tov::FourCC;

// A size the user can set to any value: the parameter exists, is enabled and visible, and is not
// bound to a list of values.
bool IsFreeSizeParam(const Tov::InterfaceRef<Corv::IExporterParam>& inParam)
{
    return inParam && !inParam->IsDisabled() && !inParam->IsHidden() && !inParam->HasValueList();
}

} // namespace

OrvoOutputWindow::OrvoOutputWindow(const boost::shared_ptr<Orvo::Transcoder>& inModel) : mModel(inModel)
{
    Tov::StationUtils::AddListener(mModel->GetStationID(), this);
}

// Undoes the constructor's registration on the same station; otherwise the station would keep a
// pointer to a destroyed listener.
OrvoOutputWindow::~OrvoOutputWindow()
{
    Tov::StationUtils::RemoveListener(mModel->GetStationID(), this);
}

int OrvoOutputWindow::IndexForMode(std::uint32_t inMode)
{
    for (int i = 0; i < int(kScalingItems.size()); ++i)
        if (kScalingItems[i].mode == inMode) return i;
    // A mode without an item shows as the first one, Scale To Fit.
    return 0;
}

std::uint32_t OrvoOutputWindow::ModeForIndex(int inIndex)
{
    return inIndex >= 0 && inIndex < int(kScalingItems.size()) ? kScalingItems[inIndex].mode : 0;
}

void OrvoOutputWindow::InitUI()
{
    mScalingLabel = kesui::ui::MakeNode<kesui::controls::UI_StaticText>();
    mScalingLabel->SetValue(kescore::Localize("$$$/Orvo/Parvel/Scale/ScaleSetting=Source Scaling: "));
    mScalingLabel->UI_SetToolTip(kescore::Localize(kScalingTip), 400);
    ChildPushBack(mScalingLabel);

    mScalingPopup = kesui::ui::MakeNode<kesui::controls::UI_Popup>();
    mScalingPopup->SetID("SourceScaling");
    mScalingPopup->UI_SetToolTip(kescore::Localize(kScalingTip), 400);
    for (const auto& item : kScalingItems)
        mScalingPopup->AppendItem(kescore::Localize(item.text));
    mScalingPopup->SetValue(0);
    mScalingPopup->NotifyWhenChangedInteractively([this](const kesui::controls::UI_ChangeMessage& inMessage) {
        // Only the finished choice is broadcast, not the phases before it. HandleMessage does not
        // react to SettingsChanged, so the pane does not answer its own message.
        if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish)
            Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::SettingsChanged());
    });
    mScalingPopup->SetWantsKeyboardFocus(true);
    ChildPushBack(mScalingPopup);
    // Needs the items appended above, because it enables, disables and selects them by index.
    ShowEncoderMode();

    mPreview = kesui::ui::MakeNode<OrvoOutputPreviewWindow>(this, mModel);
    mPreview->SetID("OutputPreview");
    mPreview->OnCreated();
    ChildPushBack(mPreview);

    if (mMinimumWidth == 0) {
        const auto& supplier = kesui::skribo::GetDefaultSupplier();
        float w = 32 + std::ceil(mScalingLabel->UI_GetRecommendedSize(supplier).width) + 5;
        const float p = std::ceil(mScalingPopup->UI_GetRecommendedSize(supplier).width);
        w += p + 16;
        // Above 675 the popup's share gives up the excess, but not below 210. A label of 100 and a
        // popup of 600 make 753, so the popup counts as 522 and the total is 675. A label of 500
        // and a popup of 250 make 803, where the floor of 210 leaves 763.
        if (w > 675) w = (w - p) + std::ceil(std::max(210.f, p - (w - 675)));
        mMinimumWidth = w;
    }
}

void OrvoOutputWindow::ShowEncoderMode()
{
    // A model without a source has no encoder yet; the pane then shows no preview.
    const auto encoder = mModel->GetEncoder();
    if (!encoder) return;
    if (const auto filter = encoder->GetStandardFilterSettings()) SetScalingMode(filter->GetScalingMode());
}

std::uint32_t OrvoOutputWindow::GetScalingMode() const
{
    return mScalingPopup ? ModeForIndex(mScalingPopup->GetValue()) : 0;
}

// Decides in two steps: free width and height allow it except for two excluded formats, and
// otherwise only the formats listed at the end do. A model without an exporter module throws.
bool OrvoOutputWindow::CanOutputSizeFollowSource(Orvo::Transcoder& inModel)
{
    const auto module = inModel.GetExporterModule();
    if (!module) throw Tov::NullInterfaceException();
    const std::uint32_t classID = module->GetClassID(), fileType = module->GetFileType();
    const auto container = inModel.GetParamContainerByID(u"KOVXVideoTabGroup");
    // A missing group or parameter gives an empty reference, which counts as not free, so the
    // decision falls to the list of formats.
    const auto children = container ? container->GetChildren() : Tov::InterfaceRef<Corv::IExporterParamList>();
    const auto find = [&](const char16_t* inID) {
        return children ? children->FindParam(inID) : Tov::InterfaceRef<Corv::IExporterParam>();
    };
    const auto width = find(u"KOVXVideoWidth"), height = find(u"KOVXVideoHeight"), aspect = find(u"KOVXVideoAspect");
    if (IsFreeSizeParam(height) && IsFreeSizeParam(width) &&
        (!aspect || aspect->GetDataType() == Corv::kExParamType_Point)) {
        const bool mpeg4 = classID == FourCC("TWEQ") && (fileType == FourCC("MP4 ") || fileType == FourCC("H264"));
        const bool mpeg2 = classID == FourCC("MYGS") && fileType == FourCC("mpg2");
        return !mpeg4 && !mpeg2;
    }
    return (classID == FourCC("ORVO") &&
            (fileType == FourCC("FLVN") || fileType == FourCC("FLVR") || fileType == FourCC("F4VN"))) ||
           (classID == FourCC("ZUPH") && (fileType == FourCC("flv ") || fileType == FourCC("f4v ")));
}

// Changes the popup only and writes nothing to the encoder. It does nothing before InitUI or while
// video export is off.
void OrvoOutputWindow::SetScalingMode(std::uint32_t inMode)
{
    if (!mScalingPopup || !mModel->GetExportVideo()) return;
    std::uint32_t mode = inMode;
    const bool canFollow = CanOutputSizeFollowSource(*mModel);
    mScalingPopup->SetItemEnabled(kIndex_ChangeOutputSize, canFollow);
    // The item has just been disabled, so the mode must not stay on it.
    if (!canFollow && mode == Vantry::kScalingMode_ChangeOutputSizeToMatchSource)
        mode = Vantry::kScalingMode_ScaleToFit;
    // The borders are those of the crop: turning crop off takes back a choice of them.
    mScalingPopup->SetItemEnabled(kIndex_BlackBorders, mCropEnabled);
    if (!mCropEnabled && mScalingPopup->GetValue() == kIndex_BlackBorders) mode = Vantry::kScalingMode_ScaleToFit;
    mScalingPopup->SetValue(IndexForMode(mode));
}

void OrvoOutputWindow::SetCropEnabled(bool inOn)
{
    // The flag must be set before the current mode is applied again, since SetScalingMode reads
    // it. With the black borders chosen, turning crop off thus moves the popup to Scale To Fit.
    mCropEnabled = inOn;
    SetScalingMode(GetScalingMode());
}

void OrvoOutputWindow::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<Orvo::SelectedNewFormat>() || inMessage.Is<Orvo::CodecChanged>()) {
        // A new format or codec can change both the encoder's mode and whether the output size may
        // follow the source, so both are read afresh.
        ShowEncoderMode();
    } else if (inMessage.Is<Orvo::PreviewAspectRatioCorrectionChanged>()) {
        std::uint32_t aspect = 0;
        // A result of 0 means that the preference was read; otherwise the preview keeps its
        // present correction.
        if (mModel->GetUIPreferences().GetAspect(aspect) == 0 && mPreview)
            mPreview->SetAspectCorrection(std::int32_t(aspect));
    }
}

void OrvoOutputWindow::UI_Draw(kesui::skribo::DrawContext& ioContext)
{
    UI_SubView::UI_Draw(ioContext);
    if (!mScalingPopup) return;
    // Along the pixel centres, so that the smoothed line stays one sharp pixel wide.
    const float x = mScalingPopup->UI_GetLocalRectF().Right() + 10;
    ioContext.DrawLine({x + 0.5f, 3.5f}, {x + 0.5f, 19.5f}, kesui::skribo::Color{0, 0, 0, 255});
}

void OrvoOutputWindow::UI_SizeChanged(const RectF& inBounds)
{
    if (!mScalingPopup) return;
    const float y0 = inBounds.top + 3;
    const auto& supplier = kesui::skribo::GetDefaultSupplier();
    const float lw = std::ceil(mScalingLabel->UI_GetRecommendedSize(supplier).width);
    // The popup takes its recommended width, limited to the room left beside the label, but at
    // least 210 even if that overruns a narrow pane. With a label of 100 and a recommended width
    // of 300, a pane of 400 gives 247 and one of 300 gives 210.
    const float pw = std::max(
        210.f, std::min(inBounds.width - (lw + 53), std::ceil(mScalingPopup->UI_GetRecommendedSize(supplier).width)));
    mScalingLabel->UI_SetLocalRectF({15, y0, lw, 20});
    mScalingPopup->UI_SetLocalRectF({lw + 20, y0, pw, 20});
    // The preview starts at 26, below the row of controls, and its height is reckoned so that it
    // ends at the bottom of the bounds.
    mPreview->UI_SetLocalRectF({inBounds.left, 26, inBounds.width, inBounds.top + inBounds.height - 26});
}

} // namespace OrvoUI
