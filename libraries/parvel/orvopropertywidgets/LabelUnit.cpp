/*
 * Splits a label at its first opening bracket, round or square, so that a unit written in it can
 * be shown apart from the label.
 */
#include "LabelUnit.h"

#include <algorithm>

namespace Orvo {

LabelAndUnit SplitLabelUnit(const std::u16string& inLabel)
{
    const auto parenthesis = inLabel.find(u'(');
    const auto bracket = inLabel.find(u'[');
    // npos is the largest size value, so min picks the earlier bracket, or the one that exists.
    const auto open = std::min(parenthesis, bracket);
    if (open == std::u16string::npos) return {inLabel, {}, false};
    const char16_t close = open == parenthesis ? u')' : u']';
    const auto end = inLabel.find(close, open + 1);
    const auto unitEnd = end == std::u16string::npos ? inLabel.size() : end;
    // For "Bitrate (kbps)" open is 8 and end is 13, giving "Bitrate " and the 4 characters "kbps".
    return {inLabel.substr(0, open), inLabel.substr(open + 1, unitEnd - open - 1), true};
}

} // namespace Orvo
