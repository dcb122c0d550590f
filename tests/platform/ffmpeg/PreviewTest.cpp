#include "ExportHarness.h"
#include "MediaSupport.h"
#include "TestSupport.h"

#include "Pell/ExportEvents.h"
#include "kescore/String.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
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

/// R, G, B of a pixel of a BGRA frame, counting rows from the top of the picture; the frame's memory holds the
/// bottom row first.
std::array<int, 3> PixelOf(const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame, int inX, int inY)
{
    const auto memory = inFrame.Query<Corv::IVideoFrameMemory>();
    const auto layout = inFrame.Query<Corv::IVideoFrameLayout>();
    const int row = inFrame->GetBounds().Height() - 1 - inY;
    const std::uint8_t* pixel = memory->GetPixels() + row * layout->GetRowBytes() + inX * 4;
    return {pixel[2], pixel[1], pixel[0]};
}

TEST(Preview, TheOutputTabShowsWhatIsWritten)
{
    // The test pattern differs at top and bottom, so the rows' order shows.
    const auto source = MakeClip(u"pattern.mp4", {.seconds = 0.6, .audio = false});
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
    for (const auto& [x, y] : {std::pair{4, 45}, std::pair{30, 85}, std::pair{70, 85}, std::pair{130, 30}}) {
        const auto shown = PixelOf(rendered.frame, x, y);
        const auto written = PixelAt(path, 5, x, y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shown[c], written[c], 24) << x << "," << y;
    }

    // Settings that change reach the next frame, also with an interpolation between frames; the source tab keeps
    // the source's size.
    harness.SetScaling(5);
    harness.Encoder().SetTimeInterpolation(1);
    EXPECT_GT(PixelOf(Render(*output, 0.2).frame, 4, 45)[0] + PixelOf(Render(*output, 0.2).frame, 4, 45)[1], 60);
    const auto sourceRenderer = harness.Encoder().GetSourceRenderer();
    ASSERT_TRUE(sourceRenderer);
    EXPECT_EQ(Render(*sourceRenderer, 0.3).frame->GetBounds(), (kesmediatypes::Rect{0, 0, 160, 120}));
}

/// How far the shown frame lies from a written picture (RGB bytes, top row first): the pixels that differ by more
/// than the tolerance in a channel, and the mean difference of a channel.
struct Difference {
    int pixels = 0;
    double mean = 0;
};

Difference Compare(const Tov::InterfaceRef<Corv::IVideoFrame>& inShown, const std::string& inWritten, int inTolerance)
{
    const auto bounds = inShown->GetBounds();
    const int width = bounds.Width(), height = bounds.Height();
    Difference difference;
    if (inWritten.size() != std::size_t(width) * std::size_t(height) * 3) return {width * height, 255};
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto shown = PixelOf(inShown, x, y);
            int largest = 0;
            for (int c = 0; c < 3; ++c) {
                const int apart = std::abs(shown[c] - std::uint8_t(inWritten[std::size_t(y * width + x) * 3 + c]));
                largest = std::max(largest, apart);
                sum += apart;
            }
            if (largest > inTolerance) ++difference.pixels;
        }
    difference.mean = sum / (3.0 * width * height);
    return difference;
}

// Odd crop margins in every scaling mode: the Output tab shows the written picture, to the pixel where the file
// keeps every colour (a still), and within the encoding's loss where it does not.
TEST(Preview, TheOutputTabShowsTheWrittenCropInEveryScalingMode)
{
    const auto source = MakeClip(u"pattern.mp4", {.seconds = 0.3, .audio = false});
    struct Format {
        std::uint32_t format, module;
        const char16_t* extension;
        int tolerance;
        double mean;
    };
    const Format formats[] = {{Tov::FourCC("PNGf"), Tov::FourCC("ORVP"), u".png", 1, 0.1},
                              {kH264, kH264Class, u".mp4", 48, 0.5}};
    for (const auto& format : formats)
        for (const std::uint32_t mode : {0u, 1u, 2u, 3u, 5u}) {
            SCOPED_TRACE(kescore::ToUTF8(format.extension) + " mode " + std::to_string(mode));
            ExportHarness harness(source, format.format, format.module);
            harness.Set(u"KOVXVideoWidth", std::int32_t(150));
            harness.Set(u"KOVXVideoHeight", std::int32_t(96));
            harness.SetCrop(13, 7, 21, 5);
            harness.SetScaling(mode);
            const Rendered rendered = Render(*harness.Encoder().GetOutputRenderer(), 0.0);
            ASSERT_TRUE(rendered.frame);
            const auto path = TempPath(u"cropped" + kescore::NumberToString(mode) + format.extension);
            ASSERT_EQ(harness.Export(path, 0.0, 0.04), 0) << kescore::ToUTF8(harness.LastError());
            const auto video = FirstStream(path, "video");
            EXPECT_EQ(rendered.frame->GetBounds(),
                      (kesmediatypes::Rect{0, 0, int(Number(video, "width")), int(Number(video, "height"))}));
            const Difference difference = Compare(rendered.frame, FrameBytes(path, 0), format.tolerance);
            EXPECT_LT(difference.pixels, rendered.frame->GetBounds().Width()) << "mean " << difference.mean;
            EXPECT_LT(difference.mean, format.mean) << difference.pixels << " pixels";
        }
}

} // namespace

