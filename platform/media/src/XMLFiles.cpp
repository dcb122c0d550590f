/*
 * Reads and writes a tree of named elements with typed values as an XML file, using pugixml. The
 * class factory makes an XMLFile either as a writer with a root in place or as a reader that gets
 * its tree from LoadFile. GetRootNode hands out an XMLNode, and further nodes come from its
 * AddChild and GetChild. The file object and its nodes share one Document, so nodes stay usable
 * after the file object is released or has loaded something else.
 */
#include "Brn/XMLFile.h"

#include "Tov/ClassFactory.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <pugixml.hpp>

#include <memory>
#include <sstream>
#include <tuple>

namespace Brn {

namespace {

constexpr char kRootName[] = "Document";
// Values are elements of their own; this name keeps them apart from the document's elements.
constexpr char kValueElement[] = "brn.value";

/// A document, and a count of the children added to its elements: a node's place among its children holds only
/// while nothing was added since.
struct Document {
    pugi::xml_document mXML;
    std::uint64_t mAdditions = 0;
};

class XMLNode final : public Tov::UnknownImpl<IXMLNode>
{
public:
    XMLNode(std::shared_ptr<Document> inDocument, pugi::xml_node inNode)
        : mDocument(std::move(inDocument)), mNode(inNode)
    {
    }

    std::string GetName() override { return mNode.name(); }
    Tov::InterfaceRef<IXMLNode> AddChild(const std::string& inName, std::uint32_t inPosition) override
    {
        // Set only when no child is at the position: with 2 children, position 5 gives count 2,
        // and the new child is appended and remembered at 2.
        std::uint32_t count = 0;
        const auto before = ChildAt(inPosition, &count);
        const auto child =
            before ? mNode.insert_child_before(inName.c_str(), before) : mNode.append_child(inName.c_str());
        // The count goes up before Remember stamps it: this node's new position stays valid, while
        // those remembered by other nodes, even nodes for the same element, lapse.
        ++mDocument->mAdditions;
        // The new child is at the position asked for, or last.
        Remember(before ? inPosition : count, child);
        return Make(child);
    }
    Tov::InterfaceRef<IXMLNode> GetChild(std::uint32_t inPosition) override
    {
        const auto child = ChildAt(inPosition);
        return child ? Make(child) : Tov::InterfaceRef<IXMLNode>();
    }
    void SetValue(const std::string& inName, const SerializeableValueBase& inValue) override
    {
        auto value = FindValue(inName);
        if (!value) {
            // Values take no part in child positions, so appending one leaves mAdditions alone and
            // remembered positions stay right.
            value = mNode.append_child(kValueElement);
            value.append_attribute("name") = inName.c_str();
            value.append_attribute("kind");
        }
        value.attribute("kind") = inValue.GetKind();
        value.text() = kescore::ToUTF8(inValue.ToText()).c_str();
    }
    bool GetValue(const std::string& inName, SerializeableValueBase& outValue) override
    {
        const auto value = FindValue(inName);
        if (!value) return false;
        // An absent name is an ordinary false, but a different stored kind, or text that outValue
        // cannot parse, throws. The kind is compared first, so FromText is not called on a
        // mismatch.
        if (std::string_view(value.attribute("kind").as_string()) != outValue.GetKind() ||
            !outValue.FromText(kescore::ToUTF16(value.text().as_string())))
            throw exSerializeableTypeMismatch();
        return true;
    }

private:
    Tov::InterfaceRef<IXMLNode> Make(pugi::xml_node inNode)
    {
        return Tov::InterfaceRef<IXMLNode>(Tov::MakeRef<XMLNode>(mDocument, inNode).Get());
    }
    static bool IsChildElement(const pugi::xml_node& inNode)
    {
        // Text, comments and values take no position: among value, A, value, B, position 1 is B.
        return inNode.type() == pugi::node_element && std::string_view(inNode.name()) != kValueElement;
    }
    /// Children are read and added in order: the walk goes on from the child found last, so that going over all
    /// of them takes time in proportion to their number. Past the last child, outCount has their number.
    pugi::xml_node ChildAt(std::uint32_t inPosition, std::uint32_t* outCount = nullptr)
    {
        std::uint32_t position = 0;
        pugi::xml_node child = mNode.first_child();
        // A remembered child serves positions from its own onwards: with 4 remembered, 5 goes on
        // to the next element, while 3 starts again from the first child.
        if (mLastChild && mLastAdditions == mDocument->mAdditions && mLastPosition <= inPosition) {
            position = mLastPosition;
            child = mLastChild;
        }
        for (; child; child = child.next_sibling()) {
            if (!IsChildElement(child)) continue;
            if (position == inPosition) {
                Remember(inPosition, child);
                return child;
            }
            ++position;
        }
        if (outCount) *outCount = position;
        return {};
    }
    void Remember(std::uint32_t inPosition, pugi::xml_node inChild)
    {
        mLastPosition = inPosition;
        mLastChild = inChild;
        mLastAdditions = mDocument->mAdditions;
    }
    pugi::xml_node FindValue(const std::string& inName)
    {
        for (auto child : mNode.children(kValueElement))
            if (inName == child.attribute("name").as_string()) return child;
        return {};
    }

