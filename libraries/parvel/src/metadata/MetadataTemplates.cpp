#include "MetadataTemplates.h"

#include "Tov/Exception.h"
#include "Tov/PathUtils.h"
#include "kescore/FileSupport.h"
#include "kesmetadataui/MetadataView.h"

#include <stdexcept>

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
    const std::string bytes = kescore::filesupport::File::Read(inPath);
    if (bytes.empty()) throw std::runtime_error("The template file is empty.");
    return ParseTemplate(bytes.substr(0, bytes.find('\0')), outPresent);
}

bool IsTemplateFileNotFound(const std::exception& inError)
{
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
