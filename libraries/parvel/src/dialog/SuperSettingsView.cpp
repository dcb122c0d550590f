/*
 * Builds the export settings pane and keeps its controls, the transcoder and the encoder in step.
 * InitUI creates the header, audience row, tabs or ingest view, render options and buttons, as the
 * transcoder's element masks and mode flags allow, and then wires the buttons to the parent
 * dialog. A user's change is written to the transcoder or encoder, and TellEncoder broadcasts
 * SettingsChanged; HandleMessage takes that and other messages back in and refreshes the dependent
 * controls. Since an element may not be offered, most control pointers can be null and are tested
 * before use. The encoder can be missing too, until the host supplies a source.
 */
#include "SuperSettingsView.h"

#include "DialogHooks.h"
#include "ExportSettingsView.h"
#include "InlinePostProcessManager.h"
#include "MessageBox.h"
#include "Messages.h"
#include "ResourceScope.h"
#include "TabbedSettingsView.h"
#include "Targets.h"
#include "TimecodeCtrl.h"
#include "Transcoder.h"
#include "parvel/DialogElements.h"

#include "Pell/ExportEvents.h"
#include "Tov/Operation.h"
#include "Vantry/EncoderUtils.h"
#include "Vantry/ExportFormat.h"
#include "foundation/Preferences.h"
#include "kescore/String.h"
#include "kesui/ui/Dialog.h"
#include "orvowindow/OrvoAudienceDialog.h"
#include "orvowindow/OrvoPopUpWindow.h"

#include "parvel/Entry.h"
#include <boost/smart_ptr/make_shared.hpp>

namespace OrvoUI {

using namespace kesui::controls;
using kesui::ui::MakeNode;
using Orvo::DialogElement;

namespace {

constexpr int kToolTipWidth = 400;
constexpr std::uint32_t kAudiencePopupID = 111;

// Names given to the encoder's ParamChanged by TellEncoder. Render quality, previews and time
// interpolation share the first one, so the encoder can't tell these three apart by name.
const char16_t* const kChange_RenderSettings = u"Max_Blend_PreviewSettingsChanged";
const char16_t* const kChange_AlphaOnly = u"AlphaOnlyRenderChanged";
const char16_t* const kChange_StartTimecode = u"StartTimecodeSettingChanged";

// These identifiers do two jobs: they name the controls, and OnRenderOption compares them to find
// out which checkbox changed. A checkbox made with an identifier that OnRenderOption doesn't list
// is ignored there. Time interpolation is a popup with a handler of its own.
constexpr char kNode_MaximumRenderQuality[] = "MaximumRenderQuality";
constexpr char kNode_UsePreviews[] = "UsePreviewFiles";
constexpr char kNode_RenderAlphaOnly[] = "RenderAlphaOnly";
constexpr char kNode_ImportIntoProject[] = "ImportIntoProject";
constexpr char kNode_SetStartTimecode[] = "SetStartTimecode";
constexpr char kNode_TimeInterpolation[] = "TimeInterpolationType";

} // namespace

// Creates no controls; that waits for InitUI, which needs a transcoder although the constructor
// accepts an empty one. The view listens on its own station from here on, and on the transcoder's
// only from InitUI.
SuperSettingsView::SuperSettingsView(kesui::ui::UI_Node* inParent, boost::shared_ptr<Orvo::Transcoder> inModel,
                                     bool inIngest)
    : mParent(inParent), mIngestMode(inIngest), mTranscoder(std::move(inModel)),
      mPostProcessManager(boost::make_shared<Orvo::InlinePostProcessManager>()),
      mStationID(Tov::StationRegistry::RegisterUniqueStation())
{
    SetID("SuperSettingsView");
    Tov::StationUtils::AddListener(mStationID, this);
    if (mTranscoder && mTranscoder->GetTargets())
        mPostProcessManager->SetPostProcessHost(mTranscoder->GetTargets()->GetPostProcessObject());
    // The callback holds a plain pointer to the view while the manager is shared and may live
    // longer, so the destructor has to take the callback away again.
    mPostProcessManager->SetProgressCallback([this](float inProgress, bool inError, const std::u16string& inText) {
        OnPublishProgress(inProgress, inError, inText);
    });
}

// Undoes what the constructor, InitUI and the audience picker set up: anything that could still
// call into this view is cut off before its members go. The popup window is released by hand
// because it came through an out parameter as a counted object.
SuperSettingsView::~SuperSettingsView()
{
    if (mIngestMode && mIngestView)
        if (const auto ingestUI = GetIngestUIObject()) ingestUI->DetachIngestView(nullptr);
    if (mTranscoder) Tov::StationUtils::RemoveListener(mTranscoder->GetStationID(), this);
    Tov::StationUtils::RemoveListener(mStationID, this);
    if (mAudiencePopup) mAudiencePopup->Release();
    mPostProcessManager->SetProgressCallback({});
}

// Asks the transcoder at each call instead of keeping the mask, so a change in what the host
// offers is seen at the next query. It needs a transcoder.
bool SuperSettingsView::Visible(std::uint32_t inElement) const
{
    return Orvo::HasDialogElement(mTranscoder->GetVisibleDialogElements(), DialogElement(inElement));
}

// The pane can also sit in a parent that isn't a dialog. In that case, or with no parent, the cast
// gives null, no OK or Cancel button is made, and ConnectDialog does nothing.
bool SuperSettingsView::IsDialogParent() const
{
    return dynamic_cast<kesui::ui::UI_Dialog*>(mParent) != nullptr;
}

// The order matters: the header sets mHeaderBottom, and the buttons must exist before
// ConnectDialog hands them to the dialog. Call it once, after construction, since it adds children
// and a listener without looking for earlier ones.
void SuperSettingsView::InitUI()
{
    Tov::StationUtils::AddListener(mTranscoder->GetStationID(), this);
    const std::uint32_t mode = mTranscoder->GetModeFlags();
    if (!(mode & Orvo::kDialogMode_NoPresets)) {
        mExportSettingsView = MakeNode<ExportSettingsView>(this, mTranscoder, this);
        mExportSettingsView->Init();
        mExportSettingsView->UI_Show();
        ChildPushBack(mExportSettingsView);
        mHeaderBottom = mExportSettingsView->GetPreferredHeight();
    }
    if (Visible(Orvo::kDialogElement_Audience) && !(mode & Orvo::kDialogMode_NoPresets)) {
        BuildAudiencePicker();
        RefreshAudiencePicker();
    }
    if (!mIngestMode)
        BuildTabArea();
    else
        BuildIngestView();
    if (Visible(Orvo::kDialogElement_EstimatedFileSize) && !mIngestMode) {
        mFileSizeLabel = MakeNode<UI_StaticText>();
        mFileSizeLabel->SetValue(kescore::Localize("$$$/OrvoParvel/EstimatedFileSizeLabel=Estimated File Size:"));
        mFileSizeLabel->SetID("EstimatedFileSizeLabel");
        mFileSizeText = MakeNode<UI_StaticText>();
        mFileSizeText->SetID("EstimatedFileSize");
        ChildPushBack(mFileSizeLabel);
        ChildPushBack(mFileSizeText);
    }
    BuildRenderOptions();
    BuildButtons();
    // The parent is tested only after the controls are built, so this exception leaves a view that
    // already listens to the transcoder; the destructor removes that listener.
    if (!mParent) throw DialogNotFound();
    ConnectDialog();
    // The size labels were added without being shown; this call decides whether they appear, so it
    // follows their creation.
    UpdateEstimatedFileSize();
    RefreshMetadataButton();
}

// Runs at InitUI and again after a format change, so the maker, if there is one, is asked for a
// new view each time. A maker that returns nothing leads to the standard tabs.
void SuperSettingsView::BuildTabArea()
{
    // A host or test may put a view of its own in place of the settings tabs.
    if (const auto& maker = DialogHooks::GetTabAreaMaker())
        mTabbedSettingsView = maker(mTranscoder, UI_GetDrawSupplier());
    if (!mTabbedSettingsView) {
        // The local keeps the concrete type, which BuildTabs needs. The tabs are built after the
        // view has been added as a child.
        const auto tabs = MakeNode<TabbedSettingsView>(mTranscoder, UI_GetDrawSupplier());
        mTabbedSettingsView = tabs;
        mTabbedSettingsView->UI_Show();
        ChildPushBack(mTabbedSettingsView);
        tabs->BuildTabs();
    } else {
        mTabbedSettingsView->UI_Show();
        ChildPushBack(mTabbedSettingsView);
    }
    // A view that brings its own identifier keeps it; the default only fills an empty one.
    if (mTabbedSettingsView->GetID().empty()) mTabbedSettingsView->SetID("TabbedSettingsView");
}

// Makes a checkbox whose changes go to OnRenderOption, which recognises it by inNodeID. The
// starting value and the disabled state are left to the caller. A null tooltip means none.
SuperSettingsView::Checkbox SuperSettingsView::MakeCheckbox(const char* inText, const char* inToolTip,
                                                            const char* inNodeID)
{
    auto box = MakeNode<UI_Checkbox>();
    box->SetText(kescore::Localize(inText));
    box->SetCustomFontSize(GetFontSize(0));
    if (inToolTip) box->UI_SetToolTip(kescore::Localize(inToolTip), kToolTipWidth);
    box->UI_Show();
    box->SetWantsKeyboardFocus(true);
    box->SetID(inNodeID);
    box->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) { OnRenderOption(inMessage); });
    ChildPushBack(box);
    return box;
}

