/*
 * Builds the packet for an export in two steps: a merge of the two packets, then the export rules
 * run on the merged text.
 */
#include "MetadataOutput.h"

#include "MetadataDialog.h"
#include "Vantry/XMPMetadata.h"

namespace OrvoUI {

std::string BuildExportXMP(const std::string& inSourcePacket, const std::string& inDialogPacket,
                           const MetadataDialogSettings& inSettings)
{
    const std::uint32_t options = inSettings.mExportOptions;
    // Either flag is enough; with both clear, nothing is merged.
    if (!(options & (MetadataDialogSettings::kExport_Embed | MetadataDialogSettings::kExport_Sidecar))) return {};
    std::string merged;
    Vantry::MergeXMPData(inSourcePacket, inDialogPacket, merged);
    return Vantry::ApplyExportRules(merged, options, inSettings.mPreservationRulePath, inSettings.mExportTemplatePath);
}

} // namespace OrvoUI
