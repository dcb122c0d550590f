// Reads RDF/XML into the data model. The XML is parsed without entity expansion: references are decoded here,
// so that only the five predefined entities and character references are accepted, and a DOCTYPE is refused.

#include "TextTable.h"
#include "XMPNode.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>

namespace xmp::detail {

namespace {

constexpr std::string_view kXMLNamespace = xmp::ns::kXML;
constexpr std::string_view kRDF = xmp::ns::kRDF;

[[noreturn]] void BadRDF(std::string inWhy)
{
    Fail(kXMPErrBadRDF, "Bad RDF: " + inWhy);
}

// The character ranges that XML 1.0 permits. Left out are zero, the other control codes below
// 0x20, the surrogates 0xD800 to 0xDFFF, and 0xFFFE and 0xFFFF. Decode applies this to numeric
// references, where such a code could be spelled out even in a packet that is valid UTF-8.
bool IsXMLChar(std::uint32_t inCode)
{
    return inCode == 0x9 || inCode == 0xA || inCode == 0xD || (inCode >= 0x20 && inCode <= 0xD7FF) ||
           (inCode >= 0xE000 && inCode <= 0xFFFD) || (inCode >= 0x10000 && inCode <= 0x10FFFF);
}

// Expects a code that passed IsXMLChar: there is no check here for surrogates or for values above
// 0x10FFFF. Example: 0x20AC takes the three-byte branch and gives 0xE0 | 0x2, 0x80 | 0x02 and 0x80
// | 0x2C, that is E2 82 AC.
void AppendUTF8(std::string& ioText, std::uint32_t inCode)
{
    if (inCode < 0x80) {
        ioText += char(inCode);
    } else if (inCode < 0x800) {
        ioText += char(0xC0 | inCode >> 6);
        ioText += char(0x80 | (inCode & 0x3F));
    } else if (inCode < 0x10000) {
        ioText += char(0xE0 | inCode >> 12);
        ioText += char(0x80 | (inCode >> 6 & 0x3F));
        ioText += char(0x80 | (inCode & 0x3F));
    } else {
        ioText += char(0xF0 | inCode >> 18);
        ioText += char(0x80 | (inCode >> 12 & 0x3F));
        ioText += char(0x80 | (inCode >> 6 & 0x3F));
        ioText += char(0x80 | (inCode & 0x3F));
    }
}

/// The parser does not check characters; a control character would make what we write unreadable.
void RequireXMLChar(char inCharacter)
{
    // The cast matters where char is signed: a byte of a multi-byte UTF-8 sequence, such as 0xE2,
    // would otherwise be negative and be taken for a control character.
    if (std::uint8_t(inCharacter) < 0x20 && inCharacter != '\t' && inCharacter != '\n' && inCharacter != '\r')
        Fail(kXMPErrBadXML, "A control character in the packet.");
}

/// Decodes the references of raw XML text; anything but a predefined entity or a character reference is refused.
std::string Decode(std::string_view inRaw)
{
    // Checked once for the whole text, so the loop below can copy byte by byte without looking at
    // sequences.
    if (!IsValidUTF8(inRaw)) Fail(kXMPErrBadXML, "The packet is not UTF-8.");
    std::string text;
    text.reserve(inRaw.size());
    // One pass, and what a reference yields is not scanned again: "&amp;lt;" becomes the text
    // "&lt;", not "<".
    for (std::size_t i = 0; i < inRaw.size(); ++i) {
        if (inRaw[i] != '&') {
            RequireXMLChar(inRaw[i]);
            text += inRaw[i];
            continue;
        }
        const auto end = inRaw.find(';', i);
        if (end == std::string_view::npos) Fail(kXMPErrBadXML, "An unterminated reference.");
        const std::string_view name = inRaw.substr(i + 1, end - i - 1);
        static constexpr std::pair<std::string_view, char> kPredefined[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& [entity, character] : kPredefined)
            if (name == entity) text += character, known = true;
        if (!known) {
            // A character reference needs the '#' and at least one more character, so "&;" and
            // "&#;" end here along with named entities, and name[1] below can be read.
            if (name.size() < 2 || name[0] != '#') Fail(kXMPErrBadXML, "Entities are not allowed in XMP.");
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            // Example: for "&#x41;" the name is "#x41", the digits are "41" in base 16, and code
            // 0x41 appends "A". An overflowing number sets parsed.ec. Trailing characters, as in
            // "&#65z;", leave parsed.ptr short of the end. Both are refused, as are empty digits.
            std::uint32_t code = 0;
            const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (digits.empty() || parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() ||
                !IsXMLChar(code))
                Fail(kXMPErrBadXML, "A bad character reference.");
            AppendUTF8(text, code);
        }
        // Moves to the semicolon; the loop's increment then steps past it.
        i = end;
    }
    return text;
}

/// The namespace of each prefix in scope while an element is read; what an element declares is undone when it
/// ends. Declarations are kept as a stack, and a table finds the innermost one of each prefix.
class Namespaces
{
public:
    struct Binding {
        std::string mURI;
        /// Whether the registry already knows this prefix's namespace, so that it is told once.
        bool mRegistered = false;
        /// Where the table holds the prefix's innermost declaration, restored when this one goes.
        std::size_t mPrefixEntry = 0;
        /// One past the position of the declaration of the same prefix that this one hides; 0 for none.
        std::uint32_t mHidden = 0;
    };

