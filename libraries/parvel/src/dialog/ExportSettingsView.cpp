/*
 * Builds, lays out and drives the rows for preset, format, comments, output name and exported
 * media over one model. Init creates only the controls that the model's element flags call for, so
 * layout and showing test each pointer before use. It then fills the popups and registers with two
 * message stations, and HandleMessage answers their messages by refilling or refreshing.
 * GetPreferredHeight and UI_SizeChanged step down the same rows with the same distances, so a new
 * or changed row has to be entered in both.
 */
#include "ExportSettingsView.h"

#include "MessageBox.h"
#include "Messages.h"
#include "ResourceScope.h"
#include "SummaryView.h"
#include "SuperSettingsView.h"
#include "Transcoder.h"
#include "parvel/DialogElements.h"

#include "Vantry/PresetManager.h"
#include "kescore/String.h"
#include "kesui/utility/Resources.h"
#include "orvowindow/OrvoPopUpWindow.h"

#include <cmath>

namespace OrvoUI {

using namespace kesui::controls;
using kesui::ui::MakeNode;
using kesui::ui::RectF;

namespace {

constexpr int kToolTipWidth = 400;
constexpr float kLeft = 30;
constexpr float kFirstRow = 42;
constexpr float kLabelWidth = 135;
constexpr float kControlLeft = 175;
constexpr float kButtonWidth = 28;
constexpr float kRowHeight = 20;
constexpr float kSmallRowHeight = 14;
constexpr float kCollapsedHeight = 32;

float RoundHalfAway(float inValue)
{
    return std::round(inValue);
}

} // namespace

// Creates no controls and registers no listener; Init does both.
ExportSettingsView::ExportSettingsView(kesui::ui::UI_Node* inHostNode, boost::shared_ptr<Orvo::Transcoder> inModel,
                                       SuperSettingsView* inOwner)
    : mHostNode(inHostNode), mTranscoder(std::move(inModel)), mOwner(inOwner)
{
    SetID("ExportSettingsView");
}

ExportSettingsView::~ExportSettingsView()
{
    // Listeners go first, so no message can reach the view while its popups are being taken down.
    Tov::StationUtils::RemoveListener(Vantry::FileBasedPresetHandler::kWorkerStation, this);
    Tov::StationUtils::RemoveListener(mTranscoder->GetStationID(), this);
    ClearPresetPopup();
    // Init reads this preference back to open or fold the summary.
    mTranscoder->GetUIPreferences().SetSummaryExpanded(mSummaryView ? mSummaryView->IsExpanded() : false);
    // The popups are raw pointers from CreatePopUpWindow and are released by hand. Either can be
    // null, as the format popup is in ingest mode.
    if (mFormatPopup) mFormatPopup->Release();
    if (mPresetPopup) {
        mPresetPopup->DeleteAllItems();
        mPresetPopup->Release();
    }
}

// Asks the model on each call; no copy of the flags is kept here.
bool ExportSettingsView::Visible(std::uint32_t inElement) const
{
    return Orvo::HasDialogElement(mTranscoder->GetVisibleDialogElements(), Orvo::DialogElement(inElement));
}

// BuildControls and GetPreferredHeight both use this test, so the height reserved for the marker
// row matches the buttons that were built. Ingest mode and the compact dialog have no marker
// buttons, whatever the element flags say.
bool ExportSettingsView::MarkerButtonVisible(std::uint32_t inElement) const
{
    return Visible(inElement) && !IsIngestMode() && !(mTranscoder->GetModeFlags() & Orvo::kDialogMode_Compact);
}

// A view without an owner counts as not being in ingest mode.
bool ExportSettingsView::IsIngestMode() const
{
    return mOwner && mOwner->IsIngestMode();
}

kesui::ui::UI_Node* ExportSettingsView::Root()
{
    return UI_GetRootNode();
}

void ExportSettingsView::ShowError(const std::u16string& inCaption, const std::u16string& inText)
{
    Dialogs::ShowMessageBox(UI_GetDrawSupplier(), Root(), inCaption, inText, Dialogs::kButtons_OK,
                            Dialogs::kIcon_Error);
}

// Has to run once before the view is used. Controls are built before anything is filled in, and
// the listeners come after the first refresh, so messages sent while the view sets itself up don't
// come back to it.
void ExportSettingsView::Init()
{
    // With this flag set the title stays empty as well, and UI_Draw then leaves out the frame.
    if (!(mTranscoder->GetModeFlags() & Orvo::kDialogMode_NoPresets)) {
        mHeaderTitle = IsIngestMode() ? kescore::Localize("$$$/OrvoParvel/GeneralIngestSettings=General Settings")
                                      : kescore::Localize("$$$/OrvoParvel/ExportSettings=Export Settings");
        BuildControls();
    }
    if (Visible(Orvo::kDialogElement_Summary)) {
        mSummaryView = MakeNode<SummaryView>(this, Visible(Orvo::kDialogElement_SummaryOutputOnly));
        mSummaryView->UI_Show();
        ChildPushBack(mSummaryView);
        mSummaryView->Init();
    }
    FillFormatPopup();
    FillPresetPopup();
    // A model that already matches the sequence has the setting applied now, before the refresh
    // below reads the state into the controls.
    if (mTranscoder->GetMatchSequence()) ApplyMatchSequence(true);
    RefreshControls();
    Tov::StationUtils::AddListener(mTranscoder->GetStationID(), this);
    Tov::StationUtils::AddListener(Vantry::FileBasedPresetHandler::kWorkerStation, this);
    if (mSummaryView) {
        // Restores what the destructor saved. This is the summary's own fold state, apart from
        // that of the whole panel.
        mSummaryView->SetExpanded(mTranscoder->GetUIPreferences().GetSummaryExpanded());
    }
}

// The label gets no bounds here; UI_SizeChanged places it and measures its text for the common
// label column.
ExportSettingsView::StaticText ExportSettingsView::MakeLabel(const char* inKey)
{
    auto label = MakeNode<UI_StaticText>();
    label->SetValue(kescore::Localize(inKey));
    label->SetAlignment(kesui::ui::kAlign_Right);
    label->SetCustomFontSize(GetFontSize(0));
    label->UI_Show();
    ChildPushBack(label);
    return label;
}

// The reaction is passed as a member pointer, so one function serves both the preset name and the
// comments. The handler is called for each phase of a change, unlike the check boxes, which react
// only to kFinish.
ExportSettingsView::TextEdit
ExportSettingsView::MakeEdit(void (ExportSettingsView::*inHandler)(const UI_ChangeMessage&))
{
    auto edit = MakeNode<UI_TextEdit>(0, kesui::ui::kAlign_Left);
    edit->SetWantsKeyboardFocus(true);
    edit->SetMargins(4, 0);
    edit->NotifyWhenChangedInteractively(
        [this, inHandler](const UI_ChangeMessage& inMessage) { (this->*inHandler)(inMessage); });
    edit->UI_Show();
    ChildPushBack(edit);
    return edit;
}

// Returns null when no window could be created, so callers test the result. The popup keeps a
// plain pointer to this view as its callback context, which is why the destructor has to release
// it.
Orvo::OrvoPopUpWindow* ExportSettingsView::CreatePopup(std::uint32_t inID)
{
    Orvo::OrvoPopUpWindow* popup = nullptr;
    Orvo::CreatePopUpWindow(&popup, inID, this);
    if (!popup) return nullptr;
    // An empty rectangle until UI_SizeChanged sets the real bounds.
    const Orvo::OrvoRect empty;
    popup->SetBounds(&empty);
    popup->SetChangeCallback(
        [](Orvo::OrvoPopUpWindow* inWindow, void* inContext) -> std::uint32_t {
            // The lambda captures nothing; the view comes in through the context pointer given as
            // the last argument. One callback serves both popups and tells them apart by ID.
            auto* self = static_cast<ExportSettingsView*>(inContext);
            if (!inWindow || !self) return 0;
            if (inWindow->GetID() == kFormatPopupID) self->OnFormatChosen();
            if (inWindow->GetID() == kPresetPopupID) self->OnPresetChosen(false);
            return 0;
        },
        this);
    return popup;
}

// The save, import and delete buttons and both marker buttons go through here and share
// OnPresetButton as their handler. Without an image provider a button is still created, only
// without its picture.
ExportSettingsView::PictureButton ExportSettingsView::MakePresetButton(const char* inImage, const char* inNodeID,
                                                                       const char* inToolTip)
{
    auto button = MakeNode<UI_PictureButton>();
    if (auto* images = GetImageProvider()) button->SetImage(*images, inImage);
    button->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) { OnPresetButton(inMessage); });
    button->SetID(inNodeID);
    button->SetDisplayBorderAlways(false);
    button->SetWantsKeyboardFocus(true);
    button->UI_SetToolTip(kescore::Localize(inToolTip), kToolTipWidth);
    button->UI_Show();
    ChildPushBack(button);
    return button;
}

