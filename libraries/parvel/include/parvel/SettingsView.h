#pragma once

#include "parvel/Export.h"
#include "parvel/ParvelCallbacks.h"
#include "parvel/PresetType.h"

#include "Pell/ExporterModule.h"
#include "Vantry/HostConfig.h"
#include "Vantry/Preset.h"
#include "kesui/ui/Node.h"

#include <boost/signals2/signal.hpp>

#include <memory>

namespace OrvoUI {

class SettingsViewImp;

/// The export settings of one job as a view that a host places in a window of its own: format, preset, header,
/// tabs and render options, without preview, Export, Queue, OK or Cancel. It owns the job's settings model. The
/// host follows changes through the signal, which fires once per change from unchanged to changed; SetupWithPreset
/// and GetCurrentPreset re-arm it.
class PARVEL_API SettingsView : public kesui::ui::UI_SubView
{
public:
    SettingsView();
    ~SettingsView() override;

    /// Builds the settings. Without an exporter the format is chosen from the module and a placeholder sequence is
    /// the source. The view takes the host configuration and the callbacks. No operation of the view throws: a
    /// failure leaves its code as the thread's last error (Tov::GetLastError).
    void InitUI(std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                Tov::InterfaceRef<Pell::IExporterModule> inModule, Tov::InterfaceRef<Pell::IExporter> inExporter,
                std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks, bool inExportVideo, bool inExportAudio,
                bool inIngest);

    virtual void SetupWithPreset(Orvo::PresetType inType, Tov::InterfaceRef<Vantry::IPreset> inPreset);
    /// The outputs stay as they are while the current preset is none.
    virtual void GetCurrentPreset(std::uint32_t& outIndex, Orvo::PresetType& outType,
                                  Tov::InterfaceRef<Vantry::IPreset>& outPreset);
    virtual bool GetSettingsChanged() const;
    virtual boost::signals2::signal<void()>& GetSettingsChangedSignal();

    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    boost::intrusive_ptr<SettingsViewImp> mImp;
};

} // namespace OrvoUI
