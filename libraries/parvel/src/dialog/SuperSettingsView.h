#pragma once

#include "ExportEstimates.h"

#include "Tov/Messaging.h"
#include "Vantry/ExportWriter.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Node.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <memory>
#include <string>

namespace kesui::dialogs {
class UI_ProgressDialog;
}
namespace Orvo {
class Transcoder;
class InlinePostProcessManager;
class OrvoPopUpWindow;
} // namespace Orvo

namespace OrvoUI {

class ExportSettingsView;
class TimecodeCtrl;

/// The body of the Export Settings window and of the embedded settings panel: the settings header, the Audience
/// picker, the tab area (or the host's ingest view), the render options, the estimated size and the button row.
/// It runs the export at once (Export), closes the dialog (OK, Queue, Cancel) and saves a copy of the preset. Which
/// controls exist is decided once, by InitUI, from the model's element masks and mode word. Held by its parent
/// node; holds the model. User-interface thread only.
class SuperSettingsView : public kesui::ui::UI_SubView, public Tov::Listener
{
public:
    /// Thrown by InitUI without a parent node.
    struct DialogNotFound : std::runtime_error {
        DialogNotFound() : std::runtime_error("The settings body has no parent.") {}
    };

    SuperSettingsView(kesui::ui::UI_Node* inParent, boost::shared_ptr<Orvo::Transcoder> inModel, bool inIngest);
    ~SuperSettingsView() override;

    void InitUI();
    bool IsIngestMode() const { return mIngestMode; }
    const boost::shared_ptr<Orvo::Transcoder>& GetModel() const { return mTranscoder; }
    ExportSettingsView* GetHeader() const { return mExportSettingsView.get(); }
    /// The station on which the start time code reports.
    const Tov::StationID& GetStationID() const { return mStationID; }

    // Ingest mode (SuperSettingsViewIngest.cpp).
    void RebuildIngestView();
    bool ValidateIngestDestinations();
    void CommitIngestSettings();

    // Export now (SuperSettingsViewExport.cpp).
    void ExportNow();
    void FinishExport(bool inCancelled, const Tov::InterfaceRef<Vantry::IExportWriter>& inWriter);
    void OnExportProgress(float inProgress);
    void OnPublishProgress(float inProgress, bool inError, const std::u16string& inText);
    std::uint64_t GetEstimatedFileSize() const { return mEstimatedFileSize; }

    // Closing (SuperSettingsViewClose.cpp).
    /// True keeps the dialog open.
    bool OnDialogClosed(int inResponse);
    void OnSaveACopy();

    void UpdateEstimatedFileSize();
    void HandleMessage(const Tov::Message& inMessage) override;
    void UI_Draw(kesui::skribo::DrawContext& inContext) override;
    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;
    /// Lays out the size that came while the body was hidden.
    void UI_NodeChanged(std::uint32_t inKind) override;

private:
    using Checkbox = boost::intrusive_ptr<kesui::controls::UI_Checkbox>;
    using TextButton = boost::intrusive_ptr<kesui::controls::UI_TextButton>;
    using StaticText = boost::intrusive_ptr<kesui::controls::UI_StaticText>;

    bool Visible(std::uint32_t inElement) const;
    bool IsDialogParent() const;
    void BuildTabArea();
    void BuildIngestView();
    void SyncIngestSettings();
    void BuildRenderOptions();
    Checkbox MakeCheckbox(const char* inText, const char* inToolTip, const char* inNodeID);
    TextButton MakeButton(const char* inText, const char* inToolTip, const kesui::skribo::FontP& inFont);
    void BuildButtons();
    void ConnectDialog();
    void OnRenderOption(const kesui::controls::UI_ChangeMessage& inMessage);
    void OnTimeInterpolation();
    void TellEncoder(const std::u16string& inChange);
    void RefreshRenderOptions();
    void ReadStartTimecode();
    void UpdateStartTimecodeFormat();
    void OnMedia(std::uint32_t inType, bool inAdded);
    void RefreshMetadataButton();
    void RunMetadataDialog();
    void BuildAudiencePicker();
    void RefreshAudiencePicker();
    void OnFormatChanged();

