#pragma once

#include "Tov/Unknown.h"

namespace Corv {

/// Asked by long work whether to stop.
class IAbort : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("6D2B9E41-0C7F-4A58-B3E6-1F8A4C2D7E95");

    virtual bool IsAborted() = 0;
};

} // namespace Corv
