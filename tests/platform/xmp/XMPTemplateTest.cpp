/*
 * Checks how one set of XMP metadata changes another: a template can replace, add, clear or delete
 * properties, and an append fills in what is missing. The tests apply the options under study to a
 * small packet and read the result back through Get(). Two further tests cover aliases, which read
 * and write another property's storage, and the identifiers and dates stamped before a save. The
 * last test chains template and append calls as an export does, relying on the rules the earlier
 * ones pin down.
 */
#include "XMPTestSupport.h"

#include <gtest/gtest.h>

using namespace XMPTest;
namespace ns = xmp::ns;

namespace {

// Holds seven top-level properties, two of which the tests treat as internal: InstanceID and
// startTimecode. The other xmpDM entries, scene and outCue, are ordinary, so being internal goes
// by property, not by namespace. Both structures carry two fields, so a test can change one and
// check the other.
TXMPMeta Working()
{
    TXMPMeta meta;
    meta.SetProperty(ns::kDC, "source", "source value");
    meta.SetProperty(ns::kXMP, "Label", "old label");
    meta.AppendArrayItem(ns::kDC, "subject", kXMPArrayBag, "a");
    meta.SetProperty(ns::kXMPMM, "InstanceID", "xmp.iid:1");
    meta.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue", "00:00:00:01");
    meta.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeFormat", "25Timecode");
    meta.SetProperty(ns::kXMPDM, "scene", "scene 1");
    meta.SetStructField(ns::kXMPDM, "outCue", ns::kXMPDM, "value", "10");
    meta.SetStructField(ns::kXMPDM, "outCue", ns::kXMPDM, "scale", "1/25");
    return meta;
}

} // namespace

TEST(XMPTemplate, IncludeReplaceAddAndClear)
{
    TXMPMeta working = Working();
    TXMPMeta templ;
    templ.SetProperty(ns::kXMP, "Label", "new label");
    templ.SetProperty(ns::kDC, "subject", "", kXMPArrayBag);   // selected, no value
    templ.SetLocalizedText(ns::kDC, "title", "x-default", ""); // selected, no value
    templ.SetProperty(ns::kXMP, "Rating", "5");                // valued, new
    templ.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue", "00:00:10:00");
    // ClearUnnamed removes source, which the template does not mention, while subject stays
    // because naming it is enough. IncludeInternal extends the clearing to InstanceID, which would
    // otherwise survive.
    TXMPMeta::ApplyTemplate(&working, templ,
                            kXMPTemplateIncludeInternal | kXMPTemplateReplaceExisting | kXMPTemplateAddNew |
                                kXMPTemplateClearUnnamed);
    EXPECT_EQ(Get(working, ns::kXMP, "Label"), "new label");
    EXPECT_EQ(Get(working, ns::kDC, "subject[1]"), "a");
    // Selecting is not adding: the working packet has no title, and AddNew adds only what comes
    // with a value, such as Rating.
    EXPECT_FALSE(working.DoesPropertyExist(ns::kDC, "title"));
    EXPECT_EQ(Get(working, ns::kXMP, "Rating"), "5");
    EXPECT_FALSE(working.DoesPropertyExist(ns::kDC, "source"));
    EXPECT_FALSE(working.DoesPropertyExist(ns::kXMPMM, "InstanceID"));
    // Structures merge by field: the template's field replaces, the field it does not name stays.
    EXPECT_EQ(Get(working, ns::kXMPDM, "startTimecode/xmpDM:timeValue"), "00:00:10:00");
    EXPECT_EQ(Get(working, ns::kXMPDM, "startTimecode/xmpDM:timeFormat"), "25Timecode");
}

