#pragma once

#include "XMPPaths.h"
#include "kesmetadataui/MetadataView.h"
#include "kesui/ui/Dialog.h"
#include "parvel/Export.h"

#include <set>
#include <string>

namespace OrvoUI {

/// Groups of paths that the XMP toolkit treats as one property: setting one makes the others present.
using EquivalentPathGroup = std::set<kesmetadata::Path>;
using EquivalentPathGroups = std::set<EquivalentPathGroup>;

/// The cache "EquivalentXMPPaths.xml" in the preferences folder: one "Set" per group, one "Path" per path.
PARVEL_API void WriteEquivalentPaths(const EquivalentPathGroups& inGroups);
/// Adds the groups of the cache; false when there is no cache file. A cache that does not load, or holds a value
/// that does not read as its kind, adds nothing and still gives true.
PARVEL_API bool ReadEquivalentPaths(EquivalentPathGroups& ioGroups);

/// The groups of the process: read from the cache, or found by asking the toolkit and then written to it.
const EquivalentPathGroups& GetEquivalentPathSets();
bool IsOutsideEquivalenceSets(const EquivalentPathGroups& inGroups, const kesmetadata::Path& inPath);
void BuildEquivalenceMap(const EquivalentPathGroups& inGroups, kesmetadataui::EquivalenceMap& outMap);

/// The custom kinds of both metadata layouts: the metadata view and the search box.
kesui::ui::UI_NodeRef CreateMetadataArchiveNode(const std::string& inClassName);
/// That function as the layout builder takes it.
const kesui::ui::UI_NodeFactory& MetadataArchiveFactory();
/// What a metadata dialog over the parent draws with.
const kesui::skribo::SupplierInterface* MetadataDialogSupplier(kesui::ui::UI_Node* inParent);

} // namespace OrvoUI
