#include "AudioStreamLayoutChoices.h"

#include "kescore/String.h"

#include <algorithm>
#include <cstdint>

namespace Orvo {
namespace {

constexpr char kStereoText[] = "$$$/Orvo/Parvel/MultiStreamAudio/Stereo=Stereo";
constexpr char k51Text[] = "$$$/Orvo/Parvel/MultiStreamAudio/5.1=5.1";
constexpr char16_t kIndent[] = u"    ";
/// Discrete layouts offered at most: a limit far beyond any exporter's keeps a corrupt limit from building a
/// popup of millions of entries.
constexpr std::int32_t kMostDiscreteChannels = 64;

const kesmediatypes::AudioChannelLayout& Mono()
{
    static const auto layout = kesmediatypes::CreateMonoChannelLayout();
    return layout;
}
const kesmediatypes::AudioChannelLayout& Stereo()
{
    static const auto layout = kesmediatypes::CreateStereoChannelLayout();
    return layout;
}
const kesmediatypes::AudioChannelLayout& FivePointOne()
{
    static const auto layout = kesmediatypes::Create51ChannelLayout();
    return layout;
}
const kesmediatypes::AudioChannelLayout& Legacy51()
{
    static const auto layout = kesmediatypes::CreateLegacy51ChannelLayout();
    return layout;
}

class ChoiceList
{
public:
    ChoiceList(const Pell::AudioChannelConfigurationParam& inConfig, std::int32_t inAvailable)
        : mConfig(inConfig), mAvailable(inAvailable)
    {
    }

    /// Appended when the layout fits into the channels left and the exporter allows it.
    void AddIfAllowed(const kesmediatypes::AudioChannelLayout& inLayout, std::u16string inText)
    {
        if (std::int64_t(inLayout.size()) > mAvailable || !mConfig.AllowsChannelLayout(inLayout)) return;
        mChoices.push_back({inLayout, std::move(inText)});
    }
    void AddWithDescription(const kesmediatypes::AudioChannelLayout& inLayout, std::u16string_view inPrefix = {})
    {
        AddIfAllowed(inLayout, std::u16string(inPrefix) + kesmediatypes::AudioChannelLayoutDescription(inLayout));
    }

    std::vector<LayoutChoice> Take() { return std::move(mChoices); }

private:
    const Pell::AudioChannelConfigurationParam& mConfig;
    std::int32_t mAvailable;
    std::vector<LayoutChoice> mChoices;
};

} // namespace

bool AllowsSeveral51Orders(const Pell::AudioChannelConfigurationParam& inConfig)
{
    const auto& allowed = inConfig.GetAllowedChannelLayouts();
    if (allowed.empty()) return true;
    int count = 0;
    for (const auto& layout : allowed) {
        if (kesmediatypes::ContainsSameChannelsIgnoreOrder(FivePointOne(), layout) && ++count == 2) return true;
    }
    return false;
}

std::vector<LayoutChoice> BuildLayoutChoices(const Pell::AudioChannelConfigurationParam& inConfig,
                                             std::size_t inStreamChannelCount)
{
    // The channels this stream may use while the others keep theirs; below its own count when the total is past
    // the limit.
    const auto free = std::int64_t(inConfig.GetMaxNumAudioChannels()) - std::int64_t(inConfig.GetTotalChannelCount());
    const auto available = static_cast<std::int32_t>(free + std::int64_t(inStreamChannelCount));
    ChoiceList choices(inConfig, available);
    for (std::int32_t n = 1; n <= std::min(available, kMostDiscreteChannels); ++n) {
        choices.AddWithDescription(kesmediatypes::CreateMultichannelLayout(static_cast<std::uint32_t>(n)));
    }
    if (available >= 2) {
        choices.AddIfAllowed(Mono(), {});
        // The entry without a text is only the group's divider: a mono stream ("+" adds them) needs an entry it
        // can be shown and chosen by.
        choices.AddWithDescription(Mono());
        choices.AddIfAllowed(Stereo(), kescore::Localize(kStereoText));
        if (available >= 6) {
            const bool several = AllowsSeveral51Orders(inConfig);
            choices.AddIfAllowed(FivePointOne(), {});
            choices.AddIfAllowed(FivePointOne(), several
                                                     ? kescore::Localize(k51Text)
                                                     : kesmediatypes::AudioChannelLayoutDescription(FivePointOne()));
            if (several) {
                choices.AddWithDescription(kesmediatypes::Create_L_C_R_Ls_Rs_LFE_ChannelLayout(), kIndent);
                choices.AddWithDescription(kesmediatypes::CreateBroadcast51ChannelLayout(), kIndent);
                choices.AddWithDescription(Legacy51(), kIndent);
            }
            if (available >= 8) choices.AddWithDescription(kesmediatypes::CreateSmpteDtvChannelLayout());
        }
    }
    return choices.Take();
}

int ChosenLayoutChoice(const std::vector<LayoutChoice>& inChoices, const kesmediatypes::AudioChannelLayout& inLayout)
{
    int chosen = -1;
    for (std::size_t k = 0; k < inChoices.size(); ++k) {
        if (inChoices[k].mLayout == inLayout && !inChoices[k].mText.empty()) chosen = int(k);
    }
    return chosen;
}

} // namespace Orvo
