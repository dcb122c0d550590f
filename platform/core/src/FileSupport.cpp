#include "kescore/FileSupport.h"

#include "Tov/PathUtils.h"
#include "kescore/String.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace kescore::filesupport {

namespace {

fs::path FolderFromEnvironment(const char* inVariable)
{
    const char* const value = std::getenv(inVariable);
    return value && value[0] == '/' ? value : "";
}

fs::path HomeFolder()
{
    const auto home = FolderFromEnvironment("HOME");
    return home.empty() ? "/" : home;
}

} // namespace

fs::path ToNativePath(std::u16string_view inPath)
{
    // The system would cut the path at a null character and open another file.
    return Tov::PathUtils::IsValidPath(inPath) ? ToUTF8(inPath) : "";
}

std::u16string FromNativePath(const fs::path& inPath)
{
    return ToUTF16(inPath.native());
}

FileError::FileError(const std::u16string& inText, std::error_code inCode) : Error(inText), mCode(inCode) {}

FileError::~FileError() = default;

bool Dir::Exists(std::u16string_view inPath)
{
    std::error_code ignored;
    return fs::is_directory(ToNativePath(inPath), ignored);
}

std::u16string Dir::PrefDir()
{
    const auto configured = FolderFromEnvironment("XDG_CONFIG_HOME");
    return FromNativePath((configured.empty() ? HomeFolder() / ".config" : configured) / "orvo");
}

std::u16string Dir::UserDocsDir()
{
    const auto documents = FromNativePath(HomeFolder() / "Documents");
    return Exists(documents) ? documents : FromNativePath(HomeFolder());
}

std::vector<std::u16string> Dir::ListFiles(std::u16string_view inFolder, std::u16string_view inExtension)
{
    std::vector<std::u16string> paths;
    std::error_code failure, ignored;
    for (fs::directory_iterator entry(ToNativePath(inFolder), failure), end; entry != end; entry.increment(failure)) {
        auto path = FromNativePath(entry->path());
        if (entry->is_regular_file(ignored) &&
            EqualsIgnoringASCIICase(Tov::PathUtils::GetExtensionPart(path), inExtension))
            paths.push_back(std::move(path));
    }
    std::ranges::sort(paths);
    return paths;
}

bool File::Exists(std::u16string_view inPath)
{
    std::error_code ignored;
    const auto status = fs::status(ToNativePath(inPath), ignored);
    return fs::exists(status) && !fs::is_directory(status);
}

bool File::IsSameFile(std::u16string_view inFirst, std::u16string_view inSecond)
{
    std::error_code ignored;
    return fs::equivalent(ToNativePath(inFirst), ToNativePath(inSecond), ignored);
}

std::string File::Read(std::u16string_view inPath, std::uintmax_t inMaxSize)
{
    const auto path = ToNativePath(inPath);
    std::error_code failure;
    const auto size = fs::file_size(path, failure);
    if (!failure && size > inMaxSize) failure = std::make_error_code(std::errc::file_too_large);
    if (!failure) {
        std::string bytes(size, '\0');
        errno = EIO;
        if (std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(size))) return bytes;
        failure.assign(errno, std::generic_category());
    }
    throw FileError(Localize("$$$/kescore/File/CannotRead=The file \"@0\" could not be read: @1.",
                             {inPath, ToUTF16(failure.message())}),
                    failure);
}

void File::Write(std::u16string_view inPath, std::string_view inBytes)
{
    SafeSave save{std::u16string(inPath)};
    save.Write(inBytes);
    save.Commit();
}

} // namespace kescore::filesupport

namespace kescore::utility::FileUtils {

std::u16string UniqueFileName(std::u16string_view inFolder, std::u16string_view inStem, std::u16string_view inExtension)
{
    for (int number = 1;; ++number) {
        auto path =
            Tov::PathUtils::MakeFullPath(inFolder, std::u16string(inStem) + NumberToString(number), inExtension);
        if (!Tov::PathUtils::ExistsOnDisk(path)) return path;
    }
}

std::u16string EncodeFileName(std::u16string_view inName)
{
    if (inName.empty()) return u"%";
    constexpr std::u16string_view kDigits = u"0123456789ABCDEF";
    std::u16string encoded;
    for (const char16_t c : inName) {
        if (c < u' ' || c == u'%' || c == u'/' || c == u'\\' || (c == u'.' && encoded.empty()))
            encoded += {u'%', kDigits[c >> 4], kDigits[c & 0xF]};
        else
            encoded += c;
    }
    return encoded;
}

} // namespace kescore::utility::FileUtils
