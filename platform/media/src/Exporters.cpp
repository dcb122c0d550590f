/*
 * Holds the settings and export flags of an exporter and copies its parameter lists. An exporter
 * keeps its own settings object: the first SetSettings clones the incoming one through
 * CloneParamList, and later calls rewrite the parameters inside the list it already holds. The
 * list is therefore the shared state, since GetParams hands out a reference to it and not a copy.
 * The Create functions at the end wrap the private classes in their interfaces.
 */
#include "Pell/ExporterModule.h"

#include "kescore/Error.h"

namespace Pell {

namespace {

class ExporterSettings final : public Tov::UnknownImpl<IExporterSettings>
{
public:
    explicit ExporterSettings(Tov::InterfaceRef<Corv::IExporterParamList> inParams) : mParams(std::move(inParams)) {}

    Tov::InterfaceRef<Corv::IExporterParamList> GetParams() override { return mParams; }
    // Clone gives the copy a parameter list of its own, so later edits to one settings object
    // don't show in the other.
    Tov::Result Clone(Tov::InterfaceRef<IExporterSettings>& outCopy, std::uint32_t) override
    {
        outCopy = CreateExporterSettings(CloneParamList(mParams));
        return Tov::kResult_OK;
    }

private:
    Tov::InterfaceRef<Corv::IExporterParamList> mParams;
};

class Exporter final : public Tov::UnknownImpl<IExporter>
{
public:
    explicit Exporter(Tov::InterfaceRef<IExporterModule> inModule) : mModule(std::move(inModule)) {}

    Tov::InterfaceRef<IExporterModule> GetExporterModule() override { return mModule; }
    Tov::InterfaceRef<IExporterSettings> GetSettings() override { return mSettings; }
    Tov::Result SetSettings(const Tov::InterfaceRef<IExporterSettings>& inSettings, std::uint32_t) override
    {
        // Null settings are a valid request: they drop the current ones, and GetSettings then
        // returns an empty ref.
        if (!inSettings) return mSettings = {}, Tov::kResult_OK;
        // The encoder bound to this exporter edits the list in place, so the copy goes into the same list.
        const auto source = inSettings->GetParams();
        // With nothing to write into yet, or no source list to read, the incoming settings are
        // cloned into a new object instead.
        if (!mSettings || !source) return inSettings->Clone(mSettings, 0);
        const auto target = mSettings->GetParams();
        for (const auto& param : target->GetParams())
            target->RemoveParam(param->GetIdentifier());
        for (const auto& param : source->GetParams())
            param->Duplicate(target);
        return Tov::kResult_OK;
    }
    bool GetExportVideo() override { return mExportVideo; }
    bool GetExportAudio() override { return mExportAudio; }
    void SetExportFlags(bool inExportVideo, bool inExportAudio) override
    {
        mExportVideo = inExportVideo;
        mExportAudio = inExportAudio;
    }

private:
    Tov::InterfaceRef<IExporterModule> mModule;
    Tov::InterfaceRef<IExporterSettings> mSettings;
    // Both flags start true, so an exporter whose flags were never set reports video and audio
    // alike.
    bool mExportVideo = true;
    bool mExportAudio = true;
};

} // namespace

// Wraps the given list without copying it; callers that need a separate list pass the result of
// CloneParamList, as Clone does.
Tov::InterfaceRef<IExporterSettings> CreateExporterSettings(const Tov::InterfaceRef<Corv::IExporterParamList>& inParams)
{
    return Tov::InterfaceRef<IExporterSettings>(Tov::MakeRef<ExporterSettings>(inParams).Get());
}

Tov::InterfaceRef<IExporter> CreateExporter(const Tov::InterfaceRef<IExporterModule>& inModule)
{
    return Tov::InterfaceRef<IExporter>(Tov::MakeRef<Exporter>(inModule).Get());
}

Tov::InterfaceRef<Corv::IExporterParamList> CloneParamList(const Tov::InterfaceRef<Corv::IExporterParamList>& inList)
{
    auto copy = Corv::CreateExporterParamList();
    // A null list yields an empty new one.
    if (inList)
        for (const auto& param : inList->GetParams())
            param->Duplicate(copy);
    return copy;
}

} // namespace Pell
