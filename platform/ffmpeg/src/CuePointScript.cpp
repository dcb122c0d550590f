/*
 * Builds the bytes of an FLV onCuePoint event in AMF0, whose lengths and numbers are stored
 * highest byte first.
 */
#include "ExportRequest.h"

#include <algorithm>
#include <cstring>

namespace OrvoFFmpeg {

namespace {

// Two length bytes, then the text, without a type marker: "abc" gives 00 03 61 62 63. Text beyond
// 65535 bytes is cut, so that the length stays true.
std::string AmfString(const std::string& inText)
{
    const std::size_t size = std::min<std::size_t>(inText.size(), 0xFFFF);
    std::string bytes{char(size >> 8), char(size & 0xFF)};
    return bytes + inText.substr(0, size);
}

std::string AmfNumber(double inValue)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &inValue, sizeof bits);
    // The number marker, then the eight bytes of the double.
    std::string bytes(1, '\x00');
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(char((bits >> shift) & 0xFF));
    return bytes;
}

} // namespace

/// The script data of an FLV cue point: onCuePoint with the point's name, time, type and parameters.
std::string CuePointScript(const CuePointRecord& inPoint)
{
    std::string bytes = "\x02" + AmfString("onCuePoint");
    bytes += '\x03'; // object
    bytes += AmfString("name") + '\x02' + AmfString(inPoint.name);
    bytes += AmfString("time") + AmfNumber(double(inPoint.time) / double(kTicksPerSecond));
    bytes += AmfString("type") + '\x02' + AmfString(inPoint.type.empty() ? "event" : inPoint.type);
    bytes += AmfString("parameters") + '\x03';
    for (const auto& [name, value] : inPoint.parameters)
        bytes += AmfString(name) + '\x02' + AmfString(value);
    // The explicit length keeps the zero bytes, which would end a plain literal. The first end
    // marker closes the parameters, the second the outer object.
    bytes += std::string("\x00\x00\x09", 3);
    bytes += std::string("\x00\x00\x09", 3);
    return bytes;
}

} // namespace OrvoFFmpeg