// Creates the controls in the order of the rows but gives them no positions. Each element flag is
// read here once to decide whether a control exists, so an element that becomes visible later gets
// no control from this.
void ExportSettingsView::BuildControls()
{
    const bool ingest = IsIngestMode();
    mDisclosureButton = MakeNode<UI_DisclosureTriangleButton>();
    mDisclosureButton->SetID("ExportSettingsDisclosure");
    // Set before the handler is attached, so this first value can't run OnDisclosure.
    mDisclosureButton->SetValue(true);
    mDisclosureButton->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
        if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnDisclosure();
    });
    mDisclosureButton->UI_Show();
    ChildPushBack(mDisclosureButton);
    if (Visible(Orvo::kDialogElement_PresetName)) {
        mPresetNameLabel = MakeLabel("$$$/OrvoParvel/PresetName=Preset Name:");
        mPresetNameEdit = MakeEdit(&ExportSettingsView::OnPresetNameChanged);
        mPresetNameEdit->SetID("PresetName");
    }
    if (Visible(Orvo::kDialogElement_MatchSequence)) {
        mMatchSequenceCheckBox = MakeNode<UI_Checkbox>();
        mMatchSequenceCheckBox->SetText(
            kescore::Localize("$$$/OrvoParvel/MatchSequenceSettings=Match Sequence Settings"));
        mMatchSequenceCheckBox->SetCustomFontSize(GetFontSize(0));
        mMatchSequenceCheckBox->UI_SetToolTip(
            kescore::Localize("$$$/OrvoParvel/TooltipMatchSequenceSettings=Match the video preview settings of the "
                              "sequence"),
            kToolTipWidth);
        mMatchSequenceCheckBox->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnMatchSequence();
        });
        mMatchSequenceCheckBox->SetID("MatchSequence");
        mMatchSequenceCheckBox->SetWantsKeyboardFocus(true);
        mMatchSequenceCheckBox->SetValue(mTranscoder->GetMatchSequence());
        mMatchSequenceCheckBox->UI_Show();
        ChildPushBack(mMatchSequenceCheckBox);
    }
    // The label can exist without the popup, when creating the window fails. Layout therefore
    // tests the popup separately.
    if (Visible(Orvo::kDialogElement_Format) && !ingest) {
        mFormatLabel = MakeLabel("$$$/OrvoParvel/Format=Format:");
        mFormatPopup = CreatePopup(kFormatPopupID);
        if (mFormatPopup) {
            mFormatPopup->GetNode()->SetID("Format");
            mFormatPopup->SetToolTip(kescore::Localize("$$$/OrvoParvel/FormatToolTip=Encoding Format").c_str());
            // Visible and enabled are separate sets of flags: a format that may be seen but not
            // changed is shown greyed.
            const bool enabled =
                Orvo::HasDialogElement(mTranscoder->GetEnabledDialogElements(), Orvo::kDialogElement_Format);
            mFormatPopup->SetState(enabled ? Orvo::kWindowState_Shown
                                           : Orvo::kWindowState_Shown | Orvo::kWindowState_Disabled);
        }
    }
    // The preset label and popup are created even when the preset element is not visible, and are
    // hidden just below. A non-null mPresetLabel is therefore no sign of a visible row; code that
    // shows or places the row has to ask Visible instead.
    mPresetLabel =
        MakeLabel(Visible(Orvo::kDialogElement_BasedOnPresetLabel) ? "$$$/OrvoParvel/BasedOnPreset=Based on Preset:"
                                                                   : "$$$/OrvoParvel/Preset=Preset:");
    mPresetPopup = CreatePopup(kPresetPopupID);
    if (mPresetPopup) mPresetPopup->GetNode()->SetID("Preset");
    if (!Visible(Orvo::kDialogElement_Preset)) {
        mPresetLabel->UI_Hide();
        // State 0 clears the shown bit, the popup's counterpart of hiding the label.
        if (mPresetPopup) mPresetPopup->SetState(0);
    }
    if (Visible(Orvo::kDialogElement_SavePresetButton))
        mSavePresetButton = MakePresetButton("Save_Md", "Save", "$$$/OrvoParvel/PresetSaveCaption=Save Preset");
    if (Visible(Orvo::kDialogElement_ImportPresetButton))
        mImportPresetButton = MakePresetButton("Import_Md", "Open", "$$$/OrvoParvel/PresetImportCaption=Import Preset");
    if (MarkerButtonVisible(Orvo::kDialogElement_SaveMarkerButton))
        mSaveMarkerButton = MakePresetButton("Save_Md", "Save Marker", "$$$/OrvoParvel/MarkerSaveCaption=Save Marker");
    if (MarkerButtonVisible(Orvo::kDialogElement_ImportMarkerButton))
        mImportMarkerButton =
            MakePresetButton("Import_Md", "Open Marker", "$$$/OrvoParvel/MarkerImportCaption=Import Marker");
    if (Visible(Orvo::kDialogElement_DeletePresetButton))
        mDeletePresetButton =
            MakePresetButton("Delete_Md", "Delete", "$$$/OrvoParvel/PresetDeleteCaption=Delete Preset");
    if (Visible(Orvo::kDialogElement_Comments)) {
        mCommentsLabel = MakeLabel("$$$/OrvoParvel/Comments=Comments:");
        mCommentsEdit = MakeEdit(&ExportSettingsView::OnCommentsChanged);
        mCommentsEdit->SetID("Comments");
    }
    if (Visible(Orvo::kDialogElement_OutputName) && !ingest) {
        mOutputNameLabel = MakeLabel("$$$/OrvoParvel/OutputFileName=Output Name:");
        mOutputNameLabel->SetTruncation(kesui::ui::kTruncate_Middle);
        mOutputNameText = MakeNode<UI_LinkButton>();
        mOutputNameText->SetID("OutputName");
        mOutputNameText->SetWantsKeyboardFocus(true);
        mOutputNameText->UI_SetBinding(kesui::ui::kBinding_Right);
        // A long name keeps its start and its extension.
        mOutputNameText->SetTruncation(kesui::ui::kTruncate_Middle);
        mOutputNameText->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnOutputName();
        });
        mOutputNameText->UI_Show();
        ChildPushBack(mOutputNameText);
    }
    // Builds either media box. The same localised string serves as text and tooltip, and both
    // boxes report to OnMediaCheckBox, which receives the message to work with.
    const auto mediaBox = [this](const char* inKey, const char* inID) {
        auto box = MakeNode<UI_Checkbox>();
        box->SetText(kescore::Localize(inKey));
        box->UI_SetToolTip(kescore::Localize(inKey), kToolTipWidth);
        box->SetCustomFontSize(GetFontSize(0));
        box->SetID(inID);
        box->SetWantsKeyboardFocus(true);
        box->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnMediaCheckBox(inMessage);
        });
        box->UI_Show();
        ChildPushBack(box);
        return box;
    };
    if (Visible(Orvo::kDialogElement_ExportVideo) && !ingest)
        mExportVideoCheckBox = mediaBox("$$$/OrvoParvel/ExportVideo=Export Video", "Video");
    if (Visible(Orvo::kDialogElement_ExportAudio) && !ingest)
        mExportAudioCheckBox = mediaBox("$$$/OrvoParvel/ExportAudio=Export Audio", "Audio");
}

