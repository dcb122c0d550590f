/*
 * Wraps the XMP calls the tests repeat, so that a packet can be built with Wrap(), parsed, queried
 * by path and written out again in single expressions.
 */
#pragma once

#include "xmp/XMP.h"
#include "xmp/XMPNamespaces.h"

#include <string>
#include <string_view>

namespace XMPTest {

inline constexpr std::string_view kOwnNamespace = "http://example.com/parvel-test/1.0/";
/// Registered before any test runs, so that paths can say "own:".
inline const std::string kOwnPrefix = TXMPMeta::RegisterNamespace(kOwnNamespace, "own");

inline TXMPMeta Parse(std::string_view inPacket)
{
    return TXMPMeta(inPacket.data(), inPacket.size());
}

inline std::string Serialize(const TXMPMeta& inMeta, XMP_OptionBits inOptions = 0, std::uint32_t inPadding = 0)
{
    std::string packet;
    inMeta.SerializeToBuffer(&packet, inOptions, inPadding);
    return packet;
}

// Returns a marker text for an absent property, so a failed comparison is readable and an absent
// property is not mistaken for an empty value.
inline std::string Get(const TXMPMeta& inMeta, std::string_view inNamespace, std::string_view inPath)
{
    std::string value;
    if (!inMeta.GetProperty(inNamespace, inPath, &value, nullptr)) return "<missing>";
    return value;
}

// The lookup's result is not checked here, so a test that needs to know whether the property
// exists must ask for that separately.
inline XMP_OptionBits Options(const TXMPMeta& inMeta, std::string_view inNamespace, std::string_view inPath)
{
    XMP_OptionBits options = 0;
    inMeta.GetProperty(inNamespace, inPath, nullptr, &options);
    return options;
}

/// A packet around the body of one rdf:Description.
inline std::string Wrap(std::string_view inAttributes, std::string_view inBody)
{
    return std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                       "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' ") +
           std::string(inAttributes) + ">" + std::string(inBody) + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

} // namespace XMPTest
