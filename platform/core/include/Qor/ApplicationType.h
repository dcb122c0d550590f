#pragma once

#include <cstdint>

/// Which kind of application has loaded the library.
namespace Qor {

using ApplicationType = std::uint32_t;

inline constexpr ApplicationType kApplicationType_Default = 0;
/// Owns the exporter that the dialog edits, and gets its settings back on Cancel.
inline constexpr ApplicationType kApplicationType_ExporterOwner = 1;
/// Has a free file chosen for a user preset before the preset is saved.
inline constexpr ApplicationType kApplicationType_PresetLibrary = 8;

ApplicationType GetApplicationType();
void SetApplicationType(ApplicationType inType);

} // namespace Qor
