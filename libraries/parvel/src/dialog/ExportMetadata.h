#pragma once

#include "Corv/BinaryData.h"
#include "kesmediatypes/Time.h"

namespace Orvo {
class Transcoder;
}

namespace OrvoUI {

/// The packet an export hands its writer: the output's metadata over the source's, when the source's may be
/// included; for a clip, whose host starts the output's metadata from the clip's, the output's alone. The writer
/// keeps it to the preservation rule and the export template. Source metadata that can't be read is left out: the
/// export goes on with the output's own.
Corv::BinaryData ExportXMPOf(Orvo::Transcoder& inModel, kesmediatypes::TickTime inIn, kesmediatypes::TickTime inOut);

} // namespace OrvoUI
