#include "parvel/Entry.h"
#include "OrvoSettingsDlg.h"

#include "Tov/ClassFactory.h"

namespace OrvoUI {

void Initialize()
{
    Tov::ClassFactory::RegisterTovClass(kOrvoParvelClassID, "kOrvoParvelClassID", "Orvo::OrvoSettingsDlg",
                                        &Orvo::CreateOrvoSettingsDlg);
}

void Terminate()
{
    // The class stays registered; objects made later still work.
}

} // namespace OrvoUI
