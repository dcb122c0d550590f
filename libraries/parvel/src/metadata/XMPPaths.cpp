/*
 * Works out which XMP properties and structure fields a template or metadata object holds, and
 * edits an object to match a set of paths. ForEachProperty and ParseTemplate walk the full schema
 * list; GetPropertyType decides for each entry whether it is a simple value or a structure, and
 * structures go on to WalkStructFields, whose mode selects between collecting, creating and
 * deleting. Properties that the schema list does not hold are not visited, so these walks leave
 * them as they are. The automatic and identifier sets are built together on first use and kept for
 * the process.
 */
#include "XMPPaths.h"

#include "MetadataBufferProvider.h"
#include "SchemaDefinitions.h"
#include "kescore/String.h"
#include "xmp/XMP.h"
#include "xmp/XMPNamespaces.h"

namespace OrvoUI {

using kesmetadata::Path;
using kesmetadata::PropertyDefinition;

namespace {

constexpr XMP_OptionBits kArrayBit = 0x200;
constexpr char kHistory[] = "History";

struct AutomaticSets {
    PathSet automatic;
    PathSet identifiers;
};

AutomaticSets& Sets()
{
    static auto* const sets = new AutomaticSets;
    return *sets;
}

bool IsIdentifierName(const std::string& inName)
{
    return inName == "DocumentID" || inName == "InstanceID";
}

/// Every schema property of the full list with its path and type.
template <class Visit>
void ForEachProperty(Visit&& inVisit)
{
    for (const auto& schema : GetSchemaDefinitions())
        for (const Path& path : kesmetadata::ChildPaths(*schema)) {
            const PropertyDefinition* const definition = FindPropertyDefinition(*schema, path.EntryName);
            if (!definition) continue;
            inVisit(*schema, *definition, path, GetPropertyType(*definition));
        }
}

} // namespace

const PropertyDefinition* FindPropertyDefinition(const kesmetadata::SchemaDefinition& inSchema,
                                                 const std::string& inEntryName)
{
    for (const auto& property : inSchema.Properties)
        if (property.Name == inEntryName) return &property;
    return nullptr;
}

// When mSimple is false, mDefinition is set: callers dereference it without a check. That is why a
// type id with no definition stays simple. A definition that names a primitive type also counts as
// simple, with mTypeId replaced by that primitive; a type whose PrimitiveType is "seq" yields
// mTypeId "seq" and is then an array to IsArrayForm.
PropertyType GetPropertyType(const PropertyDefinition& inDefinition)
{
    PropertyType type;
    if (!inDefinition.TypeId.empty()) {
        type.mTypeId = inDefinition.TypeId;
        if (kesmetadata::IsPrimitiveType(inDefinition.TypeId)) return type;
        type.mDefinition = kesmetadata::FindTypeDefinition(inDefinition.TypeId);
        if (!type.mDefinition) return type;
        if (!type.mDefinition->PrimitiveType.empty()) {
            type.mTypeId = type.mDefinition->PrimitiveType;
            return type;
        }
        type.mTypeId = type.mDefinition->Name;
        type.mSimple = false;
        return type;
    }
    if (!inDefinition.PrimitiveType.empty()) {
        type.mTypeId = inDefinition.PrimitiveType;
        type.mDefinition = kesmetadata::FindTypeDefinition(type.mTypeId);
    }
    return type;
}

bool IsArrayForm(const std::string& inTypeId)
{
    return inTypeId == "bag" || inTypeId == "seq";
}

const PathSet& GetAutomaticPaths()
{
    AutomaticSets& sets = Sets();
    if (!sets.automatic.empty()) return sets.automatic;
    // Filled from the full schema list, since the display list has no internal properties. An
    // internal structure adds its own path as well as its leaves.
    ForEachProperty([&](const auto&, const PropertyDefinition&, const Path& inPath, const PropertyType& inType) {
        if (!inPath.Internal) return;
        if (!inType.mSimple) {
            for (const Path& leaf : kesmetadata::DescendantLeafPaths(inPath))
                sets.automatic.insert(leaf);
        } else if (IsIdentifierName(inPath.EntryName)) {
            // An identifier goes into both sets; the insert below runs for it too.
            sets.identifiers.insert(inPath);
        }
        sets.automatic.insert(inPath);
    });
    return sets.automatic;
}

const PathSet& GetIdentifierPaths()
{
    // Called for its side effect: the identifier set is filled in the same pass.
    GetAutomaticPaths();
    return Sets().identifiers;
}

// The meaning of the result depends on the mode: for kCollectPresent and kCollectValued whether
// some field was found, for kRemoveSelected whether all were in the set; for the other two it is
// false and carries nothing. Nested structures are handled by recursion in the same mode.
bool WalkStructFields(TXMPMeta& ioMeta, const Path& inStruct, const kesmetadata::TypeDefinition& inType,
                      PathSet& ioPaths, WalkMode inMode)
{
    // Removal starts from true and is disproved by a field outside the set; collecting starts from
    // false and is proved by a hit. A structure without fields therefore counts as wholly removed.
    bool result = inMode == WalkMode::kRemoveSelected;
    for (const auto& field : inType.Fields) {
        const Path path = kesmetadata::MakeStructFieldPath(inStruct, field);
        const PropertyType type = GetPropertyType(field);
        const bool inSet = ioPaths.contains(path);
        const auto exists = [&] {
            return ioMeta.DoesStructFieldExist(inStruct.Namespace, inStruct.EntryName, field.Namespace, field.Name);
        };
        const auto walk = [&](WalkMode inInner) {
            return WalkStructFields(ioMeta, path, *type.mDefinition, ioPaths, inInner);
        };
        switch (inMode) {
        case WalkMode::kReconcile:
            // A nested structure's own path counts here: if it is outside the set, the whole
            // structure is deleted, even when paths of its fields are in the set.
            if (!inSet)
                ioMeta.DeleteStructField(inStruct.Namespace, inStruct.EntryName, field.Namespace, field.Name);
            else if (!type.mSimple)
                walk(WalkMode::kReconcile);
            else if (!exists())
                ioMeta.SetStructField(inStruct.Namespace, inStruct.EntryName, field.Namespace, field.Name, "", 0);
            break;
        case WalkMode::kCollectPresent:
            if (type.mSimple) {
                if (exists()) {
                    ioPaths.insert(path);
                    result = true;
                }
            } else if (walk(WalkMode::kCollectPresent)) {
                result = true;
                ioPaths.insert(path);
            }
            break;
        // Unlike kCollectPresent, only the leaf goes into the set; a structure with a valued field
        // is reported through the result alone.
        case WalkMode::kCollectValued:
            if (type.mSimple) {
                std::string value;
                XMP_OptionBits options = 0;
                if (exists() &&
                    ioMeta.GetStructField(inStruct.Namespace, inStruct.EntryName, field.Namespace, field.Name, &value,
                                          &options) &&
                    !value.empty()) {
                    ioPaths.insert(path);
                    result = true;
                }
            } else if (walk(WalkMode::kCollectValued)) {
                result = true;
            }
            break;
        // With fields A and B and only A in the set, A is deleted and the result is false, so the
        // caller keeps the structure; with both in the set it is true and the caller can delete
        // the whole.
        case WalkMode::kRemoveSelected:
            if (inSet)
                ioMeta.DeleteStructField(inStruct.Namespace, inStruct.EntryName, field.Namespace, field.Name);
            else if (type.mSimple || !walk(WalkMode::kRemoveSelected))
                result = false;
            break;
        case WalkMode::kCollectPresentLeaves:
            if (!type.mSimple)
                walk(WalkMode::kCollectPresentLeaves);
            else if (exists())
                ioPaths.insert(path);
            break;
        }
    }
    return result;
}

void CollectPresentPaths(TXMPMeta& inMeta, PathSet& ioPaths)
{
    ForEachProperty([&](const auto&, const PropertyDefinition&, const Path& inPath, const PropertyType& inType) {
        if (inType.mSimple) {
            if (inMeta.DoesPropertyExist(inPath.Namespace, inPath.EntryName)) ioPaths.insert(inPath);
        } else if (WalkStructFields(inMeta, inPath, *inType.mDefinition, ioPaths, WalkMode::kCollectPresent)) {
            ioPaths.insert(inPath);
        }
    });
}

void AddPlaceholderValues(TXMPMeta& ioMeta, const PathSet& inPaths)
{
    ForEachProperty([&](const auto&, const PropertyDefinition&, const Path& inPath, const PropertyType& inType) {
        if (!inPaths.contains(inPath)) {
            ioMeta.DeleteProperty(inPath.Namespace, inPath.EntryName);
        } else if (!inType.mSimple) {
            PathSet paths = inPaths;
            WalkStructFields(ioMeta, inPath, *inType.mDefinition, paths, WalkMode::kReconcile);
        } else if (!ioMeta.DoesPropertyExist(inPath.Namespace, inPath.EntryName)) {
            const std::u16string placeholder = IsArrayForm(inType.mTypeId) ? u";" : u"";
            // If the schema layer does not take the value, the property is still created, as an
            // empty simple one.
            if (!SetPathValue(ioMeta, inPath, placeholder))
                ioMeta.SetProperty(inPath.Namespace, inPath.EntryName, "", 0);
        }
    });
    // After the loop, since a History path in the set could have been given an empty value there.
    ioMeta.DeleteProperty(xmp::ns::kXMPMM, kHistory);
}

void RemoveTemplateValuedProperties(TXMPMeta& ioMeta, const ParsedTemplate& inTemplate)
{
    PathSet valued = inTemplate.mValuedPaths;
    for (const auto& schema : inTemplate.mSchemas)
        for (const auto& property : schema->Properties) {
            const PropertyType type = GetPropertyType(property);
            if (type.mSimple) {
                ioMeta.DeleteProperty(schema->Namespace, property.Name);
                continue;
            }
            const Path path = kesmetadata::MakePropertyPath(*schema, property);
            if (WalkStructFields(ioMeta, path, *type.mDefinition, valued, WalkMode::kRemoveSelected))
                ioMeta.DeleteProperty(schema->Namespace, property.Name);
        }
}

ParsedTemplateP ParseTemplate(const std::string& inPacket, PathSet& outPresent)
{
    // Emptied before the packet is parsed, so the caller's set is lost even when the toolkit
    // throws.
    outPresent.clear();
    auto parsed = std::make_shared<ParsedTemplate>();
    if (inPacket.empty()) {
        for (const auto& schema : GetSchemaDefinitions())
            for (const Path& leaf : kesmetadata::LeafPaths(*schema))
                outPresent.insert(leaf);
        parsed->mPacket = SerializeEmptyXMP();
        return parsed;
    }
    parsed->mPacket = inPacket;
    TXMPMeta meta(inPacket.data(), inPacket.size(), 0);
    for (const auto& schema : GetSchemaDefinitions()) {
        auto kept = std::make_shared<kesmetadata::SchemaDefinition>(*schema);
        kept->Properties.clear();
        for (const PropertyDefinition& property : schema->Properties) {
            const PropertyType type = GetPropertyType(property);
            const Path path = kesmetadata::MakePropertyPath(*kept, property);
            if (type.mSimple) {
                std::string value;
                XMP_OptionBits options = 0;
                if (!meta.GetProperty(path.Namespace, path.EntryName, &value, &options)) continue;
                bool valued = !value.empty();
                // The node text of an array says nothing about its items, so the value read
                // through GetPathValue decides; if that fails, joined stays empty and the array
                // counts as having no value.
                if (options & kArrayBit) {
                    std::u16string joined;
                    GetPathValue(meta, path, joined);
                    valued = !joined.empty();
                }
                if (valued) {
                    parsed->mValuedPaths.insert(path);
                    kept->Properties.push_back(property);
                }
                // Reached with an empty value too: such a property is selected by the template but
                // gets no value from it.
                outPresent.insert(path);
            } else {
                WalkStructFields(meta, path, *type.mDefinition, outPresent, WalkMode::kCollectPresentLeaves);
                // One valued field is enough to keep the whole property in the schema copy;
                // mValuedPaths tells which fields have values.
                if (WalkStructFields(meta, path, *type.mDefinition, parsed->mValuedPaths, WalkMode::kCollectValued))
                    kept->Properties.push_back(property);
            }
        }
        if (!kept->Properties.empty()) parsed->mSchemas.push_back(std::move(kept));
    }
    return parsed;
}

bool GetPathValue(const TXMPMeta& inMeta, const Path& inPath, std::u16string& outValue)
{
    std::string value;
    if (!kesmetadata::GetValue(inMeta, inPath, value)) return false;
    outValue = kescore::ToUTF16(value);
    return true;
}

bool SetPathValue(TXMPMeta& ioMeta, const Path& inPath, const std::u16string& inValue)
{
    return kesmetadata::SetValue(ioMeta, inPath, kescore::ToUTF8(inValue));
}

} // namespace OrvoUI
