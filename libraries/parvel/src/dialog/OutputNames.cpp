/*
 * Trims proposed output names and checks them against files already in use. Both source checks
 * share one template, which takes a function from a source's media path to the path to compare:
 * the identity for the media itself, the XMP sidecar path for its side file.
 */
#include "OutputNames.h"

#include "Transcoder.h"

#include "Brn/Media.h"
#include "kescore/FileSupport.h"
#include "xmp/XMPFiles.h"

namespace OrvoUI {

std::u16string CutToLimit(const std::u16string& inText, std::size_t inLimit)
{
    if (inText.size() <= inLimit) return inText;
    // With limit 3 and "ab" plus one surrogate pair (4 units), unit 2 is the high half, so length
    // drops to 2 and "ab" remains.
    std::size_t length = inLimit;
    // A high surrogate at the cut would lose its partner.
    if (length > 0 && inText[length - 1] >= 0xD800 && inText[length - 1] <= 0xDBFF) --length;
    return inText.substr(0, length);
}

bool IsUsedByProject(const std::u16string& inPath)
{
    return !Brn::GetMediaForFile(inPath).empty();
}

namespace {

/// Whether inPath is the file that inFileOf gives for the media of one of the model's sources.
template <typename FileOf>
bool MatchesSourceFile(const Orvo::Transcoder& inModel, const std::u16string& inPath, FileOf inFileOf)
{
    for (const auto& source : inModel.GetSources()) {
        if (!source.sequence) continue;
        const auto media = source.sequence->GetMedia();
        if (!media) continue;
        const std::u16string mediaPath = media->GetFilePath();
        if (mediaPath.empty()) continue;
        const std::u16string path = inFileOf(mediaPath);
        // The string test comes first, so identical paths match without the file comparison.
        if (path == inPath || kescore::filesupport::File::IsSameFile(path, inPath)) return true;
    }
    return false;
}

} // namespace

bool IsSourceOfModel(const Orvo::Transcoder& inModel, const std::u16string& inPath)
{
    return MatchesSourceFile(inModel, inPath, [](const std::u16string& inMedia) { return inMedia; });
}

bool IsSourceSidecarOfModel(const Orvo::Transcoder& inModel, const std::u16string& inPath)
{
    return MatchesSourceFile(inModel, inPath,
                             [](const std::u16string& inMedia) { return TXMPFiles::GetSidecarPath(inMedia); });
}

} // namespace OrvoUI
