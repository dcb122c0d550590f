#pragma once

#include "FormatDescription.h"

#include "Vantry/ExportWriter.h"

#include <memory>

namespace OrvoFFmpeg {

/// A writer of the format for a source (the encoder given later says which file it is).
Tov::InterfaceRef<Vantry::IExportWriter> CreateExportWriter(std::shared_ptr<const FormatDescription> inFormat,
                                                            const Tov::UnknownRef& inSource);

} // namespace OrvoFFmpeg
