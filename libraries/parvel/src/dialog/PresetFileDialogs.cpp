/*
 * Runs the export and import file dialogs for presets. Each entry point builds its filters and its
 * own kind of dialog, then hands it to one shared routine that sets the title and start folder,
 * runs it, collects the chosen paths and stores their folder. That folder lives in a preference,
 * so a choice in one dialog also moves the start of the other.
 */
#include "PresetFileDialogs.h"

#include "Tov/PathUtils.h"
#include "Vantry/PresetManager.h"
#include "foundation/Preferences.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesui/ui/NodeManager.h"

namespace OrvoUI::Dialogs {

namespace {

constexpr char kPreference_PresetFolder[] = "DefaultPresetFolder";
constexpr char kFilterName[] = "$$$/OrvoParvel/PresetFilterTypeName=Video Preset File";

// Falls back to the user's documents folder while the preference has no value.
std::u16string PresetFolder()
{
    auto folder = Orvo::foundation::CPreferences::GetInstance().Get<std::u16string>(kPreference_PresetFolder);
    return folder ? *folder : kescore::filesupport::Dir::UserDocsDir();
}

kesui::dialogs::OS_NavigationDialog::Response Run(kesui::dialogs::OS_NavigationDialog& inDialog,
                                                  const std::u16string& inTitle, std::vector<std::u16string>& outPaths)
{
    // Lives until the function returns, so it spans the whole modal run.
    kesui::ui::UI_SuspendToolTips noTips;
    inDialog.SetTitle(inTitle);
    inDialog.SetDefaultDirectory(PresetFolder());
    const auto response = inDialog.RunModal();
    // Any other response leaves both outPaths and the stored folder as they were.
    if (response != kesui::dialogs::OS_NavigationDialog::kResponse_OK) return response;
    const auto paths = inDialog.GetSelectedPaths();
    // Appended, not assigned: paths already in the caller's list stay in front.
    outPaths.insert(outPaths.end(), paths.begin(), paths.end());
    // The first path stands for the whole selection; the guard keeps front() off an empty list.
    if (!paths.empty())
        Orvo::foundation::CPreferences::GetInstance().Set(kPreference_PresetFolder,
                                                          Tov::PathUtils::GetFullDirectoryPart(paths.front()));
    return response;
}

} // namespace

kesui::dialogs::OS_NavigationDialog::Response DisplayPresetExportDialog(kesui::ui::UI_Node* inParent,
                                                                        const std::u16string& inDefaultName,
                                                                        std::vector<std::u16string>& outPaths)
{
    const std::u16string extension = Vantry::FileBasedPresetHandler::kPresetFileExtensionOnly;
    const kesui::dialogs::FileDialogFilterInfo filter{
        kescore::Localize(kFilterName) + u"(*." + extension + u")", extension, {}};
    // With no name given, the filter's localized text serves as the suggested file name.
    const std::u16string name = inDefaultName.empty() ? kescore::Localize(kFilterName) : inDefaultName;
    kesui::dialogs::OS_FileSaveAsDialog dialog(inParent, {filter}, 0, name, 0xE);
    return Run(dialog, kescore::Localize("$$$/OrvoParvel/PresetExportCaption=Export Preset"), outPaths);
}

kesui::dialogs::OS_NavigationDialog::Response DisplayPresetImportDialog(kesui::ui::UI_Node* inParent,
                                                                        const std::vector<std::u16string>& inExtensions,
                                                                        const std::vector<std::string>& inFilterNames,
                                                                        std::vector<std::u16string>& outPaths,
                                                                        bool inMultiSelect)
{
    std::vector<kesui::dialogs::FileDialogFilterInfo> filters;
    // Stops at the shorter list: three extensions with two names give two filters, and the third
    // extension gets none.
    for (std::size_t i = 0; i < std::min(inExtensions.size(), inFilterNames.size()); ++i)
        filters.push_back({kescore::Localize(inFilterNames[i]) + u"(*." + inExtensions[i] + u")", inExtensions[i], {}});
    kesui::dialogs::OS_FileOpenDialog dialog(inParent, filters, 0, inMultiSelect ? 5 : 4);
    return Run(dialog, kescore::Localize("$$$/OrvoParvel/PresetImportCaption=Import Preset"), outPaths);
}

} // namespace OrvoUI::Dialogs
