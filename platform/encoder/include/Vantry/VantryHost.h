#pragma once

#include "Brn/Sequence.h"
#include "Pell/ExporterModule.h"
#include "Vantry/Encoder.h"
#include "Vantry/ExportWriter.h"

#include <string>
#include <vector>

namespace Vantry {

/// The encoder factory: one object of this class, answering IVantryHost.
inline constexpr Tov::Guid kEncoderFactoryClassID = Tov::Guid::StringToGUID("1EE2794E-C5C2-4947-8338-B5211C4E4649");

/// Makes encoders and writers of the registered exporter modules.
class IVantryHost : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("1EC5868F-96BD-477B-96D9-95F113CB8817");

    virtual void GetExporterModules(std::vector<Tov::InterfaceRef<Pell::IExporterModule>>& outModules) = 0;
    /// An encoder of the module's default settings for the source. Empty (and a failure) for a module that is
    /// not registered; throws nothing. inName, inFlags, inFlag and inHostItems are kept for the host.
    virtual Tov::Result CreateEncoder(Tov::InterfaceRef<IEncoder>& outEncoder,
                                      const Tov::InterfaceRef<Brn::ISequence>& inSequence,
                                      const Tov::UnknownRef& inSource,
                                      const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                      const std::u16string& inName, std::uint32_t inFlags, bool inFlag,
                                      const std::vector<Tov::UnknownRef>& inHostItems) = 0;
    /// An encoder over the exporter's settings (the encoder edits them in place; an exporter without settings
    /// gets the module's defaults). The module, when empty, is the exporter's.
    virtual Tov::Result CreateEncoderForExporter(Tov::InterfaceRef<IEncoder>& outEncoder,
                                                 const Tov::InterfaceRef<Brn::ISequence>& inSequence,
                                                 const Tov::InterfaceRef<Pell::IExporter>& inExporter,
                                                 const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                                 std::uint32_t inFlags) = 0;
    /// The registered module with that file type and class id; empty and kResult_Failed when none.
    virtual Tov::Result FindExporterModule(Tov::InterfaceRef<Pell::IExporterModule>& outModule,
                                           std::uint32_t inFileType, std::uint32_t inClassID) = 0;
    /// The module of a preset file: of a preset document its recorded format, of a legacy file the first module
    /// that reads that extension.
    virtual Tov::Result GetExporterModuleForPresetFile(Tov::InterfaceRef<Pell::IExporterModule>& outModule,
                                                       const std::u16string& inPath) = 0;
    /// A writer of the module for the source. inText, ioValue, inFlag and inHostItems are kept for the host.
    virtual Tov::Result CreateExportWriter(Tov::InterfaceRef<IExportWriter>& outWriter, const Tov::UnknownRef& inMedia,
                                           const Tov::UnknownRef& inSource,
                                           const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                           const std::u16string& inText, std::uint32_t& ioValue, bool inFlag,
                                           const std::vector<Tov::UnknownRef>& inHostItems) = 0;
};

/// The name the settings model uses for it.
using EncoderFactory = IVantryHost;

/// The encoder factory through its interface (a new reference to the one object).
Tov::InterfaceRef<IVantryHost> GetVantryHost();

/// Registers the encoder host's classes with the class factory again (they are registered when the library
/// loads; a test that replaced one puts the real one back).
void RegisterClasses();

} // namespace Vantry
