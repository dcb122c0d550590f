/*
 * Stores a parameter value as one of seven variant alternatives, converts between them on
 * assignment and prints them as text. The variant index drives everything: GetType looks it up in
 * a table, while Assign and ToString switch on it. Assign keeps the type the value already has and
 * converts the incoming data to it, going through AsNumber or ToInteger for numeric targets.
 */
#include "Corv/ParamValue.h"

#include "kescore/String.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace Corv {

namespace {

// Indexed by the variant's index, so the order must match the alternatives of ParamData and the
// case numbers in Assign and ToString.
constexpr ParamValueType kTypes[] = {kParamValueType_None,  kParamValueType_Bool,   kParamValueType_Int32,
                                     kParamValueType_Int64, kParamValueType_Double, kParamValueType_String,
                                     kParamValueType_Point};

// A number as a double, for the conversions between numeric types.
std::optional<double> AsNumber(const ParamData& inData)
{
    if (const auto* b = std::get_if<bool>(&inData)) return *b ? 1.0 : 0.0;
    if (const auto* i = std::get_if<std::int32_t>(&inData)) return double(*i);
    if (const auto* l = std::get_if<std::int64_t>(&inData)) return double(*l);
    if (const auto* d = std::get_if<double>(&inData)) return *d;
    return std::nullopt;
}

// Converts to a whole number, or returns nothing where the value doesn't fit the target type.
template <class Integer>
std::optional<Integer> ToInteger(const ParamData& inData)
{
    // Compared as integers, because a double can't hold every 64-bit value: 9007199254740993 would
    // turn into 9007199254740992.
    if (const auto* l = std::get_if<std::int64_t>(&inData)) {
        if (*l < std::numeric_limits<Integer>::min() || *l > std::numeric_limits<Integer>::max()) return std::nullopt;
        return Integer(*l);
    }
    const auto number = AsNumber(inData);
    // Strings, points and empty values have no number; NaN and infinities have no integer.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // Rounds toward zero: 2.9 gives 2 and -2.9 gives -2.
    const double truncated = std::trunc(*number);
    // The upper bound is the negated minimum, an exact power of two. The 64-bit maximum would
    // round up to 2^63 as a double, and a test against it with > would let 2^63 through to an
    // overflowing cast.
    if (truncated < double(std::numeric_limits<Integer>::min()) ||
        truncated >= -double(std::numeric_limits<Integer>::min()))
        return std::nullopt;
    return Integer(truncated);
}

} // namespace

ParamValueType ParamValueBase::GetType() const
{
    return kTypes[mData.index()];
}

// Returns false and leaves the value as it was when the data can't be converted.
bool ParamValueBase::Assign(const ParamData& inOther)
{
    switch (mData.index()) {
    // An empty value takes over the other's type along with its data; from then on that type is
    // fixed.
    case 0: mData = inOther; return true;
    case 1:
        // Any nonzero number counts as true, 0.25 included.
        if (const auto number = AsNumber(inOther)) return mData = (*number != 0.0), true;
        return false;
    case 2:
        if (const auto value = ToInteger<std::int32_t>(inOther)) return mData = *value, true;
        return false;
    case 3:
        if (const auto value = ToInteger<std::int64_t>(inOther)) return mData = *value, true;
        return false;
    case 4:
        if (const auto number = AsNumber(inOther)) return mData = *number, true;
        return false;
    case 5:
        // Text is never parsed or produced here: assigning the string "5" to an Int32 fails, and
        // so does 5 to a string.
        if (const auto* text = std::get_if<std::u16string>(&inOther)) return mData = *text, true;
        return false;
    case 6:
        if (const auto* point = std::get_if<ParamPoint>(&inOther)) return mData = *point, true;
        return false;
    }
    return false;
}

std::u16string ParamValueBase::ToString() const
{
    char buffer[512];
    switch (mData.index()) {
    case 1: return std::get<bool>(mData) ? u"true" : u"false";
    case 2: std::snprintf(buffer, sizeof buffer, "%i", std::get<std::int32_t>(mData)); break;
    case 3: std::snprintf(buffer, sizeof buffer, "%lli", static_cast<long long>(std::get<std::int64_t>(mData))); break;
    // to_chars writes no terminator, so one byte of the buffer is held back for it. Seventeen
    // digits are enough to read the same double back, and 0.1 prints as 0.10000000000000001.
    case 4: {
        // As "%1.*lg" with 17 digits prints it in the C locale, whatever locale the process has chosen.
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer - 1, std::get<double>(mData), std::chars_format::general, 17)
                .ptr;
        *end = 0;
        break;
    }
    case 5: return std::get<std::u16string>(mData);
    case 6: {
        const auto& point = std::get<ParamPoint>(mData);
        std::snprintf(buffer, sizeof buffer, "%i:%i", point.x, point.y);
        break;
    }
    // An empty value prints as an empty string.
    default: return {};
    }
    return kescore::ToUTF16(buffer);
}

} // namespace Corv
