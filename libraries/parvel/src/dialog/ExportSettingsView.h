#pragma once

#include "Preset.h"

#include "Tov/Messaging.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Node.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

namespace Orvo {
class Transcoder;
class OrvoPopUpWindow;
} // namespace Orvo

namespace OrvoUI {

class SuperSettingsView;
class SummaryView;

/// The collapsible header of the settings body: Preset Name, Match Sequence Settings, Format, Preset with its
/// buttons, Comments, Output Name, Export Video and Export Audio, and the Summary below them. Which rows exist is
/// decided once by Init from the model's visible-elements mask and the body's ingest mode. Held by the body.
class ExportSettingsView : public kesui::ui::UI_SubView, public Tov::Listener
{
public:
    static constexpr std::uint32_t kFormatPopupID = 102;
    static constexpr std::uint32_t kPresetPopupID = 106;
    static constexpr std::uint32_t kTextLimit = 255;

    ExportSettingsView(kesui::ui::UI_Node* inHostNode, boost::shared_ptr<Orvo::Transcoder> inModel,
                       SuperSettingsView* inOwner);
    ~ExportSettingsView() override;

    void Init();
    float GetPreferredHeight();
    bool IsIngestMode() const;
    bool IsExpanded() const { return mExpanded; }
    std::u16string GetCommentsText() const;
    const boost::shared_ptr<Orvo::Transcoder>& GetModel() const { return mTranscoder; }

    // Format and preset (ExportSettingsViewPresets.cpp).
    void FillFormatPopup();
    void FillPresetPopup();
    void ClearPresetPopup();
    void SelectCurrentPreset();
    void ShowCustomPreset(const Orvo::Preset& inPreset);
    void OnFormatChosen();
    void OnPresetChosen(bool inForce);
    void OnPresetButton(const kesui::controls::UI_ChangeMessage& inMessage);
    void SavePreset(std::uint32_t inModifiers);
    void ImportPreset();
    void DeletePreset(std::uint32_t inModifiers);

    // Rows that edit the model (ExportSettingsViewRows.cpp).
    void RefreshControls();
    void RefreshOutputName();
    void OnOutputName();
    void OnMediaCheckBox(const kesui::controls::UI_ChangeMessage& inMessage);
    void OnMatchSequence();
    void ApplyMatchSequence(bool inOn);
    void OnCommentsChanged(const kesui::controls::UI_ChangeMessage& inMessage);
    void OnPresetNameChanged(const kesui::controls::UI_ChangeMessage& inMessage);

    void HandleMessage(const Tov::Message& inMessage) override;
    void UI_Draw(kesui::skribo::DrawContext& inContext) override;
    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;
    /// A layout asked for while the header was hidden is done once it is shown.
    void UI_NodeChanged(std::uint32_t inKind) override;

    /// The popup entries of presets hold copies that the header owns.
    struct PresetEntry final {
        Orvo::Preset preset;
    };
    static std::uint64_t EntryData(const Orvo::Preset& inPreset);

private:
    using StaticText = boost::intrusive_ptr<kesui::controls::UI_StaticText>;
    using TextEdit = boost::intrusive_ptr<kesui::controls::UI_TextEdit>;
    using Checkbox = boost::intrusive_ptr<kesui::controls::UI_Checkbox>;
    using PictureButton = boost::intrusive_ptr<kesui::controls::UI_PictureButton>;

    bool Visible(std::uint32_t inElement) const;
    /// Whether the header builds the marker button of the element: visible, outside ingest mode and in the full
    /// window, whose cue-point pane the markers go with.
    bool MarkerButtonVisible(std::uint32_t inElement) const;
    void BuildControls();
    StaticText MakeLabel(const char* inKey);
    TextEdit MakeEdit(void (ExportSettingsView::*inHandler)(const kesui::controls::UI_ChangeMessage&));
    Orvo::OrvoPopUpWindow* CreatePopup(std::uint32_t inID);
    PictureButton MakePresetButton(const char* inImage, const char* inNodeID, const char* inToolTip);
    void OnDisclosure();
    void ShowRows(bool inShow);
    void ShowError(const std::u16string& inCaption, const std::u16string& inText);
    void DisableDeleteUnlessUserPreset(bool inFound);
    kesui::ui::UI_Node* Root();

    kesui::ui::UI_Node* mHostNode;
    StaticText mPresetNameLabel;
    TextEdit mPresetNameEdit;
    StaticText mFormatLabel;
    Orvo::OrvoPopUpWindow* mFormatPopup = nullptr;
    std::uint32_t mFormatIndex = 0xFFFFFFFF;
    StaticText mPresetLabel;
    Orvo::OrvoPopUpWindow* mPresetPopup = nullptr;
    PictureButton mSavePresetButton, mImportPresetButton, mDeletePresetButton, mSaveMarkerButton, mImportMarkerButton;
    StaticText mCommentsLabel;
    TextEdit mCommentsEdit;
    StaticText mOutputNameLabel;
    boost::intrusive_ptr<kesui::controls::UI_LinkButton> mOutputNameText;
    Checkbox mMatchSequenceCheckBox;
    Checkbox mExportVideoCheckBox, mExportAudioCheckBox;
    boost::intrusive_ptr<SummaryView> mSummaryView;
    float mRowsHeight = 0;
    boost::shared_ptr<Orvo::Transcoder> mTranscoder;
    std::u16string mHeaderTitle;
    bool mLayoutPending = false;
    bool mExpanded = true;
    boost::intrusive_ptr<kesui::controls::UI_DisclosureTriangleButton> mDisclosureButton;
    SuperSettingsView* mOwner;
};

} // namespace OrvoUI
