#pragma once

#include <string>

namespace Orvo {

/// A label with the unit written in it, "Bitrate (kbps)" or "Size [MB]", taken apart: the text before the first
/// opening bracket (spaces kept) and the text inside up to its partner (to the end when it is missing).
struct LabelAndUnit {
    std::u16string mLabel;
    std::u16string mUnit;
    bool mSplit = false;
};

LabelAndUnit SplitLabelUnit(const std::u16string& inLabel);

} // namespace Orvo
