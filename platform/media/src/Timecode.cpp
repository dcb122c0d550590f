/*
 * Converts between a time in ticks and the text a user sees or types. GetString turns ticks into a
 * frame number, the frame number into a label counter and that into fields; SetTime walks the same
 * path backwards through SplitFields, AlignFields and LabelToFrame. Labels count whole frames per
 * second, so at 29.97 they run at 30, and drop-frame skips label numbers, not pictures, to stay
 * near the clock. Both directions depend on the display and rate being set first, and text that
 * can't be read leaves an invalid time.
 */
#include "Tov/Timecode.h"

#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace Tov {

using namespace kesmediatypes;

namespace {

// Frames a second that the time-code labels count: the rate rounded to whole frames.
std::int64_t NominalFramesPerSecond(FrameRate inRate)
{
    if (inRate <= 0) return 0;
    // Adding half the divisor rounds to the nearest whole number: 29.97 gives 30, and 23.976 gives
    // 24.
    return (kTicksPerSecond + inRate / 2) / inRate;
}

// Drop-frame labels skip these frame numbers at the start of each minute that is not a tenth.
std::int64_t DroppedPerMinute(std::int64_t inNominal)
{
    return inNominal / 15; // 2 at 30, 4 at 60
}

bool UsesDropFrame(TimeDisplay inDisplay, std::int64_t inNominal)
{
    // A drop-frame display at any other rate, say 25, counts straight through, and GetString then
    // prints colons instead of semicolons.
    return IsTimeDisplayDropFrame(inDisplay) && (inNominal == 30 || inNominal == 60);
}

// The frame counter that the labels show for a frame number.
std::int64_t FrameToLabel(std::int64_t inFrame, std::int64_t inNominal, bool inDropFrame)
{
    if (!inDropFrame) return inFrame;
    const std::int64_t drop = DroppedPerMinute(inNominal);
    // At 30 a short minute has 1798 frames. Ten minutes have 17982, since the tenth minute drops
    // nothing and gives its 2 back.
    const std::int64_t perMinute = inNominal * 60 - drop;
    const std::int64_t perTenMinutes = perMinute * 10 + drop;
    const std::int64_t tens = inFrame / perTenMinutes;
    const std::int64_t rest = inFrame % perTenMinutes;
    // Each full ten minutes has skipped nine times: frame 17982 becomes label 18000, which reads
    // 00:10:00;00.
    std::int64_t label = inFrame + drop * 9 * tens;
    // The first minute of a block is full length, so the division starts 2 frames late. Frame 1799
    // stays 1799 (00:00:59;29), while frame 1800 becomes 1802 (00:01:00;02).
    if (rest > drop) label += drop * ((rest - drop) / perMinute);
    return label;
}

// Typed fields may be far too large for a time: the sums are taken wide and checked by the caller.
using Wide = __int128;

Wide LabelToFrame(Wide inHours, Wide inMinutes, Wide inSeconds, Wide inFrames, std::int64_t inNominal, bool inDropFrame)
{
    const Wide label = ((inHours * 60 + inMinutes) * 60 + inSeconds) * inNominal + inFrames;
    if (!inDropFrame) return label;
    const std::int64_t drop = DroppedPerMinute(inNominal);
    const Wide minutes = inHours * 60 + inMinutes;
    // Takes off the labels skipped so far, one set per minute except each tenth: 00:10:00;00 is
    // label 18000 less 18, frame 17982.
    Wide frame = label - drop * (minutes - minutes / 10);
    // A label that drop-frame skips (":00" and ":01" of most minutes) stands for the first frame after it.
    if (inSeconds == 0 && inFrames < drop && minutes % 10 != 0) frame += drop - inFrames;
    return frame;
}

std::u16string Ascii(const char* inText)
{
    std::u16string result;
    for (const char* c = inText; *c; ++c)
        result.push_back(char16_t(*c));
    return result;
}

struct Fields {
    bool mNegative = false;
    std::vector<std::int64_t> mValues; // left to right
    bool mPacked = false;              // one run of digits
    std::size_t mDigits = 0;
};

std::optional<Fields> SplitFields(std::u16string_view inText)
{
    Fields fields;
    std::size_t i = 0;
    while (i < inText.size() && inText[i] == u' ')
        ++i;
    std::size_t end = inText.size();
    while (end > i && inText[end - 1] == u' ')
        --end;
    if (i < end && (inText[i] == u'-' || inText[i] == u'+')) fields.mNegative = inText[i++] == u'-';
    if (i == end) return std::nullopt;
    std::int64_t current = 0;
    bool hasDigits = false;
    for (; i < end; ++i) {
        const char16_t c = inText[i];
        if (c >= u'0' && c <= u'9') {
            if (current > 1'000'000'000'000) return std::nullopt;
            current = current * 10 + (c - u'0');
            hasDigits = true;
            ++fields.mDigits;
        } else if (c == u':' || c == u';' || c == u'.' || c == u',') {
            if (!hasDigits) return std::nullopt;
            fields.mValues.push_back(current);
            current = 0;
            hasDigits = false;
        } else {
            return std::nullopt;
        }
    }
    if (!hasDigits) return std::nullopt;
    fields.mValues.push_back(current);
    fields.mPacked = fields.mValues.size() == 1;
    return fields;
}

// Hours, minutes, seconds and the last field, right-aligned; only the leftmost given field may overflow.
std::optional<std::array<std::int64_t, 4>> AlignFields(std::vector<std::int64_t> inValues, std::int64_t inLastLimit)
{
    if (inValues.empty() || inValues.size() > 4) return std::nullopt;
    std::array<std::int64_t, 4> aligned{};
    const std::size_t offset = 4 - inValues.size();
    const std::array<std::int64_t, 4> limits{0, 60, 60, inLastLimit};
    for (std::size_t k = 0; k < inValues.size(); ++k) {
        const std::size_t slot = offset + k;
        if (k > 0 && slot > 0 && inValues[k] >= limits[slot]) return std::nullopt;
        aligned[slot] = inValues[k];
    }
    return aligned;
}

} // namespace