// Gives an empty text when the comments row was not built.
std::u16string ExportSettingsView::GetCommentsText() const
{
    return mCommentsEdit ? mCommentsEdit->GetValue() : std::u16string();
}

// The broadcast comes last, so a listener that asks for the preferred height in answer to it gets
// the height of the new state.
void ExportSettingsView::OnDisclosure()
{
    mExpanded = mDisclosureButton->GetValue();
    if (mSummaryView) mSummaryView->SetExpanded(mExpanded);
    ShowRows(mExpanded);
    Tov::StationUtils::BroadcastMessage(mTranscoder->GetStationID(), Orvo::ExportSettingsDisclosureStateChanged());
}

// Folds or unfolds the rows; controls that were not built are skipped. The disclosure triangle is
// left alone, since it has to stay reachable to open the panel again.
void ExportSettingsView::ShowRows(bool inShow)
{
    const auto show = [inShow](const auto& inNode) {
        if (inNode) inNode->UI_Show(inShow);
    };
    const auto showPopup = [inShow](Orvo::OrvoPopUpWindow* inPopup) {
        if (!inPopup) return;
        // Only the shown bit changes, so a format popup that was disabled in BuildControls is
        // still disabled after folding and unfolding.
        const std::uint32_t state = inPopup->GetState();
        inPopup->SetState(inShow ? state | Orvo::kWindowState_Shown : state & ~Orvo::kWindowState_Shown);
    };
    show(mPresetNameLabel);
    show(mPresetNameEdit);
    show(mMatchSequenceCheckBox);
    show(mFormatLabel);
    showPopup(mFormatPopup);
    // Without this test, unfolding would reveal the preset label and popup that BuildControls made
    // and hid.
    if (Visible(Orvo::kDialogElement_Preset)) {
        show(mPresetLabel);
        showPopup(mPresetPopup);
        show(mSavePresetButton);
        show(mImportPresetButton);
        show(mSaveMarkerButton);
        show(mImportMarkerButton);
        show(mDeletePresetButton);
    }
    show(mCommentsLabel);
    show(mCommentsEdit);
    show(mOutputNameLabel);
    show(mOutputNameText);
    show(mExportVideoCheckBox);
    show(mExportAudioCheckBox);
}

