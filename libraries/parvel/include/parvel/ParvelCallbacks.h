#pragma once

#include "parvel/Export.h"
#include "parvel/MediaType.h"

#include "Corv/BinaryData.h"
#include "Corv/ExporterParam.h"
#include "Pell/ExporterModule.h"
#include "Tov/Unknown.h"
#include "Vantry/Preset.h"
#include "kesmediatypes/Time.h"

#include <cstdint>
#include <string>

namespace Orvo {

class IOrvoSettingsDlg;

/// What the library asks the host during an export job. The host hands one object to the settings-dialog object or
/// to the embedded panel; the settings model owns it from then on and deletes it with itself.
/// Exceptions a callback throws reach the library's caller.
class AbstractParvelCallbacks
{
public:
    /// At the end of each initialisation of the settings-dialog object, with the object; the answer is not used.
    virtual std::uint32_t OnInit(Tov::InterfaceRef<IOrvoSettingsDlg> inDialog) = 0;
    /// The user accepts the dialog: false keeps it open.
    virtual bool OnOK() = 0;
    virtual void OnDialogClosing() = 0;
    /// Before a format picked in the format popup takes effect: false returns the popup to the previous format.
    virtual bool OnSelectFormat(std::uint32_t inIndex, std::u16string inName) = 0;
    /// For each preset while the preset lists are built: false leaves it out.
    virtual bool AllowListNextPreset(std::uint32_t inIndex, bool inSystem, std::u16string inName) = 0;
    /// Before a preset is imported: false ends the import.
    virtual bool AllowImportPreset(Tov::InterfaceRef<Vantry::IPreset> inPreset) = 0;
    /// After a user preset was deleted; the answer is not used.
    virtual int OnDeletePreset(std::uint32_t inPosition, std::u16string inName) = 0;
    /// For each export format: false drops it; setting ioSelect makes it the chosen one.
    virtual bool OnListNextEncodingFormat(Tov::InterfaceRef<Pell::IExporterModule> inModule, bool& ioSelect) = 0;
    /// For each exporter parameter: false gives it no row.
    virtual bool OnListNextProperty(std::u16string inIdentifier, Tov::InterfaceRef<Corv::IExporterParam> inParam) = 0;
    virtual bool OnListNextCodec(MediaType inType, std::u16string inName, bool& ioSelect) = 0;
    /// After a preset was applied; the answer is not used.
    virtual int OnCreateNewWriter() = 0;
    /// A mask of the settings tabs to build.
    virtual std::uint32_t GetActiveCategories() = 0;
    /// The tab to select first, given the mask just read.
    virtual std::uint32_t GetSelectedActiveCategory(std::uint32_t inMask) = 0;
    /// A text that replaces the localised text of the key; empty to keep it.
    virtual std::u16string OnFetchErrorOrWarningMessage(const char* inKey) = 0;
    /// The source's XMP for the exported range, when the model holds none.
    virtual Corv::BinaryData OnGetSourceXMP(kesmediatypes::TickTime inStart, kesmediatypes::TickTime inEnd) = 0;

    /// The first state of the "Import into project" box.
    virtual bool GetImportIntoProject() { return false; }
    virtual void OnImportIntoProjectChanged(bool) {}
    /// Handed to the export writer.
    virtual bool GetWriterFlag() { return false; }
    virtual std::uint32_t GetWriterValue() { return 0; }

    virtual ~AbstractParvelCallbacks() = default;
};

/// The default answers, for hosts to derive from: every format but the unlisted ones, every preset and parameter,
/// OK always allowed.
class PARVEL_API ParvelCallbacks : public AbstractParvelCallbacks
{
public:
    ParvelCallbacks();
    ~ParvelCallbacks() override;

    std::uint32_t OnInit(Tov::InterfaceRef<IOrvoSettingsDlg> inDialog) override;
    bool OnOK() override;
    void OnDialogClosing() override;
    bool OnSelectFormat(std::uint32_t inIndex, std::u16string inName) override;
    bool AllowListNextPreset(std::uint32_t inIndex, bool inSystem, std::u16string inName) override;
    bool AllowImportPreset(Tov::InterfaceRef<Vantry::IPreset> inPreset) override;
    int OnDeletePreset(std::uint32_t inPosition, std::u16string inName) override;
    /// Throws Tov::NullInterfaceException for an empty module.
    bool OnListNextEncodingFormat(Tov::InterfaceRef<Pell::IExporterModule> inModule, bool& ioSelect) override;
    bool OnListNextProperty(std::u16string inIdentifier, Tov::InterfaceRef<Corv::IExporterParam> inParam) override;
    bool OnListNextCodec(MediaType inType, std::u16string inName, bool& ioSelect) override;
    int OnCreateNewWriter() override;
    std::uint32_t GetActiveCategories() override;
    std::uint32_t GetSelectedActiveCategory(std::uint32_t inMask) override;
    std::u16string OnFetchErrorOrWarningMessage(const char* inKey) override;
    Corv::BinaryData OnGetSourceXMP(kesmediatypes::TickTime inStart, kesmediatypes::TickTime inEnd) override;
};

} // namespace Orvo
