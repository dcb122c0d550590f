#pragma once

#include "Pell/ExporterModule.h"
#include "parvel/Export.h"

#include <string>

namespace kesui::skribo {
class SupplierInterface;
}
namespace kesui::ui {
class UI_Node;
}

/// The small dialogs of the Export Settings window.
namespace OrvoUI::Dialogs {

/// The save dialog of the output file, filtered by the format's kind of files. OK: outPath takes the chosen path
/// and outExists (when given) whether that file exists; otherwise outPath stays and outExists is false.
PARVEL_API void DisplaySaveAsDialog(kesui::ui::UI_Node* inParent, std::u16string& outPath,
                                    const std::u16string& inFolder, const std::u16string& inFileName,
                                    const std::u16string& inExtension,
                                    const Tov::InterfaceRef<Pell::IExporterModule>& inModule, bool* outExists,
                                    bool inFileTarget);
/// Warns, without stopping the caller, when the file or its folder cannot be written.
PARVEL_API void WarnIfNotWritableFilePath(kesui::ui::UI_Node* inParent, const std::u16string& inPath);
/// A note with "Don't show again"; a text that the user chose not to see again is dropped.
PARVEL_API void DisplayExportWarningPopupDialog(const kesui::skribo::SupplierInterface* inSupplier,
                                                kesui::ui::UI_Node* inParent, const std::u16string& inText);

} // namespace OrvoUI::Dialogs
