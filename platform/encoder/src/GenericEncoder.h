/*
 * Holds the state of one export in the making and answers the IEncoder interface from it.
 * Abilities are asked of the module, format rules of the format description or the traits copied
 * from it, and the caller's choices are kept in plain members. Setters that only store are written
 * out in the class; the calls that work on parameters, matching and presets are defined elsewhere
 * and may also change the selection or the pending records. The parameter list is shared with
 * whoever gets it, so edits made outside are seen here.
 */
#pragma once

#include "StandardFilters.h"

#include "Vantry/ExportFormat.h"

#include <set>

namespace Vantry::detail {

/// The one encoder of every format: it keeps the settings and asks the module's format description what is the
/// format's own. Lives on the user-interface thread; the writer reads it there too, or takes copies.
class GenericEncoder final : public Tov::UnknownImpl<IEncoder>
{
public:
    /// inParams: the settings to edit in place (an exporter's), or empty for the format's defaults.
    GenericEncoder(Tov::InterfaceRef<Pell::IExporterModule> inModule, Tov::InterfaceRef<IExportFormat> inFormat,
                   Tov::InterfaceRef<Brn::ISequence> inSequence, Tov::UnknownRef inSource,
                   Tov::InterfaceRef<Corv::IExporterParamList> inParams);
    ~GenericEncoder() override;

    Tov::StationID GetStationID() override { return mStation; }
    Tov::InterfaceRef<Pell::IExporterModule> GetExporterModule() override { return mModule; }

    // Returns the live list and no copy: an edit of its members changes this encoder's settings at
    // once, and the object stays the same when its content is replaced.
    Tov::InterfaceRef<Corv::IExporterParamList> GetParamContainer() override { return mParams; }
    Tov::Result ApplyParamContainer(const Tov::InterfaceRef<Corv::IExporterParamList>& inParams) override;
    std::int32_t ValidateSettings(std::u16string& outText) override
    {
        return mFormat->ValidateSettings(*this, outText);
    }
    bool IsReady() override { return mFormat->IsReady(*this); }
    Tov::Result ParamChanged(const std::u16string& inContainerID, const std::u16string& inParamID, bool* outRefresh,
                             bool* outFullUpdate) override;
    // Holds the outcome of the last ParamChanged, ParamButtonPressed or SetParamMatchingSource;
    // fetching empties the store, and applying a preset drops what was not fetched.
    void GetChangedParams(const std::u16string& inContainerID, ParamChangeRecords& outRecords) override;
    Tov::Result ParamButtonPressed(const std::u16string& inContainerID, const std::u16string& inParamID,
                                   bool* outFullUpdate) override;
    // ApplyPreset puts a new list in place when the preset brings effects, so ask again afterwards
    // instead of keeping the old reference.
    Tov::InterfaceRef<Corv::IExporterParamList> GetFilterGroupList() override { return mEffects; }
    Tov::InterfaceRef<Corv::IExporterParamList> GetSecondGroupList() override { return mSecondGroups; }

    bool CanExportAudio() override { return mModule->HasAudio(); }
    bool CanExportVideo() override { return mModule->HasVideo(); }
    bool IsAudioExportFixed() override { return mTraits.mAudioExportFixed; }
    bool IsVideoExportFixed() override { return mTraits.mVideoExportFixed; }
    bool GetExportAudio() override { return mExportAudio; }
    bool GetExportVideo() override { return mExportVideo; }
    bool GetMuxOption() override { return mMuxOption; }
    void SetExportAudio(bool inExport, bool inUser) override;
    void SetExportVideo(bool inExport, bool inUser) override;
    void SetMuxOption(bool inMux) override { mMuxOption = inMux; }

    void SetUsePreviews(bool inUse) override { mUsePreviews = inUse; }
    bool GetUsePreviews() override { return mUsePreviews; }
    void SetRenderAlphaOnly(bool inAlphaOnly) override { mRenderAlphaOnly = inAlphaOnly; }
    bool GetRenderAlphaOnly() override { return mRenderAlphaOnly; }
    void SetUseMaximumRenderQuality(bool inMaximum) override { mUseMaximumRenderQuality = inMaximum; }
    bool GetUseMaximumRenderQuality() override { return mUseMaximumRenderQuality; }
    void SetTimeInterpolation(std::uint32_t inInterpolation) override { mTimeInterpolation = inInterpolation; }
    std::uint32_t GetTimeInterpolation() override { return mTimeInterpolation; }

