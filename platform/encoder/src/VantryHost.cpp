/*
 * Serves as the single host object through which callers find exporter modules and create encoders
 * and export writers. Requests that name a module are first resolved to the registered instance,
 * whose export format then supplies the encoder or the writer. Both ways of creating an encoder
 * end in Make. The host keeps no fields of its own, so its calls depend on the module registry and
 * not on each other. When this code is loaded, a static object registers the host and the
 * multiplexer with the class factory.
 */
#include "GenericEncoder.h"

#include "Tov/ClassFactory.h"
#include "Tov/PathUtils.h"
#include "Vantry/Multiplexer.h"
#include "Vantry/PresetManager.h"
#include "Vantry/Results.h"
#include "Vantry/VantryHost.h"
#include "kescore/String.h"

namespace Vantry {

Tov::UnknownRef CreateMultiplexer(); // Multiplexer.cpp

namespace {

// Returns the registered instance, which may be another object than the one passed in: a module
// with the same class ID and file type counts as the same. Null or unregistered input gives null,
// which callers turn into a failure.
Tov::InterfaceRef<Pell::IExporterModule> FindRegistered(const Tov::InterfaceRef<Pell::IExporterModule>& inModule)
{
    if (!inModule) return {};
    for (const auto& module : GetRegisteredExporterModules())
        if (module == inModule ||
            (module->GetClassID() == inModule->GetClassID() && module->GetFileType() == inModule->GetFileType()))
            return module;
    return {};
}

class VantryHost final : public Tov::UnknownImpl<IVantryHost>
{
public:
    void GetExporterModules(std::vector<Tov::InterfaceRef<Pell::IExporterModule>>& outModules) override
    {
        outModules = GetRegisteredExporterModules();
    }

    Tov::Result CreateEncoder(Tov::InterfaceRef<IEncoder>& outEncoder,
                              const Tov::InterfaceRef<Brn::ISequence>& inSequence, const Tov::UnknownRef& inSource,
                              const Tov::InterfaceRef<Pell::IExporterModule>& inModule, const std::u16string&,
                              std::uint32_t, bool, const std::vector<Tov::UnknownRef>&) override
    {
        // The unnamed arguments have no effect, and the encoder gets an empty parameter list
        // reference.
        return Make(outEncoder, inSequence, inSource, inModule, {});
    }

    Tov::Result CreateEncoderForExporter(Tov::InterfaceRef<IEncoder>& outEncoder,
                                         const Tov::InterfaceRef<Brn::ISequence>& inSequence,
                                         const Tov::InterfaceRef<Pell::IExporter>& inExporter,
                                         const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                         std::uint32_t) override
    {
        outEncoder = {};
        if (!inExporter) return Tov::kResult_Failed;
        // A module given by the caller takes precedence over the exporter's own.
        const auto module = inModule ? inModule : inExporter->GetExporterModule();
        auto settings = inExporter->GetSettings();
        if (!settings) {
            // An exporter without settings first gets some with an empty parameter list. They are
            // then read back from the exporter, so the encoder works from what the exporter really
            // holds; if that is still null, Make receives no parameters.
            inExporter->SetSettings(Pell::CreateExporterSettings(Corv::CreateExporterParamList()), 0);
            settings = inExporter->GetSettings();
        }
        const auto result = Make(outEncoder, inSequence, {}, module, settings ? settings->GetParams() : nullptr);
        // Make leaves the encoder null when the module is not registered, so the video and audio
        // switches are copied only after success.
        if (outEncoder) {
            outEncoder->SetExportVideo(inExporter->GetExportVideo(), false);
            outEncoder->SetExportAudio(inExporter->GetExportAudio(), false);
        }
        return result;
    }

    // Both numbers must match, and the first such module wins. On failure outModule is null, not
    // whatever the caller had in it.
    Tov::Result FindExporterModule(Tov::InterfaceRef<Pell::IExporterModule>& outModule, std::uint32_t inFileType,
                                   std::uint32_t inClassID) override
    {
        outModule = {};
        for (const auto& module : GetRegisteredExporterModules())
            if (module->GetFileType() == inFileType && module->GetClassID() == inClassID) {
                outModule = module;
                return Tov::kResult_OK;
            }
        return Tov::kResult_Failed;
    }

