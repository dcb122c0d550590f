#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

/// The arithmetic of the export's estimates, apart from any view: the output size shown before the export and the
/// time remaining shown while it runs.
namespace OrvoUI {

struct FileSizeEstimate {
    /// Replaces the stored estimate when set (a duration was known).
    std::optional<std::uint64_t> bytes;
    /// Already localised; empty hides the row.
    std::u16string text;
};

/// From a bit rate in kbit/s and a duration in seconds. Computed in 64 bits, so high rates do not wrap.
FileSizeEstimate EstimateFileSize(std::uint32_t inKilobitsPerSecond, double inSeconds);

/// The estimate of the time remaining: the mean of the last seven estimates of the whole time.
class TimeRemainingEstimator
{
public:
    static constexpr std::size_t kSamples = 7;

    /// With the progress in per mille (above 0) and the seconds since the start; the seconds remaining, or none
    /// while fewer than seven estimates were made. Never negative.
    std::optional<double> Add(std::int32_t inPerMille, double inElapsed);

private:
    std::deque<double> mTotals;
};

} // namespace OrvoUI
