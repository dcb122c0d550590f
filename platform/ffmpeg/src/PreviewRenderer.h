#pragma once

#include "FormatDescription.h"

#include "Vantry/PreviewRenderer.h"

#include <memory>

namespace OrvoFFmpeg {

/// The source's frames as they are, or the output's as the writer would make them. The renderer reads the
/// encoder's settings at every request; the encoder outlives the renderers it hands out.
Tov::InterfaceRef<Vantry::IPreviewRenderer> CreatePreviewRenderer(std::shared_ptr<const FormatDescription> inFormat,
                                                                  Vantry::IEncoder& inEncoder, bool inOutput);

} // namespace OrvoFFmpeg