    // Layout (SuperSettingsViewLayout.cpp).
    void Layout(const kesui::ui::RectF& inBounds);
    void LayoutMiddle();
    void LayoutButtons(float inWidth, float inHeight);
    void LayoutOptions(float inWidth, float inTop);
    float TabAreaBottom(float inHeight) const;
    float ReservedOptionHeight() const;

    /// Renders the audio files the source needs before its export (SuperSettingsViewAudio.cpp); false stops the
    /// export. A failure has been shown; a cancel stays silent.
    bool RenderRequiredAudio(const Tov::UnknownRef& inSourceMedia);

    // Export now steps (SuperSettingsViewExport.cpp).
    Tov::InterfaceRef<Vantry::IExportWriter> CreateWriter(kesmediatypes::TickTime inIn, kesmediatypes::TickTime inOut);
    bool ConfirmOutputFiles(Vantry::IExportWriter& inWriter);
    bool ConfirmFreeSpace();
    void HandWriterSettings(Vantry::IExportWriter& inWriter, kesmediatypes::TickTime inIn,
                            kesmediatypes::TickTime inOut);
    bool RunEncode(kesui::dialogs::UI_ProgressDialog& inProgress, Vantry::IExportWriter& inWriter,
                   kesmediatypes::TickTime inIn, kesmediatypes::TickTime inOut);
    void RunPublishPhase(kesui::dialogs::UI_ProgressDialog& inProgress);
    void ShowExportFailure(std::int32_t inResult);
    void CloseAfterExport();
    void ShowMessage(const std::u16string& inCaption, const std::u16string& inText, std::uint32_t inIcon = 1);
    std::int32_t Ask(const std::u16string& inText);

    kesui::ui::UI_Node* mParent;
    boost::intrusive_ptr<ExportSettingsView> mExportSettingsView;
    kesui::ui::UI_NodeRef mTabbedSettingsView;
    bool mIngestMode;
    kesui::ui::UI_NodeRef mIngestView;
    StaticText mFileSizeLabel, mFileSizeText;
    float mHeaderBottom = 0;
    boost::shared_ptr<Orvo::Transcoder> mTranscoder;
    Tov::InterfaceRef<Vantry::IExportWriter> mWriter;
    boost::shared_ptr<Orvo::InlinePostProcessManager> mPostProcessManager;
    float mButtonWidth = 90.0f;
    TextButton mOKButton, mCancelButton, mMetadataButton, mExportButton, mQueueButton, mSaveACopyButton;
    Checkbox mMaxRenderQualityCheckBox, mUsePreviewsCheckBox, mRenderAlphaOnlyCheckBox, mImportIntoProjectCheckBox,
        mStartTimecodeCheckBox;
    StaticText mTimeInterpolationLabel;
    boost::intrusive_ptr<kesui::controls::UI_Popup> mTimeInterpolationPopup;
    boost::intrusive_ptr<TimecodeCtrl> mStartTimecodeCtrl;
    StaticText mAudienceLabel;
    Orvo::OrvoPopUpWindow* mAudiencePopup = nullptr;
    boost::intrusive_ptr<kesui::controls::UI_PictureButton> mAudienceButton;
    bool mLayoutPending = false;
    std::uint64_t mEstimatedFileSize = 0;
    std::atomic<std::int32_t> mProgressPerMille{-1000};
    bool mEncodeFinished = false;
    std::atomic<bool> mUseDescription{false};
    std::u16string mDescription;
    float mUploadProgress = 0;
    std::int32_t mPublishErrorCount = 0;
    std::u16string mPublishErrorText;
    Tov::StationID mStationID;
    bool mExporting = false;
};

} // namespace OrvoUI