TEST(XMPTemplate, ReplaceWithDeleteLeavesInternalPropertiesAlone)
{
    TXMPMeta working = Working();
    TXMPMeta templ;
    templ.SetProperty(ns::kXMP, "Label", "");
    templ.SetProperty(ns::kDC, "source", "from template");
    templ.SetProperty(ns::kXMPMM, "InstanceID", "");
    templ.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeFormat", "");
    templ.SetStructField(ns::kXMPDM, "outCue", ns::kXMPDM, "scale", "");
    templ.SetStructField(kOwnNamespace, "Fresh", kOwnNamespace, "field", "not added");
    // Without IncludeInternal the template's entries for InstanceID and startTimecode have no
    // effect. Without AddNew the Fresh structure is not created, and without ClearUnnamed the
    // unmentioned scene stays.
    TXMPMeta::ApplyTemplate(&working, templ, kXMPTemplateReplaceExisting | kXMPTemplateReplaceWithDelete);
    EXPECT_FALSE(working.DoesPropertyExist(ns::kXMP, "Label"));
    EXPECT_EQ(Get(working, ns::kDC, "source"), "from template");
    EXPECT_EQ(Get(working, ns::kXMPMM, "InstanceID"), "xmp.iid:1");
    EXPECT_EQ(Get(working, ns::kXMPDM, "startTimecode/xmpDM:timeFormat"), "25Timecode");
    EXPECT_EQ(Get(working, ns::kXMPDM, "outCue/xmpDM:value"), "10");
    EXPECT_FALSE(working.DoesPropertyExist(ns::kXMPDM, "outCue/xmpDM:scale"));
    EXPECT_FALSE(working.DoesPropertyExist(kOwnNamespace, "Fresh"));
    EXPECT_EQ(Get(working, ns::kXMPDM, "scene"), "scene 1");

    // Clearing without internal properties keeps them; with them, only what the template names stays.
    TXMPMeta cleared = Working();
    // An empty template names nothing, so this clears five of the seven properties. The next call
    // runs on the remaining two and takes them as well.
    TXMPMeta::ApplyTemplate(&cleared, TXMPMeta(), kXMPTemplateClearUnnamed);
    EXPECT_EQ(cleared.CountProperties(), 2u); // the two internal properties
    EXPECT_TRUE(cleared.DoesPropertyExist(ns::kXMPMM, "InstanceID"));
    EXPECT_TRUE(cleared.DoesPropertyExist(ns::kXMPDM, "startTimecode"));
    TXMPMeta::ApplyTemplate(&cleared, TXMPMeta(), kXMPTemplateClearUnnamed | kXMPTemplateIncludeInternal);
    EXPECT_EQ(cleared.CountProperties(), 0u);
    EXPECT_THROW(TXMPMeta::ApplyTemplate(nullptr, templ, 0), XMP_Error);
    EXPECT_THROW(TXMPMeta::ApplyTemplate(&cleared, templ, 0x20), XMP_Error);
}

TEST(XMPTemplate, AppendPropertiesAddsWhatIsMissing)
{
    TXMPMeta source = Working();
    source.AppendArrayItem(ns::kDC, "subject", kXMPArrayBag, "b");
    source.SetLocalizedText(ns::kDC, "title", "x-default", "Title");
    source.SetLocalizedText(ns::kDC, "title", "fr", "Titre");
    source.SetProperty(ns::kXMP, "Label", "source label");
    TXMPMeta destination;
    // The entries set here collide with the source's: existing values, array items and structure
    // fields must win, and only the gaps are filled.
    destination.SetProperty(ns::kXMP, "Label", "kept label");
    destination.AppendArrayItem(ns::kDC, "subject", kXMPArrayBag, "a");
    destination.SetLocalizedText(ns::kDC, "title", "fr", "Mon titre");
    destination.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeFormat", "30Timecode");

    // Copied before the second append, so that both calls start from the same destination.
    TXMPMeta withoutInternal = destination;
    TXMPMeta::AppendProperties(source, &withoutInternal, 0);
    EXPECT_FALSE(withoutInternal.DoesPropertyExist(ns::kXMPMM, "InstanceID"));
    EXPECT_EQ(Get(withoutInternal, ns::kXMPDM, "scene"), "scene 1");

    TXMPMeta::AppendProperties(source, &destination, kXMPAppendAllProperties);
    EXPECT_EQ(Get(destination, ns::kXMP, "Label"), "kept label");
    // The source holds a and b, the destination a: the equal item is not appended again, which
    // gives two items and not three.
    EXPECT_EQ(destination.CountArrayItems(ns::kDC, "subject"), 2u);
    EXPECT_EQ(Get(destination, ns::kDC, "subject[2]"), "b");
    std::string title;
    destination.GetLocalizedText(ns::kDC, "title", "fr", &title);
    EXPECT_EQ(title, "Mon titre");
    EXPECT_EQ(destination.CountArrayItems(ns::kDC, "title"), 2u);
    EXPECT_EQ(Get(destination, ns::kXMPMM, "InstanceID"), "xmp.iid:1");
    EXPECT_EQ(Get(destination, ns::kXMPDM, "startTimecode/xmpDM:timeFormat"), "30Timecode");
    EXPECT_EQ(Get(destination, ns::kXMPDM, "startTimecode/xmpDM:timeValue"), "00:00:00:01");
}

