#include "parvel/Entry.h"
#include "OrvoSettingsDlg.h"

#include "Tov/ClassFactory.h"
#include "kesmetadataui/MetadataView.h"

namespace OrvoUI {

void Initialize()
{
    Tov::ClassFactory::RegisterTovClass(kOrvoParvelClassID, "kOrvoParvelClassID", "Orvo::OrvoSettingsDlg",
                                        &Orvo::CreateOrvoSettingsDlg);
    kesmetadataui::Initialize();
}

void Terminate()
{
    // The class stays registered; objects made later still work.
    kesmetadataui::Terminate();
}

} // namespace OrvoUI