    std::size_t Mark() const { return mStack.size(); }

    /// inPrefix must stay while the parse lasts: it is text of the parsed document.
    void Declare(std::string_view inPrefix, std::string inURI)
    {
        // Insert yields the prefix's table entry, whether new or already there. The entry index is
        // kept in the binding so that Restore needs no second lookup by name.
        const std::size_t entry = mInnermost.Insert(inPrefix).first;
        std::uint32_t& innermost = mInnermost.At(entry).mValue;
        // The old innermost value goes into mHidden before it is overwritten. Example: if a prefix
        // was declared at position 0 and is declared again at position 2, the new binding has
        // mHidden 1 and the table then holds 3.
        mStack.push_back({std::move(inURI), false, entry, innermost});
        innermost = std::uint32_t(mStack.size());
    }

    void Restore(std::size_t inMark)
    {
        // Undone from the top down, so that when one prefix was declared several times since the
        // mark, the table ends with the declaration that was in force at the mark.
        while (mStack.size() > inMark) {
            mInnermost.At(mStack.back().mPrefixEntry).mValue = mStack.back().mHidden;
            mStack.pop_back();
        }
    }

    // Null when no declaration of the prefix is in scope. The pointer leads into mStack, so a
    // later Declare or Restore may invalidate it; use it at once.
    Binding* Find(std::string_view inPrefix)
    {
        const auto* found = mInnermost.Find(inPrefix);
        return found && found->mValue != 0 ? &mStack[found->mValue - 1] : nullptr;
    }

private:
    std::vector<Binding> mStack;
    /// One past the position of each prefix's innermost declaration in scope; 0 once none is.
    TextTable<std::uint32_t> mInnermost;
};

/// The namespace declarations of one element, in scope while it is read.
class Scope
{
public:
    // Declares everything the element's attributes bind before any name is resolved, as a
    // declaration also applies to the element's own name and to attributes written before it.
    // Scopes must end in the reverse order of their creation, which holds while they are local
    // variables.
    Scope(Namespaces& ioNamespaces, const pugi::xml_node& inElement)
        : mNamespaces(ioNamespaces), mMark(ioNamespaces.Mark())
    {
        for (const auto& attribute : inElement.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "xmlns")
                mNamespaces.Declare("", Decode(attribute.value()));
            else if (name.starts_with("xmlns:"))
                mNamespaces.Declare(name.substr(6), Decode(attribute.value()));
        }
    }
    ~Scope() { mNamespaces.Restore(mMark); }

private:
    Namespaces& mNamespaces;
    std::size_t mMark;
};

// A name with its prefix replaced by the namespace URI, so that comparisons do not depend on the
// prefix a packet chose. The strings are copies and outlive the scope they were resolved in.
struct Name {
    std::string mNamespace;
    std::string mLocal;
    bool Is(std::string_view inNamespace, std::string_view inLocal) const
    {
        return mNamespace == inNamespace && mLocal == inLocal;
    }
};

// Turns the XML tree into nodes by recursive descent. Call FindRDF first and ParseRoot with its
// result: the first leaves behind the namespaces that the second starts from. Each method that
// reads an element's own name or attributes relies on a Scope for that element, opened by itself
// or by its caller. The document must outlive the parser, because the namespace table refers to
// its text.
class Parser
{
public:
    void ParseRoot(const pugi::xml_node& inRDF, Node& outRoot)
    {
        mRoot = &outRoot;
        // The scopes opened by FindRDF have ended, so the declarations on rdf:RDF and its
        // ancestors are brought back from the copy. Without this, prefixes declared there would
        // count as undeclared.
        mNamespaces = mRDFScope;
        for (const auto& child : inRDF.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                RequireWhiteSpace(child);
            } else if (child.type() == pugi::node_element) {
                ParseTopDescription(child);
            }
        }
    }