// Besides returning the height, this stores mRowsHeight, the height without the summary, which
// places the summary and the frame's lower edge. With preset name, match box, format, preset,
// comments, output name and a media box, but no marker buttons, the rows add up to 72 + 24 + 30 +
// 30 + 30 + 24 + 24 = 234. A collapsed panel returns early and leaves the stored value as it was.
float ExportSettingsView::GetPreferredHeight()
{
    if (!mExpanded) return kCollapsedHeight;
    const bool ingest = IsIngestMode();
    // The first row starts at 42; a preset name row takes 30 and moves the next one to 72.
    float height = Visible(Orvo::kDialogElement_PresetName) ? 72 : 42;
    if (Visible(Orvo::kDialogElement_MatchSequence)) height += 24;
    if (Visible(Orvo::kDialogElement_Format) && !ingest) height += 30;
    if (Visible(Orvo::kDialogElement_Preset)) height += 30;
    // The marker buttons stand one row below the preset buttons; keep their row free of the rows below.
    if (Visible(Orvo::kDialogElement_Preset) && (MarkerButtonVisible(Orvo::kDialogElement_SaveMarkerButton) ||
                                                 MarkerButtonVisible(Orvo::kDialogElement_ImportMarkerButton)))
        height += 30;
    if (Visible(Orvo::kDialogElement_Comments)) height += 30;
    if (Visible(Orvo::kDialogElement_OutputName) && !ingest) height += 24;
    // Both media boxes share one row, so either or both add 24 once.
    if ((Visible(Orvo::kDialogElement_ExportAudio) || Visible(Orvo::kDialogElement_ExportVideo)) && !ingest)
        height += 24;
    mRowsHeight = height;
    if (mSummaryView) height += mSummaryView->GetPreferredHeight() + 10;
    return height;
}

