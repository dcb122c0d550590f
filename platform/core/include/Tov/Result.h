#pragma once

#include <cstdint>

namespace Tov {

/// A result code: 0 is success, negative (top bit set) a failure, positive a success with a remark.
using Result = std::int32_t;

constexpr Result MakeResult(std::uint32_t inCode)
{
    return static_cast<Result>(inCode);
}
constexpr bool Failed(Result inResult)
{
    return inResult < 0;
}

inline constexpr Result kResult_OK = 0;
inline constexpr Result kResult_NoInterface = MakeResult(0xA00A0001);
inline constexpr Result kResult_Failed = MakeResult(0xA00F0001);
inline constexpr Result kResult_Aborted = MakeResult(0xA00F0007);

/// The calling thread's last error: the code that the last operation to fail left there. An operation that answers
/// no result code reports its failure only here. Success leaves it as it is; a caller clears it with 0.
void SetLastError(Result inResult);
Result GetLastError();

} // namespace Tov
