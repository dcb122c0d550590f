#pragma once

#include "Tov/Messaging.h"
#include "kesui/ui/Dialog.h"

#include <boost/smart_ptr/shared_ptr.hpp>

namespace kesui::controls {
class UI_SplitterView;
}

namespace Orvo {

class Transcoder;

/// The modal Export Settings window: the settings body alone (compact layout, ingest presets) or, beside it, the
/// preview pane over the cue-point pane. It restores and stores its rectangle, shows the model's events in boxes
/// and lends the encoder host its folder and still-image choosers while it lives. Made by the settings-dialog object
/// for each run and kept by it after the run.
class OrvoDialog : public kesui::ui::UI_Dialog, private Tov::Listener
{
public:
    static constexpr float kCompactWidth = 470;
    static constexpr float kCompactExtraWidth = 675;
    static constexpr float kMinimumHeight = 622;
    /// The least share of the left side that the preview keeps over the cue points.
    static constexpr float kLowestCuePointsSplit = 0.5f;
    static constexpr char kCuePointSplitPreference[] = "DefaultCuePointSplitPercentage";

    OrvoDialog(const kesui::skribo::SupplierInterface* inSupplier, kesui::ui::UI_Node* inParent,
               boost::shared_ptr<Transcoder> inModel);
    ~OrvoDialog() override;

    /// Builds the layout and runs the window; the response (1 for OK).
    int RunModal();
    /// Empty when the window has no cue-point pane.
    kesui::ui::UI_NodeRef GetCuePointsView() const { return mCuePointsView; }
    kesui::ui::UI_Node* GetSettingsBody() const { return mBody.get(); }
    /// Empty in compact layout and for ingest presets.
    kesui::ui::UI_NodeRef GetPreviewPane() const { return mPreviewPane; }
    /// The height the cue-point pane needs, with its lists side by side (preview expanded) or stacked.
    float GetCuePointsPaneHeight(bool inPreviewExpanded) const;
    /// The split between preview and cue points that a drag of their divider may have.
    float ValidateCuePointsSplit(float inProposed);
    std::u16string ChooseFolder(const std::u16string& inStartFolder);
    std::u16string ChooseSingleStillImage();

    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    void HandleMessage(const Tov::Message& inMessage) override;
    bool IsCompact() const;
    void PlaceWindow();
    void BuildContent();
    void BuildPanes();
    void ShowLastEvent();
    /// Gives the cue points room for formats that write them, and none otherwise.
    void UpdateCuePointsPane(bool inPreviewExpanded);
    bool IsCuePointWriter() const;
    /// The split that leaves the cue-point pane just the height it needs.
    float FittingCuePointsSplit() const;

    boost::shared_ptr<Transcoder> mModel;
    kesui::ui::UI_NodeRef mContentView;
    kesui::ui::UI_NodeRef mBody;
    kesui::ui::UI_NodeRef mCuePointsView;
    kesui::ui::UI_NodeRef mPreviewPane;
    boost::intrusive_ptr<kesui::controls::UI_SplitterView> mInnerSplitter;
    bool mPreviewExpanded = false;
    bool mCompactWhenBuilt = false;
};

} // namespace Orvo
