#pragma once

#include "Corv/ExporterParam.h"
#include "Vantry/Preset.h"
#include "Vantry/StandardFilterSettings.h"

#include <string>

namespace Vantry::detail {

/// Everything a preset holds. Parameter trees are copies that carry values, not the format's definitions: they are
/// applied onto the format's own parameters by identifier.
struct PresetData {
    std::uint32_t mClassID = 0;
    std::uint32_t mFileType = 0;
    Tov::Guid mID;
    std::uint32_t mKind = kPresetKind_User;
    std::u16string mName;
    std::u16string mDescription;
    std::u16string mComments;
    std::u16string mFilePath;
    bool mSaveEffects = true;
    bool mSavePublish = true;

    bool mExportVideo = true;
    bool mExportAudio = true;
    bool mMuxOption = true;
    bool mUsePreviews = false;
    bool mRenderAlphaOnly = false;
    bool mUseMaximumRenderQuality = false;
    std::uint32_t mTimeInterpolation = 0;
    bool mCropEnabled = false;
    std::uint32_t mScalingMode = kScalingMode_ScaleToFit;
    CropMargins mCrop;
    std::uint32_t mSelectedTarget = 0;

    /// The root list: targets, and the publish multigroup when saved with it.
    Tov::InterfaceRef<Corv::IExporterParamList> mTargets;
    /// The effects list; empty when saved without effects.
    Tov::InterfaceRef<Corv::IExporterParamList> mEffects;

    bool mIngest = false;
    IngestSettings mIngestSettings;
};

/// The encoder host's preset.
class Preset final : public Tov::UnknownImpl<IPreset>
{
public:
    explicit Preset(PresetData inData) : mData(std::move(inData)) {}

    const PresetData& GetData() const { return mData; }
    PresetData& Data() { return mData; }

    Tov::InterfaceRef<IPreset> Clone(bool inNewID) override;
    Tov::Guid GetID() override { return mData.mID; }
    std::u16string GetName(bool inLocalized) override;
    void SetName(const std::u16string& inName) override { mData.mName = inName; }
    std::u16string GetDescription(bool inLocalized) override;
    void SetDescription(const std::u16string& inDescription) override { mData.mDescription = inDescription; }
    std::u16string GetComments() override { return mData.mComments; }
    void SetComments(const std::u16string& inComments) override { mData.mComments = inComments; }
    std::uint32_t GetClassID() override { return mData.mClassID; }
    std::uint32_t GetFileType() override { return mData.mFileType; }
    std::uint32_t GetKind() override { return mData.mKind; }
    std::u16string GetFilePath() override { return mData.mFilePath; }
    void SetFilePath(const std::u16string& inPath) override { mData.mFilePath = inPath; }
    void SetSaveOptions(bool inSaveEffects, bool inSavePublish) override
    {
        mData.mSaveEffects = inSaveEffects;
        mData.mSavePublish = inSavePublish;
    }
    void GetSaveOptions(bool& outSaveEffects, bool& outSavePublish) override
    {
        outSaveEffects = mData.mSaveEffects;
        outSavePublish = mData.mSavePublish;
    }
    bool GetCropEnabled() override { return mData.mCropEnabled; }
    std::uint32_t GetScalingMode() override { return mData.mScalingMode; }
    void GetCropRect(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight,
                     std::int32_t& outBottom) override;
    bool IsIngest() override { return mData.mIngest; }
    bool IsIngestPreset() override { return mData.mIngest; }
    void GetIngestSettings(IngestSettings& outSettings) override { outSettings = mData.mIngestSettings; }

private:
    PresetData mData;
};

/// The preset's data; null for a preset of another implementation.
PresetData* DataOf(const Tov::InterfaceRef<IPreset>& inPreset);
Tov::InterfaceRef<IPreset> MakePreset(PresetData inData);

/// The path in the folder for a file stem (already encoded) that no file has yet: the stem, then the stem with
/// " 1", " 2" ..., the stem shortened where the file name would be too long.
std::u16string FreePresetFilePath(const std::u16string& inFolder, const std::u16string& inStem);

/// The preset document; throws kescore::Error with the reason for a document that is not one.
std::string WritePresetDocument(const PresetData& inData);
PresetData ReadPresetDocument(std::string_view inBytes);

/// Takes the values of the stored parameters (by identifier, recursively) into the format's parameters.
void ApplyStoredValues(const Tov::InterfaceRef<Corv::IExporterParam>& inStored,
                       const Tov::InterfaceRef<Corv::IExporterParam>& inTarget);
/// A new root list of the format's structure with the stored values: a stored multigroup takes the format's
/// multigroup of the same identifier, and a target without one a copy of the format's first target.
Tov::InterfaceRef<Corv::IExporterParamList>
BuildFromTemplate(const Tov::InterfaceRef<Corv::IExporterParamList>& inStored,
                  const Tov::InterfaceRef<Corv::IExporterParamList>& inTemplate);

/// kResult_Vantry_PresetTooManyAudioStreams, with the numbers in outMessage, when a stored audio-streams value holds
/// more channels or streams than the format's own value takes; kResult_OK otherwise.
Tov::Result CheckStoredAudioStreams(const Tov::InterfaceRef<Corv::IExporterParamList>& inStored,
                                    const Tov::InterfaceRef<Corv::IExporterParamList>& inTemplate,
                                    std::u16string* outMessage);

/// Drops the Custom preset of a format whose module leaves the process.
void ForgetCustomPreset(std::uint32_t inClassID, std::uint32_t inFileType);

/// The encoder host's effects: the multigroup kFiltersParamsMultiGroup with its effect groups, all off.
Tov::InterfaceRef<Corv::IExporterParamList> CreateEffectsList();

} // namespace Vantry::detail
