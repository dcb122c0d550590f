/*
 * Drives the preview windows and the frame request gate through their public calls, then checks
 * buffer bytes, computed rectangles or pixels grabbed from the screen. Frames are built in memory
 * bottom row first, with known values per row or half, so a flipped, stale or misplaced row shows
 * up as a wrong number or colour. Most window tests share a fixture that leaves the frame size to
 * each test, while the crop test builds its own window and the gate test needs none. Tests that
 * rely on worker copies or the pending delay must run the event loop before they check the result.
 */
#include "FrameRequestGate.h"
#include "OrvoPreviewWindow.h"
#include "OrvoSourcePreviewWindow.h"

#include "Corv/VideoFrame.h"
#include "UITestSupport.h"

#include <QImage>

#include <vector>

using namespace OrvoUI;
using kesmediatypes::TickTime;

namespace {

/// A BGRA frame, bottom row first, whose rows carry their picture row number in the blue byte.
std::vector<std::uint8_t> NumberedRows(int inWidth, int inHeight, int inRowBytes)
{
    // Zero filling leaves any bytes past inWidth * 4 in a row at 0, so padding copied by mistake
    // would read as row number 0. The row number must fit the byte, which limits useful heights to
    // 256.
    std::vector<std::uint8_t> pixels(std::size_t(inRowBytes) * inHeight, 0);
    for (int pictureRow = 0; pictureRow < inHeight; ++pictureRow) {
        // With a height of 6, picture row 0 goes to memory row 5 and picture row 5 to memory row
        // 0.
        std::uint8_t* const row = pixels.data() + std::size_t(inHeight - 1 - pictureRow) * inRowBytes;
        for (int x = 0; x < inWidth; ++x)
            row[x * 4] = std::uint8_t(pictureRow), row[x * 4 + 3] = 255;
    }
    return pixels;
}

struct PreviewWindow : UITestSupport::UITest {
    boost::intrusive_ptr<kesui::ui::OS_Window> root;
    boost::intrusive_ptr<OrvoOutputPreviewWindow> window;

    void SetUp() override
    {
        UITest::SetUp();
        root = UITestSupport::MakeShownRoot(400, 300);
        window = kesui::ui::MakeNode<OrvoOutputPreviewWindow>(root.get(), nullptr);
        root->ChildPushBack(window);
        window->UI_SetLocalRectF({0, 0, 400, 300});
        window->SetBitsPerPixel(32);
        window->SetPixelAspectRatio(1, 1);
    }
};

} // namespace

TEST_F(PreviewWindow, FramesAreKeptUprightAndTheirRowsStayInBounds)
{
    window->SetFrameSize(8, 6);
    // The source stride is 40 bytes but the buffer's is 8 * 4 = 32, so the copy has to step
    // through the two at different rates. Using one stride for both would shift the rows after the
    // first.
    const auto frame = NumberedRows(8, 6, 40); // rows wider than the buffer's pitch of 32
    ASSERT_TRUE(window->SetFrameData(frame.data(), 40, frame.size(), Corv::kPixelFormat_BGRA_4444_8u));
    ASSERT_EQ(window->GetPitch(), 32u);
    // Buffer row 0 must hold picture row 0, although that row came last in the source. A copy
    // without the flip would give 5 here.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(window->GetBuffer()[row * 32], row) << "buffer row " << row;

    // More rows than the frame has copy only the frame's; unusable data keeps the picture.
    const auto tall = NumberedRows(8, 10, 32);
    EXPECT_TRUE(window->SetFrameData(tall.data(), 32, tall.size(), Corv::kPixelFormat_BGRA_4444_8u));
    // The first six memory rows of the tall frame hold picture rows 9 down to 4. Flipped into the
    // buffer, the last of them lands on top, hence 4.
    EXPECT_EQ(window->GetBuffer()[0], 4);
    // A null pointer, a zero stride and a negative stride are each refused with false, even when
    // the size given is not zero.
    EXPECT_FALSE(window->SetFrameData(nullptr, 32, 100, Corv::kPixelFormat_BGRA_4444_8u));
    EXPECT_FALSE(window->SetFrameData(tall.data(), 0, tall.size(), Corv::kPixelFormat_BGRA_4444_8u));
    EXPECT_FALSE(window->SetFrameData(tall.data(), -32, tall.size(), Corv::kPixelFormat_BGRA_4444_8u));
}

