#include "parvel/Entry.h"

namespace OrvoUI {

namespace {

// The host fills them; they are released when the library is unloaded.
boost::shared_ptr<Orvo::IngestGlue::IIngestSettings> gIngestSettings;
boost::shared_ptr<Orvo::IngestGlue::IIngestUI> gIngestUI;

} // namespace

boost::shared_ptr<Orvo::IngestGlue::IIngestSettings> GetIngestSettingsObject()
{
    return gIngestSettings;
}

void SetIngestSettingsObject(const boost::shared_ptr<Orvo::IngestGlue::IIngestSettings>& inObject)
{
    gIngestSettings = inObject;
}

boost::shared_ptr<Orvo::IngestGlue::IIngestUI> GetIngestUIObject()
{
    return gIngestUI;
}

void SetIngestUIObject(const boost::shared_ptr<Orvo::IngestGlue::IIngestUI>& inObject)
{
    gIngestUI = inObject;
}

} // namespace OrvoUI
