#include "PresetData.h"

#include "Tov/PathUtils.h"
#include "Vantry/PresetManager.h"
#include "Vantry/Results.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

namespace Vantry {

namespace fs = kescore::filesupport;

std::u16string detail::FreePresetFilePath(const std::u16string& inFolder, const std::u16string& inStem)
{
    using FileBasedPresetHandler::kPresetFileExtension;
    std::u16string path = Tov::PathUtils::MakeFullPath(inFolder, inStem, kPresetFileExtension);
    for (int n = 1; fs::File::Exists(path); ++n)
        path = Tov::PathUtils::MakeFullPath(inFolder, inStem + u" " + kescore::NumberToString(n), kPresetFileExtension);
    return path;
}

namespace FileBasedPresetHandler {

std::u16string CreateFreeUserPresetFile(const std::u16string& inFolder, const std::u16string& inName, bool inCreate)
{
    const auto path = detail::FreePresetFilePath(inFolder, kescore::utility::FileUtils::EncodeFileName(inName));
    if (inCreate) {
        try {
            fs::SafeSave file(path);
            file.CommitAsNew();
        } catch (const fs::FileError&) {
            return {};
        }
    }
    return path;
}

Tov::Result ReadPresetFromFile(const std::u16string& inPath, Tov::InterfaceRef<IPreset>& outPreset)
{
    outPreset = {};
    try {
        auto data = detail::ReadPresetDocument(fs::File::Read(inPath, 16 << 20));
        data.mFilePath = inPath;
        outPreset = detail::MakePreset(std::move(data));
        return Tov::kResult_OK;
    } catch (const kescore::Error&) {
        return kResult_Vantry_PresetInvalid;
    }
}

Tov::Result WritePresetToFile(const Tov::InterfaceRef<IPreset>& inPreset, const std::u16string& inPath)
{
    const auto* data = detail::DataOf(inPreset);
    if (!data) return kResult_Vantry_PresetInvalid;
    try {
        fs::File::Write(inPath, detail::WritePresetDocument(*data));
        return Tov::kResult_OK;
    } catch (const fs::FileError& inError) {
        return WriteFailureResult(inError.GetCode());
    }
}

} // namespace FileBasedPresetHandler

} // namespace Vantry