// An option is built only if the transcoder lists it as visible, and apart from the import box
// only outside ingest mode. Its value comes from the transcoder, the host or the encoder; the
// enabled mask and videoOnly then decide whether it can be used.
void SuperSettingsView::BuildRenderOptions()
{
    // Visible and enabled are separate masks: an element can be shown and still be greyed out.
    const std::uint64_t enabled = mTranscoder->GetEnabledDialogElements();
    // The render options are told to the encoder; before the host gives a source there is none, so they are
    // greyed as Export is, still showing what the host set.
    const bool sourced = mTranscoder->GetEncoder() != nullptr;
    const bool noVideo = sourced && !mTranscoder->GetEncoder()->GetExportVideo();
    // Called last for a control because it only takes away: it disables and, when the encoder
    // exports no video, unticks a checkbox. Run before SetValue, its untick would be overwritten.
    // With no source the value stays and only the control is greyed.
    const auto videoOnly = [sourced, noVideo](UI_ControlView& inControl) {
        if (!sourced) inControl.UI_SetDisabled(true);
        if (!noVideo) return;
        inControl.UI_SetDisabled(true);
        if (auto* box = dynamic_cast<UI_Checkbox*>(&inControl)) box->SetValue(UI_Checkbox::kUnchecked);
    };
    if (Visible(Orvo::kDialogElement_MaximumRenderQuality) && !mIngestMode) {
        mMaxRenderQualityCheckBox = MakeCheckbox(
            "$$$/Orvo/Parvel/UseMaximumRenderQuality=Use Maximum Render Quality",
            "$$$/Orvo/Parvel/UseMaximumRenderQualityTip=Gives better quality scaling but increases the encode time.",
            kNode_MaximumRenderQuality);
        mMaxRenderQualityCheckBox->SetValue(mTranscoder->GetUseMaximumRenderQuality());
        videoOnly(*mMaxRenderQualityCheckBox);
    }
    if (Visible(Orvo::kDialogElement_UsePreviews) && !mIngestMode) {
        mUsePreviewsCheckBox =
            MakeCheckbox("$$$/OrvoParvel/UsePreviewFiles=Use Previews",
                         "$$$/OrvoParvel/UsePreviewFilesTip=Applicable only for sequence exports from Tessaly Pro. If "
                         "preview files are already generated in Tessaly Pro, selecting this option will use those "
                         "preview files and make rendering faster.",
                         kNode_UsePreviews);
        mUsePreviewsCheckBox->SetValue(mTranscoder->GetUsePreviews());
        if (!Orvo::HasDialogElement(enabled, Orvo::kDialogElement_UsePreviews))
            mUsePreviewsCheckBox->UI_SetDisabled(true);
        videoOnly(*mUsePreviewsCheckBox);
    }
    if (Visible(Orvo::kDialogElement_TimeInterpolation) && !mIngestMode) {
        const std::u16string tip = kescore::Localize(
            "$$$/OrvoParvel/TimeInterpolationToolTip=Creates smoother motion by blending adjacent frames when input "
            "frame rate doesn't match output frame rate.");
        mTimeInterpolationLabel = MakeNode<UI_StaticText>();
        mTimeInterpolationLabel->SetValue(kescore::Localize("$$$/OrvoParvel/TimeInterpolation=Time Interpolation:"));
        mTimeInterpolationLabel->UI_SetToolTip(tip, kToolTipWidth);
        ChildPushBack(mTimeInterpolationLabel);
        mTimeInterpolationPopup = MakeNode<UI_Popup>();
        mTimeInterpolationPopup->SetID(kNode_TimeInterpolation);
        mTimeInterpolationPopup->UI_SetToolTip(tip, kToolTipWidth);
        // The position in this list is the value exchanged with the transcoder in both directions:
        // 0 is sampling, 1 blending, 2 optical flow. Reordering the items would change the meaning
        // of stored settings.
        mTimeInterpolationPopup->SetItems(
            {kescore::Localize("$$$/OrvoParvel/TimeInterpolationFrameSampling=Frame Sampling"),
             kescore::Localize("$$$/OrvoParvel/TimeInterpolationFrameBlending=Frame Blending"),
             kescore::Localize("$$$/OrvoParvel/TimeInterpolationOpticalFlow=Optical Flow")});
        mTimeInterpolationPopup->SetValue(int(mTranscoder->GetTimeInterpolation()));
        mTimeInterpolationPopup->SetWantsKeyboardFocus(true);
        mTimeInterpolationPopup->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnTimeInterpolation();
        });
        ChildPushBack(mTimeInterpolationPopup);
        videoOnly(*mTimeInterpolationPopup);
    }
    if (Visible(Orvo::kDialogElement_RenderAlphaOnly) && !mIngestMode) {
        mRenderAlphaOnlyCheckBox = MakeCheckbox(
            "$$$/OrvoParvel/RenderAlphaOnly=Render Alpha Channel Only",
            "$$$/OrvoParvel/RenderAlphaOnlyTip=Use with sources containing alpha channel. When enabled, only the "
            "alpha channel is exported.",
            kNode_RenderAlphaOnly);
        mRenderAlphaOnlyCheckBox->SetValue(mTranscoder->GetRenderAlphaOnly());
        if (!Orvo::HasDialogElement(enabled, Orvo::kDialogElement_RenderAlphaOnly))
            mRenderAlphaOnlyCheckBox->UI_SetDisabled(true);
        videoOnly(*mRenderAlphaOnlyCheckBox);
    }
    if (Visible(Orvo::kDialogElement_ImportIntoProject)) {
        // One checkbox serves both cases; only its caption depends on whether the host works with
        // a production. Identifier and handling stay the same.
        mImportIntoProjectCheckBox = MakeCheckbox(Visible(Orvo::kDialogElement_ImportIntoProduction)
                                                      ? "$$$/Orvo/Parvel/ImportIntoProduction=Import into production"
                                                      : "$$$/Orvo/Parvel/ImportIntoProject=Import into project",
                                                  nullptr, kNode_ImportIntoProject);
        if (const auto callbacks = mTranscoder->GetParvelCallbacks())
            mImportIntoProjectCheckBox->SetValue(callbacks->GetImportIntoProject());
    }
    if (Visible(Orvo::kDialogElement_SetStartTimecode) && !mIngestMode) {
        mStartTimecodeCheckBox =
            MakeCheckbox("$$$/Orvo/Parvel/SetStartTimecode=Set Start Timecode", nullptr, kNode_SetStartTimecode);
        // The control is given the view's own station, to which the constructor already listens,
        // and no station for the other argument.
        mStartTimecodeCtrl =
            MakeNode<TimecodeCtrl>(Tov::StationID(Tov::kNoStation), mStationID, 0, TimecodeCtrl::kKind_StartTimecode);
        mStartTimecodeCtrl->SetID("StartTimecode");
        mStartTimecodeCtrl->UI_Show();
        // Disabled until ReadStartTimecode finds a start time in the encoder. With no encoder that
        // method returns at once, and this state remains.
        mStartTimecodeCtrl->UI_SetDisabled(true);
        ChildPushBack(mStartTimecodeCtrl);
        mStartTimecodeCheckBox->UI_SetDisabled(!mTranscoder->GetEncoder());
        ReadStartTimecode();
    }
}

