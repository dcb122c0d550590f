/*
 * Holds the media and master clips of a project, along with its folders. Media and clip objects
 * don't change after construction and so need no lock, while the importer, the project's media
 * list and the folders are shared and guarded by mutexes. ImportMasterClip hands a path to
 * whichever importer was last installed. Project media is registered with AddProjectMedia and
 * found again by path with GetMediaForFile. Functions that call out to other code first copy what
 * they need and release the lock.
 */
#include "Brn/Media.h"

#include "kescore/FileSupport.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Brn {

namespace {

class Media final : public Tov::UnknownImpl<IMedia>
{
public:
    explicit Media(MediaInfo inInfo) : mInfo(std::move(inInfo)) {}

    std::u16string GetName() override { return mInfo.mName; }
    std::u16string GetFilePath() override { return mInfo.mFilePath; }
    bool HasMediaType(const MediaType& inType) override
    {
        return (inType == kMediaType_Video && mInfo.mHasVideo) || (inType == kMediaType_Audio && mInfo.mHasAudio);
    }
    // Only audio has a stream to hand out here. A request for video gives an empty ref, even where
    // HasMediaType answers true.
    Tov::UnknownRef GetMediaOfType(const MediaType& inType) override
    {
        return inType == kMediaType_Audio && mInfo.mHasAudio ? mInfo.mAudioStream : Tov::UnknownRef();
    }
    bool IsStill() override { return mInfo.mIsStill; }
    kesmediatypes::TickTime GetDuration() override { return mInfo.mDuration; }

private:
    MediaInfo mInfo;
};

class MasterClip final : public Tov::UnknownImpl<IMasterClip>
{
public:
    MasterClip(std::u16string inName, std::vector<Tov::InterfaceRef<IMedia>> inMedia)
        : mName(std::move(inName)), mMedia(std::move(inMedia))
    {
    }
    std::u16string GetName() override { return mName; }
    Tov::InterfaceRef<IMedia> GetMedia(std::uint32_t inIndex) override
    {
        // An index past the end gives an empty ref, so callers can probe for media without knowing
        // the count.
        return inIndex < mMedia.size() ? mMedia[inIndex] : Tov::InterfaceRef<IMedia>();
    }

private:
    std::u16string mName;
    std::vector<Tov::InterfaceRef<IMedia>> mMedia;
};

class Backend final : public IBackend
{
public:
    std::u16string GetProjectFolder(std::uint32_t inKind) override
    {
        std::lock_guard lock(mMutex);
        // Uses find and not operator[], so that asking for an unknown kind doesn't add an empty
        // entry. Such a kind reads as an empty string.
        const auto found = mFolders.find(inKind);
        return found == mFolders.end() ? std::u16string() : found->second;
    }
    void SetProjectFolder(std::uint32_t inKind, std::u16string inFolder) override
    {
        std::lock_guard lock(mMutex);
        mFolders[inKind] = std::move(inFolder);
    }

private:
    std::mutex mMutex;
    std::map<std::uint32_t, std::u16string> mFolders;
};

// One mutex guards both the importer and the media list. It isn't recursive, so no function may
// call another one here that locks it while holding it.
struct Project {
    std::mutex mMutex;
    MasterClipImporter mImporter;
    std::vector<Tov::InterfaceRef<IMedia>> mMedia;
};

Project& TheProject()
{
    // Never destroyed: media may be released by other libraries' static objects at exit.
    static auto* project = new Project;
    return *project;
}

} // namespace

Tov::InterfaceRef<IMedia> CreateMedia(MediaInfo inInfo)
{
    return Tov::InterfaceRef<IMedia>(Tov::MakeRef<Media>(std::move(inInfo)).Get());
}

Tov::InterfaceRef<IMasterClip> CreateMasterClip(std::u16string inName, std::vector<Tov::InterfaceRef<IMedia>> inMedia)
{
    return Tov::InterfaceRef<IMasterClip>(Tov::MakeRef<MasterClip>(std::move(inName), std::move(inMedia)).Get());
}

namespace MasterClipUtils {
Tov::InterfaceRef<IMedia> GetMedia(const Tov::InterfaceRef<IMasterClip>& inClip, std::uint32_t inIndex)
{
    // A null clip and an index out of range look the same to the caller: both give an empty ref.
    return inClip ? inClip->GetMedia(inIndex) : Tov::InterfaceRef<IMedia>();
}
} // namespace MasterClipUtils

void SetMasterClipImporter(MasterClipImporter inImporter)
{
    std::lock_guard lock(TheProject().mMutex);
    TheProject().mImporter = std::move(inImporter);
}

Tov::Result ImportMasterClip(const std::u16string& inPath, Tov::InterfaceRef<IMasterClip>& outClip)
{
    MasterClipImporter importer;
    {
        std::lock_guard lock(TheProject().mMutex);
        // The importer runs on a copy, outside the lock, so it may call AddProjectMedia or even
        // replace the importer without deadlocking.
        importer = TheProject().mImporter;
    }
    // Cleared before the call, so a failed import can't leave the caller's earlier clip in place.
    outClip = {};
    return importer ? importer(inPath, outClip) : Tov::kResult_Failed;
}

void AddProjectMedia(const Tov::InterfaceRef<IMedia>& inMedia)
{
    // Null is kept out of the list because GetMediaForFile dereferences each entry. Duplicates are
    // kept, and a medium added twice is found twice.
    if (!inMedia) return;
    std::lock_guard lock(TheProject().mMutex);
    TheProject().mMedia.push_back(inMedia);
}

void RemoveProjectMedia(const Tov::InterfaceRef<IMedia>& inMedia)
{
    std::lock_guard lock(TheProject().mMutex);
    // Removes every entry equal to this one, so a single call undoes repeated adds; a medium not
    // in the list is ignored.
    std::erase(TheProject().mMedia, inMedia);
}

std::vector<Tov::InterfaceRef<IMedia>> GetMediaForFile(const std::u16string& inPath)
{
    std::vector<Tov::InterfaceRef<IMedia>> media;
    {
        std::lock_guard lock(TheProject().mMutex);
        // The copied refs keep the media alive while paths are compared without the lock, even if
        // another thread removes one meanwhile.
        media = TheProject().mMedia;
    }
    std::vector<Tov::InterfaceRef<IMedia>> found;
    for (const auto& item : media) {
        const auto path = item->GetFilePath();
        // The plain string comparison comes first and spares the IsSameFile call when the paths
        // are spelled alike.
        if (path == inPath || kescore::filesupport::File::IsSameFile(path, inPath)) found.push_back(item);
    }
    return found;
}

IBackend& GetBackend()
{
    // Never destroyed, so the returned reference stays valid until the process ends.
    static auto* backend = new Backend;
    return *backend;
}

} // namespace Brn
