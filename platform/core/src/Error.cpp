#include "kescore/Error.h"

#include "Tov/Exception.h"
#include "kescore/String.h"

#include <cstdio>
#include <string_view>

namespace kescore {

namespace {

// A check inside a lambda reports the function that holds the lambda; the lambda's own name tells the reader nothing.
std::string_view EnclosingFunction(std::string_view inName)
{
    return inName.substr(0, inName.find("::<lambda"));
}

} // namespace

Error::Error(const std::u16string& inText) : std::runtime_error(ToUTF8(inText)) {}

Error::~Error() = default;

std::u16string Error::GetText() const
{
    return ToUTF16(what());
}

ContractError::ContractError(std::string inCondition)
    : Error(Localize("$$$/kescore/Error/InputContract=An input contract violation has occurred!")),
      mCondition(std::move(inCondition))
{
}

ContractError::~ContractError() = default;

void Require(bool inHolds, const char* inCondition, std::source_location inWhere)
{
    if (inHolds) return;
    const std::string_view function = EnclosingFunction(inWhere.function_name());
    std::fprintf(stderr, "%s:%u: contract \"%s\" violated in %.*s\n", inWhere.file_name(), unsigned(inWhere.line()),
                 inCondition, int(function.size()), function.data());
    throw ContractError(inCondition);
}

void ThrowInvalidTypeConversion()
{
    throw Error(Localize("$$$/kescore/utility/Error/InvalidTypeConversion=Invalid type conversion."));
}

} // namespace kescore

namespace Tov {

const char* Exception::what() const noexcept
{
    return "An unexpected error has occurred.";
}

const char* NullInterfaceException::what() const noexcept
{
    return "A required object is missing.";
}

const char* InterfaceNotFoundException::what() const noexcept
{
    return "The requested interface has not been registered.";
}

void ThrowNullInterface()
{
    throw NullInterfaceException();
}

} // namespace Tov
