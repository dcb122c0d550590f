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

class XMLNode final : public Tov::UnknownImpl<IXMLNode>
{
public:
    XMLNode(std::shared_ptr<pugi::xml_document> inDocument, pugi::xml_node inNode)
        : mDocument(std::move(inDocument)), mNode(inNode)
    {
    }

    std::string GetName() override { return mNode.name(); }
    Tov::InterfaceRef<IXMLNode> AddChild(const std::string& inName, std::uint32_t inPosition) override
    {
        const auto before = ChildAt(inPosition);
        const auto child =
            before ? mNode.insert_child_before(inName.c_str(), before) : mNode.append_child(inName.c_str());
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
    pugi::xml_node ChildAt(std::uint32_t inPosition)
    {
        std::uint32_t position = 0;
        for (auto child : mNode.children())
            if (child.type() == pugi::node_element && std::string_view(child.name()) != kValueElement &&
                position++ == inPosition)
                return child;
        return {};
    }
    pugi::xml_node FindValue(const std::string& inName)
    {
        for (auto child : mNode.children(kValueElement))
            if (inName == child.attribute("name").as_string()) return child;
        return {};
    }

    // The nodes keep their document alive.
    std::shared_ptr<pugi::xml_document> mDocument;
    pugi::xml_node mNode;
};

class XMLFile final : public Tov::UnknownImpl<IXMLFileWriter, IXMLFileReader>
{
public:
    /// A writer starts with an empty root; a reader has no document until a load succeeds.
    explicit XMLFile(bool inWithRoot)
    {
        if (inWithRoot) mDocument->append_child(kRootName);
    }

    Tov::InterfaceRef<IXMLNode> GetRootNode() override
    {
        const auto root = mDocument->document_element();
        return root ? Tov::InterfaceRef<IXMLNode>(Tov::MakeRef<XMLNode>(mDocument, root).Get())
                    : Tov::InterfaceRef<IXMLNode>();
    }
    Tov::Result WriteToFile(const std::u16string& inPath) override
    {
        std::ostringstream out;
        mDocument->save(out, "  ", pugi::format_default, pugi::encoding_utf8);
        try {
            kescore::filesupport::File::Write(inPath, out.str());
            return Tov::kResult_OK;
        } catch (const kescore::filesupport::FileError&) {
            return Tov::kResult_Failed;
        }
    }
    Tov::Result LoadFile(const std::u16string& inPath) override
    {
        auto document = std::make_shared<pugi::xml_document>();
        mDocument = std::make_shared<pugi::xml_document>();
        try {
            const auto bytes = kescore::filesupport::File::Read(inPath, 64 << 20);
            if (!document->load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8) ||
                !document->document_element())
                return Tov::kResult_Failed;
        } catch (const kescore::Error&) {
            return Tov::kResult_Failed;
        }
        mDocument = std::move(document);
        return Tov::kResult_OK;
    }

private:
    std::shared_ptr<pugi::xml_document> mDocument = std::make_shared<pugi::xml_document>();
};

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
Result<bool> ToBool(const std::u16string& inText)
{
    if (inText == u"true") return {true, true};
    if (inText == u"false") return {true, false};
    return {};
}
} // namespace Conversion

} // namespace Brn
