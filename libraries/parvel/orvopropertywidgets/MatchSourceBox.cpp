/*
 * Gives a match-source check box its localized tip and an accessible name built from the row's
 * label.
 */
#include "MatchSourceBox.h"

#include "kescore/String.h"
#include "kesui/ui/Node.h"
#include "orvowindow/OrvoCheckBoxWindow.h"

namespace Orvo {
namespace {

constexpr char kMatchSourceBoxInfo[] = "$$$/OrvoParvel/MatchSourceCheckBoxInfo=Match this property to the source video "
                                       "(values may be constrained by the output format)";
constexpr char kMatchSourceBoxName[] = "$$$/OrvoParvel/MatchSourceCheckBoxName=Match Source";

} // namespace

std::u16string MatchSourceBoxName(std::u16string_view inLabel)
{
    // For "Frame Rate: " end is 9, so the first 10 characters are kept and ": " is added afresh.
    const auto end = inLabel.find_last_not_of(u" :");
    const std::u16string name = kescore::Localize(kMatchSourceBoxName);
    // An empty label, or one of spaces and colons alone, gives the bare name with no leading
    // colon.
    if (end == std::u16string_view::npos) return name;
    return std::u16string(inLabel.substr(0, end + 1)) + u": " + name;
}

void DescribeMatchSourceBox(OrvoCheckBoxWindow& ioBox, std::u16string_view inLabel)
{
    ioBox.SetToolTip(kescore::Localize(kMatchSourceBoxInfo).c_str());
    // The tip is set either way, but the name needs a node.
    if (auto* const node = ioBox.GetNode()) node->UI_SetAccessibleName(MatchSourceBoxName(inLabel));
}

} // namespace Orvo