// Works in two passes. The first steps y down the upper rows, notes the tops of the format and
// preset rows and places the buttons; the second knows the width of the label column and sets the
// final bounds of labels, fields and popups.
void ExportSettingsView::UI_SizeChanged(const RectF& inBounds)
{
    // A hidden view only notes that a layout is due; UI_NodeChanged makes up for it when the view
    // is shown.
    if (!UI_IsShown()) {
        mLayoutPending = true;
        return;
    }
    mLayoutPending = false;
    // Placed before the test for a folded panel, because the triangle is needed in both states.
    if (mDisclosureButton) mDisclosureButton->UI_SetLocalRectF({20, 16.5f, 14, 14});
    if (!mExpanded) return;
    // Called for its side effect: mRowsHeight has to be current before the summary is placed below
    // the rows.
    GetPreferredHeight();
    const float width = inBounds.width;
    const bool ingest = IsIngestMode();
    if (mSummaryView) mSummaryView->UI_SetLocalRectF({30, mRowsHeight, width - 60, mSummaryView->GetPreferredHeight()});
    const float right = width - 30;
    const kesui::skribo::FontP font = kesui::skribo::MakeFont(GetFontName(0), GetFontSize(0));
    float y = kFirstRow;
    if (mPresetNameLabel) {
        // These bounds are provisional and are replaced once the label column is known; what lasts
        // from this block is the new y.
        mPresetNameLabel->UI_SetLocalRectF({kLeft, y, kLabelWidth, kRowHeight});
        mPresetNameEdit->UI_SetLocalRectF({kControlLeft, y, width - 205, kRowHeight});
        y = 72;
    }
    if (mMatchSequenceCheckBox) {
        const float textWidth = std::ceil(font->MeasureText(mMatchSequenceCheckBox->GetText()));
        mMatchSequenceCheckBox->UI_SetLocalRectF({kLeft, y, 20 + textWidth, kSmallRowHeight});
        if (!Orvo::HasDialogElement(mTranscoder->GetEnabledDialogElements(), Orvo::kDialogElement_MatchSequence))
            mMatchSequenceCheckBox->UI_SetDisabled(true);
        y += 24;
    }
    float formatTop = -1;
    if (mFormatLabel) {
        mFormatLabel->UI_SetLocalRectF({kLeft, y, kLabelWidth, kRowHeight});
        formatTop = y;
        y += 30;
    }
    // Right edge of the popups. It moves left when preset buttons are placed, and the format popup
    // uses it too, so both popups end at the same x.
    float presetRight = right;
    // Stays at -1 when there is no preset row, which the second pass tests.
    float presetTop = -1;
    if (Visible(Orvo::kDialogElement_Preset)) {
        presetTop = y;
        mPresetLabel->UI_SetLocalRectF({kLeft, y, kLabelWidth, kRowHeight});
        float left = right;
        bool placed = false;
        // Fills the row from the right and returns the button's left edge, or -1 for a button that
        // doesn't exist. At a width of 600 the right edge is 570, so delete stands at 542, import
        // at 514 and save at 486, and the popups end at 476.
        const auto place = [&](const PictureButton& inButton) {
            if (!inButton) return -1.0f;
            left -= kButtonWidth;
            inButton->UI_SetLocalRectF({left, y, kButtonWidth, kRowHeight});
            placed = true;
            return left;
        };
        place(mDeletePresetButton);
        const float importLeft = place(mImportPresetButton);
        const float saveLeft = place(mSavePresetButton);
        // The marker buttons stand one row lower, each under its preset button, or else side by side from the right.
        float markerLeft = right;
        const auto placeMarker = [&](const PictureButton& inMarker, float inAbove) {
            if (!inMarker) return;
            float x = inAbove >= 0 ? inAbove : markerLeft - kButtonWidth;
            // Keeps the two marker buttons from overlapping. If save is the only preset button, it
            // stands at 542 for a right edge of 570. The import marker, with nothing above it,
            // takes 542 as well, and the save marker is pushed on to 514.
            x = std::min(x, markerLeft - kButtonWidth);
            inMarker->UI_SetLocalRectF({x, y + 30, kButtonWidth, kRowHeight});
            markerLeft = x;
        };
        placeMarker(mImportMarkerButton, importLeft);
        placeMarker(mSaveMarkerButton, saveLeft);
        if (placed) presetRight = left - 10;
        y += 30;
        // The counterpart of the extra 30 for the marker row in GetPreferredHeight.
        if (mSaveMarkerButton || mImportMarkerButton) y += 30;
    }
    // One label column for every labelled row, as wide as the widest label.
    float labelWidth = 0;
    // A hidden preset label is passed as null, so its text can't widen the column.
    for (const auto* label : {mPresetNameLabel.get(), mFormatLabel.get(),
                              Visible(Orvo::kDialogElement_Preset) ? mPresetLabel.get() : nullptr, mCommentsLabel.get(),
                              mOutputNameLabel.get()})
        if (label) labelWidth = std::max(labelWidth, font->MeasureText(label->GetValue()) + 1);
    // A widest text of 100.4 gives 106.4, cut to 106. The controls then start at 146: the left
    // margin of 30, the column, and a gap of 10.
    labelWidth = std::trunc(labelWidth + 5);
    const float controlLeft = RoundHalfAway(labelWidth + 40);
    if (mPresetNameLabel) {
        mPresetNameLabel->UI_SetLocalRectF({kLeft, kFirstRow, labelWidth, kRowHeight});
        mPresetNameEdit->UI_SetLocalRectF({controlLeft, kFirstRow, right - controlLeft, kRowHeight});
    }
    if (mFormatLabel) {
        mFormatLabel->UI_SetLocalRectF({kLeft, formatTop, labelWidth, kRowHeight});
        if (mFormatPopup) {
            // Popup bounds are four edges, left, top, right and bottom, where RectF takes a
            // position and a size.
            const Orvo::OrvoRect bounds{controlLeft, formatTop, presetRight, formatTop + kRowHeight};
            mFormatPopup->SetBounds(&bounds);
        }
    }
    if (presetTop >= 0) {
        mPresetLabel->UI_SetLocalRectF({kLeft, presetTop, labelWidth, kRowHeight});
        if (mPresetPopup) {
            const Orvo::OrvoRect bounds{controlLeft, presetTop, presetRight, presetTop + kRowHeight};
            mPresetPopup->SetBounds(&bounds);
        }
    }
    // From here y still stands where the first pass left it, below the preset and marker rows, so
    // these rows are placed once with their final widths.
    if (mCommentsLabel) {
        mCommentsLabel->UI_SetLocalRectF({kLeft, y, labelWidth, kRowHeight});
        mCommentsEdit->UI_SetLocalRectF({controlLeft, y, right - controlLeft, kRowHeight});
        y += 30;
    }
    if (mOutputNameLabel) {
        mOutputNameLabel->UI_SetLocalRectF({kLeft, y, labelWidth, kSmallRowHeight});
        mOutputNameText->UI_SetLocalRectF({controlLeft, y, right - controlLeft, kSmallRowHeight});
        y += 24;
    }
    const float extra = mFormatLabel ? 20 : mMatchSequenceCheckBox ? 14 : 17;
    // The boxes stand side by side, and a missing video box lets the audio box start at the left
    // margin.
    float boxLeft = kLeft;
    for (const auto* box : {mExportVideoCheckBox.get(), mExportAudioCheckBox.get()}) {
        if (!box) continue;
        const float boxWidth = std::ceil(font->MeasureText(box->GetText())) + 3 + extra;
        // The loop variable points to const, but the boxes themselves are not const, so the cast
        // is valid.
        const_cast<UI_Checkbox*>(box)->UI_SetLocalRectF({boxLeft, y, boxWidth, kSmallRowHeight});
        boxLeft += boxWidth + 10;
    }
    (void)ingest;
    UI_SubView::UI_SizeChanged(inBounds);
}

