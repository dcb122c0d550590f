#pragma once

#include "kescore/Error.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kescore::filesupport {

std::filesystem::path ToNativePath(std::u16string_view inPath);
std::u16string FromNativePath(const std::filesystem::path& inPath);

/// A file could not be read or written; the text names the file and the reason.
class FileError : public Error
{
public:
    FileError(const std::u16string& inText, std::error_code inCode);
    ~FileError() override;

    std::error_code GetCode() const { return mCode; }

private:
    std::error_code mCode;
};

namespace Dir {
bool Exists(std::u16string_view inPath);
/// $XDG_CONFIG_HOME/orvo; it may not exist yet.
std::u16string PrefDir();
std::u16string UserDocsDir();
/// Full paths of the folder's files with that extension (".xmp", any case), sorted; empty for a missing folder.
std::vector<std::u16string> ListFiles(std::u16string_view inFolder, std::u16string_view inExtension);
} // namespace Dir

namespace File {
/// True for anything but a folder.
bool Exists(std::u16string_view inPath);
/// Whether both paths lead to one existing file, also through links.
bool IsSameFile(std::u16string_view inFirst, std::u16string_view inSecond);
/// The bytes of a regular file. Throws FileError, also when there are more than inMaxSize.
std::string Read(std::u16string_view inPath, std::uintmax_t inMaxSize = 64 << 20);
/// Writes the file through a SafeSave. Throws FileError.
void Write(std::u16string_view inPath, std::string_view inBytes);
} // namespace File

/// Writes a file under a temporary name in its folder, so that a failure leaves the old file whole.
/// Without a commit the temporary file is removed. Every operation throws FileError.
class SafeSave
{
public:
    explicit SafeSave(std::u16string inPath);
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;
    ~SafeSave();

    void Write(std::string_view inBytes);
    /// For writers that seek or read back; open for reading and writing, and owned by this object.
    int GetDescriptor() const { return mDescriptor; }
    const std::u16string& GetTemporaryPath() const { return mTemporaryPath; }

    /// Flushes the file and gives it its name, in place of a file that has it.
    void Commit();
    /// The same, but fails with std::errc::file_exists when the name is taken.
    void CommitAsNew();

private:
    void Rename(unsigned inFlags);
    [[noreturn]] void Fail() const;

    std::u16string mPath;
    std::u16string mTemporaryPath;
    int mDescriptor = -1;
    bool mCommitted = false;
};

} // namespace kescore::filesupport

namespace kescore::utility::FileUtils {

/// The first path inFolder/inStem + number + inExtension (".mp4") that nothing has, counting from 1.
std::u16string UniqueFileName(std::u16string_view inFolder, std::u16string_view inStem,
                              std::u16string_view inExtension);

/// Any name as one visible file name: distinct names give distinct results, and none leaves its folder.
/// Ordinary names stay as they are; a long one is not shortened.
std::u16string EncodeFileName(std::u16string_view inName);

} // namespace kescore::utility::FileUtils
