#pragma once

// kesmetadata: the common XMP schemas as data, and paths of their properties.

#include <boost/range/any_range.hpp>

#include <compare>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class TXMPMeta;

namespace kesmetadata {

/// One property, or one field of a structure type.
struct PropertyDefinition {
    std::string Name;
    /// The property's own namespace; for a field, the namespace of the structure type's fields.
    std::string Namespace;
    /// A structure or named type ("Timecode", "MIMEType"), or a primitive id; may be empty.
    std::string TypeId;
    /// A primitive id ("text", "langAlt", "bag", "seq", "date", ...); used when TypeId is empty.
    std::string PrimitiveType;
    /// The creator application writes the property; the user does not edit it.
    bool Internal = false;
    /// The value is long text, shown on several lines.
    bool Multiline = false;
};

/// A named type: a structure with fields, or a name for a primitive type.
struct TypeDefinition {
    std::string Name;
    /// Not empty when the type stands for a primitive type.
    std::string PrimitiveType;
    std::vector<PropertyDefinition> Fields;
};

struct SchemaDefinition {
    std::string Namespace;
    std::string Prefix;
    /// The schema's name as a user sees it ("Dublin Core").
    std::string Name;
    std::vector<PropertyDefinition> Properties;
};

using SchemaList = std::vector<std::shared_ptr<SchemaDefinition>>;
/// A position in a list of schemas, whatever container holds it; a view takes a begin and an end.
using SchemaRange = boost::any_range<std::shared_ptr<SchemaDefinition>, boost::bidirectional_traversal_tag,
                                     const std::shared_ptr<SchemaDefinition>&, std::ptrdiff_t>;
using SchemaIterator = SchemaRange::iterator;

/// Dublin Core, XMP basic, rights management, media management and dynamic media, in that order.
const SchemaList& CommonSchemaDefinitions();

/// The named type, or null.
std::shared_ptr<const TypeDefinition> FindTypeDefinition(std::string_view inTypeId);
/// Whether the id names one of the primitive types.
bool IsPrimitiveType(std::string_view inTypeId);

/// One metadata path: a top-level property, or a field below one.
struct Path {
    bool Internal = false;
    /// The schema namespace of the top-level property.
    std::string Namespace;
    /// A readable form, "dc:title" or "xmpDM:startTimecode/xmpDM:timeValue".
    std::string PathDescription;
    /// The property name, or for a field its path from the property: "startTimecode/xmpDM:timeValue".
    /// (Namespace, EntryName) address the node in the toolkit.
    std::string EntryName;
    /// Namespace and EntryName of the parent path; empty for a top-level property.
    std::string ParentId;

    /// Ordered by Namespace, EntryName, ParentId, PathDescription, then Internal.
    auto operator<=>(const Path& inOther) const
    {
        return std::tie(Namespace, EntryName, ParentId, PathDescription, Internal) <=>
               std::tie(inOther.Namespace, inOther.EntryName, inOther.ParentId, inOther.PathDescription,
                        inOther.Internal);
    }
    bool operator==(const Path&) const = default;
};

/// The path of a top-level property of the schema.
Path MakePropertyPath(const SchemaDefinition& inSchema, const PropertyDefinition& inProperty);
/// The path of a field under a structure's path.
Path MakeStructFieldPath(const Path& inStruct, const PropertyDefinition& inField);
/// The paths of the schema's properties, in order.
std::vector<Path> ChildPaths(const SchemaDefinition& inSchema);
/// The simple paths below a path, at any depth; empty unless the path is a structure of the common schemas.
std::vector<Path> DescendantLeafPaths(const Path& inPath);
/// Every simple path of the schema: simple properties and the leaf fields of its structures.
std::vector<Path> LeafPaths(const SchemaDefinition& inSchema);
/// The definition of a path of the common schemas, or null.
const PropertyDefinition* FindDefinition(const Path& inPath);

/// The text of a path's value: a simple value as it is, an array's items joined by "; ", a language alternative's
/// default text. False (and outValue unchanged) when the path is missing or holds a structure.
bool GetValue(const TXMPMeta& inMeta, const Path& inPath, std::string& outValue);
/// Writes that text form: an array gets one item for each non-empty part between ";", a language alternative its
/// default text. False when the toolkit refuses the value or the path.
bool SetValue(TXMPMeta& ioMeta, const Path& inPath, std::string_view inValue);

} // namespace kesmetadata
