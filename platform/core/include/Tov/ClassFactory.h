#pragma once

#include "Tov/Unknown.h"

#include <functional>
#include <string>

namespace Tov {

namespace ClassFactory {

using Creator = std::function<void(UnknownRef& outObject)>;

/// Makes a class available to the whole process. A later registration of the same id replaces the earlier one.
void RegisterTovClass(const Guid& inClassID, const std::string& inIDName, const std::string& inClassName,
                      Creator inCreator);

} // namespace ClassFactory

/// A new object of the class; empty when no such class is registered.
UnknownRef CreateClassInstanceRef(const Guid& inClassID);

/// A new object of the class through one of its interfaces; empty when there is no such class or interface.
template <class Interface>
InterfaceRef<Interface> CreateClassInstanceRef(const Guid& inClassID)
{
    return CreateClassInstanceRef(inClassID).Query<Interface>();
}

} // namespace Tov
