// Showing an audio-streams value of many streams, against the same with a quarter of the streams. Real formats hold
// a few streams; a damaged preset may hold thousands, and showing it must not hang the window: the time grows in
// proportion to the count. One run, no thresholds.
#include "ResourceScope.h"
#include "SummaryTable.h"
#include "UITestSupport.h"

#include "Pell/AudioChannelConfiguration.h"
#include "orvowindow/OrvoWindow.h"
#include "parvel/IOrvoAudioStreamsPropertyWidget.h"

#include "kesui/ui/Application.h"
#include "kesui/ui/Dialog.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

Pell::AudioChannelConfigurationParam MonoStreams(std::uint32_t inCount)
{
    Pell::AudioChannelConfigurationParam config;
    config.SetMaxNumAudioChannels(inCount);
    for (std::uint32_t i = 0; i < inCount; ++i)
        config.AppendStream(kesmediatypes::CreateMonoChannelLayout());
    return config;
}

/// Milliseconds to show the value in a new widget and paint it, the median of a few runs.
double ShowMilliseconds(kesui::ui::OS_Window& inRoot, const Pell::AudioChannelConfigurationParam& inConfig)
{
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) {
        Orvo::OrvoRect rect{0, 0, 400, 0};
        const auto widget = Orvo::CreateAudioStreamsPropertyWidget(&inRoot, rect, 1, true, u"Audio", u"", {}, {}, {});
        const auto streams = widget.Query<Orvo::IOrvoAudioStreamsPropertyWidget>();
        const auto start = std::chrono::steady_clock::now();
        streams->SetChannelConfiguration(inConfig);
        benchmark::DoNotOptimize(inRoot.GetPeer()->grab());
        kesui::ui::ProcessPendingEvents();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    kesui::ui::ProcessPendingEvents();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    UITestSupport::EnsureUI();
    const OrvoUI::ResourceScopeUser resources;
    auto root = UITestSupport::MakeShownRoot(420, 200);
    // The largest count given on the command line; the platform reads at most 4096 streams.
    const std::uint32_t largest = argc > 1 ? std::uint32_t(std::stoul(argv[1])) : 4096;
    const std::uint32_t smaller = std::max(1u, largest / 4);
    std::printf("streams  ms to show   ms per stream\n");
    double shown[2] = {};
    for (int i = 0; i < 2; ++i) {
        const std::uint32_t count = i == 0 ? smaller : largest;
        shown[i] = ShowMilliseconds(*root, MonoStreams(count));
        std::printf("%7u  %10.1f   %12.4f\n", count, shown[i], shown[i] / count);
    }
    // Four times the streams in four times the time is a cost in proportion to the count.
    const double growth = shown[1] / shown[0];
    std::printf("time for %u streams / for %u: %.2f\n", largest, smaller, growth);
    BenchSupport::AddSummaryRow("audio streams widget, " + std::to_string(largest) + " streams shown",
                                "the same with " + std::to_string(smaller), growth, "<=5");
    root->Close();
    root.reset();
    kesui::ui::ProcessPendingEvents();
    return 0;
}
