#pragma once

#include <memory>
#include <utility>

namespace kescore::utility {

/// A member through which deferred work holds its owner weakly. Owner and work run on the same thread.
class Lifetime
{
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Expires with the owner.
    std::weak_ptr<const void> Watch() const { return mToken; }

    /// A function that calls inWork while the owner lives, and does nothing afterwards.
    template <class Work>
    auto Guard(Work inWork) const
    {
        return [token = Watch(), work = std::move(inWork)](auto&&... inArguments) {
            if (!token.expired()) work(std::forward<decltype(inArguments)>(inArguments)...);
        };
    }

private:
    std::shared_ptr<const void> mToken = std::make_shared<char>();
};

/// Gives a variable a value for the length of a scope, however the scope ends.
template <class T>
class ScopedValue
{
public:
    ScopedValue(T& ioVariable, T inValue)
        : mVariable(ioVariable), mPrevious(std::exchange(ioVariable, std::move(inValue)))
    {
    }
    ScopedValue(const ScopedValue&) = delete;
    ~ScopedValue() { mVariable = std::move(mPrevious); }

private:
    T& mVariable;
    T mPrevious;
};

/// Runs a function when a scope ends, however it ends.
template <class Function>
class ScopeExit
{
public:
    explicit ScopeExit(Function inFunction) : mFunction(std::move(inFunction)) {}
    ScopeExit(const ScopeExit&) = delete;
    ~ScopeExit() { mFunction(); }

private:
    Function mFunction;
};

} // namespace kescore::utility