TEST(XMPAliases, AliasesReadAndWriteTheirActualProperty)
{
    // The packet gives the description three times, as photoshop:Caption, tiff:ImageDescription
    // and dc:description; the directly named dc:description must win although it comes last. The
    // title comes only through xmp:Title.
    const std::string packet =
        Wrap("xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/' xmlns:tiff='http://ns.adobe.com/tiff/1.0/' "
             "xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
             "photoshop:Caption='the caption' tiff:Artist='the artist' tiff:Software='the tool'",
             "<tiff:ImageDescription><rdf:Alt><rdf:li xml:lang='x-default'>loses</rdf:li></rdf:Alt>"
             "</tiff:ImageDescription><dc:description><rdf:Alt><rdf:li xml:lang='x-default'>wins</rdf:li></rdf:Alt>"
             "</dc:description><xmp:Title><rdf:Alt><rdf:li xml:lang='x-default'>direct</rdf:li></rdf:Alt></xmp:Title>");
    TXMPMeta meta = Parse(packet);
    EXPECT_EQ(Get(meta, ns::kDC, "description[1]"), "wins");
    EXPECT_EQ(Get(meta, ns::kDC, "creator[1]"), "the artist");
    // tiff:Artist was a plain attribute, yet it must arrive as the first item of an ordered array.
    // The mask drops unrelated option bits, and testing for equality rejects other array kinds
    // that a nonzero check could let through.
    EXPECT_EQ(Options(meta, ns::kDC, "creator") & kXMPArrayAltText, kXMPArraySeq);
    EXPECT_EQ(Get(meta, ns::kXMP, "CreatorTool"), "the tool");
    EXPECT_EQ(Get(meta, ns::kDC, "title[?xml:lang=\"x-default\"]"), "direct");
    EXPECT_EQ(Get(meta, ns::kPDF, "Title"), "direct");
    EXPECT_TRUE(meta.DoesPropertyExist(ns::kTIFF, "Artist"));

    meta.SetProperty(ns::kPhotoshop, "Copyright", "(c) us");
    EXPECT_EQ(Get(meta, ns::kDC, "rights[?xml:lang=\"x-default\"]"), "(c) us");
    meta.SetProperty(ns::kPDF, "Author", "changed artist");
    EXPECT_EQ(Get(meta, ns::kDC, "creator[1]"), "changed artist");
    meta.DeleteProperty(ns::kXMP, "Format");
    meta.SetProperty(ns::kXMP, "Format", "video/mp4");
    EXPECT_EQ(Get(meta, ns::kDC, "format"), "video/mp4");

    // The search strings keep the colon so that they match property names and not a declaration
    // such as xmlns:tiff=. For xmp the full names are needed, because xmp:CreatorTool is a real
    // property and belongs in the output.
    const std::string written = Serialize(meta);
    for (const char* alias : {"photoshop:", "tiff:", "pdf:", "xmp:Title", "xmp:Format"})
        EXPECT_EQ(written.find(alias), std::string::npos) << alias;
}

TEST(XMPDocOps, PrepareForSaveStampsIdentifiersAndDates)
{
    TXMPMeta meta;
    meta.SetProperty(ns::kXMPMM, "DocumentID", "");
    // The DocumentID set above does not survive the first call: an xmp.did: identifier takes its
    // place and is also recorded as OriginalDocumentID.
    TXMPDocOps::PrepareForSave(&meta, "Parvel test");
    const std::string document = Get(meta, ns::kXMPMM, "DocumentID");
    const std::string instance = Get(meta, ns::kXMPMM, "InstanceID");
    EXPECT_TRUE(document.starts_with("xmp.did:")) << document;
    EXPECT_TRUE(instance.starts_with("xmp.iid:")) << instance;
    EXPECT_EQ(Get(meta, ns::kXMPMM, "OriginalDocumentID"), document);
    EXPECT_EQ(Get(meta, ns::kXMP, "CreatorTool"), "Parvel test");
    // Twenty characters fit a UTC time to the second, YYYY-MM-DDThh:mm:ssZ: ten for the date, one
    // T, eight for the time and one Z.
    EXPECT_EQ(Get(meta, ns::kXMP, "MetadataDate").size(), 20u);
    TXMPDocOps::PrepareForSave(&meta, "");
    EXPECT_EQ(Get(meta, ns::kXMPMM, "DocumentID"), document);
    EXPECT_NE(Get(meta, ns::kXMPMM, "InstanceID"), instance);
}

