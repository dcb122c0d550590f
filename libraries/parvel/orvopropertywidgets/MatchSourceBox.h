#pragma once

#include <string>
#include <string_view>

namespace Orvo {

class OrvoCheckBoxWindow;

/// Gives the small box at the end of a row, which lets the row's value follow the source, its tip and a name. The
/// box shows no text, so the name says which value it matches: the row's label, "Frame Rate", then "Match Source".
void DescribeMatchSourceBox(OrvoCheckBoxWindow& ioBox, std::u16string_view inLabel);

/// The name DescribeMatchSourceBox gives for a label; trailing spaces and a colon of the label are left out.
std::u16string MatchSourceBoxName(std::u16string_view inLabel);

} // namespace Orvo
