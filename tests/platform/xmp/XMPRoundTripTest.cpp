/*
 * Checks that metadata keeps its content on the way to a packet and back. EveryShape builds one
 * object from the various kinds of value, and ExpectEveryShape checks it before and after the
 * trip, under different serializer options too. Further tests read packets in forms other writers
 * use and follow unknown namespaces through a rewrite. The last two start from the same object to
 * edit it and to walk it with TXMPIterator, so a change to EveryShape also changes what they
 * expect.
 */
#include "XMPTestSupport.h"

#include <gtest/gtest.h>

using namespace XMPTest;
namespace ns = xmp::ns;

namespace {

/// An object with every shape of the data model.
TXMPMeta EveryShape()
{
    // Comes first because the paths below use the prefix own, which must be known before it can be
    // resolved.
    TXMPMeta::RegisterNamespace(kOwnNamespace, "own");
    TXMPMeta meta;
    // Holds the characters XML needs escaped, and a carriage return: an XML parser turns a raw one
    // into a line feed, so it survives only as a character reference.
    meta.SetProperty(ns::kXMP, "Label", "A & B <c> \"d\" 'e'\ttab\r\nline");
    // In an attribute, raw tabs and line ends would read back as spaces, so a URI needs these
    // escaped as well.
    meta.SetProperty(ns::kXMP, "BaseURL", "http://example.com/?a=1&b=\"<2>\"\t\r\n", kXMPValueIsURI);
    meta.SetLocalizedText(ns::kDC, "title", "x-default", "Пример — 例");
    meta.SetLocalizedText(ns::kDC, "title", "de-DE", "Beispiel");
    meta.AppendArrayItem(ns::kDC, "creator", kXMPArraySeq, "First Creator");
    meta.AppendArrayItem(ns::kDC, "creator", kXMPArraySeq, "Second Creator");
    meta.AppendArrayItem(ns::kDC, "subject", kXMPArrayBag, "one");
    // An array with no items. Nothing but the option says that it is one, so that has to survive
    // the trip, as it does for the empty structure DerivedFrom below.
    meta.SetProperty(ns::kDC, "type", "", kXMPArrayBag);
    meta.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue", "00:00:01:00");
    meta.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeFormat", "25Timecode");
    meta.SetProperty(ns::kXMPMM, "DerivedFrom", "", kXMPValueIsStruct);
    // Setting the leaf creates the structures Nested and Inner on the way.
    meta.SetProperty(kOwnNamespace, "Nested/own:Inner/own:Leaf", "deep");
    meta.SetProperty(kOwnNamespace, "Empty", "");
    // The creators are added before this because a qualifier can only be set on a node that
    // exists; otherwise SetQualifier throws.
    meta.SetQualifier(ns::kDC, "creator[1]", kOwnNamespace, "role", "director");
    meta.SetQualifier(kOwnNamespace, "Nested", kOwnNamespace, "note", "on a structure");
    meta.AppendArrayItem(kOwnNamespace, "Alternatives", kXMPArrayAlt, "plain alternative");
    // Index 1 creates the array along with its first item, and index 2 is one past the end, which
    // appends. An index further out would be refused as a gap.
    meta.SetProperty(kOwnNamespace, "Records[1]/own:Name", "record one");
    meta.SetProperty(kOwnNamespace, "Records[2]/own:Name", "record two");
    return meta;
}

void ExpectEveryShape(const TXMPMeta& inMeta)
{
    EXPECT_EQ(Get(inMeta, ns::kXMP, "Label"), "A & B <c> \"d\" 'e'\ttab\r\nline");
    EXPECT_EQ(Get(inMeta, ns::kXMP, "BaseURL"), "http://example.com/?a=1&b=\"<2>\"\t\r\n");
    EXPECT_TRUE(Options(inMeta, ns::kXMP, "BaseURL") & kXMPValueIsURI);
    std::string title;
    // There is no French title, so the lookup falls back to x-default.
    ASSERT_TRUE(inMeta.GetLocalizedText(ns::kDC, "title", "fr", &title));
    EXPECT_EQ(title, "Пример — 例");
    // Stored as de-DE and asked for as de-de: languages match whatever their case.
    ASSERT_TRUE(inMeta.GetLocalizedText(ns::kDC, "title", "de-de", &title));
    EXPECT_EQ(title, "Beispiel");
    // The mask keeps just the bits that tell the array form. They are compared for equality
    // because a test for non-zero could not tell one form from another.
    EXPECT_EQ(Options(inMeta, ns::kDC, "title") & kXMPArrayAltText, kXMPArrayAltText);
    EXPECT_EQ(Get(inMeta, ns::kDC, "creator[2]"), "Second Creator");
    EXPECT_EQ(Options(inMeta, ns::kDC, "creator") & kXMPArrayAltText, kXMPArraySeq);
    EXPECT_EQ(Get(inMeta, ns::kDC, "creator[1]/?own:role"), "director");
    EXPECT_EQ(Get(inMeta, ns::kDC, "creator[1]"), "First Creator");
    EXPECT_EQ(Options(inMeta, ns::kDC, "subject") & kXMPArrayAltText, kXMPArrayBag);
    // No items, yet still an array: the empty form must not come back as an empty text.
    EXPECT_EQ(inMeta.CountArrayItems(ns::kDC, "type"), 0u);
    EXPECT_TRUE(Options(inMeta, ns::kDC, "type") & kXMPValueIsArray);
    EXPECT_EQ(Get(inMeta, ns::kXMPDM, "startTimecode/xmpDM:timeFormat"), "25Timecode");
    EXPECT_TRUE(Options(inMeta, ns::kXMPMM, "DerivedFrom") & kXMPValueIsStruct);
    EXPECT_EQ(Get(inMeta, kOwnNamespace, "Nested/own:Inner/own:Leaf"), "deep");
    EXPECT_EQ(Get(inMeta, kOwnNamespace, "Nested/?own:note"), "on a structure");
    EXPECT_TRUE(Options(inMeta, kOwnNamespace, "Nested") & kXMPValueIsStruct);
    EXPECT_EQ(Get(inMeta, kOwnNamespace, "Empty"), "");
    EXPECT_EQ(Options(inMeta, kOwnNamespace, "Alternatives") & kXMPArrayAltText, kXMPArrayAlt);
    EXPECT_EQ(Get(inMeta, kOwnNamespace, "Records[2]/own:Name"), "record two");
}

} // namespace

