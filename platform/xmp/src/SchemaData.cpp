// The common schemas of the XMP standard as data: their properties, types and which of them the creator
// application writes itself.

#include "XMPNode.h"
#include "kesmetadata/Schema.h"

#include <map>
#include <unordered_set>

namespace kesmetadata {

namespace {

// These two names stand in for bare true arguments in the tables below, where the internal flag
// comes before the multiline one.
constexpr bool kInternal = true;
constexpr bool kMultiline = true;

/// A property of a primitive type.
PropertyDefinition Simple(std::string_view inName, std::string_view inPrimitive, bool inInternal = false,
                          bool inMultiline = false)
{
    // The values are given by position: name, namespace, type id, primitive type, internal,
    // multiline. The namespace stays empty here because Schema fills it in, and the type id stays
    // empty so that PrimitiveOf takes the primitive directly.
    return {std::string(inName), {}, {}, std::string(inPrimitive), inInternal, inMultiline};
}

/// A property of a named type.
PropertyDefinition Typed(std::string_view inName, std::string_view inTypeId, bool inInternal = false)
{
    // Here the primitive type is the one left empty: it is found through the type id, which has to
    // be a key of the table MakeTypes builds, or FindTypeDefinition returns null for it.
    return {std::string(inName), {}, std::string(inTypeId), {}, inInternal, false};
}

// A field of a struct type. It brings its own namespace, since fields do not pass through Schema
// and may belong to another namespace than the property that holds them: the width in
// videoFrameSize is in kDimensions, the property itself in kXMPDM.
PropertyDefinition Field(std::string_view inNamespace, std::string_view inName, std::string_view inPrimitive)
{
    return {std::string(inName), std::string(inNamespace), {}, std::string(inPrimitive), false, false};
}

// Puts a schema together from its property table. The properties are taken by value, so that they
// can be changed here and then moved into the schema without a copy.
std::shared_ptr<SchemaDefinition> Schema(std::string_view inNamespace, std::string_view inName,
                                         std::vector<PropertyDefinition> inProperties)
{
    auto schema = std::make_shared<SchemaDefinition>();
    schema->Namespace = inNamespace;
    // The prefix is asked of the toolkit's namespace table rather than written here, so it agrees
    // with the one the toolkit has for that namespace.
    TXMPMeta::GetNamespacePrefix(inNamespace, &schema->Prefix);
    schema->Name = inName;
    // Sets the namespace on each property, so the tables need not repeat it. A namespace set
    // earlier would be overwritten, which is why Field is not meant for these lists.
    for (auto& property : inProperties)
        property.Namespace = inNamespace;
    schema->Properties = std::move(inProperties);
    return schema;
}

// The primitive chosen for a property decides how SetValue stores a text: "langAlt" as the
// default-language alternative, "bag" and "seq" as lists split at semicolons, the others as one
// plain value. The internal flag decides what IsInternalInCommonSchemas answers. A change in these
// tables therefore changes both editing and export.
SchemaList MakeCommonSchemas()
{
    namespace ns = xmp::ns;
    SchemaList schemas;
    // Only the format is internal here; PropagateInternalPropertiesToXMP sets it from the exported
    // file. The subject is a bag, so the text "sea; sky" is stored as two items, while creator is
    // a seq because the order of its items counts.
    schemas.push_back(Schema(ns::kDC, "Dublin Core",
                             {
                                 Simple("contributor", "bag"),
                                 Simple("coverage", "text"),
                                 Simple("creator", "seq"),
                                 Simple("date", "seq"),
                                 Simple("description", "langAlt", false, kMultiline),
                                 Typed("format", "MIMEType", kInternal),
                                 Simple("identifier", "text"),
                                 Simple("language", "bag"),
                                 Simple("publisher", "bag"),
                                 Simple("relation", "bag"),
                                 Simple("rights", "langAlt", false, kMultiline),
                                 Simple("source", "text"),
                                 Simple("subject", "bag"),
                                 Simple("title", "langAlt"),
                                 Simple("type", "bag"),
                             }));
    // The three internal dates and CreatorTool are the properties of this namespace that
    // PrepareForSave writes. Rating is "real", not "integer", so fractions are within its type.
    schemas.push_back(Schema(ns::kXMP, "Basic",
                             {
                                 Typed("BaseURL", "URL"),
                                 Simple("CreateDate", "date", kInternal),
                                 Typed("CreatorTool", "AgentName", kInternal),
                                 Simple("Identifier", "bag"),
                                 Simple("Label", "text"),
                                 Simple("MetadataDate", "date", kInternal),
                                 Simple("ModifyDate", "date", kInternal),
                                 Simple("Nickname", "text"),
                                 Simple("Rating", "real"),
                             }));
    // Nothing here is internal: rights are statements of a person, so a template that leaves
    // internal properties alone can still clear or replace them.
    schemas.push_back(Schema(ns::kXMPRights, "Rights Management",
                             {
                                 Typed("Certificate", "URL"),
                                 Simple("Marked", "boolean"),
                                 Simple("Owner", "bag"),
                                 Simple("UsageTerms", "langAlt", false, kMultiline),
                                 Typed("WebStatement", "URL"),
                             }));
    // The identifiers, DerivedFrom and History are internal. As History counts as internal too,
    // clearing the other properties does not remove it, and ApplyExportRules deletes it in a step
    // of its own. ManagedFrom shares the ResourceRef type with DerivedFrom but is not internal:
    // the flag belongs to the property, not to its type.
    schemas.push_back(Schema(ns::kXMPMM, "Media Management",
                             {
                                 Typed("DerivedFrom", "ResourceRef", kInternal),
                                 Typed("DocumentID", "GUID", kInternal),
                                 Simple("History", "seq", kInternal),
                                 Typed("InstanceID", "GUID", kInternal),
                                 Typed("ManagedFrom", "ResourceRef"),
                                 Typed("Manager", "AgentName"),
                                 Typed("ManageTo", "URL"),
                                 Typed("ManageUI", "URL"),
                                 Simple("ManagerVariant", "text"),
                                 Typed("OriginalDocumentID", "GUID", kInternal),
                                 Typed("RenditionClass", "RenditionClass"),
                                 Simple("RenditionParams", "text"),
                                 Simple("VersionID", "text"),
                                 Simple("Versions", "seq"),
                             }));
    // The internal entries here describe the media itself, such as codec, frame size, sample rate
    // and duration; the others are notes people enter. The five names in kVideoProperties of the
    // export code are all internal here. A new technical property needs the flag, or an export
    // that excludes the source would drop it.
    schemas.push_back(Schema(ns::kXMPDM, "Dynamic Media",
                             {
                                 Typed("absPeakAudioFilePath", "URL", kInternal),
                                 Simple("album", "text"),
                                 Simple("altTapeName", "text"),
                                 Typed("altTimecode", "Timecode", kInternal),
                                 Simple("artist", "text"),
                                 Simple("audioChannelType", "text", kInternal),
                                 Simple("audioCompressor", "text", kInternal),
                                 Simple("audioSampleRate", "integer", kInternal),
                                 Simple("audioSampleType", "text", kInternal),
                                 Simple("cameraAngle", "text"),
                                 Simple("cameraLabel", "text"),
                                 Simple("cameraModel", "text"),
                                 Simple("cameraMove", "text"),
                                 Simple("client", "text"),
                                 Simple("comment", "text", false, kMultiline),
                                 Simple("composer", "text"),
                                 Simple("director", "text"),
                                 Simple("directorPhotography", "text"),
                                 Simple("discNumber", "text"),
                                 Typed("duration", "Time", kInternal),
                                 Simple("engineer", "text"),
                                 Typed("fileDataRate", "Rational", kInternal),
                                 Simple("genre", "text"),
                                 Simple("good", "boolean"),
                                 Simple("instrument", "text"),
                                 Simple("key", "text"),
                                 Simple("logComment", "text", false, kMultiline),
                                 Simple("loop", "boolean"),
                                 Simple("lyrics", "text", false, kMultiline),
                                 Simple("numberOfBeats", "real"),
                                 Typed("outCue", "Time"),
                                 Simple("partOfCompilation", "boolean"),
                                 Simple("projectName", "text"),
                                 Simple("pullDown", "text", kInternal),
                                 Typed("relativePeakAudioFilePath", "URL", kInternal),
                                 Simple("releaseDate", "date"),
                                 Simple("scaleType", "text"),
                                 Simple("scene", "text"),
                                 Simple("shotDate", "date"),
                                 Simple("shotDay", "text"),
                                 Simple("shotLocation", "text"),
                                 Simple("shotName", "text"),
                                 Simple("shotNumber", "text"),
                                 Simple("shotSize", "text"),
                                 Simple("speakerPlacement", "text"),
                                 Typed("startTimecode", "Timecode", kInternal),
                                 Simple("stretchMode", "text"),
                                 Simple("takeNumber", "integer"),
                                 Simple("tapeName", "text"),
                                 Simple("tempo", "real"),
                                 Simple("timeSignature", "text"),
                                 Simple("trackNumber", "integer"),
                                 Simple("videoAlphaMode", "text", kInternal),
                                 Simple("videoAlphaUnityIsTransparent", "boolean", kInternal),
                                 Simple("videoColorSpace", "text", kInternal),
                                 Simple("videoCompressor", "text", kInternal),
                                 Simple("videoFieldOrder", "text", kInternal),
                                 Simple("videoFrameRate", "text", kInternal),
                                 Typed("videoFrameSize", "Dimensions", kInternal),
                                 Simple("videoModDate", "date", kInternal),
                                 Typed("videoPixelAspectRatio", "Rational", kInternal),
                                 Simple("videoPixelDepth", "text", kInternal),
                             }));
    return schemas;
}

// Builds the named types that the Typed entries above refer to. The transparent comparison
// std::less<> lets FindTypeDefinition search with a string_view without making a string for each
// lookup.
std::map<std::string, std::shared_ptr<const TypeDefinition>, std::less<>> MakeTypes()
{
    namespace ns = xmp::ns;
    // A struct type has fields and an empty primitive type, so PrimitiveOf gives an empty string
    // for a property of that type.
    const auto structure = [](std::string_view inName, std::vector<PropertyDefinition> inFields) {
        return std::make_shared<const TypeDefinition>(TypeDefinition{std::string(inName), {}, std::move(inFields)});
    };
    // An alias is the opposite: a primitive and no fields. "GUID" maps to "uri" and "AgentName" to
    // "text", and values of such a type are handled like that primitive.
    const auto alias = [](std::string_view inName, std::string_view inPrimitive) {
        return std::make_shared<const TypeDefinition>(
            TypeDefinition{std::string(inName), std::string(inPrimitive), {}});
    };
    std::map<std::string, std::shared_ptr<const TypeDefinition>, std::less<>> types;
    // Both lambdas return the same pointer type, which the braced list needs for its type to be
    // deduced. The types are keyed by name, and emplace keeps the first entry if a name were
    // listed twice.
    for (auto type : {
             // The field names have to match those the writing code uses: SetTimecode fills
             // timeValue and timeFormat, SetVideoProperties fills w, h and unit.
             structure("Timecode", {Field(ns::kXMPDM, "timeValue", "text"), Field(ns::kXMPDM, "timeFormat", "text")}),
             structure("Time", {Field(ns::kXMPDM, "value", "integer"), Field(ns::kXMPDM, "scale", "text")}),
             structure("Dimensions", {Field(ns::kDimensions, "w", "real"), Field(ns::kDimensions, "h", "real"),
                                      Field(ns::kDimensions, "unit", "text")}),
             structure("ResourceRef",
                       {Field(ns::kResourceRef, "instanceID", "uri"), Field(ns::kResourceRef, "documentID", "uri"),
                        Field(ns::kResourceRef, "originalDocumentID", "uri"),
                        Field(ns::kResourceRef, "versionID", "text"), Field(ns::kResourceRef, "renditionClass", "text"),
                        Field(ns::kResourceRef, "filePath", "uri")}),
             alias("AgentName", "text"),
             alias("GUID", "uri"),
             alias("MIMEType", "text"),
             alias("Rational", "text"),
             alias("RenditionClass", "text"),
             alias("URL", "uri"),
         })
        types.emplace(type->Name, type);
    return types;
}

} // namespace

// The list is built on the first call and shared by reference from then on. C++ guarantees that
// this initialization runs once even when several threads arrive together.
const SchemaList& CommonSchemaDefinitions()
{
    static const SchemaList schemas = MakeCommonSchemas();
    return schemas;
}

// The search is exact and case-sensitive. Null comes back for an unknown id and also for a
// primitive such as "text", which is not in the table; PrimitiveOf therefore asks IsPrimitiveType
// first.
std::shared_ptr<const TypeDefinition> FindTypeDefinition(std::string_view inTypeId)
{
    static const auto types = MakeTypes();
    const auto found = types.find(inTypeId);
    return found == types.end() ? nullptr : found->second;
}

// True for the nine basic names, compared exactly. An alias such as "URL" is not primitive,
// although it comes down to one.
bool IsPrimitiveType(std::string_view inTypeId)
{
    for (const std::string_view primitive :
         {"text", "uri", "date", "integer", "real", "boolean", "langAlt", "bag", "seq"})
        if (inTypeId == primitive) return true;
    return false;
}

} // namespace kesmetadata

// Tells whether the schemas above mark a property as internal. A property or namespace they do not
// list is not internal. The answer comes from a set built once, so a call costs one key and one
// hash lookup instead of a walk through all the tables.
bool xmp::detail::IsInternalInCommonSchemas(std::string_view inNamespace, std::string_view inName)
{
    // Asked for every property of a packet that a template is applied to.
    static const std::unordered_set<std::string> internal = [] {
        // The line break between namespace and name keeps pairs apart that would read the same
        // when joined: "ab" with "c" and "a" with "bc" give different keys.
        std::unordered_set<std::string> names;
        for (const auto& schema : kesmetadata::CommonSchemaDefinitions())
            for (const auto& property : schema->Properties)
                if (property.Internal) names.insert(schema->Namespace + '\n' + property.Name);
        return names;
    }();
    // The key has to be put together exactly as in the set above. Reserving both lengths and the
    // separator beforehand keeps it to one allocation at most.
    std::string key;
    key.reserve(inNamespace.size() + 1 + inName.size());
    key.append(inNamespace).append(1, '\n').append(inName);
    return internal.contains(key);
}
