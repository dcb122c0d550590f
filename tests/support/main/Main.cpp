#include "TestSupport.h"

#include "Qor/ApplicationType.h"

#include <cstdlib>
#include <string>

namespace {

class FreshEnvironment : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { TestSupport::TempFolder(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        TestSupport::RunPostedWork();
        TestSupport::RemoveTempFolder();
        Qor::SetApplicationType(Qor::kApplicationType_Default);
    }
};

} // namespace

// Leaks that are not ours to mend, for every test program (the sanitizers read these at start).
// - The font library keeps its caches until the process ends.
// - x264 now and then loses one of its own frames under load (the frame and its picture buffer, both from
//   x264_malloc). Its encoder was closed when that shows: an open one keeps all its memory, and the codec
//   context that owns it, reachable from its threads.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libx264.so\n";
}

// Qt and FFmpeg are not built with the thread sanitizer. Their threads (Qt's pool, which scales large images
// for drawing; FFmpeg's decoding, encoding and scaling threads) hand memory over through futexes and atomics that
// the sanitizer cannot see, so what those libraries allocate, copy and free inside themselves looks like a race.
// Only accesses made from our own, instrumented code are judged; locks taken anywhere still count.
constexpr char kOwnCodeOnly[] = "ignore_noninstrumented_modules=1";

extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_options()
{
    return kOwnCodeOnly;
}

int main(int argc, char** argv)
{
    // Programs that the tests start (orvo, the installed host) judge races as the tests do.
    const std::string given = std::getenv("TSAN_OPTIONS") ? std::getenv("TSAN_OPTIONS") : "";
    if (given.find("ignore_noninstrumented_modules") == std::string::npos)
        setenv("TSAN_OPTIONS", (given.empty() ? std::string(kOwnCodeOnly) : given + ":" + kOwnCodeOnly).c_str(), 1);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshEnvironment);
    return RUN_ALL_TESTS();
}
