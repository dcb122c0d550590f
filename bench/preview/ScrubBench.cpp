// Scrubbing the playhead across real clips: how long the user-interface thread spends on each event (a move of the
// playhead, or a frame that arrives), how many frame requests are out at once, and whether the last position is the
// one shown in the end. One run measures 1080p and 4K.

#include "AdvancedSettingsPaneView.h"
#include "Corv/VideoFrame.h"
#include "RealMedia.h"
#include "ResourceScope.h"
#include "SummaryTable.h"
#include "UITestSupport.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using kesmediatypes::TickTime;

// The defaults are also the result when no model could be made: zero times and lastShown false,
// which turns the verdict in main to NO.
struct Figures {
    // Covers the moves as well as the event processing between and after them, so it is never
    // below worstMoveMs.
    double worstEventMs = 0;
    double worstMoveMs = 0;
    double meanEventMs = 0;
    std::uint64_t requests = 0;
    std::uint64_t maxOutstanding = 0;
    bool lastShown = false;
    int moves = 0;
};

double Milliseconds(Clock::duration inDuration)
{
    return std::chrono::duration<double, std::milli>(inDuration).count();
}

Figures Scrub(int inWidth, int inHeight, const char16_t* inName)
{
    MediaSupport::ClipOptions options;
    // The clip lasts 4 seconds, and the last move goes to 3.9, so the playhead stays inside it.
    options.width = inWidth, options.height = inHeight, options.seconds = 4, options.audio = false, options.rate = "30";
    auto model = RealMedia::MakeModel(MediaSupport::MakeClip(inName, options));
    Figures figures;
    if (!model) return figures;
    OrvoUI::ResourceScopeUser scope;
    auto root = UITestSupport::MakeShownRoot(1200, 800);
    auto pane = kesui::ui::MakeNode<OrvoUI::AdvancedSettingsPaneView>(root.get(), model, false);
    root->ChildPushBack(pane);
    pane->InitUI();
    pane->UI_SetLocalRectF({0, 0, 1200, 800});
    pane->GetPreviewTab()->SelectTab(OrvoUI::PreviewTab::kSourceTab);
    pane->GetPreviewTab()->OnTabSelected(OrvoUI::PreviewTab::kSourceTab);
    // Lets the request made by opening the pane finish first, so that it does not overlap the
    // first move.
    TestSupport::RunPostedWorkUntil([&] { return !pane->GetRequestGate().IsInFlight(); });
    // The window's first paint (fonts, icons, the whole pane) belongs to opening it, not to scrubbing.
    for (const auto settled = Clock::now() + std::chrono::milliseconds(300); Clock::now() < settled;)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    std::vector<double> events;
    // Each piece of work timed here adds one entry to events. The outstanding count is sampled
    // once the work returns, as requests issued minus frames answered over the pane's whole life,
    // which is why it needs no baseline.
    const auto measure = [&](auto&& inWork) {
        const auto start = Clock::now();
        inWork();
        events.push_back(Milliseconds(Clock::now() - start));
        figures.maxOutstanding =
            std::max(figures.maxOutstanding, pane->GetRequestsIssued() - pane->GetFramesAnswered());
    };
    // The counter already includes requests from opening the pane; this baseline is subtracted at
    // the end to leave those of the scrub.
    const std::uint64_t issuedBefore = pane->GetRequestsIssued();
    // The playhead crosses the clip in two seconds, one move per display frame; frames arrive in between.
    constexpr int kMoves = 120;
    TickTime last;
    for (int move = 1; move <= kMoves; ++move) {
        const auto slot = Clock::now() + std::chrono::milliseconds(16);
        // Moves are evenly spaced: move 1 goes to 0.0325 s, move 60 to 1.95 s and move 120 to 3.9
        // s.
        last = TickTime::FromSeconds(3.9 * move / kMoves);
        measure([&] {
            TickTime time = last;
            pane->SetPreviewTime(time);
            // Keeps whatever value the call left in its argument, so the final comparison uses
            // that position even if the call changed it.
            last = time;
        });
        // The back of events is this move only until the loop below appends its own entries, so it
        // has to be read here.
        figures.worstMoveMs = std::max(figures.worstMoveMs, events.back());
        // Fills the rest of the 16 ms slot. A move that overruns its slot leaves no time for this
        // loop, and the next move follows at once.
        while (Clock::now() < slot)
            measure([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 1); });
    }
    // Bounds the wait for the last frame. If it runs out, the figures are still filled in and
    // lastShown is decided by the comparison below.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    const auto& picture = *pane->GetPreviewTab()->GetSourceWindow()->GetPreviewWindow();
    // Both conditions are needed: the gate can be free again while the picture is still being
    // prepared.
    while ((pane->GetRequestGate().IsInFlight() || !picture.IsPictureReady()) && Clock::now() < deadline)
        measure([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); });
    figures.moves = kMoves;
    figures.requests = pane->GetRequestsIssued() - issuedBefore;
    // The frame on show and the pane's own position must both equal the last move.
    figures.lastShown = pane->GetLastShownTime() == last && pane->GetCurrentTime() == last;
    figures.worstEventMs = *std::max_element(events.begin(), events.end());
    double total = 0;
    for (double ms : events)
        total += ms;
    // Polls that found nothing to do count as events too and pull the mean down: one event of 8 ms
    // and three empty polls give 2 ms. The worst event is the figure to judge by.
    figures.meanEventMs = total / double(events.size());
    root->ChildRemove(pane.get());
    return figures;
}