    bool SetExportRange(kesmediatypes::TickTime inIn, kesmediatypes::TickTime inOut) override;
    void GetExportRange(kesmediatypes::TickTime& outIn, kesmediatypes::TickTime& outOut) override;
    void SetSourceStartTime(kesmediatypes::TickTime inTime) override { mSourceStartTime = inTime; }
    kesmediatypes::TickTime GetSourceStartTime() override { return mSourceStartTime; }
    void SetStartTimecode(kesmediatypes::TickTime inTime) override { mStartTimecode = inTime; }
    kesmediatypes::TickTime GetStartTimecode() override { return mStartTimecode; }
    void SetDropFrame(bool inDropFrame) override { mDropFrame = inDropFrame; }
    bool GetDropFrame() override { return mDropFrame; }
    kesmediatypes::TimeDisplay GetTimeDisplay() override;

    std::u16string GetFileExtension() override { return mModule->GetFileExtension(); }
    void SetOutputFilePath(const std::u16string& inPath) override { mOutputPath = inPath; }
    std::u16string GetOutputFilePath() override { return mOutputPath; }

    void SetXMPData(const Corv::BinaryData& inData) override { mXMP = inData; }
    Corv::BinaryData GetXMPData() override { return mXMP; }
    std::uint32_t GetXMPExportOptions() override { return mXMPOptions; }
    void SetXMPExportOptions(std::uint32_t inOptions) override { mXMPOptions = inOptions; }

    bool HasMatchableSource() override;
    bool IsMatchSourceForced() override { return mTraits.mMatchSourceForced; }
    // The trait alone is not enough: without video in the sequence this is false even for a format
    // that supports matching.
    bool IsMatchSourceSupported() override { return mTraits.mMatchSourceSupported && HasMatchableSource(); }
    bool CanParamMatchSource(const std::u16string& inParamID) override;
    bool IsParamMatchingSource(const std::u16string& inParamID) override;
    bool IsParamMatchSourceFixed(const std::u16string& inParamID) override;
    // Refused, with false, for a parameter that cannot match, is fixed or is forced; false is also
    // the answer when nothing changed.
    bool SetParamMatchingSource(const std::u16string& inParamID, bool inMatch) override;

    void SelectTarget(std::uint32_t inIndex) override;
    std::uint32_t GetSelectedTarget() override { return mSelectedTarget; }
    void SetMultiplexer(const Tov::UnknownRef& inMultiplexer) override { mMultiplexer = inMultiplexer; }
    Tov::UnknownRef GetMultiplexer() override { return mMultiplexer; }
    void GetSystemTargetList(Tov::InterfaceRef<Corv::IExporterParamList>& outTargets) override;

    Tov::Result CreatePreset(Tov::InterfaceRef<IPreset>& outPreset) override;
    Tov::Result ApplyPreset(const Tov::InterfaceRef<IPreset>& inPreset, bool inChecked,
                            std::u16string* outMessage) override;
    // A preset document is also applied to this encoder, not only read into the record.
    Tov::Result ImportPresetFile(const std::u16string& inPath, ImportedPresetRecord& outRecord) override;
    bool GetSaveEffectsDefault() override { return mTraits.mSaveEffectsDefault; }
    // Valid indexes for GetLegacyPresetFormatExtension run from 0 to this count less one; past
    // that it returns an empty string.
    std::uint32_t GetLegacyPresetFormatCount() override
    {
        return std::uint32_t(mTraits.mLegacyPresetExtensions.size());
    }
    std::u16string GetLegacyPresetFormatExtension(std::uint32_t inIndex) override;

    Tov::InterfaceRef<IPreviewRenderer> GetSourceRenderer() override;
    // Needs a sequence, a format with preview and a module with video; the source renderer needs
    // only the sequence.
    Tov::InterfaceRef<IPreviewRenderer> GetOutputRenderer() override;
    bool IsPreviewSupported() override { return mTraits.mPreviewSupported && mModule->HasVideo(); }
    bool GetOutputVideoInfo(std::uint32_t inStream, OutputVideoInfo& outInfo) override
    {
        return mFormat->GetOutputVideoInfo(*this, inStream, outInfo);
    }
    Tov::InterfaceRef<IStandardFilterSettings> GetStandardFilterSettings() override { return mStandardFilter; }

