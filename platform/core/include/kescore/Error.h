#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace kescore {

/// The platform's error: a failure with a text that can be shown to the user.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::u16string& inText);
    ~Error() override;

    std::u16string GetText() const;
};

/// A caller broke a function's input contract.
class ContractError : public Error
{
public:
    explicit ContractError(std::string inCondition);
    ~ContractError() override;

    const std::string& GetCondition() const { return mCondition; }

private:
    std::string mCondition;
};

/// Unless inHolds: reports the condition and its place on the error stream and throws ContractError.
void Require(bool inHolds, const char* inCondition, std::source_location inWhere = std::source_location::current());

[[noreturn]] void ThrowInvalidTypeConversion();

/// The object as a T; a null pointer or an object of another class throws Error.
template <class T, class From>
T* CheckedCast(From* inObject)
{
    T* const result = dynamic_cast<T*>(inObject);
    if (!result) ThrowInvalidTypeConversion();
    return result;
}

} // namespace kescore
