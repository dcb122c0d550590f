/*
 * Runs the Google Test program with a listener that gives each test its own folder and clears up
 * after it.
 */
#include "TestSupport.h"

#include "Qor/ApplicationType.h"

namespace {

class FreshEnvironment : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { TestSupport::TempFolder(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        // Comes before the folder is removed, since posted work may still use it.
        TestSupport::RunPostedWork();
        TestSupport::RemoveTempFolder();
        Qor::SetApplicationType(Qor::kApplicationType_Default);
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshEnvironment);
    return RUN_ALL_TESTS();
}