// Makes a button without a click handler; the caller or the dialog attaches one.
SuperSettingsView::TextButton SuperSettingsView::MakeButton(const char* inText, const char* inToolTip,
                                                            const kesui::skribo::FontP& inFont)
{
    const std::u16string text = kescore::Localize(inText);
    // Keeps the widest caption so far plus 2, measured in the bold font the buttons use. Captions
    // of 40, 62 and 55 leave 64, whatever the order.
    mButtonWidth = std::max(mButtonWidth, inFont->MeasureText(text) + 2.0f);
    auto button = MakeNode<UI_TextButton>();
    button->SetText(text);
    button->SetFontStyle("Bold");
    if (inToolTip) button->UI_SetToolTip(kescore::Localize(inToolTip), kToolTipWidth);
    button->UI_Show();
    button->SetWantsKeyboardFocus(true);
    ChildPushBack(button);
    return button;
}

void SuperSettingsView::BuildButtons()
{
    // The view may have no draw supplier of its own; the default one then provides the font, as
    // measuring the captions needs one.
    const auto supplier = UI_GetDrawSupplier() ? UI_GetDrawSupplier() : &kesui::skribo::GetDefaultSupplier();
    const kesui::skribo::FontP font = supplier->GetBoldFont();
    // The visible element alone isn't enough: the preset must be a system preset, unless the host
    // offers the button for any preset. A user preset therefore gets it only with
    // SaveACopyAnyPreset.
    const auto saveACopyOffered = [this] {
        return Visible(Orvo::kDialogElement_SaveACopyButton) &&
               (mTranscoder->GetCurrentPreset().GetType() == Orvo::kPresetType_System ||
                Visible(Orvo::kDialogElement_SaveACopyAnyPreset));
    };
    if (Visible(Orvo::kDialogElement_ExportButton)) {
        mExportButton =
            MakeButton("$$$/OrvoParvel/ExportNow=Export",
                       "$$$/Orvo/Parvel/ExportNowTooltip=Export immediately with the current settings.", font);
        mExportButton->SetID("Export");
        // Nothing can be exported before the host gives a source.
        mExportButton->UI_SetDisabled(mTranscoder->GetCurrentSourceIndex() < 0);
        mExportButton->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) ExportNow();
        });
    }
    if (Visible(Orvo::kDialogElement_QueueButton)) {
        // Gets no handler here, unlike Export and Save A Copy; ConnectDialog can pass it to the
        // dialog as the accepting button.
        mQueueButton =
            MakeButton("$$$/Orvo/Parvel/Queue=Queue", "$$$/Orvo/Parvel/QueueToolTip=Add to Orvo Queue.", font);
        mQueueButton->SetID("Queue");
    }
    if (saveACopyOffered()) {
        mSaveACopyButton = MakeButton("$$$/OrvoParvel/SaveACopy=Save A Copy",
                                      "$$$/Orvo/Parvel/SaveACopyToolTip=Save a Copy as a new User Preset.", font);
        mSaveACopyButton->SetID("SaveACopy");
        mSaveACopyButton->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnSaveACopy();
        });
    }
    if (Visible(Orvo::kDialogElement_MetadataButton) && !mIngestMode) {
        mMetadataButton = MakeButton("$$$/OrvoParvel/MetadataButtonCaption=Metadata...",
                                     "$$$/OrvoParvel/MetadataButtonTip=Choose metadata to be written to output.", font);
        mMetadataButton->SetID("Metadata");
        mMetadataButton->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) RunMetadataDialog();
        });
    }
    if (IsDialogParent()) {
        // A plain OK appears only if no other button could finish the dialog, so there is always
        // one action beside Cancel.
        if (!mExportButton && !mQueueButton && !mSaveACopyButton) {
            mOKButton = MakeButton("$$$/OrvoParvel/OK=OK", nullptr, font);
            mOKButton->SetID("OK");
        }
        mCancelButton = MakeButton("$$$/OrvoParvel/Cancel=Cancel", nullptr, font);
        mCancelButton->SetID("Cancel");
    }
}