    /// Finds rdf:RDF, the element that holds the properties.
    pugi::xml_node FindRDF(const pugi::xml_node& inNode)
    {
        // Depth first, in document order, so rdf:RDF may sit inside wrapper elements and the first
        // one found is used. Names on the way are resolved too, so an undeclared prefix on a
        // wrapper is refused.
        for (const auto& child : inNode.children()) {
            if (child.type() != pugi::node_element) continue;
            const Scope scope(mNamespaces, child);
            if (ResolveElement(child).Is(kRDF, "RDF")) {
                // Copied while the scopes of this element and its ancestors are still open;
                // returning undoes them in mNamespaces.
                mRDFScope = mNamespaces;
                return child;
            }
            if (const auto found = FindRDF(child)) return found;
        }
        return {};
    }

    // The declarations in force at rdf:RDF; filled when FindRDF finds it.
    Namespaces mRDFScope;

private:
    // Splits at the first colon, so "a:b:c" leaves "b:c" as the local name and fails the name
    // check. An undeclared prefix raises. A name without a prefix may come back with an empty
    // namespace, and callers decide what that means.
    Name Resolve(std::string_view inQualifiedName, bool inIsAttribute)
    {
        const auto colon = inQualifiedName.find(':');
        const std::string_view prefix = colon == std::string_view::npos ? "" : inQualifiedName.substr(0, colon);
        Name name{"",
                  std::string(colon == std::string_view::npos ? inQualifiedName : inQualifiedName.substr(colon + 1))};
        // XML itself allows no other names; a name that the serializer could not write back is refused here.
        if (colon != std::string_view::npos && (!IsNCName(prefix) || !IsNCName(name.mLocal)))
            BadRDF("a name that XML does not allow");
        // The xml prefix is bound without a declaration, and is answered before the lookup so that
        // a packet cannot rebind it.
        if (prefix == "xml") {
            name.mNamespace = kXMLNamespace;
            return name;
        }
        // By the XML namespace rules a default namespace applies to elements, not to attributes.
        if (inIsAttribute && prefix.empty()) return name;
        if (Namespaces::Binding* const binding = mNamespaces.Find(prefix)) {
            name.mNamespace = binding->mURI;
            // The registry is told on first use rather than on declaration, so a prefix that no
            // resolved name uses is not registered. The default namespace has no prefix to offer.
            if (!prefix.empty() && !binding->mRegistered) TXMPMeta::RegisterNamespace(name.mNamespace, prefix);
            binding->mRegistered = true;
            return name;
        }
        if (!prefix.empty()) BadRDF("the prefix \"" + std::string(prefix) + "\" is not declared");
        return name;
    }

    Name ResolveElement(const pugi::xml_node& inElement) { return Resolve(inElement.name(), false); }

