/*
 * Numbers the kinds of media by which codecs are offered.
 */
#pragma once

#include <cstdint>

namespace Orvo {

enum MediaType : std::uint32_t {
    kMediaType_Audio = 0,
    kMediaType_Video = 1,
    kMediaType_Ingest = 2,
    kMediaType_Other = 3,
};

} // namespace Orvo
