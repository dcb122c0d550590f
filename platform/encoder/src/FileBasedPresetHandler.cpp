#include "PresetData.h"

#include "Tov/PathUtils.h"
#include "Vantry/PresetManager.h"
#include "Vantry/Results.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

namespace Vantry {

namespace fs = kescore::filesupport;

namespace {

// What the file systems we write to take for one file name, in bytes of UTF-8.
constexpr std::size_t kMaxFileNameBytes = 255;

/// The longest start of the stem, cut between characters, that leaves room for the rest of the file name.
std::u16string_view FitStem(std::u16string_view inStem, std::u16string_view inRest)
{
    const auto rest = kescore::ToUTF8(inRest).size();
    std::size_t bytes = 0, end = 0;
    while (end < inStem.size()) {
        const char16_t c = inStem[end];
        const bool pair = c >= 0xD800 && c < 0xDC00 && end + 1 < inStem.size();
        const std::size_t width = c < 0x80 ? 1 : c < 0x800 ? 2 : pair ? 4 : 3;
        if (bytes + width + rest > kMaxFileNameBytes) break;
        bytes += width;
        end += pair ? 2 : 1;
    }
    return inStem.substr(0, end);
}

} // namespace

std::u16string detail::FreePresetFilePath(const std::u16string& inFolder, const std::u16string& inStem)
{
    using FileBasedPresetHandler::kPresetFileExtension;
    // A long name is shortened to fit; the number that tells taken names apart tells shortened ones apart too.
    const auto pathWith = [&](const std::u16string& inSuffix) {
        return Tov::PathUtils::MakeFullPath(inFolder,
                                            std::u16string(FitStem(inStem, inSuffix + kPresetFileExtension)) + inSuffix,
                                            kPresetFileExtension);
    };
    std::u16string path = pathWith(u"");
    for (int n = 1; fs::File::Exists(path); ++n)
        path = pathWith(u" " + kescore::NumberToString(n));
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
