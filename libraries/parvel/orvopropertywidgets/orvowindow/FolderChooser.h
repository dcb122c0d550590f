#pragma once

#include <string>

namespace Orvo {

class OrvoWindow;

/// The platform's folder chooser over the window's root, starting in the folder; the chosen folder's full path, or
/// an empty text when the user cancelled.
std::u16string ShowFolderChooser(const std::u16string& inStartFolder, OrvoWindow* inWindow);
/// Offers no file choice: always an empty text.
std::u16string ShowFileChooser(const std::u16string& inStartFolder, OrvoWindow* inWindow);

} // namespace Orvo
