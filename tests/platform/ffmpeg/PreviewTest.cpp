#include "ExportHarness.h"
#include "MediaSupport.h"
#include "TestSupport.h"

#include "kescore/String.h"

#include <array>
#include <thread>

using namespace MediaSupport;
using kesmediatypes::TickTime;
using TestSupport::TempPath;

namespace {

const std::uint32_t kH264 = Tov::FourCC("H264"), kH264Class = Tov::FourCC("TWEQ");

struct Rendered {
    Tov::InterfaceRef<Corv::IVideoFrame> frame;
    std::thread::id thread;
    bool done = false;
};

Rendered Render(Vantry::IPreviewRenderer& inRenderer, double inSeconds)
{
    Rendered rendered;
    inRenderer.RequestFrame(
        TickTime::FromSeconds(inSeconds),
        [&](const TickTime&, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame) {
            rendered = {inFrame, std::this_thread::get_id(), true};
        },
        false);
    EXPECT_TRUE(TestSupport::RunPostedWorkUntil([&] { return rendered.done; }));
    return rendered;
}

/// R, G, B of a pixel of a BGRA frame.
std::array<int, 3> PixelOf(const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame, int inX, int inY)
{
    const auto memory = inFrame.Query<Corv::IVideoFrameMemory>();
    const auto layout = inFrame.Query<Corv::IVideoFrameLayout>();
    const std::uint8_t* pixel = memory->GetPixels() + inY * layout->GetRowBytes() + inX * 4;
    return {pixel[2], pixel[1], pixel[0]};
}

TEST(Preview, TheOutputTabShowsWhatIsWritten)
{
    const auto source = MakeClip(u"red.mp4", {.seconds = 0.6, .audio = false, .colour = "red"});
    ExportHarness harness(source, kH264, kH264Class);
    harness.Set(u"KOVXVideoWidth", std::int32_t(160));
    harness.Set(u"KOVXVideoHeight", std::int32_t(90));
    harness.SetScaling(0);
    const auto output = harness.Encoder().GetOutputRenderer();
    ASSERT_TRUE(output);
    EXPECT_EQ(output->GetBounds(), (kesmediatypes::Rect{0, 0, 160, 90}));
    const Rendered rendered = Render(*output, 0.2);
    ASSERT_TRUE(rendered.frame);
    EXPECT_EQ(rendered.thread, std::this_thread::get_id());
    EXPECT_EQ(rendered.frame->GetBounds(), (kesmediatypes::Rect{0, 0, 160, 90}));

    const auto path = TempPath(u"written.mp4");
    ASSERT_EQ(harness.Export(path, 0.0, 0.4), 0);
    for (const auto& [x, y] : {std::pair{4, 45}, std::pair{80, 45}, std::pair{150, 10}}) {
        const auto shown = PixelOf(rendered.frame, x, y);
        const auto written = PixelAt(path, 5, x, y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shown[c], written[c], 24) << x << "," << y;
    }

    // Settings that change reach the next frame, also with an interpolation between frames; the source tab keeps
    // the source's size.
    harness.SetScaling(5);
    harness.Encoder().SetTimeInterpolation(1);
    EXPECT_GT(PixelOf(Render(*output, 0.2).frame, 4, 45)[0], 200);
    const auto sourceRenderer = harness.Encoder().GetSourceRenderer();
    ASSERT_TRUE(sourceRenderer);
    EXPECT_EQ(Render(*sourceRenderer, 0.3).frame->GetBounds(), (kesmediatypes::Rect{0, 0, 160, 120}));
}

} // namespace