// Chooses the dialog's accepting and cancelling buttons from those BuildButtons made. Outside a
// dialog there is nothing to wire.
void SuperSettingsView::ConnectDialog()
{
    auto* dialog = dynamic_cast<kesui::ui::UI_Dialog*>(mParent);
    if (!dialog) return;
    // With Save A Copy on offer the dialog gets no accepting button, and the Return key is given a
    // callback that does nothing but answer true.
    if (mSaveACopyButton) {
        dialog->SetButtons(nullptr, mCancelButton.get());
        dialog->GetViewContainer().SetOnReturnKeyCallBack([] { return true; });
    } else {
        // The first one present wins: OK, then Queue, then Export. With both Queue and Export
        // shown, Queue accepts the dialog and is its default button.
        UI_TextButton* ok = mOKButton ? mOKButton.get() : mQueueButton ? mQueueButton.get() : mExportButton.get();
        if (ok) dialog->SetButtons(ok, mCancelButton.get());
        // Export runs its own flow; it is the default button but never closes the dialog by itself.
        if (ok == mExportButton.get()) dialog->SetButtons(nullptr, mCancelButton.get());
        if (ok) ok->SetDefault(true);
    }
    // The value returned by OnDialogClosed is passed on to the dialog. The callback holds a plain
    // pointer, so the view has to outlive the dialog's closing.
    dialog->SetPostCloseCallback([this](int inResponse) { return OnDialogClosed(inResponse); });
}

