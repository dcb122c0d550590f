/*
 * Checks how exporter parameter values convert and print, how a parameter tree is read, edited,
 * copied and taken apart, and what BinaryData accepts. The first tests work on loose ParamValue
 * objects. The tree tests build a fresh Tree, read it through its parameters and change values
 * through the editor that ExporterParams::EditorOf gives. A child's way up to its parent ends when
 * it is removed or when that parent goes.
 */
#include "Corv/ExporterParam.h"

#include "kescore/Error.h"

#include <gtest/gtest.h>

using namespace Corv;

TEST(ParamValue, ConvertsBetweenNumbersButNotIntoOtherKinds)
{
    ParamValue<int> integer;
    // A double is cut toward zero, not rounded: 2.9 gives 2.
    EXPECT_TRUE(integer.Assign(ParamData(2.9)));
    EXPECT_EQ(integer.Get(), 2);
    // 2^40 does not fit an int, so Assign returns false. A refused Assign must leave the old value
    // in place, here the 2 from before.
    EXPECT_FALSE(integer.Assign(ParamData(std::int64_t(1) << 40)));
    EXPECT_EQ(integer.Get(), 2);
    EXPECT_FALSE(integer.Assign(ParamData(std::u16string(u"3"))));
    ParamValue<bool> flag;
    EXPECT_TRUE(flag.Assign(ParamData(std::int32_t(5))));
    EXPECT_TRUE(flag.Get());
    ParamValue<ParamPoint> point;
    EXPECT_FALSE(point.Assign(ParamData(1.0)));
    AnyParamValue any;
    EXPECT_TRUE(any.Assign(ParamData(ParamPoint(16, 9))));
    EXPECT_EQ(any.GetType(), kParamValueType_Point);
}

TEST(ParamValue, GivesTheTextFormsOfEveryType)
{
    EXPECT_EQ(ParamValue<int>(-7).ToString(), u"-7");
    EXPECT_EQ(ParamValue<long long>(1LL << 40).ToString(), u"1099511627776");
    // Seventeen significant digits are printed, enough to read the same double back, so 0.1 shows
    // the error of its binary form.
    EXPECT_EQ(ParamValue<double>(0.1).ToString(), u"0.10000000000000001");
    EXPECT_EQ(ParamValue<bool>(false).ToString(), u"false");
    EXPECT_EQ(ParamValue<std::u16string>(u"text").ToString(), u"text");
    EXPECT_EQ(ParamValue<ParamPoint>(ParamPoint(4, 3)).ToString(), u"4:3");
    EXPECT_EQ((std::vector{ParamValue<int>().GetType(), ParamValue<long long>().GetType(),
                           ParamValue<double>().GetType(), ParamValue<std::u16string>().GetType(),
                           ParamValue<bool>().GetType(), ParamValue<ParamPoint>().GetType()}),
              (std::vector<ParamValueType>{kParamValueType_Int32, kParamValueType_Int64, kParamValueType_Double,
                                           kParamValueType_String, kParamValueType_Bool, kParamValueType_Point}));
}

namespace {

// A list holding Target, which holds Tab, which holds Width and Codec. The members keep their own
// references, so a parameter taken out of the tree stays alive for the test to ask.
struct Tree {
    Tov::InterfaceRef<IExporterParamList> mRoot = CreateExporterParamList();
    Tov::InterfaceRef<IExporterParam> mTarget = CreateExporterParam({.mIdentifier = u"0",
                                                                     .mNumericID = 1,
                                                                     .mDataType = kExParamType_MultiGroup,
                                                                     .mDisplayName = u"Target",
                                                                     .mTargetNumber = 3,
                                                                     .mBitRate = 800});
    Tov::InterfaceRef<IExporterParam> mTab;
    Tov::InterfaceRef<IExporterParam> mWidth;
    Tov::InterfaceRef<IExporterParam> mCodec;

    Tree()
    {
        mRoot->AddParam(mTarget);
        mTab = ExporterParams::AddChild(mTarget,
                                        {.mIdentifier = u"Tab", .mNumericID = 2, .mDataType = kExParamType_Container});
        mWidth = ExporterParams::AddChild(mTab, {.mIdentifier = u"Width",
                                                 .mNumericID = 3,
                                                 .mDataType = kExParamType_Int,
                                                 .mValue = std::int32_t(640),
                                                 .mMinimum = std::int32_t(16),
                                                 .mMaximum = std::int32_t(4096)});
        mCodec = ExporterParams::AddChild(mTab, {.mIdentifier = u"Codec",
                                                 .mNumericID = 4,
                                                 .mDataType = kExParamType_Float,
                                                 .mValue = 25.0,
                                                 .mValueList = {{u"24", 24.0}, {u"25", 25.0}}});
    }
};

} // namespace

