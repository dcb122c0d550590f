/*
 * Drives the metadata view as a user would, with clicks, typing and keys, and checks the rows
 * shown, the values written and the paths selected. The fixture gives each test a fresh window,
 * view and provider, loaded with one small packet. Edits run from a row's field through the view
 * into the provider, so the tests read both ends: Node() finds the control on screen and Value()
 * the stored metadata. Control IDs join a kind, such as Value:, Label:, Select: or Schema:, to a
 * path or namespace.
 */
#include "UITestSupport.h"

#include "kesmetadataui/MetadataView.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"
#include "xmp/XMP.h"
#include "xmp/XMPNamespaces.h"

#include <QLineEdit>

#include <boost/smart_ptr/make_shared.hpp>

namespace {

using namespace kesui::ui;
using namespace kesui::controls;
using namespace UITestSupport;
using kesmetadata::Path;
using kesmetadataui::MetadataView;

// Composer and director have no value here, yet the view still has rows for them, which the tests
// below use.
constexpr char kPacket[] =
    R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/" xmlns:dc="http://purl.org/dc/elements/1.1/"
 xmpDM:artist="Ada" xmpDM:album="Night Train">
<xmpDM:startTimecode rdf:parseType="Resource"><xmpDM:timeValue>00:00:01:00</xmpDM:timeValue><xmpDM:timeFormat>25Timecode</xmpDM:timeFormat></xmpDM:startTimecode>
</rdf:Description></rdf:RDF></x:xmpmeta>)";

class PacketProvider : public kesmetadata::BufferProviderImpl
{
public:
    using BufferProviderImpl::BufferProviderImpl;
    void BeginWriteChanges() override {}
    void EndWriteChanges() override {}
};

class MetadataViewTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        mWindow = MakeShownRoot(520, 400);
        const auto& schemas = kesmetadata::CommonSchemaDefinitions();
        mView =
            MakeNode<MetadataView>(kesmetadata::SchemaRange(schemas).begin(), kesmetadata::SchemaRange(schemas).end());
        mView->UI_SetLocalRectF({0, 0, 520, 400});
        mWindow->ChildPushBack(mView);
        // The minus one leaves out the literal's terminating null. The fixture shares the provider
        // with the view, so Value() sees what an edit wrote.
        mProvider = std::make_shared<PacketProvider>(kPacket, sizeof kPacket - 1);
        mView->SetProvider(mProvider);
    }

    // Takes the bare property name, artist and not xmpDM:artist. An unknown name marks the test as
    // failed but does not stop it: an empty path is returned and the test runs on.
    Path PathOf(std::string_view inNamespace, const std::string& inName) const
    {
        for (const auto& schema : kesmetadata::CommonSchemaDefinitions())
            for (const auto& property : schema->Properties)
                if (schema->Namespace == inNamespace && property.Name == inName)
                    return kesmetadata::MakePropertyPath(*schema, property);
        ADD_FAILURE() << inName;
        return {};
    }
    template <class T>
    T& Node(const std::string& inID) const
    {
        return *mView->GetContentView().GetNodeForID<T>(inID);
    }
    std::string Value(std::string_view inName) const
    {
        std::string value;
        mProvider->MetaDataAccess()->GetProperty(xmp::ns::kXMPDM, inName, &value, nullptr);
        return value;
    }

    boost::intrusive_ptr<OS_Window> mWindow;
    boost::intrusive_ptr<MetadataView> mView;
    std::shared_ptr<PacketProvider> mProvider;
};

TEST_F(MetadataViewTest, ShowsValuesAndWritesTypedEditsToTheProviderAndItsEquivalents)
{
    auto& artist = Node<UI_TextEdit>("Value:xmpDM:artist");
    EXPECT_EQ(artist.GetValue(), u"Ada");
    EXPECT_EQ(Node<UI_TextEdit>("Value:xmpDM:startTimecode/xmpDM:timeValue").GetValue(), u"00:00:01:00");

    // An edit of one path of a group is an edit of all of them.
    auto group = boost::make_shared<kesmetadataui::PathSet>(
        kesmetadataui::PathSet{PathOf(xmp::ns::kXMPDM, "artist"), PathOf(xmp::ns::kXMPDM, "composer")});
    // Both keys share one set, so either path leads to the whole group: artist finds artist and
    // composer, and so does composer.
    kesmetadataui::EquivalenceMap map;
    for (const auto& path : *group)
        map[path] = group;
    mView->SetEquivalenceMap(map);
    Click(artist);
    // findChild searches only below the peer, so when the peer is the line edit itself it finds
    // nothing and the cast on the peer takes over.
    auto* const field = static_cast<QLineEdit*>(artist.GetPeer()->findChild<QLineEdit*>());
    QLineEdit* const line = field ? field : qobject_cast<QLineEdit*>(artist.GetPeer());
    ASSERT_NE(line, nullptr);
    // With all text selected, typing replaces Ada instead of adding to it.
    line->selectAll();
    Type(artist, "Grace");
    Key(artist, Qt::Key_Return);
    EXPECT_EQ(Value("artist"), "Grace");
    EXPECT_EQ(Value("composer"), "Grace");
    EXPECT_EQ(Node<UI_TextEdit>("Value:xmpDM:composer").GetValue(), u"Grace");
}

