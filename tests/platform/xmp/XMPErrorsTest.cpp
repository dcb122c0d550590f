/*
 * Feeds TXMPMeta packets that break a rule somewhere between the XML text and the data model, and
 * checks the error ID that comes back. The cases sit in one table, and a loop parses each into an
 * object that already holds a property, so a refusal can also be shown to leave that property
 * alone. Nested builds packets of a chosen depth, both for the table's extreme case and for the
 * second test, which closes in on the nesting limit from both sides.
 */
#include "XMPTestSupport.h"

#include <gtest/gtest.h>

using namespace XMPTest;

namespace {

// Opens inDepth dc:a elements inside one another, then closes them. rdf:parseType='Resource' makes
// each a structure, so that one can hold the next as a field: a depth of 2 gives a dc:a whose only
// field is another dc:a.
std::string Nested(int inDepth)
{
    std::string body;
    for (int i = 0; i < inDepth; ++i)
        body += "<dc:a rdf:parseType='Resource'>";
    for (int i = 0; i < inDepth; ++i)
        body += "</dc:a>";
    return Wrap("xmlns:dc='http://purl.org/dc/elements/1.1/'", body);
}

} // namespace

// Each packet is refused with XMP_Error, and the object that was asked to parse it keeps what it had.
TEST(XMPErrors, RefusedPacketsRaiseAndChangeNothing)
{
    const std::string dc = "xmlns:dc='http://purl.org/dc/elements/1.1/'";
    struct Case {
        const char* mName;
        std::string mPacket;
        int mID;
    };
    // The ID tells which level refuses: kXMPErrBadXML for the text itself, kXMPErrBadRDF for XML
    // that does not form RDF properties, kXMPErrBadXMP for properties that contradict one another.
    // Some literals are split after a hex escape because a hex digit behind it would join the
    // escape: "\x01b" is one character, not \x01 and b.
    const Case cases[] = {
        {"malformed XML", Wrap(dc, "<dc:source>open"), kXMPErrBadXML},
        {"not XML at all", "just some text", kXMPErrBadXML},
        {"internal entity", "<!DOCTYPE x [<!ENTITY e 'boom'>]>" + Wrap(dc, "<dc:source>&e;</dc:source>"),
         kXMPErrBadXML},
        {"external entity",
         "<!DOCTYPE x [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>" + Wrap(dc, "<dc:source>&e;</dc:source>"),
         kXMPErrBadXML},
        {"plain DOCTYPE", "<!DOCTYPE x>" + Wrap(dc, ""), kXMPErrBadXML},
        {"undeclared entity", Wrap(dc, "<dc:source>&nbsp;</dc:source>"), kXMPErrBadXML},
        {"entity in an attribute", Wrap(dc + " dc:source='&e;'", ""), kXMPErrBadXML},
        {"bad character reference", Wrap(dc, "<dc:source>&#1;</dc:source>"), kXMPErrBadXML},
        {"raw control character",
         Wrap(dc, "<dc:source>a\x01"
                  "b</dc:source>"),
         kXMPErrBadXML},
        {"control character in CDATA",
         Wrap(dc, "<dc:source><![CDATA[a\x02"
                  "b]]></dc:source>"),
         kXMPErrBadXML},
        {"bad UTF-8", Wrap(dc, "<dc:source>\xC3\x28</dc:source>"), kXMPErrBadXML},
        {"deeply nested", Nested(100000), kXMPErrBadXML},
        {"huge", Wrap(dc, "<dc:source>" + std::string(33u << 20, 'a') + "</dc:source>"), kXMPErrTooLarge},
        {"no rdf:RDF", "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>", kXMPErrBadRDF},
        {"undeclared prefix", Wrap("", "<zz:thing>1</zz:thing>"), kXMPErrBadRDF},
        {"prefix used after the element that declared it",
         Wrap("", "<zz:a xmlns:zz='http://example.com/zz/'>1</zz:a><zz:b>2</zz:b>"), kXMPErrBadRDF},
        {"parseType Literal", Wrap(dc, "<dc:source rdf:parseType='Literal'><b>x</b></dc:source>"), kXMPErrBadRDF},
        {"mixed content", Wrap(dc, "<dc:source>text<dc:a>1</dc:a></dc:source>"), kXMPErrBadRDF},
        {"text beside property attributes", Wrap(dc, "<dc:source dc:q='1'>text</dc:source>"), kXMPErrBadRDF},
        {"two node elements", Wrap(dc, "<dc:subject><rdf:Bag/><rdf:Bag/></dc:subject>"), kXMPErrBadRDF},
        {"array item that is no rdf:li", Wrap(dc, "<dc:subject><rdf:Bag><dc:a>1</dc:a></rdf:Bag></dc:subject>"),
         kXMPErrBadRDF},
        {"property without namespace", Wrap("", "<plain>1</plain>"), kXMPErrBadRDF},
        // Names that XML allows nowhere, which the packet could not be written back with.
        {"bad byte in an attribute property's name",
         Wrap(dc + " dc:\xC3"
                   "reator='x'",
              ""),
         kXMPErrBadRDF},
        {"bad byte in a field's name",
         Wrap(dc, "<dc:source><rdf:Description dc:a\x80"
                  "b='1'/></dc:source>"),
         kXMPErrBadRDF},
        {"bad prefix",
         Wrap("xmlns:d\xC3"
              "c='http://purl.org/dc/elements/1.1/'",
              "<d\xC3"
              "c:source>1</d\xC3"
              "c:source>"),
         kXMPErrBadRDF},
        {"name with two colons", Wrap(dc + " dc:a:b='1'", ""), kXMPErrBadRDF},
        {"duplicate property", Wrap(dc, "<dc:source>1</dc:source><dc:source>2</dc:source>"), kXMPErrBadXMP},
        {"different resources",
         "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='a'/>"
         "<rdf:Description rdf:about='b'/></rdf:RDF>",
         kXMPErrBadXMP},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.mName);
        TXMPMeta meta;
        // Set before the parse, so a parser that clears or fills the object before it has accepted
        // the whole packet loses this value and fails the last check of the loop.
        meta.SetProperty(xmp::ns::kDC, "source", "kept");
        try {
            meta.ParseFromBuffer(entry.mPacket.data(), entry.mPacket.size());
            // Does not end the test, so the kept value and the remaining cases are still checked.
            ADD_FAILURE() << "accepted";
        } catch (const XMP_Error& error) {
            EXPECT_EQ(error.GetID(), entry.mID) << error.GetErrMsg();
        }
        EXPECT_EQ(Get(meta, xmp::ns::kDC, "source"), "kept");
    }
}

TEST(XMPErrors, NestingWithinTheLimitIsRead)
{
    // Sixty levels are read and ninety refused, so the limit lies in between. The path looks only
    // three levels down.
    const TXMPMeta meta = Parse(Nested(60));
    EXPECT_TRUE(meta.DoesPropertyExist(xmp::ns::kDC, "a/dc:a/dc:a"));
    EXPECT_THROW(Parse(Nested(90)), XMP_Error);
    EXPECT_THROW(Parse(Nested(300)), XMP_Error);
}
