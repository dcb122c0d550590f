#pragma once

#include "Corv/ExporterParam.h"

#include <vector>

namespace Vantry {

/// One parameter that the encoder changed in answer to a change, with those it changed along with it.
class IParamChangeRecord : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("5F0A3D8C-1E7B-4C92-B6A5-0D9E2F4C8B71");

    virtual Tov::InterfaceRef<Corv::IExporterParam> GetParam() = 0;
    virtual std::vector<Tov::InterfaceRef<IParamChangeRecord>> GetChildRecords() = 0;
    /// The parameter changed as a whole (its list, range or kind), not only its value: rebuild rather than refresh.
    virtual bool IsWholeChange() = 0;
};

using ParamChangeRecords = std::vector<Tov::InterfaceRef<IParamChangeRecord>>;

} // namespace Vantry
