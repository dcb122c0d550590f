/*
 * Pins what a ParvelCallbacks host answers when it overrides nothing, so that a changed default is
 * noticed. FakeModule is a format in which the unlisted flag alone varies; its other answers are
 * constants.
 */
#include "TestSupport.h"

#include "parvel/ParvelCallbacks.h"

using namespace Orvo;

namespace {

class FakeModule : public Tov::UnknownImpl<Pell::IExporterModule>
{
public:
    explicit FakeModule(bool inUnlisted) : mUnlisted(inUnlisted) {}

    std::u16string GetName() override { return u"Fake"; }
    std::uint32_t GetClassID() override { return 0; }
    std::uint32_t GetFileType() override { return 0; }
    std::u16string GetFileExtension() override { return u"fk"; }
    bool HasAudio() override { return true; }
    bool HasVideo() override { return true; }
    bool IsStillFormat() override { return false; }
    bool IsUnlisted() override { return mUnlisted; }
    std::int32_t GetMaxTargets() override { return 1; }

private:
    bool mUnlisted;
};

} // namespace

TEST(ParvelCallbacks, ADerivedHostThatOverridesNothingGetsTheDefaults)
{
    struct Host : ParvelCallbacks {
    } host;
    // Both calls get this flag by reference and it is still false after them: the default filters
    // the list but leaves the selection alone.
    bool select = false;
    EXPECT_TRUE(host.OnListNextEncodingFormat(Tov::MakeRef<FakeModule>(false), select));
    EXPECT_FALSE(host.OnListNextEncodingFormat(Tov::MakeRef<FakeModule>(true), select));
    EXPECT_FALSE(select);
    // A null module is not answered with false, it throws.
    EXPECT_THROW(host.OnListNextEncodingFormat(nullptr, select), Tov::NullInterfaceException);
    EXPECT_TRUE(host.AllowListNextPreset(2, false, u"Mine"));
    EXPECT_TRUE(host.AllowImportPreset(nullptr));
    EXPECT_TRUE(host.OnListNextProperty(u"KOVXVideoCodec", nullptr));
    EXPECT_TRUE(host.OnOK());
    EXPECT_FALSE(host.GetImportIntoProject());
    EXPECT_EQ(host.GetActiveCategories(), 0xFFFFFFFFu);
    // The default gives no replacement text, not even the part after the equals sign.
    EXPECT_EQ(host.OnFetchErrorOrWarningMessage("$$$/A/B=text"), u"");
    EXPECT_TRUE(host.OnGetSourceXMP(kesmediatypes::kTime_Zero, kesmediatypes::kTime_Zero).IsEmpty());
}
