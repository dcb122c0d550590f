// panel-host: the export settings of a job as a panel in a window of the host's own. It opens the window with the
// H.264 format and, when the window is closed, prints the preset the settings ended with. It calls nothing of the
// formats library: linking Parvel::ffmpeg is what loads the formats.
//
//     panel-host [SECONDS]     with SECONDS, the window closes itself after that long

#include "parvel/Entry.h"
#include "parvel/ParvelCallbacks.h"
#include "parvel/SettingsView.h"

#include "Tov/Result.h"
#include "Vantry/VantryHost.h"
#include "kescore/String.h"
#include "kesui/ui/Application.h"
#include "kesui/ui/Dialog.h"

#include <cstdio>
#include <cstdlib>

namespace {

/// The host's window; given a time, it closes itself when the time is up.
class HostWindow : public kesui::ui::OS_Window
{
public:
    explicit HostWindow(double inSeconds) : OS_Window(u"Export Settings")
    {
        if (inSeconds > 0) UI_SetTimer(kCloseTimer, std::uint32_t(inSeconds * 1000));
    }

    bool UI_DoTimerNotify(std::uint32_t inTimerID) override
    {
        if (inTimerID != kCloseTimer) return false;
        // A window that the program closes ends the event loop only when the program says so.
        Close();
        kesui::ui::QuitEventLoop();
        return true;
    }

private:
    static constexpr std::uint32_t kCloseTimer = 1;
};

} // namespace

/// Shows the settings of a job in the host's window until the user closes it; answers the preset they ended with,
/// or none when the panel could not be set up.
Tov::InterfaceRef<Vantry::IPreset> ChooseSettings(kesui::ui::OS_Window& ioWindow,
                                                  const Tov::InterfaceRef<Pell::IExporterModule>& inModule)
{
    const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
    ioWindow.ChildPushBack(panel);
    panel->UI_SetLocalRectF(ioWindow.UI_GetBoundsF());
    panel->UI_SetBinding(kesui::ui::kBinding_Right | kesui::ui::kBinding_Bottom);
    Tov::SetLastError(0);
    panel->InitUI(nullptr, inModule, nullptr, std::make_unique<Orvo::ParvelCallbacks>(), true, true, false);
    if (Tov::GetLastError() != 0) return {};
    panel->GetSettingsChangedSignal().connect([] { /* the user started changing the settings */ });

    ioWindow.Open();
    // The loop returns when the user closes the host's last open window.
    kesui::ui::RunEventLoop();

    std::uint32_t index = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    Tov::InterfaceRef<Vantry::IPreset> preset;
    panel->GetCurrentPreset(index, type, preset);
    return preset;
}

int main(int argc, char** argv)
{
    kesui::ui::InitializeUI(argc, argv);
    OrvoUI::Initialize();

    Tov::InterfaceRef<Pell::IExporterModule> h264;
    Vantry::GetVantryHost()->FindExporterModule(h264, Tov::FourCC("H264"), Tov::FourCC("TWEQ"));
    if (!h264) {
        std::fprintf(stderr, "panel-host: no H.264 format; is the formats library loaded?\n");
        return 1;
    }

    const auto window = kesui::ui::MakeNode<HostWindow>(argc > 1 ? std::atof(argv[1]) : 0.0);
    window->SetContentSize({470, 760});
    const auto preset = ChooseSettings(*window, h264);
    if (!preset) {
        std::fprintf(stderr, "panel-host: no settings (last error 0x%08X)\n", unsigned(Tov::GetLastError()));
        return 1;
    }
    std::printf("preset: %s\n", kescore::ToUTF8(preset->GetName(true)).c_str());
    OrvoUI::Terminate();
    return 0;
}
