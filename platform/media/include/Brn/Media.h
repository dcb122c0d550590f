#pragma once

#include "Tov/Result.h"
#include "Tov/Unknown.h"
#include "kesmediatypes/Time.h"

#include <functional>
#include <string>
#include <vector>

/// The back end: media of files, master clips and the project around them.
namespace Brn {

using MediaType = Tov::Guid;
inline constexpr MediaType kMediaType_Video = Tov::Guid::StringToGUID("228CDA18-3625-4D2D-951E-348879E4ED93");
inline constexpr MediaType kMediaType_Audio = Tov::Guid::StringToGUID("80A13BC9-8A8D-4E0F-9C3B-1D5E7F6A2B40");

/// The media of one file.
class IMedia : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("D5E2A7C1-4B93-4F60-8E1D-92A3C5B7F014");

    virtual std::u16string GetName() = 0;
    virtual std::u16string GetFilePath() = 0;
    virtual bool HasMediaType(const MediaType& inType) = 0;
    /// The stream object of that type (the audio of a file answers the importer's audio interfaces); empty when
    /// the media has none.
    virtual Tov::UnknownRef GetMediaOfType(const MediaType& inType) = 0;
    virtual bool IsStill() = 0;
    virtual kesmediatypes::TickTime GetDuration() = 0;
};

/// A clip of the project made from a file.
class IMasterClip : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("1A7F3C9E-6D2B-4E85-B0C4-5F8E2D1A9B37");

    virtual std::u16string GetName() = 0;
    virtual Tov::InterfaceRef<IMedia> GetMedia(std::uint32_t inIndex) = 0;
};

/// What a new media object answers.
struct MediaInfo {
    std::u16string mName;
    std::u16string mFilePath;
    bool mHasVideo = true;
    bool mHasAudio = true;
    bool mIsStill = false;
    kesmediatypes::TickTime mDuration = kesmediatypes::kTime_Zero;
    /// What GetMediaOfType gives for audio; empty: none.
    Tov::UnknownRef mAudioStream;
};
Tov::InterfaceRef<IMedia> CreateMedia(MediaInfo inInfo);
Tov::InterfaceRef<IMasterClip> CreateMasterClip(std::u16string inName, std::vector<Tov::InterfaceRef<IMedia>> inMedia);

namespace MasterClipUtils {
/// Empty when the clip is empty or has no media at the index.
Tov::InterfaceRef<IMedia> GetMedia(const Tov::InterfaceRef<IMasterClip>& inClip, std::uint32_t inIndex);
} // namespace MasterClipUtils

/// Makes master clips of files; installed by the importer (kResult_Failed while none is installed).
using MasterClipImporter =
    std::function<Tov::Result(const std::u16string& inPath, Tov::InterfaceRef<IMasterClip>& outClip)>;
void SetMasterClipImporter(MasterClipImporter inImporter);
Tov::Result ImportMasterClip(const std::u16string& inPath, Tov::InterfaceRef<IMasterClip>& outClip);

/// Media of the project; a file's media are found by path.
void AddProjectMedia(const Tov::InterfaceRef<IMedia>& inMedia);
void RemoveProjectMedia(const Tov::InterfaceRef<IMedia>& inMedia);
/// The project media whose file is the path (the same file, also through links); empty when none.
std::vector<Tov::InterfaceRef<IMedia>> GetMediaForFile(const std::u16string& inPath);

/// Kinds of project folders.
inline constexpr std::uint32_t kProjectFolder_Render = 4;
inline constexpr std::uint32_t kProjectFolder_Conform = 5;

class IBackend
{
public:
    virtual ~IBackend() = default;
    /// The folder of that kind; empty when the project has none.
    virtual std::u16string GetProjectFolder(std::uint32_t inKind) = 0;
    virtual void SetProjectFolder(std::uint32_t inKind, std::u16string inFolder) = 0;
};
/// The process's back end.
IBackend& GetBackend();

} // namespace Brn
