#pragma once

#include <exception>

namespace Tov {

class Exception : public std::exception
{
public:
    const char* what() const noexcept override;
};

/// An empty InterfaceRef was used.
class NullInterfaceException : public Exception
{
public:
    const char* what() const noexcept override;
};

class InterfaceNotFoundException : public Exception
{
public:
    const char* what() const noexcept override;
};

[[noreturn]] void ThrowNullInterface();

} // namespace Tov