// The recipes that build an export's metadata: restrict the source to a template, keep its automatic properties,
// then fold the user's edits of that preview back into the source.
TEST(XMPTemplate, OutputMetadataRecipes)
{
    // The names matter here, not the values: the call that uses this template neither replaces nor
    // adds, so it just shields these two properties from clearing.
    TXMPMeta placeholder;
    placeholder.SetProperty(ns::kXMPMM, "InstanceID", "");
    placeholder.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue", "");
    TXMPMeta source;
    source.SetLocalizedText(ns::kDC, "title", "x-default", "source title");
    source.SetProperty(ns::kXMP, "Label", "source label");
    source.SetProperty(ns::kXMP, "Nickname", "source nickname");
    source.SetProperty(ns::kXMPMM, "InstanceID", "xmp.iid:source");
    source.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue", "00:00:05:00");
    TXMPMeta templ;
    templ.SetLocalizedText(ns::kDC, "title", "x-default", ""); // selected only
    templ.SetProperty(ns::kXMP, "Nickname", "");               // selected only
    templ.SetProperty(ns::kXMP, "Rating", "3");                // given a value

    TXMPMeta output = source;
    TXMPMeta automatic = source;
    TXMPMeta::ApplyTemplate(&output, templ,
                            kXMPTemplateIncludeInternal | kXMPTemplateReplaceExisting | kXMPTemplateAddNew |
                                kXMPTemplateClearUnnamed);
    TXMPMeta::ApplyTemplate(&automatic, placeholder, kXMPTemplateIncludeInternal | kXMPTemplateClearUnnamed);
    EXPECT_EQ(automatic.CountProperties(), 2u);
    // The two sets do not overlap: output brings title, Nickname and Rating, automatic already
    // holds the two internal properties, so the preview ends with five.
    TXMPMeta::AppendProperties(output, &automatic, kXMPAppendAllProperties);
    EXPECT_EQ(Get(automatic, ns::kDC, "title[1]"), "source title");
    EXPECT_EQ(Get(automatic, ns::kXMP, "Rating"), "3");
    EXPECT_EQ(Get(automatic, ns::kXMPMM, "InstanceID"), "xmp.iid:source");
    EXPECT_FALSE(automatic.DoesPropertyExist(ns::kXMP, "Label"));

    // The user empties the title and edits the nickname in the preview; the template's own value is not merged.
    TXMPMeta edited = Parse(Serialize(automatic));
    edited.SetLocalizedText(ns::kDC, "title", "x-default", "");
    edited.SetProperty(ns::kXMP, "Nickname", "edited nickname");
    // The first pass below has AddNew set, so a Rating left in the preview would be written into
    // the source.
    edited.DeleteProperty(ns::kXMP, "Rating");
    // The first pass carries over values, internal and new ones included, but leaves the emptied
    // title alone.
    TXMPMeta::ApplyTemplate(&source, edited,
                            kXMPTemplateIncludeInternal | kXMPTemplateReplaceExisting | kXMPTemplateAddNew);
    // The second pass performs the deletions. It leaves out IncludeInternal, so an internal
    // property without a value in the preview would not be removed from the source.
    TXMPMeta::ApplyTemplate(&source, edited, kXMPTemplateReplaceExisting | kXMPTemplateReplaceWithDelete);
    EXPECT_FALSE(source.DoesPropertyExist(ns::kDC, "title"));
    EXPECT_EQ(Get(source, ns::kXMP, "Nickname"), "edited nickname");
    EXPECT_EQ(Get(source, ns::kXMP, "Label"), "source label");
    EXPECT_FALSE(source.DoesPropertyExist(ns::kXMP, "Rating"));
    EXPECT_EQ(Get(source, ns::kXMPMM, "InstanceID"), "xmp.iid:source");
}
