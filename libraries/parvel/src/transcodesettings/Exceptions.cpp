/*
 * Implements the library's exceptions, which keep two kinds of text apart. The what() strings here
 * are fixed and unlocalised, while text for the user comes from GetMessage or from a message key
 * that the catcher localises. The two target exceptions build their message only when GetMessage
 * is called, from the values they stored when thrown.
 */
#include "Exceptions.h"

#include "kescore/String.h"

namespace Orvo {

namespace {
// @0 takes the maximum and @1 the target word: 4 and "audiences" give "You cannot add more than 4
// audiences."
constexpr char kMaxAudienceExceeded[] = "$$$/OrvoParvel/MaxAudienceExceeded=You cannot add more than @0 @1.";
constexpr char kAudienceMinRequired[] = "$$$/OrvoParvel/AudienceMinRequired=You must have at least one @0 selected.";
} // namespace

OrvoException::~OrvoException() = default;
const char* OrvoException::what() const noexcept
{
    return "class Orvo::OrvoException";
}

OrvoVRException::~OrvoVRException() = default;
const char* OrvoVRException::what() const noexcept
{
    return "class Orvo::OrvoVRException";
}

OrvoNullArgumentException::~OrvoNullArgumentException() = default;
const char* OrvoNullArgumentException::what() const noexcept
{
    return "NULL Argument error";
}

OrvoMsgIDException::~OrvoMsgIDException() = default;
const char* OrvoMsgIDException::what() const noexcept
{
    return "class Orvo::OrvoMsgIDException";
}

OrvoMessageException::~OrvoMessageException() = default;
const char* OrvoMessageException::what() const noexcept
{
    return "class Orvo::OrvoMessageException";
}
// Virtual, so catch by reference: a copy sliced to this class would return the empty base text of
// the two target exceptions.
std::u16string OrvoMessageException::GetMessage() const
{
    return mMessage;
}

MaxTargetExceeded::MaxTargetExceeded(std::uint32_t inMaximum, std::u16string inTargetWord)
    : OrvoMessageException(nullptr), mTargetWord(std::move(inTargetWord)), mMaximum(inMaximum)
{
}
MaxTargetExceeded::~MaxTargetExceeded() = default;
std::u16string MaxTargetExceeded::GetMessage() const
{
    return kescore::Localize(kMaxAudienceExceeded, {kescore::NumberToString(mMaximum), mTargetWord});
}

AtleastOneTargetNeeded::AtleastOneTargetNeeded(std::u16string inTargetWord)
    : OrvoMessageException(nullptr), mTargetWord(std::move(inTargetWord))
{
}
AtleastOneTargetNeeded::~AtleastOneTargetNeeded() = default;
std::u16string AtleastOneTargetNeeded::GetMessage() const
{
    return kescore::Localize(kAudienceMinRequired, {mTargetWord});
}

PresetDeleteError::~PresetDeleteError() = default;

} // namespace Orvo
