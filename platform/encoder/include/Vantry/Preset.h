#pragma once

#include "Tov/Result.h"
#include "Tov/Unknown.h"

#include <cstdint>
#include <string>

namespace Vantry {

/// What an ingest preset does besides (or instead of) transcoding. A new record has every flag false, every text
/// empty and the value -1.
struct IngestSettings {
    bool mCopyEnabled = false;
    std::u16string mCopyDestination;
    std::int32_t mValue = -1;
    bool mTranscodeEnabled = false;
    std::u16string mTranscodeDestination;
    std::u16string mPresetName;
    std::u16string mFormatName;
    bool mRenameEnabled = false;
    std::u16string mMetadataTemplatePath;
    bool mMetadataEnabled = false;
    std::u16string mRenamePresetPath;
    bool operator==(const IngestSettings&) const = default;
};

/// Kinds of presets.
inline constexpr std::uint32_t kPresetKind_System = 0;
inline constexpr std::uint32_t kPresetKind_User = 1;
inline constexpr std::uint32_t kPresetKind_Custom = 2;

/// A preset: every setting of an export of one format (its parameter values for each target, the targets,
/// crop and scaling, effects and publish settings, the export flags and the render choices), with a name,
/// a description and comments. A preset made by an encoder holds a copy of the encoder's settings at that time.
class IPreset : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("E7A2C5D9-4B1F-4038-9D6E-2F8A1C7B3E95");

    /// A copy with the same id (inNewID false) or a new one (true).
    virtual Tov::InterfaceRef<IPreset> Clone(bool inNewID) = 0;
    virtual Tov::Guid GetID() = 0;
    /// inLocalized resolves a localisation key ("$$$/...=text") into its text.
    virtual std::u16string GetName(bool inLocalized) = 0;
    virtual void SetName(const std::u16string& inName) = 0;
    virtual std::u16string GetDescription(bool inLocalized) = 0;
    virtual void SetDescription(const std::u16string& inDescription) = 0;
    virtual std::u16string GetComments() = 0;
    virtual void SetComments(const std::u16string& inComments) = 0;
    /// The exporter module's four-character codes.
    virtual std::uint32_t GetClassID() = 0;
    virtual std::uint32_t GetFileType() = 0;
    virtual std::uint32_t GetKind() = 0;
    /// The file the preset was read from or saved to; empty for one that has none.
    virtual std::u16string GetFilePath() = 0;
    virtual void SetFilePath(const std::u16string& inPath) = 0;
    /// Whether a save writes the effects and the publish settings (both true at first).
    virtual void SetSaveOptions(bool inSaveEffects, bool inSavePublish) = 0;
    virtual void GetSaveOptions(bool& outSaveEffects, bool& outSavePublish) = 0;

    /// The standard-filter settings stored in the preset.
    virtual bool GetCropEnabled() = 0;
    virtual std::uint32_t GetScalingMode() = 0;
    virtual void GetCropRect(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight,
                             std::int32_t& outBottom) = 0;

    /// An ingest preset copies or transcodes at ingest; IsIngest and IsIngestPreset give the same answer.
    virtual bool IsIngest() = 0;
    virtual bool IsIngestPreset() = 0;
    virtual void GetIngestSettings(IngestSettings& outSettings) = 0;
};

} // namespace Vantry
