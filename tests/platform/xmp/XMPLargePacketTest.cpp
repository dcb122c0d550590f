// Packets with many properties, fields and qualifiers side by side, where names are found through an index.

#include "XMPTestSupport.h"

#include <gtest/gtest.h>

using namespace XMPTest;

namespace {

// The tests name members up to e39, so this must be at least 40. It must also be even, because the
// array counts below rely on exact halves.
constexpr int kCount = 40;

// Repeats the pattern with the numbers from 0 to inCount - 1. Each number is passed three times,
// so a pattern may hold up to three %d; printf ignores arguments left over, as with the two in "
// own:a%d='a%d'". An item longer than 95 characters would be cut off.
std::string Numbered(const char* inPattern, int inCount)
{
    std::string text;
    for (int i = 0; i < inCount; ++i) {
        char item[96];
        std::snprintf(item, sizeof item, inPattern, i, i, i);
        text += item;
    }
    return text;
}

/// kCount properties as attributes, kCount as elements, and one property with kCount qualifiers, with extra text.
std::string Packet(const std::string& inExtraAttributes = "", const std::string& inExtraQualifiers = "",
                   const std::string& inExtraElements = "")
{
    // own:q is a structure with an rdf:value, which turns its other fields into qualifiers of that
    // value; xml:lang on the rdf:value becomes one too. Each extra text lands behind the numbered
    // names of its kind, so a repeated name comes last, when its siblings have been read.
    return Wrap("xmlns:own='" + std::string(kOwnNamespace) + "'" + Numbered(" own:a%d='a%d'", kCount) +
                    inExtraAttributes,
                Numbered("<own:e%d>e%d</own:e%d>", kCount) + inExtraElements +
                    "<own:q rdf:parseType='Resource'><rdf:value xml:lang='en'>v</rdf:value>" +
                    Numbered("<own:q%d>q%d</own:q%d>", kCount) + inExtraQualifiers + "</own:q>");
}

} // namespace

TEST(XMPLargePackets, ManySiblingsAreReadWrittenAndRefusedByName)
{
    const TXMPMeta meta = Parse(Packet());
    EXPECT_EQ(Get(meta, kOwnNamespace, "a37"), "a37");
    EXPECT_EQ(Get(meta, kOwnNamespace, "e21"), "e21");
    EXPECT_EQ(Get(meta, kOwnNamespace, "q/?own:q33"), "q33");
    EXPECT_EQ(Get(meta, kOwnNamespace, "q/?xml:lang"), "en");
    const std::string written = Serialize(meta);
    // Writing, reading and writing again must give the same text, which also fixes the order of
    // the many names.
    EXPECT_EQ(Serialize(Parse(written)), written);
    // The language stays an attribute of the value, written once, however many qualifiers follow it.
    EXPECT_EQ(written.find("xml:lang"), written.rfind("xml:lang"));

    struct Case {
        const char* mName;
        std::string mPacket;
        int mID;
    };
    // The same mistake has two IDs: a repeated property is kXMPErrBadXMP, a repeated qualifier
    // kXMPErrBadRDF. The first case also shows that attributes and elements share one set of
    // names.
    const Case refused[] = {
        {"an element repeats an attribute", Packet("", "", "<own:a25>again</own:a25>"), kXMPErrBadXMP},
        {"an element repeats an element", Packet("", "", "<own:e30>again</own:e30>"), kXMPErrBadXMP},
        {"a qualifier repeats", Packet("", "<own:q12>again</own:q12>"), kXMPErrBadRDF},
    };
    for (const auto& entry : refused) {
        SCOPED_TRACE(entry.mName);
        try {
            Parse(entry.mPacket);
            ADD_FAILURE() << "accepted";
        } catch (const XMP_Error& error) {
            EXPECT_EQ(error.GetID(), entry.mID) << error.GetErrMsg();
        }
    }
}