    Tov::Result GetExporterModuleForPresetFile(Tov::InterfaceRef<Pell::IExporterModule>& outModule,
                                               const std::u16string& inPath) override
    {
        outModule = {};
        Tov::InterfaceRef<IPreset> preset;
        // A readable preset settles the matter: if no module has its file type and class ID, the
        // call fails without trying the extension below.
        if (!Tov::Failed(FileBasedPresetHandler::ReadPresetFromFile(inPath, preset)))
            return FindExporterModule(outModule, preset->GetFileType(), preset->GetClassID());
        const auto extension = Tov::PathUtils::GetExtensionPart(inPath);
        // Drops the leading character, so ".abc" is compared as "abc". The check for empty is
        // needed because substr(1) throws on an empty string.
        const std::u16string bare = extension.empty() ? std::u16string() : extension.substr(1);
        for (const auto& module : GetRegisteredExporterModules())
            for (const auto& legacy : GetExportFormat(module)->GetTraits().mLegacyPresetExtensions)
                if (kescore::EqualsIgnoringASCIICase(bare, legacy)) {
                    outModule = module;
                    return Tov::kResult_OK;
                }
        return Tov::kResult_Failed;
    }

    Tov::Result CreateExportWriter(Tov::InterfaceRef<IExportWriter>& outWriter, const Tov::UnknownRef&,
                                   const Tov::UnknownRef& inSource,
                                   const Tov::InterfaceRef<Pell::IExporterModule>& inModule, const std::u16string&,
                                   std::uint32_t&, bool, const std::vector<Tov::UnknownRef>&) override
    {
        outWriter = {};
        const auto module = FindRegistered(inModule);
        if (!module) return Tov::kResult_Failed;
        outWriter = GetExportFormat(module)->CreateExportWriter(inSource);
        // A format may return no writer, and that is reported as a failure, so a result of OK
        // comes with a usable reference.
        return outWriter ? Tov::kResult_OK : Tov::kResult_Failed;
    }

private:
    static Tov::Result Make(Tov::InterfaceRef<IEncoder>& outEncoder,
                            const Tov::InterfaceRef<Brn::ISequence>& inSequence, const Tov::UnknownRef& inSource,
                            const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                            Tov::InterfaceRef<Corv::IExporterParamList> inParams)
    {
        outEncoder = {};
        const auto module = FindRegistered(inModule);
        if (!module) return Tov::kResult_Failed;
        // The temporary from MakeRef lives until the end of this statement, so the encoder still
        // exists when the interface reference is made from its raw pointer.
        outEncoder =
            Tov::InterfaceRef<IEncoder>(Tov::MakeRef<detail::GenericEncoder>(module, GetExportFormat(module),
                                                                             inSequence, inSource, std::move(inParams))
                                            .Get());
        return Tov::kResult_OK;
    }
};

// The static is set up on the first call, so the host is ready even if it is asked for while other
// statics are still being constructed.
Tov::InterfaceRef<IVantryHost>& TheHost()
{
    // Never destroyed: it is handed out by reference until the process ends.
    static auto* host = new Tov::InterfaceRef<IVantryHost>(Tov::MakeRef<VantryHost>().Get());
    return *host;
}

// The constructor of the static object below does the registering, before anything asks the class
// factory for these classes by way of this library.
struct RegisterAtLoad {
    RegisterAtLoad() { RegisterClasses(); }
} gRegisterAtLoad;

} // namespace

Tov::InterfaceRef<IVantryHost> GetVantryHost()
{
    return TheHost();
}

void RegisterClasses()
{
    // Every request for this class gets the same shared host, while the multiplexer's function
    // calls CreateMultiplexer on each request.
    Tov::ClassFactory::RegisterTovClass(kEncoderFactoryClassID, "kEncoderFactoryClassID", "Vantry::EncoderFactory",
                                        [](Tov::UnknownRef& outObject) { outObject = Tov::UnknownRef(TheHost()); });
    Tov::ClassFactory::RegisterTovClass(kMultiplexerClassID, "kMultiplexerClassID", "Vantry::Multiplexer",
                                        [](Tov::UnknownRef& outObject) { outObject = CreateMultiplexer(); });
}

} // namespace Vantry
