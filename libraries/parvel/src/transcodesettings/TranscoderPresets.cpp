/*
 * Loads the preset lists, finds presets in them and applies the chosen one to the encoder. A
 * host's choice goes through LoadPreset and ResolvePreset to ApplyPreset, which updates
 * mCurrentPreset, mPresetParams, the fields mirrored from the encoder and the output name. A later
 * change of settings goes through OnSettingsChanged, which turns the current preset into Custom
 * and remembers its origin in mBasePreset. Matching the sequence runs on the same path, with the
 * earlier preset kept aside for the way back.
 */
#include "Transcoder.h"

#include "Messages.h"
#include "parvel/ParvelCallbacks.h"

#include "kescore/Error.h"
#include "kescore/String.h"

#include <algorithm>

namespace Orvo {

namespace {

constexpr char kCustomPresetName[] = "$$$/OrvoParvel/CustomPresetName=Custom";

// Returns the first entry with the name, or null. The pointer leads into the list and goes stale
// when the list is reloaded, so callers copy the entry at once.
const Preset* FindByName(const std::vector<Preset>& inList, const std::u16string& inName)
{
    const auto found =
        std::ranges::find_if(inList, [&](const Preset& inPreset) { return inPreset.GetName() == inName; });
    return found == inList.end() ? nullptr : &*found;
}

// Finds an entry by the preset's ID, so a different object with the same ID still matches.
// inPreset must not be null; the pointer lives as long as in FindByName.
const Preset* FindByID(const std::vector<Preset>& inList, const Preset::PlatformPreset& inPreset)
{
    const auto id = inPreset->GetID();
    const auto found =
        std::ranges::find_if(inList, [&](const Preset& inEntry) { return inEntry.GetIPreset()->GetID() == id; });
    return found == inList.end() ? nullptr : &*found;
}

} // namespace

// Rebuilds outList from the presets that the host allows. Each entry keeps its position in
// inPresets as its index: if the second of four is refused, the indexes are 0, 2 and 3.
void Transcoder::FilterListedPresets(const std::vector<PresetRef>& inPresets, std::vector<Preset>& outList,
                                     bool inSystem) const
{
    outList.clear();
    for (std::size_t i = 0; i < inPresets.size(); ++i) {
        const auto& entry = inPresets[i];
        const auto name = entry->GetName(true);
        if (mCallbacks->AllowListNextPreset(std::uint32_t(i), inSystem, name))
            outList.emplace_back(std::int32_t(i), inSystem ? kPresetType_System : kPresetType_User, entry);
    }
}

void Transcoder::LoadUserPresets()
{
    FilterListedPresets(mPresetManager->EnumerateUserPresets(true), mUserPresets, false);
}

void Transcoder::LoadSystemPresets()
{
    FilterListedPresets(mPresetManager->GetSystemPresets(), mSystemPresets, true);
}

void Transcoder::LoadCustomPreset()
{
    if (auto custom = mPresetManager->GetCustomPreset()) {
        // Read first, because the next line moves the reference away.
        auto name = custom->GetName(true);
        mCustomPreset = Preset(-1, kPresetType_Custom, std::move(custom), std::move(name));
    }
}

// Builds a separate list and asks the host's filter again; mUserPresets stays as it is.
std::vector<Preset> Transcoder::GetUserPresets() const
{
    std::vector<Preset> presets;
    FilterListedPresets(mPresetManager->GetUserPresets(), presets, false);
    return presets;
}

// Leaves the outputs untouched when there is no current preset.
std::uint32_t Transcoder::GetCurrentPresetInfo(std::uint32_t& outIndex, PresetType& outType, PresetRef& outPreset) const
{
    if (mCurrentPreset.IsNone()) return std::uint32_t(kResult_NoCurrentPreset);
    // An unlisted preset has index -1, which arrives here as 4294967295.
    outIndex = std::uint32_t(mCurrentPreset.GetIndex());
    outType = mCurrentPreset.GetType();
    outPreset = mCurrentPreset.GetIPreset();
    return 0;
}

// Without a manager this gives a Custom preset that holds a null reference.
Preset Transcoder::GetCustomPreset() const
{
    return Preset(-1, kPresetType_Custom, mPresetManager ? mPresetManager->GetCustomPreset() : nullptr);
}

bool Transcoder::IsPresetKnown(const char16_t* inPresetName, bool inSystem) const
{
    // Must come before the lookup, which builds a string from the pointer.
    kescore::Require(inPresetName != nullptr, "inPresetName!=NULL");
    return FindByName(inSystem ? mSystemPresets : mUserPresets, inPresetName) != nullptr;
}

// Reloads all lists and, only if no preset is current, chooses one: a system preset, else the
// first user preset, else the encoder's settings as Custom. The choice is not applied to the
// encoder here; callers do that through ApplyPreset. A current preset stays even if it is no
// longer listed.
std::uint32_t Transcoder::RefreshPresetLists(bool inBroadcast)
{
    LoadCustomPreset();
    LoadUserPresets();
    LoadSystemPresets();
    if (mCurrentPreset.IsNone()) {
        if (!mSystemPresets.empty()) {
            std::size_t chosen = 0;
            if (Vantry::AllowSmartSelection(mExporterModule)) {
                std::vector<PresetRef> presets;
                // Keeps the order of mSystemPresets, so the recommended position can be used as an
                // index into it.
                for (const auto& preset : mSystemPresets)
                    presets.push_back(preset.GetIPreset());
                // A negative index means there is no source yet, and the recommendation is asked
                // for without a sequence.
                const auto sequence = mCurrentSource >= 0 ? mSources[std::size_t(mCurrentSource)].sequence : nullptr;
                chosen = Vantry::GetRecommendedPreset(sequence, presets, mExporterModule);
                // An answer outside the list falls back to its first entry.
                if (chosen >= mSystemPresets.size()) chosen = 0;
            }
            mCurrentPreset = mRecommendedPreset = mSystemPresets[chosen];
        } else if (!mUserPresets.empty()) {
            mCurrentPreset = mUserPresets.front();
        } else {
            // With nothing listed, the encoder's own settings become the Custom preset. The
            // manager gets them too, so later lookups of Custom find the same object.
            PresetRef settings;
            Encoder().CreatePreset(settings);
            settings->SetName(kescore::Localize(kCustomPresetName));
            mCustomPreset = Preset(-1, kPresetType_Custom, settings);
            mCurrentPreset = mCustomPreset;
            mPresetParams = settings;
            mPresetManager->SetCustomPreset(settings);
        }
    }
    if (inBroadcast) Broadcast(PresetListChanged());
    return 0;
}

// Gives the none preset when nothing fits. For Custom the name is ignored, since the manager holds
// a single one.
Preset Transcoder::FindPreset(PresetType inType, const std::u16string& inName) const
{
    switch (inType) {
    case kPresetType_System:
    case kPresetType_User: {
        const auto* found = FindByName(inType == kPresetType_System ? mSystemPresets : mUserPresets, inName);
        return found ? *found : Preset::None();
    }
    case kPresetType_Custom: {
        auto custom = mPresetManager->GetCustomPreset();
        if (!custom) return Preset::None();
        // A copy, so that setting the preset below leaves the shared constant alone.
        Preset result = Preset::CustomConstant();
        result.SetIPreset(std::move(custom));
        return result;
    }
    default: return Preset::None();
    }
}

// Turns what the host passes, a type and a preset, into an entry of the model. System and user
// presets must be listed; Custom ones are taken as they come.
Preset Transcoder::ResolvePreset(PresetType inType, const PresetRef& inPreset)
{
    switch (inType) {
    case kPresetType_System:
    case kPresetType_User:
        if (const auto* found = FindByID(inType == kPresetType_System ? mSystemPresets : mUserPresets, inPreset))
            return *found;
        return Preset::None();
    case kPresetType_Custom: {
        // Stored in the member too, because ApplyPreset copies mCustomPreset into the shared
        // constant.
        mCustomPreset.SetIPreset(inPreset);
        Preset custom = Preset::CustomConstant();
        custom.SetIPreset(inPreset);
        return custom;
    }
    // An unlisted preset, which is how SetMatchSequence hands over the one of the sequence.
    case kPresetType_None: return Preset(-1, kPresetType_None, inPreset);
    default: return Preset::None();
    }
}

// Applies a preset chosen by the host. Before there is an encoder it is only remembered, and that
// counts as success.
std::int32_t Transcoder::LoadPreset(PresetType inType, PresetRef inPreset)
{
    mRestoreLastPreset = false;
    // The first source selects the format again and makes a new encoder: the preset the host chose before it is
    // the one that encoder takes.
    if (mCurrentSource < 0) {
        mHostPresetType = inType;
        mHostPreset = inPreset;
    }
    if (!mEncoder) return 0;
    const Preset toApply = ResolvePreset(inType, inPreset);
    // An unlisted system or user preset is no error: the current one stays and the result is 0.
    if (toApply.IsNone()) return 0;
    return ApplyPreset(toApply, true, true);
}

// Gives a preset to the encoder and brings the model in step. The preset becomes current only on a
// result of 0. Any other result that is not a failure still has the encoder's state read back, but
// leaves mCurrentPreset alone. inForce is needed to apply the current preset again.
std::int32_t Transcoder::ApplyPreset(const Preset& inPreset, bool inReselectTarget, bool inForce,
                                     std::u16string* outMessage)
{
    if (inPreset == mCurrentPreset && !inForce) return 0;
    // A copy: the argument may be one of the fields that change below.
    const Preset preset = inPreset;
    // On leaving Custom the manager takes its settings, so they can be chosen again later.
    if (mCurrentPreset.GetType() == kPresetType_Custom && preset.GetType() != kPresetType_Custom)
        mPresetManager->SetCustomPreset(mCurrentPreset.GetIPreset());

    // A clone, because OnSettingsChanged renames mPresetParams and the listed preset must keep its
    // own name.
    mPresetParams = preset.GetIPreset()->Clone(false);
    std::int32_t result = 0;
    if (preset.GetType() == kPresetType_Custom) {
        // FindPreset and ResolvePreset start from this shared constant, so it has to follow the
        // member. outMessage is not filled on this branch.
        Preset::CustomConstant() = mCustomPreset;
        result = Encoder().ApplyPreset(mPresetParams, false, nullptr);
    } else {
        result = Encoder().ApplyPreset(mPresetParams, true, outMessage);
    }
    if (Tov::Failed(result)) return result;

    if (result == 0) {
        mCurrentPreset = preset;
        mSelectedTarget = 0;
        mCallbacks->OnCreateNewWriter();
        Broadcast(DiskSpaceRequirementChanged());
    }
    ReadEncoderState();
    KeepTargetSelectionInStep();
    if (inReselectTarget) SelectTarget(mSelectedTarget);
    // Only acts when a base output name is set. The refresh after it gives any path already set
    // the extension of the encoder's format.
    AppendPresetNameToOutputName(mCurrentPreset);
    RefreshOutputFileName();
    return result;
}

// Copies in one direction, from the encoder to the model, so what the model reports after an apply
// is what the encoder really holds.
void Transcoder::ReadEncoderState()
{
    RefreshMatchSourceSupport();
    SetExportAudio(Encoder().GetExportAudio());
    SetExportVideo(Encoder().GetExportVideo());
    SetMuxOption(Encoder().GetMuxOption());
    mUsePreviews = Encoder().GetUsePreviews();
    mUseMaximumRenderQuality = Encoder().GetUseMaximumRenderQuality();
    mTimeInterpolation = Encoder().GetTimeInterpolation();
    mRenderAlphaOnly = Encoder().GetRenderAlphaOnly();
    mFilterGroupList = Encoder().GetFilterGroupList();
    mSecondGroupList = Encoder().GetSecondGroupList();
}

// Runs after a setting was changed by hand. The first change turns the current preset into Custom;
// each one then takes a new snapshot of the encoder's settings. Does nothing in the mode without
// presets.
void Transcoder::OnSettingsChanged()
{
    if (mModeFlags & kDialogMode_NoPresets) return;
    if (mCurrentPreset.GetType() != kPresetType_Custom) {
        // Recorded on the first change only. After two edits to a preset called HD the base is
        // still HD, and SavePresetAs builds its proposal on it.
        mBasePreset = mCurrentPreset;
        // A model bound to the host's exporter has applied no preset before its first source: the Custom
        // settings then start from the encoder's own.
        if (!mPresetParams) Encoder().CreatePreset(mPresetParams);
        const auto name = kescore::Localize(kCustomPresetName);
        mCustomPreset = Preset(-1, kPresetType_Custom, mPresetParams, name);
        mPresetParams->SetName(name);
        mPresetParams->SetDescription(name);
        mCurrentPreset = mCustomPreset;
    }
    const auto current = mCurrentPreset.GetIPreset();
    PresetRef settings;
    // A new snapshot that includes the change. It carries no name or texts of its own, so they are
    // brought over from the preset it replaces.
    Encoder().CreatePreset(settings);
    settings->SetName(current->GetName(true));
    settings->SetDescription(current->GetDescription(true));
    settings->SetComments(current->GetComments());
    // Both members now share one object, so a later edit through either, such as new comments,
    // shows in both.
    mCurrentPreset.SetIPreset(settings);
    mCustomPreset.SetIPreset(settings);

    AppendPresetNameToOutputName(mCustomPreset);
    Broadcast(SelectNewPreset(mCustomPreset));
    RefreshOutputFileName();
    RefreshMatchSourceSupport();
}

// Turns the preset into Custom first, so the comments land there and not in the listed preset. In
// the mode without presets they go to the current preset itself.
void Transcoder::SetPresetComments(const std::u16string& inComments)
{
    OnSettingsChanged();
    mCurrentPreset.GetIPreset()->SetComments(inComments);
}

// Only stores the preset; it takes effect when SetMatchSequence is turned on.
std::uint32_t Transcoder::SetSequencePreset(PresetRef inPreset)
{
    mSequencePreset = Preset(0, kPresetType_User, std::move(inPreset));
    return 0;
}

std::uint32_t Transcoder::SetPresetNameText(std::u16string inText)
{
    mPresetNameText = std::move(inText);
    return 0;
}

// Takes effect at the next save, when SaveUnderName hands both to the preset.
void Transcoder::SetPresetSaveOptions(bool inEffects, bool inPublish)
{
    mSaveEffectsSettings = inEffects;
    mSavePublishSettings = inPublish;
}

// Switches to the format and preset of the sequence, or back to what was current before. Turning
// it on without a sequence preset is refused and leaves it off.
std::int32_t Transcoder::SetMatchSequence(bool inOn)
{
    const bool wasOn = mMatchSequence;
    mMatchSequence = inOn;
    // The file type alone does not decide: the exporter's class must agree as well.
    const auto sameFormat = [](const ExporterModuleRef& inModule, const Preset& inPreset) {
        return inModule->GetFileType() == inPreset.GetIPreset()->GetFileType() &&
               inModule->GetClassID() == inPreset.GetIPreset()->GetClassID();
    };
    if (inOn) {
        if (mSequencePreset.IsNone()) {
            mMatchSequence = false;
            return kResult_PresetRefused;
        }
        std::vector<ExporterModuleRef> modules;
        mEncoderFactory->GetExporterModules(modules);
        for (const auto& module : modules) {
            if (!sameFormat(module, mSequencePreset)) continue;
            // Asked again while on, the current preset is the sequence's own: the one from before stays.
            if (!wasOn) {
                mBasePreset = mCurrentPreset;
                mPresetBeforeMatchSequence = mCurrentPreset;
            }
            // Without a source the format is only chosen; the first source selects it with the preset.
            if (mCurrentSource < 0)
                mExporterModule = module;
            else
                SelectFormat(module);
            // Before the first source, LoadPreset also remembers this as the host's preset for the
            // encoder to come.
            return LoadPreset(kPresetType_None, mSequencePreset.GetIPreset());
        }
        return 0;
    }
    // Off while it was not on (the rollback of a refused on) has nothing to go back from.
    if (!wasOn) return 0;
    // Taken out of the member, so the stored preset is gone back to once.
    const Preset base = mPresetBeforeMatchSequence;
    mPresetBeforeMatchSequence = Preset::None();
    // There was no preset to return to, so the format is chosen afresh.
    if (base.IsNone()) {
        ChooseExporterModule(mExporterModule);
        SelectFormat(mExporterModule);
        return 0;
    }
    for (const auto& module : mExporterModules) {
        if (!sameFormat(module, base)) continue;
        SelectFormat(module);
        // The preset that is current after the format change, kept in case the old one can no
        // longer be applied. The result is then that of this second attempt.
        const Preset remembered = mCurrentPreset;
        const auto result = LoadPreset(base.GetType(), base.GetIPreset());
        return Tov::Failed(result) ? LoadPreset(remembered.GetType(), remembered.GetIPreset()) : result;
    }
    return 0;
}

} // namespace Orvo
