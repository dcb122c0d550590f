/*
 * Gives the toolkit one constant for each namespace URI and a table that pairs each with its
 * prefix. The table refers to the constants, so a lookup by prefix and code that names a constant
 * cannot disagree on a URI.
 */
#pragma once

// The namespaces of the XMP standard, with the prefixes they are written with. Other tools find properties by these
// URIs, so a packet must use them exactly.

#include <string_view>

namespace xmp::ns {

inline constexpr std::string_view kRDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
inline constexpr std::string_view kXML = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view kMeta = "adobe:ns:meta/";
inline constexpr std::string_view kDC = "http://purl.org/dc/elements/1.1/";
// The URI says "xap" although the table pairs it with "xmp"; a URI cannot be derived from its
// prefix.
inline constexpr std::string_view kXMP = "http://ns.adobe.com/xap/1.0/";
inline constexpr std::string_view kXMPRights = "http://ns.adobe.com/xap/1.0/rights/";
inline constexpr std::string_view kXMPMM = "http://ns.adobe.com/xap/1.0/mm/";
inline constexpr std::string_view kXMPDM = "http://ns.adobe.com/xmp/1.0/DynamicMedia/";
inline constexpr std::string_view kXMPIdq = "http://ns.adobe.com/xmp/Identifier/qual/1.0/";
inline constexpr std::string_view kResourceRef = "http://ns.adobe.com/xap/1.0/sType/ResourceRef#";
inline constexpr std::string_view kResourceEvent = "http://ns.adobe.com/xap/1.0/sType/ResourceEvent#";
inline constexpr std::string_view kVersion = "http://ns.adobe.com/xap/1.0/sType/Version#";
inline constexpr std::string_view kDimensions = "http://ns.adobe.com/xap/1.0/sType/Dimensions#";
inline constexpr std::string_view kPDF = "http://ns.adobe.com/pdf/1.3/";
inline constexpr std::string_view kPhotoshop = "http://ns.adobe.com/photoshop/1.0/";
inline constexpr std::string_view kTIFF = "http://ns.adobe.com/tiff/1.0/";
inline constexpr std::string_view kEXIF = "http://ns.adobe.com/exif/1.0/";

struct StandardNamespace {
    std::string_view mPrefix;
    std::string_view mURI;
};

// Holds one row for each constant above. No prefix or URI occurs twice, so a search in either
// direction has at most one match.
inline constexpr StandardNamespace kStandardNamespaces[] = {
    {"rdf", kRDF},
    {"xml", kXML},
    {"x", kMeta},
    {"dc", kDC},
    {"xmp", kXMP},
    {"xmpRights", kXMPRights},
    {"xmpMM", kXMPMM},
    {"xmpDM", kXMPDM},
    {"xmpidq", kXMPIdq},
    {"stRef", kResourceRef},
    {"stEvt", kResourceEvent},
    {"stVer", kVersion},
    {"stDim", kDimensions},
    {"pdf", kPDF},
    {"photoshop", kPhotoshop},
    {"tiff", kTIFF},
    {"exif", kEXIF},
};

} // namespace xmp::ns
