#pragma once

#include "Brn/Sequence.h"
#include "Pell/ExporterModule.h"
#include "Tov/Messaging.h"
#include "Vantry/HostConfig.h"
#include "Vantry/Preset.h"

#include <string>
#include <vector>

namespace Vantry {

using PresetList = std::vector<Tov::InterfaceRef<IPreset>>;

/// The presets of one exporter module: its system presets, the user presets of the user preset folder and the
/// Custom preset, which lives as long as the process. Each user preset has a file of its own, named
/// FileUtils::EncodeFileName(name) + FileBasedPresetHandler::kPresetFileExtension (shortened when that is too long a
/// file name) unless another file held that name when it was first saved: every format shares the folder, so only
/// the manager knows where a preset lives.
class IPresetManager : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("3A6D9F2E-5C8B-41E7-B4A0-8E1D7C5F2B63");

    virtual PresetList GetSystemPresets() = 0;
    /// The user presets as last read, sorted by name.
    virtual PresetList GetUserPresets() = 0;
    /// Reads the folder again when inRescan (or never read); files of other formats are left out, and a
    /// damaged file is skipped (ReadPresetFromFile tells why), never deleted.
    virtual PresetList EnumerateUserPresets(bool inRescan) = 0;
    /// Empty when none was set for this module.
    virtual Tov::InterfaceRef<IPreset> GetCustomPreset() = 0;
    virtual void SetCustomPreset(const Tov::InterfaceRef<IPreset>& inPreset) = 0;
    /// Made when it is missing.
    virtual std::u16string GetUserPresetFolder() = 0;
    /// Saves a copy of the preset as a user preset with that name and description. inFileTitle, when not empty,
    /// is the new file's name without folder and extension, taken as it stands when it is a plain file name (as
    /// CreateFreeUserPresetFile makes them) and encoded like a name otherwise. kResult_Vantry_PresetExists when a
    /// preset of that name exists and inOverwrite is false; a failed write gives its code and leaves the old file
    /// whole.
    virtual Tov::Result SavePreset(const Tov::InterfaceRef<IPreset>& inPreset, const std::u16string& inName,
                                   const std::u16string& inDescription, bool inOverwrite,
                                   const std::u16string& inFileTitle) = 0;
    /// Writes the settings of inNew into the file of inExisting, under inExisting's name (inName when not empty).
    /// kResult_Vantry_PresetWrongFormat, and nothing written, when inExisting is of another format.
    virtual Tov::Result ReplacePreset(const Tov::InterfaceRef<IPreset>& inExisting,
                                      const Tov::InterfaceRef<IPreset>& inNew, const std::u16string& inName) = 0;
    /// Deletes the user preset's file (one that is gone already counts as deleted); kResult_Vantry_PresetNotFound
    /// when it is not a user preset of this manager, kResult_Vantry_FileWriteFailed when its file stays.
    virtual Tov::Result DeletePreset(const Tov::InterfaceRef<IPreset>& inPreset) = 0;
    /// The path of the file that holds this module's user preset of that name, as the folder holds it now; empty
    /// when there is none.
    virtual std::u16string FindUserPresetFile(const std::u16string& inName) = 0;
};

/// The preset manager of the module (each call makes a new one over the same folder and Custom preset).
Tov::InterfaceRef<IPresetManager> InstantiatePresetManager(const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                                           const AbstractHostConfig* inHostConfig);

/// Broadcast on FileBasedPresetHandler::kWorkerStation when user presets were saved, replaced or deleted.
class PresetListModified : public Tov::MessageImpl<PresetListModified>
{
};

/// Preset files: versioned XML documents.
namespace FileBasedPresetHandler {
inline constexpr char16_t kPresetFileExtension[] = u".ovpr";
inline constexpr char16_t kPresetFileExtensionOnly[] = u"ovpr";
inline constexpr char kWorkerStation[] = "Orvo.Vantry.Station.FileBasePresetHandlerWorkerStation";

/// A path in the folder for the name that no file has yet: the encoded name, then the name with " 1", " 2" ...,
/// shortened where the file name would be too long.
/// With inCreate an empty file is made there.
std::u16string CreateFreeUserPresetFile(const std::u16string& inFolder, const std::u16string& inName, bool inCreate);
/// kResult_Vantry_PresetInvalid (with outPreset empty) for a file that is missing, damaged, of a newer version or
/// of no known format.
Tov::Result ReadPresetFromFile(const std::u16string& inPath, Tov::InterfaceRef<IPreset>& outPreset);
/// Writes through a safe save; kResult_Vantry_FileWriteFailed when that fails (the old file stays whole).
Tov::Result WritePresetToFile(const Tov::InterfaceRef<IPreset>& inPreset, const std::u16string& inPath);
} // namespace FileBasedPresetHandler

/// Whether the recommended preset of the module is chosen from the source (modules with more than one system
/// preset whose format describes presets by frame size and rate).
bool AllowSmartSelection(const Tov::InterfaceRef<Pell::IExporterModule>& inModule);
/// The index of the preset that fits the sequence best (same frame size, then same rate, then closest size); 0
/// when nothing fits better or the list is empty.
std::uint32_t GetRecommendedPreset(const Tov::InterfaceRef<Brn::ISequence>& inSequence, const PresetList& inPresets,
                                   const Tov::InterfaceRef<Pell::IExporterModule>& inModule);

} // namespace Vantry
