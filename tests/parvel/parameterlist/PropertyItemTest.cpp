/*
 * Exercises the tree operations of parameter rows with a minimal row kind, then the interfaces a
 * row answers to. The first test builds one small tree and keeps changing it, so each later
 * expectation depends on the steps before it. The second releases a widget row while still holding
 * its change sink and checks the result the sink then returns.
 */
#include "PropertyItem.h"
#include "WidgetPropertyItem.h"

#include "kescore/Error.h"

#include <gtest/gtest.h>

namespace {

/// A row kind with nothing but its id, for the tree operations every kind shares.
class PlainRow : public Orvo::PropertyItem
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("0B8D7C31-6F0E-4C52-9A77-1E2B3C4D5E60");
    using BaseInterface = Orvo::PropertyItem;

    static Orvo::PropertyItemRef Make(std::uint32_t inID)
    {
        auto row = Orvo::MakeRow<PlainRow>();
        row->SetID(inID);
        return Orvo::PropertyItemRef(row.Get());
    }
    std::uint32_t GetKind() override { return 9; }
    float GetLabelWidth() override { return 0; }
    void SetLabelWidth(float) override {}
    void SetPosition(std::uint32_t, float, float, float) override {}
    float GetHeight() override { return 0; }
    void Enable() override {}
    void Disable() override {}
    std::u16string GetParamIdentifier() override { return {}; }
};

// Lists direct children only, in sibling order, so a grandchild such as row 11 is not in the
// result.
std::vector<std::uint32_t> IDs(const Orvo::PropertyItem& inRow)
{
    std::vector<std::uint32_t> ids;
    for (const auto& child : inRow.GetChildren())
        ids.push_back(child->GetID());
    return ids;
}

TEST(PropertyItemTest, ChildrenGoAfterTheirSiblingOrFirst)
{
    const auto root = PlainRow::Make(1);
    root->AddItem(PlainRow::Make(10), Orvo::kAppendRow);
    root->AddItem(PlainRow::Make(30), Orvo::kAppendRow);
    // Names 10 as the sibling to follow, so 20 lands between 10 and 30 although 30 was added
    // earlier.
    root->AddItem(PlainRow::Make(20), 10);
    root->AddItem(PlainRow::Make(5), 777); // no such sibling: first
    EXPECT_EQ(IDs(*root), (std::vector<std::uint32_t>{5, 10, 20, 30}));
    // Index 1 is row 10 in the order just checked. Row 11 therefore becomes a grandchild of the
    // root, and the lookups below have to descend to reach it.
    root->GetChildren()[1]->AddItem(PlainRow::Make(11), Orvo::kAppendRow);

    struct Case {
        std::uint32_t id;
        std::int32_t found;
        std::uint32_t previous;
    };
    for (const auto& [id, found, previous] :
         {Case{5, 0, Orvo::kNoRowID}, Case{20, 0, 10}, Case{11, 0, Orvo::kNoRowID}, Case{99, 1, 42}}) {
        // 42 is a marker. A first child overwrites it with kNoRowID and returns 0, while the
        // unknown id 99 returns 1 and leaves it at 42.
        std::uint32_t out = 42;
        EXPECT_EQ(root->GetPreviousSiblingID(id, out), found) << id;
        EXPECT_EQ(out, previous) << id;
    }
    Orvo::PropertyItemRef found;
    EXPECT_EQ(root->FindItem(11, found), 0);
    EXPECT_EQ(found->GetID(), 11u);
    EXPECT_EQ(root->FindItem(1, found), 0);
    EXPECT_EQ(found.Get(), root.Get());
    // A failed search leaves the output reference alone, so it still holds the root from the
    // search before.
    EXPECT_EQ(root->FindItem(99, found), 1);
    EXPECT_EQ(found.Get(), root.Get());

    EXPECT_EQ(root->RemoveItem(11), 0);
    EXPECT_EQ(root->RemoveItem(30), 0);
    // The root finds itself by id but does not remove itself.
    EXPECT_EQ(root->RemoveItem(1), 1);
    EXPECT_EQ(IDs(*root), (std::vector<std::uint32_t>{5, 10, 20}));
    EXPECT_THROW(root->AddItem({}, Orvo::kAppendRow), kescore::ContractError);
}

TEST(PropertyItemTest, RowsAnswerTheirKindAndTheRowInterfaceOnly)
{
    const auto row = PlainRow::Make(3);
    EXPECT_FALSE(row->IsShown());
    EXPECT_TRUE(row.Query<Orvo::PropertyItem>());
    EXPECT_FALSE(row.Query<Orvo::WidgetPropertyItem>());
    auto widgetRow = Orvo::WidgetPropertyItem::Create();
    EXPECT_TRUE(widgetRow.Query<Orvo::PropertyItem>());
    EXPECT_EQ(widgetRow->GetID(), Orvo::kNoRowID);
    // A handler whose row is gone tells its widget so.
    Orvo::WidgetPropertyItem::AttachChangeHandler(*widgetRow);
    auto sink = Orvo::WidgetPropertyItem::GetNotification(*widgetRow);
    ASSERT_TRUE(sink);
    widgetRow = {};
    EXPECT_EQ(sink->OnPropertyChanged({}), Orvo::kWidgetResult_BadArgument);
}

} // namespace
