#pragma once

#include "Pell/ExporterModule.h"
#include "Tov/Unknown.h"
#include "Vantry/Preset.h"

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <functional>
#include <string>

namespace kesui::ui {
class UI_Node;
}

/// The host's ingest services: what the settings body shows and checks in ingest mode. The host implements both
/// and hands them to the library through OrvoUI::SetIngestSettingsObject and OrvoUI::SetIngestUIObject.
namespace Orvo::IngestGlue {

/// Where an ingest copies and transcodes to.
struct IngestDestinations {
    bool mCopyEnabled = false;
    std::u16string mCopyPath;
    bool mTranscodeEnabled = false;
    std::u16string mTranscodePath;
};

/// The host's ingest view: a framework view that the settings body places in its tab area.
class IIngestUI
{
public:
    virtual ~IIngestUI() = default;
    /// Makes the view; inChanged is called after each change the user makes in it.
    virtual boost::intrusive_ptr<kesui::ui::UI_Node> CreateIngestView(std::function<void()> inChanged) = 0;
    /// The body lets go of its view (null: none is shown any more).
    virtual void DetachIngestView(kesui::ui::UI_Node* inView) = 0;
    /// False: the view's entries are not valid; the host has told the user why.
    virtual bool ValidateIngestView(kesui::ui::UI_Node* inView) = 0;
    /// The body is closing with OK: the host takes the view's settings.
    virtual void CommitIngestView(kesui::ui::UI_Node* inView) = 0;
};

/// The host's ingest settings.
class IIngestSettings
{
public:
    virtual ~IIngestSettings() = default;
    /// The settings of the job's preset, for the view to show.
    virtual void SetIngestSettings(const Vantry::IngestSettings& inSettings) = 0;
    /// What the view holds: the ingest record, the preset to transcode with (may be empty) and its format.
    virtual void GetIngestSettings(kesui::ui::UI_Node* inView, Vantry::IngestSettings& outSettings,
                                   Tov::InterfaceRef<Vantry::IPreset>& outPreset,
                                   Tov::InterfaceRef<Pell::IExporterModule>& outModule) = 0;
    virtual IngestDestinations GetDestinations(kesui::ui::UI_Node* inView) = 0;
};

} // namespace Orvo::IngestGlue
