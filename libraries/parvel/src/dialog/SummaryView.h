#pragma once

#include "Tov/Messaging.h"
#include "kesui/controls/Buttons.h"
#include "kesui/ui/Node.h"

#include <array>
#include <string>

namespace OrvoUI {

class ExportSettingsView;

/// The Summary at the foot of the settings header: under its own disclosure triangle, the output (path, video and
/// audio descriptions; the ingest choices in ingest mode) and the source (kind, name, video and audio). The texts
/// are rebuilt on the model's messages, never while drawing. Held by the header.
class SummaryView : public kesui::ui::UI_SubView, public Tov::Listener
{
public:
    SummaryView(ExportSettingsView* inOwner, bool inOutputOnly);
    ~SummaryView() override;

    void Init();
    void SetExpanded(bool inExpanded);
    bool IsExpanded() const { return mExpanded; }
    float GetPreferredHeight() const;
    void Update();
    /// Held back during a format change; one update follows the release when any arrived meanwhile.
    void SuspendUpdates(bool inSuspend);
    const std::array<std::u16string, 4>& GetOutputLines() const { return mOutputLines; }
    const std::array<std::u16string, 4>& GetIngestLines() const { return mIngestLines; }
    const std::array<std::u16string, 3>& GetSourceLines() const { return mSourceLines; }

    void HandleMessage(const Tov::Message& inMessage) override;
    void UI_Draw(kesui::skribo::DrawContext& inContext) override;
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    void BuildOutputText();
    void BuildIngestText();
    void BuildSourceText();

    ExportSettingsView* mOwner;
    bool mOutputOnly;
    boost::intrusive_ptr<kesui::controls::UI_DisclosureTriangleButton> mDisclosureButton;
    bool mExpanded = true;
    bool mUpdateSuspended = false;
    bool mUpdatePending = false;
    /// Path, video, audio, video detail.
    std::array<std::u16string, 4> mOutputLines;
    std::array<std::u16string, 4> mIngestLines;
    /// Title, video, audio.
    std::array<std::u16string, 3> mSourceLines;
};

} // namespace OrvoUI
