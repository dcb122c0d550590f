/*
 * Carries settings between the encoder and presets in both directions. Saving copies the current
 * state into a preset; applying first makes the checks that can refuse it, then replaces the
 * parameters, then the remaining settings, and at last takes the source values again. Importing a
 * preset document goes through the same path, while a file with a legacy extension is left to the
 * format.
 */
#include "GenericEncoder.h"

#include "PresetData.h"

#include "Tov/PathUtils.h"
#include "Vantry/PresetManager.h"
#include "Vantry/Results.h"
#include "kescore/String.h"

namespace Vantry::detail {

Tov::Result GenericEncoder::CreatePreset(Tov::InterfaceRef<IPreset>& outPreset)
{
    PresetData data;
    data.mClassID = mModule->GetClassID();
    data.mFileType = mModule->GetFileType();
    data.mID = Tov::Guid::CreateUnique();
    data.mExportVideo = mExportVideo;
    data.mExportAudio = mExportAudio;
    data.mMuxOption = mMuxOption;
    data.mUsePreviews = mUsePreviews;
    data.mRenderAlphaOnly = mRenderAlphaOnly;
    data.mUseMaximumRenderQuality = mUseMaximumRenderQuality;
    data.mTimeInterpolation = mTimeInterpolation;
    data.mCropEnabled = mStandardFilter->GetCropEnabled();
    data.mScalingMode = mStandardFilter->GetScalingMode();
    data.mCrop = mStandardFilter->GetMargins();
    data.mSelectedTarget = mSelectedTarget;
    data.mSaveEffects = mTraits.mSaveEffectsDefault;
    // Cloned, so later edits in the encoder do not alter the preset.
    data.mTargets = Pell::CloneParamList(mParams);
    data.mEffects = Pell::CloneParamList(mEffects);
    outPreset = MakePreset(std::move(data));
    return Tov::kResult_OK;
}

// With inChecked the preset must have this module's class and file type; without it, a foreign
// preset is fitted to this format's template.
Tov::Result GenericEncoder::ApplyPreset(const Tov::InterfaceRef<IPreset>& inPreset, bool inChecked,
                                        std::u16string* outMessage)
{
    const PresetData* data = DataOf(inPreset);
    if (!data) return kResult_Vantry_PresetInvalid;
    const bool sameFormat = data->mClassID == mModule->GetClassID() && data->mFileType == mModule->GetFileType();
    if (inChecked && !sameFormat) return kResult_Vantry_PresetWrongFormat;

    // A preset saved without publish settings keeps the current ones.
    auto stored = Pell::CloneParamList(data->mTargets);
    // The preset's own publish group counts only if it was saved with that flag and is really
    // there. Otherwise the current group, if any, is copied into the clone, and the preset itself
    // stays untouched.
    if (!data->mSavePublish || !stored->FindParam(kPublishMultiGroup))
        if (const auto publish = mParams->FindParam(kPublishMultiGroup)) {
            stored->RemoveParam(kPublishMultiGroup);
            publish->Duplicate(stored);
        }
    if (stored->GetCount() > 0) {
        const auto format = MakeTemplate();
        // A damaged or hostile preset may hold thousands of streams: it is refused before anything changes.
        if (const auto refused = CheckStoredAudioStreams(stored, format, outMessage); Tov::Failed(refused))
            return refused;
        ReplaceParams(BuildFromTemplate(stored, format));
    }
    if (data->mEffects && data->mSaveEffects) {
        // Starts from fresh effects, so one the preset does not mention returns to its default; a
        // stored group unknown here is passed over.
        auto effects = CreateEffectsList();
        for (const auto& group : data->mEffects->GetParams())
            if (const auto match = effects->FindParam(group->GetIdentifier())) ApplyStoredValues(group, match);
        mEffects = effects;
    }
    // Goes through the setters, so a preset cannot switch on what the module lacks.
    SetExportVideo(data->mExportVideo, false);
    SetExportAudio(data->mExportAudio, false);
    mMuxOption = data->mMuxOption;
    mUsePreviews = data->mUsePreviews;
    mRenderAlphaOnly = data->mRenderAlphaOnly;
    mUseMaximumRenderQuality = data->mUseMaximumRenderQuality;
    mTimeInterpolation = data->mTimeInterpolation;
    mStandardFilter->SetCropEnabled(data->mCropEnabled);
    mStandardFilter->SetScalingMode(data->mScalingMode);
    mStandardFilter->SetCropRect(data->mCrop.left, data->mCrop.top, data->mCrop.right, data->mCrop.bottom);
    // Checked against the list as it is after the replacement: a stored index of 3 with 2 members
    // becomes 0.
    mSelectedTarget = data->mSelectedTarget < mParams->GetCount() ? data->mSelectedTarget : 0;
    mPendingRecords.clear();
    // Comes after the stored values, so matched parameters take the source's values over those in
    // the preset.
    OnSequenceChanged();
    if (outMessage) outMessage->clear();
    return Tov::kResult_OK;
}

Tov::Result GenericEncoder::ImportPresetFile(const std::u16string& inPath, ImportedPresetRecord& outRecord)
{
    const auto extension = Tov::PathUtils::GetExtensionPart(inPath);
    // Drops the leading dot, so ".abc" is compared as "abc"; an empty extension is not cut, as
    // substr(1) would throw on it.
    const std::u16string bare = extension.empty() ? std::u16string() : extension.substr(1);
    for (const auto& legacy : mTraits.mLegacyPresetExtensions)
        if (kescore::EqualsIgnoringASCIICase(bare, legacy))
            return mFormat->ImportLegacyPreset(*this, inPath, outRecord);
    // A preset document of this format is taken as it is.
    Tov::InterfaceRef<IPreset> preset;
    const auto result = FileBasedPresetHandler::ReadPresetFromFile(inPath, preset);
    if (Tov::Failed(result)) return result;
    const auto applied = ApplyPreset(preset, true, nullptr);
    if (Tov::Failed(applied)) return applied;
    outRecord.mFormatName = mModule->GetName();
    outRecord.mName = preset->GetName(false);
    outRecord.mDescription = preset->GetDescription(false);
    // Read back from the encoder and not from the preset, so the record shows the switches after
    // the module's limits.
    outRecord.mExportVideo = mExportVideo;
    outRecord.mExportAudio = mExportAudio;
    return Tov::kResult_OK;
}

} // namespace Vantry::detail