    static bool IsNamespaceDeclaration(std::string_view inName)
    {
        return inName == "xmlns" || inName.starts_with("xmlns:");
    }

    static void RequireWhiteSpace(const pugi::xml_node& inText)
    {
        for (const char c : std::string_view(inText.value()))
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') BadRDF("text where elements belong");
    }

    // References are decoded in ordinary text but not in CDATA, where "&amp;" is five literal
    // characters. Adjacent pieces are joined: "a", a CDATA section holding "&", and "b" give
    // "a&b".
    static std::string TextOf(const pugi::xml_node& inElement)
    {
        std::string text;
        for (const auto& child : inElement.children()) {
            if (child.type() == pugi::node_pcdata)
                text += Decode(child.value());
            else if (child.type() == pugi::node_cdata)
                for (const char c : std::string_view(child.value()))
                    RequireXMLChar(c), text += c;
        }
        // Decode has checked its own pieces; this covers the CDATA bytes, which were copied as
        // they are.
        if (!IsValidUTF8(text)) Fail(kXMPErrBadXML, "The packet is not UTF-8.");
        return text;
    }

    // Compares by namespace and name. For top-level properties the parent is the one root, so a
    // property repeated in a second rdf:Description is refused as well.
    static void AddUnique(Node& ioParent, std::unique_ptr<Node> inChild)
    {
        if (ioParent.FindChild(inChild->mNamespace, inChild->mName))
            Fail(kXMPErrBadXMP, "The property " + inChild->mName + " appears twice.");
        ioParent.mChildren.Add(std::move(inChild));
    }

    void ParseTopDescription(const pugi::xml_node& inElement)
    {
        const Scope scope(mNamespaces, inElement);
        if (!ResolveElement(inElement).Is(kRDF, "Description")) BadRDF("rdf:RDF holds rdf:Description elements");
        for (const auto& attribute : inElement.attributes()) {
            if (IsNamespaceDeclaration(attribute.name())) continue;
            const Name name = Resolve(attribute.name(), true);
            const std::string value = Decode(attribute.value());
            if (name.Is(kRDF, "about")) {
                // An empty rdf:about agrees with any other. Of the descriptions that name a
                // resource, all must name the same one: "" followed by "x" gives "x", while "x"
                // followed by "y" raises.
                if (!mRoot->mValue.empty() && !value.empty() && value != mRoot->mValue)
                    Fail(kXMPErrBadXMP, "The descriptions are about different resources.");
                if (!value.empty()) mRoot->mValue = value;
            } else if (name.mNamespace.empty() || name.mNamespace == kRDF || name.mNamespace == kXMLNamespace) {
                // Attributes without a namespace, other rdf: ones and xml: ones do not become
                // properties. This includes an "about" written without a prefix.
                continue;
            } else {
                AddUnique(*mRoot, std::make_unique<Node>(name.mNamespace, name.mLocal, value));
            }
        }
        for (const auto& child : inElement.children()) {
            if (child.type() == pugi::node_element)
                AddUnique(*mRoot, ParseProperty(child, false));
            else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                RequireWhiteSpace(child);
        }
    }

    std::unique_ptr<Node> ParseProperty(const pugi::xml_node& inElement, bool inIsItem)
    {
        // Opened before the name is resolved, since the element may declare its own prefix, and
        // kept open while FillNode reads the attributes and content.
        const Scope scope(mNamespaces, inElement);
        Name name = ResolveElement(inElement);
        auto node = std::make_unique<Node>();
        if (inIsItem) {
            if (!name.Is(kRDF, "li")) BadRDF("an array holds rdf:li elements");
            node->mName = kItemName;
        } else {
            if (name.mNamespace.empty()) BadRDF("the property " + name.mLocal + " has no namespace");
            if (name.mNamespace == kRDF) BadRDF("rdf:" + name.mLocal + " is no property");
            node->mNamespace = std::move(name.mNamespace);
            node->mName = std::move(name.mLocal);
            // Resolve checks names that have a colon; this catches a bad name taken from the
            // default namespace.
            if (!IsNCName(node->mName)) BadRDF("bad property name");
        }
        FillNode(*node, inElement);
        return node;
    }

