/*
 * Shows the output file's save dialog, a warning about unwritable targets, and exporter warnings
 * that the user can silence. The three work independently; just the last keeps state, a set of
 * silenced texts held in memory, so a new launch starts with none.
 */
#include "SmallDialogs.h"

#include "MessageBox.h"

#include "Tov/PathUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesui/dialogs/FileDialogs.h"
#include "kesui/dialogs/MessageBox.h"

#include <filesystem>
#include <set>
#include <unistd.h>

namespace OrvoUI::Dialogs {

namespace {

// Allocated once and never deleted, so the set stays usable even while static objects are
// destroyed at exit.
std::set<std::u16string>& SuppressedWarnings()
{
    static auto* const warnings = new std::set<std::u16string>;
    return *warnings;
}

/// Read-only for this user, or marked read-only for everyone (which binds even a user whom permissions do not stop).
bool IsReadOnly(const std::u16string& inPath)
{
    const std::string native = kescore::ToUTF8(inPath);
    // A missing path fails here too and would count as read-only, so callers check existence
    // first.
    if (::access(native.c_str(), W_OK) != 0) return true;
    std::error_code error;
    const auto permissions = std::filesystem::status(native, error).permissions();
    using std::filesystem::perms;
    // Mode 0444 has no write bit and gives true; 0644 gives false.
    return !error && (permissions & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

} // namespace

void DisplaySaveAsDialog(kesui::ui::UI_Node* inParent, std::u16string& outPath, const std::u16string& inFolder,
                         const std::u16string& inFileName, const std::u16string& inExtension,
                         const Tov::InterfaceRef<Pell::IExporterModule>& inModule, bool* outExists, bool inFileTarget)
{
    const char* label = "$$$/Orvo/Frontend/Dialogs/VideoFiles=Video Files";
    if (inModule) {
        if (inModule->HasAudio() && !inModule->HasVideo()) label = "$$$/Orvo/Frontend/Dialogs/AudioFiles=Audio Files";
        // Tested last, so a still format overrides the audio label; with no module the video label
        // stays.
        if (inModule->IsStillFormat()) label = "$$$/Orvo/Frontend/Dialogs/StillFiles=Still Files";
    }
    // The filter takes the extension without its dot: ".mov" becomes "mov", shown as "(*.mov)".
    const std::u16string bare =
        !inExtension.empty() && inExtension.front() == u'.' ? inExtension.substr(1) : std::u16string();
    const kesui::dialogs::FileDialogFilterInfo filter{kescore::Localize(label) + u"(*." + bare + u")", bare, bare};
    kesui::dialogs::OS_FileSaveAsDialog dialog(inParent, {filter}, 0, inFileName, inFileTarget ? 0x8E : 0x28E);
    dialog.SetTitle(kescore::Localize("$$$/Orvo/Frontend/Dialogs/SaveAsDialogTitle=Save As"));
    dialog.SetDefaultDirectory(inFolder);
    if (dialog.RunModal() == kesui::dialogs::OS_NavigationDialog::kResponse_OK) {
        outPath = dialog.GetSelectedPath();
        if (outExists) *outExists = Tov::PathUtils::ExistsOnDisk(outPath);
    } else if (outExists) {
        *outExists = false;
    }
}

void WarnIfNotWritableFilePath(kesui::ui::UI_Node* inParent, const std::u16string& inPath)
{
    const std::u16string folder = Tov::PathUtils::GetFullDirectoryPart(inPath);
    // A file not yet there is judged by its folder alone, while a writable existing file still
    // draws the warning if its folder is read-only. When neither exists, nothing is shown.
    const bool due = (Tov::PathUtils::ExistsOnDisk(inPath) && IsReadOnly(inPath)) ||
                     (kescore::filesupport::Dir::Exists(folder) && IsReadOnly(folder));
    if (!due) return;
    ShowMessageBox(inParent ? inParent->UI_GetDrawSupplier() : nullptr, inParent,
                   kescore::Localize("$$$/Orvo/Parvel/ReadOnlyFileFolderTitle=Unable to write file"),
                   kescore::Localize("$$$/Orvo/Parvel/ReadOnlyFileFolderMessage=Unable to write file @0.\nPlease "
                                     "verify you have permission to access this folder and that the file is not "
                                     "read-only.",
                                     {inPath}),
                   kButtons_OK, kIcon_Error);
}

void DisplayExportWarningPopupDialog(const kesui::skribo::SupplierInterface* inSupplier, kesui::ui::UI_Node* inParent,
                                     const std::u16string& inText)
{
    // Returns before the text is recorded, so a call without a supplier does not silence a later
    // one.
    if (!inSupplier) return;
    auto& suppressed = SuppressedWarnings();
    // Recorded before the box opens, so the same text raised again meanwhile is dropped. The whole
    // text is the key: messages differing in one digit count as two.
    if (!suppressed.insert(inText).second) return;
    bool hide = true;
    kesui::dialogs::messagebox::ShowNoteWithCheckbox(
        inSupplier, kescore::Localize("$$$/Pravik/Exporters/ExporterWarningDialog/Title=Orvo"), inText,
        kescore::Localize(
            "$$$/Pravik/Exporters/ExporterWarningDialog/CheckboxText=Hide message until next launch of application"),
        hide, inParent, kesui::dialogs::kButton_OK, kesui::dialogs::kButton_OK, kesui::dialogs::kIcon_Caution);
    // Forgetting the text lets its next occurrence show again.
    if (!hide) suppressed.erase(inText);
}

} // namespace OrvoUI::Dialogs
