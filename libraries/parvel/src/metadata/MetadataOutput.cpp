#include "MetadataOutput.h"

#include "MetadataBufferProvider.h"
#include "MetadataDialog.h"
#include "MetadataTemplates.h"
#include "Vantry/XMPMetadata.h"
#include "xmp/XMP.h"

namespace OrvoUI {

using namespace TemplateActions;

namespace {

TXMPMeta ParseTemplateFile(const std::u16string& inPath)
{
    PathSet present;
    const std::string packet = ReadTemplateFile(inPath, present)->mPacket;
    return TXMPMeta(packet.data(), packet.size(), 0);
}

} // namespace

std::string BuildExportXMP(const std::string& inSourcePacket, const std::string& inDialogPacket,
                           const MetadataDialogSettings& inSettings)
{
    const std::uint32_t options = inSettings.mExportOptions;
    if (!(options & (MetadataDialogSettings::kExport_Embed | MetadataDialogSettings::kExport_Sidecar))) return {};
    std::string merged;
    Vantry::MergeXMPData(inSourcePacket, inDialogPacket, merged);
    TXMPMeta output(merged.data(), merged.size(), 0);

    // What the creator application wrote survives every rule.
    TXMPMeta automatic = output;
    TXMPMeta::ApplyTemplate(&automatic, GetPlaceholderXMP(), kIncludeInternal | kClearUnnamed);
    if (options & MetadataDialogSettings::kExport_ExcludeSource) {
        output = automatic;
    } else if (!inSettings.mPreservationRulePath.empty()) {
        const TXMPMeta rule = ParseTemplateFile(inSettings.mPreservationRulePath);
        TXMPMeta::ApplyTemplate(&output, rule, kIncludeInternal | kClearUnnamed);
        TXMPMeta::AppendProperties(automatic, &output, kAppendAll);
    }
    if (!inSettings.mExportTemplatePath.empty()) {
        const TXMPMeta templ = ParseTemplateFile(inSettings.mExportTemplatePath);
        TXMPMeta::ApplyTemplate(&output, templ, kIncludeInternal | kReplaceExisting | kAddNew);
    }
    return SerializeXMP(output);
}

} // namespace OrvoUI
