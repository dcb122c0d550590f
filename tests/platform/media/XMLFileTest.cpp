/*
 * Writes trees of named values with the XML file writer and reads them back with the reader. Both
 * are made through the class factory from their class IDs. Nodes are handles on elements of the
 * document and children are addressed by position, so most checks concern which element stands
 * where after an insertion. Errors come back as negative results, except that asking for a value
 * as the wrong type throws.
 */
#include "Brn/XMLFile.h"
#include "TestSupport.h"

#include "Tov/ClassFactory.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <gtest/gtest.h>

TEST(XMLFile, WritesAndReadsATreeOfValues)
{
    const auto writer = Tov::CreateClassInstanceRef<Brn::IXMLFileWriter>(Brn::kXMLFileWriterClassID);
    ASSERT_TRUE(writer);
    const auto root = writer->GetRootNode();
    const auto second = root->AddChild("Set", 0);
    // Also added at position 0, so it pushes the earlier child to position 1. That is why the
    // reader finds this one at GetChild(0).
    const auto first = root->AddChild("Set", 0);
    const auto path = first->AddChild("Path", 0);
    path->SetValue("Internal", Brn::SerializeableValue<bool>(true));
    // Markup characters, quotes and a letter outside ASCII must come back unchanged from the file.
    path->SetValue("Namespace", Brn::SerializeableValue<std::u16string>(u"http://ns/ <&> \"ü\""));
    second->SetValue("Internal", Brn::SerializeableValue<bool>(false));

    // The writer fills the temporary path, and the file has its final name only after Commit.
    kescore::filesupport::SafeSave save(TestSupport::TempPath(u"paths.xml"));
    ASSERT_EQ(writer->WriteToFile(save.GetTemporaryPath()), 0);
    save.Commit();

    const auto reader = Tov::CreateClassInstanceRef<Brn::IXMLFileReader>(Brn::kXMLFileReaderClassID);
    EXPECT_FALSE(reader->GetRootNode());
    ASSERT_EQ(reader->LoadFile(TestSupport::TempPath(u"paths.xml")), 0);
    const auto readRoot = reader->GetRootNode();
    const auto readPath = readRoot->GetChild(0)->GetChild(0);
    ASSERT_TRUE(readPath);
    EXPECT_FALSE(readRoot->GetChild(0)->GetChild(1));
    EXPECT_FALSE(readRoot->GetChild(2));
    Brn::SerializeableValue<bool> internal;
    Brn::SerializeableValue<std::u16string> ns;
    ASSERT_TRUE(readPath->GetValue("Internal", internal));
    ASSERT_TRUE(readPath->GetValue("Namespace", ns));
    EXPECT_TRUE(internal.Get());
    EXPECT_EQ(ns.Get(), u"http://ns/ <&> \"ü\"");
    // A missing name returns false, while a name that holds another type throws. Callers can treat
    // the first as optional data.
    EXPECT_FALSE(readPath->GetValue("ParentId", ns));
    EXPECT_THROW(readPath->GetValue("Namespace", internal), Brn::exSerializeableTypeMismatch);
    ASSERT_TRUE(readRoot->GetChild(1)->GetValue("Internal", internal));
    EXPECT_FALSE(internal.Get());

    // The elements are not closed. A failed load must also drop the tree read before, so
    // GetRootNode is empty again.
    kescore::filesupport::File::Write(TestSupport::TempPath(u"bad.xml"), "<Document><Set>");
    EXPECT_LT(reader->LoadFile(TestSupport::TempPath(u"bad.xml")), 0);
    EXPECT_FALSE(reader->GetRootNode());
    EXPECT_LT(reader->LoadFile(TestSupport::TempPath(u"missing.xml")), 0);
}

/// Children are found by their position, written and read in order; a child added through another handle on the
/// same element moves the positions after it. (Their speed is measured by the benchmarks.)
TEST(XMLFile, ManyChildrenKeepTheirPositions)
{
    constexpr std::uint32_t kCount = 40000;
    using Text = Brn::SerializeableValue<std::u16string>;
    const auto number = [](std::uint32_t inNumber) { return kescore::ToUTF16(std::to_string(inNumber)); };
    // Gives the Index text of a node, or "none" when there is no node or no such value, so a wrong
    // position fails a comparison instead of crashing.
    const auto indexOf = [](const Tov::InterfaceRef<Brn::IXMLNode>& inNode) {
        Text index;
        return inNode && inNode->GetValue("Index", index) ? kescore::ToUTF8(index.Get()) : std::string("none");
    };
    const auto writer = Tov::CreateClassInstanceRef<Brn::IXMLFileWriter>(Brn::kXMLFileWriterClassID);
    const auto root = writer->GetRootNode();
    for (std::uint32_t i = 0; i < kCount; ++i) {
        // Position i is the current number of children, so this appends.
        root->AddChild("Set", i)->SetValue("Index", Text(number(i)));
        // Values of the element itself are no children.
        if (i % 1000 == 0) root->SetValue("Written", Text(number(i)));
    }
    // Asks the writer for the root again to get a second handle. The new child takes position 0
    // and moves the others up by one: the child with index 39999 is now at position 40000.
    writer->GetRootNode()->AddChild("First", 0);
    EXPECT_EQ(indexOf(root->GetChild(kCount)), std::to_string(kCount - 1));
    EXPECT_EQ(root->GetChild(0)->GetName(), "First");
    const auto path = TestSupport::TempPath(u"many.xml");
    ASSERT_EQ(writer->WriteToFile(path), 0);

    const auto reader = Tov::CreateClassInstanceRef<Brn::IXMLFileReader>(Brn::kXMLFileReaderClassID);
    ASSERT_EQ(reader->LoadFile(path), 0);
    const auto readRoot = reader->GetRootNode();
    for (std::uint32_t i = 0; i < kCount; ++i)
        ASSERT_EQ(indexOf(readRoot->GetChild(i + 1)), std::to_string(i));
    EXPECT_FALSE(readRoot->GetChild(kCount + 1));
    // Goes back after the run to the end. With First at position 0, position 7 holds index 6.
    EXPECT_EQ(indexOf(readRoot->GetChild(7)), "6");
}
