/*
 * Keeps the last error separately for each thread, starting as kResult_OK.
 */
#include "Tov/Result.h"

namespace Tov {

namespace {
thread_local Result tLastError = kResult_OK;
}

void SetLastError(Result inResult)
{
    tLastError = inResult;
}

Result GetLastError()
{
    return tLastError;
}

} // namespace Tov