TEST_F(MetadataViewTest, SearchIncludedDisabledAndReadOnlyPathsShapeTheRows)
{
    // Matches Night Train without regard to case, and by value, since the property's name does not
    // contain the word. A schema without a match loses its heading too.
    mView->SetRapidFindString(u"night");
    EXPECT_TRUE(Node<UI_StaticText>("Label:xmpDM:album").UI_IsShown());
    EXPECT_FALSE(Node<UI_StaticText>("Label:xmpDM:artist").UI_IsShown());
    EXPECT_FALSE(Node<UI_DisclosureTriangleButton>("Schema:" + std::string(xmp::ns::kDC)).UI_IsShown());
    mView->SetRapidFindString(u"");

    const Path artist = PathOf(xmp::ns::kXMPDM, "artist");
    const Path album = PathOf(xmp::ns::kXMPDM, "album");
    mView->SetIncludedPaths({artist, album});
    EXPECT_TRUE(Node<UI_StaticText>("Label:xmpDM:artist").UI_IsShown());
    EXPECT_FALSE(Node<UI_StaticText>("Label:xmpDM:director").UI_IsShown());
    EXPECT_EQ(mView->GetIncludedPaths(), (kesmetadataui::PathSet{artist, album}));

    mView->SetDisabledPaths({artist});
    mView->SetReadOnlyPaths({album});
    EXPECT_FALSE(Node<UI_TextEdit>("Value:xmpDM:artist").UI_IsEnabled());
    auto& albumField = Node<UI_TextEdit>("Value:xmpDM:album");
    // Typing and Return are the steps that commit an edit in the first test, so an unchanged value
    // here shows that the read-only path refused it.
    Click(albumField);
    Type(albumField, "X");
    Key(albumField, Qt::Key_Return);
    EXPECT_EQ(Value("album"), "Night Train");
}

TEST_F(MetadataViewTest, ChoosingAStructureChoosesItsFieldsAndForcedPathsStayChosen)
{
    mView->SetAllowPropertySelection(true);
    const Path artist = PathOf(xmp::ns::kXMPDM, "artist");
    mView->SetForcedOnPaths({artist});
    // Selecting nothing does not drop the forced artist: it is still in the selection read back
    // below, and its checkbox is disabled so the user cannot clear it.
    mView->SetSelectedPaths({});
    auto& structure = Node<UI_Checkbox>("Select:xmpDM:startTimecode");
    // The row must be in view before it is clicked. The offset leaves 20 units above it, and
    // processing pending events lets the scroll take effect first.
    mView->ScrollTo({0, structure.UI_GetLocalRectF().top - 20});
    ProcessPendingEvents();
    Click(structure);
    const auto selected = mView->GetSelectedPaths();
    const auto has = [&](const std::string& inDescription) {
        return std::ranges::any_of(selected,
                                   [&](const Path& inPath) { return inPath.PathDescription == inDescription; });
    };
    EXPECT_TRUE(has("xmpDM:startTimecode"));
    EXPECT_TRUE(has("xmpDM:startTimecode/xmpDM:timeValue"));
    EXPECT_TRUE(has("xmpDM:startTimecode/xmpDM:timeFormat"));
    EXPECT_TRUE(selected.contains(artist));
    EXPECT_FALSE(Node<UI_Checkbox>("Select:xmpDM:artist").UI_IsEnabled());

    // Unchoosing the last field unchooses its structure.
    for (const char* field :
         {"Select:xmpDM:startTimecode/xmpDM:timeValue", "Select:xmpDM:startTimecode/xmpDM:timeFormat"})
        Click(Node<UI_Checkbox>(field));
    EXPECT_FALSE(mView->GetSelectedPaths().contains(PathOf(xmp::ns::kXMPDM, "startTimecode")));
}

// Between the controls before and after it, Tab meets each schema's triangle before the schema's rows; Space folds
// the schema, and the next Tab goes on to the next schema.
TEST_F(MetadataViewTest, TabReachesEachSchemaTriangleBeforeItsRowsAndSpaceFoldsIt)
{
    const auto before = MakeNode<UI_SearchBox>();
    const auto after = MakeNode<UI_TextButton>();
    for (const auto& node : {UI_NodeRef(before), UI_NodeRef(after)}) {
        node->SetWantsKeyboardFocus(true);
        node->UI_Show();
        mWindow->ChildPushBack(node);
    }
    mView->SetFocusOrder(before.get(), after.get());
    const auto& schemas = kesmetadata::CommonSchemaDefinitions();
    // Stops the test here if it fails, since the first two schemas are indexed below.
    ASSERT_GE(schemas.size(), 2u);
    auto& first = Node<UI_DisclosureTriangleButton>("Schema:" + schemas[0]->Namespace);
    before->UI_GainKeyboardFocus(kFocus_Tab);
    KeyToFocus(Qt::Key_Tab);
    EXPECT_TRUE(first.UI_HasKeyboardFocus());
    KeyToFocus(Qt::Key_Space);
    ProcessPendingEvents();
    EXPECT_FALSE(first.GetValue());
    // Folding took the first schema's rows out of the Tab order, so one key press is enough to
    // reach the second triangle.
    KeyToFocus(Qt::Key_Tab);
    EXPECT_TRUE(Node<UI_DisclosureTriangleButton>("Schema:" + schemas[1]->Namespace).UI_HasKeyboardFocus());
}

} // namespace