namespace {

double ProcessSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

/// The processor time that the process spent on the frame: the work itself, whatever else the machine runs.
double SecondsToRender(ExportHarness& ioHarness, double inTime)
{
    const double start = ProcessSeconds();
    // A new renderer each time, as the preview pane asks the encoder for one with every request.
    const auto rendered = Render(*ioHarness.Encoder().GetOutputRenderer(), inTime);
    EXPECT_TRUE(rendered.frame);
    return ProcessSeconds() - start;
}

// With one key frame in the whole clip, a frame in the middle costs the decoding of every frame before it; the
// next frame, or the same frame with other settings, costs no more than itself.
TEST(Preview, GoesOnFromTheLastFrameAndReusesItWhenOnlySettingsChange)
{
    const auto source =
        MakeClip(u"long.mp4", {.width = 640, .height = 360, .seconds = 10.0, .audio = false, .keyFrameDistance = 1000});
    ExportHarness harness(source, Tov::FourCC("H264"), Tov::FourCC("TWEQ"));
    harness.Set(u"KOVXVideoMatchSource", true);
    const double first = SecondsToRender(harness, 9.0);
    double next = 0;
    for (int k = 1; k <= 4; ++k)
        next = std::max(next, SecondsToRender(harness, 9.0 + k * 0.04));
    harness.SetScaling(5);
    const double again = SecondsToRender(harness, 9.16);
    EXPECT_LT(next * 4, first);
    EXPECT_LT(again * 4, first);
}

/// While the host has the importer paused, its decoders start nothing: a frame asked for comes once the last pause
/// is lifted. A worker that closes meanwhile still finishes what it was given, so that nobody waits for the pause.
TEST(Preview, APausedImporterHoldsItsDecodersUntilResumed)
{
    std::vector<std::unique_ptr<ExportHarness>> harnesses;
    for (const char16_t* name : {u"a.mp4", u"b.mp4", u"c.mp4"})
        harnesses.push_back(
            std::make_unique<ExportHarness>(MakeClip(name, {.seconds = 0.4, .audio = false}), kH264, kH264Class));
    std::vector<int> arrived;
    const auto request = [&](const Tov::InterfaceRef<Vantry::IPreviewRenderer>& inRenderer, int inID) {
        inRenderer->RequestFrame(
            TickTime::FromSeconds(0.1),
            [&arrived, inID](const TickTime&, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame) {
                if (inFrame) arrived.push_back(inID);
            },
            false);
    };
    const auto anyArrived = [&] { return !arrived.empty(); };
    constexpr auto kHeld = std::chrono::milliseconds(300);

    Pell::PauseWorkerThreads(true);
    Pell::PauseWorkerThreads(true);
    request(harnesses[0]->Encoder().GetOutputRenderer(), 0);
    EXPECT_FALSE(TestSupport::RunPostedWorkUntil(anyArrived, kHeld));
    Pell::PauseWorkerThreads(false);
    EXPECT_FALSE(TestSupport::RunPostedWorkUntil(anyArrived, kHeld));

    // Four newer renderers' workers push out the first one's; it ends with its frame made.
    for (int i = 1; i <= 2; ++i) {
        request(harnesses[i]->Encoder().GetSourceRenderer(), 2 * i - 1);
        request(harnesses[i]->Encoder().GetOutputRenderer(), 2 * i);
    }
    ASSERT_TRUE(TestSupport::RunPostedWorkUntil(anyArrived));
    EXPECT_FALSE(TestSupport::RunPostedWorkUntil([&] { return arrived.size() > 1; }, kHeld));
    EXPECT_EQ(arrived, std::vector<int>{0});

    Pell::PauseWorkerThreads(false);
    ASSERT_TRUE(TestSupport::RunPostedWorkUntil([&] { return arrived.size() == 5; }));
    std::sort(arrived.begin(), arrived.end());
    EXPECT_EQ(arrived, (std::vector<int>{0, 1, 2, 3, 4}));
}

} // namespace
