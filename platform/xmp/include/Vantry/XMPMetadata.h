#pragma once

// The metadata an export writes: the automatic properties of the output, and the merge of the source's packet with
// the packet the user chose. Packets are UTF-8 text; where a packet goes through several of these steps, the
// TXMPMeta forms keep it parsed between them. Every toolkit failure raises XMP_Error.

#include <cstdint>
#include <string>
#include <string_view>

class TXMPMeta;

namespace Vantry {

/// Field order of the output video, as the dynamic-media schema names it.
enum class XMPFieldOrder { kProgressive, kUpperFirst, kLowerFirst };

/// What the encoder knows of its output; the caller fills it from the encoder's video settings.
struct InternalXMPProperties {
    std::int32_t mFrameWidth = 0;
    std::int32_t mFrameHeight = 0;
    std::int64_t mPixelAspectNumerator = 1;
    std::int64_t mPixelAspectDenominator = 1;
    XMPFieldOrder mFieldOrder = XMPFieldOrder::kProgressive;
    /// Ticks per frame, 254,016,000,000 ticks a second; 0 when unknown.
    std::int64_t mTicksPerFrame = 0;
    /// Start of the exported range in ticks, for the start time code.
    std::int64_t mStartTime = 0;
    bool mExportVideo = true;
    bool mExportAudio = true;
    /// MIME type of the output ("video/mp4"); empty leaves dc:format as it is.
    std::string mFormat;
};

inline constexpr std::int64_t kXMPTicksPerSecond = 254016000000;

/// Writes the output's automatic properties into the packet: frame size, pixel aspect ratio, field order, frame
/// rate and start time code when video is exported (and removes them when it is not), and dc:format. An empty
/// packet starts from an empty object.
void PropagateInternalPropertiesToXMP(const InternalXMPProperties& inProperties, std::string& ioPacket);
void PropagateInternalPropertiesToXMP(const InternalXMPProperties& inProperties, TXMPMeta& ioMeta);

/// The source packet with the output packet over it: every property of the output replaces or adds to the
/// source's, and the source's other properties stay. Either packet may be empty.
void MergeXMPData(std::string_view inSource, std::string_view inOutput, std::string& outMerged);

/// What an export keeps of a packet. inOptions are the export options (0x4 drops everything but the automatic
/// properties). A preservation rule keeps the properties it names, and the automatic ones; an export template adds
/// its values over what is kept. Either path may be empty (keep all, add nothing). A file that can't be read or
/// parsed raises XMP_Error; the result is never empty.
std::string ApplyExportRules(std::string_view inPacket, std::uint32_t inOptions, const std::u16string& inRulePath,
                             const std::u16string& inTemplatePath);
void ApplyExportRules(TXMPMeta& ioMeta, std::uint32_t inOptions, const std::u16string& inRulePath,
                      const std::u16string& inTemplatePath);

/// The packet of a template or rule file, up to a zero byte. Raises XMP_Error for a file that can't be read or
/// holds nothing but blanks.
std::string ReadTemplatePacket(const std::u16string& inPath);
/// Reads and parses what ApplyExportRules would read with the same arguments, and raises what it would raise: an
/// export checks its rule and template before it writes anything.
void CheckExportRules(std::uint32_t inOptions, const std::u16string& inRulePath, const std::u16string& inTemplatePath);

/// The packet an export writes into or beside an output file, from the packet it was given, parsed once: kept to
/// the export rules, with the output's automatic properties, a document and instance identity of its own and the
/// dates of this save, and inCreatorTool as its creator tool.
std::string BuildOutputXMP(std::string_view inPacket, std::uint32_t inOptions, const std::u16string& inRulePath,
                           const std::u16string& inTemplatePath, const InternalXMPProperties& inProperties,
                           std::string_view inCreatorTool);

/// Export option: drop all source metadata.
inline constexpr std::uint32_t kXMPExportOption_ExcludeSource = 0x4;

} // namespace Vantry
