/*
 * Checks how Preset values compare and whether a cloned message owns what it carries. MakePreset
 * wraps a FakePreset as the platform preset that a Preset holds, and both tests build their values
 * from it. The first test runs a table of pairs through == and !=; the second destroys the
 * original messages before it reads the clones.
 */
#include "TestSupport.h"

#include "Messages.h"
#include "Preset.h"
#include "parvel/ParvelCallbacks.h"

using namespace Orvo;

namespace {

/// Just enough of a platform preset for equality: its id and name.
class FakePreset : public Tov::UnknownImpl<Vantry::IPreset>
{
public:
    FakePreset(Tov::Guid inID, std::u16string inName) : mID(inID), mName(std::move(inName)) {}

    // The copy keeps the id as well as the name, so a Preset made from it still compares equal to
    // one made from the source.
    Tov::InterfaceRef<IPreset> Clone(bool) override { return Tov::MakeRef<FakePreset>(mID, mName); }
    Tov::Guid GetID() override { return mID; }
    std::u16string GetName(bool) override { return mName; }
    void SetName(const std::u16string& inName) override { mName = inName; }
    std::u16string GetDescription(bool) override { return {}; }
    void SetDescription(const std::u16string&) override {}
    std::u16string GetComments() override { return {}; }
    void SetComments(const std::u16string&) override {}
    std::uint32_t GetClassID() override { return 0; }
    std::uint32_t GetFileType() override { return 0; }
    std::uint32_t GetKind() override { return 0; }
    std::u16string GetFilePath() override { return {}; }
    void SetFilePath(const std::u16string&) override {}
    void SetSaveOptions(bool, bool) override {}
    void GetSaveOptions(bool&, bool&) override {}
    bool GetCropEnabled() override { return false; }
    std::uint32_t GetScalingMode() override { return 0; }
    void GetCropRect(std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&) override {}
    bool IsIngest() override { return false; }
    bool IsIngestPreset() override { return false; }
    void GetIngestSettings(Vantry::IngestSettings&) override {}

private:
    Tov::Guid mID;
    std::u16string mName;
};

// Without an id each call draws a fresh one, so two presets with the same name still differ. Pass
// the same id twice to get two objects that count as one preset.
Preset::PlatformPreset MakePreset(std::string_view inName, Tov::Guid inID = Tov::Guid::CreateUnique())
{
    return Tov::MakeRef<FakePreset>(inID, kescore::ToUTF16(inName));
}

} // namespace

TEST(Preset, EqualityFollowsTheIdsOfThePlatformPresetsAndCustomMatchesCustom)
{
    const auto id = Tov::Guid::CreateUnique();
    const Preset hd(0, kPresetType_System, MakePreset("HD", id));
    // The first row differs in index, type and name yet is equal, because the ids agree; the
    // second agrees in those three and is unequal.
    struct Case {
        Preset left, right;
        bool equal;
    } const cases[] = {
        {hd, Preset(5, kPresetType_User, MakePreset("Renamed", id)), true},
        {hd, Preset(0, kPresetType_System, MakePreset("HD")), false},
        {Preset(-1, kPresetType_Custom, MakePreset("a")), Preset(-1, kPresetType_Custom, MakePreset("b")), true},
        {Preset(-1, kPresetType_Custom, nullptr), Preset::None(), true},
        {hd, Preset::None(), false},
        {Preset::None(), hd, false},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(one.left == one.right, one.equal) << kescore::ToUTF8(one.left.GetName());
        EXPECT_EQ(one.left != one.right, !one.equal);
    }
    EXPECT_EQ(hd.GetName(), u"HD");
    // The type here is User, so it is not the Custom type that makes this value none.
    EXPECT_TRUE(Preset(-1, kPresetType_User, nullptr).IsNone());
}

TEST(Preset, AMessageCopyKeepsItsOwnPresetAndText)
{
    auto platform = MakePreset("Custom");
    std::unique_ptr<Tov::Message> clone, text;
    {
        const SelectNewPreset message(Preset(-1, kPresetType_Custom, platform));
        clone = message.Clone();
        // A string this long does not fit a small-string buffer, so a clone that shared the
        // original's storage would read freed memory.
        text = ShowExportWarningDialog(u"a warning that is long enough to live on the heap").Clone();
    }
    // From here the clone's own reference is what keeps the FakePreset alive.
    platform = nullptr;
    ASSERT_TRUE(clone->Is<SelectNewPreset>());
    EXPECT_EQ(clone->As<SelectNewPreset>()->mValue.GetIPreset()->GetName(true), u"Custom");
    EXPECT_EQ(text->As<ShowExportWarningDialog>()->mValue, u"a warning that is long enough to live on the heap");
    EXPECT_FALSE(clone->Is<ShowExportWarningDialog>());
}
