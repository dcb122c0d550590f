#pragma once

#include "Brn/Sequence.h"
#include "Corv/BinaryData.h"
#include "Pell/ExporterModule.h"
#include "Tov/Messaging.h"
#include "Vantry/Preset.h"
#include "kesmediatypes/Time.h"

#include <functional>
#include <string>
#include <vector>

/// Small services of the encoder host.
namespace Vantry {

/// Progress of a host operation (an export in the host's queue); without a known progress the value is not read.
class OperationProgressMessage : public Tov::MessageImpl<OperationProgressMessage>
{
public:
    OperationProgressMessage(std::u16string inText, float inProgress, bool inKnown)
        : mText(std::move(inText)), mProgress(inProgress), mKnown(inKnown)
    {
    }
    const std::u16string& GetText() const { return mText; }
    float GetProgress() const { return mProgress; }
    bool IsProgressKnown() const { return mKnown; }

private:
    std::u16string mText;
    float mProgress;
    bool mKnown;
};

/// False for an empty sequence.
bool SequenceHasAudio(const Tov::InterfaceRef<Brn::ISequence>& inSequence);
bool SequenceHasVideo(const Tov::InterfaceRef<Brn::ISequence>& inSequence);
/// "1920x1080 (1.0), 29.97 fps, Progressive, 00;01;00;02" and "48000 Hz, Stereo"; inShort leaves out the duration.
void GetSequenceSummary(const Tov::InterfaceRef<Brn::ISequence>& inSequence, kesmediatypes::TimeDisplay inDisplay,
                        std::u16string& outVideo, std::u16string& outAudio, bool inShort);

/// The time rounded to the nearest frame of the rate (halves up); unchanged for a zero rate.
kesmediatypes::TickTime RoundTimeToFrame(kesmediatypes::TickTime inTime, kesmediatypes::FrameRate inRate);

/// The module's XMP abilities (kXMPFlag_CannotEmbed, kXMPFlag_NoXMP); 0 for a module without a format.
std::uint32_t GetXMPFlags(const Tov::InterfaceRef<Pell::IExporterModule>& inModule);
/// XMP export options: 0x1 write a side file, 0x2 embed in the output, 0x8 export the master speech track and the
/// sequence markers.
inline constexpr std::uint32_t kXMPExportOption_Sidecar = 0x1;
inline constexpr std::uint32_t kXMPExportOption_Embed = 0x2;
inline constexpr std::uint32_t kXMPExportOption_SequenceMarkers = 0x8;
/// Metadata goes into the output, and the markers with it, until the user chooses otherwise.
inline constexpr std::uint32_t kDefaultXMPExportOptions = kXMPExportOption_Embed | kXMPExportOption_SequenceMarkers;
std::uint32_t GetDefaultXMPExportOptions();

/// The files of the list that exist (in list order); true when there is any.
bool AnyFilePresentOnDisk(const std::vector<std::u16string>& inFiles, std::vector<std::u16string>& outExisting);

/// A master clip of the file through the importer (Brn::ImportMasterClip); the XMP is reserved.
Tov::Result CreateMasterClipFromFilePath(const std::u16string& inPath, const Corv::BinaryData& inXMP,
                                         Tov::InterfaceRef<Brn::IMasterClip>& outClip);

/// Whether the preset writes to optical media rather than to a file; no format of ours does. False for an empty
/// preset.
bool IsTargetSonyOpticalMedia(const Tov::InterfaceRef<IPreset>& inPreset);

namespace StandardFilterUtils {
/// Whether the identifier names a parameter that effects set while rendering: one that begins with one of the
/// prefixes ("Time Carving", "Format") followed by ".".
bool IsRuntimeParameterName(const std::u16string& inIdentifier, const std::u16string& inFirstPrefix,
                            const std::u16string& inSecondPrefix);
using ChooseFolderCallback = std::function<std::u16string(const std::u16string& inStartFolder)>;
using ChooseFileCallback = std::function<std::u16string()>;
/// Installed by the dialog; effect buttons ask the user through them. Empty answers while none is installed.
void SetChooseFolderCallback(ChooseFolderCallback inCallback);
void SetChooseSingleStillImageFileCallback(ChooseFileCallback inCallback);
std::u16string ChooseFolder(const std::u16string& inStartFolder);
std::u16string ChooseSingleStillImageFile();
} // namespace StandardFilterUtils

} // namespace Vantry
