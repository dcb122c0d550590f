#include "Tov/ClassFactory.h"

#include <map>
#include <mutex>

namespace Tov {

namespace {

struct Registration {
    std::string idName;
    std::string className;
    ClassFactory::Creator create;
};

struct Registry {
    std::mutex mutex;
    std::map<Guid, Registration> classes;
};

Registry& GetRegistry()
{
    static auto* const registry = new Registry;
    return *registry;
}

} // namespace

void ClassFactory::RegisterTovClass(const Guid& inClassID, const std::string& inIDName, const std::string& inClassName,
                                    Creator inCreator)
{
    auto& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.classes[inClassID] = {inIDName, inClassName, std::move(inCreator)};
}

UnknownRef CreateClassInstanceRef(const Guid& inClassID)
{
    auto& registry = GetRegistry();
    std::unique_lock lock(registry.mutex);
    const auto found = registry.classes.find(inClassID);
    if (found == registry.classes.end()) return {};
    const auto create = found->second.create;
    lock.unlock(); // a constructor may use the factory itself

    UnknownRef object;
    create(object);
    return object;
}

} // namespace Tov
