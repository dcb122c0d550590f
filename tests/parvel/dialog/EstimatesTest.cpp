/*
 * Checks the export dialog's plain calculations, with no window or module: size from rate and
 * duration, time remaining from progress, and cutting names to a length.
 */
#include "ExportEstimates.h"
#include "OutputNames.h"

#include <gtest/gtest.h>

namespace {

using OrvoUI::EstimateFileSize;

// 8000 kbit/s is 1,000,000 bytes a second, so 10 s give 10,000,000 bytes; divided by 1024 twice
// that is 9.5, cut to 9 MB. Without a duration the text is a rate; without a rate it is empty.
TEST(EstimatesTest, FileSizeFromRateAndDuration)
{
    struct Case {
        std::uint32_t kilobits;
        double seconds;
        std::optional<std::uint64_t> bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {8000, 10, 10000000, u"9 MB"},
        {800, 1, 100000, u"97 KB"},
        {16000, 0, std::nullopt, u"1953 KB/Sec"},
        {0, 10, std::nullopt, u""},
        // 5,000,000 kbit/s is more than 32 bits hold once multiplied: 625,000,000 bytes a second.
        {5000000, 2, 1250000000, u"1192 MB"},
        {50000000, 0, std::nullopt, u"5960 MB/Sec"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kilobits);
        const auto estimate = EstimateFileSize(test.kilobits, test.seconds);
        EXPECT_EQ(estimate.bytes, test.bytes);
        EXPECT_EQ(estimate.text, test.text);
    }
}

// 700 of 1000 after 7 s means 10 s in total, leaving 10 - 7 + 0.5 = 3.5.
TEST(EstimatesTest, TimeRemainingNeedsSevenEstimatesAndIsNeverNegative)
{
    OrvoUI::TimeRemainingEstimator estimator;
    for (int i = 1; i < 7; ++i)
        EXPECT_FALSE(estimator.Add(100 * i, i)) << i;
    const auto remaining = estimator.Add(700, 7);
    ASSERT_TRUE(remaining);
    EXPECT_NEAR(*remaining, 10 - 7 + 0.5, 1e-9);
    OrvoUI::TimeRemainingEstimator late;
    std::optional<double> last;
    for (int i = 1; i <= 7; ++i)
        last = late.Add(1000, i);
    EXPECT_EQ(last, 0.0);
}

// The pair takes units 255 and 256, so a cut at 255 would split it; the result stops at 254.
TEST(EstimatesTest, CuttingTextKeepsSurrogatePairsWhole)
{
    const std::u16string pair = u"\U0001F600";
    std::u16string text(254, u'a');
    text += pair + u"b";
    EXPECT_EQ(OrvoUI::CutToLimit(text, 255), std::u16string(254, u'a'));
    EXPECT_EQ(OrvoUI::CutToLimit(std::u16string(300, u'x'), 255).size(), 255u);
    EXPECT_EQ(OrvoUI::CutToLimit(u"short", 255), u"short");
}

} // namespace
