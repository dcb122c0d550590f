// The back end's XML documents read from a file and walked as the back end walks them.

#include "Brn/XMLFile.h"
#include "FuzzSupport.h"
#include "Tov/ClassFactory.h"

#include <cstdint>

namespace {

// Loads the input as an XML document and walks its tree, asking every visited node for its name
// and for a few values as bool and as text. A type mismatch is an expected answer and is
// swallowed; other exceptions escape and end the run.
void Walk(const Tov::InterfaceRef<Brn::IXMLNode>& inNode, int inDepth)
{
    (void)inNode->GetName();
    for (const char* name : {"name", "value", "", "a"}) {
        try {
            Brn::SerializeableValue<bool> flag;
            (void)inNode->GetValue(name, flag);
        } catch (const Brn::exSerializeableTypeMismatch&) {
        }
        // A separate try, so a mismatch on the bool does not skip the text read.
        try {
            Brn::SerializeableValue<std::u16string> text;
            (void)inNode->GetValue(name, text);
        } catch (const Brn::exSerializeableTypeMismatch&) {
        }
    }
    // Bounds the recursion: a node at depth 201 is still read, but its children are not.
    if (inDepth > 200) return;
    for (std::uint32_t i = 0; i < 64; ++i) {
        const auto child = inNode->GetChild(i);
        if (!child) break;
        Walk(child, inDepth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize)
{
    const auto path = FuzzSupport::WriteInput(inData, inSize, "document.xml");
    auto reader = Tov::CreateClassInstanceRef<Brn::IXMLFileReader>(Brn::kXMLFileReaderClassID);
    if (!reader) FuzzSupport::Broken("no XML reader registered");
    // A failed load must leave no root behind.
    if (reader->LoadFile(path) < 0) {
        if (reader->GetRootNode()) FuzzSupport::Broken("a root after a failed load");
        return 0;
    }
    const auto root = reader->GetRootNode();
    if (!root) FuzzSupport::Broken("no root after a load");
    Walk(root, 0);
    // Documents are also edited after reading.
    root->AddChild("added", 1)->SetValue("name", Brn::SerializeableValue<bool>(true));
    return 0;
}
