/*
 * Prepares the XMP packet of an exported file from the packet of its source. BuildOutputXMP runs
 * the whole path: parse, apply the export rules, write the values of the output itself, renew the
 * identifiers, serialize. The order matters, since each step may overwrite what the one before
 * left. The string overloads parse and serialize around the functions that work on a TXMPMeta, and
 * a template that cannot be read stops the work with an XMP_Error.
 */
#include "Vantry/XMPMetadata.h"

#include "xmp/XMP.h"
#include "xmp/XMPNamespaces.h"

#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <cmath>
#include <cstdio>

namespace Vantry {

namespace {

namespace ns = xmp::ns;

// The properties removed when the output has no video; they are the ones SetVideoProperties
// writes, so the two have to be kept in step.
constexpr std::string_view kVideoProperties[] = {"videoFrameSize", "videoPixelAspectRatio", "videoFieldOrder",
                                                 "videoFrameRate", "startTimecode"};

TXMPMeta ParsePacket(std::string_view inPacket)
{
    return TXMPMeta(inPacket.data(), inPacket.size());
}

std::string Serialize(const TXMPMeta& inMeta)
{
    std::string packet;
    inMeta.SerializeToBuffer(&packet);
    return packet;
}

// Gives a rate with at most three decimals and no trailing zeros: 25 becomes "25.000", then "25.",
// then "25", and 30000/1001 becomes "29.97". The point stops the trimming, so the zeros of 100
// stay.
std::string RateText(double inRate)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.3f", inRate);
    std::string rate = text;
    rate.erase(rate.find_last_not_of('0') + 1);
    if (rate.back() == '.') rate.pop_back();
    return rate;
}

/// The schema's name of a time-code format, or empty for a rate it has none for.
std::string_view TimecodeFormat(int inNominal, bool inFractional)
{
    switch (inNominal) {
    case 24: return inFractional ? "23976Timecode" : "24Timecode";
    case 25: return inFractional ? "" : "25Timecode";
    case 30: return inFractional ? "2997NonDropTimecode" : "30Timecode";
    case 50: return inFractional ? "" : "50Timecode";
    case 60: return inFractional ? "5994NonDropTimecode" : "60Timecode";
    default: return "";
    }
}

// Writes the start time as a time code counted at the rounded rate, without dropped frames.
// mTicksPerFrame must not be zero, which the caller checks. At 25 frames a second, frame 93784 is
// second 3751 and frame 9 of it, so "01:02:31:09".
void SetTimecode(TXMPMeta& ioMeta, const InternalXMPProperties& inProperties)
{
    const double rate = double(kXMPTicksPerSecond) / double(inProperties.mTicksPerFrame);
    const int nominal = int(std::lround(rate));
    // A rate below one half rounds to zero, and the divisions below would then be by zero.
    if (nominal <= 0) return;
    const std::int64_t frames = std::max<std::int64_t>(inProperties.mStartTime, 0) / inProperties.mTicksPerFrame;
    const std::int64_t seconds = frames / nominal;
    char value[48] = {};
    std::snprintf(value, sizeof value, "%02lld:%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                  static_cast<long long>(frames % nominal));
    // The whole struct goes first: when the rate has no format name, an old timeFormat would
    // otherwise stay beside the new value.
    ioMeta.DeleteProperty(ns::kXMPDM, "startTimecode");
    ioMeta.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeValue", value);
    // The tolerance absorbs rounding in the division; 29.97 is 0.03 away from 30 and so counts as
    // fractional.
    const std::string_view format = TimecodeFormat(nominal, std::abs(rate - nominal) > 1e-6);
    if (!format.empty()) ioMeta.SetStructField(ns::kXMPDM, "startTimecode", ns::kXMPDM, "timeFormat", format);
}

// Sizes and ratios that are not positive count as unknown and leave the existing property as it
// is. The field order is written in any case, as "Progressive" unless upper or lower comes first.
void SetVideoProperties(TXMPMeta& ioMeta, const InternalXMPProperties& inProperties)
{
    if (inProperties.mFrameWidth > 0 && inProperties.mFrameHeight > 0) {
        ioMeta.DeleteProperty(ns::kXMPDM, "videoFrameSize");
        ioMeta.SetStructField(ns::kXMPDM, "videoFrameSize", ns::kDimensions, "w",
                              std::to_string(inProperties.mFrameWidth));
        ioMeta.SetStructField(ns::kXMPDM, "videoFrameSize", ns::kDimensions, "h",
                              std::to_string(inProperties.mFrameHeight));
        ioMeta.SetStructField(ns::kXMPDM, "videoFrameSize", ns::kDimensions, "unit", "pixel");
    }
    if (inProperties.mPixelAspectNumerator > 0 && inProperties.mPixelAspectDenominator > 0)
        ioMeta.SetProperty(ns::kXMPDM, "videoPixelAspectRatio",
                           std::to_string(inProperties.mPixelAspectNumerator) + "/" +
                               std::to_string(inProperties.mPixelAspectDenominator));
    const char* const order = inProperties.mFieldOrder == XMPFieldOrder::kUpperFirst   ? "Upper"
                              : inProperties.mFieldOrder == XMPFieldOrder::kLowerFirst ? "Lower"
                                                                                       : "Progressive";
    ioMeta.SetProperty(ns::kXMPDM, "videoFieldOrder", order);
    if (inProperties.mTicksPerFrame > 0) {
        ioMeta.SetProperty(ns::kXMPDM, "videoFrameRate",
                           RateText(double(kXMPTicksPerSecond) / double(inProperties.mTicksPerFrame)));
        SetTimecode(ioMeta, inProperties);
    }
}

TXMPMeta ReadTemplate(const std::u16string& inPath)
{
    return ParsePacket(ReadTemplatePacket(inPath));
}

} // namespace

// Returns the text of a template file, and throws XMP_Error both when it cannot be read and when
// it holds nothing but white space.
std::string ReadTemplatePacket(const std::u16string& inPath)
{
    std::string bytes;
    try {
        bytes = kescore::filesupport::File::Read(inPath);
    } catch (const std::exception&) {
        throw XMP_Error(kXMPErrFileIO, "The template " + kescore::ToUTF8(inPath) + " cannot be read.");
    }
    // The text ends at the first zero byte. Without one, find gives npos, and the minimum keeps
    // the full size.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos)
        throw XMP_Error(kXMPErrBadXMP, "The template " + kescore::ToUTF8(inPath) + " is empty.");
    return bytes;
}

// Reads and parses the files only for the errors this may throw, so a bad template can be reported
// before an export begins. It looks at the same files ApplyExportRules would use: the rule file
// does not count when the source is excluded.
void CheckExportRules(std::uint32_t inOptions, const std::u16string& inRulePath, const std::u16string& inTemplatePath)
{
    if (!(inOptions & kXMPExportOption_ExcludeSource) && !inRulePath.empty()) ReadTemplate(inRulePath);
    if (!inTemplatePath.empty()) ReadTemplate(inTemplatePath);
}

void PropagateInternalPropertiesToXMP(const InternalXMPProperties& inProperties, TXMPMeta& ioMeta)
{
    if (inProperties.mExportVideo) {
        SetVideoProperties(ioMeta, inProperties);
    } else {
        for (const auto name : kVideoProperties)
            ioMeta.DeleteProperty(ns::kXMPDM, name);
    }
    if (!inProperties.mFormat.empty()) ioMeta.SetProperty(ns::kDC, "format", inProperties.mFormat);
}

void PropagateInternalPropertiesToXMP(const InternalXMPProperties& inProperties, std::string& ioPacket)
{
    TXMPMeta meta = ParsePacket(ioPacket);
    PropagateInternalPropertiesToXMP(inProperties, meta);
    ioPacket = Serialize(meta);
}

// The source is the base, and the properties of the output replace or join its own, internal ones
// included. Two empty inputs give an empty string, not a packet without properties.
void MergeXMPData(std::string_view inSource, std::string_view inOutput, std::string& outMerged)
{
    TXMPMeta merged = ParsePacket(inSource);
    const TXMPMeta output = ParsePacket(inOutput);
    TXMPMeta::ApplyTemplate(&merged, output,
                            kXMPTemplateIncludeInternal | kXMPTemplateReplaceExisting | kXMPTemplateAddNew);
    outMerged = inSource.empty() && inOutput.empty() ? std::string() : Serialize(merged);
}

void ApplyExportRules(TXMPMeta& ioMeta, std::uint32_t inOptions, const std::u16string& inRulePath,
                      const std::u16string& inTemplatePath)
{
    // What the creator application wrote survives every rule; the history of the source does not.
    const auto keepAutomatic = [](TXMPMeta& ioAutomatic) {
        // An empty template names nothing, so everything that is not internal is cleared; internal
        // properties stay because the include option is absent.
        TXMPMeta::ApplyTemplate(&ioAutomatic, TXMPMeta(), kXMPTemplateClearUnnamed);
        ioAutomatic.DeleteProperty(ns::kXMPMM, "History");
    };
    if (inOptions & kXMPExportOption_ExcludeSource) {
        keepAutomatic(ioMeta);
    } else if (!inRulePath.empty()) {
        // The copy has to be made before the rule template clears properties from ioMeta.
        TXMPMeta automatic = ioMeta;
        keepAutomatic(automatic);
        // The rule template works as a list of names: properties it lacks are cleared, but its own
        // values are not taken over, as neither replacing nor adding is asked for.
        TXMPMeta::ApplyTemplate(&ioMeta, ReadTemplate(inRulePath),
                                kXMPTemplateIncludeInternal | kXMPTemplateClearUnnamed);
        // Brings back the internal properties the rule cleared. Those still present keep their
        // value.
        TXMPMeta::AppendProperties(automatic, &ioMeta, kXMPAppendAllProperties);
    }
    // The second template comes last and applies in either case; its values win over what the
    // rules left.
    if (!inTemplatePath.empty())
        TXMPMeta::ApplyTemplate(&ioMeta, ReadTemplate(inTemplatePath),
                                kXMPTemplateIncludeInternal | kXMPTemplateReplaceExisting | kXMPTemplateAddNew);
}

std::string ApplyExportRules(std::string_view inPacket, std::uint32_t inOptions, const std::u16string& inRulePath,
                             const std::u16string& inTemplatePath)
{
    TXMPMeta output = ParsePacket(inPacket);
    ApplyExportRules(output, inOptions, inRulePath, inTemplatePath);
    return Serialize(output);
}

std::string BuildOutputXMP(std::string_view inPacket, std::uint32_t inOptions, const std::u16string& inRulePath,
                           const std::u16string& inTemplatePath, const InternalXMPProperties& inProperties,
                           std::string_view inCreatorTool)
{
    TXMPMeta output = ParsePacket(inPacket);
    ApplyExportRules(output, inOptions, inRulePath, inTemplatePath);
    // Follows the rules, so that the real format and frame size win over values from a template.
    PropagateInternalPropertiesToXMP(inProperties, output);
    // The output is a document of its own, derived from the source's.
    output.DeleteProperty(ns::kXMPMM, "DocumentID");
    output.DeleteProperty(ns::kXMPMM, "InstanceID");
    // PrepareForSave makes a DocumentID only when there is none, so the deletions have to come
    // first. An OriginalDocumentID that survived the rules is kept and still points to the origin.
    TXMPDocOps::PrepareForSave(&output, inCreatorTool);
    return Serialize(output);
}

} // namespace Vantry
