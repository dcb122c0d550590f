#pragma once

#include "MetadataBufferProvider.h"
#include "XMPPaths.h"
#include "kesui/ui/Dialog.h"
#include "parvel/MetadataDialogs.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kesmetadataui {
class MetadataView;
}
namespace kesui::controls {
class UI_Checkbox;
class UI_OutlineBox;
class UI_PictureButton;
class UI_Popup;
class UI_SearchBox;
class UI_TextButton;
} // namespace kesui::controls

namespace OrvoUI {

/// What the view shows for one export template (or, under the empty path, for the source).
struct TemplateCacheEntry {
    PathSet mIncludedPaths;
    MetadataBufferProviderP mProvider;
    ParsedTemplateP mParsedTemplate;
};

/// The Metadata Export dialog: where the metadata of an export goes, which source metadata survives, which export
/// template the output follows, and the output metadata itself, editable. Run by DisplayMetadataDialog.
class MetadataDialog : public kesui::ui::UI_ArchivedDialog
{
public:
    MetadataDialog(kesui::ui::UI_Node* inParent, const std::string& inSourcePacket,
                   boost::shared_ptr<MetadataDialogSettings> inSettings);
    ~MetadataDialog() override;

    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    bool UI_WantsKeyboardFocus() const override;
    virtual void FocusExportOption();

    std::uint32_t GetExportOptions() const;
    const std::u16string& GetExportTemplatePath() const { return mExportTemplatePath; }
    const std::u16string& GetPreservationRulePath() const { return mPreservationRulePath; }

    /// The source metadata as the user edited it.
    std::string GetOutputXMP();
    /// Folds the edits of the shown template's preview back into the source; false when the template won't load.
    bool UpdateOutputMetadata();
    void UpdateOutputPreview(const std::u16string& inTemplatePath);
    bool LoadTemplate(const std::u16string& inTemplatePath);

    void OnExportOptionChanged();
    void OnPreservationRuleChanged();
    void OnExportTemplateChanged();
    void OnTemplateButton(bool inExportTemplate, bool inEdit);
    void OnDeleteTemplate(bool inExportTemplate);
    void UpdateRapidFind();

    kesmetadataui::MetadataView& GetMetadataView() const { return *mMetadataView; }

private:
    void FillExportTemplateList();
    void FillPreservationRuleList();
    void EditTemplate(bool inExportTemplate, const std::u16string& inPath);
    void UpdateTemplateButtons();
    void LayoutControls();
    void ShowCacheEntry(const std::u16string& inPath);
    void SelectRuleByOptions();
    TemplateCacheEntry& SourceEntry() { return *mTemplateCache.at(std::u16string()); }

    boost::intrusive_ptr<kesmetadataui::MetadataView> mMetadataView;
    kesui::controls::UI_OutlineBox* mOutputBox = nullptr;
    kesui::controls::UI_OutlineBox* mSourceBox = nullptr;
    kesui::controls::UI_Checkbox* mSequenceMarkers = nullptr;
    kesui::controls::UI_Popup* mTemplatePopup = nullptr;
    kesui::controls::UI_Popup* mRulePopup = nullptr;
    kesui::controls::UI_Popup* mExportOptionPopup = nullptr;
    kesui::controls::UI_SearchBox* mSearchBox = nullptr;
    kesui::controls::UI_TextButton* mEditTemplate = nullptr;
    kesui::controls::UI_TextButton* mEditRule = nullptr;
    kesui::controls::UI_TextButton* mNewTemplate = nullptr;
    kesui::controls::UI_TextButton* mNewRule = nullptr;
    kesui::controls::UI_PictureButton* mDeleteTemplate = nullptr;
    kesui::controls::UI_PictureButton* mDeleteRule = nullptr;
    boost::shared_ptr<MetadataDialogSettings> mSettings;
    std::u16string mLastSearch;
    std::u16string mExportTemplatePath;
    std::u16string mPreservationRulePath;
    std::vector<std::u16string> mExportTemplatePaths;
    std::vector<std::u16string> mPreservationRulePaths;
    std::map<std::u16string, std::optional<TemplateCacheEntry>> mTemplateCache;
    std::uint32_t mLastExportTemplateIndex = 0;
    bool mBuilt = false;
};

/// The XMP object that holds every automatic property with an empty value; shared by the process.
TXMPMeta& GetPlaceholderXMP();

} // namespace OrvoUI