    /// Reads the content of a property element (or of rdf:value) into the node.
    void FillNode(Node& ioNode, const pugi::xml_node& inElement)
    {
        // The attributes are gathered first, then the child nodes, and then one form is chosen in
        // a fixed order: rdf:parseType, rdf:resource, a node element, property attributes, plain
        // text. Mixtures of these forms raise. The two flags tell an attribute with an empty value
        // from a missing one: rdf:resource="" still makes a URI value.
        std::string parseType, resource, language;
        bool hasResource = false;
        bool hasLanguage = false;
        std::vector<std::pair<Name, std::string>> fields;
        for (const auto& attribute : inElement.attributes()) {
            if (IsNamespaceDeclaration(attribute.name())) continue;
            const Name name = Resolve(attribute.name(), true);
            std::string value = Decode(attribute.value());
            if (name.Is(kXMLNamespace, "lang")) {
                language = std::move(value), hasLanguage = true;
            } else if (name.Is(kRDF, "parseType")) {
                parseType = std::move(value);
            } else if (name.Is(kRDF, "resource")) {
                resource = std::move(value), hasResource = true;
            } else if (name.mNamespace == kRDF) {
                // ID, nodeID and datatype are accepted but their values are dropped. rdf:value is
                // kept as a field, which ParseFields turns into the node's value.
                if (name.mLocal != "ID" && name.mLocal != "nodeID" && name.mLocal != "datatype" &&
                    name.mLocal != "value")
                    BadRDF("rdf:" + name.mLocal + " on a property");
                if (name.mLocal == "value") fields.emplace_back(name, std::move(value));
            } else if (!name.mNamespace.empty() && name.mNamespace != kXMLNamespace) {
                fields.emplace_back(name, std::move(value));
            }
        }
        std::vector<pugi::xml_node> elements;
        bool hasText = false;
        // Text is judged in its raw form, so white space between elements does not count, but a
        // reference such as "&#32;" does.
        for (const auto& child : inElement.children()) {
            if (child.type() == pugi::node_element)
                elements.push_back(child);
            else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                hasText =
                    hasText || std::string_view(child.value()).find_first_not_of(" \t\r\n") != std::string_view::npos;
        }
        if (!parseType.empty()) {
            if (parseType != "Resource") BadRDF("rdf:parseType=\"" + parseType + "\" is not allowed in XMP");
            if (hasText || hasResource || !fields.empty()) BadRDF("a resource holds elements only");
            ioNode.mOptions |= kXMPValueIsStruct;
            ParseFields(ioNode, elements, {});
        } else if (hasResource) {
            if (!elements.empty() || hasText || !fields.empty()) BadRDF("rdf:resource on a property with content");
            CheckValue(resource);
            ioNode.mValue = resource;
            ioNode.mOptions |= kXMPValueIsURI;
        } else if (!elements.empty()) {
            if (hasText || !fields.empty() || elements.size() != 1) BadRDF("a property holds one node element");
            ParseNodeElement(ioNode, elements.front());
        } else if (!fields.empty()) {
            if (hasText) BadRDF("a property with property attributes holds no text");
            ioNode.mOptions |= kXMPValueIsStruct;
            ParseFields(ioNode, {}, fields);
        } else {
            ioNode.mValue = TextOf(inElement);
        }
        // Done last, because reading the content may already have given the node a language from
        // an inner rdf:value; a second one is then refused.
        if (hasLanguage) {
            CheckValue(language);
            if (ioNode.FindQualifier(kXMLNamespace, "lang")) BadRDF("two languages for one value");
            ioNode.AddQualifier(std::make_unique<Node>(kXMLNamespace, "lang", language));
        }
    }

