#pragma once

#include <string>

namespace Orvo {
class Transcoder;
}

/// Checks of output names that the header and the export flow share.
namespace OrvoUI {

/// The text cut to at most inLimit UTF-16 code units, never between the two halves of a surrogate pair.
std::u16string CutToLimit(const std::u16string& inText, std::size_t inLimit);
/// Some medium of the project is that file.
bool IsUsedByProject(const std::u16string& inPath);
/// The file is the media of one of the model's sources (also through a link, or under another spelling).
bool IsSourceOfModel(const Orvo::Transcoder& inModel, const std::u16string& inPath);
/// The file is the metadata side file of one of the model's sources, which an export never replaces.
bool IsSourceSidecarOfModel(const Orvo::Transcoder& inModel, const std::u16string& inPath);

} // namespace OrvoUI
