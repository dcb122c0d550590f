#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tov {

/// The examples are the parts of "/films/day.1.mp4".
namespace PathUtils {

inline constexpr char16_t kExtension[] = u".";
inline constexpr char16_t kSeparator[] = u"/";

std::u16string GetFullDirectoryPart(std::u16string_view inPath); ///< "/films/"
std::u16string GetFullFilePart(std::u16string_view inPath);      ///< "day.1.mp4"
std::u16string GetFilePart(std::u16string_view inPath);          ///< "day.1"
std::u16string GetExtensionPart(std::u16string_view inPath);     ///< ".mp4"
std::u16string RemoveExtension(std::u16string_view inPath);      ///< "/films/day.1"
/// Where the volume that holds the path is mounted.
std::u16string GetDrivePart(std::u16string_view inPath);

/// Joins the parts; the folder may end with a separator and the extension may begin with one.
std::u16string MakeFullPath(std::u16string_view inFolder, std::u16string_view inFile,
                            std::u16string_view inExtension = {});

/// Not empty, and free of characters that no path can hold.
bool IsValidPath(std::u16string_view inPath);
/// A valid path from the root.
bool IsNormalizedPath(std::u16string_view inPath);
/// Removes the "\\?\" of a long Windows path.
std::u16string StripUNC(std::u16string_view inPath);
/// Whether anything has that name, a dangling link included.
bool ExistsOnDisk(std::u16string_view inPath);

} // namespace PathUtils

namespace File {
/// Deletes a file, never a folder; true when it is gone afterwards.
[[nodiscard]] bool Delete(std::u16string_view inPath);
} // namespace File

namespace Directory {
/// Makes the folder and its parents; true when it exists afterwards.
bool ConstructDirectory(std::u16string_view inPath);
} // namespace Directory

namespace DiskUtils {
/// Bytes that the user may still write in the folder; none when that can't be told.
std::optional<std::uint64_t> GetFreeSpaceFromPath(std::u16string_view inFolder);
/// "512 bytes", "12 KB", "3.4 MB", "1.25 GB".
std::u16string MakeDiskSpaceString(std::uint64_t inBytes);
} // namespace DiskUtils

} // namespace Tov
