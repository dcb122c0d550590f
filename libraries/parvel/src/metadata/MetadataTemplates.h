#pragma once

#include "XMPPaths.h"
#include "kesui/skribo/Skribo.h"

#include <string>

namespace OrvoUI {

/// A template file, or the empty path for the template that selects everything and gives no value. Raises
/// TemplateFileNotFound for a path that names no file, and any other error for a file that can't be read or parsed
/// or holds nothing but blanks.
ParsedTemplateP ReadTemplateFile(const std::u16string& inPath, PathSet& outPresent);

/// Tells a template that is gone from one that is damaged.
bool IsTemplateFileNotFound(const std::exception& inError);

/// The image of the "XMPIcon" of both metadata dialogs.
kesui::skribo::ImageP SupplyXMPIcon();

/// The template's name: the file's title.
std::u16string TemplateTitle(const std::u16string& inPath);

inline constexpr char16_t kTemplateExtension[] = u".xmp";

} // namespace OrvoUI