TEST(XMPLargePackets, NamesAreFoundAfterEditsAndMerges)
{
    TXMPMeta meta = Parse(Packet());
    meta.DeleteProperty(kOwnNamespace, "a30");
    meta.DeleteProperty(kOwnNamespace, "q/?own:q7");
    EXPECT_FALSE(meta.DoesPropertyExist(kOwnNamespace, "a30"));
    EXPECT_FALSE(meta.DoesPropertyExist(kOwnNamespace, "q/?own:q7"));
    // a31 and q8 stood right behind the removed names, so they show that a lookup still finds what
    // moved up.
    EXPECT_EQ(Get(meta, kOwnNamespace, "a31"), "a31");
    EXPECT_EQ(Get(meta, kOwnNamespace, "q/?own:q8"), "q8");
    meta.SetProperty(kOwnNamespace, "a30", "back");
    EXPECT_EQ(Get(meta, kOwnNamespace, "a30"), "back");

    // A template that replaces one property, deletes two and adds one, among many it leaves alone.
    TXMPMeta templ;
    templ.SetProperty(kOwnNamespace, "a5", "new");
    // Together with kXMPTemplateReplaceWithDelete, an empty value in the template deletes the
    // property of that name instead of emptying it.
    templ.SetProperty(kOwnNamespace, "a6", "");
    templ.SetProperty(kOwnNamespace, "e39", "");
    templ.SetProperty(kOwnNamespace, "added", "1");
    TXMPMeta::ApplyTemplate(&meta, templ,
                            kXMPTemplateReplaceExisting | kXMPTemplateReplaceWithDelete | kXMPTemplateAddNew);
    EXPECT_EQ(Get(meta, kOwnNamespace, "a5"), "new");
    EXPECT_FALSE(meta.DoesPropertyExist(kOwnNamespace, "a6"));
    EXPECT_FALSE(meta.DoesPropertyExist(kOwnNamespace, "e39"));
    EXPECT_EQ(Get(meta, kOwnNamespace, "added"), "1");
    EXPECT_EQ(Get(meta, kOwnNamespace, "a7"), "a7");
    EXPECT_EQ(Get(meta, kOwnNamespace, "e38"), "e38");
    // Counts top-level properties, so the qualifiers of own:q do not add to it: 40 attributes, 40
    // elements and own:q make 81, less a6 and e39, plus added, which gives 80. a30 was deleted but
    // set again, so it still counts.
    EXPECT_EQ(meta.CountProperties(), std::size_t(2 * kCount + 1 - 2 + 1));

    // Appending long arrays adds each value the destination lacks once.
    TXMPMeta source, destination;
    for (int i = 0; i < kCount; ++i) {
        // The source holds 0 to 19 twice over, the destination the 20 even numbers from 0 to 38.
        // Only the ten odd numbers from 1 to 19 are new, and each must go in once although the
        // source repeats it: 20 + 10 = 30.
        source.AppendArrayItem(kOwnNamespace, "list", kXMPArrayBag, std::to_string(i % (kCount / 2)));
        if (i % 2 == 0) destination.AppendArrayItem(kOwnNamespace, "list", kXMPArrayBag, std::to_string(i));
    }
    TXMPMeta::AppendProperties(source, &destination, kXMPAppendAllProperties);
    // The destination held the even numbers below kCount; the odd ones below kCount / 2 are added.
    EXPECT_EQ(destination.CountArrayItems(kOwnNamespace, "list"), std::size_t(kCount / 2 + kCount / 4));
}

TEST(XMPLargePackets, ANamespaceDeclaredInsideAnElementEndsWithIt)
{
    const std::string other = "http://example.com/parvel-test/other/";
    // The inner declaration sits on own:x itself and already applies to that element's own name.
    // Once it is closed, own means the outer namespace again, so own:y belongs there.
    const TXMPMeta meta = Parse(Wrap("xmlns:own='" + std::string(kOwnNamespace) + "'",
                                     "<own:x xmlns:own='" + other + "'>inner</own:x><own:y>outer</own:y>"));
    EXPECT_EQ(Get(meta, other, "x"), "inner");
    EXPECT_EQ(Get(meta, kOwnNamespace, "y"), "outer");
    EXPECT_FALSE(meta.DoesPropertyExist(kOwnNamespace, "x"));
}