TEST(XMPRoundTrip, EveryShapeSurvivesSerializeAndParse)
{
    const TXMPMeta meta = EveryShape();
    // Checked before serializing as well, so a failure here points at the setters and one below at
    // the trip.
    ExpectEveryShape(meta);
    const std::string packet = Serialize(meta);
    const TXMPMeta back = Parse(packet);
    ExpectEveryShape(back);
    // Equal text also covers what ExpectEveryShape does not look at, such as the order of the
    // properties.
    EXPECT_EQ(Serialize(back), packet);
    EXPECT_EQ(back.CountProperties(), meta.CountProperties());
}

TEST(XMPRoundTrip, WrapperPaddingAndFormattingOptions)
{
    const TXMPMeta meta = EveryShape();
    const std::string plain = Serialize(meta);
    // The begin attribute holds the UTF-8 byte-order mark. The check for the closing line as the
    // very end shows that nothing is written after the wrapper.
    EXPECT_TRUE(plain.starts_with("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"));
    EXPECT_TRUE(plain.ends_with("<?xpacket end=\"w\"?>"));
    EXPECT_NE(plain.find("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\""), std::string::npos);
    EXPECT_NE(plain.find("xmlns:dc=\"http://purl.org/dc/elements/1.1/\""), std::string::npos);

    const std::string padded = Serialize(meta, 0, 2048);
    // The padding is exact and comes on top of the packet's own length.
    EXPECT_EQ(padded.size(), plain.size() + 2048);
    ExpectEveryShape(Parse(padded));

    const std::string bare = Serialize(meta, kXMPSerializeOmitPacketWrapper);
    EXPECT_TRUE(bare.starts_with("<x:xmpmeta"));
    ExpectEveryShape(Parse(bare));
    EXPECT_TRUE(Serialize(meta, kXMPSerializeReadOnlyPacket).ends_with("<?xpacket end=\"r\"?>"));
    EXPECT_THROW(meta.SerializeToBuffer(nullptr), XMP_Error);
    std::string out;
    // Padding belongs inside the packet wrapper, so asking for 100 bytes of it without a wrapper
    // is refused.
    EXPECT_THROW(meta.SerializeToBuffer(&out, kXMPSerializeOmitPacketWrapper, 100), XMP_Error);

    std::string custom;
    // The last three arguments are the line end, one step of indent and the base indent. rdf:RDF
    // lies one level inside x:xmpmeta, so a base of 2 gives it three tabs.
    meta.SerializeToBuffer(&custom, 0, 0, "\r\n", "\t", 2);
    EXPECT_NE(custom.find("\r\n\t\t\t<rdf:RDF"), std::string::npos);
    ExpectEveryShape(Parse(custom));
}