// Runs the layout that UI_SizeChanged put off while the view was hidden. That call clears
// mLayoutPending once the view is shown, so showing it again without a new size does nothing.
void ExportSettingsView::UI_NodeChanged(std::uint32_t inKind)
{
    if (inKind == kesui::ui::kNodeChange_Shown && mLayoutPending) UI_SizeChanged(UI_GetLocalRectF().AtOrigin());
}

// Draws the title with a frame around an open panel, or with a divider beside it when folded. An
// empty title leaves out both.
void ExportSettingsView::UI_Draw(kesui::skribo::DrawContext& inContext)
{
    const bool ingest = IsIngestMode();
    const kesui::skribo::Color colour =
        ingest ? kesui::skribo::Color{217, 217, 230, 255} : kesui::skribo::GetThemeColor(kesui::skribo::kColor_Text);
    const kesui::skribo::FontP font =
        kesui::skribo::MakeFont(GetFontName(0), GetFontSize(0), ingest ? "Regular" : "Bold");
    const float top = 24;
    const float width = UI_GetBoundsF().width;
    const float titleWidth = font->MeasureText(mHeaderTitle);
    if (!mHeaderTitle.empty()) {
        const auto border = kesui::skribo::GetThemeColor(kesui::skribo::kColor_Border);
        if (mExpanded) {
            // Uses the height stored by the last layout, so the frame follows the rows only after
            // GetPreferredHeight has run.
            const float bottom = mRowsHeight + (mSummaryView ? mSummaryView->GetPreferredHeight() : 0) + 10;
            const RectF box{15, top, width - 30, bottom - top};
            // The outline stays open under the title.
            inContext.DrawLine({box.left, box.top}, {16.5f, box.top}, border);
            // For a title 100 wide the gap runs from 16.5 to 144.5. That leaves room for the
            // triangle, from 20 to 34, and for the title's box, from 39.5 to 143.5.
            inContext.DrawLine({16.5f + titleWidth + 28, box.top}, {box.left + box.width, box.top}, border);
            inContext.DrawLine({box.left, box.top}, {box.left, box.top + box.height}, border);
            inContext.DrawLine({box.left + box.width, box.top}, {box.left + box.width, box.top + box.height}, border);
            inContext.DrawLine({box.left, box.top + box.height}, {box.left + box.width, box.top + box.height}, border);
        } else {
            // The divider ends at width - 15, the same right edge as the frame of the open panel.
            inContext.FillRect({44 + titleWidth, top, width - 15 - (44 + titleWidth), 2},
                               kesui::skribo::GetThemeColor(kesui::skribo::kColor_Divider));
        }
        inContext.DrawText(mHeaderTitle, {39.5f, 15.5f, titleWidth + 4, 17}, font, colour, kesui::ui::kAlign_Left,
                           kesui::ui::kTruncate_End);
    }
    UI_SubView::UI_Draw(inContext);
}