TEST_F(PreviewWindow, FramesCopiedOnTheWorkerEndWithTheNewestAndAreLetGo)
{
    window->SetFrameSize(8, 6);
    std::vector<std::shared_ptr<std::vector<std::uint8_t>>> frames;
    for (std::uint8_t shift : {10, 20, 30}) {
        // The shared pointer is also passed as the last member of the frame, which keeps the
        // pixels alive while a worker may still be reading them.
        auto frame = std::make_shared<std::vector<std::uint8_t>>(NumberedRows(8, 6, 32));
        for (std::size_t i = 0; i < frame->size(); i += 4)
            (*frame)[i] += shift;
        // Each while the one before may still be copied: the newest replaces a waiting one.
        ASSERT_TRUE(window->TakeFrame({frame->data(), 32, frame->size(), Corv::kPixelFormat_BGRA_4444_8u, frame}));
        frames.push_back(frame);
    }
    EXPECT_FALSE(window->TakeFrame({nullptr, 32, 100, Corv::kPixelFormat_BGRA_4444_8u, nullptr}));
    // The buffer may be read only after this wait; before it, a copy may still be running or
    // waiting.
    ASSERT_TRUE(TestSupport::RunPostedWorkUntil([&] { return window->IsPictureReady(); }));
    // Only the last shift may remain: row 5 must read 5 + 30 = 35, where the first frame would
    // have left 15.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(window->GetBuffer()[row * 32], row + 30) << "buffer row " << row;
    // One reference means that only the vector above still holds the frame. Both copied and
    // replaced frames must therefore have been released.
    for (const auto& frame : frames)
        EXPECT_EQ(frame.use_count(), 1);
}

TEST_F(PreviewWindow, ANewSizeStartsBlackAndHugeSizesGetNoBuffer)
{
    window->SetFrameSize(8, 6);
    const auto frame = NumberedRows(8, 6, 32);
    window->SetFrameData(frame.data(), 32, frame.size(), Corv::kPixelFormat_BGRA_4444_8u);
    window->SetFrameSize(16, 6);
    ASSERT_EQ(window->GetBufferSize(), 16u * 4 * 6);
    EXPECT_TRUE(std::all_of(window->GetBuffer(), window->GetBuffer() + window->GetBufferSize(),
                            [](std::uint8_t inByte) { return inByte == 0; }));
    // 70000 * 70000 * 4 is 19.6 billion bytes, more than 32 bits can count. The size must end up
    // as 0, not a wrapped smaller number, and later frames are then refused.
    window->SetFrameSize(70000, 70000);
    EXPECT_EQ(window->GetBufferSize(), 0u);
    EXPECT_FALSE(window->SetFrameData(frame.data(), 32, frame.size(), Corv::kPixelFormat_BGRA_4444_8u));
}

