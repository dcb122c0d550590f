/*
 * Keeps one export's settings and turns edits into parameter changes, asking the format
 * description for what differs between formats. An edit comes in through ParamChanged,
 * ParamButtonPressed or SetParamMatchingSource; the format's answer becomes records in
 * mPendingRecords, which GetChangedParams hands over once. Matching copies values of the source
 * into parameters and is repeated when the sequence changes. The list in mParams stays the same
 * object for the encoder's whole life, so only its members are exchanged.
 */
#include "GenericEncoder.h"

#include "ParamChangeRecords.h"
#include "PresetData.h"

#include "Tov/PathUtils.h"
#include "kescore/Error.h"

namespace Vantry::detail {

GenericEncoder::GenericEncoder(Tov::InterfaceRef<Pell::IExporterModule> inModule,
                               Tov::InterfaceRef<IExportFormat> inFormat, Tov::InterfaceRef<Brn::ISequence> inSequence,
                               Tov::UnknownRef inSource, Tov::InterfaceRef<Corv::IExporterParamList> inParams)
    : mModule(std::move(inModule)), mFormat(std::move(inFormat)), mTraits(mFormat->GetTraits()),
      mSequence(std::move(inSequence)), mSource(std::move(inSource)),
      mStation(Tov::StationRegistry::RegisterUniqueStation()), mParams(std::move(inParams)),
      mEffects(CreateEffectsList()), mSecondGroups(Corv::CreateExporterParamList()),
      mStandardFilter(Tov::MakeRef<StandardFilterSettings>()), mCuePoints(CreateCuePointStore()),
      mExportAudio(mModule->HasAudio()), mExportVideo(mModule->HasVideo()), mMuxOption(mTraits.mMuxOption),
      mXMPOptions(mTraits.mDefaultXMPExportOptions)
{
    if (!mParams) mParams = Corv::CreateExporterParamList();
    // A list that is given but empty is filled in place, so the caller's list and the encoder's
    // remain one object.
    if (mParams->GetCount() == 0) ReplaceParams(MakeTemplate());
    mCuePoints->SetSequence(mSequence);
    // The range starts as the whole sequence, from zero to its duration; without a sequence both
    // ends stay zero.
    if (mSequence) mOut = mSequence->GetDuration();
}

GenericEncoder::~GenericEncoder()
{
    Tov::StationRegistry::DisposeStation(mStation);
}

// At least one member is required of the format's defaults, since the code falls back to target 0.
Tov::InterfaceRef<Corv::IExporterParamList> GenericEncoder::MakeTemplate()
{
    auto params = mFormat->CreateDefaultParams();
    kescore::Require(params && params->GetCount() > 0, "a format has at least one target");
    return params;
}

// Exchanges the members and leaves the list object alone, so holders of mParams see the new
// content. A selection past the end returns to 0: with index 2 selected and one member left, 2 >=
// 1 gives 0.
void GenericEncoder::ReplaceParams(const Tov::InterfaceRef<Corv::IExporterParamList>& inParams)
{
    for (const auto& param : mParams->GetParams())
        mParams->RemoveParam(param->GetIdentifier());
    for (const auto& param : inParams->GetParams())
        mParams->AddParam(param);
    if (mSelectedTarget >= mParams->GetCount()) mSelectedTarget = 0;
}

// A foreign list gives identifiers, values and states; the structure comes from the format's
// template, and members that fit no pattern are dropped. Null is refused before anything changes.
Tov::Result GenericEncoder::ApplyParamContainer(const Tov::InterfaceRef<Corv::IExporterParamList>& inParams)
{
    if (!inParams) return Tov::kResult_Failed;
    // Handed its own list (after targets were added or removed), it keeps the members: they already are the
    // settings, and whoever holds one of them must go on editing the target, not a copy the encoder no longer has.
    if (inParams != mParams)
        ReplaceParams(BuildFromTemplate(inParams, MakeTemplate()));
    else if (mSelectedTarget >= mParams->GetCount())
        mSelectedTarget = 0;
    mFormat->RefreshMatchedParams(*this);
    return Tov::kResult_OK;
}

Tov::InterfaceRef<Corv::IExporterParam> GenericEncoder::FindParam(const std::u16string& inParamID)
{
    return FindTargetParam(*this, inParamID);
}

void GenericEncoder::Remember(const ParamChangeAnswer& inAnswer)
{
    for (auto& record : MakeRecords(inAnswer.mChanges))
        mPendingRecords.push_back(std::move(record));
}

// The flags are only ever raised, so the caller sets them to false beforehand; either pointer may
// be null. Records of an earlier change are dropped even when the name is unknown.
Tov::Result GenericEncoder::ParamChanged(const std::u16string& inContainerID, const std::u16string& inParamID,
                                         bool* outRefresh, bool* outFullUpdate)
{
    mPendingRecords.clear();
    const auto param = FindParam(inParamID);
    // Names of settings that are not parameters (crop, start time code ...) need no answer of the format.
    if (!param) return Tov::kResult_OK;
    ParamChangeAnswer answer;
    mFormat->OnParamChanged(*this, inContainerID, param, answer);
    Remember(answer);
    if (outRefresh && !mPendingRecords.empty()) *outRefresh = true;
    if (outFullUpdate && answer.mFullUpdate) *outFullUpdate = true;
    return Tov::kResult_OK;
}

// Moves the records out: a second call without a change in between returns an empty list.
void GenericEncoder::GetChangedParams(const std::u16string&, ParamChangeRecords& outRecords)
{
    outRecords = std::move(mPendingRecords);
    mPendingRecords.clear();
}

// Unlike in ParamChanged, an unknown name is a failure here. There is no refresh flag, so new
// records are found only through GetChangedParams.
Tov::Result GenericEncoder::ParamButtonPressed(const std::u16string& inContainerID, const std::u16string& inParamID,
                                               bool* outFullUpdate)
{
    mPendingRecords.clear();
    const auto param = FindParam(inParamID);
    if (!param) return Tov::kResult_Failed;
    ParamChangeAnswer answer;
    mFormat->OnButtonPressed(*this, inContainerID, param, answer);
    Remember(answer);
    if (outFullUpdate && answer.mFullUpdate) *outFullUpdate = true;
    return Tov::kResult_OK;
}

// A request for audio from a module without it is stored as false, so mExportAudio never exceeds
// what the module offers.
void GenericEncoder::SetExportAudio(bool inExport, bool)
{
    mExportAudio = inExport && mModule->HasAudio();
}

void GenericEncoder::SetExportVideo(bool inExport, bool)
{
    mExportVideo = inExport && mModule->HasVideo();
}

bool GenericEncoder::SetExportRange(kesmediatypes::TickTime inIn, kesmediatypes::TickTime inOut)
{
    mIn = inIn;
    mOut = inOut;
    // None of the effects depends on the range, so no parameter changes with it.
    return false;
}

void GenericEncoder::GetExportRange(kesmediatypes::TickTime& outIn, kesmediatypes::TickTime& outOut)
{
    outIn = mIn;
    outOut = mOut;
}

// Takes the first answer that fits: the frame rate of the selected target's output, milliseconds
// when only audio is exported, the sequence's own display, then a fixed default. A rate of zero
// counts as no video.
kesmediatypes::TimeDisplay GenericEncoder::GetTimeDisplay()
{
    using namespace kesmediatypes;
    OutputVideoInfo video;
    if (GetOutputVideoInfo(mSelectedTarget, video) && video.mFrameRate > 0)
        return GetTimeDisplayForFrameRate(video.mFrameRate, true, mDropFrame, kTimeDisplay_2997NonDropTimecode);
    if (!mExportVideo && mExportAudio) return kTimeDisplay_Milliseconds;
    return mSequence ? mSequence->GetTimeDisplay() : kTimeDisplay_2997NonDropTimecode;
}

bool GenericEncoder::HasMatchableSource()
{
    return mSequence && mSequence->HasVideo();
}

bool GenericEncoder::CanParamMatchSource(const std::u16string& inParamID)
{
    // The format knows its few source values by name; asking it first spares most rows the search of the tree.
    Corv::ParamData value;
    return mTraits.mMatchSourceSupported && mFormat->GetSourceValue(*this, inParamID, value) && FindParam(inParamID);
}

bool GenericEncoder::IsParamMatchSourceFixed(const std::u16string& inParamID)
{
    const auto& fixed = mTraits.mMatchSourceFixedParams;
    return std::find(fixed.begin(), fixed.end(), inParamID) != fixed.end();
}

// A parameter matches because it was entered in mMatching, because it is fixed, or because the
// format forces matching; in each case the source must have a value for it.
bool GenericEncoder::IsParamMatchingSource(const std::u16string& inParamID)
{
    if (!CanParamMatchSource(inParamID)) return false;
    return mMatching.contains(inParamID) || IsParamMatchSourceFixed(inParamID) || mTraits.mMatchSourceForced;
}

bool GenericEncoder::TakeSourceValue(const std::u16string& inParamID)
{
    Corv::ParamData source;
    const auto param = FindParam(inParamID);
    if (!param || !mFormat->GetSourceValue(*this, inParamID, source)) return false;
    // The value is read before and after the edit and compared, so an edit that ends up with the
    // old value reports no change.
    Corv::AnyParamValue before;
    param->GetValue(before);
    const auto editor = param.Query<Corv::IExporterParamEditor>();
    if (!editor || !editor->SetValue(Corv::AnyParamValue(source))) return false;
    Corv::AnyParamValue after;
    param->GetValue(after);
    return !(before == after);
}

// Returns true when anything changed. Turning matching on for a parameter that already equals the
// source is still a change, because the mark is new; repeating the call with the same source value
// then returns false. Turning it off removes the mark and leaves the value alone.
bool GenericEncoder::SetParamMatchingSource(const std::u16string& inParamID, bool inMatch)
{
    if (!CanParamMatchSource(inParamID) || IsParamMatchSourceFixed(inParamID) || mTraits.mMatchSourceForced)
        return false;
    mPendingRecords.clear();
    if (!inMatch) return mMatching.erase(inParamID) > 0;
    const bool wasMatching = !mMatching.insert(inParamID).second;
    const bool valueChanged = TakeSourceValue(inParamID);
    if (valueChanged) {
        const auto param = FindParam(inParamID);
        ParamChangeAnswer answer;
        // The answer starts with the parameter itself, so it is recorded even when the format adds
        // nothing.
        answer.mChanges.push_back({param, false, {}});
        mFormat->OnParamChanged(*this, inParamID, param, answer);
        Remember(answer);
    }
    return valueChanged || !wasMatching;
}

void GenericEncoder::OnSequenceChanged()
{
    std::set<std::u16string> matching = mMatching;
    for (const auto& fixed : mTraits.mMatchSourceFixedParams)
        matching.insert(fixed);
    for (const auto& param : matching)
        TakeSourceValue(param);
    // Comes after the single values, so the format works from the new ones.
    mFormat->RefreshMatchedParams(*this);
}

void GenericEncoder::SelectTarget(std::uint32_t inIndex)
{
    if (inIndex >= mParams->GetCount()) return;
    mSelectedTarget = inIndex;
    mFormat->RefreshMatchedParams(*this);
}

// Asks the format once and keeps the list; null becomes an empty list, so the format is not asked
// again and callers get a list either way.
void GenericEncoder::GetSystemTargetList(Tov::InterfaceRef<Corv::IExporterParamList>& outTargets)
{
    if (!mSystemTargets) mSystemTargets = mFormat->CreateSystemTargets();
    if (!mSystemTargets) mSystemTargets = Corv::CreateExporterParamList();
    outTargets = mSystemTargets;
}

std::u16string GenericEncoder::GetLegacyPresetFormatExtension(std::uint32_t inIndex)
{
    const auto& extensions = mTraits.mLegacyPresetExtensions;
    return inIndex < extensions.size() ? extensions[inIndex] : std::u16string();
}

Tov::InterfaceRef<IPreviewRenderer> GenericEncoder::GetSourceRenderer()
{
    return mSequence ? mFormat->CreatePreviewRenderer(*this, false) : Tov::InterfaceRef<IPreviewRenderer>();
}

Tov::InterfaceRef<IPreviewRenderer> GenericEncoder::GetOutputRenderer()
{
    return mSequence && IsPreviewSupported() ? mFormat->CreatePreviewRenderer(*this, true)
                                             : Tov::InterfaceRef<IPreviewRenderer>();
}

} // namespace Vantry::detail