// A primary press on the panel itself takes the keyboard focus, and so ends the focus of a field.
// Other events are reported as not handled.
bool ExportSettingsView::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    if (inEvent.action == kesui::ui::PointerAction::kPress && inEvent.button == kesui::ui::kMouseButton_Primary) {
        UI_GainKeyboardFocus(kesui::ui::kFocus_Mouse);
        return true;
    }
    return false;
}

// Serves both stations that Init registered with; message types not named here are ignored.
void ExportSettingsView::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<Orvo::PresetListChanged>() || inMessage.Is<Vantry::PresetListModified>()) {
        FillPresetPopup();
    } else if (const auto* select = inMessage.As<Orvo::SelectNewPreset>()) {
        // Only a custom preset is shown from this message; other preset types are passed over.
        if (select->mValue.GetType() == Orvo::kPresetType_Custom) ShowCustomPreset(select->mValue);
    } else if (inMessage.Is<Orvo::RefreshPropertyVault>()) {
        RefreshControls();
    } else if (inMessage.Is<Orvo::FormatChanged>()) {
        // The presets are refilled before the controls are refreshed, the same order as in Init.
        FillPresetPopup();
        RefreshControls();
    } else if (inMessage.Is<Orvo::OutputFileNameChanged>()) {
        RefreshOutputName();
    } else if (inMessage.Is<Orvo::SettingsChanged>()) {
        // A settings change turns the delete button off unless the model matches the sequence;
        // this branch never turns it on.
        if (mDeletePresetButton && !mTranscoder->GetMatchSequence()) mDeletePresetButton->UI_SetDisabled(true);
    }
}

} // namespace OrvoUI
