#pragma once

// kesmetadataui: a view that shows the XMP metadata of a provider by schema, and lets the user edit values and
// choose properties.

#include "kesmetadata/Provider.h"
#include "kesmetadata/Schema.h"
#include "kesui/controls/Views.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kesui::controls {
class UI_Checkbox;
class UI_DisclosureTriangleButton;
class UI_StaticText;
class UI_TextEdit;
} // namespace kesui::controls

namespace kesmetadataui {

using PathSet = std::set<kesmetadata::Path>;
/// Each path of a group of equivalent paths, mapped to its group: an edit of one is an edit of all.
using EquivalenceMap = std::map<kesmetadata::Path, boost::shared_ptr<PathSet>>;

/// The metadata of a provider as one section per schema, a row per property and an indented row per structure
/// field. A row shows the property's value in a text field (unless values are hidden) and, when selection is
/// allowed, a check box that chooses the path. Edits go to the provider at once. The view keeps no copy of the
/// metadata: it reads the provider whenever it shows a value.
///
/// Node identifiers, for callers and tests: a section's triangle is "Schema:" + namespace, a row's label
/// "Label:" + path description, its check box "Select:" + path description, its value "Value:" + path description.
class MetadataView : public kesui::controls::UI_ScrollView
{
public:
    MetadataView(kesmetadata::SchemaIterator inBegin, kesmetadata::SchemaIterator inEnd);
    ~MetadataView() override;

    /// The schemas shown, in place of those of the constructor.
    void SetDisplaySchemas(kesmetadata::SchemaIterator inBegin, kesmetadata::SchemaIterator inEnd);
    void SetEquivalenceMap(const EquivalenceMap& inMap);

    void SetProvider(std::shared_ptr<kesmetadata::MetaDataProvider> inProvider);

    /// The rows shown; until it is set, every path of the schemas.
    void SetIncludedPaths(const PathSet& inPaths);
    PathSet GetIncludedPaths() const;
    /// Values shown but not editable.
    void SetReadOnlyPaths(const PathSet& inPaths);
    /// Rows shown greyed: neither value nor choice can change.
    void SetDisabledPaths(const PathSet& inPaths);
    /// Paths whose check box stays on.
    void SetForcedOnPaths(const PathSet& inPaths);

    void SetAllowPropertySelection(bool inAllow);
    void SetDisplayPropertyValue(bool inDisplay);
    /// A structure is chosen while any of its fields is.
    void SetSelectedPaths(const PathSet& inPaths);
    PathSet GetSelectedPaths() const;

    /// Shows only the rows whose name or value holds the text (ignoring case), with their sections.
    void SetRapidFindString(std::u16string inText);
    /// Applies the search text again, after the metadata or the included paths changed.
    void RefilterMetadataFieldsForRapidFindString();

    /// The controls before and after the view in the keyboard order.
    void SetFocusOrder(kesui::ui::UI_Node* inBefore, kesui::ui::UI_Node* inAfter);

    /// Reads every shown value from the provider again.
    void RefreshValues();

    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    struct Row;
    struct Section;

    void BuildRows();
    void AddRow(Section& ioSection, const kesmetadata::Path& inPath,
                const kesmetadata::PropertyDefinition& inDefinition, int inDepth, int inParent);
    void ApplyRowStates();
    void Layout();
    bool IsIncluded(const Row& inRow) const;
    bool Matches(const Row& inRow) const;
    std::string ValueOf(const kesmetadata::Path& inPath) const;
    void OnValueEdited(std::size_t inRow);
    void OnSelectionClicked(std::size_t inRow);
    void SetRowSelected(std::size_t inRow, bool inSelected);
    void UpdateStructSelection();
    void ChainFocus();

    kesmetadata::SchemaList mSchemas;
    std::vector<Section> mSections;
    std::vector<Row> mRows;
    std::map<kesmetadata::Path, std::size_t> mRowOfPath;
    std::shared_ptr<kesmetadata::MetaDataProvider> mProvider;
    EquivalenceMap mEquivalents;
    std::optional<PathSet> mIncluded;
    PathSet mReadOnly;
    PathSet mDisabled;
    PathSet mForcedOn;
    PathSet mSelected;
    std::u16string mFind;
    bool mAllowSelection = false;
    bool mDisplayValues = true;
    kesui::ui::UI_WeakNodeRef mBefore;
    kesui::ui::UI_WeakNodeRef mAfter;
};

/// Prepares the library before its first view: builds the common schemas' tables and makes their prefixes known to
/// the toolkit, so that packets read before any view is shown are written with those prefixes. Terminate ends the
/// library's use; the tables stay for the process, so it has nothing to release.
void Initialize();
void Terminate();

/// The XMP mark for dark and light themes, made from the platform's icons.
kesui::skribo::ImageP GetXMPIconDark();
kesui::skribo::ImageP GetXMPIconLight();

} // namespace kesmetadataui