    Tov::InterfaceRef<ICuePointStore> GetCuePointStore() override { return mCuePoints; }
    bool QueryExportFlag() override { return mFormat->ExportsStillSequence(*this); }
    void OnSequenceChanged() override;
    void GetSummary(EncoderSummary& outSummary) override { mFormat->GetSummary(*this, outSummary); }
    Tov::UnknownRef GetEncoderObject() override { return Tov::UnknownRef(GetUnknown()); }
    Tov::InterfaceRef<Brn::ISequence> GetSequence() override { return mSequence; }
    Tov::UnknownRef GetSource() override { return mSource; }

private:
    Tov::InterfaceRef<Corv::IExporterParam> FindParam(const std::u16string& inParamID);
    /// Gives the parameter the source's value; true when its value changed.
    bool TakeSourceValue(const std::u16string& inParamID);
    // Adds to the pending records and does not clear them; each caller does that before asking the
    // format.
    void Remember(const ParamChangeAnswer& inAnswer);
    /// The root list's content becomes that of the other list.
    void ReplaceParams(const Tov::InterfaceRef<Corv::IExporterParamList>& inParams);
    Tov::InterfaceRef<Corv::IExporterParamList> MakeTemplate();

    // The module, the format and the traits are read by later initialisers, and C++ initialises in
    // order of declaration: moving one below its readers would have them read an unset object.
    Tov::InterfaceRef<Pell::IExporterModule> mModule;
    Tov::InterfaceRef<IExportFormat> mFormat;
    // A copy taken once at construction; a format that answered differently later would not be
    // noticed.
    FormatTraits mTraits;
    Tov::InterfaceRef<Brn::ISequence> mSequence;
    Tov::UnknownRef mSource;
    Tov::StationID mStation;

    // Never null after the constructor. Its members are exchanged, never the list object, which an
    // exporter may have passed in to be edited in place.
    Tov::InterfaceRef<Corv::IExporterParamList> mParams;
    Tov::InterfaceRef<Corv::IExporterParamList> mEffects;
    Tov::InterfaceRef<Corv::IExporterParamList> mSecondGroups;
    Tov::InterfaceRef<Corv::IExporterParamList> mSystemTargets;
    ParamChangeRecords mPendingRecords;
    // Names set to match through SetParamMatchingSource. Fixed and forced matching is not entered
    // here but worked out from mTraits when asked.
    std::set<std::u16string> mMatching;
    // An index into mParams; whoever changes the list's length must check it again, as
    // ReplaceParams and ApplyParamContainer do.
    std::uint32_t mSelectedTarget = 0;
    Tov::UnknownRef mMultiplexer;
    Tov::InterfaceRef<StandardFilterSettings> mStandardFilter;
    Tov::InterfaceRef<ICuePointStore> mCuePoints;

    // Both export switches start from what the module can do, not from a format default, and are
    // limited to it again on each set.
    bool mExportAudio;
    bool mExportVideo;
    // Starts from the traits, as do the XMP options; the switches below it start off.
    bool mMuxOption;
    bool mUsePreviews = false;
    bool mRenderAlphaOnly = false;
    bool mUseMaximumRenderQuality = false;
    std::uint32_t mTimeInterpolation = 0;
    kesmediatypes::TickTime mIn = kesmediatypes::kTime_Zero;
    kesmediatypes::TickTime mOut = kesmediatypes::kTime_Zero;
    kesmediatypes::TickTime mSourceStartTime = kesmediatypes::kTime_Zero;
    // Starts invalid, not zero, so that an unset start time code differs from one of zero.
    kesmediatypes::TickTime mStartTimecode = kesmediatypes::kTime_Invalid;
    bool mDropFrame = false;
    std::u16string mOutputPath;
    Corv::BinaryData mXMP;
    std::uint32_t mXMPOptions;
};

} // namespace Vantry::detail
