#pragma once

#include "MetadataBufferProvider.h"
#include "kesui/ui/Dialog.h"

#include <string>

namespace kesmetadataui {
class MetadataView;
}
namespace kesui::controls {
class UI_SearchBox;
class UI_TextButton;
class UI_TextEdit;
} // namespace kesui::controls

namespace OrvoUI {

/// The editor of one export template or preservation rule: its name, and which properties (with which values, for
/// an export template) it holds. Run by DisplayMetadataTemplateExportDialog, which owns it for the run.
class MetadataTemplateExportDialog : public kesui::ui::UI_ArchivedDialog
{
public:
    /// An empty or missing path makes a new template in the folder of its kind.
    MetadataTemplateExportDialog(kesui::ui::UI_Node* inParent, bool inExportTemplate,
                                 const std::u16string& inTemplatePath, std::u16string inTitle);
    ~MetadataTemplateExportDialog() override;

    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    bool UI_WantsKeyboardFocus() const override;
    virtual void FocusSearchBox();

    /// The check before the editor closes: true keeps it open. inOpenedPath is the file the editor was opened on
    /// (empty for a new template); another file of the chosen name is only replaced when the user agrees.
    bool ValidateTemplateName(int inResponse, bool inExportTemplate, const std::u16string& inOpenedPath);
    /// Writes the template safely; the full path, or empty when the write failed (the user has been told and the
    /// old file is whole).
    std::u16string SaveTemplate();
    void OnSelectAll(bool inEnable);
    void UpdateRapidFind();

    kesmetadataui::MetadataView& GetMetadataView() const { return *mMetadataView; }

private:
    void LayoutControls();
    std::u16string TargetPath() const;

    boost::intrusive_ptr<kesmetadataui::MetadataView> mMetadataView;
    MetadataBufferProviderP mProvider;
    kesui::controls::UI_SearchBox* mSearchBox = nullptr;
    kesui::controls::UI_TextButton* mEnableAll = nullptr;
    kesui::controls::UI_TextButton* mDisableAll = nullptr;
    kesui::controls::UI_TextEdit* mNameField = nullptr;
    std::u16string mLastSearch;
    std::u16string mFolder;
    bool mExportTemplate;
};

} // namespace OrvoUI