/// The parts of showing one frame: copying it into the window (which the pane leaves to the worker, so that the
/// user-interface thread only draws), and drawing the window once its picture has been scaled on the worker.
void PrintFrameCost(int inWidth, int inHeight, const char* inName)
{
    auto root = UITestSupport::MakeShownRoot(900, 560);
    auto window = kesui::ui::MakeNode<OrvoUI::OrvoOutputPreviewWindow>(root.get(), nullptr);
    root->ChildPushBack(window);
    window->UI_SetLocalRectF({0, 0, 900, 560});
    window->SetBitsPerPixel(32);
    window->SetPixelAspectRatio(1, 1);
    window->SetFrameSize(float(inWidth), float(inHeight));
    // Four bytes per pixel, matching the 32 bits and the BGRA format: a 1920 by 1080 frame takes
    // 8,294,400 bytes.
    std::vector<std::uint8_t> frame(std::size_t(inWidth) * 4 * std::size_t(inHeight), 128);
    double copy = 0, draw = 0;
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        window->SetFrameData(frame.data(), inWidth * 4, frame.size(), Corv::kPixelFormat_BGRA_4444_8u);
        copy += Milliseconds(Clock::now() - start);
        // Runs between the two timers, so the time spent scaling counts neither as copy nor as
        // draw.
        TestSupport::RunPostedWorkUntil([&] { return window->IsPictureReady(); });
        start = Clock::now();
        // repaint draws before it returns, whereas update would only queue the drawing and the
        // timer would miss it.
        window->GetPeer()->repaint();
        draw += Milliseconds(Clock::now() - start);
    }
    std::printf("%-6s one frame: copy on the worker %5.2f ms, draw %5.2f ms (mean of %d)\n", inName, copy / kRounds,
                draw / kRounds, kRounds);
    root->ChildRemove(window.get());
}

void Print(const char* inName, const Figures& inFigures)
{
    std::printf("%-6s worst event %6.2f ms (worst move %5.2f ms)  mean %5.3f ms  requests %3llu for %d moves  "
                "most outstanding %llu  last position shown %s\n",
                inName, inFigures.worstEventMs, inFigures.worstMoveMs, inFigures.meanEventMs,
                (unsigned long long)inFigures.requests, inFigures.moves, (unsigned long long)inFigures.maxOutstanding,
                inFigures.lastShown ? "yes" : "NO");
    // The aims are passed on as text for the summary; nothing here compares the figures with them.
    BenchSupport::AddSummaryRow(std::string("scrubbing ") + inName + ": worst event on the UI thread",
                                "one display frame", inFigures.worstEventMs, "<=16 ms", " ms");
    BenchSupport::AddSummaryRow(std::string("scrubbing ") + inName + ": most requests outstanding", "-",
                                double(inFigures.maxOutstanding), "<=1");
    BenchSupport::AddSummaryRow(std::string("scrubbing ") + inName + ": last position shown (1 = yes)", "-",
                                inFigures.lastShown ? 1 : 0, "1");
}

} // namespace

int main()
{
    // The final 0 keeps a platform already set in the environment, so the bench can also run on a
    // real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    UITestSupport::EnsureUI();
    const Figures hd = Scrub(1920, 1080, u"scrub-1080.mp4");
    const Figures uhd = Scrub(3840, 2160, u"scrub-2160.mp4");
    Print("1080p", hd);
    Print("4K", uhd);
    PrintFrameCost(1920, 1080, "1080p");
    PrintFrameCost(3840, 2160, "4K");
    // The 16 ms limit applies to 1080p alone. A worst 4K event of 20 ms still gives yes if the
    // other conditions hold, and the exit code is 0 either way.
    const bool ok =
        hd.lastShown && uhd.lastShown && hd.maxOutstanding <= 1 && uhd.maxOutstanding <= 1 && hd.worstEventMs <= 16.0;
    std::printf("1080p within one display frame (16 ms) per event, one request at a time, last position shown: %s\n",
                ok ? "yes" : "NO");
    TestSupport::RemoveTempFolder();
    return 0;
}
