#pragma once

#include "Pell/AudioChannelConfiguration.h"
#include "kesmediatypes/AudioChannelLayout.h"

#include <string>
#include <vector>

namespace Orvo {

/// One entry of a stream's layout popup. An entry without a text stands before a named group (the framework shows
/// it as a divider); it still carries a layout.
struct LayoutChoice {
    kesmediatypes::AudioChannelLayout mLayout;
    std::u16string mText;
};

/// The layouts one stream of the configuration may take while the other streams keep theirs, in popup order:
/// discrete layouts first, then mono (by name) and stereo, the 5.1 orders and SMPTE DTV, as far as the channel limit
/// and the exporter's allowed layouts let them.
std::vector<LayoutChoice> BuildLayoutChoices(const Pell::AudioChannelConfigurationParam& inConfig,
                                             std::size_t inStreamChannelCount);

/// Whether the exporter offers 5.1 in several channel orders: it names no layouts, or at least two with the 5.1
/// channels.
bool AllowsSeveral51Orders(const Pell::AudioChannelConfigurationParam& inConfig);

/// The popup entry to show for a layout: the last entry with a text whose layout is exactly it; -1 for none.
int ChosenLayoutChoice(const std::vector<LayoutChoice>& inChoices, const kesmediatypes::AudioChannelLayout& inLayout);

} // namespace Orvo