TEST_F(PreviewWindow, TheScreenShowsTheTopRowAtTheTop)
{
    // Larger than the view, so that the picture is also scaled for the screen off the user-interface thread.
    window->SetFrameSize(1000, 1000);
    // Picture: top half red, bottom half blue, or the other way round; delivered bottom row first.
    const auto frame = [](bool inRedOnTop) {
        std::vector<std::uint8_t> pixels(4000 * 1000);
        for (int memoryRow = 0; memoryRow < 1000; ++memoryRow)
            for (int x = 0; x < 1000; ++x) {
                std::uint8_t* p = pixels.data() + memoryRow * 4000 + x * 4;
                // Memory rows 500 to 999 are the upper half of the picture. With inRedOnTop false
                // the comparison turns round, and rows 0 to 499 become red.
                const bool red = (memoryRow >= 500) == inRedOnTop;
                p[0] = red ? 0 : 255, p[1] = 0, p[2] = red ? 255 : 0, p[3] = 255;
            }
        return pixels;
    };
    const auto expectOnScreen = [&](bool inRedOnTop) {
        const QImage shot = window->GetPeer()->grab().toImage();
        const auto image = window->GetImageRectInView();
        // Sampling 5 pixels inside the edge keeps clear of colours blended with the background by
        // scaling.
        const QColor top = shot.pixelColor(int(image.left + image.width / 2), int(image.top + 5));
        const QColor bottom = shot.pixelColor(int(image.left + image.width / 2), int(image.Bottom() - 5));
        EXPECT_GT((inRedOnTop ? top : bottom).red(), 200);
        EXPECT_LT((inRedOnTop ? top : bottom).blue(), 50);
        EXPECT_GT((inRedOnTop ? bottom : top).blue(), 200);
        EXPECT_LT((inRedOnTop ? bottom : top).red(), 50);
    };
    // The second pass swaps the halves, so a scaled copy left over from the first would show the
    // wrong colours.
    for (const bool redOnTop : {true, false}) {
        SCOPED_TRACE(redOnTop);
        const auto pixels = frame(redOnTop);
        window->SetFrameData(pixels.data(), 4000, pixels.size(), Corv::kPixelFormat_BGRA_4444_8u);
        // Drawn at once, before its scaled copy is ready, and again from that copy: the new frame both times.
        expectOnScreen(redOnTop);
        ASSERT_TRUE(TestSupport::RunPostedWorkUntil([&] { return window->IsPictureReady(); }));
        expectOnScreen(redOnTop);
    }
}

TEST_F(PreviewWindow, FitAndZoomPlaceThePicture)
{
    window->UI_SetLocalRectF({0, 0, 1000, 600});
    window->SetFrameSize(720, 480);
    window->SetPixelAspectRatio(10, 11);
    // The corrected width is 720 * 10 / 11 = 654.5. Height limits the fit: 600 less 50 of margin
    // gives 550, and 550 * 654.5 / 480 = 750.
    EXPECT_NEAR(window->GetImageRect().width, 750, 0.5);
    EXPECT_NEAR(window->GetImageRect().height, 550, 0.5);
    window->SetAspectCorrection(OrvoPreviewWindow::kAspectSquare);
    // Square pixels keep the height of 550 and give 550 * 720 / 480 = 825.
    EXPECT_NEAR(window->GetImageRect().width, 825, 0.5);
    window->SetAspectCorrection(OrvoPreviewWindow::kAspectCorrected);
    window->SetZoomIndex(1); // 800 %
    // 480 * 8 = 3840, and the content must be at least 40 taller than that.
    EXPECT_NEAR(window->GetImageRect().height, 3840, 0.5);
    EXPECT_GE(window->GetContentSize().height, 3880);
}

TEST_F(PreviewWindow, ThePendingBoxWaitsASecondAndOneTimer)
{
    window->SetRequestedTime(TickTime(10));
    EXPECT_FALSE(window->IsFramePending());
    window->SetRequestedTime(TickTime(20)); // a newer request adds no timer
    QTest::qWait(1200);
    EXPECT_TRUE(window->IsFramePending());
    window->FrameArrived(TickTime(10)); // an older frame leaves the newer request pending
    EXPECT_TRUE(window->IsFramePending());
    window->FrameArrived(TickTime(20));
    EXPECT_FALSE(window->IsFramePending());
}

