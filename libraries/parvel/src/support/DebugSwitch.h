#pragma once

#include <string>

namespace kescore::debug {
class DebugDatabase;
}

namespace OrvoUI {

/// "true" or "false".
std::string BoolToText(bool inValue);
/// On exactly when the entry (or the default, without one) is "true".
bool GetDebugSwitch(const kescore::debug::DebugDatabase& inDatabase, const std::string& inKey, const bool& inDefault);

inline constexpr char kSwitch_EnableNonStillVideoForOverlay[] = "Orvo.EnableNonStillVideoForOverlay";
inline constexpr char kSwitch_UseExportProgressCallback[] = "Orvo.UseExportProgressCallback";
inline constexpr char kSwitch_EnableMatchSequence[] = "EnableMatchSequence";

} // namespace OrvoUI