TEST(XMPRoundTrip, EmptyObjectAndEmptyPacket)
{
    const TXMPMeta empty;
    const std::string packet = Serialize(empty);
    EXPECT_EQ(Parse(packet).CountProperties(), 0u);
    // No text, or white space alone, reads as an object without properties and is not an error.
    EXPECT_EQ(Parse("").CountProperties(), 0u);
    EXPECT_EQ(Parse(" \n").CountProperties(), 0u);
    EXPECT_EQ(Serialize(Parse(packet)), packet);
}

// Other writers use every form RDF/XML allows; each row reads one of them.
TEST(XMPRoundTrip, ReadsEveryRDFForm)
{
    struct Case {
        const char* mName;
        std::string mPacket;
        std::string_view mNamespace;
        const char* mPath;
        const char* mValue;
    };
    // Some rows check more than the form. In the language alternative x-default stands second in
    // the packet, yet it is read as title[1], because the default is moved to the front. In the
    // CDATA row &#x41; gives A, &#66; gives B, and the section adds <&> untouched, hence AB<&>.
    // Three spaces as the whole value are kept. The UTF-16 row has no packet here; the empty text
    // tells the loop to build one.
    const Case cases[] = {
        {"attribute form", Wrap("xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:Label='attr &amp; value'", ""), ns::kXMP,
         "Label", "attr & value"},
        {"any prefix", Wrap("xmlns:zz='http://purl.org/dc/elements/1.1/'", "<zz:source>from zz</zz:source>"), ns::kDC,
         "source", "from zz"},
        {"default namespace", Wrap("", "<source xmlns='http://purl.org/dc/elements/1.1/'>default ns</source>"), ns::kDC,
         "source", "default ns"},
        {"resource URI", Wrap("xmlns:xmp='http://ns.adobe.com/xap/1.0/'", "<xmp:BaseURL rdf:resource='http://a/b'/>"),
         ns::kXMP, "BaseURL", "http://a/b"},
        {"parseType Resource",
         Wrap("xmlns:xmpDM='http://ns.adobe.com/xmp/1.0/DynamicMedia/'",
              "<xmpDM:startTimecode rdf:parseType='Resource'><xmpDM:timeValue>00:01</xmpDM:timeValue>"
              "</xmpDM:startTimecode>"),
         ns::kXMPDM, "startTimecode/xmpDM:timeValue", "00:01"},
        {"nested Description",
         Wrap(
             "xmlns:xmpDM='http://ns.adobe.com/xmp/1.0/DynamicMedia/'",
             "<xmpDM:startTimecode><rdf:Description xmpDM:timeFormat='30Timecode'><xmpDM:timeValue>02</xmpDM:timeValue>"
             "</rdf:Description></xmpDM:startTimecode>"),
         ns::kXMPDM, "startTimecode/xmpDM:timeFormat", "30Timecode"},
        {"structure as attributes",
         Wrap("xmlns:xmpDM='http://ns.adobe.com/xmp/1.0/DynamicMedia/'",
              "<xmpDM:duration xmpDM:value='1200' xmpDM:scale='1/25'/>"),
         ns::kXMPDM, "duration/xmpDM:scale", "1/25"},
        {"rdf:value with qualifier",
         Wrap("xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:q='http://example.com/q/'",
              "<dc:creator><rdf:Seq><rdf:li rdf:parseType='Resource'><rdf:value>Ann</rdf:value><q:role>cut</q:role>"
              "</rdf:li></rdf:Seq></dc:creator>"),
         ns::kDC, "creator[1]/?q:role", "cut"},
        {"rdf:value is the value",
         Wrap("xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:q='http://example.com/q/'",
              "<dc:creator><rdf:Seq><rdf:li><rdf:Description q:role='cut'><rdf:value>Ann</rdf:value>"
              "</rdf:Description></rdf:li></rdf:Seq></dc:creator>"),
         ns::kDC, "creator[1]", "Ann"},
        {"language alternative",
         Wrap("xmlns:dc='http://purl.org/dc/elements/1.1/'",
              "<dc:title><rdf:Alt><rdf:li xml:lang='en'>Hello</rdf:li><rdf:li xml:lang='x-default'>Default</rdf:li>"
              "</rdf:Alt></dc:title>"),
         ns::kDC, "title[1]", "Default"},
        {"CDATA and character references",
         Wrap("xmlns:dc='http://purl.org/dc/elements/1.1/'", "<dc:source>&#x41;&#66;<![CDATA[<&>]]></dc:source>"),
         ns::kDC, "source", "AB<&>"},
        {"two descriptions",
         "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
         "xmlns:dc='http://purl.org/dc/elements/1.1/' dc:source='one'/><rdf:Description rdf:about='' "
         "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:Label='two'/></rdf:RDF>",
         ns::kXMP, "Label", "two"},
        {"white space only value", Wrap("xmlns:dc='http://purl.org/dc/elements/1.1/'", "<dc:source>   </dc:source>"),
         ns::kDC, "source", "   "},
        {"UTF-16 with byte-order mark", "", ns::kDC, "source", "sixteen"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.mName);
        std::string packet = entry.mPacket;
        if (packet.empty()) {
            const std::string utf8 =
                "\xEF\xBB\xBF" + Wrap("xmlns:dc='http://purl.org/dc/elements/1.1/'", "<dc:source>sixteen</dc:source>");
            // FF FE is the byte-order mark for little-endian UTF-16.
            packet = "\xFF\xFE";
            // Starts at 3 to skip the three bytes of the UTF-8 mark. Each byte is then followed by
            // a zero, so s (73) becomes 73 00; this is right for ASCII only, so the text must stay
            // within it.
            for (std::size_t i = 3; i < utf8.size(); ++i)
                packet += std::string{utf8[i], '\0'};
        }
        const TXMPMeta meta = Parse(packet);
        EXPECT_EQ(Get(meta, entry.mNamespace, entry.mPath), entry.mValue);
        // Whatever form it came in, what we write reads back the same.
        EXPECT_EQ(Get(Parse(Serialize(meta)), entry.mNamespace, entry.mPath), entry.mValue);
    }
}

