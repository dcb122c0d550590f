/*
 * Checks the tables that describe the common metadata schemas and the code that uses them to read
 * and write values. Schemas yield paths, a path's namespace and entry name address a property in
 * the metadata object, and values travel along those paths as plain text. The last test applies a
 * list of such changes to a packet through a provider. Helpers look up schemas and paths by name,
 * so the tests use the real tables and not copies of them.
 */
#include "XMPTestSupport.h"
#include "kesmetadata/Provider.h"
#include "kesmetadata/Schema.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace XMPTest;
namespace ns = xmp::ns;
using kesmetadata::Path;

namespace {

// Throws when nothing matches, so a mistyped namespace fails the test at once. The result refers
// to the schema held by the common list, not to a copy.
const kesmetadata::SchemaDefinition& SchemaOf(std::string_view inNamespace)
{
    for (const auto& schema : kesmetadata::CommonSchemaDefinitions())
        if (schema->Namespace == inNamespace) return *schema;
    throw std::runtime_error("no such schema");
}

// Builds the path from the schema's own property entry, so flags such as Internal come from the
// table.
Path PathOf(std::string_view inNamespace, std::string_view inName)
{
    const auto& schema = SchemaOf(inNamespace);
    for (const auto& property : schema.Properties)
        if (property.Name == inName) return kesmetadata::MakePropertyPath(schema, property);
    throw std::runtime_error("no such property");
}

} // namespace

TEST(Metadata, CommonSchemasAndTheirInternalFlags)
{
    const auto& schemas = kesmetadata::CommonSchemaDefinitions();
    std::vector<std::string> namespaces;
    for (const auto& schema : schemas) {
        namespaces.push_back(schema->Namespace);
        EXPECT_FALSE(schema->Prefix.empty());
        for (const auto& property : schema->Properties)
            EXPECT_EQ(property.Namespace, schema->Namespace);
    }
    // Compares the order as well as the content, so moving a schema within the list fails here.
    EXPECT_EQ(namespaces,
              (std::vector<std::string>{std::string(ns::kDC), std::string(ns::kXMP), std::string(ns::kXMPRights),
                                        std::string(ns::kXMPMM), std::string(ns::kXMPDM)}));
    // Each case is put to both the schema table and the toolkit, which keep separate answers that
    // must agree.
    struct Case {
        std::string_view mNamespace;
        const char* mName;
        bool mInternal;
    };
    for (const Case& entry :
         {Case{ns::kXMPMM, "InstanceID", true}, Case{ns::kXMPMM, "DocumentID", true}, Case{ns::kXMPMM, "History", true},
          Case{ns::kXMP, "MetadataDate", true}, Case{ns::kXMPDM, "startTimecode", true},
          Case{ns::kXMPDM, "altTimecode", true}, Case{ns::kDC, "title", false}, Case{ns::kXMPDM, "scene", false},
          Case{ns::kXMPRights, "UsageTerms", false}}) {
        SCOPED_TRACE(entry.mName);
        EXPECT_EQ(PathOf(entry.mNamespace, entry.mName).Internal, entry.mInternal);
        EXPECT_EQ(TXMPMeta::IsInternalProperty(entry.mNamespace, entry.mName), entry.mInternal);
    }
    // The same name in another namespace is not internal, so the name alone does not decide.
    EXPECT_FALSE(TXMPMeta::IsInternalProperty(kOwnNamespace, "InstanceID"));
    const auto timecode = kesmetadata::FindTypeDefinition("Timecode");
    ASSERT_TRUE(timecode);
    EXPECT_EQ(timecode->Fields.size(), 2u);
    EXPECT_EQ(kesmetadata::FindTypeDefinition("GUID")->PrimitiveType, "uri");
    // The array forms are primitive names without a definition of their own, so looking one up
    // gives nothing.
    EXPECT_FALSE(kesmetadata::FindTypeDefinition("bag"));
    EXPECT_TRUE(kesmetadata::IsPrimitiveType("seq"));

    kesmetadata::SchemaList copies(schemas.begin(), schemas.end());
    const kesmetadata::SchemaRange range(copies);
    EXPECT_EQ(std::distance(range.begin(), range.end()), 5);
    // Stepping back from the end requires an iterator that moves both ways; the last schema must
    // match the last namespace in the list above.
    EXPECT_EQ((*std::prev(kesmetadata::SchemaIterator(range.end())))->Namespace, ns::kXMPDM);
}