TEST(ExporterParam, ReadsAndEditsATree)
{
    Tree tree;
    EXPECT_EQ(tree.mRoot->FindParam(u"Width"), tree.mWidth);
    EXPECT_EQ(tree.mWidth->GetParent(), tree.mTab);
    EXPECT_FALSE(tree.mTarget->GetParent());
    EXPECT_EQ(ExporterParams::GetValueAs<int>(tree.mWidth), 640);
    ParamValue<int> minimum, maximum;
    EXPECT_TRUE(tree.mWidth->GetRange(minimum, maximum));
    EXPECT_EQ(std::pair(minimum.Get(), maximum.Get()), std::pair(16, 4096));
    // Entries are compared by number across types: the int 24 finds 24.0 at index 0. No nearest
    // entry is taken, so 23.9 finds none.
    EXPECT_EQ(tree.mCodec->FindListIndex(ParamValue<int>(24)), 0u);
    EXPECT_EQ(tree.mCodec->FindListIndex(ParamValue<double>(23.9)), kExParamListIndex_None);

    const auto editor = ExporterParams::EditorOf(tree.mWidth);
    ASSERT_TRUE(editor);
    // SetValue converts to the type of the parameter, so 720.6 is stored as 720. The text below
    // cannot be converted and changes nothing.
    EXPECT_TRUE(editor->SetValue(ParamValue<double>(720.6)));
    EXPECT_EQ(ExporterParams::GetValueAs<int>(tree.mWidth), 720);
    EXPECT_FALSE(editor->SetValue(ParamValue<std::u16string>(u"wide")));
    EXPECT_EQ(ExporterParams::GetValueAs<int>(tree.mWidth), 720);
}

TEST(ExporterParam, DuplicatesDeeplyAndForgetsAParentThatWent)
{
    Tree tree;
    // Passing the list adds the copy to it, hence the count of 2.
    const auto copy = tree.mTarget->Duplicate(tree.mRoot);
    EXPECT_EQ(tree.mRoot->GetCount(), 2u);
    EXPECT_EQ(copy->GetTargetNumber(), 3u);
    const auto copiedWidth = copy->GetChildren()->FindParam(u"Width");
    ASSERT_TRUE(copiedWidth);
    ExporterParams::EditorOf(copiedWidth)->SetValue(ParamValue<int>(100));
    EXPECT_EQ(ExporterParams::GetValueAs<int>(tree.mWidth), 640);
    // The copy is linked within itself: the copied Width leads to the copied Tab and from there to
    // the copy, not to the original Target.
    EXPECT_EQ(copiedWidth->GetParent()->GetParent(), copy);

    // The Tree still holds Width, so it can be asked for its parent after the removal. The second
    // removal finds nothing and returns false.
    EXPECT_TRUE(tree.mTab->GetChildren()->RemoveParam(u"Width"));
    EXPECT_FALSE(tree.mWidth->GetParent());
    EXPECT_FALSE(tree.mTab->GetChildren()->RemoveParam(u"Width"));

    Tov::InterfaceRef<IExporterParam> orphan = tree.mCodec;
    // Replacing the tree releases the old Tab while orphan keeps Codec alive. Codec must then
    // report no parent.
    tree = Tree();
    EXPECT_FALSE(orphan->GetParent());
}

TEST(BinaryData, CopiesBytesAndGuardsItsContract)
{
    const char bytes[] = {1, 2, 3};
    const BinaryData data(bytes, 3);
    EXPECT_EQ(data.GetSize(), 3u);
    EXPECT_EQ(data, BinaryData(std::string_view(bytes, 3)));
    // A null pointer is accepted with size 0, but a real pointer with size 0 breaks the contract
    // and throws.
    EXPECT_TRUE(BinaryData(nullptr, 0).IsEmpty());
    EXPECT_THROW(BinaryData(bytes, 0), kescore::ContractError);
}
