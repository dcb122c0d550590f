/*
 * Turns a bit rate and a duration into a localised size, or a data rate when no usable duration is
 * known, and smooths progress samples into a time remaining.
 */
#include "ExportEstimates.h"

#include "kescore/String.h"

#include <numeric>

namespace OrvoUI {

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;
constexpr double kBytesPerKilobyte = 1024.0;

std::u16string Number(std::uint64_t inValue)
{
    return kescore::ToUTF16(std::to_string(inValue));
}

} // namespace

FileSizeEstimate EstimateFileSize(std::uint32_t inKilobitsPerSecond, double inSeconds)
{
    // Kilobits to bytes: 10000 kbit/s gives 1250000 bytes per second.
    const std::uint64_t bytesPerSecond = (std::uint64_t(inKilobitsPerSecond) * 1000) >> 3;
    FileSizeEstimate estimate;
    std::uint64_t shown = 0;
    // A size needs at least one whole kilobyte. At 8 kbit/s the rate is 1000 bytes, which shifts
    // to 0, so the rate branch runs and ends with an empty text.
    if (inSeconds != 0 && std::uint64_t(double(bytesPerSecond >> 10) * inSeconds) != 0) {
        const double total = double(bytesPerSecond) * inSeconds;
        estimate.bytes = std::uint64_t(total);
        // 75000000 bytes are 71.5 MB, shown as 71.
        if (total / kBytesPerMegabyte > 1.0) {
            shown = std::uint64_t(total / kBytesPerMegabyte);
            estimate.text = kescore::Localize("$$$/Orvo/libraries/parvel/XFileSizeMB=@0 MB", {Number(shown)});
        } else {
            shown = std::uint64_t(total / kBytesPerKilobyte);
            estimate.text = kescore::Localize("$$$/Orvo/libraries/parvel/XFileSizeKB=@0 KB", {Number(shown)});
        }
    } else if ((bytesPerSecond >> 20) > 1) {
        // Starts at 2 MB/s; 1.5 MB/s appears as 1536 KB/Sec.
        shown = bytesPerSecond >> 20;
        estimate.text = kescore::Localize("$$$/Orvo/libraries/parvel/XFileSizeMBps=@0 MB/Sec", {Number(shown)});
    } else {
        shown = bytesPerSecond >> 10;
        estimate.text = kescore::Localize("$$$/Orvo/libraries/parvel/XFileSizeKBps=@0 KB/Sec", {Number(shown)});
    }
    if (shown == 0) estimate.text.clear();
    return estimate;
}

std::optional<double> TimeRemainingEstimator::Add(std::int32_t inPerMille, double inElapsed)
{
    if (inPerMille <= 0 || inElapsed <= 1e-6) return std::nullopt;
    // 250 per mille after 30 s predicts 120 s in all.
    mTotals.push_back(1000.0 / inPerMille * inElapsed);
    if (mTotals.size() > kSamples) mTotals.pop_front();
    if (mTotals.size() != kSamples) return std::nullopt;
    const double remaining = std::accumulate(mTotals.begin(), mTotals.end(), 0.0) / kSamples - inElapsed + 0.5;
    return remaining > 0 ? remaining : 0.0;
}

} // namespace OrvoUI
