/*
 * Checks how metadata packets are parsed, shaped, merged and exported. Most tests work on packets
 * in memory: a template is parsed into the paths it names and those it gives a value, and such
 * sets then decide what is kept, filled in or removed. The cache test goes through one file in the
 * preferences folder, so its steps depend on their order. The last test runs a real export and
 * reads the result back with exiftool.
 */
#include "DialogTestSupport.h"
#include "EquivalentPaths.h"
#include "MetadataBufferProvider.h"
#include "MetadataSupport.h"
#include "SchemaDefinitions.h"
#include "Tov/PathUtils.h"
#include "XMPPaths.h"
#include "kescore/FileSupport.h"
#include "parvel/MetadataDialogs.h"
#include "xmp/XMP.h"
#include "xmp/XMPNamespaces.h"

namespace {

using namespace OrvoUI;
using namespace MetadataTest;
using kesmetadata::Path;

// On a miss the test is marked as failed but goes on with an empty path, so later failures in the
// same test may only follow from this one.
Path PathOf(std::string_view inNamespace, std::string_view inName)
{
    for (const auto& schema : GetSchemaDefinitions())
        for (const auto& property : schema->Properties)
            if (schema->Namespace == inNamespace && property.Name == inName)
                return kesmetadata::MakePropertyPath(*schema, property);
    ADD_FAILURE() << inName;
    return {};
}

// Compares the full description, so a field inside a structure needs both steps, as in
// "xmpDM:startTimecode/xmpDM:timeValue".
bool Has(const PathSet& inSet, std::string_view inDescription)
{
    return std::ranges::any_of(inSet, [&](const Path& inPath) { return inPath.PathDescription == inDescription; });
}

TEST(MetadataPacketsTest, SchemaListsLeaveOutAltTimecodeAndTheDisplayListInternalProperties)
{
    const auto names = [](const kesmetadata::SchemaList& inList) {
        std::set<std::string> found;
        for (const auto& schema : inList)
            for (const auto& property : schema->Properties)
                found.insert(property.Name);
        return found;
    };
    EXPECT_FALSE(names(GetSchemaDefinitions()).contains("altTimecode"));
    EXPECT_TRUE(names(GetSchemaDefinitions()).contains("InstanceID"));
    EXPECT_FALSE(names(GetDisplaySchemaDefinitions()).contains("InstanceID"));
    EXPECT_TRUE(names(GetDisplaySchemaDefinitions()).contains("artist"));
    EXPECT_EQ(MetadataBufferProvider("").GetXMPString(), SerializeEmptyXMP());
    EXPECT_TRUE(Has(GetIdentifierPaths(), "xmpMM:InstanceID") && Has(GetIdentifierPaths(), "xmpMM:DocumentID"));
    EXPECT_TRUE(Has(GetAutomaticPaths(), "xmpDM:startTimecode/xmpDM:timeValue"));
}

TEST(MetadataPacketsTest, ParsingATemplateTellsPresentFromValuedPaths)
{
    PathSet present;
    // Both properties are in the packet, but only artist has a value: present gets both paths,
    // mValuedPaths just the one, and the schema below lists a single property.
    const auto parsed = ParseTemplate(DynamicMediaPacket({{"xmpDM:artist", "Ada"}, {"xmpDM:album", ""}}), present);
    EXPECT_TRUE(Has(present, "xmpDM:artist") && Has(present, "xmpDM:album"));
    EXPECT_TRUE(Has(parsed->mValuedPaths, "xmpDM:artist"));
    EXPECT_FALSE(Has(parsed->mValuedPaths, "xmpDM:album"));
    ASSERT_EQ(parsed->mSchemas.size(), 1u);
    EXPECT_EQ(parsed->mSchemas[0]->Properties.size(), 1u);

    // An empty template gives no values, yet present then holds paths the first packet didn't
    // name, such as a field of startTimecode.
    const auto empty = ParseTemplate("", present);
    EXPECT_TRUE(empty->mValuedPaths.empty());
    EXPECT_TRUE(Has(present, "xmpDM:startTimecode/xmpDM:timeFormat"));
    EXPECT_THROW(ParseTemplate("<x:xmpmeta", present), XMP_Error);
}

TEST(MetadataPacketsTest, ShapingKeepsTheSetFillsWhatIsMissingAndAlwaysDropsHistory)
{
    TXMPMeta meta(kSourcePacket, sizeof kSourcePacket - 1);
    // The source packet has no History, so an empty array is put in first; otherwise the last
    // check could not show a removal.
    meta.SetProperty(xmp::ns::kXMPMM, "History", "", kXMPValueIsArray);
    const PathSet keep{PathOf(xmp::ns::kXMPDM, "artist"), PathOf(xmp::ns::kDC, "subject"),
                       PathOf(xmp::ns::kXMPMM, "History")};
    // artist is in the set and keeps "Ada"; subject is in the set but not in the source, so it is
    // added; album is in the source but not in the set, so it goes.
    AddPlaceholderValues(meta, keep);
    std::string value;
    EXPECT_TRUE(meta.GetProperty(xmp::ns::kXMPDM, "artist", &value, nullptr));
    EXPECT_EQ(value, "Ada");
    EXPECT_TRUE(meta.DoesPropertyExist(xmp::ns::kDC, "subject"));
    EXPECT_FALSE(meta.DoesPropertyExist(xmp::ns::kXMPDM, "album"));
    EXPECT_FALSE(meta.DoesPropertyExist(xmp::ns::kXMPMM, "History"));
}

TEST(MetadataPacketsTest, RemovingTemplateValuesDeletesAStructureOnlyWhenEveryFieldWasValued)
{
    // One packet serves as template and as metadata. With "25Timecode" both fields have values and
    // the whole structure goes; with an empty timeFormat only timeValue goes, and the structure
    // stays for the field left in it.
    for (const bool allValued : {true, false}) {
        const std::string timeFormat = allValued ? "25Timecode" : "";
        const std::string packet =
            R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description rdf:about="" xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/"><xmpDM:startTimecode rdf:parseType="Resource"><xmpDM:timeValue>00:00:01:00</xmpDM:timeValue><xmpDM:timeFormat>)" +
            timeFormat + "</xmpDM:timeFormat></xmpDM:startTimecode></rdf:Description></rdf:RDF></x:xmpmeta>";
        PathSet present;
        const auto parsed = ParseTemplate(packet, present);
        TXMPMeta meta(packet.data(), packet.size());
        RemoveTemplateValuedProperties(meta, *parsed);
        EXPECT_EQ(meta.DoesPropertyExist(xmp::ns::kXMPDM, "startTimecode"), !allValued) << allValued;
        EXPECT_FALSE(meta.DoesStructFieldExist(xmp::ns::kXMPDM, "startTimecode", xmp::ns::kXMPDM, "timeValue"));
    }
}

TEST(MetadataPacketsTest, TheCacheOfEquivalentPathsRoundTripsAndIsMadeAgainWhenDamaged)
{
    const auto cache = Tov::PathUtils::MakeFullPath(kescore::filesupport::Dir::PrefDir(), u"EquivalentXMPPaths.xml");
    EquivalentPathGroups read;
    // Needs a preferences folder without the cache file: a missing file makes the read return
    // false.
    EXPECT_FALSE(ReadEquivalentPaths(read));

    const EquivalentPathGroups groups{{PathOf(xmp::ns::kXMPDM, "artist"), PathOf(xmp::ns::kXMPDM, "composer")}};
    WriteEquivalentPaths(groups);
    ASSERT_TRUE(ReadEquivalentPaths(read));
    EXPECT_EQ(read, groups);
    kesmetadataui::EquivalenceMap map;
    BuildEquivalenceMap(read, map);
    EXPECT_EQ(map.size(), 2u);
    // Two paths of one group become two keys with the same value, and in a map of two, begin and
    // rbegin are those two.
    EXPECT_EQ(map.begin()->second, map.rbegin()->second);

    // A damaged cache still reads as present, and the groups of the process are found again and written over it.
    kescore::filesupport::File::Write(cache, "not a document");
    EquivalentPathGroups damaged;
    EXPECT_TRUE(ReadEquivalentPaths(damaged));
    EXPECT_TRUE(damaged.empty());
    // Called for its side effect of writing the cache again. As a read returns true for a damaged
    // file too, the comparison of the contents below is the real proof.
    GetEquivalentPathSets();
    EquivalentPathGroups rewritten;
    EXPECT_TRUE(ReadEquivalentPaths(rewritten));
    EXPECT_NE(kescore::filesupport::File::Read(cache), "not a document");

    // A cache that can't be written is no reason to stop.
    std::filesystem::remove(kescore::filesupport::ToNativePath(cache));
    {
        // The old file is already removed, so the check after this block shows that the failed
        // write left nothing behind.
        const TestSupport::FileSizeLimit full(4);
        EXPECT_NO_THROW(GetEquivalentPathSets());
    }
    EXPECT_FALSE(kescore::filesupport::File::Exists(cache));
}

using MetadataExportPacketTest = DialogTestSupport::DialogTest;

TEST_F(MetadataExportPacketTest, TheExportedPacketFollowsTheRuleTheTemplateAndTheExportOption)
{
    const auto templ = WriteTemplate(true, u"Credits", DynamicMediaPacket({{"xmpDM:composer", "Clara"}}));
    const auto rule = WriteTemplate(false, u"Names", DynamicMediaPacket({{"xmpDM:artist", ""}}));
    const std::string edited = DynamicMediaPacket({{"xmpDM:artist", "Grace"}});
    struct Case {
        std::uint32_t options;
        std::u16string rule;
        std::u16string templ;
        std::string artist, director, composer;
    };
    // The source has Ada and Orson, the edited packet Grace. Grace replaces Ada, and Orson comes
    // through unless the rule, which names only artist, leaves him out. The template adds Clara;
    // with the source excluded, even the edited Grace is dropped.
    const Case cases[] = {
        {MetadataDialogSettings::kExport_Embed, u"", u"", "Grace", "Orson", ""},
        {MetadataDialogSettings::kExport_Sidecar, rule, u"", "Grace", "", ""},
        {MetadataDialogSettings::kExport_Embed, u"", templ, "Grace", "Orson", "Clara"},
        {MetadataDialogSettings::kExport_Embed | MetadataDialogSettings::kExport_ExcludeSource, u"", templ, "", "",
         "Clara"},
    };
    for (const auto& item : cases) {
        MetadataDialogSettings settings;
        settings.mExportOptions = item.options;
        settings.mPreservationRulePath = item.rule;
        settings.mExportTemplatePath = item.templ;
        const std::string packet = ExportedPacket(kSourcePacket, edited, settings);
        EXPECT_EQ(ExifToolValue(packet, "XMP-xmpDM:Artist"), item.artist);
        EXPECT_EQ(ExifToolValue(packet, "XMP-xmpDM:Director"), item.director);
        EXPECT_EQ(ExifToolValue(packet, "XMP-xmpDM:Composer"), item.composer);
        // The output is a document of its own, and says what it is.
        EXPECT_EQ(packet.find("source-1"), std::string::npos);
        EXPECT_EQ(ExifToolValue(packet, "XMP-dc:Format"), "video/mp4");
    }
    MetadataDialogSettings none;
    EXPECT_EQ(ExportedPacket(kSourcePacket, edited, none), "");
}

} // namespace