TEST(FrameRequestGate, CoalescesToTheNewestAndReopensWhenNothingWasIssued)
{
    FrameRequestGate gate;
    EXPECT_TRUE(gate.TryBegin(TickTime(1)));
    EXPECT_FALSE(gate.TryBegin(TickTime(2)));
    EXPECT_FALSE(gate.TryBegin(TickTime(3)));
    // Time 3 has replaced 2 as the waiting time. Complete() hands it back but leaves the gate
    // open, so the caller has to begin again for 3 to be in flight.
    EXPECT_EQ(gate.Complete(), TickTime(3));
    EXPECT_FALSE(gate.IsInFlight());
    EXPECT_EQ(gate.Complete(), std::nullopt);
    EXPECT_TRUE(gate.TryBegin(TickTime(4)));
    // Abandon() also reopens the gate, which lets the next TryBegin() succeed.
    EXPECT_EQ(gate.Abandon(), std::nullopt);
    EXPECT_TRUE(gate.TryBegin(TickTime(5)));
    // A refresh of the time shown leaves a newer pending time in place, and is owed when none waits.
    EXPECT_FALSE(gate.TryBegin(TickTime(6)));
    EXPECT_FALSE(gate.TryBeginRefresh(TickTime(5)));
    EXPECT_EQ(gate.Complete(), TickTime(6));
    EXPECT_TRUE(gate.TryBeginRefresh(TickTime(6)));
    // Nothing newer waits this time, so the refused refresh is remembered and Complete() returns 6
    // although 6 was just in flight.
    EXPECT_FALSE(gate.TryBeginRefresh(TickTime(6)));
    EXPECT_EQ(gate.Complete(), TickTime(6));
}

using SourcePreviewWindow = UITestSupport::UITest;

TEST_F(SourcePreviewWindow, CropMarksLieUnderTheCropAndTheRenderingBoxOnTop)
{
    const auto root = UITestSupport::MakeShownRoot(400, 300);
    const auto window = kesui::ui::MakeNode<OrvoSourcePreviewWindow>(root.get(), nullptr);
    root->ChildPushBack(window);
    window->UI_SetLocalRectF({0, 0, 400, 300});
    window->SetBitsPerPixel(32);
    window->SetPixelAspectRatio(1, 1);
    window->SetFrameSize(300, 200);
    std::vector<std::uint8_t> green(300 * 4 * 200);
    for (std::size_t i = 0; i < green.size(); i += 4)
        green[i + 1] = 200, green[i + 3] = 255;
    window->SetFrameData(green.data(), 300 * 4, green.size(), Corv::kPixelFormat_BGRA_4444_8u);
    // The values are left, top, width and height, which puts the opposite corners at (50, 50) and
    // (250, 150).
    window->SetCropRect({50, 50, 200, 100});
    window->SetCropMode(true);

    const auto colourAt = [&](kesui::ui::PointF inFrame, float inDx, float inDy) {
        // The point is mapped from frame to view first and the offset added afterwards, so the
        // offset stays in view pixels whatever the zoom.
        const auto at = window->GetFrameToView().Apply(inFrame);
        return window->GetPeer()->grab().toImage().pixelColor(int(at.x + inDx), int(at.y + inDy));
    };
    const auto isWhite = [](QColor inC) { return inC.red() > 240 && inC.green() > 240 && inC.blue() > 240; };
    // The frame's green is 200, so a limit of 180 rejects a picture that is noticeably dimmed or
    // covered.
    const auto isFullGreen = [](QColor inC) { return inC.green() > 180 && inC.red() < 30 && inC.blue() < 30; };
    // Each handle shows outside its corner; inside, the cropped picture lies over it at full strength.
    for (const kesui::ui::PointF corner : {kesui::ui::PointF{50, 50}, kesui::ui::PointF{250, 150}}) {
        // Outwards is up and left at the first corner, and down and right at the second.
        const float out = corner.x < 100 ? -2.f : 2.f;
        EXPECT_TRUE(isWhite(colourAt(corner, out, out))) << corner.x;
        EXPECT_TRUE(isFullGreen(colourAt(corner, -out, -out))) << corner.x;
    }
    EXPECT_TRUE(isFullGreen(colourAt({150, 100}, 0, 0)));
    // A late frame's box stays visible over the crop.
    window->SetRequestedTime(TickTime(10));
    QTest::qWait(1200);
    ASSERT_TRUE(window->IsFramePending());
    EXPECT_FALSE(isFullGreen(colourAt({150, 100}, 0, 0)));
    root->ChildRemove(window.get());
}
