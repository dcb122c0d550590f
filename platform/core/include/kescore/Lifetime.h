#pragma once

#include <utility>

namespace kescore::utility {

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
