#include "TestSupport.h"

#include <cstdlib>

namespace TestSupport {

namespace {

/// The folder of the running test, or of the whole program when it runs no tests.
struct Folder {
    ~Folder() { Remove(); }

    void Remove()
    {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(std::exchange(path, {}), ignored);
    }

    std::filesystem::path path;
} gFolder;

} // namespace

const std::filesystem::path& TempFolder()
{
    if (gFolder.path.empty()) {
        std::string pattern = std::filesystem::temp_directory_path() / "parvel-test-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        gFolder.path = pattern;
        setenv("XDG_CONFIG_HOME", (gFolder.path / "config").c_str(), 1);
    }
    return gFolder.path;
}

void RemoveTempFolder()
{
    gFolder.Remove();
}

} // namespace TestSupport
