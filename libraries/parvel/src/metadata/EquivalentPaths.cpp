/*
 * Finds out which metadata properties the XMP toolkit treats as one and supplies the result to the
 * metadata view. GetEquivalentPathSets reads the groups from an XML cache, or else probes the
 * toolkit and writes the cache again, and keeps them for the rest of the process.
 * CreateMetadataArchiveNode turns them into a map from path to group and gives it to the view it
 * makes. Reader and writer share one layout, so a change to either must be made in both.
 */
#include "EquivalentPaths.h"

#include "Brn/XMLFile.h"
#include "SchemaDefinitions.h"
#include "Tov/ClassFactory.h"
#include "Tov/PathUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesui/controls/Text.h"
#include "xmp/XMP.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <iostream>
#include <optional>

namespace OrvoUI {

using kesmetadata::Path;

namespace {

constexpr char16_t kCacheFileName[] = u"EquivalentXMPPaths.xml";
// Written but not checked: ReadGroups goes by nesting, not by element name. The value names below
// are looked up on reading, so they are part of the file's format.
constexpr char kSetElement[] = "Set";
constexpr char kPathElement[] = "Path";
constexpr char kInternal[] = "Internal";
constexpr char kNamespace[] = "Namespace";
constexpr char kPathDescription[] = "PathDescription";
constexpr char kEntryName[] = "EntryName";
constexpr char kParentId[] = "ParentId";

/// The four text members of a path, by the names they are stored under.
constexpr std::pair<const char*, std::string Path::*> kTextMembers[] = {
    {kNamespace, &Path::Namespace},
    {kPathDescription, &Path::PathDescription},
    {kEntryName, &Path::EntryName},
    {kParentId, &Path::ParentId},
};

std::u16string CachePath()
{
    return Tov::PathUtils::MakeFullPath(kescore::filesupport::Dir::PrefDir(), kCacheFileName);
}

// The two callers divide these differently: ReadEquivalentPaths sets only kMissing apart, while
// GetEquivalentPathSets accepts only kRead and probes again for the other two.
enum class CacheState { kMissing, kUnreadable, kRead };

/// The groups of the document, or nothing when a value in it is not of its kind.
std::optional<EquivalentPathGroups> ReadGroups(Brn::IXMLNode& inRoot)
{
    EquivalentPathGroups groups;
    try {
        // Children are fetched by index until one is null, so neither level stores a count.
        for (std::uint32_t setIndex = 0;; ++setIndex) {
            const auto set = inRoot.GetChild(setIndex);
            if (!set) break;
            EquivalentPathGroup group;
            for (std::uint32_t pathIndex = 0;; ++pathIndex) {
                const auto element = set->GetChild(pathIndex);
                if (!element) break;
                Path path;
                Brn::SerializeableValue<bool> internal;
                element->GetValue(kInternal, internal);
                path.Internal = internal.Get();
                for (const auto& [name, member] : kTextMembers) {
                    Brn::SerializeableValue<std::u16string> text;
                    element->GetValue(name, text);
                    // Text is UTF-16 in the file and UTF-8 in the path; the writer converts the
                    // other way.
                    path.*member = kescore::ToUTF8(text.Get());
                }
                group.insert(std::move(path));
            }
            groups.insert(std::move(group));
        }
    } catch (const std::exception&) {
        // Groups read before the bad value are dropped with the rest, so the caller never gets
        // part of a file.
        return std::nullopt;
    }
    return groups;
}

CacheState ReadCache(EquivalentPathGroups& ioGroups)
{
    const auto reader = Tov::CreateClassInstanceRef<Brn::IXMLFileReader>(Brn::kXMLFileReaderClassID);
    const std::u16string path = CachePath();
    // Tested before the reader is, so that a missing file is reported as missing even when no
    // reader could be made.
    if (!kescore::filesupport::File::Exists(path)) return CacheState::kMissing;
    if (!reader) Tov::ThrowNullInterface();
    if (reader->LoadFile(path) < 0) return CacheState::kUnreadable;
    const auto root = reader->GetRootNode();
    if (!root) return CacheState::kUnreadable;
    // A cache with one damaged value is damaged as a whole: it adds nothing and is made again.
    auto groups = ReadGroups(*root);
    if (!groups) return CacheState::kUnreadable;
    // Only a group equal to one already there is left out. Groups that merely overlap stay
    // separate: {A, B} does not absorb {A, B, C}.
    ioGroups.merge(*groups);
    return CacheState::kRead;
}

/// The groups the toolkit reports: each property not yet grouped is set alone in an empty object, and every
/// property that then exists joins its group.
EquivalentPathGroups ProbeGroups()
{
    EquivalentPathGroups groups;
    const auto& schemas = GetSchemaDefinitions();
    for (const auto& schema : schemas)
        for (const auto& property : schema->Properties) {
            try {
                const Path path = kesmetadata::MakePropertyPath(*schema, property);
                // One probe settles a whole group: once A has yielded {A, B, C}, neither B nor C
                // is probed. This also keeps the same group from being found three times.
                if (!IsOutsideEquivalenceSets(groups, path)) continue;
                // A fresh object for each probe, or properties set by earlier probes would be
                // counted into this group.
                TXMPMeta meta;
                meta.SetProperty(schema->Namespace, property.Name, "", 0);
                EquivalentPathGroup group;
                for (const auto& other : schemas)
                    for (const auto& candidate : other->Properties) {
                        try {
                            if (meta.DoesPropertyExist(other->Namespace, candidate.Name))
                                group.insert(kesmetadata::MakePropertyPath(*other, candidate));
                        } catch (const std::exception&) {
                            // A property the toolkit can't test is in no group.
                        }
                    }
                // A group of one holds no equivalence, so a property without partners appears in
                // no group.
                if (group.size() > 1) groups.insert(std::move(group));
            } catch (const std::exception&) {
                // A property the toolkit refuses to set forms no group.
            }
        }
    return groups;
}

} // namespace

void WriteEquivalentPaths(const EquivalentPathGroups& inGroups)
{
    const auto writer = Tov::CreateClassInstanceRef<Brn::IXMLFileWriter>(Brn::kXMLFileWriterClassID);
    // A first run may find no preferences folder yet.
    Tov::Directory::ConstructDirectory(kescore::filesupport::Dir::PrefDir());
    kescore::filesupport::SafeSave save(CachePath());
    if (!writer) Tov::ThrowNullInterface();
    const auto root = writer->GetRootNode();
    std::uint32_t setIndex = 0;
    for (const auto& group : inGroups) {
        // Indexes must run from zero without gaps at both levels, since the reader stops at the
        // first index that has no child.
        const auto set = root->AddChild(kSetElement, setIndex++);
        std::uint32_t pathIndex = 0;
        for (const Path& path : group) {
            const auto element = set->AddChild(kPathElement, pathIndex++);
            element->SetValue(kInternal, Brn::SerializeableValue<bool>(path.Internal));
            for (const auto& [name, member] : kTextMembers)
                element->SetValue(name, Brn::SerializeableValue<std::u16string>(kescore::ToUTF16(path.*member)));
        }
    }
    // The document goes to a temporary path, and a failed write throws before Commit is reached.
    if (writer->WriteToFile(save.GetTemporaryPath()) < 0)
        throw kescore::filesupport::FileError(u"The cache of equivalent metadata paths could not be written.",
                                              std::make_error_code(std::errc::io_error));
    save.Commit();
}

bool ReadEquivalentPaths(EquivalentPathGroups& ioGroups)
{
    return ReadCache(ioGroups) != CacheState::kMissing;
}

const EquivalentPathGroups& GetEquivalentPathSets()
{
    // Never deleted, so the returned reference stays valid even while other statics are destroyed
    // at exit.
    static auto* const groups = new EquivalentPathGroups;
    // Empty doubles as "not loaded yet". If the toolkit has no equivalences at all, each call goes
    // back to the cache.
    if (!groups->empty()) return *groups;
    EquivalentPathGroups read;
    if (ReadCache(read) == CacheState::kRead) {
        *groups = std::move(read);
        return *groups;
    }
    // A missing or damaged cache is made again; one that can't be written costs the next process a probe.
    *groups = ProbeGroups();
    try {
        WriteEquivalentPaths(*groups);
    } catch (const std::exception& inError) {
        std::cerr << "The metadata path cache was not written: " << inError.what() << '\n';
    }
    return *groups;
}

bool IsOutsideEquivalenceSets(const EquivalentPathGroups& inGroups, const Path& inPath)
{
    for (const auto& group : inGroups)
        if (group.contains(inPath)) return false;
    return true;
}

// The members of a group share one set, which includes the path itself: {A, B} gives two entries
// that point to the same set. A path in no group gets no entry, and one in two groups keeps the
// set of the later group.
void BuildEquivalenceMap(const EquivalentPathGroups& inGroups, kesmetadataui::EquivalenceMap& outMap)
{
    outMap.clear();
    for (const auto& group : inGroups) {
        const auto shared = boost::make_shared<kesmetadataui::PathSet>(group);
        for (const Path& path : group)
            outMap[path] = shared;
    }
}

kesui::ui::UI_NodeRef CreateMetadataArchiveNode(const std::string& inClassName)
{
    // Only the part after the last "::" counts: "kesmetadataui::MetadataView" becomes
    // "MetadataView", and a name without colons is taken whole. Any other kind gives null.
    const auto colons = inClassName.rfind("::");
    const std::string kind = colons == std::string::npos ? inClassName : inClassName.substr(colons + 2);
    if (kind == "MetadataView") {
        const auto& schemas = GetSchemaDefinitions();
        auto view = kesui::ui::MakeNode<kesmetadataui::MetadataView>(SchemaBegin(schemas), SchemaEnd(schemas));
        kesmetadataui::EquivalenceMap map;
        BuildEquivalenceMap(GetEquivalentPathSets(), map);
        view->SetEquivalenceMap(map);
        return view;
    }
    if (kind == "UI_SearchBox") return kesui::ui::MakeNode<kesui::controls::UI_SearchBox>();
    return nullptr;
}

// Returns a static object because MetadataDialog passes its address to the base class.
const kesui::ui::UI_NodeFactory& MetadataArchiveFactory()
{
    static const kesui::ui::UI_NodeFactory factory = CreateMetadataArchiveNode;
    return factory;
}

// Without a parent the default supplier is used, so only a parent's own answer can make the result
// null.
const kesui::skribo::SupplierInterface* MetadataDialogSupplier(kesui::ui::UI_Node* inParent)
{
    return inParent ? inParent->UI_GetDrawSupplier() : &kesui::skribo::GetDefaultSupplier();
}

} // namespace OrvoUI
