#pragma once

#include "parvel/Export.h"
#include "parvel/IngestGlue.h"

#include "kescore/Guid.h"

#include <boost/smart_ptr/shared_ptr.hpp>

/// The library's process-wide entry points.
namespace OrvoUI {

/// The class of the settings-dialog object in the platform's class factory: make it with
/// Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID) after Initialize.
inline constexpr kescore::utility::Guid kOrvoParvelClassID =
    kescore::utility::Guid::StringToGUID("5A876C53-0D9A-49d0-8D50-7CB5CEBD890C");

/// Once, after loading the library and before making any of its objects: registers the settings-dialog class.
PARVEL_API void Initialize();
/// Once, before unloading the library. The class stays registered.
PARVEL_API void Terminate();

/// The host's ingest services, empty until the host sets them; the settings body uses them in ingest mode.
PARVEL_API boost::shared_ptr<Orvo::IngestGlue::IIngestSettings> GetIngestSettingsObject();
PARVEL_API void SetIngestSettingsObject(const boost::shared_ptr<Orvo::IngestGlue::IIngestSettings>& inObject);
PARVEL_API boost::shared_ptr<Orvo::IngestGlue::IIngestUI> GetIngestUIObject();
PARVEL_API void SetIngestUIObject(const boost::shared_ptr<Orvo::IngestGlue::IIngestUI>& inObject);

} // namespace OrvoUI
