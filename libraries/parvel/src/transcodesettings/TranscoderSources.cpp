/*
 * Keeps the sources with their time ranges, and the output path, and passes both on to the
 * encoder. A source has four pairs of in and out points and an option that names the pair to
 * export; while there is no source, one default pair takes their place. The first source added
 * becomes current and selects the format. Every change of the output path ends in
 * SetOutputFileName, which settles the extension and uniqueness before the encoder and listeners
 * get it.
 */
#include "Transcoder.h"

#include "Messages.h"

#include "Tov/PathUtils.h"
#include "foundation/AppUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <algorithm>
#include <utility>

namespace Orvo {

namespace {

using TickTime = Transcoder::TickTime;

/// The pair of a range option; none above kRange_Custom.
template <class Record>
auto RangeOf(Record& inRecord, std::uint32_t inOption)
    -> std::pair<decltype(&inRecord.inPoint), decltype(&inRecord.inPoint)>
{
    // The pointers lead into the record itself and are const when the record is, so the getter and
    // the setter share this one table.
    switch (inOption) {
    case Transcoder::kRange_Entire: return {&inRecord.entireIn, &inRecord.entireOut};
    case Transcoder::kRange_InOut: return {&inRecord.inPoint, &inRecord.outPoint};
    case Transcoder::kRange_WorkArea: return {&inRecord.workAreaIn, &inRecord.workAreaOut};
    case Transcoder::kRange_Custom: return {&inRecord.customIn, &inRecord.customOut};
    default: return {nullptr, nullptr};
    }
}

} // namespace

std::uint32_t Transcoder::AddPreviewSource(Tov::UnknownRef inSource, Tov::InterfaceRef<Brn::ISequence> inSequence,
                                           std::uint32_t inTimeDisplay, TickTime inIn, TickTime inOut,
                                           TickTime inWorkAreaIn, TickTime inWorkAreaOut, TickTime inCustomIn,
                                           TickTime inCustomOut)
{
    // Read before inSequence is moved into the record below.
    const TickTime duration = inSequence->GetDuration();
    SourceRecord record;
    record.source = std::move(inSource);
    record.sequence = std::move(inSequence);
    record.timeDisplay = inTimeDisplay;
    record.entireIn = kesmediatypes::kTime_Zero;
    record.entireOut = duration;
    record.customIn = inCustomIn;
    record.customOut = inCustomOut;
    record.workAreaIn = inWorkAreaIn;
    record.workAreaOut = inWorkAreaOut;
    const auto zero = kesmediatypes::kTime_Zero;
    // A start that is invalid or outside the sequence becomes zero: with a duration of 100, a
    // start of 120 gives 0.
    record.inPoint = (inIn == kesmediatypes::kTime_Invalid || inIn < zero || inIn > duration) ? zero : inIn;
    record.outPoint = (inOut == kesmediatypes::kTime_Invalid || inOut < zero) ? duration : inOut;
    // Points given in reverse are swapped, so 60 and 20 become 20 and 60.
    if (record.outPoint < record.inPoint) std::swap(record.inPoint, record.outPoint);
    // The custom pair is the one exported until the host picks another option.
    record.rangeOption = kRange_Custom;
    record.previewTime = kesmediatypes::kTime_Zero;

    mSources.push_back(std::move(record));
    // Only the first source selects a format, and does so once its record is in the list. Later
    // ones are just stored.
    if (mCurrentSource < 0) {
        mCurrentSource = 0;
        SelectFormat(mExporterModule);
    }
    return 0;
}

// An invalid index, or the one already current, changes nothing.
void Transcoder::SetCurrentSourceIndex(std::uint32_t inIndex)
{
    if (!IsSourceIndexValid(inIndex) || std::int32_t(inIndex) == mCurrentSource) return;
    mCurrentSource = std::int32_t(inIndex);
    // Kept because selecting the format can change the current preset; the same one is applied
    // again for the new source.
    const Preset preset = mCurrentPreset;
    SelectFormat(mExporterModule);
    ApplyPreset(preset, true, true);
}

// Returns a copy, so changes to it do not reach the list. Throws when there is no source.
Transcoder::SourceRecord Transcoder::GetCurrentSourceRecord() const
{
    if (mCurrentSource < 0) Tov::ThrowNullInterface();
    return mSources[std::size_t(mCurrentSource)];
}

std::uint32_t Transcoder::GetExportRange(std::uint32_t inIndex, std::uint32_t& outOption, TickTime& outIn,
                                         TickTime& outOut) const
{
    // Without sources the index is ignored and outOption stays as the caller set it.
    if (mSources.empty()) {
        outIn = mDefaultInPoint;
        outOut = mDefaultOutPoint;
        return 0;
    }
    if (!IsSourceIndexValid(inIndex)) return std::uint32_t(kResult_OutOfRange);
    const auto& record = mSources[inIndex];
    outOption = record.rangeOption;
    if (const auto [in, out] = RangeOf(record, record.rangeOption); in) {
        outIn = *in;
        outOut = *out;
    }
    return 0;
}

// Stores the range in the pair that the source's option names and sends it to the encoder. Without
// sources only the defaults change, and the encoder is not told.
std::uint32_t Transcoder::SetExportRange(std::uint32_t inIndex, TickTime& ioIn, TickTime& ioOut)
{
    if (mSources.empty()) {
        mDefaultInPoint = ioIn;
        mDefaultOutPoint = ioOut;
        return 0;
    }
    if (!IsSourceIndexValid(inIndex)) return std::uint32_t(kResult_OutOfRange);
    // An empty or reversed range is ignored, and the call still counts as success.
    if (ioIn >= ioOut) return 0;
    auto& record = mSources[inIndex];
    if (const auto [in, out] = RangeOf(record, record.rangeOption); in) {
        *in = ioIn;
        *out = ioOut;
    }
    if (ioIn < kesmediatypes::kTime_Zero) ioIn = kesmediatypes::kTime_Zero;
    // A true answer means the new range touched other parameters, which then have to be refreshed
    // in the model.
    if (Encoder().SetExportRange(ioIn, ioOut)) RefreshParamsChangedByEncoder(Vantry::kFiltersParamsMultiGroup, *this);
    Broadcast(ExportWorkAreaChanged());
    return 0;
}

std::uint32_t Transcoder::GetExportRangeOption(std::uint32_t inIndex, std::uint32_t& outOption) const
{
    if (!IsSourceIndexValid(inIndex)) return std::uint32_t(kResult_OutOfRange);
    outOption = mSources[inIndex].rangeOption;
    return 0;
}

// kRange_KeepCurrent is accepted but never stored: the option stays, while the range is still sent
// to the encoder and listeners are told.
std::uint32_t Transcoder::SetExportRangeOption(std::uint32_t inIndex, std::uint32_t inOption)
{
    if (!IsSourceIndexValid(inIndex) || inOption > kRange_KeepCurrent) return std::uint32_t(kResult_OutOfRange);
    if (inOption != kRange_KeepCurrent) mSources[inIndex].rangeOption = inOption;
    PushExportRangeToEncoder();
    Broadcast(ExportRangeOptionChanged());
    Broadcast(DiskSpaceRequirementChanged());
    return 0;
}

bool Transcoder::IsRangeWithinSource(std::uint32_t inIndex, TickTime inIn, TickTime inOut) const
{
    if (!IsSourceIndexValid(inIndex)) return false;
    const auto& record = mSources[inIndex];
    // The end may touch the end of the source, but the range must not be empty. For a source from
    // 0 to 100, 20 to 100 fits and 100 to 100 does not.
    return record.entireIn <= inIn && inIn < inOut && inOut <= record.entireOut;
}

void Transcoder::PushExportRangeToEncoder()
{
    std::uint32_t option = 0;
    TickTime in = kesmediatypes::kTime_Zero, out = kesmediatypes::kTime_Zero;
    // Before the first source the index is -1 and is raised to 0; GetExportRange then gives the
    // default pair whatever the index.
    GetExportRange(std::uint32_t(std::max(mCurrentSource, 0)), option, in, out);
    if (Encoder().SetExportRange(in, out)) RefreshParamsChangedByEncoder(Vantry::kFiltersParamsMultiGroup, *this);
}

// The span that covers the whole source, its work area and its in and out points; the custom range
// does not count. With 0 to 100, 10 to 120 and 20 to 90 it is 0 to 120. An invalid index gives the
// defaults.
void Transcoder::GetSourceExtent(std::uint32_t inIndex, TickTime& outStart, TickTime& outEnd) const
{
    outStart = mDefaultInPoint;
    outEnd = mDefaultOutPoint;
    if (!IsSourceIndexValid(inIndex)) return;
    const auto& record = mSources[inIndex];
    outStart = std::min({record.entireIn, record.workAreaIn, record.inPoint});
    outEnd = std::max({record.entireOut, record.workAreaOut, record.outPoint});
}

// Gives the custom pair whichever option is active.
std::uint32_t Transcoder::GetSourceCustomRange(std::uint32_t inIndex, TickTime& outIn, TickTime& outOut) const
{
    if (!IsSourceIndexValid(inIndex)) return std::uint32_t(kResult_OutOfRange);
    outIn = mSources[inIndex].customIn;
    outOut = mSources[inIndex].customOut;
    return 0;
}

std::uint32_t Transcoder::GetSourcePreviewTime(std::uint32_t inIndex, TickTime& outTime) const
{
    if (!IsSourceIndexValid(inIndex)) return std::uint32_t(kResult_OutOfRange);
    outTime = mSources[inIndex].previewTime;
    return 0;
}

// The time is stored as given: it is not checked against the source and not sent to the encoder.
std::uint32_t Transcoder::SetSourcePreviewTime(std::uint32_t inIndex, TickTime inTime)
{
    if (!IsSourceIndexValid(inIndex)) return std::uint32_t(kResult_OutOfRange);
    mSources[inIndex].previewTime = inTime;
    return 0;
}

// The member holds the time even while there is no encoder to take it.
void Transcoder::SetSourceStartTime(TickTime inTime)
{
    if (mEncoder) mEncoder->SetSourceStartTime(inTime);
    mSourceStartTime = inTime;
}

void Transcoder::SetStartTimecode(TickTime inTime)
{
    if (mEncoder) mEncoder->SetStartTimecode(inTime);
    mStartTimecode = inTime;
}

std::uint32_t Transcoder::GetTimeDisplay() const
{
    return mEncoder ? mEncoder->GetTimeDisplay() : kTimeDisplay_None;
}

// Settles the extension first, then uniqueness, so the disk is checked for the name that will be
// written. An empty base name keeps the earlier one.
void Transcoder::SetOutputFileName(std::u16string inPath, std::u16string inBaseName, bool inMakeUnique)
{
    namespace Path = Tov::PathUtils;
    mOutputFilePath = std::move(inPath);
    if (!inBaseName.empty()) mBaseOutputName = std::move(inBaseName);
    // Before the first source there is no encoder to ask for the extension; the first preset applied fixes it, and
    // a path the host wanted unique is made unique then, with the extension it will be written with.
    if (!mEncoder) {
        mMakeOutputUniqueOnceFixed = inMakeUnique;
    } else {
        FixOutputFileExtension(mOutputFilePath);
        inMakeUnique = inMakeUnique || std::exchange(mMakeOutputUniqueOnceFixed, false);
    }
    // Only a full path can be looked for on disk; otherwise the name is used as it is.
    if (mUseFullOutputPath) {
        if (Path::IsNormalizedPath(mOutputFilePath)) mOutputFilePath = Path::StripUNC(mOutputFilePath);
        if (inMakeUnique && Path::ExistsOnDisk(mOutputFilePath)) {
            try {
                // The underscore ends the stem of the new name, so a file called Web is looked for
                // under names that begin with Web_.
                mOutputFilePath = kescore::utility::FileUtils::UniqueFileName(
                    Path::GetFullDirectoryPart(mOutputFilePath), Path::GetFilePart(mOutputFilePath) + u"_",
                    Path::GetExtensionPart(mOutputFilePath));
            } catch (const std::exception&) {
                // The path stays as it was; the user sees it and may pick another.
            }
        }
    }
    if (mEncoder) mEncoder->SetOutputFilePath(mOutputFilePath);
    Broadcast(OutputFileNameChanged());
}

// Passes no base name, so the one that preset names are appended to survives.
void Transcoder::SetOutputFilePath(std::u16string inPath, bool inMakeUnique)
{
    SetOutputFileName(std::move(inPath), {}, inMakeUnique);
}

void Transcoder::FixOutputFileExtension(std::u16string& ioPath) const
{
    namespace Path = Tov::PathUtils;
    const auto extension = Encoder().GetFileExtension();
    const std::u16string wanted = Path::kExtension + extension;
    const auto current = Path::GetExtensionPart(ioPath);
    // A difference in case alone is left, so a file ending in .MP4 is not renamed to .mp4.
    if (kescore::EqualsIgnoringASCIICase(current, wanted)) return;
    if (mUseFullOutputPath) {
        ioPath = Path::MakeFullPath(Path::GetFullDirectoryPart(ioPath), Path::GetFilePart(ioPath), extension);
    } else {
        // A bare name is cut and extended in place. If it has no extension, nothing is cut and the
        // wanted one is added.
        ioPath.resize(ioPath.size() - current.size());
        ioPath += wanted;
    }
}

// Builds the name from the base name each time and not from the present path, so names of earlier
// presets do not pile up. Does nothing without a base name.
void Transcoder::AppendPresetNameToOutputName(const Preset& inPreset)
{
    if (mBaseOutputName.empty()) return;
    auto name =
        foundation::AppUtils::AppendPresetNameUtils::AppendPresetNameIfNecessary(mBaseOutputName, inPreset.GetName());
    if (name.empty()) return;
    if (mEncoder) name += Tov::PathUtils::kExtension + mEncoder->GetFileExtension();
    // An unchanged name is not set again, which spares listeners a needless broadcast.
    if (!kescore::EqualsIgnoringASCIICase(name, mOutputFilePath)) SetOutputFilePath(name, false);
}

// Sends the present path through SetOutputFileName again, mainly for the extension after a change
// of format. It does not itself ask for a unique name.
void Transcoder::RefreshOutputFileName()
{
    if (!mOutputFilePath.empty()) SetOutputFileName(mOutputFilePath, mBaseOutputName, false);
}

} // namespace Orvo
