#include "ExportHarness.h"
#include "MediaSupport.h"
#include "TestSupport.h"

#include "Vantry/ExportFormat.h"
#include "kescore/String.h"

using namespace MediaSupport;

namespace {

const std::uint32_t kH264 = Tov::FourCC("H264"), kH264Class = Tov::FourCC("TWEQ");
constexpr std::int64_t kTicksPerSecond = 254016000000LL;

Tov::InterfaceRef<Corv::IExporterParam> Row(ExportHarness& inHarness, const char16_t* inID)
{
    return Vantry::FindTargetParam(inHarness.Encoder(), inID);
}

std::string VideoSummary(ExportHarness& inHarness)
{
    Vantry::EncoderSummary summary;
    inHarness.Encoder().GetSummary(summary);
    return kescore::ToUTF8(summary.mVideo);
}

} // namespace

// The "Match Source" preset keeps only the switch, so the rows it governs must be brought to the source when it is
// applied: they showed the template's 1280 x 720 while the export made the source's size.
TEST(MatchSource, APresetWithTheSwitchOnPutsTheSourceIntoItsRows)
{
    const auto source = MakeClip(
        u"anamorphic.mp4", {.width = 1440, .height = 1080, .rate = "30", .seconds = 0.2, .extra = {"-aspect", "16:9"}});
    ExportHarness harness(source, kH264, kH264Class);
    harness.ApplyPreset(u"Match Source");

    for (const char16_t* id : {u"KOVXVideoWidth", u"KOVXVideoHeight", u"KOVXVideoFPS", u"KOVXVideoAspect"}) {
        const auto row = Row(harness, id);
        ASSERT_TRUE(row) << kescore::ToUTF8(id);
        EXPECT_TRUE(row->IsDisabled()) << kescore::ToUTF8(id);
    }
    EXPECT_EQ(Corv::ExporterParams::GetValueAs<std::int32_t>(Row(harness, u"KOVXVideoWidth")), 1440);
    EXPECT_EQ(Corv::ExporterParams::GetValueAs<std::int32_t>(Row(harness, u"KOVXVideoHeight")), 1080);
    EXPECT_EQ(Corv::ExporterParams::GetValueAs<std::int64_t>(Row(harness, u"KOVXVideoFPS")), kTicksPerSecond / 30);
    EXPECT_EQ(Corv::ExporterParams::GetValueAs<Corv::ParamPoint>(Row(harness, u"KOVXVideoAspect")),
              Corv::ParamPoint(4, 3));
    EXPECT_EQ(VideoSummary(harness), "1440x1080 (1.333), 30 fps");
}

// Leaving the preset for one with the switch off frees the rows again, and an edit of Width is what is exported.
TEST(MatchSource, APresetWithTheSwitchOffLeavesTheRowsEditable)
{
    const auto source = MakeClip(u"full.mp4", {.width = 1920, .height = 1080, .seconds = 0.2});
    ExportHarness harness(source, kH264, kH264Class);
    harness.ApplyPreset(u"Match Source");
    harness.ApplyPreset(u"HD 720p");
    const auto width = Row(harness, u"KOVXVideoWidth");
    EXPECT_FALSE(width->IsDisabled());
    EXPECT_FALSE(Row(harness, u"KOVXVideoHeight")->IsDisabled());
    EXPECT_EQ(Corv::ExporterParams::GetValueAs<std::int32_t>(width), 1280);

    harness.Set(u"KOVXVideoWidth", std::int32_t(960));
    EXPECT_EQ(Corv::ExporterParams::GetValueAs<std::int32_t>(Row(harness, u"KOVXVideoWidth")), 960);
    EXPECT_EQ(VideoSummary(harness).substr(0, 8), "960x720 ");
}
