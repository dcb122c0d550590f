// orvo: the least host of the export settings library. It opens a media file as a clip, shows the Export Settings
// dialog (or the embedded panel) for it, and encodes what the dialog hands back.

#include "HostJob.h"
#include "HostOptions.h"
#include "SourceMetadata.h"

#include "parvel/DialogElements.h"
#include "parvel/Entry.h"
#include "parvel/IOrvoSettingsDlg.h"
#include "parvel/ParvelCallbacks.h"
#include "parvel/SettingsView.h"

#include "Brn/Media.h"
#include "OrvoFFmpeg/MediaPlatform.h"
#include "Tov/ClassFactory.h"
#include "Tov/PathUtils.h"
#include "Vantry/PresetManager.h"
#include "Vantry/VantryHost.h"
#include "Vantry/XMPMetadata.h"
#include "foundation/Preferences.h"
#include "kescore/String.h"
#include "kescore/Threads.h"
#include "kesui/dialogs/ProgressDialog.h"
#include "kesui/ui/Application.h"
#include "kesui/ui/Dialog.h"
#include "kesui/ui/NodeManager.h"
#include "xmp/XMP.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

using kesmediatypes::TickTime;
using Module = Tov::InterfaceRef<Pell::IExporterModule>;
using PresetRef = Tov::InterfaceRef<Vantry::IPreset>;

/// A failure the user is told about in one line.
struct HostError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Works byte by byte on UTF-8, so it serves to compare ASCII names without regard to case; other
// letters are not folded as characters. The unsigned char parameter matters: std::tolower is
// undefined for negative values, which a plain char may hold.
std::string Lower(std::string inText)
{
    std::ranges::transform(inText, inText.begin(), [](unsigned char inChar) { return char(std::tolower(inChar)); });
    return inText;
}

std::string Utf8(const std::u16string& inText)
{
    return kescore::ToUTF8(inText);
}

// Unlisted modules are dropped, so they can neither be picked by name nor appear among the known
// formats. The lookup by stored IDs in ChooseFormat does not pass through this list.
std::vector<Module> ListedModules()
{
    std::vector<Module> modules;
    Vantry::GetVantryHost()->GetExporterModules(modules);
    std::erase_if(modules, [](const Module& inModule) { return inModule->IsUnlisted(); });
    return modules;
}

// An empty name gives a null module, which ChooseFormat takes as "none named". Otherwise the name
// or the file extension may match, and the first listed module wins when several share an
// extension. The list of known names is gathered on the way and is complete by the time the error
// needs it.
Module FindFormat(const std::string& inName)
{
    if (inName.empty()) return {};
    std::string known;
    for (const Module& module : ListedModules()) {
        if (Lower(Utf8(module->GetName())) == Lower(inName) || Lower(Utf8(module->GetFileExtension())) == Lower(inName))
            return module;
        known += (known.empty() ? "" : ", ") + Utf8(module->GetName());
    }
    throw HostError("unknown format \"" + inName + "\". Known formats: " + known + ".");
}

/// The format named, else the one used last, else H.264.
Module ChooseFormat(const std::string& inName)
{
    if (const Module named = FindFormat(inName)) return named;
    auto& preferences = Orvo::foundation::CPreferences::GetInstance();
    const auto fileType = preferences.Get<std::uint32_t>("sEncoderFileType");
    const auto classID = preferences.Get<std::uint32_t>("sEncoderClassID");
    Module module;
    // Both IDs are needed to find a module. If one is not stored, or the stored pair finds
    // nothing, the module stays null and the H.264 lookup below takes over. That one may come back
    // empty as well, so callers must cope with a null format.
    if (fileType && classID) Vantry::GetVantryHost()->FindExporterModule(module, *fileType, *classID);
    if (!module) Vantry::GetVantryHost()->FindExporterModule(module, Tov::FourCC("H264"), Tov::FourCC("TWEQ"));
    return module;
}

// A null preset gives a null module, so callers can pass on what GetCurrentPreset left them and
// test just the result.
Module ModuleOfPreset(const PresetRef& inPreset)
{
    Module module;
    if (inPreset) Vantry::GetVantryHost()->FindExporterModule(module, inPreset->GetFileType(), inPreset->GetClassID());
    return module;
}

