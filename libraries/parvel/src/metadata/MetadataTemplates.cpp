/*
 * Loads a template file into its parsed form and keeps a missing file distinguishable from one
 * that fails to read or parse. The exception for the missing file is local to this unit, so other
 * code tests for it through IsTemplateFileNotFound.
 */
#include "MetadataTemplates.h"

#include "Tov/Exception.h"
#include "Tov/PathUtils.h"
#include "Vantry/XMPMetadata.h"
#include "kescore/FileSupport.h"
#include "kesmetadataui/MetadataView.h"

namespace OrvoUI {

namespace {

class FileNotFoundException : public Tov::Exception
{
public:
    const char* what() const noexcept override { return "The template file doesn't exist."; }
};

} // namespace

ParsedTemplateP ReadTemplateFile(const std::u16string& inPath, PathSet& outPresent)
{
    if (inPath.empty()) return ParseTemplate({}, outPresent);
    if (!kescore::filesupport::File::Exists(inPath)) throw FileNotFoundException();
    // What an export would refuse to follow is refused here too.
    return ParseTemplate(Vantry::ReadTemplatePacket(inPath), outPresent);
}

bool IsTemplateFileNotFound(const std::exception& inError)
{
    // The pointer form of dynamic_cast gives null on a mismatch, so any other exception returns
    // false and nothing is thrown.
    return dynamic_cast<const FileNotFoundException*>(&inError) != nullptr;
}

kesui::skribo::ImageP SupplyXMPIcon()
{
    return kesui::skribo::GetIconType() == kesui::skribo::kIconType_Dark ? kesmetadataui::GetXMPIconDark()
                                                                         : kesmetadataui::GetXMPIconLight();
}

std::u16string TemplateTitle(const std::u16string& inPath)
{
    return Tov::PathUtils::GetFilePart(inPath);
}

} // namespace OrvoUI
