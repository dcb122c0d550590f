#pragma once

#include <string>

namespace OrvoUI {

class MetadataDialogSettings;

/// The packet an export writes: the source metadata with the Metadata Export dialog's packet over it, kept to the
/// preservation rule (nothing of the source with "Exclude All"), with the export template's values over that.
/// Properties the creator application writes always stay. Empty when the export option is "None". A template or
/// rule file that can't be read raises its error.
std::string BuildExportXMP(const std::string& inSourcePacket, const std::string& inDialogPacket,
                           const MetadataDialogSettings& inSettings);

} // namespace OrvoUI
