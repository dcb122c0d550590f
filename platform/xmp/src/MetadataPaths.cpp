/*
 * Turns schema definitions into paths and finds the definition behind a path. Going down, each
 * field path extends its parent's, and AddLeaves recurses until it meets fields that are not
 * structures. Going back, FindDefinition splits EntryName at the slashes and follows the same
 * types. Both directions rely on the toolkit's namespace prefixes, because a field step is stored
 * with its prefix and not its URI.
 */
#include "XMPNode.h"
#include "kesmetadata/Schema.h"

namespace kesmetadata {

namespace {

/// The structure type of a definition, or null for a simple property.
std::shared_ptr<const TypeDefinition> StructureOf(const PropertyDefinition& inDefinition)
{
    if (inDefinition.TypeId.empty()) return nullptr;
    auto type = FindTypeDefinition(inDefinition.TypeId);
    // An unknown type, a name for a primitive type and a type without fields all count as simple,
    // so their paths become leaves.
    return type && type->PrimitiveType.empty() && !type->Fields.empty() ? type : nullptr;
}

void AddLeaves(const Path& inPath, const TypeDefinition& inType, int inDepth, std::vector<Path>& ioLeaves)
{
    if (inDepth > 16) return; // The types of the common schemas nest far less; no type contains itself.
    for (const auto& field : inType.Fields) {
        const Path fieldPath = MakeStructFieldPath(inPath, field);
        if (const auto structure = StructureOf(field))
            AddLeaves(fieldPath, *structure, inDepth + 1, ioLeaves);
        else
            ioLeaves.push_back(fieldPath);
    }
}

} // namespace

Path MakePropertyPath(const SchemaDefinition& inSchema, const PropertyDefinition& inProperty)
{
    const std::string prefix = xmp::detail::PrefixFor(inSchema.Namespace);
    return {inProperty.Internal, inSchema.Namespace, prefix + ":" + inProperty.Name, inProperty.Name, {}};
}

Path MakeStructFieldPath(const Path& inStruct, const PropertyDefinition& inField)
{
    const std::string step = xmp::detail::PrefixFor(inField.Namespace) + ":" + inField.Name;
    // A field of an internal structure is internal too, whatever its own flag says. ParentId joins
    // namespace and entry without a separator, so code that compares it must build its key the
    // same way.
    return {inStruct.Internal || inField.Internal, inStruct.Namespace, inStruct.PathDescription + "/" + step,
            inStruct.EntryName + "/" + step, inStruct.Namespace + inStruct.EntryName};
}

std::vector<Path> ChildPaths(const SchemaDefinition& inSchema)
{
    std::vector<Path> paths;
    for (const auto& property : inSchema.Properties)
        paths.push_back(MakePropertyPath(inSchema, property));
    return paths;
}

const PropertyDefinition* FindDefinition(const Path& inPath)
{
    for (const auto& schema : CommonSchemaDefinitions()) {
        // The first schema with this namespace decides the result; later ones are not tried.
        if (schema->Namespace != inPath.Namespace) continue;
        std::string_view rest = inPath.EntryName;
        const auto slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        const PropertyDefinition* definition = nullptr;
        for (const auto& property : schema->Properties)
            if (property.Name == name) definition = &property;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Each round resolves one step. For "startTimecode/xmpDM:timeValue" the property is
        // startTimecode, and the one round looks for the field timeValue in the namespace that
        // xmpDM stands for.
        while (definition && !rest.empty()) {
            const auto next = rest.find('/');
            const std::string_view step = rest.substr(0, next);
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
            const auto colon = step.find(':');
            std::string fieldNamespace;
            if (colon == std::string_view::npos || !TXMPMeta::GetNamespaceURI(step.substr(0, colon), &fieldNamespace))
                return nullptr;
            const auto structure = StructureOf(*definition);
            // The structure must be fetched before this reset. If no field matches, the null ends
            // the loop and becomes the result.
            definition = nullptr;
            if (!structure) return nullptr;
            for (const auto& field : structure->Fields)
                if (field.Name == step.substr(colon + 1) && field.Namespace == fieldNamespace) definition = &field;
        }
        return definition;
    }
    return nullptr;
}

std::vector<Path> DescendantLeafPaths(const Path& inPath)
{
    std::vector<Path> leaves;
    const PropertyDefinition* const definition = FindDefinition(inPath);
    // A simple or unknown path gives an empty list, whereas LeafPaths lists a simple property as
    // its own leaf.
    if (const auto structure = definition ? StructureOf(*definition) : nullptr)
        AddLeaves(inPath, *structure, 0, leaves);
    return leaves;
}

std::vector<Path> LeafPaths(const SchemaDefinition& inSchema)
{
    std::vector<Path> leaves;
    for (const auto& property : inSchema.Properties) {
        const Path path = MakePropertyPath(inSchema, property);
        // The type comes from the given schema's property, not from FindDefinition, so the schema
        // need not be among the common ones.
        if (const auto structure = StructureOf(property))
            AddLeaves(path, *structure, 0, leaves);
        else
            leaves.push_back(path);
    }
    return leaves;
}

} // namespace kesmetadata