// Common handler of the render checkboxes. It finds the option by identifier, writes the new state
// to its owner and then reports a change name to the encoder. Phases before the finish are
// ignored, so a click is reported once.
void SuperSettingsView::OnRenderOption(const UI_ChangeMessage& inMessage)
{
    if (inMessage.GetPhase() != kesui::ui::ChangePhase::kFinish) return;
    const std::string id = inMessage.GetControl().GetID();
    const auto* box = dynamic_cast<const UI_Checkbox*>(&inMessage.GetControl());
    if (!box) return;
    const bool on = box->GetValue() == UI_Checkbox::kChecked;
    std::u16string change;
    if (id == kNode_MaximumRenderQuality) {
        mTranscoder->SetUseMaximumRenderQuality(on);
        change = kChange_RenderSettings;
    } else if (id == kNode_UsePreviews) {
        mTranscoder->SetUsePreviews(on);
        change = kChange_RenderSettings;
    } else if (id == kNode_RenderAlphaOnly) {
        mTranscoder->SetRenderAlphaOnly(on);
        change = kChange_AlphaOnly;
    } else if (id == kNode_ImportIntoProject) {
        // Importing concerns the host, not the encoded output, so the encoder isn't told and no
        // SettingsChanged goes out.
        mTranscoder->GetParvelCallbacks()->OnImportIntoProjectChanged(on);
        return;
    } else if (id == kNode_SetStartTimecode) {
        if (!mStartTimecodeCtrl || !mTranscoder->GetEncoder()) return;
        mStartTimecodeCtrl->UI_SetDisabled(!on);
        // An invalid time is the mark for "no start time code", and ReadStartTimecode reads it
        // back the same way. Ticking the box sends the time the control shows at that moment.
        mTranscoder->GetEncoder()->SetStartTimecode(on ? mStartTimecodeCtrl->GetTimecode().GetTime()
                                                       : kesmediatypes::kTime_Invalid);
        change = kChange_StartTimecode;
    } else {
        return;
    }
    TellEncoder(change);
}

// Reports a change that has already been stored, then broadcasts it. Callers must have an encoder;
// with no root container it throws before anything is reported.
void SuperSettingsView::TellEncoder(const std::u16string& inChange)
{
    // The root container has no identifier of its own; the change name tells the encoder what changed.
    if (!mTranscoder->GetRootParamContainer()) Tov::ThrowNullInterface();
    // ParamChanged requires both flags, but their values aren't used: SettingsChanged is sent in
    // any case.
    bool refresh = false, full = false;
    mTranscoder->GetEncoder()->ParamChanged(u"", inChange, &refresh, &full);
    // Sent after the encoder has taken the change, so listeners read new values. This view updates
    // the size estimate and the time-code format on it, and the summary rebuilds its texts.
    Tov::StationUtils::BroadcastMessage(mTranscoder->GetStationID(), Orvo::SettingsChanged());
}

void SuperSettingsView::OnTimeInterpolation()
{
    // A negative popup value is stored as 0. Without the limit, -1 would turn into 4294967295 in
    // the unsigned conversion.
    mTranscoder->SetTimeInterpolation(std::uint32_t(std::max(0, mTimeInterpolationPopup->GetValue())));
    TellEncoder(kChange_RenderSettings);
}

// Copies current values into whichever controls exist, after a format change or an
// UpdateAllSettings message. Apart from the start time code it doesn't touch the enabled state,
// which OnMedia looks after.
void SuperSettingsView::RefreshRenderOptions()
{
    if (mMaxRenderQualityCheckBox) mMaxRenderQualityCheckBox->SetValue(mTranscoder->GetUseMaximumRenderQuality());
    if (mUsePreviewsCheckBox) mUsePreviewsCheckBox->SetValue(mTranscoder->GetUsePreviews());
    if (mRenderAlphaOnlyCheckBox) mRenderAlphaOnlyCheckBox->SetValue(mTranscoder->GetRenderAlphaOnly());
    if (mTimeInterpolationPopup) mTimeInterpolationPopup->SetValue(int(mTranscoder->GetTimeInterpolation()));
    if (mImportIntoProjectCheckBox && mTranscoder->GetParvelCallbacks())
        mImportIntoProjectCheckBox->SetValue(mTranscoder->GetParvelCallbacks()->GetImportIntoProject());
    ReadStartTimecode();
}

namespace {

/// The time-code format of the start time code: the rate and drop-frame choice of the output.
std::optional<std::pair<kesmediatypes::TimeDisplay, kesmediatypes::FrameRate>>
StartTimecodeFormat(Vantry::IEncoder& inEncoder)
{
    const kesmediatypes::TimeDisplay encoderDisplay = inEncoder.GetTimeDisplay();
    if (encoderDisplay == Orvo::Transcoder::kTimeDisplay_None) return std::nullopt;
    // These defaults stand when the encoder has no output video information for the selected
    // target.
    kesmediatypes::FrameRate rate = kesmediatypes::kFrameRate_VideoNTSC;
    kesmediatypes::TimeDisplay display = 103;
    Vantry::OutputVideoInfo info;
    if (inEncoder.GetOutputVideoInfo(inEncoder.GetSelectedTarget(), info)) {
        rate = info.mFrameRate;
        // A zero rate can't carry a time code, so it is replaced in two steps: first by the rate
        // belonging to the encoder's own time display, then, if that is zero as well, by the NTSC
        // rate.
        if (rate == kesmediatypes::kFrameRate_Zero)
            rate = kesmediatypes::GetFrameRateForTimeDisplay(encoderDisplay, kesmediatypes::kFrameRate_VideoNTSC);
        if (rate == kesmediatypes::kFrameRate_Zero) rate = kesmediatypes::kFrameRate_VideoNTSC;
        display = kesmediatypes::GetTimeDisplayForFrameRate(rate, true, inEncoder.GetDropFrame(), 102);
    }
    return std::make_pair(display, rate);
}

} // namespace

