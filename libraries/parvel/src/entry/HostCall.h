#pragma once

#include <cstdint>
#include <type_traits>

namespace Orvo {

/// The code of the error being handled, kept as the thread's last error (Tov::GetLastError): the result code of a
/// library error that carries one, the unexpected-error code for anything else. Only inside a catch block.
std::uint32_t KeepCurrentError() noexcept;

/// A result code that an operation answers: a failure is kept as the thread's last error too, as a thrown error's
/// code is. Success and the positive answers that are no failure leave the last error alone.
std::uint32_t KeepFailure(std::uint32_t inCode) noexcept;

/// Runs one operation that the host called, so that nothing thrown inside reaches the host: the error's code is
/// kept as the last error, and the operation answers inOnError(code).
template <class Work, class OnError>
auto HostCall(Work&& inWork, OnError&& inOnError) noexcept -> std::invoke_result_t<Work&>
{
    try {
        return inWork();
    } catch (...) {
        return inOnError(KeepCurrentError());
    }
}

/// An operation whose answer is a value: after an error it answers the empty value.
template <class Work>
auto HostCall(Work&& inWork) noexcept -> std::invoke_result_t<Work&>
{
    using Answer = std::invoke_result_t<Work&>;
    return HostCall(inWork, [](std::uint32_t) { return Answer(); });
}

/// An operation whose answer is a result code: after an error it answers the error's code. A failing code, thrown
/// or answered, is kept as the last error.
template <class Work>
std::uint32_t HostCallResult(Work&& inWork) noexcept
{
    return HostCall([&] { return KeepFailure(std::uint32_t(inWork())); }, [](std::uint32_t inCode) { return inCode; });
}

} // namespace Orvo