TEST(Metadata, PathsAddressTheToolkit)
{
    const Path timecode = PathOf(ns::kXMPDM, "startTimecode");
    EXPECT_EQ(timecode.EntryName, "startTimecode");
    EXPECT_EQ(timecode.PathDescription, "xmpDM:startTimecode");
    const auto leaves = kesmetadata::DescendantLeafPaths(timecode);
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(leaves[0].EntryName, "startTimecode/xmpDM:timeValue");
    // The parent's ID is its namespace and entry name joined with nothing between them. The
    // field's own entry name starts with the parent's, then a slash and the prefixed field name.
    EXPECT_EQ(leaves[0].ParentId, timecode.Namespace + timecode.EntryName);
    EXPECT_TRUE(leaves[0].Internal);
    ASSERT_TRUE(kesmetadata::FindDefinition(leaves[1]));
    EXPECT_EQ(kesmetadata::FindDefinition(leaves[1])->Name, "timeFormat");
    // The title has no fields, so it is a leaf itself and has no leaves below it.
    EXPECT_TRUE(kesmetadata::DescendantLeafPaths(PathOf(ns::kDC, "title")).empty());

    const auto all = kesmetadata::LeafPaths(SchemaOf(ns::kXMPDM));
    EXPECT_NE(std::ranges::find(all, leaves[0]), all.end());
    // A structure is represented by its fields, so it must not appear among the leaves itself.
    EXPECT_EQ(std::ranges::find(all, timecode), all.end());
    EXPECT_EQ(kesmetadata::ChildPaths(SchemaOf(ns::kDC)).size(), SchemaOf(ns::kDC).Properties.size());

    // The (Namespace, EntryName) pair of a field path is what the structure-field operations take.
    TXMPMeta meta;
    // Writes through the field's path into an empty object, so the structure has to come into
    // being along with its first field.
    ASSERT_TRUE(kesmetadata::SetValue(meta, leaves[0], "00:00:01:00"));
    std::string value;
    EXPECT_TRUE(meta.GetStructField(timecode.Namespace, timecode.EntryName, ns::kXMPDM, "timeValue", &value, nullptr));
    EXPECT_EQ(value, "00:00:01:00");
    // A structure sorts before its own fields.
    EXPECT_LT(timecode, leaves[0]);
}

