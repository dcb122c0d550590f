#pragma once

#include "kesmetadata/Schema.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class TXMPMeta;

namespace OrvoUI {

/// Action bits of the toolkit's template application, and the option of appending properties.
namespace TemplateActions {
inline constexpr std::uint32_t kIncludeInternal = 0x01;
inline constexpr std::uint32_t kReplaceExisting = 0x02;
inline constexpr std::uint32_t kReplaceWithDelete = 0x04;
inline constexpr std::uint32_t kAddNew = 0x08;
inline constexpr std::uint32_t kClearUnnamed = 0x10;
inline constexpr std::uint32_t kAppendAll = 0x01;
} // namespace TemplateActions

using PathSet = std::set<kesmetadata::Path>;

/// What a template packet selects and gives values to.
struct ParsedTemplate {
    /// Copies of the schemas holding only the properties the template gives a value to.
    kesmetadata::SchemaList mSchemas;
    /// Every property and structure field with a non-empty value.
    PathSet mValuedPaths;
    std::string mPacket;
};
using ParsedTemplateP = std::shared_ptr<ParsedTemplate>;

/// The type of a property or structure field.
struct PropertyType {
    std::shared_ptr<const kesmetadata::TypeDefinition> mDefinition;
    std::string mTypeId;
    bool mSimple = true;
};

/// How WalkStructFields treats the fields of a structure.
enum class WalkMode {
    kReconcile = 0,            ///< delete fields outside the set, create missing fields of the set
    kCollectPresent = 1,       ///< add present fields, and structures with a present field
    kCollectValued = 2,        ///< add fields with a non-empty value
    kRemoveSelected = 3,       ///< delete the fields of the set; true when every field was in it
    kCollectPresentLeaves = 4, ///< add present simple fields
};

/// Paths the creator application writes: shown disabled, held by the placeholder XMP.
const PathSet& GetAutomaticPaths();
/// The automatic DocumentID and InstanceID paths, which preservation rules always keep.
const PathSet& GetIdentifierPaths();

const kesmetadata::PropertyDefinition* FindPropertyDefinition(const kesmetadata::SchemaDefinition& inSchema,
                                                              const std::string& inEntryName);
PropertyType GetPropertyType(const kesmetadata::PropertyDefinition& inDefinition);
bool IsArrayForm(const std::string& inTypeId);

bool WalkStructFields(TXMPMeta& ioMeta, const kesmetadata::Path& inStruct, const kesmetadata::TypeDefinition& inType,
                      PathSet& ioPaths, WalkMode inMode);
/// Adds the path of every schema property present in the object.
void CollectPresentPaths(TXMPMeta& inMeta, PathSet& ioPaths);
/// Shapes the object to the set: what is outside goes, what is inside and missing gets an empty value. xmpMM
/// History always goes.
void AddPlaceholderValues(TXMPMeta& ioMeta, const PathSet& inPaths);
/// Removes every property and field that the template gives a value to.
void RemoveTemplateValuedProperties(TXMPMeta& ioMeta, const ParsedTemplate& inTemplate);
/// An empty packet selects every leaf path and gives no value. A packet the toolkit refuses raises XMP_Error.
ParsedTemplateP ParseTemplate(const std::string& inPacket, PathSet& outPresent);

bool GetPathValue(const TXMPMeta& inMeta, const kesmetadata::Path& inPath, std::u16string& outValue);
bool SetPathValue(TXMPMeta& ioMeta, const kesmetadata::Path& inPath, const std::u16string& inValue);

} // namespace OrvoUI