// Brings checkbox and time control in line with the encoder. Without the control or an encoder it
// leaves both as they are.
void SuperSettingsView::ReadStartTimecode()
{
    if (!mStartTimecodeCtrl || !mTranscoder->GetEncoder()) return;
    auto& encoder = *mTranscoder->GetEncoder();
    const kesmediatypes::TickTime time = encoder.GetStartTimecode();
    const bool on = time != kesmediatypes::kTime_Invalid;
    mStartTimecodeCheckBox->SetValue(on);
    mStartTimecodeCtrl->UI_SetDisabled(!on);
    // The format goes in before the time, so that the time is set on a control already counting at
    // the output's rate. Without a format the control keeps its present one.
    if (const auto format = StartTimecodeFormat(encoder))
        mStartTimecodeCtrl->GetTimecode().SetFormat(format->first, format->second);
    // The control never receives the invalid mark; while the option is off it shows zero.
    mStartTimecodeCtrl->SetTime(on ? time : kesmediatypes::kTime_Zero);
}

// Follows a change of the output's frame rate. SettingsChanged arrives for many other reasons, so
// an unchanged rate ends here and the entered time survives. Going from 25 to 24 frames, for
// instance, sets the new format and returns the time to zero.
void SuperSettingsView::UpdateStartTimecodeFormat()
{
    if (!mStartTimecodeCtrl || !mTranscoder->GetEncoder()) return;
    const auto format = StartTimecodeFormat(*mTranscoder->GetEncoder());
    if (!format || format->second == mStartTimecodeCtrl->GetTimecode().GetFrameRate()) return;
    mStartTimecodeCtrl->GetTimecode().SetFormat(format->first, format->second);
    mStartTimecodeCtrl->SetTime(kesmediatypes::kTime_Zero);
    // The encoder is updated only while the option is on; otherwise this would switch a start time
    // code on. It is set directly, since TellEncoder would broadcast the SettingsChanged that
    // leads here.
    if (mStartTimecodeCheckBox->GetValue() == UI_Checkbox::kChecked)
        mTranscoder->GetEncoder()->SetStartTimecode(kesmediatypes::kTime_Zero);
}

// Reacts to video being switched on or off in the export; other media types don't affect these
// options, and ingest mode doesn't have them.
void SuperSettingsView::OnMedia(std::uint32_t inType, bool inAdded)
{
    if (inType != Orvo::kMediaType_Video || mIngestMode) return;
    const std::uint64_t enabled = mTranscoder->GetEnabledDialogElements();
    // When video returns, previews and alpha-only become usable only if the transcoder's enabled
    // mask allows it, while quality and interpolation are simply enabled. Ticks removed earlier
    // aren't put back.
    if (inAdded) {
        if (mUsePreviewsCheckBox)
            mUsePreviewsCheckBox->UI_SetDisabled(!Orvo::HasDialogElement(enabled, Orvo::kDialogElement_UsePreviews));
        if (mRenderAlphaOnlyCheckBox)
            mRenderAlphaOnlyCheckBox->UI_SetDisabled(
                !Orvo::HasDialogElement(enabled, Orvo::kDialogElement_RenderAlphaOnly));
        if (mMaxRenderQualityCheckBox) mMaxRenderQualityCheckBox->UI_SetDisabled(false);
        if (mTimeInterpolationPopup) mTimeInterpolationPopup->UI_SetDisabled(false);
        return;
    }
    // Both of these are switched off in the transcoder as well as in the box, so that a later
    // RefreshRenderOptions doesn't tick them again.
    if (mUsePreviewsCheckBox) {
        mTranscoder->SetUsePreviews(false);
        mUsePreviewsCheckBox->SetValue(UI_Checkbox::kUnchecked);
        mUsePreviewsCheckBox->UI_SetDisabled(true);
    }
    if (mRenderAlphaOnlyCheckBox) {
        mTranscoder->SetRenderAlphaOnly(false);
        mRenderAlphaOnlyCheckBox->SetValue(UI_Checkbox::kUnchecked);
        mRenderAlphaOnlyCheckBox->UI_SetDisabled(true);
    }
    if (mMaxRenderQualityCheckBox) {
        mMaxRenderQualityCheckBox->SetValue(UI_Checkbox::kUnchecked);
        mMaxRenderQualityCheckBox->UI_SetDisabled(true);
    }
    if (mTimeInterpolationPopup) mTimeInterpolationPopup->UI_SetDisabled(true);
}

// Decides on the button and on passing the source's metadata along. If the button was never made,
// neither is touched.
void SuperSettingsView::RefreshMetadataButton()
{
    if (!mMetadataButton) return;
    const auto module = mTranscoder->GetExporterModule();
    const bool disabledByUser = Orvo::foundation::CPreferences::GetInstance().IsXMPExportDisabled();
    // Three conditions must hold: there is an exporter module, it doesn't rule metadata out, and
    // the user hasn't disabled it. The module is tested first, so the flags are never asked of a
    // missing one.
    const bool allowed = module && !(Vantry::GetXMPFlags(module) & Vantry::kXMPFlag_NoXMP) && !disabledByUser;
    // The packet and its export options are the encoder's, which comes with the host's first source.
    mMetadataButton->UI_SetDisabled(!allowed || mTranscoder->GetCurrentSourceIndex() < 0);
    // A source of any kind but 0 passes with allowed alone; for kind 0 the transcoder has to agree
    // through CanIncludeSourceXMP.
    mTranscoder->SetSourceXMPAllowed(allowed &&
                                     (mTranscoder->GetSourceKind() != 0 || mTranscoder->CanIncludeSourceXMP()));
    if (disabledByUser)
        mMetadataButton->UI_SetToolTip(
            kescore::Localize(
                "$$$/Orvo/Parvel/XMPExportButtonDisabledTip=Metadata export disabled in user preferences."),
            kToolTipWidth);
}

