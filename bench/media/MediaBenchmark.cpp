// The speed of export and preview on a 1080p H.264 clip, against the ffmpeg program doing the same work on the same
// machine in the same run. Each figure is a ratio (ours / ffmpeg, or a preview step / a jump), the median of three
// repetitions; one run, no thresholds. Exports run in child processes so that each one's peak memory is its own.
#include "ChildProcess.h"
#include "ExportHarness.h"
#include "MediaSupport.h"
#include "SummaryTable.h"
#include "TestSupport.h"

#include "kescore/String.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace MediaSupport;
using Clock = std::chrono::steady_clock;

const std::uint32_t kH264 = Tov::FourCC("H264"), kH264Class = Tov::FourCC("TWEQ");
constexpr int kRepeats = 3;
constexpr double kJumpTime = 9.0;

using BenchSupport::ChildCost;
using BenchSupport::RunChild;

std::vector<std::string> FFmpeg(std::vector<std::string> inArguments)
{
    inArguments.insert(inArguments.begin(), {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"});
    return inArguments;
}

/// Our export of the source with the format's "HD 720p" preset, in this program started again.
ChildCost OurExport(const std::string& inSource, const std::string& inOutput)
{
    std::filesystem::remove(inOutput);
    return RunChild({"/proc/self/exe", "--export", inSource, inOutput});
}

ChildCost FFmpegExport(const std::string& inSource, const std::string& inOutput)
{
    return RunChild(FFmpeg({"-i", inSource, "-vf", "scale=1280:720", "-c:v", "libx264", "-preset", "veryfast", "-b:v",
                            "5000k", "-c:a", "aac", "-b:a", "160k", "-ar", "48000", "-ac", "2", inOutput}));
}

/// The child's side: the export as the dialog runs it.
int ExportInChild(const std::string& inSource, const std::string& inOutput)
{
    ExportHarness harness(kescore::ToUTF16(inSource), kH264, kH264Class);
    if (!harness.Sequence()) return 1;
    harness.ApplyPreset(u"HD 720p");
    const double seconds = harness.Sequence()->GetDuration().GetSeconds();
    const auto result = harness.Export(kescore::ToUTF16(inOutput), 0.0, seconds);
    if (result != 0) std::fprintf(stderr, "export failed: %s\n", kescore::ToUTF8(harness.LastError()).c_str());
    return result == 0 ? 0 : 1;
}

double Seconds(const std::function<void()>& inWork)
{
    const auto start = Clock::now();
    inWork();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Renders a frame on a new renderer, as the preview pane asks the encoder for one with every request.
void Render(ExportHarness& ioHarness, double inSeconds)
{
    bool done = false;
    const auto renderer = ioHarness.Encoder().GetOutputRenderer();
    renderer->RequestFrame(
        kesmediatypes::TickTime::FromSeconds(inSeconds),
        [&](const kesmediatypes::TickTime&, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame) {
            if (!inFrame) std::fprintf(stderr, "no frame at %g s\n", inSeconds);
            done = true;
        },
        false);
    if (!TestSupport::RunPostedWorkUntil([&] { return done; })) std::fprintf(stderr, "no frame in time\n");
}

double Median(std::vector<double> inValues)
{
    std::sort(inValues.begin(), inValues.end());
    return inValues[inValues.size() / 2];
}

struct Row {
    std::string what;
    std::vector<double> ratios;
    std::string target;
    std::string detail;
    /// The row in the summary table: what, and what it is measured against.
    std::string summaryWhat = {}, summaryAgainst = {};
};

void Print(const std::vector<Row>& inRows)
{
    std::printf("%-58s %8s %8s   %s\n", "measure", "median", "target", "repetitions, figures");
    for (const auto& row : inRows) {
        std::string repetitions;
        for (const double ratio : row.ratios) {
            char text[32];
            std::snprintf(text, sizeof text, "%s%.3f", repetitions.empty() ? "" : " ", ratio);
            repetitions += text;
        }
        std::printf("%-58s %8.3f %8s   %s; %s\n", row.what.c_str(), Median(row.ratios), row.target.c_str(),
                    repetitions.c_str(), row.detail.c_str());
        if (!row.summaryWhat.empty())
            BenchSupport::AddSummaryRow(row.summaryWhat, row.summaryAgainst, Median(row.ratios), row.target);
    }
}

std::string Format(const char* inPattern, double inA, double inB)
{
    char text[128];
    std::snprintf(text, sizeof text, inPattern, inA, inB);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--export") return ExportInChild(argv[2], argv[3]);

    const auto clip = [](const std::u16string& inName, double inSeconds) {
        return kescore::ToUTF8(
            MakeClip(inName, {.width = 1920, .height = 1080, .seconds = inSeconds, .keyFrameDistance = 250}));
    };
    const std::string source = clip(u"source10.mp4", 10), short5 = clip(u"source5.mp4", 5),
                      long20 = clip(u"source20.mp4", 20);
    const std::string ours = kescore::ToUTF8(TestSupport::TempPath(u"ours.mp4")),
                      theirs = kescore::ToUTF8(TestSupport::TempPath(u"ffmpeg.mp4"));

    std::vector<Row> rows;

    // Export, each repetition ours then ffmpeg's right after.
    Row wall{"export HD 720p, 10 s: wall time ours/ffmpeg",
             {},
             "<=1.05",
             "",
             "export HD 720p, 10 s: wall time",
             "ffmpeg program"};
    Row memory{"export HD 720p, 10 s: peak RSS ours/ffmpeg",
               {},
               "<=1.25",
               "",
               "export HD 720p: peak memory",
               "ffmpeg program"};
    std::vector<double> oursSeconds, theirSeconds, oursPeak, theirPeak;
    for (int i = 0; i < kRepeats; ++i) {
        const ChildCost a = OurExport(source, ours), b = FFmpegExport(source, theirs);
        wall.ratios.push_back(a.seconds / b.seconds);
        memory.ratios.push_back(a.peakMiB / b.peakMiB);
        oursSeconds.push_back(a.seconds), theirSeconds.push_back(b.seconds);
        oursPeak.push_back(a.peakMiB), theirPeak.push_back(b.peakMiB);
    }
    wall.detail = Format("median %.2f s / %.2f s", Median(oursSeconds), Median(theirSeconds));
    memory.detail = Format("median %.0f MiB / %.0f MiB", Median(oursPeak), Median(theirPeak));
    rows.push_back(wall), rows.push_back(memory);

    Row growth{"export HD 720p: peak RSS 20 s clip / 5 s clip, ours",
               {},
               "~1",
               "",
               "export: peak memory, 20 s / 5 s clip",
               "the same, 5 s"};
    Row growthFFmpeg{"export HD 720p: peak RSS 20 s clip / 5 s clip, ffmpeg", {}, "(ref.)", ""};
    std::vector<double> peak5, peak20;
    for (int i = 0; i < kRepeats; ++i) {
        const double a5 = OurExport(short5, ours).peakMiB, a20 = OurExport(long20, ours).peakMiB;
        const double b5 = FFmpegExport(short5, theirs).peakMiB, b20 = FFmpegExport(long20, theirs).peakMiB;
        growth.ratios.push_back(a20 / a5), growthFFmpeg.ratios.push_back(b20 / b5);
        peak5.push_back(a5), peak20.push_back(a20);
    }
    growth.detail = Format("median %.0f MiB / %.0f MiB", Median(peak20), Median(peak5));
    rows.push_back(growth), rows.push_back(growthFFmpeg);

    // Preview, on a fresh encoder and a fresh copy of the clip each repetition: the platform keeps a decoder open
    // for each file while renderers come and go, and nothing decoded before may help the jump or the start.
    int copies = 0;
    const auto freshCopy = [&] {
        const std::string copy =
            kescore::ToUTF8(TestSupport::TempPath(u"preview" + kescore::ToUTF16(std::to_string(++copies)) + u".mp4"));
        std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    };
    Row jump{"preview jump to 9 s: ours/ffmpeg -ss 9 -frames:v 1",
             {},
             "<=1",
             "",
             "preview: jump to 9 s",
             "ffmpeg -ss 9 -frames:v 1"};
    Row next{"preview next frame / jump", {}, "<=0.1", "", "preview: next frame", "a jump"};
    Row again{"preview same frame, other crop / jump", {}, "<=0.1", "", "preview: same frame, other crop", "a jump"};
    Row start{"start to first preview frame: ours/ffmpeg -frames:v 1",
              {},
              "<=2",
              "",
              "start to the first preview frame",
              "ffmpeg decoding one frame"};
    std::vector<double> jumpSeconds, seekSeconds, startSeconds, firstSeconds;
    for (int i = 0; i < kRepeats; ++i) {
        {
            const std::string clipCopy = freshCopy();
            ExportHarness harness(kescore::ToUTF16(clipCopy), kH264, kH264Class);
            harness.ApplyPreset(u"HD 720p");
            const double far = Seconds([&] { Render(harness, kJumpTime); });
            const double seek =
                RunChild(FFmpeg({"-ss", "9", "-i", clipCopy, "-frames:v", "1", "-f", "null", "-"})).seconds;
            const double following = Seconds([&] { Render(harness, kJumpTime + 0.04); });
            harness.SetCrop(40, 20, 40, 20);
            const double recropped = Seconds([&] { Render(harness, kJumpTime + 0.04); });
            jump.ratios.push_back(far / seek), next.ratios.push_back(following / far);
            again.ratios.push_back(recropped / far);
            jumpSeconds.push_back(far), seekSeconds.push_back(seek);
        }
        // Start: the file opened as a sequence, an encoder made for it, its first frame on a new renderer.
        const std::string startCopy = freshCopy();
        const double first = Seconds([&] {
            ExportHarness harness(kescore::ToUTF16(startCopy), kH264, kH264Class);
            harness.ApplyPreset(u"HD 720p");
            Render(harness, 0.0);
        });
        const double decode = RunChild(FFmpeg({"-i", startCopy, "-frames:v", "1", "-f", "null", "-"})).seconds;
        start.ratios.push_back(first / decode);
        startSeconds.push_back(first), firstSeconds.push_back(decode);
        TestSupport::RunPostedWork();
    }
    jump.detail = Format("median %.3f s / %.3f s", Median(jumpSeconds), Median(seekSeconds));
    start.detail = Format("median %.3f s / %.3f s", Median(startSeconds), Median(firstSeconds));
    rows.push_back(jump), rows.push_back(next), rows.push_back(again), rows.push_back(start);

    Print(rows);
    return 0;
}
