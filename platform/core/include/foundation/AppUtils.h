#pragma once

#include "kescore/Threads.h"

#include <string>

namespace Orvo::foundation {

namespace AppUtils {

/// "01:02:03"; fractions are dropped.
std::u16string SecondsToHHMMSSString(double inSeconds);

/// The folder of the export templates (true) or of the preservation rules (false); made when it is missing.
std::u16string GetXMPTemplateFolderDir(bool inExportTemplates);

/// Output names that carry the preset's name, "clip_HD 720p.mp4", for users who turn the preference on.
namespace AppendPresetNameUtils {
inline constexpr char kPreferenceKey[] = "AppendPresetNameToOutputName";

/// The base path with the preset's name after it, without an extension; empty while the preference is off.
std::u16string AppendPresetNameIfNecessary(const std::u16string& inBasePath, const std::u16string& inPresetName);
/// The path without an appended preset name; it keeps its extension.
std::u16string GetBaseOutputFilePath(const std::u16string& inPath, const std::u16string& inPresetName);
} // namespace AppendPresetNameUtils

} // namespace AppUtils

namespace OrvoSharedAsyncExecutor {
/// Runs work later on the user-interface thread.
kescore::threads::Executor& GetInstance();
} // namespace OrvoSharedAsyncExecutor

/// Localisation keys of the ingest summary.
namespace IngestUIUtils {
inline constexpr char kZIngest_CopyTo[] = "$$$/Orvo/Ingest/CopyTo=Copy to: ";
inline constexpr char kZIngest_TranscodeTo[] = "$$$/Orvo/Ingest/TranscodeTo=Transcode to: ";
inline constexpr char kZIngest_FormatPlusPresetParen[] = "$$$/Orvo/Ingest/FormatPlusPresetParen= (@0)";
inline constexpr char kZIngest_Metadata[] = "$$$/Orvo/Ingest/Metadata=Metadata: ";
inline constexpr char kZIngest_Rename[] = "$$$/Orvo/Ingest/Rename=Rename: ";
inline constexpr char kZIngest_CommaSpaceDelimiter[] = "$$$/Orvo/Ingest/CommaSpaceDelimiter=, ";
inline constexpr char kZIngest_NoPresetSelected[] = "$$$/Orvo/Ingest/NoPresetSelected=No preset selected";
} // namespace IngestUIUtils

} // namespace Orvo::foundation
