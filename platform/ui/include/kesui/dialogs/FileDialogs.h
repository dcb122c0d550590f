#pragma once

#include "kesui/ui/Node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kesui::dialogs {

/// One choice of the file type list: what the user sees, and up to two extensions without the dot.
struct FileDialogFilterInfo {
    std::u16string description;
    std::u16string extension;
    std::u16string secondExtension;
};

class NavigationDialogImpl;

/// Base of the modal file and folder choosers.
class OS_NavigationDialog
{
public:
    enum Response : int {
        kResponse_Cancel = 0,
        kResponse_OK = 1,
    };

    /// Flags of the choosers.
    static constexpr std::uint32_t kFlag_MultiSelect = 0x1;
    static constexpr std::uint32_t kFlag_ConfirmOverwrite = 0x2;
    static constexpr std::uint32_t kFlag_AddExtension = 0x4;
    static constexpr std::uint32_t kFlag_DirectoryTarget = 0x200;

    virtual ~OS_NavigationDialog();
    OS_NavigationDialog(const OS_NavigationDialog&) = delete;
    OS_NavigationDialog& operator=(const OS_NavigationDialog&) = delete;

    void SetTitle(const std::u16string& inTitle);
    void SetDefaultDirectory(const std::u16string& inFolder);
    void SetDefaultFileName(const std::u16string& inName);
    Response RunModal();
    /// Full paths of the choice; empty after a cancel.
    std::vector<std::u16string> GetSelectedPaths() const;
    std::u16string GetSelectedPath() const;
    /// The index of the filter chosen last.
    std::size_t GetFilterIndex() const;

protected:
    enum class Kind { kOpen, kSave, kFolder };
    OS_NavigationDialog(Kind inKind, ui::UI_Node* inParent, const std::vector<FileDialogFilterInfo>& inFilters,
                        std::size_t inFilterIndex, std::uint32_t inFlags);

private:
    std::unique_ptr<NavigationDialogImpl> mImpl;
};

class OS_FileOpenDialog : public OS_NavigationDialog
{
public:
    OS_FileOpenDialog(ui::UI_Node* inParent, const std::vector<FileDialogFilterInfo>& inFilters,
                      std::size_t inFilterIndex = 0, std::uint32_t inFlags = 0);
};

class OS_FileSaveAsDialog : public OS_NavigationDialog
{
public:
    OS_FileSaveAsDialog(ui::UI_Node* inParent, const std::vector<FileDialogFilterInfo>& inFilters,
                        std::size_t inFilterIndex, const std::u16string& inFileName, std::uint32_t inFlags = 0);
};

class OS_FolderChooserDialog : public OS_NavigationDialog
{
public:
    explicit OS_FolderChooserDialog(ui::UI_Node* inParent, std::uint32_t inFlags = 0);
};

} // namespace kesui::dialogs