// Creates the label, the popup and the button that opens the audience window. The list stays empty
// here; RefreshAudiencePicker fills it and decides whether the row is shown.
void SuperSettingsView::BuildAudiencePicker()
{
    const std::u16string tip =
        kescore::Localize("$$$/OrvoParvel/AudiencePopupTooltip=Specifies the target connections.");
    mAudienceLabel = MakeNode<UI_StaticText>();
    mAudienceLabel->SetValue(kescore::Localize("$$$/OrvoParvel/AudienceLabelText=Audience:"));
    mAudienceLabel->UI_SetToolTip(tip, kToolTipWidth);
    ChildPushBack(mAudienceLabel);
    Orvo::CreatePopUpWindow(&mAudiencePopup, kAudiencePopupID, this);
    // The popup is created through an out pointer that can come back empty, so here and in
    // RefreshAudiencePicker it is tested by itself while label and button are taken as present.
    if (mAudiencePopup) {
        mAudiencePopup->SetToolTip(tip.c_str());
        // The lambda captures nothing; the view travels as the context pointer given after it and
        // is cast back inside.
        mAudiencePopup->SetChangeCallback(
            [](Orvo::OrvoPopUpWindow* inPopup, void* inContext) -> std::uint32_t {
                auto* self = static_cast<SuperSettingsView*>(inContext);
                const auto* chosen = inPopup->GetSelectedItem();
                if (!chosen) return 0;
                // The chosen item is looked up again by its text, and the data stored with the
                // match is the target's index, which RefreshAudiencePicker put there.
                for (std::uint32_t i = 0; i < inPopup->GetItemCount(); ++i)
                    if (inPopup->GetItem(i)->mText == chosen->mText) {
                        self->mTranscoder->SelectTarget(std::uint32_t(inPopup->GetItem(i)->mData));
                        break;
                    }
                return 0;
            },
            this);
    }
    mAudienceButton = MakeNode<UI_PictureButton>();
    if (auto* images = GetImageProvider()) mAudienceButton->SetImage(*images, "Settings_Sm");
    mAudienceButton->SetID("Audience");
    mAudienceButton->SetDisplayBorderAlways(true);
    mAudienceButton->SetWantsKeyboardFocus(true);
    const std::u16string kind = mTranscoder->GetTargets() ? mTranscoder->GetTargets()->GetTargetName() : u"";
    mAudienceButton->UI_SetToolTip(kescore::Localize("$$$/OrvoParvel/AddRemoveAudiences=Add/Remove @0...", {kind}),
                                   kToolTipWidth);
    mAudienceButton->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
        // The window can add or remove targets, so once RunModal returns the list is read again.
        // This also happens if no window could be made, which costs only a refresh.
        if (inMessage.GetPhase() != kesui::ui::ChangePhase::kFinish) return;
        kesui::ui::UI_NodeRef dialog;
        OrvoUI::CreateAudienceDialog(dialog, mTranscoder, UI_GetRootNode());
        if (auto* modal = dynamic_cast<kesui::ui::OS_Dialog*>(dialog.get())) modal->RunModal();
        RefreshAudiencePicker();
    });
    ChildPushBack(mAudienceButton);
}

// Shows the row only when there is a real choice, that is, with at least two targets in use. Safe
// to call before the picker exists: the missing label ends it.
void SuperSettingsView::RefreshAudiencePicker()
{
    if (!mAudienceLabel) return;
    // A list in use has an encoder; the publish settings in its root list are no audience to choose.
    const auto targets = mTranscoder->GetTargets();
    const std::int32_t count = targets && targets->AreTargetsInUse() ? targets->GetTargetCount() : 0;
    const bool shown = Visible(Orvo::kDialogElement_Audience) &&
                       !(mTranscoder->GetModeFlags() & Orvo::kDialogMode_NoPresets) && count >= 2;
    // Read before the visibility changes, because the comparison at the end needs the old state.
    // Going from two targets to one gives true before and false now, and the layout runs again.
    const bool wasShown = mAudienceLabel->UI_IsShown();
    mAudienceLabel->UI_Show(shown);
    mAudienceButton->UI_Show(shown);
    if (mAudiencePopup) {
        mAudiencePopup->SetState(shown ? Orvo::kWindowState_Shown : 0);
        if (shown) {
            // The list is rebuilt from nothing, or repeated refreshes would add the same targets
            // again. Each item carries its index as data for the change callback.
            mAudiencePopup->DeleteAllItems();
            for (std::int32_t i = 0; i < count; ++i) {
                std::u16string name;
                std::uint32_t number = 0, bitRate = 0;
                targets->GetTargetInfo(i, name, number, bitRate);
                mAudiencePopup->AddItem(name.c_str(), std::uint64_t(i), false);
            }
            mAudiencePopup->SetSelection(mTranscoder->GetSelectedTarget());
        }
    }
    // Targets added or removed in the window show or hide the row, which takes its room from the tab area.
    if (shown != wasShown) LayoutMiddle();
    UI_Invalidate();
}

// A new format brings other parameters, so the tab area is thrown away and built again, except in
// ingest mode. The controls are refreshed before UpdateStartTimecodeFormat checks the rate.
void SuperSettingsView::OnFormatChanged()
{
    if (!mIngestMode) {
        // The child is removed while the pointer still holds it; after the reset there would be
        // nothing to name it by.
        if (mTabbedSettingsView) ChildRemove(mTabbedSettingsView.get());
        mTabbedSettingsView.reset();
        BuildTabArea();
    }
    RefreshRenderOptions();
    RefreshMetadataButton();
    RefreshAudiencePicker();
    // The new tab view hasn't been placed by this view yet. RefreshAudiencePicker lays out only if
    // its row appeared or vanished, so the call is needed here.
    LayoutMiddle();
    UpdateStartTimecodeFormat();
}