// System presets are searched before the user's, so a user preset with the same name, case aside,
// cannot be reached from the command line. Its type is returned with it because LoadPreset needs
// both.
std::pair<Orvo::PresetType, PresetRef> FindPreset(const Module& inModule, const std::string& inName)
{
    const auto manager = Vantry::InstantiatePresetManager(inModule, nullptr);
    std::string known;
    for (const auto& [type, list] : {std::pair{Orvo::kPresetType_System, manager->GetSystemPresets()},
                                     std::pair{Orvo::kPresetType_User, manager->GetUserPresets()}})
        for (const PresetRef& preset : list) {
            if (Lower(Utf8(preset->GetName(true))) == Lower(inName)) return {type, preset};
            known += (known.empty() ? "" : ", ") + Utf8(preset->GetName(true));
        }
    throw HostError("unknown preset \"" + inName + "\" of " + Utf8(inModule->GetName()) + ". Known presets: " + known +
                    ".");
}

/// The answers orvo gives the library: the library's defaults.
class HostCallbacks : public Orvo::ParvelCallbacks
{
};

// A variable that is set but empty does not count as a display. Qt's offscreen platform does
// count, so the dialog can run there without a screen.
bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform && std::string(platform) == "offscreen";
}

// A signal handler may do very little, so it only sets the atomic flag. WatchInterrupts acts on it
// while the dialog runs, and the loop in RunHostJob does so during orvo's own export.
void OnInterrupt(int)
{
    gInterrupted = true;
}

