// Writes the data model as RDF/XML: one rdf:Description, structures as rdf:parseType="Resource", qualifiers other
// than xml:lang through rdf:value.

#include "TextTable.h"
#include "XMPNode.h"

#include <algorithm>
#include <deque>

namespace xmp::detail {

namespace {

constexpr std::string_view kPacketID = "W5M0MpCehiHzreSzNTczkc9d";

/// The prefix of each namespace of the packet, in the order the namespaces first appear.
class Namespaces
{
public:
    using Entry = TextTable<std::string>::Entry;

    // Visits a node, then its children, then its qualifiers, which fixes the order of the
    // declarations. The xml and rdf namespaces are left out: xml needs no declaration and rdf is
    // declared on the rdf:RDF element.
    void Collect(const Node& inNode)
    {
        if (!inNode.mNamespace.empty() && inNode.mNamespace != xmp::ns::kXML && inNode.mNamespace != xmp::ns::kRDF)
            Add(inNode.mNamespace);
        for (const auto& child : inNode.mChildren)
            Collect(*child);
        for (const auto& qualifier : inNode.mQualifiers)
            Collect(*qualifier);
    }

    /// The entry of the namespace, added (with an empty prefix) when it is new.
    Entry& Add(std::string_view inURI) { return mPrefixes.At(mPrefixes.Insert(inURI).first); }

    // A deque keeps its elements in place when others are added at its end, so a pointer such as
    // Writer's mLast stays valid.
    std::deque<Entry>& Entries() { return mPrefixes.Entries(); }

private:
    TextTable<std::string> mPrefixes;
};

class Writer
{
public:
    /// inPrefixes: the prefix of each namespace of the packet, asked of the registry once.
    Writer(std::string& outText, Namespaces& inPrefixes, std::string_view inNewline, std::string_view inIndent,
           std::int32_t inBaseIndent)
        : mText(outText), mPrefixes(inPrefixes), mNewline(inNewline), mIndent(inIndent), mBase(inBaseIndent)
    {
    }

    const std::string& Prefix(std::string_view inURI)
    {
        // Neighbours mostly share their namespace.
        if (mLast && mLast->mKey == inURI) return mLast->mValue;
        Namespaces::Entry& found = mPrefixes.Add(inURI);
        // An empty prefix means the namespace was not collected beforehand, as with a property in
        // the rdf namespace; it is asked for on first use.
        if (found.mValue.empty()) found.mValue = PrefixFor(inURI);
        mLast = &found;
        return found.mValue;
    }

    // inText goes out as it is, so it must be finished markup; values go through Text or
    // Attribute.
    void Line(int inLevel, std::string_view inText)
    {
        Indent(inLevel);
        mText += inText;
        mText += mNewline;
    }

    void Indent(int inLevel)
    {
        for (int i = 0; i < mBase + inLevel; ++i)
            mText += mIndent;
    }

    void Text(std::string_view inValue) { Escaped(inValue, false); }

    void Attribute(std::string_view inName, std::string_view inValue)
    {
        mText += ' ';
        mText += inName;
        mText += "=\"";
        Escaped(inValue, true);
        mText += '"';
    }

    // An attribute value also escapes its quote and the white space that a parser would fold into spaces.
    void Escaped(std::string_view inValue, bool inAttribute)
    {
        for (const char c : inValue) {
            const char* entity = nullptr;
            switch (c) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            // XML parsers turn a raw carriage return into a line feed, so it is escaped in text as
            // well.
            case '\r': entity = "&#xD;"; break;
            // Escaped in text because the sequence ]]> must not appear there.
            case '>': entity = inAttribute ? nullptr : "&gt;"; break;
            case '"': entity = inAttribute ? "&quot;" : nullptr; break;
            case '\t': entity = inAttribute ? "&#x9;" : nullptr; break;
            case '\n': entity = inAttribute ? "&#xA;" : nullptr; break;
            default: break;
            }
            if (entity)
                mText += entity;
            else
                mText += c;
        }
    }

