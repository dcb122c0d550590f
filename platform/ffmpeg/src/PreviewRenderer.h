#pragma once

#include "FormatDescription.h"

#include "Vantry/PreviewRenderer.h"

#include <memory>

namespace OrvoFFmpeg {

/// The source's frames as they are, or the output's as the writer would make them. The renderer holds the encoder
/// and reads its settings at every request; it decodes on a worker and answers on the user-interface thread.
Tov::InterfaceRef<Vantry::IPreviewRenderer> CreatePreviewRenderer(std::shared_ptr<const FormatDescription> inFormat,
                                                                  Vantry::IEncoder& inEncoder, bool inOutput);

} // namespace OrvoFFmpeg
