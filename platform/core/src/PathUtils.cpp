/*
 * Cuts and joins UTF-16 paths as plain text, and asks the system about drives, existence and free
 * space. The cutting functions share two helpers that find where the name and the extension begin,
 * so the pieces fit together again: directory part plus full file part gives the whole path. The
 * disk functions convert to a native path first and answer file system errors with a fallback or a
 * failure value.
 */
#include "Tov/PathUtils.h"

#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using kescore::filesupport::FromNativePath;
using kescore::filesupport::ToNativePath;

namespace Tov {

namespace PathUtils {

namespace {

std::size_t StartOfName(std::u16string_view inPath)
{
    return inPath.rfind(kSeparator) + 1; // npos becomes 0
}

// Gives the path's length when there is no extension, so callers can cut there without a special
// case. In "/a.b/c" the last dot is at 2, before the name at 5, and does not count.
std::size_t StartOfExtension(std::u16string_view inPath)
{
    // The dot that begins a hidden file's name begins no extension.
    const auto dot = inPath.rfind(kExtension);
    return dot != std::u16string_view::npos && dot > StartOfName(inPath) ? dot : inPath.size();
}

} // namespace

std::u16string GetFullDirectoryPart(std::u16string_view inPath)
{
    return std::u16string(inPath.substr(0, StartOfName(inPath)));
}

std::u16string GetFullFilePart(std::u16string_view inPath)
{
    return std::u16string(inPath.substr(StartOfName(inPath)));
}

// Only the last extension goes: "/a/b.tar.gz" gives "b.tar".
std::u16string GetFilePart(std::u16string_view inPath)
{
    return GetFullFilePart(RemoveExtension(inPath));
}

std::u16string GetExtensionPart(std::u16string_view inPath)
{
    return std::u16string(inPath.substr(StartOfExtension(inPath)));
}

std::u16string RemoveExtension(std::u16string_view inPath)
{
    return std::u16string(inPath.substr(0, StartOfExtension(inPath)));
}

// Climbs from the path towards the root while the device number stays the same; the last folder
// reached is the mount point. If the path cannot be resolved, the answer stays "/".
std::u16string GetDrivePart(std::u16string_view inPath)
{
    std::error_code ignored;
    fs::path drive = "/";
    std::optional<dev_t> device;
    // The parent of "/" is "/" again, so the loop ends on an empty path instead.
    for (auto path = fs::weakly_canonical(fs::absolute(ToNativePath(inPath), ignored), ignored); !path.empty();
         path = path.has_relative_path() ? path.parent_path() : "") {
        struct stat status = {};
        // Parts that do not exist yet are passed over, so a file still to be written gets the
        // drive of its nearest existing folder.
        if (stat(path.c_str(), &status) != 0) continue;
        if (device && *device != status.st_dev) break;
        device = status.st_dev;
        drive = path;
    }
    return FromNativePath(drive);
}

std::u16string MakeFullPath(std::u16string_view inFolder, std::u16string_view inFile, std::u16string_view inExtension)
{
    std::u16string path(inFolder);
    // Separator and dot are added only where missing: "a", "b", "txt" and "a/", "b", ".txt" both
    // give "a/b.txt".
    if (!path.empty() && !path.ends_with(kSeparator)) path += kSeparator;
    path += inFile;
    if (!inExtension.empty() && !inExtension.starts_with(kExtension)) path += kExtension;
    return path += inExtension;
}

bool IsValidPath(std::u16string_view inPath)
{
    // A null character would end the path early in system calls.
    return !inPath.empty() && inPath.find(u'\0') == std::u16string_view::npos;
}

bool IsNormalizedPath(std::u16string_view inPath)
{
    return IsValidPath(inPath) && (inPath.starts_with(kSeparator) || inPath.starts_with(u"\\\\"));
}

std::u16string StripUNC(std::u16string_view inPath)
{
    constexpr std::u16string_view kPrefix = u"\\\\?\\";
    return std::u16string(inPath.substr(inPath.starts_with(kPrefix) ? kPrefix.size() : 0));
}

bool ExistsOnDisk(std::u16string_view inPath)
{
    std::error_code ignored;
    // The link itself is examined, so a link with a missing target still exists.
    return fs::exists(fs::symlink_status(ToNativePath(inPath), ignored));
}

} // namespace PathUtils

bool File::Delete(std::u16string_view inPath)
{
    // A file that is already gone counts as deleted.
    return unlink(ToNativePath(inPath).c_str()) == 0 || errno == ENOENT;
}

bool Directory::ConstructDirectory(std::u16string_view inPath)
{
    std::error_code ignored;
    fs::create_directories(ToNativePath(inPath), ignored);
    // create_directories also returns false for a folder that was there before, so existence
    // decides.
    return kescore::filesupport::Dir::Exists(inPath);
}

std::optional<std::uint64_t> DiskUtils::GetFreeSpaceFromPath(std::u16string_view inFolder)
{
    std::error_code failure;
    const auto space = fs::space(ToNativePath(inFolder), failure);
    return failure ? std::nullopt : std::optional(space.available);
}

std::u16string DiskUtils::MakeDiskSpaceString(std::uint64_t inBytes)
{
    constexpr struct {
        const char* key;
        int decimals;
    } kUnits[] = {{"$$$/Tov/Size/Bytes=@0 bytes", 0},
                  {"$$$/Tov/Size/KB=@0 KB", 0},
                  {"$$$/Tov/Size/MB=@0 MB", 1},
                  {"$$$/Tov/Size/GB=@0 GB", 2},
                  {"$$$/Tov/Size/TB=@0 TB", 2}};
    double size = double(inBytes);
    std::size_t unit = 0;
    // 5368709120 bytes are divided three times and become "5.00" with the GB text; sizes beyond
    // the last unit stay in TB.
    for (; size >= 1024 && unit + 1 < std::size(kUnits); ++unit)
        size /= 1024;
    char number[32];
    std::snprintf(number, sizeof number, "%.*f", kUnits[unit].decimals, size);
    return kescore::Localize(kUnits[unit].key, {kescore::ToUTF16(number)});
}

} // namespace Tov
