#pragma once

#include "Tov/Exception.h"
#include "Tov/Result.h"
#include "kescore/Guid.h"

#include <atomic>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace Tov {

using kescore::utility::Guid;

/// Root of every interface. An interface declares its id, and names its base if that is another interface:
///
///     struct IThing : IOther {
///         static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("...");
///         using BaseInterface = IOther;
///     };
class TovUnknown
{
public:
    using BaseInterface = TovUnknown;

    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual ~TovUnknown() = default;
    /// Adds no reference. An id that is not answered gives null and kResult_NoInterface.
    virtual Result QueryInterface(const Guid& inID, void** outInterface) = 0;
    virtual TovUnknown* GetUnknown() = 0;
};

/// A counted reference to an interface. Using an empty one throws NullInterfaceException.
template <class T>
class InterfaceRef
{
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    /// Adds a reference.
    explicit InterfaceRef(T* inObject) : mObject(inObject)
    {
        if (mObject) mObject->AddRef();
    }
    InterfaceRef(const InterfaceRef& inOther) : InterfaceRef(inOther.mObject) {}
    InterfaceRef(InterfaceRef&& inOther) noexcept : mObject(std::exchange(inOther.mObject, nullptr)) {}
    template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<T, TovUnknown>) InterfaceRef(const InterfaceRef<U>& inOther)
        : InterfaceRef(inOther.Get())
    {
    }
    template <class U>
    requires std::same_as<T, TovUnknown> InterfaceRef(const InterfaceRef<U>& inOther)
        : InterfaceRef(inOther ? inOther->GetUnknown() : nullptr)
    {
    }
    ~InterfaceRef()
    {
        if (mObject) mObject->Release();
    }

    InterfaceRef& operator=(InterfaceRef inOther) noexcept
    {
        std::swap(mObject, inOther.mObject);
        return *this;
    }

    T* Get() const { return mObject; }
    T* operator->() const
    {
        if (!mObject) ThrowNullInterface();
        return mObject;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return mObject != nullptr; }
    bool operator==(const InterfaceRef&) const = default;

    /// The same object through another interface; empty when it has none, or this reference is empty.
    template <class Other>
    InterfaceRef<Other> Query() const
    {
        void* other = nullptr;
        if (mObject) mObject->QueryInterface(Other::kIID, &other);
        return InterfaceRef<Other>(static_cast<Other*>(other));
    }

private:
    T* mObject = nullptr;
};

using UnknownRef = InterfaceRef<TovUnknown>;

/// Reference counting and QueryInterface for a class that implements the interfaces. Make it with MakeRef.
template <class First, class... Others>
class UnknownImpl : public First, public Others...
{
public:
    UnknownImpl() = default;
    /// A copy is a new object with a count of its own.
    UnknownImpl(const UnknownImpl&) {}
    UnknownImpl& operator=(const UnknownImpl&) = delete;

    void AddRef() override { ++mCount; }
    // Kept out of line: inlined, GCC takes two releases of one object for a use after free.
    [[gnu::noinline]] void Release() override
    {
        if (--mCount == 0) delete this;
    }
    Result QueryInterface(const Guid& inID, void** outInterface) override
    {
        *outInterface = nullptr;
        const bool found = (Answer<First>(this, inID, outInterface) || ... || Answer<Others>(this, inID, outInterface));
        return found ? kResult_OK : kResult_NoInterface;
    }
    TovUnknown* GetUnknown() override { return static_cast<First*>(this); }

private:
    template <class Interface>
    static bool Answer(Interface* inSelf, const Guid& inID, void** outInterface)
    {
        if constexpr (std::is_same_v<Interface, TovUnknown>) {
            return false;
        } else {
            if (inID != Interface::kIID) return Answer<typename Interface::BaseInterface>(inSelf, inID, outInterface);
            *outInterface = inSelf;
            return true;
        }
    }

    std::atomic<int> mCount{0};
};

template <class T, class... Arguments>
InterfaceRef<T> MakeRef(Arguments&&... inArguments)
{
    return InterfaceRef<T>(new T(std::forward<Arguments>(inArguments)...));
}

} // namespace Tov
