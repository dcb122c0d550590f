// preferences.xml as another process or a damaged disk may leave it.

#include "FuzzSupport.h"
#include "foundation/Preferences.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

using Orvo::foundation::CPreferences;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize)
{
    // The store reads the file again when its path changes: two configuration folders taken in turn make it read
    // every input.
    static int turn = 0;
    const auto config = FuzzSupport::WorkFolder() / (++turn % 2 ? "a" : "b");
    std::filesystem::remove_all(config);
    std::filesystem::create_directories(config / "orvo");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    FuzzSupport::WriteInput(inData, inSize, (config.filename() / "orvo" / "preferences.xml").native());

    auto& preferences = CPreferences::GetInstance();
    (void)preferences.Get<bool>("XMPExportDisabled");
    (void)preferences.Get<std::uint32_t>("Count");
    (void)preferences.Get<double>("Scale");
    (void)preferences.Get<std::u16string>("Name");
    (void)preferences.Get<std::vector<std::int32_t>>("Edges");
    if (const auto pos = preferences.GetSettingsWindowPos())
        if ((*pos)[0] <= -(1 << 20) || (*pos)[2] >= (1 << 20)) FuzzSupport::Broken("implausible window position");
    (void)preferences.GetMetadataWindowPos();

    // Saving writes back what was read, and a damaged file is kept aside.
    const auto name = preferences.Get<std::u16string>("Name");
    if (!preferences.Set("Count", std::uint32_t(inSize))) FuzzSupport::Broken("saving failed");
    if (preferences.Get<std::uint32_t>("Count") != std::uint32_t(inSize)) FuzzSupport::Broken("saved value lost");
    if (preferences.Get<std::u16string>("Name") != name) FuzzSupport::Broken("a value changed on saving");
    return 0;
}