    void ParseNodeElement(Node& ioNode, const pugi::xml_node& inElement)
    {
        const Scope scope(mNamespaces, inElement);
        const Name name = ResolveElement(inElement);
        if (name.mNamespace == kRDF && (name.mLocal == "Bag" || name.mLocal == "Seq" || name.mLocal == "Alt")) {
            // Attributes on the array element itself are not read.
            ioNode.mOptions |= name.mLocal == "Bag" ? kXMPArrayBag : name.mLocal == "Seq" ? kXMPArraySeq : kXMPArrayAlt;
            // Items go straight into the list instead of through AddUnique, as they all share the
            // name kItemName.
            for (const auto& child : inElement.children()) {
                if (child.type() == pugi::node_element)
                    ioNode.mChildren.Add(ParseProperty(child, true));
                else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                    RequireWhiteSpace(child);
            }
            // An rdf:Alt becomes an alt-text array when it has items and all of them are simple
            // with a language. One item without xml:lang leaves it a plain alternative, in the
            // packet's order. For an empty array all_of is true, hence the separate test below.
            const bool allHaveLanguage = std::ranges::all_of(
                ioNode.mChildren, [](const auto& inItem) { return inItem->IsSimple() && inItem->Language(); });
            if (name.mLocal == "Alt" && !ioNode.mChildren.empty() && allHaveLanguage) {
                ioNode.mOptions |= kXMPArrayIsAltText;
                SortXDefaultFirst(ioNode);
            }
            return;
        }
        // The name of a typed node is not kept: it reads the same as rdf:Description.
        if (name.mNamespace == kRDF && name.mLocal != "Description") BadRDF("rdf:" + name.mLocal + " as a value");
        // rdf:Description, or a typed node: a structure with its attributes and elements as fields.
        std::vector<std::pair<Name, std::string>> fields;
        for (const auto& attribute : inElement.attributes()) {
            if (IsNamespaceDeclaration(attribute.name())) continue;
            const Name field = Resolve(attribute.name(), true);
            if (field.mNamespace.empty() || field.mNamespace == kXMLNamespace) continue;
            if (field.mNamespace == kRDF && field.mLocal != "value") continue;
            fields.emplace_back(field, Decode(attribute.value()));
        }
        std::vector<pugi::xml_node> elements;
        for (const auto& child : inElement.children()) {
            if (child.type() == pugi::node_element)
                elements.push_back(child);
            else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                RequireWhiteSpace(child);
        }
        ioNode.mOptions |= kXMPValueIsStruct;
        ParseFields(ioNode, elements, fields);
    }

    /// The fields of a structure; an rdf:value among them makes the others qualifiers of that value.
    void ParseFields(Node& ioNode, const std::vector<pugi::xml_node>& inElements,
                     const std::vector<std::pair<Name, std::string>>& inAttributes)
    {
        // Example: the attributes rdf:value="5" and x:unit="cm" make a simple node with the value
        // "5" and a qualifier unit "cm". Without rdf:value, the same call would leave a structure
        // with the field unit.
        std::unique_ptr<Node> value;
        std::vector<std::unique_ptr<Node>> fields;
        for (const auto& [name, text] : inAttributes) {
            CheckValue(text);
            auto field = std::make_unique<Node>(name.mNamespace, name.mLocal, text);
            if (name.Is(kRDF, "value"))
                value = std::move(field);
            else
                fields.push_back(std::move(field));
        }
        for (const auto& element : inElements) {
            // Needed to recognize rdf:value and for FillNode, which opens no scope of its own.
            // ParseProperty declares the same names once more, which merely hides these until it
            // returns.
            const Scope scope(mNamespaces, element);
            if (ResolveElement(element).Is(kRDF, "value")) {
                if (value) BadRDF("two rdf:value fields");
                value = std::make_unique<Node>();
                FillNode(*value, element);
            } else {
                fields.push_back(ParseProperty(element, false));
            }
        }
        if (!value) {
            for (auto& field : fields)
                AddUnique(ioNode, std::move(field));
            return;
        }
        // The caller marked the node as a structure; it now takes the form of the value, which may
        // itself be a structure or an array. The two qualifier flags are not copied, because the
        // qualifiers are handed over one by one below.
        ioNode.mOptions &= ~kXMPValueIsStruct;
        ioNode.mOptions |= value->mOptions & ~(kXMPHasQualifiers | kXMPHasLang);
        ioNode.mValue = std::move(value->mValue);
        ioNode.mChildren = std::move(value->mChildren);
        // The value's own qualifiers, such as its xml:lang, come first, so that a field of the
        // same name is found as a duplicate in the next loop.
        for (auto& qualifier : value->mQualifiers.TakeAll())
            ioNode.AddQualifier(std::move(qualifier));
        for (auto& field : fields) {
            if (ioNode.FindQualifier(field->mNamespace, field->mName)) BadRDF("a qualifier appears twice");
            ioNode.AddQualifier(std::move(field));
        }
    }

