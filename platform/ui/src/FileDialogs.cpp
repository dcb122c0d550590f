/*
 * Puts a QFileDialog behind dialogs for opening, saving and choosing a folder, with UTF-16 strings
 * at the boundary. The base constructor turns kind, filters and flags into dialog settings, and
 * the derived classes only choose the kind and its arguments. Title, folder and file name take
 * effect when set before RunModal, which blocks until the user closes the dialog. It then copies
 * the paths and the filter into mImpl, and the getters read that copy rather than the dialog.
 */
#include "kesui/dialogs/FileDialogs.h"
#include "Peer.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace kesui::dialogs {

class NavigationDialogImpl
{
public:
    // Created in the constructor of OS_NavigationDialog and kept for its whole life, so settings
    // stay in place between runs.
    std::unique_ptr<QFileDialog> dialog;
    std::vector<FileDialogFilterInfo> filters;
    std::vector<std::u16string> selected;
    // Starts as the index the caller asked for and changes only when an accepted run finds the
    // chosen filter in the list.
    std::size_t filterIndex = 0;
};

namespace {
QString FilterText(const FileDialogFilterInfo& inFilter)
{
    // A description that already names its pattern, "Video Files(*.mp4)", is shown as it is; an empty pattern,
    // "(*.)", is followed by the real one.
    const QString description = ui::ToQString(inFilter.description);
    // At least one character other than a dot or bracket must follow "*.", so "(*.)" does not
    // match. The pattern is anchored to the end, and being static it is compiled once.
    static const QRegularExpression namedPattern(QStringLiteral("\\(\\*\\.[^().]+\\)$"));
    if (namedPattern.match(description).hasMatch()) return description;
    QString patterns;
    // Extensions come without a dot: "jpg" and "jpeg" under "Images" give "Images (*.jpg *.jpeg)".
    // With both empty the pattern becomes "*", which lets all files through.
    for (const auto& extension : {inFilter.extension, inFilter.secondExtension})
        if (!extension.empty())
            patterns += (patterns.isEmpty() ? QStringLiteral("*.") : QStringLiteral(" *.")) + ui::ToQString(extension);
    if (patterns.isEmpty()) patterns = QStringLiteral("*");
    return description + QStringLiteral(" (") + patterns + u')';
}
} // namespace

OS_NavigationDialog::OS_NavigationDialog(Kind inKind, ui::UI_Node* inParent,
                                         const std::vector<FileDialogFilterInfo>& inFilters, std::size_t inFilterIndex,
                                         std::uint32_t inFlags)
    : mImpl(std::make_unique<NavigationDialogImpl>())
{
    // Parented to the top-level window rather than the control's own widget. Without a parent
    // node, or before it has a peer, the dialog has no parent.
    QWidget* const parent = inParent && inParent->GetPeer() ? inParent->GetPeer()->window() : nullptr;
    mImpl->dialog = std::make_unique<QFileDialog>(parent);
    mImpl->filters = inFilters;
    mImpl->filterIndex = inFilterIndex;
    QFileDialog& dialog = *mImpl->dialog;
    // Our own dialog: the look of the program, on every system, and testable offscreen.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Qt wants the non-native option set before other properties are changed, so the modes and
    // filters follow it.
    switch (inKind) {
    case Kind::kOpen:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(inFlags & kFlag_MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        break;
    case Kind::kSave:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case Kind::kFolder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    QStringList names;
    for (const auto& filter : inFilters)
        names << FilterText(filter);
    // With an empty list, size() - 1 would wrap around and front() would be invalid, so the whole
    // block is skipped. An index past the end falls back to the last filter: 7 with three filters
    // selects number 2.
    if (!names.isEmpty()) {
        dialog.setNameFilters(names);
        dialog.selectNameFilter(names.value(int(std::min(inFilterIndex, inFilters.size() - 1))));
        if (inKind == Kind::kSave && !inFilters.front().extension.empty())
            dialog.setDefaultSuffix(ui::ToQString(inFilters[std::min(inFilterIndex, inFilters.size() - 1)].extension));
    }
}

// Defaulted here because NavigationDialogImpl is a complete type only in this source, and
// destroying mImpl needs that.
OS_NavigationDialog::~OS_NavigationDialog() = default;

void OS_NavigationDialog::SetTitle(const std::u16string& inTitle)
{
    mImpl->dialog->setWindowTitle(ui::ToQString(inTitle));
}

void OS_NavigationDialog::SetDefaultDirectory(const std::u16string& inFolder)
{
    mImpl->dialog->setDirectory(ui::ToQString(inFolder));
}

void OS_NavigationDialog::SetDefaultFileName(const std::u16string& inName)
{
    mImpl->dialog->selectFile(ui::ToQString(inName));
}

OS_NavigationDialog::Response OS_NavigationDialog::RunModal()
{
    // Cleared first, so that a cancelled run leaves no paths from an earlier one.
    mImpl->selected.clear();
    if (mImpl->dialog->exec() != QDialog::Accepted) return kResponse_Cancel;
    for (const QString& path : mImpl->dialog->selectedFiles())
        mImpl->selected.push_back(ui::FromQString(path));
    // The dialog reports the filter by its text, so its position is looked up in the list. Without
    // filters the lookup gives -1 and the index from the constructor stays.
    const int filter = int(mImpl->dialog->nameFilters().indexOf(mImpl->dialog->selectedNameFilter()));
    if (filter >= 0) mImpl->filterIndex = std::size_t(filter);
    return mImpl->selected.empty() ? kResponse_Cancel : kResponse_OK;
}

std::vector<std::u16string> OS_NavigationDialog::GetSelectedPaths() const
{
    return mImpl->selected;
}

// The first path of a multiple selection, or an empty string after a cancel or before the first
// run.
std::u16string OS_NavigationDialog::GetSelectedPath() const
{
    return mImpl->selected.empty() ? std::u16string() : mImpl->selected.front();
}

std::size_t OS_NavigationDialog::GetFilterIndex() const
{
    return mImpl->filterIndex;
}

OS_FileOpenDialog::OS_FileOpenDialog(ui::UI_Node* inParent, const std::vector<FileDialogFilterInfo>& inFilters,
                                     std::size_t inFilterIndex, std::uint32_t inFlags)
    : OS_NavigationDialog(Kind::kOpen, inParent, inFilters, inFilterIndex, inFlags)
{
}

OS_FileSaveAsDialog::OS_FileSaveAsDialog(ui::UI_Node* inParent, const std::vector<FileDialogFilterInfo>& inFilters,
                                         std::size_t inFilterIndex, const std::u16string& inFileName,
                                         std::uint32_t inFlags)
    : OS_NavigationDialog(Kind::kSave, inParent, inFilters, inFilterIndex, inFlags)
{
    // Runs after the base constructor, since the name goes straight into the dialog created there.
    if (!inFileName.empty()) SetDefaultFileName(inFileName);
}

OS_FolderChooserDialog::OS_FolderChooserDialog(ui::UI_Node* inParent, std::uint32_t inFlags)
    : OS_NavigationDialog(Kind::kFolder, inParent, {}, 0, inFlags)
{
}

} // namespace kesui::dialogs
