#pragma once

#include "Tov/Unknown.h"

namespace Orvo {

/// The host's way into the modal settings dialog. Its operations come with the settings-dialog object;
/// until then it is known by its id only.
class IOrvoSettingsDlg : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("075E39B8-BDB9-4CBD-9690-6BDCE2607BC6");
};

} // namespace Orvo
