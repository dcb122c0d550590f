#pragma once

#include <cstdint>

namespace Orvo {

/// The kind of a preset, as the host reads it back.
enum PresetType : std::uint32_t {
    kPresetType_System = 0,
    kPresetType_User = 1,
    kPresetType_Custom = 2,
    kPresetType_None = 3,
};

} // namespace Orvo
