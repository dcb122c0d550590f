#pragma once

#include "kescore/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>

namespace Tov {

/// A station is a name on which messages are delivered.
using StationID = kescore::utility::ImmutableString;
/// Nothing is delivered on the empty name.
inline constexpr char kNoStation[] = "";

using MessageID = std::uint32_t;
MessageID HashMessageTypeNameToMessageID(const char* inTypeName);

class Message
{
public:
    virtual ~Message();
    virtual std::unique_ptr<Message> Clone() const = 0;
    /// A function that broadcasts a copy of this message on the station each time it is called.
    std::function<void()> MakeDeferredBroadcast(const StationID& inStation) const;

    MessageID GetID() const { return mID; }
    template <class X>
    bool Is() const
    {
        return mID == X::GetMessageID();
    }
    /// The message as an X; null when it is of another type.
    template <class X>
    const X* As() const
    {
        return Is<X>() ? static_cast<const X*>(this) : nullptr;
    }

protected:
    explicit Message(MessageID inID) : mID(inID) {}
    Message(const Message&) = default;

private:
    MessageID mID;
};

/// Base of a message class X; X adds its payload.
template <class X>
class MessageImpl : public Message
{
public:
    MessageImpl() : Message(GetMessageID()) {}

    static MessageID GetMessageID()
    {
        static const MessageID id = HashMessageTypeNameToMessageID(typeid(X).name());
        return id;
    }
    std::unique_ptr<Message> Clone() const override { return std::make_unique<X>(static_cast<const X&>(*this)); }
};

/// Base of every receiver. It leaves all its stations when it is destroyed, which may happen during a broadcast.
/// A listener that other threads broadcast to must outlive those broadcasts.
class Listener
{
public:
    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    virtual ~Listener();

    virtual void DispatchMessage(const Message& inMessage) { HandleMessage(inMessage); }
    virtual void HandleMessage(const Message& inMessage) = 0;
};

namespace StationRegistry {
StationID RegisterUniqueStation();
/// Drops the station's listeners.
void DisposeStation(const StationID& inStation);
} // namespace StationRegistry

namespace StationUtils {
/// When a listener hears a broadcast, next to the others of its station.
enum class Turn {
    InOrder, ///< in the order the listeners were added
    Last,    ///< after every listener that hears in order, whenever those were added: one that reads what they wrote
};
/// Listeners hear in the order they were added, those added for the last turn after all others; adding one twice
/// has no effect.
void AddListener(const StationID& inStation, Listener* inListener, Turn inTurn = Turn::InOrder);
void RemoveListener(const StationID& inStation, Listener* inListener);

/// Delivers on this thread, before it returns, to those who listened at the start and still do. May be nested.
void BroadcastMessage(const StationID& inStation, const Message& inMessage);
/// Delivers a copy later on the user-interface thread. With inCoalesce, a message is dropped while one of its type
/// still waits for the same station.
void PostMessageToUIThread(const StationID& inStation, const Message& inMessage, bool inCoalesce = false);
} // namespace StationUtils

} // namespace Tov