TEST(XMPRoundTrip, UnknownNamespacesKeepTheirPropertiesAndPrefixes)
{
    const std::string packet =
        Wrap("xmlns:mine='http://example.com/unknown-ns/' xmlns:dc='http://purl.org/dc/elements/1.1/'",
             "<mine:Thing rdf:parseType='Resource'><mine:Part>p</mine:Part></mine:Thing>"
             "<mine:List><rdf:Bag><rdf:li>a</rdf:li><rdf:li>b</rdf:li></rdf:Bag></mine:List>"
             "<dc:source>s</dc:source>");
    // The namespace is not registered by the test. Reading the packet makes the prefix known,
    // which is why the path Thing/mine:Part can be used below.
    const std::string written = Serialize(Parse(packet));
    EXPECT_NE(written.find("xmlns:mine=\"http://example.com/unknown-ns/\""), std::string::npos);
    const TXMPMeta back = Parse(written);
    EXPECT_EQ(Get(back, "http://example.com/unknown-ns/", "Thing/mine:Part"), "p");
    EXPECT_EQ(Get(back, "http://example.com/unknown-ns/", "List[2]"), "b");

    // A prefix that another namespace took already is varied, never shared.
    const std::string clash = Wrap("xmlns:dc='http://example.com/not-dublin-core/'", "<dc:thing>x</dc:thing>");
    const std::string rewritten = Serialize(Parse(clash));
    // The property must be found under the URI it was declared with and not under the Dublin Core
    // namespace that owns dc. Had the writer kept dc for both, the two could not be told apart.
    const TXMPMeta reread = Parse(rewritten);
    EXPECT_EQ(Get(reread, "http://example.com/not-dublin-core/", "thing"), "x");
    EXPECT_FALSE(reread.DoesPropertyExist(ns::kDC, "thing"));
}