TEST(Metadata, ValuesInTheirTextForm)
{
    TXMPMeta meta;
    struct Case {
        Path mPath;
        const char* mWritten;
        const char* mRead;
        XMP_OptionBits mForm;
    };
    // List text is split at semicolons, trimmed and rid of empty parts, so " a; b ;;c " reads back
    // as "a; b; c". A lone ";" leaves an array with no items, which still exists and reads as
    // empty text. The label is no array, so its semicolon is ordinary text and its form is 0.
    const Case cases[] = {
        {PathOf(ns::kDC, "subject"), " a; b ;;c ", "a; b; c", kXMPArrayBag},
        {PathOf(ns::kDC, "creator"), "Ann;Bob", "Ann; Bob", kXMPArraySeq},
        {PathOf(ns::kDC, "type"), ";", "", kXMPArrayBag},
        {PathOf(ns::kDC, "title"), "Заголовок", "Заголовок", kXMPArrayAltText},
        {PathOf(ns::kDC, "rights"), "", "", kXMPArrayAltText},
        {PathOf(ns::kXMP, "Label"), "a; b", "a; b", 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.mPath.PathDescription);
        ASSERT_TRUE(kesmetadata::SetValue(meta, entry.mPath, entry.mWritten));
        // Starts with a marker so that an empty result proves the string was really written.
        std::string read = "unchanged";
        EXPECT_TRUE(kesmetadata::GetValue(meta, entry.mPath, read));
        EXPECT_EQ(read, entry.mRead);
        EXPECT_EQ(Options(meta, entry.mPath.Namespace, entry.mPath.EntryName) & kXMPArrayAltText, entry.mForm);
    }
    std::string untouched = "unchanged";
    // An absent property gives false and leaves the string alone, unlike an empty one, which gives
    // true. A structure as a whole has no text form and is treated the same way.
    EXPECT_FALSE(kesmetadata::GetValue(meta, PathOf(ns::kDC, "source"), untouched));
    meta.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue", "1");
    EXPECT_FALSE(kesmetadata::GetValue(meta, PathOf(ns::kXMPDM, "startTimecode"), untouched));
    EXPECT_EQ(untouched, "unchanged");
    // XML cannot carry this control character, so the write is refused and the earlier label
    // stays.
    EXPECT_FALSE(kesmetadata::SetValue(meta, PathOf(ns::kXMP, "Label"), "bad \x02"));
    EXPECT_EQ(Get(meta, ns::kXMP, "Label"), "a; b");

    // A property no schema knows keeps the array form it has.
    meta.AppendArrayItem(kOwnNamespace, "List", kXMPArraySeq, "x");
    // Put together by hand because no schema can supply it. If the array form were lost, the text
    // would be stored as one value and there would be no second item; if items were added to the
    // old ones, the second would be "y".
    const Path own{false, std::string(kOwnNamespace), "own:List", "List", {}};
    ASSERT_TRUE(kesmetadata::SetValue(meta, own, "y; z"));
    EXPECT_EQ(Get(meta, kOwnNamespace, "List[2]"), "z");
}

namespace {

// Notes the order in which the write hooks run. The middle hook passes the changes on to the base
// class; without that the order would still look right but the packet would not change.
class RecordingProvider : public kesmetadata::BufferProviderImpl
{
public:
    using BufferProviderImpl::BufferProviderImpl;
    void BeginWriteChanges() override { mCalls += "begin "; }
    void DoWriteChanges(const kesmetadata::ChangeList& inChanges) override
    {
        mCalls += "do ";
        BufferProviderImpl::DoWriteChanges(inChanges);
    }
    void EndWriteChanges() override { mCalls += "end"; }
    std::string mCalls;
};

} // namespace

TEST(Metadata, BufferProviderReadsAndWritesItsPacket)
{
    TXMPMeta source;
    source.SetProperty(ns::kDC, "source", "s");
    source.SetProperty(kOwnNamespace, "Loose", "l");
    const std::string packet = Serialize(source);
    RecordingProvider provider(packet.data(), packet.size());
    ASSERT_TRUE(provider.MetaDataAccess());

    // A value sets the property and an empty optional removes it. Properties the list does not
    // name, such as Loose, keep their value.
    provider.WriteChanges({{PathOf(ns::kDC, "title"), "T"}, {PathOf(ns::kDC, "source"), std::nullopt}});
    EXPECT_EQ(provider.mCalls, "begin do end");
    EXPECT_EQ(Get(*provider.MetaDataAccess(), ns::kDC, "title[1]"), "T");
    EXPECT_FALSE(provider.MetaDataAccess()->DoesPropertyExist(ns::kDC, "source"));
    EXPECT_EQ(Get(*provider.MetaDataAccess(), kOwnNamespace, "Loose"), "l");

    // No data at all gives an empty metadata object, not a null one.
    const RecordingProvider empty(nullptr, 0);
    EXPECT_EQ(empty.MetaDataAccess()->CountProperties(), 0u);
    // The packet is parsed in the constructor, so malformed data throws there; 4 is the length of
    // the text.
    EXPECT_THROW(RecordingProvider("<bad", 4), XMP_Error);
}
