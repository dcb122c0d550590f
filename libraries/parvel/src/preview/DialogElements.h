#pragma once

#include <cstdint>

/// The bits of the dialog-element masks and the mode word that the preview reads.
namespace OrvoUI::DialogElements {

inline constexpr std::uint64_t kInOutControls = std::uint64_t(1) << 16;
inline constexpr std::uint64_t kSourceRange = std::uint64_t(1) << 17;
inline constexpr std::uint64_t kPreviewTabs = std::uint64_t(1) << 18;
inline constexpr std::uint64_t kCuePoints = std::uint64_t(1) << 30;
inline constexpr std::uint64_t kCrop = std::uint64_t(1) << 40;
inline constexpr std::uint32_t kMode_Compact = 0x10;

} // namespace OrvoUI::DialogElements
