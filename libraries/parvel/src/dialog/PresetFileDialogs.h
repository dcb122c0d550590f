#pragma once

#include "parvel/Export.h"

#include "kesui/dialogs/FileDialogs.h"

#include <string>
#include <vector>

/// The file dialogs of the preset commands. Both start in the folder last used for presets and remember the
/// folder of a confirmed choice.
namespace OrvoUI::Dialogs {

PARVEL_API kesui::dialogs::OS_NavigationDialog::Response
DisplayPresetExportDialog(kesui::ui::UI_Node* inParent, const std::u16string& inDefaultName,
                          std::vector<std::u16string>& outPaths);
/// One filter for each pair of extension and name key.
PARVEL_API kesui::dialogs::OS_NavigationDialog::Response
DisplayPresetImportDialog(kesui::ui::UI_Node* inParent, const std::vector<std::u16string>& inExtensions,
                          const std::vector<std::string>& inFilterNames, std::vector<std::u16string>& outPaths,
                          bool inMultiSelect);

} // namespace OrvoUI::Dialogs
