#pragma once

#include "kesui/ui/Node.h"
#include "orvowindow/OrvoWindow.h"

#include <cmath>

namespace Orvo {

inline constexpr float kMinimumButtonWidth = 70;

/// The width a button needs for its caption, with the padding added, never below the row's standard 70. Without
/// a drawing supplier (the button is in no window yet) it is the standard width.
inline float ButtonWidth(OrvoWindow& inButton, float inPadding)
{
    auto* node = inButton.GetNode();
    const auto* supplier = node ? node->UI_GetDrawSupplier() : nullptr;
    if (!supplier) return kMinimumButtonWidth;
    const float wanted = node->UI_GetRecommendedSize(*supplier).width + inPadding;
    return std::max(kMinimumButtonWidth, wanted);
}

} // namespace Orvo
