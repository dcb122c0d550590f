#include "kesmediatypes/AudioChannelLayout.h"

#include "kescore/String.h"

#include <algorithm>

namespace kesmediatypes {

AudioChannelLayout CreateMultichannelLayout(std::uint32_t inChannelCount)
{
    AudioChannelLayout layout;
    for (std::uint32_t n = 1; n <= inChannelCount; ++n)
        layout.push_back(kAudioChannel_Discrete + n);
    return layout;
}

AudioChannelLayout CreateMonoChannelLayout()
{
    return {kAudioChannel_Mono};
}

AudioChannelLayout CreateStereoChannelLayout()
{
    return {kAudioChannel_Left, kAudioChannel_Right};
}

AudioChannelLayout Create51ChannelLayout()
{
    return {kAudioChannel_Left, kAudioChannel_Right,        kAudioChannel_Center,
            kAudioChannel_LFE,  kAudioChannel_LeftSurround, kAudioChannel_RightSurround};
}

AudioChannelLayout Create_L_C_R_Ls_Rs_LFE_ChannelLayout()
{
    return {kAudioChannel_Left,         kAudioChannel_Center,        kAudioChannel_Right,
            kAudioChannel_LeftSurround, kAudioChannel_RightSurround, kAudioChannel_LFE};
}

AudioChannelLayout CreateBroadcast51ChannelLayout()
{
    return {kAudioChannel_Left,          kAudioChannel_Right,  kAudioChannel_LeftSurround,
            kAudioChannel_RightSurround, kAudioChannel_Center, kAudioChannel_LFE};
}

AudioChannelLayout CreateLegacy51ChannelLayout()
{
    return {kAudioChannel_Left,          kAudioChannel_LeftSurround, kAudioChannel_Center,
            kAudioChannel_RightSurround, kAudioChannel_Right,        kAudioChannel_LFE};
}

AudioChannelLayout CreateSmpteDtvChannelLayout()
{
    return {kAudioChannel_Left,         kAudioChannel_Right,         kAudioChannel_Center,    kAudioChannel_LFE,
            kAudioChannel_LeftSurround, kAudioChannel_RightSurround, kAudioChannel_LeftTotal, kAudioChannel_RightTotal};
}

bool ContainsSameChannelsIgnoreOrder(const AudioChannelLayout& inFirst, const AudioChannelLayout& inSecond)
{
    return std::is_permutation(inFirst.begin(), inFirst.end(), inSecond.begin(), inSecond.end());
}

std::u16string AudioChannelLayoutDescription(const AudioChannelLayout& inLayout)
{
    struct Named {
        AudioChannelLayout (*mCreate)();
        const char* mKey;
    };
    static const Named kNamed[] = {
        {CreateMonoChannelLayout, "$$$/kesmediatypes/Layout/Mono=Mono"},
        {CreateStereoChannelLayout, "$$$/kesmediatypes/Layout/Stereo=Stereo"},
        {Create51ChannelLayout, "$$$/kesmediatypes/Layout/51=5.1"},
        {Create_L_C_R_Ls_Rs_LFE_ChannelLayout, "$$$/kesmediatypes/Layout/51LCR=5.1 (L C R Ls Rs LFE)"},
        {CreateBroadcast51ChannelLayout, "$$$/kesmediatypes/Layout/51Broadcast=5.1 (L R Ls Rs C LFE)"},
        {CreateLegacy51ChannelLayout, "$$$/kesmediatypes/Layout/51Legacy=5.1 (L Ls C Rs R LFE)"},
        {CreateSmpteDtvChannelLayout, "$$$/kesmediatypes/Layout/SmpteDtv=SMPTE DTV"},
    };
    for (const auto& named : kNamed)
        if (named.mCreate() == inLayout) return kescore::Localize(named.mKey);
    if (inLayout.size() == 1) return kescore::Localize("$$$/kesmediatypes/Layout/OneChannel=1 Channel");
    return kescore::Localize("$$$/kesmediatypes/Layout/Channels=@0 Channels",
                             {kescore::NumberToString(std::int64_t(inLayout.size()))});
}

} // namespace kesmediatypes
