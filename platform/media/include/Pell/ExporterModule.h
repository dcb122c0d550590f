#pragma once

#include "Corv/ExporterParam.h"
#include "Tov/Unknown.h"

#include <cstdint>
#include <string>

namespace Pell {

/// An export format. Modules are listed by the encoder factory; a module also answers the encoder host's
/// format description (Vantry::IExportFormat), through which one generic encoder serves every format.
class IExporterModule : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("0F6E4B2A-93C1-4D7E-A58B-2C9D1E3F7A60");

    virtual std::u16string GetName() = 0;
    /// Four-character codes (Tov::FourCC), first character in the most significant byte.
    virtual std::uint32_t GetClassID() = 0;
    virtual std::uint32_t GetFileType() = 0;
    /// The output file's extension, without the separator ("mp4").
    virtual std::u16string GetFileExtension() = 0;
    virtual bool HasAudio() = 0;
    virtual bool HasVideo() = 0;
    virtual bool IsStillFormat() = 0;
    /// Offered only on request, never in a format list.
    virtual bool IsUnlisted() = 0;
    /// Most multiplexer targets allowed; -1 for no limit.
    virtual std::int32_t GetMaxTargets() = 0;
};

/// The settings of a host's exporter: its root parameter list.
class IExporterSettings : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("8B41D3E2-6A0F-47C9-9E25-D17B3C8A4F06");

    virtual Tov::InterfaceRef<Corv::IExporterParamList> GetParams() = 0;
    /// A deep copy; inFlags is reserved (0).
    virtual Tov::Result Clone(Tov::InterfaceRef<IExporterSettings>& outCopy, std::uint32_t inFlags) = 0;
};

/// The host's exporter of one export job: a module with settings and export flags.
class IExporter : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("C4A19E73-2B5D-4F08-8D6A-3E7F0B91C2D5");

    virtual Tov::InterfaceRef<IExporterModule> GetExporterModule() = 0;
    /// Empty until settings were given or made by an encoder.
    virtual Tov::InterfaceRef<IExporterSettings> GetSettings() = 0;
    /// Takes a copy of the settings; inFlags is reserved (0).
    virtual Tov::Result SetSettings(const Tov::InterfaceRef<IExporterSettings>& inSettings, std::uint32_t inFlags) = 0;
    virtual bool GetExportVideo() = 0;
    virtual bool GetExportAudio() = 0;
    virtual void SetExportFlags(bool inExportVideo, bool inExportAudio) = 0;
};

/// Settings over a root list (shared, not copied).
Tov::InterfaceRef<IExporterSettings>
CreateExporterSettings(const Tov::InterfaceRef<Corv::IExporterParamList>& inParams);
/// A host exporter of the module, without settings, exporting video and audio.
Tov::InterfaceRef<IExporter> CreateExporter(const Tov::InterfaceRef<IExporterModule>& inModule);

/// A deep copy of a root list.
Tov::InterfaceRef<Corv::IExporterParamList> CloneParamList(const Tov::InterfaceRef<Corv::IExporterParamList>& inList);

} // namespace Pell