    // The nodes keep their document alive.
    std::shared_ptr<Document> mDocument;
    pugi::xml_node mNode;
    std::uint32_t mLastPosition = 0;
    pugi::xml_node mLastChild;
    std::uint64_t mLastAdditions = 0;
};

class XMLFile final : public Tov::UnknownImpl<IXMLFileWriter, IXMLFileReader>
{
public:
    /// A writer starts with an empty root; a reader has no document until a load succeeds.
    explicit XMLFile(bool inWithRoot)
    {
        if (inWithRoot) mDocument->mXML.append_child(kRootName);
    }

    Tov::InterfaceRef<IXMLNode> GetRootNode() override
    {
        const auto root = mDocument->mXML.document_element();
        return root ? Tov::InterfaceRef<IXMLNode>(Tov::MakeRef<XMLNode>(mDocument, root).Get())
                    : Tov::InterfaceRef<IXMLNode>();
    }
    Tov::Result WriteToFile(const std::u16string& inPath) override
    {
        // The whole text is built in memory before the file is written.
        std::ostringstream out;
        mDocument->mXML.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
        try {
            kescore::filesupport::File::Write(inPath, out.str());
            return Tov::kResult_OK;
        } catch (const kescore::filesupport::FileError&) {
            return Tov::kResult_Failed;
        }
    }
    Tov::Result LoadFile(const std::u16string& inPath) override
    {
        auto document = std::make_shared<Document>();
        // An empty document goes in first, so after a failed load GetRootNode gives an empty
        // reference, not the root of an earlier file.
        mDocument = std::make_shared<Document>();
        try {
            const auto bytes = kescore::filesupport::File::Read(inPath, 64 << 20);
            // load_buffer copies the bytes, so the tree may outlive them. A root of any name is
            // accepted.
            if (!document->mXML.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8) ||
                !document->mXML.document_element())
                return Tov::kResult_Failed;
        } catch (const kescore::Error&) {
            return Tov::kResult_Failed;
        }
        mDocument = std::move(document);
        return Tov::kResult_OK;
    }

private:
    std::shared_ptr<Document> mDocument = std::make_shared<Document>();
};

// Constructing the global instance registers both class ids during static initialization; they
// share XMLFile and differ in whether it starts with a root.
struct RegisterAtLoad {
    RegisterAtLoad()
    {
        struct Class {
            Tov::Guid mID;
            const char* mName;
            bool mWithRoot;
        };
        for (const Class& entry : {Class{kXMLFileWriterClassID, "kXMLFileWriterClassID", true},
                                   Class{kXMLFileReaderClassID, "kXMLFileReaderClassID", false}}) {
            // The lambda captures this copy by value, so it does not depend on entry, whose list
            // is gone after the loop.
            const bool withRoot = entry.mWithRoot;
            Tov::ClassFactory::RegisterTovClass(
                entry.mID, entry.mName, "Brn::XMLFile", [withRoot](Tov::UnknownRef& outObject) {
                    outObject = Tov::UnknownRef(Tov::MakeRef<XMLFile>(withRoot).Get()->GetUnknown());
                });
        }
    }
} gRegisterAtLoad;

} // namespace

namespace Conversion {
// The match is exact. The first field is true for both words and the second holds the value; other
// text, such as "True" or "1", gives a default Result.
Result<bool> ToBool(const std::u16string& inText)
{
    if (inText == u"true") return {true, true};
    if (inText == u"false") return {true, false};
    return {};
}
} // namespace Conversion

} // namespace Brn