Timecode::Timecode(TickTime inTime, FrameRate inRate, TimeDisplay inDisplay)
    : mTime(inTime), mRate(inRate), mDisplay(inDisplay)
{
}

void Timecode::SetFormat(TimeDisplay inDisplay, FrameRate inRate)
{
    mDisplay = inDisplay;
    mRate = inRate;
}

std::u16string Timecode::GetString() const
{
    if (!mTime.IsValid() || mDisplay == kTimeDisplay_None) return {};
    const bool negative = mTime < kTime_Zero;
    const TickTime magnitude = negative ? -mTime : mTime;
    char buffer[64];
    if (mDisplay == kTimeDisplay_Milliseconds) {
        const std::int64_t ms = magnitude.GetTicks() / (kTicksPerSecond / 1000);
        std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld.%03lld", negative ? "-" : "",
                      static_cast<long long>(ms / 3600000), static_cast<long long>(ms / 60000 % 60),
                      static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
        return Ascii(buffer);
    }
    if (mRate <= 0) return {};
    const std::int64_t frame = magnitude.ToFrame64(mRate);
    if (mDisplay == kTimeDisplay_Frames || !IsTimeDisplayTimecode(mDisplay)) {
        std::snprintf(buffer, sizeof buffer, "%s%lld", negative ? "-" : "", static_cast<long long>(frame));
        return Ascii(buffer);
    }
    const std::int64_t nominal = NominalFramesPerSecond(mRate);
    const bool dropFrame = UsesDropFrame(mDisplay, nominal);
    const std::int64_t label = FrameToLabel(frame, nominal, dropFrame);
    const char separator = dropFrame ? ';' : ':';
    std::snprintf(buffer, sizeof buffer, "%s%02lld%c%02lld%c%02lld%c%02lld", negative ? "-" : "",
                  static_cast<long long>(label / (nominal * 3600)), separator,
                  static_cast<long long>(label / (nominal * 60) % 60), separator,
                  static_cast<long long>(label / nominal % 60), separator, static_cast<long long>(label % nominal));
    return Ascii(buffer);
}

void Timecode::SetTime(std::u16string_view inText)
{
    mTime = kTime_Invalid;
    auto fields = SplitFields(inText);
    if (!fields || mDisplay == kTimeDisplay_None) return;
    Wide ticks = 0;
    if (mDisplay == kTimeDisplay_Milliseconds) {
        const auto aligned = AlignFields(fields->mValues, 1000);
        if (!aligned) return;
        const auto& [h, m, s, ms] = *aligned;
        ticks = (((Wide(h) * 60 + m) * 60 + s) * 1000 + ms) * (kTicksPerSecond / 1000);
    } else {
        if (mRate <= 0) return;
        if (mDisplay == kTimeDisplay_Frames || !IsTimeDisplayTimecode(mDisplay)) {
            if (!fields->mPacked) return;
            ticks = Wide(fields->mValues[0]) * mRate;
        } else {
            const std::int64_t nominal = NominalFramesPerSecond(mRate);
            std::vector<std::int64_t> values = fields->mValues;
            if (fields->mPacked && fields->mDigits > 2) {
                // Digits typed without separators are read in pairs from the right: frames, seconds, minutes, hours.
                std::int64_t packed = values[0];
                values.clear();
                for (int k = 0; k < 3 && packed >= 100; ++k) {
                    values.insert(values.begin(), packed % 100);
                    packed /= 100;
                }
                values.insert(values.begin(), packed);
            }
            const auto aligned = AlignFields(values, nominal);
            if (!aligned) return;
            const auto& [h, m, s, f] = *aligned;
            ticks = LabelToFrame(h, m, s, f, nominal, UsesDropFrame(mDisplay, nominal)) * mRate;
        }
    }
    // A time that no tick count holds is no time (the smallest count is kTime_Invalid itself).
    if (ticks > std::numeric_limits<std::int64_t>::max()) return;
    const TickTime result(static_cast<std::int64_t>(ticks));
    mTime = fields->mNegative ? -result : result;
}

} // namespace Tov
