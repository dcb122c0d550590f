#include "Qor/ApplicationType.h"

#include <atomic>

namespace Qor {

namespace {
std::atomic<ApplicationType> gType{kApplicationType_Default};
}

ApplicationType GetApplicationType()
{
    return gType;
}

void SetApplicationType(ApplicationType inType)
{
    gType = inType;
}

} // namespace Qor
