#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Audio channels and their layouts.
namespace kesmediatypes {

/// What one channel carries: a speaker position, or a discrete channel number from kAudioChannel_Discrete.
using AudioChannelDescription = std::uint32_t;

inline constexpr AudioChannelDescription kAudioChannel_Unused = 0;
inline constexpr AudioChannelDescription kAudioChannel_Left = 1;
inline constexpr AudioChannelDescription kAudioChannel_Right = 2;
inline constexpr AudioChannelDescription kAudioChannel_Center = 3;
inline constexpr AudioChannelDescription kAudioChannel_LFE = 4;
inline constexpr AudioChannelDescription kAudioChannel_LeftSurround = 5;
inline constexpr AudioChannelDescription kAudioChannel_RightSurround = 6;
inline constexpr AudioChannelDescription kAudioChannel_LeftTotal = 7;
inline constexpr AudioChannelDescription kAudioChannel_RightTotal = 8;
inline constexpr AudioChannelDescription kAudioChannel_Mono = 9;
/// Discrete channel n (from 1) is kAudioChannel_Discrete + n.
inline constexpr AudioChannelDescription kAudioChannel_Discrete = 0x10000;

/// One description per channel, in channel order.
using AudioChannelLayout = std::vector<AudioChannelDescription>;

/// n discrete channels, numbered from 1.
AudioChannelLayout CreateMultichannelLayout(std::uint32_t inChannelCount);
AudioChannelLayout CreateMonoChannelLayout();
AudioChannelLayout CreateStereoChannelLayout();
/// L R C LFE Ls Rs.
AudioChannelLayout Create51ChannelLayout();
AudioChannelLayout Create_L_C_R_Ls_Rs_LFE_ChannelLayout();
/// L R Ls Rs C LFE.
AudioChannelLayout CreateBroadcast51ChannelLayout();
/// L Ls C Rs R LFE.
AudioChannelLayout CreateLegacy51ChannelLayout();
/// L R C LFE Ls Rs Lt Rt.
AudioChannelLayout CreateSmpteDtvChannelLayout();

/// The same channels, each as often, in any order.
bool ContainsSameChannelsIgnoreOrder(const AudioChannelLayout& inFirst, const AudioChannelLayout& inSecond);

/// "Mono", "Stereo", "5.1", "5.1 (L C R Ls Rs LFE)", "8 Channels" ...: a named layout by name, any other by its
/// channel count.
std::u16string AudioChannelLayoutDescription(const AudioChannelLayout& inLayout);

} // namespace kesmediatypes
