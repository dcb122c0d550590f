#pragma once

#include "Tov/Messaging.h"
#include "kesui/ui/Dialog.h"

#include <boost/smart_ptr/shared_ptr.hpp>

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

    OrvoDialog(const kesui::skribo::SupplierInterface* inSupplier, kesui::ui::UI_Node* inParent,
               boost::shared_ptr<Transcoder> inModel);
    ~OrvoDialog() override;

    /// Builds the layout and runs the window; the response (1 for OK).
    int RunModal();
    /// Empty when the window has no cue-point pane.
    kesui::ui::UI_NodeRef GetCuePointsView() const { return mCuePointsView; }
    kesui::ui::UI_Node* GetSettingsBody() const { return mBody.get(); }
    std::u16string ChooseFolder(const std::u16string& inStartFolder);
    std::u16string ChooseSingleStillImage();

    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    void HandleMessage(const Tov::Message& inMessage) override;
    bool IsCompact() const;
    void PlaceWindow();
    void BuildContent();
    void ShowLastEvent();

    boost::shared_ptr<Transcoder> mModel;
    kesui::ui::UI_NodeRef mContentView;
    kesui::ui::UI_NodeRef mBody;
    kesui::ui::UI_NodeRef mCuePointsView;
    kesui::ui::UI_NodeRef mPreviewPane;
    bool mPreviewExpanded = false;
    bool mCompactWhenBuilt = false;
};

} // namespace Orvo
