// Preset files as FileBasedPresetHandler reads them from a user's preset folder.

#include "FuzzSupport.h"
#include "Vantry/Preset.h"
#include "Vantry/PresetManager.h"
#include "Vantry/Results.h"

#include <cstdint>

// Reads the input as a preset and, if it is accepted, calls its getters and Clone for their own
// sake, ignoring what they give. The preset is then written to a second file and read again, and
// name, class and scaling mode must match. A refused input ends the run early, which is a normal
// outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize)
{
    namespace handler = Vantry::FileBasedPresetHandler;
    const auto path = FuzzSupport::WriteInput(inData, inSize, "preset.ovpr");
    Tov::InterfaceRef<Vantry::IPreset> preset;
    const auto result = handler::ReadPresetFromFile(path, preset);
    // A negative result must leave the reference empty, and any other must fill it, since the
    // calls below use it unchecked.
    if (result < 0) {
        if (preset) FuzzSupport::Broken("a preset from a refused file");
        return 0;
    }
    if (!preset) FuzzSupport::Broken("no preset from an accepted file");
    (void)preset->GetName(true);
    (void)preset->GetDescription(true);
    std::int32_t left, top, right, bottom;
    preset->GetCropRect(left, top, right, bottom);
    Vantry::IngestSettings ingest;
    preset->GetIngestSettings(ingest);
    (void)preset->Clone(true);

    // A preset that was read is written and read back.
    const auto copy = kescore::ToUTF16((FuzzSupport::WorkFolder() / "copy.ovpr").native());
    if (handler::WritePresetToFile(preset, copy) < 0) FuzzSupport::Broken("writing failed");
    Tov::InterfaceRef<Vantry::IPreset> again;
    if (handler::ReadPresetFromFile(copy, again) < 0) FuzzSupport::Broken("a written preset is refused");
    // Only these three properties are compared; other differences go unnoticed.
    if (again->GetName(false) != preset->GetName(false) || again->GetClassID() != preset->GetClassID() ||
        again->GetScalingMode() != preset->GetScalingMode())
        FuzzSupport::Broken("a preset changed on a round trip");
    return 0;
}
