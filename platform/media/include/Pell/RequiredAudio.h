#pragma once

#include "Corv/Abort.h"
#include "Tov/Result.h"
#include "Tov/Unknown.h"

#include <cstdint>
#include <string>
#include <vector>

/// Audio files that a source needs on disk before it can be exported, and the services that make them.
namespace Pell {

/// Kinds of required files. Rendered files are the audio previews of a mix; the audio layer conforms the files
/// they are made from as it goes.
inline constexpr std::uint32_t kRequiredAudioKind_Rendered = 2;

/// There is no folder to render into.
inline constexpr Tov::Result kResult_NoRenderFolder = Tov::MakeResult(0xA00700C8);

struct RequiredAudioFile {
    std::uint32_t mKind = kRequiredAudioKind_Rendered;
    /// Where the file is, or goes.
    std::u16string mPath;
};
using RequiredAudioFiles = std::vector<RequiredAudioFile>;

/// The audio of a media as the audio layer reads it: what Brn::IMedia::GetMediaOfType gives for audio answers
/// it when the audio layer can tell what the media needs.
class IAudioSource : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("DA06C50F-1F71-4AF3-8866-C9A99D455826");
};

/// Reached from IAudioSource: the files the source needs and their making.
class IRequiredAudio : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("E2520795-ED7E-45F4-B5A7-AB94C457E375");

    virtual void GetRequiredFiles(RequiredAudioFiles& outFiles) = 0;
    /// How many of the files of that kind do not exist yet.
    virtual std::int32_t CountFilesToRender(const RequiredAudioFiles& inFiles, std::uint32_t inKind) = 0;
    /// Makes the missing files of that kind, on the calling thread. It broadcasts its progress, its conforming and
    /// its errors on kRenderedAudioSourceStation (ExportEvents.h) from that thread, asks inAbort between steps, and
    /// returns when the files are made, an error stopped it, or it was aborted.
    virtual Tov::Result RenderFiles(std::uint32_t inKind, const RequiredAudioFiles& inFiles, Corv::IAbort& inAbort) = 0;
};

/// The audio layer's conform service; every object of the class controls the one service of the process.
inline constexpr Tov::Guid kAudioConformServiceClassID =
    Tov::Guid::StringToGUID("AD5466DD-D39A-40AC-AF35-95A84F9689E4");

class IAudioConformControl : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("FE66652C-5788-450A-8E3D-87D5B21C2B86");

    /// While set, a conform in progress stops at its next step and none starts.
    virtual void SetCancelState(bool inCancel) = 0;
    /// Asked by conformers, from any thread.
    virtual bool GetCancelState() = 0;
};

} // namespace Pell
