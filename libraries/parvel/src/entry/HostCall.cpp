/*
 * Turns a caught error or an answered code into a result code and records failures as the thread's
 * last error.
 */
#include "HostCall.h"

#include "Exceptions.h"
#include "Transcoder.h"

#include "Tov/Result.h"

namespace Orvo {

std::uint32_t KeepCurrentError() noexcept
{
    std::uint32_t code = std::uint32_t(kResult_Unexpected);
    try {
        // Rethrowing lets the handlers below sort the current error by type.
        throw;
    } catch (const OrvoVRException& inError) {
        code = inError.GetCode();
    } catch (...) {
    }
    Tov::SetLastError(Tov::MakeResult(code));
    return code;
}

std::uint32_t KeepFailure(std::uint32_t inCode) noexcept
{
    if (Tov::Failed(Tov::MakeResult(inCode))) Tov::SetLastError(Tov::MakeResult(inCode));
    return inCode;
}

} // namespace Orvo