    Node* mRoot = nullptr;
    Namespaces mNamespaces;
};

// Counts the node itself, so a leaf is 1 and a root with one simple property is 2. Qualifiers
// count as a level just like children.
int ModelDepth(const Node& inNode)
{
    int deepest = 0;
    for (const auto& child : inNode.mChildren)
        deepest = std::max(deepest, ModelDepth(*child));
    for (const auto& qualifier : inNode.mQualifiers)
        deepest = std::max(deepest, ModelDepth(*qualifier));
    return deepest + 1;
}

// Walks the tree with a loop instead of recursion, so that a deeply nested packet is refused
// before the recursive functions here run on it. Text counts as a level too: an element holding
// text reaches depth 1.
void CheckDepth(const pugi::xml_document& inDocument)
{
    int depth = 0;
    pugi::xml_node node = inDocument.first_child();
    while (node) {
        if (node.first_child()) {
            if (++depth > kMaxXMLDepth) Fail(kXMPErrBadXML, "The packet nests too deeply.");
            node = node.first_child();
            continue;
        }
        // Climbs from a last sibling to the nearest ancestor that has a next one, giving back a
        // level per step. Arriving at the document means that the whole tree was visited.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == inDocument) return;
        }
        if (node) node = node.next_sibling();
    }
}

} // namespace

void ParseRDF(std::string_view inPacket, Node& outRoot)
{
    if (inPacket.size() > kMaxPacketSize) Fail(kXMPErrTooLarge, "The packet is too large.");
    // The explicit length of 5 makes the NUL part of the set. A packet that is empty or just such
    // padding is no error and leaves outRoot as it was.
    if (inPacket.find_first_not_of(std::string_view(" \t\r\n\0", 5)) == std::string_view::npos) return;
    pugi::xml_document document;
    // Without pugixml's parse_escapes flag, references stay raw for Decode. parse_doctype keeps a
    // DOCTYPE in the tree, where the loop below can find it. parse_ws_pcdata_single keeps white
    // space when it is an element's whole content, so a value of one blank survives, and drops it
    // between elements.
    constexpr unsigned kFlags = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol |
                                pugi::parse_doctype | pugi::parse_pi | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result =
        document.load_buffer(inPacket.data(), inPacket.size(), kFlags, pugi::encoding_auto);
    if (!result) Fail(kXMPErrBadXML, std::string("Bad XML: ") + result.description());
    for (const auto& child : document.children())
        if (child.type() == pugi::node_doctype) Fail(kXMPErrBadXML, "A DOCTYPE is not allowed in XMP.");
    // Must come before FindRDF, whose recursion follows the depth of the XML.
    CheckDepth(document);
    Parser parser;
    const pugi::xml_node rdf = parser.FindRDF(document);
    if (!rdf) BadRDF("no rdf:RDF element");
    parser.ParseRoot(rdf, outRoot);
    // The model has its own, lower limit than the XML. It is measured on the finished tree, so
    // outRoot is already filled when this raises.
    if (ModelDepth(outRoot) > kMaxModelDepth) Fail(kXMPErrBadXML, "The packet nests too deeply.");
}

} // namespace xmp::detail
