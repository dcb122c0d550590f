/*
 * Turns write failures into encoder results, and results into text for the user. A std::error_code
 * from a failed write becomes one of two results, disk full or write failed, and a result is
 * looked up in a fixed table of localizable messages. Neither function keeps state, so they can be
 * called in any order.
 */
#include "Vantry/Results.h"

#include "kescore/String.h"

#include <cerrno>
#include <cstdio>

namespace Vantry {

// Call this only once a write has failed: an error code of value 0 also yields
// kResult_Vantry_FileWriteFailed.
Tov::Result WriteFailureResult(const std::error_code& inError)
{
    // A number has meaning only within its category, so a value from another category becomes 0,
    // which matches none of the constants below and ends as a plain write failure.
    const int reason = inError.category() == std::generic_category() || inError.category() == std::system_category()
                           ? inError.value()
                           : 0;
    return reason == ENOSPC || reason == EFBIG || reason == EDQUOT ? kResult_Vantry_DiskFull
                                                                   : kResult_Vantry_FileWriteFailed;
}

std::u16string ExportResultToErrorString(Tov::Result inResult)
{
    struct Text {
        Tov::Result mResult;
        const char* mKey;
    };
    static const Text kTexts[] = {
        {kResult_Vantry_PresetExists, "$$$/Vantry/Error/PresetExists=A preset with that name already exists."},
        {kResult_Vantry_PresetNotFound, "$$$/Vantry/Error/PresetNotFound=The preset could not be found."},
        {kResult_Vantry_PresetInvalid, "$$$/Vantry/Error/PresetInvalid=The preset is not valid."},
        {kResult_Vantry_PresetWrongFormat, "$$$/Vantry/Error/PresetWrongFormat=The preset is for another format."},
        {kResult_Vantry_PresetTooManyAudioStreams,
         "$$$/Vantry/Error/PresetTooManyAudioStreams=The preset holds more audio streams than this format takes."},
        {kResult_Vantry_FileWriteFailed, "$$$/Vantry/Error/FileWriteFailed=The file could not be written."},
        {kResult_Vantry_DiskFull, "$$$/Vantry/Error/DiskFull=The disk is full: the file could not be written."},
        {kResult_Vantry_CuePointsDiscarded,
         "$$$/Vantry/Error/CuePointsDiscarded=Some cue points lay outside the source and were left out."},
        {kResult_Vantry_CuePointFileInvalid, "$$$/Vantry/Error/CuePointFileInvalid=The file is not a cue point file."},
        {kResult_Vantry_ExportFailed, "$$$/Vantry/Error/ExportFailed=The export failed."},
        {kResult_Vantry_SettingsInvalid, "$$$/Vantry/Error/SettingsInvalid=The export settings are not valid."},
        {kResult_Vantry_NotReady, "$$$/Vantry/Error/NotReady=The encoder is not ready."},
        {kResult_Vantry_LegacyImportRefused,
         "$$$/Vantry/Error/LegacyImportRefused=The preset file is not one of this format."},
        {kResult_Vantry_LegacyImportPartial,
         "$$$/Vantry/Error/LegacyImportPartial=Some settings could not be imported."},
        {kResult_Vantry_WriterError, "$$$/Vantry/Error/WriterError=The writer reported an error."},
        {Tov::kResult_Aborted, "$$$/Vantry/Error/Aborted=The operation was cancelled."},
        {Tov::kResult_Failed, "$$$/Vantry/Error/Failed=The operation failed."},
    };
    // Success has no entry in the table, so it must leave here or it would be shown as an unknown
    // error.
    if (inResult == Tov::kResult_OK) return {};
    for (const auto& text : kTexts)
        if (text.mResult == inResult) return kescore::Localize(text.mKey);
    // The prefix, eight hex digits and the terminator take 11 of the 16 characters; a result of 26
    // prints as 0x0000001A.
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", unsigned(inResult));
    return kescore::Localize("$$$/Vantry/Error/Unknown=An error occurred (@0).", {kescore::ToUTF16(code)});
}

} // namespace Vantry
