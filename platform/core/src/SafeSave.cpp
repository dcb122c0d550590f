/*
 * Replaces a file as a whole: the bytes go to a temporary file, which a commit flushes, closes and
 * renames to the target. Callers construct, write as often as needed, then commit once. Without a
 * commit the destructor removes the temporary file and the target stays as it was.
 */
#include "Tov/PathUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/Guid.h"
#include "kescore/String.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kescore::filesupport {

// The temporary file lies in the target's folder because a rename cannot cross file systems.
SafeSave::SafeSave(std::u16string inPath)
    : mPath(std::move(inPath)), mTemporaryPath(Tov::PathUtils::GetFullDirectoryPart(mPath) + u".orvo-" +
                                               ToUTF16(utility::Guid::CreateUnique().AsString()) + u".tmp")
{
    struct stat existing = {};
    const bool exists = stat(ToNativePath(mPath).c_str(), &existing) == 0;
    if (!Tov::PathUtils::IsValidPath(mPath) || (exists && !S_ISREG(existing.st_mode))) {
        // A rename would put a plain file in the place of a device or a pipe.
        errno = exists && S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        Fail();
    }
    mDescriptor = open(ToNativePath(mTemporaryPath).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (mDescriptor < 0) Fail();
    // The umask may have narrowed the mode given to open, so the old file's permissions are set
    // explicitly.
    if (exists) fchmod(mDescriptor, existing.st_mode & 0777);
}

SafeSave::~SafeSave()
{
    if (mDescriptor >= 0) close(mDescriptor);
    if (!mCommitted) unlink(ToNativePath(mTemporaryPath).c_str());
}

void SafeSave::Write(std::string_view inBytes)
{
    // A write may take only part of the bytes or be interrupted by a signal; the loop continues
    // with the rest.
    while (!inBytes.empty()) {
        const auto written = write(mDescriptor, inBytes.data(), inBytes.size());
        if (written < 0 && errno != EINTR) Fail();
        if (written > 0) inBytes.remove_prefix(written);
    }
}

void SafeSave::Commit()
{
    Rename(0);
}

void SafeSave::CommitAsNew()
{
    // An existing target makes this commit fail instead of being replaced.
    Rename(RENAME_NOREPLACE);
}

void SafeSave::Rename(unsigned inFlags)
{
    // Flushed before the rename, so that a crash cannot leave the target's name on unwritten data.
    // The descriptor becomes -1 first, which keeps the destructor from closing it twice.
    if (fsync(mDescriptor) != 0 || close(std::exchange(mDescriptor, -1)) != 0) Fail();
    const auto from = ToNativePath(mTemporaryPath), to = ToNativePath(mPath);
    mCommitted = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), inFlags) == 0;
    if (mCommitted) return;
    // Network file systems know no rename flags; a link never replaces either. The destructor drops the old name.
    if (errno != EINVAL || link(from.c_str(), to.c_str()) != 0) Fail();
}

void SafeSave::Fail() const
{
    // Reads errno before the calls below can change it.
    const std::error_code code(errno, std::generic_category());
    throw FileError(Localize("$$$/kescore/File/CannotWrite=The file \"@0\" could not be written: @1.",
                             {mPath, ToUTF16(code.message())}),
                    code);
}

} // namespace kescore::filesupport
