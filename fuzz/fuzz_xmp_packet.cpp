// XMP packets: parsed, serialized and parsed again.

#include "FuzzSupport.h"
#include "xmp/XMP.h"

#include <cstdint>

// Only the first parse may refuse the input. Once accepted, the packet must serialize to text that
// parses again and serializes to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize)
{
    TXMPMeta meta;
    try {
        meta.ParseFromBuffer(reinterpret_cast<const char*>(inData), inSize);
    } catch (const XMP_Error&) {
        return 0;
    }
    std::string packet;
    meta.SerializeToBuffer(&packet);
    TXMPMeta again;
    try {
        again.ParseFromBuffer(packet.data(), packet.size());
    } catch (const XMP_Error& error) {
        std::fprintf(stderr, "%s\n%s\n", error.GetErrMsg(), packet.c_str());
        FuzzSupport::Broken("a serialized packet is refused");
    }
    // Compared with the first serialization, not the input, whose formatting may differ.
    std::string second;
    again.SerializeToBuffer(&second);
    if (second != packet) FuzzSupport::Broken("a packet changed on a round trip");
    return 0;
}