// Receives messages from the view's own station and from the transcoder's. At most one branch runs
// for a message, so the order of the tests matters only if a message matches several types.
void SuperSettingsView::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<Orvo::DiskSpaceRequirementChanged>()) {
        UpdateEstimatedFileSize();
    } else if (inMessage.Is<Orvo::FormatChanged>()) {
        OnFormatChanged();
    } else if (inMessage.Is<Orvo::RefreshPropertyVault>()) {
        RefreshAudiencePicker();
    } else if (inMessage.Is<Orvo::SettingsChanged>()) {
        UpdateEstimatedFileSize();
        UpdateStartTimecodeFormat();
    } else if (inMessage.Is<Orvo::SummaryDisclosureStateChanged>() ||
               inMessage.Is<Orvo::ExportSettingsDisclosureStateChanged>()) {
        // The header's height depends on its disclosure states, so it is measured before the
        // layout that starts from it.
        if (mExportSettingsView) mHeaderBottom = mExportSettingsView->GetPreferredHeight();
        Layout(UI_GetBoundsF());
        UI_Invalidate();
    } else if (inMessage.Is<Tov::OperationCompleteMessage>()) {
        // The jobs are told of completion only after a successful write; the finished flag below
        // is set after a failure too.
        if (mWriter && !Tov::Failed(mWriter->GetResult())) mPostProcessManager->NotifyJobs(4, 1.0f);
        mEncodeFinished = true;
    } else if (const auto* progress = inMessage.As<Tov::UpdateOperationProgressMessage>()) {
        OnExportProgress(progress->mProgress);
    } else if (const auto* description = inMessage.As<Tov::UpdateOperationDescriptionMessage>()) {
        mDescription = description->mText;
        // An empty text switches the description off again instead of showing a blank one.
        mUseDescription = !mDescription.empty();
    } else if (const auto* host = inMessage.As<Vantry::OperationProgressMessage>()) {
        mDescription = host->GetText();
        mUseDescription = !mDescription.empty();
        // -1 stands for progress of unknown extent; a known value takes the same way as the
        // operation's own progress.
        if (!host->IsProgressKnown())
            mProgressPerMille = -1;
        else
            OnExportProgress(host->GetProgress());
    } else if (const auto* added = inMessage.As<Orvo::MediaAdded>()) {
        OnMedia(added->mValue, true);
    } else if (const auto* removed = inMessage.As<Orvo::MediaRemoved>()) {
        OnMedia(removed->mValue, false);
    } else if (inMessage.Is<Orvo::UpdateAllSettings>()) {
        RefreshRenderOptions();
    } else if (const auto* event = inMessage.As<Pell::ExportEventMessage>()) {
        mTranscoder->OnExportEvent(event->GetType(), event->GetText(), event->GetDetail());
    } else if (const auto* start = inMessage.As<Orvo::StartTimecodeChanged>()) {
        // A new time is stored first and reported second, as TellEncoder expects. Without an
        // encoder there is nowhere to put it, and the message is dropped.
        if (!mTranscoder->GetEncoder()) return;
        mTranscoder->GetEncoder()->SetStartTimecode(start->mValue);
        TellEncoder(kChange_StartTimecode);
    }
}

// Works out the size from bit rate and duration and hides both labels when there is nothing to
// show.
void SuperSettingsView::UpdateEstimatedFileSize()
{
    if (!Visible(Orvo::kDialogElement_EstimatedFileSize) || mIngestMode || !mFileSizeText) return;
    const auto encoder = mTranscoder->GetEncoder();
    // Before the host gives a source there is nothing to estimate.
    if (!encoder) {
        mFileSizeLabel->UI_Show(false);
        mFileSizeText->UI_Show(false);
        return;
    }
    kesmediatypes::TickTime in, out;
    encoder->GetExportRange(in, out);
    // The ticks become doubles before the division, so part seconds survive: a range from 2 s to
    // 4.5 s gives 2.5, where whole numbers would give 2.
    const double seconds = double(out.GetTicks() - in.GetTicks()) / double(kesmediatypes::kTicksPerSecond);
    Vantry::OutputVideoInfo info;
    encoder->GetOutputVideoInfo(encoder->GetSelectedTarget(), info);
    const FileSizeEstimate estimate = EstimateFileSize(info.mBitRate, seconds);
    // Without a byte count the earlier figure stays in mEstimatedFileSize, even though the text
    // shown is replaced.
    if (estimate.bytes) mEstimatedFileSize = *estimate.bytes;
    mFileSizeText->SetValue(estimate.text);
    mFileSizeLabel->UI_Show(!estimate.text.empty());
    mFileSizeText->UI_Show(!estimate.text.empty());
}

void SuperSettingsView::ShowMessage(const std::u16string& inCaption, const std::u16string& inText, std::uint32_t inIcon)
{
    Dialogs::ShowMessageBox(UI_GetDrawSupplier(), UI_GetRootNode(), inCaption, inText, Dialogs::kButtons_OK, inIcon);
}

// Puts a yes-or-no question and hands the message box's answer back unchanged, so callers compare
// it with that box's result values.
std::int32_t SuperSettingsView::Ask(const std::u16string& inText)
{
    return Dialogs::ShowMessageBox(UI_GetDrawSupplier(), UI_GetRootNode(),
                                   kescore::Localize("$$$/Orvo/libraries/parvel/Orvo=Orvo"), inText,
                                   Dialogs::kButtons_YesNo, Dialogs::kIcon_Question);
}

} // namespace OrvoUI
