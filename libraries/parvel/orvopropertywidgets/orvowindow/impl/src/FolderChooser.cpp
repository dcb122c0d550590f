/*
 * Lets the user pick a folder in a modal chooser, opened over the root node of the caller's
 * window.
 */
#include "orvowindow/FolderChooser.h"

#include "orvowindow/OrvoWindow.h"

#include "kesui/dialogs/FileDialogs.h"
#include "kesui/ui/Node.h"

namespace Orvo {

std::u16string ShowFolderChooser(const std::u16string& inStartFolder, OrvoWindow* inWindow)
{
    kesui::ui::UI_Node* const root = inWindow ? inWindow->GetNode()->UI_GetRootNode() : nullptr;
    kesui::dialogs::OS_FolderChooserDialog chooser(root);
    chooser.SetDefaultDirectory(inStartFolder);
    // Any answer but OK gives an empty path, the one sign of a cancelled choice.
    if (chooser.RunModal() != kesui::dialogs::OS_NavigationDialog::kResponse_OK) return {};
    return chooser.GetSelectedPath();
}

std::u16string ShowFileChooser(const std::u16string&, OrvoWindow*)
{
    return {};
}

} // namespace Orvo
