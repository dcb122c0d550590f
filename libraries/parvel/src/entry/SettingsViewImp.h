#pragma once

#include "parvel/SettingsView.h"

#include "Tov/Messaging.h"

#include <boost/smart_ptr/shared_ptr.hpp>

namespace Orvo {
class Transcoder;
}

namespace OrvoUI {

class SuperSettingsView;

/// The embedded panel's job: its model, its settings body and the changed flag behind the host's signal.
class SettingsViewImp : public kesui::ui::UI_SubView, public Tov::Listener
{
public:
    SettingsViewImp();
    ~SettingsViewImp() override;

    void InitUI(std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                Tov::InterfaceRef<Pell::IExporterModule> inModule, Tov::InterfaceRef<Pell::IExporter> inExporter,
                std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks, bool inExportVideo, bool inExportAudio,
                bool inIngest);
    void SetupWithPreset(Orvo::PresetType inType, Tov::InterfaceRef<Vantry::IPreset> inPreset);
    void GetCurrentPreset(std::uint32_t& outIndex, Orvo::PresetType& outType,
                          Tov::InterfaceRef<Vantry::IPreset>& outPreset);
    bool GetSettingsChanged() const { return mChanged; }
    boost::signals2::signal<void()>& GetSettingsChangedSignal() { return mSignal; }
    const boost::shared_ptr<Orvo::Transcoder>& GetModel() const { return mTranscoder; }

    void HandleMessage(const Tov::Message& inMessage) override;
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    void MarkSettingsChanged();
    /// Gives back the model, the body, the listening and the resource scope of the job built last.
    void ReleaseJob();

    boost::intrusive_ptr<SuperSettingsView> mBody;
    boost::shared_ptr<Orvo::Transcoder> mTranscoder;
    bool mChanged = false;
    boost::signals2::signal<void()> mSignal;
    bool mResourcesHeld = false;
};

} // namespace OrvoUI
