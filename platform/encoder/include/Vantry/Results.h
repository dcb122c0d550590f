#pragma once

#include "Tov/Result.h"

#include <string>
#include <system_error>

namespace Vantry {

inline constexpr Tov::Result kResult_Vantry_PresetExists = Tov::MakeResult(0xA01401C2);
inline constexpr Tov::Result kResult_Vantry_PresetNotFound = Tov::MakeResult(0xA01401C3);
inline constexpr Tov::Result kResult_Vantry_PresetInvalid = Tov::MakeResult(0xA01401C4);
inline constexpr Tov::Result kResult_Vantry_PresetWrongFormat = Tov::MakeResult(0xA01401C5);
/// A preset whose audio streams hold more channels than its format takes: a damaged or hostile file.
inline constexpr Tov::Result kResult_Vantry_PresetTooManyAudioStreams = Tov::MakeResult(0xA01401C8);
inline constexpr Tov::Result kResult_Vantry_FileWriteFailed = Tov::MakeResult(0xA01401C6);
/// A file that could not be written because the disk (or the user's share of it) is full.
inline constexpr Tov::Result kResult_Vantry_DiskFull = Tov::MakeResult(0xA01401C7);
inline constexpr Tov::Result kResult_Vantry_CuePointsDiscarded = Tov::MakeResult(0xA01401F8);
inline constexpr Tov::Result kResult_Vantry_CuePointFileInvalid = Tov::MakeResult(0xA01401F9);
inline constexpr Tov::Result kResult_Vantry_ExportFailed = Tov::MakeResult(0xA0140259);
inline constexpr Tov::Result kResult_Vantry_SettingsInvalid = Tov::MakeResult(0xA014025A);
inline constexpr Tov::Result kResult_Vantry_NotReady = Tov::MakeResult(0xA014025B);
/// A legacy preset file that was imported into the current settings, and one that is not of this format.
inline constexpr Tov::Result kResult_Vantry_LegacyImportRefused = Tov::MakeResult(0xA0070218);
inline constexpr Tov::Result kResult_Vantry_LegacyImportPartial = Tov::MakeResult(0x20070214);
/// A writer's failure whose text is in the encoder's last export event.
inline constexpr Tov::Result kResult_Vantry_WriterError = Tov::MakeResult(0xA0070213);

/// The code of a failed write: a full disk is told apart, so that the user learns what to do.
Tov::Result WriteFailureResult(const std::error_code& inError);

/// A text for the user: empty for success, the standard text of a known code, else a text with the code.
std::u16string ExportResultToErrorString(Tov::Result inResult);

} // namespace Vantry
