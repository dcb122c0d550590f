#include "DialogTestSupport.h"

#include "Tov/ClassFactory.h"

#include <gmock/gmock.h>

namespace {

using DialogTestSupport::DialogTest;

class ContractReportTest : public DialogTest
{
};

/// A broken contract is reported with the library's own file, relative to its source root, and the function the
/// host called, not the lambda inside it that checked.
TEST_F(ContractReportTest, ARefusedCallNamesTheLibrarysFileAndTheFunction)
{
    const auto dialog = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    ASSERT_TRUE(dialog);
    testing::internal::CaptureStderr();
    const std::uint32_t result = dialog->LoadPreset(Orvo::kPresetType_System, {});
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0xA0150226u);
    EXPECT_THAT(report, testing::MatchesRegex("libraries/parvel/src/entry/OrvoSettingsDlg\\.cpp:[0-9]+: contract "
                                              "\"mTranscoder!=NULL\" violated in "
                                              "Orvo::OrvoSettingsDlg::LoadPreset\\([^()]*\\)\n"));
}

} // namespace