    // Without qualifiers other than xml:lang, Value writes the whole element. Otherwise an outer
    // element holds the value as rdf:value, followed by each other qualifier as a property of its
    // own, which may have qualifiers in turn.
    void Property(const Node& inNode, int inLevel, bool inIsItem)
    {
        const std::string tag = inIsItem ? "rdf:li" : Prefix(inNode.mNamespace) + ":" + inNode.mName;
        const std::string* const language = inNode.Language();
        // The language counts as one: with xml:lang alone 1 > 1 is false and the short form does,
        // with a second qualifier 2 > 1 asks for the long one.
        const bool hasOtherQualifiers = inNode.mQualifiers.size() > (language ? 1u : 0u);
        if (!hasOtherQualifiers) {
            Value(tag, inNode, language, inLevel);
            return;
        }
        Indent(inLevel);
        mText += '<' + tag;
        if (language) Attribute("xml:lang", *language);
        mText += " rdf:parseType=\"Resource\">";
        mText += mNewline;
        Value("rdf:value", inNode, nullptr, inLevel + 1);
        // language points into the xml:lang qualifier itself, so comparing addresses skips exactly
        // that one, which is already an attribute of the outer element.
        for (const auto& qualifier : inNode.mQualifiers)
            if (&qualifier->mValue != language) Property(*qualifier, inLevel + 1, false);
        Line(inLevel, "</" + tag + ">");
    }

private:
    /// The element of a value without its qualifiers, but for xml:lang.
    void Value(const std::string& inTag, const Node& inNode, const std::string* inLanguage, int inLevel)
    {
        Indent(inLevel);
        mText += '<' + inTag;
        if (inLanguage) Attribute("xml:lang", *inLanguage);
        if (inNode.IsSimple()) {
            // Tested before the empty case, so an empty URI is still written as rdf:resource and
            // keeps its kind.
            if (inNode.mOptions & kXMPValueIsURI) {
                Attribute("rdf:resource", inNode.mValue);
                mText += "/>";
            } else if (inNode.mValue.empty()) {
                mText += "/>";
            } else {
                mText += '>';
                Text(inNode.mValue);
                mText += "</" + inTag + '>';
            }
            mText += mNewline;
            return;
        }
        if (inNode.IsStruct()) {
            mText += " rdf:parseType=\"Resource\"";
            // The parseType attribute stays even without fields; otherwise the element would read
            // as an empty text.
            if (inNode.mChildren.empty()) {
                mText += "/>";
                mText += mNewline;
                return;
            }
            mText += '>';
            mText += mNewline;
            for (const auto& field : inNode.mChildren)
                Property(*field, inLevel + 1, false);
            Line(inLevel, "</" + inTag + ">");
            return;
        }
        // The alternative bit is tested first, so an array that also has the ordered bit becomes
        // rdf:Alt.
        const char* const kind = (inNode.mOptions & kXMPArrayIsAlternate) ? "rdf:Alt"
                                 : (inNode.mOptions & kXMPArrayIsOrdered) ? "rdf:Seq"
                                                                          : "rdf:Bag";
        mText += '>';
        mText += mNewline;
        // An empty array still writes its container, as that alone carries the form of the array.
        if (inNode.mChildren.empty()) {
            Line(inLevel + 1, std::string("<") + kind + "/>");
        } else {
            Line(inLevel + 1, std::string("<") + kind + ">");
            for (const auto& item : inNode.mChildren)
                Property(*item, inLevel + 2, true);
            Line(inLevel + 1, std::string("</") + kind + ">");
        }
        Line(inLevel, "</" + inTag + ">");
    }

    std::string& mText;
    Namespaces& mPrefixes;
    const Namespaces::Entry* mLast = nullptr;
    std::string_view mNewline;
    std::string_view mIndent;
    std::int32_t mBase;
};

} // namespace

// Appends to outPacket without clearing it. Namespaces are collected in a pass of their own,
// because rdf:Description declares them before the first property is written.
void SerializeRDF(const Node& inRoot, XMP_OptionBits inOptions, std::uint32_t inPadding, std::string_view inNewline,
                  std::string_view inIndent, std::int32_t inBaseIndent, std::string& outPacket)
{
    const bool wrapper = !(inOptions & kXMPSerializeOmitPacketWrapper);
    Namespaces namespaces;
    namespaces.Collect(inRoot);
    for (auto& entry : namespaces.Entries())
        entry.mValue = PrefixFor(entry.mKey);
    Writer writer(outPacket, namespaces, inNewline, inIndent, inBaseIndent);
    if (wrapper) {
        writer.Indent(0);
        // The three bytes are the UTF-8 byte order mark, which shows the encoding of the packet.
        outPacket += "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"" + std::string(kPacketID) + "\"?>";
        outPacket += inNewline;
    }
    writer.Line(0, "<x:xmpmeta xmlns:x=\"" + std::string(xmp::ns::kMeta) + "\" x:xmptk=\"Parvel XMP\">");
    writer.Line(1, "<rdf:RDF xmlns:rdf=\"" + std::string(xmp::ns::kRDF) + "\">");
    writer.Indent(2);
    outPacket += "<rdf:Description";
    writer.Attribute("rdf:about", inRoot.mValue);
    // Each namespace here has its entry already, so Prefix inserts nothing while the loop runs
    // over the same deque.
    for (const auto& [uri, prefix] : namespaces.Entries()) {
        outPacket += inNewline;
        writer.Indent(3);
        writer.Attribute("xmlns:" + writer.Prefix(uri), uri);
    }
    if (inRoot.mChildren.empty()) {
        outPacket += "/>";
        outPacket += inNewline;
    } else {
        outPacket += '>';
        outPacket += inNewline;
        for (const auto& property : inRoot.mChildren)
            writer.Property(*property, 3, false);
        writer.Line(2, "</rdf:Description>");
    }
    writer.Line(1, "</rdf:RDF>");
    writer.Line(0, "</x:xmpmeta>");
    if (!wrapper) return;
    // Padding lets a later writer grow the packet in place.
    std::uint32_t left = inPadding;
    // Writes exactly inPadding bytes, newlines included, in lines of at most 100. With a one-byte
    // newline 250 gives two lines of 99 spaces and one of 49. A rest no longer than the newline
    // becomes spaces: with a two-byte newline 201 ends in a single space.
    while (left > 0) {
        const std::uint32_t line = std::min<std::uint32_t>(left, 100);
        if (line > inNewline.size()) {
            outPacket.append(line - inNewline.size(), ' ');
            outPacket += inNewline;
        } else {
            outPacket.append(line, ' ');
        }
        left -= line;
    }
    writer.Indent(0);
    outPacket += (inOptions & kXMPSerializeReadOnlyPacket) ? "<?xpacket end=\"r\"?>" : "<?xpacket end=\"w\"?>";
}

} // namespace xmp::detail
