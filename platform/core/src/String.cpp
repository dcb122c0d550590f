/*
 * Converts between UTF-8 and UTF-16 and fills numbered placeholders in texts. ReplaceInString
 * counts from "@0" and ParseString from "%1", but both use the same replacer. Localize cuts the
 * key off a "$$$/key=text" string and fills in what remains.
 */
#include "kescore/String.h"

#include <boost/nowide/utf/convert.hpp>

#include <algorithm>

namespace {

// Goes through the text once and does not scan inserted arguments, so an "@1" inside an argument
// stays as it is.
std::u16string ReplacePlaceholders(std::u16string_view inText, char16_t inMark, char16_t inFirstDigit,
                                   std::initializer_list<std::u16string_view> inArguments)
{
    std::u16string result;
    for (std::size_t i = 0; i < inText.size(); ++i) {
        // One digit is read: with "%" and "1", "%12" gives the first argument followed by "2". A
        // mark without a matching argument, as in "100%", is kept as text.
        const int index = inText[i] == inMark && i + 1 < inText.size() ? inText[i + 1] - inFirstDigit : -1;
        if (index < 0 || index >= int(inArguments.size())) {
            result += inText[i];
            continue;
        }
        result += inArguments.begin()[index];
        ++i;
    }
    return result;
}

} // namespace

namespace kescore {

std::u16string ToUTF16(std::string_view inText)
{
    return boost::nowide::utf::convert_string<char16_t>(inText.data(), inText.data() + inText.size());
}

std::string ToUTF8(std::u16string_view inText)
{
    return boost::nowide::utf::convert_string<char>(inText.data(), inText.data() + inText.size());
}

std::u16string NumberToString(std::int64_t inNumber)
{
    return ToUTF16(std::to_string(inNumber));
}

bool EqualsIgnoringASCIICase(std::u16string_view inLeft, std::u16string_view inRight)
{
    // Other letters must match exactly: "É" and "é" differ.
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; };
    return std::ranges::equal(inLeft, inRight, {}, fold, fold);
}

std::u16string Localize(std::string_view inKey, std::initializer_list<std::u16string_view> inArguments)
{
    // Cuts at the first equals sign, so the text may contain more of them. "$$$/Tov/Size/KB=@0 KB"
    // with "5" gives "5 KB".
    if (const auto equals = inKey.find('='); inKey.starts_with("$$$/") && equals != std::string_view::npos)
        inKey.remove_prefix(equals + 1);
    return utility::ReplaceInString(ToUTF16(inKey), inArguments);
}

std::u16string utility::ReplaceInString(std::u16string_view inText,
                                        std::initializer_list<std::u16string_view> inArguments)
{
    return ReplacePlaceholders(inText, u'@', u'0', inArguments);
}

} // namespace kescore

namespace Tov {

std::u16string ParseString(std::u16string_view inText, std::initializer_list<std::u16string_view> inArguments)
{
    return ReplacePlaceholders(inText, u'%', u'1', inArguments);
}

std::string FourCCToString(std::uint32_t inCode)
{
    // Highest byte first: 0x61626364 gives "abcd". Zero bytes are kept, so the length is 4.
    return {char(inCode >> 24), char(inCode >> 16), char(inCode >> 8), char(inCode)};
}

} // namespace Tov
