/*
 * Checks that unset preferences give defaults and that values set through one UIPreferences object
 * are read by the next. The getters fill reference arguments, while their return values say in
 * differing ways whether a value was found.
 */
#include "TestSupport.h"

#include "UIPreferences.h"

using Orvo::UIPreferences;

TEST(UIPreferences, MissingKeysGiveTheirDefaultsAndValuesSurviveANewObject)
{
    // Starting at 7 shows that the getter writes 0 even when it reports a missing key.
    std::uint32_t value = 7;
    std::int32_t left = 1, top = 2, right = 3, bottom = 4;
    {
        UIPreferences preferences;
        EXPECT_FALSE(preferences.GetOutputViewPercent(value));
        EXPECT_EQ(value, 0u);
        EXPECT_EQ(preferences.GetAspect(value), UIPreferences::kAspectMissing);
        EXPECT_TRUE(preferences.GetSummaryExpanded());
        EXPECT_EQ(preferences.GetSettingsWindowPos(left, top, right, bottom), -1);

        EXPECT_EQ(preferences.SetOutputViewPercent(40), 1u);
        // As an unsigned number this is 4294967042, beyond the signed range, so it must not be
        // clamped or narrowed on its way to storage.
        EXPECT_EQ(preferences.SetAspect(std::uint32_t(-254)), 1u);
        preferences.SetSummaryExpanded(false);
        preferences.SetLastFolder(u"/films");
        EXPECT_EQ(preferences.SetSettingsWindowPos(10, 20, 810, 620), 0);
    }
    UIPreferences again;
    EXPECT_TRUE(again.GetOutputViewPercent(value));
    EXPECT_EQ(value, 40u);
    EXPECT_EQ(again.GetAspect(value), 0u);
    EXPECT_EQ(value, std::uint32_t(-254));
    EXPECT_FALSE(again.GetSummaryExpanded());
    std::u16string folder;
    EXPECT_TRUE(again.GetLastFolder(folder));
    EXPECT_EQ(folder, u"/films");
    EXPECT_EQ(again.GetSettingsWindowPos(left, top, right, bottom), 0);
    EXPECT_EQ(std::vector({left, top, right, bottom}), std::vector({10, 20, 810, 620}));
}