/// While the dialog runs, an interrupt cancels the export in its progress window, which removes what it wrote.
void WatchInterrupts(std::atomic<bool>& inDone)
{
    while (!inDone) {
        // Taking the flag and clearing it in one step makes one signal post one call, not one in
        // every round.
        if (gInterrupted.exchange(false)) {
            // This loop runs on the watcher's thread, while windows belong to the main thread, so
            // the work is posted there.
            Tov::AsyncCallFromMainThread([] {
                auto* modal = kesui::ui::UI_NodeManager::Get().GetModalWindow();
                if (auto* progress = dynamic_cast<kesui::dialogs::UI_ProgressDialog*>(modal)) {
                    progress->Cancel();
                    // Raising the flag again keeps the interrupt alive. If the dialog ends first,
                    // Run finds it and reports the interruption; otherwise the watcher's next
                    // round posts this call again, and once no progress window is modal it ends
                    // the program below.
                    gInterrupted = true;
                    return;
                }
                kesui::ui::QuitEventLoop();
                // Ends the process at once, from inside the modal loop, without unwinding Run or
                // joining the watcher. 130 is 128 plus SIGINT's number 2, and is used for SIGTERM
                // as well.
                std::_Exit(130);
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Everything is asked of the dialog, not taken from the options, so the lines show the values in
// force after the user's changes. Ticks become double before the division, which keeps fractions
// of a second: half of kTicksPerSecond prints as 0.5.
void PrintReadBack(Orvo::IOrvoSettingsDlg& inDialog, const Module& inModule)
{
    std::uint32_t index = 0, state = 0, option = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    PresetRef preset;
    inDialog.GetCurrentPreset(index, type, preset);
    TickTime in, out;
    inDialog.GetExportRange(0, option, in, out);
    inDialog.GetCommitState(state);
    std::cout << "format: " << (inModule ? Utf8(inModule->GetName()) : "") << "\n"
              << "preset: " << (preset ? Utf8(preset->GetName(true)) : "") << "\n"
              << "output: " << Utf8(inDialog.GetOutputFilePath()) << "\n"
              << "in: " << double(in.GetTicks()) / kesmediatypes::kTicksPerSecond << "\n"
              << "out: " << double(out.GetTicks()) / kesmediatypes::kTicksPerSecond << "\n"
              << "use maximum render quality: " << inDialog.GetUseMaximumRenderQuality() << "\n"
              << "commit state: " << state << std::endl;
}

HostJob JobOf(Orvo::IOrvoSettingsDlg& inDialog, const Tov::InterfaceRef<Brn::ISequence>& inSequence)
{
    HostJob job;
    job.sequence = inSequence;
    std::uint32_t index = 0, option = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    // Both tests are needed: the call may report an error, or succeed and leave no preset.
    // RunHostJob uses the settings without a check of its own.
    if (inDialog.GetCurrentPreset(index, type, job.settings) != 0 || !job.settings)
        throw HostError("the job has no settings to encode with.");
    inDialog.GetExportRange(0, option, job.in, job.out);
    // One picture of a still format is the frame at the preview time, as an export in the dialog writes it.
    job.start = job.in;
    const Module module = ModuleOfPreset(job.settings);
    // In the other cases, and when no module is found for the preset, the start remains the in
    // point.
    if (module && module->IsStillFormat() && !inDialog.QueryEncoderFlag()) inDialog.GetSourcePreviewTime(0, job.start);
    job.output = inDialog.GetOutputFilePath();
    // The output's metadata started as the source's; it holds what is left of it.
    job.xmp = Corv::BinaryData(inDialog.GetXMPData(), inDialog.GetXMPDataSize());
    inDialog.GetXMPExportOptions(job.xmpOptions);
    job.exportTemplate = inDialog.GetMetadataExportTemplate();
    job.rulesTemplate = inDialog.GetMetadataRulesTemplate();
    return job;
}

// Shows only the settings, so the FILE that the parser insists on is not opened and nothing is
// exported. It blocks in the event loop and then prints the preset the panel was left with.
int RunPanel(const Module& inModule)
{
    const auto window = kesui::ui::MakeNode<kesui::ui::OS_Window>(u"Export Settings");
    window->SetContentSize({470, 760});
    const auto panel = kesui::ui::MakeNode<OrvoUI::SettingsView>();
    window->ChildPushBack(panel);
    panel->UI_SetLocalRectF(window->UI_GetBoundsF());
    panel->UI_SetBinding(kesui::ui::kBinding_Right | kesui::ui::kBinding_Bottom);
    panel->InitUI(nullptr, inModule, nullptr, std::make_unique<HostCallbacks>(), true, true, false);
    panel->GetSettingsChangedSignal().connect([] { std::cout << "settings changed" << std::endl; });
    window->Open();
    kesui::ui::RunEventLoop();
    std::uint32_t index = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    PresetRef preset;
    panel->GetCurrentPreset(index, type, preset);
    std::cout << "preset: " << (preset ? Utf8(preset->GetName(true)) : "") << std::endl;
    return 0;
}

// Prepares the dialog object the same way with or without a window, so that a job without the
// dialog gets its settings from the same place. The order is format, clip, metadata, preset, range
// and output name, then the optional modal run. Encoding follows only for a commit state of OK;
// failures leave as exceptions, which main prints.
int Run(HostOptions& ioOptions, int inArgc, char** inArgv)
{
    const bool display = HasDisplay();
    if (!ioOptions.noDialog && !display) {
        std::cerr << "orvo: no display; exporting without the dialog." << std::endl;
        // Stored in the options so that the later steps follow it too: --panel is passed over, and
        // existing files are not replaced.
        ioOptions.noDialog = true;
    }
    // Skipped without the dialog, since that mode has to work on a machine with no display.
    if (!ioOptions.noDialog) kesui::ui::InitializeUI(inArgc, inArgv);
    OrvoUI::Initialize();
    const Module format = ChooseFormat(ioOptions.format);
    if (ioOptions.panel && !ioOptions.noDialog) return RunPanel(format);

    const std::u16string file = kescore::ToUTF16(std::filesystem::absolute(ioOptions.file).string());
    Tov::InterfaceRef<Brn::ISequence> sequence;
    std::u16string why;
    // A call that succeeds but yields no sequence counts as a failure too, because the sequence is
    // used unchecked from here on.
    if (Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(file, sequence, &why)) || !sequence)
        throw HostError("cannot open " + ioOptions.file + ": " + Utf8(why));
    // The clip is the project's media: the dialog refuses an output that would write over it.
    Brn::AddProjectMedia(sequence->GetMedia());

    const auto dialog = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    if (!dialog) throw HostError("the export settings library is not available.");
    if (const std::uint32_t result = dialog->Init(nullptr, nullptr, format, std::make_unique<HostCallbacks>()))
        throw HostError("the export settings could not be set up (" + std::to_string(result) + ").");
    const TickTime duration = sequence->GetDuration();
    dialog->AddPreviewSource(Tov::UnknownRef(sequence->GetMedia()), sequence, sequence->GetTimeDisplay(),
                             kesmediatypes::kTime_Zero, duration, kesmediatypes::kTime_Zero, duration,
                             kesmediatypes::kTime_Zero, duration);
    dialog->SetSourceKind(2);
    const std::string sourceXMP = ReadSourceXMP(file, std::cerr);
    if (!sourceXMP.empty()) {
        dialog->SetSourceXMP(Corv::BinaryData(sourceXMP));
        // The dialog shows and edits the output's metadata, which starts as the source's.
        dialog->SetXMPData(reinterpret_cast<const std::uint8_t*>(sourceXMP.data()), std::uint32_t(sourceXMP.size()));
    }
    dialog->SetVisibleDialogElements(Orvo::DialogElementBit(Orvo::kDialogElement_SaveMarkerButton) |
                                         Orvo::DialogElementBit(Orvo::kDialogElement_ImportMarkerButton),
                                     false);
    std::uint32_t index = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    PresetRef current;
    dialog->GetCurrentPreset(index, type, current);
    if (!ioOptions.preset.empty()) {
        // With no format chosen, the names are looked up under the format of the dialog's own
        // current preset.
        const Module module = format ? format : ModuleOfPreset(current);
        if (!module) throw HostError("no format to look the preset up in.");
        const auto [presetType, preset] = FindPreset(module, ioOptions.preset);
        dialog->LoadPreset(presetType, preset);
    }
    if (ioOptions.in || ioOptions.out) {
        // A missing in point means the start of the clip. For a clip of 10 s, --in 2 --out 15
        // gives 2 to 10 s, and --out 4 alone gives 0 to 4 s. With --in 12 the out point is 10 s, a
        // reversed range that ends in the error below.
        const TickTime in = TickTime::FromSeconds(ioOptions.in.value_or(0));
        // The dialog takes no range past the end of the source: an out point beyond it means the end.
        const TickTime out = ioOptions.out ? std::min(TickTime::FromSeconds(*ioOptions.out), duration) : duration;
        dialog->SetExportRangeOption(0, 3);
        if (dialog->SetExportRange(0, in, out) != 0)
            throw HostError("the range to export must start before it ends, within the source.");
        // The preview opens at the start asked for, which is also where a single still is taken.
        if (ioOptions.in) dialog->SetSourcePreviewTime(0, in);
    }
    if (!ioOptions.output.empty()) {
        const std::u16string output = kescore::ToUTF16(ioOptions.output);
        // Catches a named file early; the check before RunHostJob covers the name the dialog
        // finally settles on.
        if (ioOptions.noDialog && Tov::PathUtils::ExistsOnDisk(output))
            throw HostError(ioOptions.output + " exists; orvo does not replace files without the dialog.");
        dialog->SetOutputFilePath(output, false);
    } else {
        // Built from the absolute path, so /v/clip.mp4 gives /v/clip and the output lands beside
        // the source, wherever orvo was started.
        const std::u16string base = Tov::PathUtils::RemoveExtension(file);
        dialog->SetOutputFileName(base, base, true);
    }

    // 1 is Cancel: should the dialog leave the state untouched, nothing is encoded.
    std::uint32_t state = 1;
    if (!ioOptions.noDialog) {
        std::atomic<bool> done{false};
        // The watcher lives just as long as the modal run. It holds a reference to the local flag,
        // so it is joined before that goes out of scope, which takes about one 50 ms round.
        // Afterwards the loop in RunHostJob is the one that answers an interrupt.
        std::thread watcher(WatchInterrupts, std::ref(done));
        const std::uint32_t ended = dialog->RunModal(nullptr, nullptr, 0);
        done = true;
        watcher.join();
        if (ended == 2) throw HostError("the dialog ended with an error.");
        dialog->GetCommitState(state);
    } else {
        state = Orvo::kCommitState_OK;
    }
    index = 0;
    // Read again because the user may have changed the preset or the format in the dialog.
    dialog->GetCurrentPreset(index, type, current);
    PrintReadBack(*dialog, ModuleOfPreset(current));
    // Tested before the interrupt, so a signal that arrives after the dialog has finished its
    // export does not turn a written file into a failure.
    if (state == Orvo::kCommitState_Exported) return 0;
    if (gInterrupted) throw HostError("interrupted.");
    if (state == Orvo::kCommitState_ExportCancelled) return 0;
    // Cancel ends here with success; what follows runs for Queue or for --no-dialog.
    if (state != Orvo::kCommitState_OK) return 0;
    const HostJob job = JobOf(*dialog, sequence);
    // Needed even when no --output was given, because the name then comes from the dialog. With
    // the dialog shown, replacing a file is left to its own handling.
    if (ioOptions.noDialog && Tov::PathUtils::ExistsOnDisk(job.output))
        throw HostError(Utf8(job.output) + " exists; orvo does not replace files without the dialog.");
    if (const std::string failure = RunHostJob(job); !failure.empty()) throw HostError(failure);
    std::cout << "written: " << Utf8(job.output) << std::endl;
    return 0;
}

} // namespace

// Maps the outcome to the exit code: 2 for a bad command line, 0 for help and for what Run
// completes, 130 after an interrupt and 1 for other errors.
int main(int argc, char** argv)
{
    HostOptions options;
    try {
        options = ParseHostOptions(argc, argv);
    } catch (const std::exception& inError) {
        std::cerr << "orvo: " << inError.what() << std::endl;
        return 2;
    }
    if (options.help) {
        std::cout << HostHelp();
        return 0;
    }
    // Installed after parsing, so until then a signal has its default effect and ends the program.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    try {
        return Run(options, argc, argv);
    } catch (const std::exception& inError) {
        std::cerr << "orvo: " << inError.what() << std::endl;
        // RunHostJob and Run leave the flag set when they stop for an interrupt, which tells that
        // case from an ordinary failure.
        return gInterrupted ? 130 : 1;
    }
}