TEST(XMPRoundTrip, PropertyOperations)
{
    TXMPMeta meta = EveryShape();
    EXPECT_TRUE(meta.DoesStructFieldExist(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue"));
    std::string value;
    XMP_OptionBits options = 0;
    EXPECT_TRUE(meta.GetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue", &value, &options));
    EXPECT_EQ(value, "00:00:01:00");
    meta.DeleteStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue");
    EXPECT_FALSE(meta.DoesStructFieldExist(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue"));
    // Removing one field leaves the structure in place.
    EXPECT_TRUE(meta.DoesPropertyExist(ns::kXMPDM, "startTimecode"));
    meta.DeleteProperty(ns::kXMPDM, "startTimecode");
    // The second call finds nothing to delete, and that is not an error.
    meta.DeleteProperty(ns::kXMPDM, "startTimecode");
    EXPECT_FALSE(meta.DoesPropertyExist(ns::kXMPDM, "startTimecode"));
    meta.DeleteProperty(ns::kDC, "creator[1]/?own:role");
    // The role was this item's only qualifier, so the flag must go with it.
    EXPECT_FALSE(Options(meta, ns::kDC, "creator[1]") & kXMPHasQualifiers);
    EXPECT_EQ(Get(meta, ns::kDC, "creator[last()]"), "Second Creator");
    // With two creators, index 3 is one past the end, so this appends.
    meta.SetProperty(ns::kDC, "creator[3]", "Third");
    EXPECT_EQ(meta.CountArrayItems(ns::kDC, "creator"), 3u);

    // Refused operations change nothing.
    const std::string before = Serialize(meta);
    // There are three creators now; index 9 would leave items 4 to 8 undefined.
    EXPECT_THROW(meta.SetProperty(ns::kDC, "creator[9]", "gap"), XMP_Error);
    EXPECT_THROW(meta.SetProperty(ns::kDC, "creator", "not an array"), XMP_Error);
    EXPECT_THROW(meta.SetProperty(ns::kDC, "source", "bad \x01 control"), XMP_Error);
    EXPECT_THROW(meta.SetProperty(ns::kDC, "source", "bad \xC3 UTF-8"), XMP_Error);
    // A structure holds fields, so it cannot be given a text at the same time.
    EXPECT_THROW(meta.SetProperty(ns::kDC, "source", "x", kXMPValueIsStruct), XMP_Error);
    EXPECT_THROW(meta.SetProperty("", "source", "x"), XMP_Error);
    EXPECT_THROW(meta.SetProperty(ns::kDC, "bad name", "x"), XMP_Error);
    // The prefix in the path must belong to the namespace passed beside it, and xmp does not
    // belong to Dublin Core.
    EXPECT_THROW(meta.SetProperty(ns::kDC, "xmp:source", "wrong prefix"), XMP_Error);
    EXPECT_THROW(meta.SetProperty(ns::kDC, "title/nope:field", "x"), XMP_Error);
    EXPECT_THROW(meta.CountArrayItems(ns::kXMP, "Label"), XMP_Error);
    EXPECT_THROW(meta.SetQualifier(ns::kDC, "missing", ns::kDC, "q", "x"), XMP_Error);
    EXPECT_EQ(Serialize(meta), before);
    // Asking whether a path exists does not throw when the path does not fit: Label is a simple
    // text, so it has neither items nor fields, and the answer is false.
    EXPECT_FALSE(meta.DoesPropertyExist(ns::kXMP, "Label[1]"));
    EXPECT_FALSE(meta.DoesPropertyExist(ns::kXMP, "Label/xmp:field"));
}

TEST(XMPRoundTrip, IteratorWalksEveryNode)
{
    const TXMPMeta meta = EveryShape();
    // Given only a namespace, the iterator walks the properties of that namespace and leaves out
    // the others in the object.
    TXMPIterator all(meta, ns::kDC);
    std::vector<std::string> paths;
    std::string schema, path;
    while (all.Next(&schema, &path, nullptr, nullptr)) {
        EXPECT_EQ(schema, ns::kDC);
        paths.push_back(path);
    }
    // A node comes before what it holds, and an item's qualifiers come before the next item.
    // Properties keep the order in which EveryShape set them, and the empty array dc:type gives
    // one entry, its own.
    const std::vector<std::string> expected = {
        "dc:title",      "dc:title[1]",   "dc:title[1]/?xml:lang",   "dc:title[2]",   "dc:title[2]/?xml:lang",
        "dc:creator",    "dc:creator[1]", "dc:creator[1]/?own:role", "dc:creator[2]", "dc:subject",
        "dc:subject[1]", "dc:type"};
    EXPECT_EQ(paths, expected);

    // Starts at Nested instead of a whole namespace. Nested and Inner are no leaves, and the note
    // on Nested is a qualifier, so Leaf is the one node left and the second call to Next returns
    // false.
    TXMPIterator leaves(meta, kOwnNamespace, "Nested", kXMPIterJustLeafNodes | kXMPIterOmitQualifiers);
    std::string value;
    ASSERT_TRUE(leaves.Next(nullptr, &path, &value, nullptr));
    EXPECT_EQ(path, "own:Nested/own:Inner/own:Leaf");
    EXPECT_EQ(value, "deep");
    EXPECT_FALSE(leaves.Next(nullptr, &path, &value, nullptr));
}
