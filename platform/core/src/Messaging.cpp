#include "Tov/Messaging.h"

#include "kescore/Threads.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <vector>

namespace Tov {

namespace {

/// Shared with the broadcasts in progress, which skip it once its listener has left.
using Registration = std::shared_ptr<std::atomic<Listener*>>;

/// The listeners of a station in the order they hear: those of the last turn from lastFrom on.
struct Registrations : std::vector<Registration> {
    std::size_t lastFrom = 0;
};

struct Stations {
    std::mutex mutex;
    std::map<StationID, Registrations> listeners;
    std::set<std::pair<StationID, MessageID>> waiting;
    std::uint64_t uniqueCount = 0;
};

Stations& GetStations()
{
    // Never destroyed: static listeners leave their stations while the process exits.
    static auto* const stations = new Stations;
    return *stations;
}

void Withdraw(Registrations& ioRegistrations, Listener* inListener)
{
    const auto found = std::ranges::find_if(ioRegistrations, [&](const auto& one) { return *one == inListener; });
    if (found == ioRegistrations.end()) return;
    **found = nullptr;
    if (std::size_t(found - ioRegistrations.begin()) < ioRegistrations.lastFrom) --ioRegistrations.lastFrom;
    ioRegistrations.erase(found);
}

} // namespace

MessageID HashMessageTypeNameToMessageID(const char* inTypeName)
{
    // FNV-1a: the same in every module and on every run.
    MessageID hash = 2166136261u;
    for (const unsigned char c : std::string_view(inTypeName))
        hash = (hash ^ c) * 16777619u;
    return hash;
}

Message::~Message() = default;

std::function<void()> Message::MakeDeferredBroadcast(const StationID& inStation) const
{
    return [inStation, copy = std::shared_ptr<const Message>(Clone())] {
        StationUtils::BroadcastMessage(inStation, *copy);
    };
}

Listener::~Listener()
{
    auto& stations = GetStations();
    const std::lock_guard lock(stations.mutex);
    for (auto& [station, registrations] : stations.listeners)
        Withdraw(registrations, this);
    std::erase_if(stations.listeners, [](const auto& inStation) { return inStation.second.empty(); });
}

StationID StationRegistry::RegisterUniqueStation()
{
    auto& stations = GetStations();
    const std::lock_guard lock(stations.mutex);
    return "Tov.Unique." + std::to_string(++stations.uniqueCount);
}

void StationRegistry::DisposeStation(const StationID& inStation)
{
    auto& stations = GetStations();
    const std::lock_guard lock(stations.mutex);
    if (const auto station = stations.listeners.extract(inStation))
        for (const auto& registration : station.mapped())
            *registration = nullptr;
}

void StationUtils::AddListener(const StationID& inStation, Listener* inListener, Turn inTurn)
{
    if (inStation == kNoStation) return;
    auto& stations = GetStations();
    const std::lock_guard lock(stations.mutex);
    auto& registrations = stations.listeners[inStation];
    if (std::ranges::any_of(registrations, [&](const auto& one) { return *one == inListener; })) return;
    auto registration = std::make_shared<std::atomic<Listener*>>(inListener);
    if (inTurn == Turn::Last) {
        registrations.push_back(std::move(registration));
        return;
    }
    registrations.insert(registrations.begin() + std::ptrdiff_t(registrations.lastFrom), std::move(registration));
    ++registrations.lastFrom;
}

void StationUtils::RemoveListener(const StationID& inStation, Listener* inListener)
{
    auto& stations = GetStations();
    const std::lock_guard lock(stations.mutex);
    if (const auto station = stations.listeners.find(inStation); station != stations.listeners.end())
        Withdraw(station->second, inListener);
}

void StationUtils::BroadcastMessage(const StationID& inStation, const Message& inMessage)
{
    auto& stations = GetStations();
    std::unique_lock lock(stations.mutex);
    const auto station = stations.listeners.find(inStation);
    if (station == stations.listeners.end()) return;
    const std::vector<Registration> registrations = station->second;
    lock.unlock();

    for (const auto& registration : registrations)
        if (Listener* const listener = *registration) listener->DispatchMessage(inMessage);
}

void StationUtils::PostMessageToUIThread(const StationID& inStation, const Message& inMessage, bool inCoalesce)
{
    auto broadcast = inMessage.MakeDeferredBroadcast(inStation);
    if (!inCoalesce) return AsyncCallFromMainThread(std::move(broadcast));

    auto& stations = GetStations();
    const std::pair key(inStation, inMessage.GetID());
    if (const std::lock_guard lock(stations.mutex); !stations.waiting.insert(key).second) return;
    AsyncCallFromMainThread([&stations, key, broadcast = std::move(broadcast)] {
        {
            const std::lock_guard lock(stations.mutex);
            stations.waiting.erase(key);
        }
        broadcast();
    });
}

} // namespace Tov
