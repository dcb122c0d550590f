#pragma once

#include "Preset.h"
#include "UIPreferences.h"
#include "parvel/DialogElements.h"
#include "parvel/ParvelCallbacks.h"

#include "Tov/Messaging.h"
#include "Tov/Unknown.h"
#include "kescore/Threads.h"
#include "olm/Undo.h"

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Brn/Sequence.h"
#include "Corv/BinaryData.h"
#include "Corv/ExporterParam.h"
#include "Pell/ExporterModule.h"
#include "Vantry/Encoder.h"
#include "Vantry/HostConfig.h"
#include "Vantry/PresetManager.h"
#include "Vantry/Results.h"
#include "Vantry/VantryHost.h"
#include "kesmediatypes/Time.h"

namespace kesui::ui {
class UI_Node;
}

namespace Orvo {

class Targets;

/// The settings model of one export job: the one object that every view, row, widget and dialog of one
/// settings dialog or panel reads and changes. It holds the export format, the encoder made for it, the presets
/// of the format, the sources and their export ranges, the output name, the render and metadata choices, the
/// target list, the undo stack, the dialog-element masks, the mode word and the commit state that the host reads
/// back. Every change is announced on the model's own station.
///
/// Made only by Create and shared through boost::shared_ptr: every holder copies the pointer, and the model lives
/// until the last one lets go. Nothing in the model refers back to its holders. User-interface thread only,
/// except the event record (see OnExportEvent).
class Transcoder : public Tov::Listener
{
public:
    using TickTime = kesmediatypes::TickTime;
    using ExporterModuleRef = Tov::InterfaceRef<Pell::IExporterModule>;
    using ParamRef = Tov::InterfaceRef<Corv::IExporterParam>;
    using PresetRef = Tov::InterfaceRef<Vantry::IPreset>;

    struct SourceRecord {
        Tov::UnknownRef source;
        Tov::InterfaceRef<Brn::ISequence> sequence;
        std::uint32_t timeDisplay = 0;
        TickTime entireIn = kesmediatypes::kTime_Zero, entireOut = kesmediatypes::kTime_Zero;
        TickTime customIn = kesmediatypes::kTime_Zero, customOut = kesmediatypes::kTime_Zero;
        TickTime workAreaIn = kesmediatypes::kTime_Zero, workAreaOut = kesmediatypes::kTime_Zero;
        TickTime inPoint = kesmediatypes::kTime_Zero, outPoint = kesmediatypes::kTime_Zero;
        std::uint32_t rangeOption = kRange_Custom;
        TickTime previewTime = kesmediatypes::kTime_Zero;
    };

    struct EventRecord {
        std::uint32_t kind = 0; ///< 1 is an error
        std::uint64_t value = 0;
        boost::posix_time::ptime time;
        std::u16string title;
        std::u16string text;
        std::uint8_t flag = 0;
    };

    /// Asked by a save for the preset's name and for leave to overwrite. The save owns it and destroys it.
    class SavePresetCallbacks
    {
    public:
        /// False cancels the save.
        virtual bool GetPresetName(std::u16string& ioName, bool& ioSaveEffects, bool& ioSavePublish) = 0;
        virtual bool ConfirmOverwrite(const std::u16string& inName) = 0;
        virtual ~SavePresetCallbacks();
    };

    /// Lets a host choose the output file in place of the save dialog:
    /// (root node, new path, current path, format, the file existed).
    using OutputNameChooser =
        std::function<bool(kesui::ui::UI_Node* inRootNode, std::u16string& outPath, const std::u16string& inCurrentPath,
                           ExporterModuleRef inModule, bool& outFileExisted)>;

    enum RangeOption : std::uint32_t {
        kRange_Entire = 0,
        kRange_InOut = 1,
        kRange_WorkArea = 2,
        kRange_Custom = 3,
        kRange_KeepCurrent = 4,
    };

    static boost::shared_ptr<Transcoder> Create(std::uint32_t inMode,
                                                std::unique_ptr<Vantry::AbstractHostConfig> inHost,
                                                std::unique_ptr<AbstractParvelCallbacks> inCallbacks);
    ~Transcoder() override;

    void HandleMessage(const Tov::Message& inMessage) override;
    virtual std::uint32_t SetDefaultSource(std::uint32_t inValue);
    virtual std::uint32_t GetDefaultSource(std::uint32_t& outValue);
    virtual std::uint32_t SetSourceXMP(Corv::BinaryData inPacket);
    virtual Corv::BinaryData GetSourceXMP();
    virtual std::int32_t SetMatchSequence(bool inOn);
    virtual bool GetMatchSequence();

    // Format (TranscoderFormat.cpp)
    void Init(Tov::InterfaceRef<Pell::IExporter> inExporter, ExporterModuleRef inModule, bool inExportVideo,
              bool inExportAudio);
    void ChooseExporterModule(ExporterModuleRef inModule);
    /// 0, or kResult_NoEncoder when the format has no encoder for the source; the old encoder then stays.
    std::int32_t SelectFormat(ExporterModuleRef inModule);

    Tov::InterfaceRef<Vantry::IEncoder> GetEncoder() const { return mEncoder; }
    Tov::InterfaceRef<Vantry::IVantryHost> GetEncoderFactory() const { return mEncoderFactory; }
    Tov::InterfaceRef<Corv::IExporterParamList> GetRootParamContainer() const;
    ExporterModuleRef GetExporterModule() const { return mExporterModule; }
    const std::vector<ExporterModuleRef>& GetExporterModules() const { return mExporterModules; }
    boost::shared_ptr<Targets> GetTargets() const { return mTargets; }
    Tov::StationID GetStationID() const { return mStationID; }
    boost::shared_ptr<AbstractParvelCallbacks> GetParvelCallbacks() const { return mCallbacks; }
    boost::intrusive_ptr<olm::undo::MultiUndoer> GetUndoer() const { return mUndoer; }
    UIPreferences& GetUIPreferences() { return mUIPreferences; }

    void SetAuxiliaryItems(std::vector<Tov::UnknownRef> inItems) { mAuxiliaryItems = std::move(inItems); }
    std::uint32_t SetAuxiliaryText(std::u16string& ioText);
    const std::u16string& GetAuxiliaryText() const { return mAuxiliaryText; }
    void SetProgressCallback(std::function<void(float)> inCallback) { mProgressCallback = std::move(inCallback); }
    void SetOutputNameChooser(OutputNameChooser inChooser) { mOutputNameChooser = std::move(inChooser); }
    const OutputNameChooser& GetOutputNameChooser() const { return mOutputNameChooser; }

    // Plain state of the dialog and the host
    const std::u16string& GetDialogTitle() const { return mDialogTitle; }
    void SetDialogTitle(std::u16string inTitle) { mDialogTitle = std::move(inTitle); }
    std::uint32_t GetModeFlags() const { return mModeFlags; }
    void SetModeFlags(std::uint32_t inFlags) { mModeFlags = inFlags; }
    std::uint32_t GetSourceKind() const { return mSourceKind; }
    void SetSourceKind(std::uint32_t inKind) { mSourceKind = inKind; }
    std::uint32_t GetCommitState() const { return mCommitState; }
    void SetCommitState(std::uint32_t inState) { mCommitState = inState; }
    bool GetOutputFileExists() const { return mOutputFileExists; }
    void SetOutputFileExists(bool inExists) { mOutputFileExists = inExists; }
    bool IsStandardFilterSyncEnabled() const { return mStandardFilterSyncEnabled; }
    void SetStandardFilterSyncEnabled(bool inEnabled) { mStandardFilterSyncEnabled = inEnabled; }

    // Sources, export range and output name (TranscoderSources.cpp)
    std::uint32_t AddPreviewSource(Tov::UnknownRef inSource, Tov::InterfaceRef<Brn::ISequence> inSequence,
                                   std::uint32_t inTimeDisplay, TickTime inIn, TickTime inOut, TickTime inWorkAreaIn,
                                   TickTime inWorkAreaOut, TickTime inCustomIn, TickTime inCustomOut);
    void SetCurrentSourceIndex(std::uint32_t inIndex);
    /// -1 before the first source.
    std::int32_t GetCurrentSourceIndex() const { return mCurrentSource; }
    const std::vector<SourceRecord>& GetSources() const { return mSources; }
    SourceRecord GetCurrentSourceRecord() const;
    std::uint32_t GetExportRange(std::uint32_t inIndex, std::uint32_t& outOption, TickTime& outIn,
                                 TickTime& outOut) const;
    std::uint32_t SetExportRange(std::uint32_t inIndex, TickTime& ioIn, TickTime& ioOut);
    std::uint32_t GetExportRangeOption(std::uint32_t inIndex, std::uint32_t& outOption) const;
    std::uint32_t SetExportRangeOption(std::uint32_t inIndex, std::uint32_t inOption);
    void GetSourceExtent(std::uint32_t inIndex, TickTime& outStart, TickTime& outEnd) const;
    /// A non-empty range inside the whole of the source.
    bool IsRangeWithinSource(std::uint32_t inIndex, TickTime inIn, TickTime inOut) const;
    std::uint32_t GetSourceCustomRange(std::uint32_t inIndex, TickTime& outIn, TickTime& outOut) const;
    std::uint32_t GetSourcePreviewTime(std::uint32_t inIndex, TickTime& outTime) const;
    std::uint32_t SetSourcePreviewTime(std::uint32_t inIndex, TickTime inTime);
    TickTime GetSourceStartTime() const { return mSourceStartTime; }
    void SetSourceStartTime(TickTime inTime);
    TickTime GetStartTimecode() const { return mStartTimecode; }
    void SetStartTimecode(TickTime inTime);
    std::uint32_t GetTimeDisplay() const;
    void SetOutputFileName(std::u16string inPath, std::u16string inBaseName, bool inMakeUnique);
    void SetOutputFilePath(std::u16string inPath, bool inMakeUnique);
    std::u16string GetOutputFilePath() const { return mOutputFilePath; }
    std::u16string GetBaseOutputName() const { return mBaseOutputName; }
    void FixOutputFileExtension(std::u16string& ioPath) const;
    void AppendPresetNameToOutputName(const Preset& inPreset);
    void RefreshOutputFileName();
    void SetUseFullOutputPath(bool inFull) { mUseFullOutputPath = inFull; }

    // Parameter containers, media, render options (TranscoderParams.cpp)
    ParamRef GetCurrentMultiGroup() const;
    /// kContainer_Publish, kContainer_Filters, kContainer_SecondList, or the n-th tab container.
    ParamRef GetParamContainer(std::uint32_t inNumber) const;
    ParamRef GetParamContainerByID(const std::u16string& inIdentifier) const;
    bool IsTabGroupEnabled(const std::u16string& inIdentifier) const;
    bool IsFilterGroup(const std::u16string& inIdentifier) const;
    bool IsSecondListGroup(const std::u16string& inIdentifier) const;
    bool IsPublishGroup(const std::u16string& inIdentifier) const;
    bool IsSpecialGroup(const std::u16string& inIdentifier) const;
    bool HasMatchableSource() const;
    bool IsMatchSourceForced() const;
    void RefreshMatchSourceSupport();
    bool IsMatchSourceSupported() const { return mMatchSourceSupported; }
    bool CanParamMatchSource(const std::u16string& inIdentifier) const;
    bool IsParamMatchingSource(const std::u16string& inIdentifier) const;
    bool IsParamMatchSourceFixed(const std::u16string& inIdentifier) const;
    void SetParamMatchingSource(const std::u16string& inIdentifier, bool inMatch);
    bool IsFrameSizeMatchingSource() const;
    void SetFrameSizePending(bool inPending) { mFrameSizePending = inPending; }
    bool IsFrameSizePending() const { return mFrameSizePending; }
    std::uint32_t GetSavedFrameWidth() const { return mSavedFrameWidth; }
    void SetSavedFrameWidth(std::uint32_t inWidth) { mSavedFrameWidth = inWidth; }
    std::uint32_t GetSavedFrameHeight() const { return mSavedFrameHeight; }
    void SetSavedFrameHeight(std::uint32_t inHeight) { mSavedFrameHeight = inHeight; }
    bool GetWidthHeightConstraint() const { return mWidthHeightConstraint; }
    void SetWidthHeightConstraint(bool inLinked);

    std::int32_t SetExportAudio(bool inOn);
    std::int32_t SetExportVideo(bool inOn);
    std::uint32_t SetMuxOption(bool inOn);
    bool GetExportAudio() const { return mExportAudio; }
    bool GetExportVideo() const { return mExportVideo; }
    bool GetMuxOption() const { return mMuxOption; }

    void SetUsePreviews(bool inOn);
    bool GetUsePreviews() const { return mUsePreviews; }
    void SetRenderAlphaOnly(bool inOn);
    bool GetRenderAlphaOnly() const { return mRenderAlphaOnly; }
    void SetUseMaximumRenderQuality(bool inOn);
    bool GetUseMaximumRenderQuality() const { return mUseMaximumRenderQuality; }
    void SetTimeInterpolation(std::uint32_t inKind);
    std::uint32_t GetTimeInterpolation() const { return mTimeInterpolation; }

    std::uint32_t SetXMPData(const std::uint8_t* inData, std::uint32_t inSize);
    const std::uint8_t* GetXMPData() const { return mXMPData.get(); }
    std::uint32_t GetXMPDataSize() const { return mXMPDataSize; }
    void GetXMPExportOptions(std::uint32_t& outOptions) const;
    void SetXMPExportOptions(std::uint32_t inOptions);
    std::u16string GetMetadataExportTemplate() const { return mMetadataExportTemplate; }
    std::uint32_t SetMetadataExportTemplate(std::u16string& ioName);
    std::u16string GetMetadataRulesTemplate() const { return mMetadataRulesTemplate; }
    std::uint32_t SetMetadataRulesTemplate(std::u16string& ioName);
    void SetSourceXMPAllowed(bool inAllowed) { mSourceXMPAllowed = inAllowed; }
    bool CanIncludeSourceXMP() const { return true; }

    void SetVisibleDialogElements(std::uint64_t inBits, bool inVisible);
    std::uint64_t GetVisibleDialogElements() const { return mVisibleElements; }
    /// Written by the host, without a message.
    void SetEnabledDialogElements(std::uint64_t inBits, bool inEnabled);
    std::uint64_t GetEnabledDialogElements() const { return mEnabledElements; }

    // Events, validation, commit (TranscoderEvents.cpp)
    void OnTargetSettingsChanged();
    void OnUpdateAllSettings();
    /// May arrive on another thread; recorded and announced under the model's recursive mutex.
    void OnExportEvent(std::uint32_t inKind, const std::u16string& inTitle, const std::u16string& inText);
    void OnPostEncoderEvent(const EventRecord& inRecord);
    void OnShowExportWarningDialog(const std::u16string& inText);
    EventRecord GetLastEvent() const;
    void SetEventsEnabled(bool inEnabled) { mEventsEnabled = inEnabled; }
    std::uint32_t PrepareForOK();
    std::int32_t ValidateSettings(std::u16string& outErrorText) const;
    void RestoreExporterSettings();
    std::u16string GetErrorOrWarningMessage(const char* inKey) const;
    bool FetchMessageFromCallbacks(const char* inKey, std::u16string& outText) const;
    std::u16string GetFixMeErrorText(std::int32_t inCode) const;
    bool QueryEncoderFlag() const;

    // Targets
    /// Makes the target current in the encoder and has the parameter views rebuilt at once.
    void SelectTarget(std::uint32_t inIndex);
    std::uint32_t GetSelectedTarget() const { return mSelectedTarget; }

    // Presets (TranscoderPresets.cpp)
    Preset GetCurrentPreset() const { return mCurrentPreset; }
    std::u16string GetCurrentPresetName() const { return mCurrentPreset.GetName(); }
    std::uint32_t GetCurrentPresetInfo(std::uint32_t& outIndex, PresetType& outType, PresetRef& outPreset) const;
    /// The preset manager's Custom preset; without one its platform preset is empty.
    Preset GetCustomPreset() const;
    std::u16string GetBasePresetName() const { return mBasePreset.GetName(); }
    const std::vector<Preset>& GetUserPresetList() const { return mUserPresets; }
    const std::vector<Preset>& GetSystemPresetList() const { return mSystemPresets; }
    Preset GetRecommendedPreset() const { return mRecommendedPreset; }
    /// Asked freshly of the preset manager; the model's lists stay as they are.
    std::vector<Preset> GetUserPresets() const;
    bool IsPresetKnown(const char16_t* inPresetName, bool inSystem) const;
    Preset FindPreset(PresetType inType, const std::u16string& inName) const;
    /// Before the first source the preset is also kept for the format selection that the source brings.
    std::int32_t LoadPreset(PresetType inType, PresetRef inPreset);
    std::int32_t ApplyPreset(const Preset& inPreset, bool inReselectTarget, bool inForce,
                             std::u16string* outMessage = nullptr);
    std::uint32_t RefreshPresetLists(bool inBroadcast);
    void OnSettingsChanged();
    void SetPresetComments(const std::u16string& inComments);
    std::uint32_t SetSequencePreset(PresetRef inPreset);
    Preset GetSequencePreset() const { return mSequencePreset; }
    std::uint32_t SetPresetNameText(std::u16string inText);
    std::u16string GetPresetNameText() const { return mPresetNameText; }
    void SetPresetSaveOptions(bool inEffects, bool inPublish);
    void SetRestoreLastPreset(bool inRestore) { mRestoreLastPreset = inRestore; }

    // Saving, importing, exporting and deleting presets (TranscoderPresetFiles.cpp)
    std::int32_t SavePresetAs(std::unique_ptr<SavePresetCallbacks> inCallbacks);
    std::int32_t SavePresetCopy(std::unique_ptr<SavePresetCallbacks> inCallbacks);
    std::int32_t SavePresetData(PresetRef inPreset, std::unique_ptr<SavePresetCallbacks> inCallbacks,
                                const std::u16string& inProposedName);
    std::int32_t ImportPreset(const std::u16string& inPath, std::unique_ptr<SavePresetCallbacks> inCallbacks,
                              bool inIngest);
    std::int32_t ExportPreset(const std::u16string& inPath, const std::u16string& inComments);
    std::uint32_t DeletePreset(const Preset& inPreset);
    void RemoveUserPresetAt(std::uint32_t inPosition);

    static constexpr char kPreference_EncoderFileType[] = "sEncoderFileType";
    static constexpr char kPreference_EncoderClassID[] = "sEncoderClassID";
    static constexpr char kPreference_LastPresetType[] = "sLastSelectedPresetType";
    static constexpr char kPreference_LastPresetName[] = "sLastSelectedPresetName";
    static constexpr char kPreference_WidthHeightConstraint[] = "WidthHeightConstraint";

    static constexpr std::uint32_t kContainer_Publish = 101;
    static constexpr std::uint32_t kContainer_Filters = 102;
    static constexpr std::uint32_t kContainer_SecondList = 103;
    static constexpr std::uint32_t kTimeDisplay_None = 999;

private:
    Transcoder(std::uint32_t inMode, std::unique_ptr<Vantry::AbstractHostConfig> inHost,
               std::unique_ptr<AbstractParvelCallbacks> inCallbacks);

    bool IsSourceIndexValid(std::uint32_t inIndex) const { return inIndex < mSources.size(); }
    void Broadcast(const Tov::Message& inMessage) const;
    Vantry::IEncoder& Encoder() const;
    ExporterModuleRef FindDefaultModule() const;
    void ListenToEncoder();
    void PushExportRangeToEncoder();
    void ReadEncoderState();
    /// Keeps the selected target within the targets, and the target list and the encoder on the model's.
    void KeepTargetSelectionInStep();
    void FilterListedPresets(const std::vector<PresetRef>& inPresets, std::vector<Preset>& outList,
                             bool inSystem) const;
    void LoadUserPresets();
    void LoadSystemPresets();
    /// The preset of the lists, or the host's own, that a load of that type means.
    Preset ResolvePreset(PresetType inType, const PresetRef& inPreset);
    void LoadCustomPreset();
    ExporterModuleRef CheckPresetFormat(ExporterModuleRef inFound) const;
    PresetRef ImportLegacyPresetFile(const std::u16string& inPath, const PresetRef& inBackup, std::int32_t& outResult);
    /// The encoder's settings before an import that reads a file into them.
    PresetRef BackUpSettings();
    /// Gives the encoder back the settings kept before an import; the current preset stays as it was.
    void PutBackSettings(const PresetRef& inBackup);
    std::int32_t SavePresetCopyNamed(std::unique_ptr<SavePresetCallbacks> inCallbacks,
                                     const std::u16string& inProposedName);
    std::int32_t SaveUnderName(Vantry::IPreset& inPreset, SavePresetCallbacks& inCallbacks, std::u16string& ioName,
                               bool& outDeclined);

    /// Hears a change of the settings in the last turn, once every view has written its part of it (the preview's
    /// crop and scaling) into the encoder: the Custom preset then holds what the encoder holds.
    class SettingsChangedListener final : public Tov::Listener
    {
    public:
        explicit SettingsChangedListener(Transcoder& inModel) : mModel(inModel) {}
        void HandleMessage(const Tov::Message& inMessage) override;

    private:
        Transcoder& mModel;
    };

    SettingsChangedListener mSettingsChangedListener{*this};
    Tov::InterfaceRef<Vantry::IPresetManager> mPresetManager;
    Preset mSequencePreset = Preset::None();
    Tov::InterfaceRef<Vantry::IVantryHost> mEncoderFactory;
    Tov::InterfaceRef<Vantry::IEncoder> mEncoder;
    Tov::InterfaceRef<Corv::IExporterParamList> mFilterGroupList;
    Tov::InterfaceRef<Corv::IExporterParamList> mSecondGroupList;
    std::vector<ExporterModuleRef> mExporterModules;
    std::unique_ptr<Vantry::AbstractHostConfig> mHostConfig;
    boost::intrusive_ptr<olm::undo::MultiUndoer> mUndoer;
    std::uint32_t mSelectedTarget = 0;
    Tov::StationID mStationID;
    std::uint32_t mModeFlags;
    std::u16string mDialogTitle;
    std::uint64_t mVisibleElements = 0xFFFEA17FFFFFFFFF;
    std::uint64_t mEnabledElements = 0xFFFFFFFFFFFFFFFF;
    std::vector<SourceRecord> mSources;
    std::uint32_t mDefaultSource = 0;
    std::int32_t mCurrentSource = -1;
    std::vector<Tov::UnknownRef> mAuxiliaryItems;
    std::u16string mPresetNameText;
    Preset mCurrentPreset = Preset::None();
    PresetRef mPresetParams;
    ExporterModuleRef mExporterModule;
    Tov::InterfaceRef<Pell::IExporter> mExporter;
    Preset mRecommendedPreset = Preset::None();
    Preset mCustomPreset = Preset::None();
    Preset mBasePreset = Preset::None();
    /// The preset that switching Match Sequence off goes back to; kept while it is on, whatever the user edits.
    Preset mPresetBeforeMatchSequence = Preset::None();
    std::vector<Preset> mUserPresets;
    std::vector<Preset> mSystemPresets;
    UIPreferences mUIPreferences;
    boost::shared_ptr<Targets> mTargets;
    boost::shared_ptr<AbstractParvelCallbacks> mCallbacks;
    std::unique_ptr<std::uint8_t[]> mXMPData;
    std::uint32_t mXMPDataSize = 0;
    Corv::BinaryData mSourceXMP;
    bool mWidthHeightConstraint = true;
    bool mExportAudio = false;
    bool mExportVideo = false;
    bool mMuxOption = false;
    std::u16string mOutputFilePath;
    std::u16string mBaseOutputName;
    std::u16string mAuxiliaryText;
    EventRecord mLastEvent;
    bool mEventsEnabled = true;
    mutable kescore::threads::RecursiveMutex mMutex;
    bool mUsePreviews = false;
    bool mRenderAlphaOnly = false;
    bool mUseMaximumRenderQuality = false;
    std::uint32_t mTimeInterpolation = 0;
    bool mSourceXMPAllowed = false;
    std::u16string mMetadataExportTemplate;
    std::u16string mMetadataRulesTemplate;
    bool mSaveEffectsSettings = true;
    bool mSavePublishSettings = true;
    bool mRestoreLastPreset = true;
    /// The preset the host loaded before the first source, until that source's format selection takes it.
    PresetType mHostPresetType = kPresetType_None;
    PresetRef mHostPreset;
    /// The host asked for a unique output path before there was an extension to make it unique with.
    bool mMakeOutputUniqueOnceFixed = false;
    bool mMatchSequence = false;
    TickTime mSourceStartTime = kesmediatypes::kTime_Zero;
    TickTime mStartTimecode = kesmediatypes::kTime_Zero;
    bool mFrameSizePending = false;
    std::uint32_t mSavedFrameWidth = 720;
    std::uint32_t mSavedFrameHeight = 480;
    std::uint32_t mSourceKind = 0;
    TickTime mDefaultInPoint = kesmediatypes::kTime_Zero;
    TickTime mDefaultOutPoint = kesmediatypes::kTime_Zero;
    Tov::InterfaceRef<Pell::IExporterSettings> mExporterSettingsSnapshot;
    std::uint32_t mCommitState = 1;
    bool mOutputFileExists = false;
    bool mStandardFilterSyncEnabled = true;
    bool mMatchSourceSupported = false;
    bool mUseFullOutputPath = true;
    std::function<void(float)> mProgressCallback;
    OutputNameChooser mOutputNameChooser;
};

/// Result codes of the model and of the host-facing objects.
inline constexpr std::int32_t kResult_NoModel = Tov::MakeResult(0xA01500C8);
inline constexpr std::int32_t kResult_NoEncoder = Tov::MakeResult(0xA01500C9);
inline constexpr std::int32_t kResult_NothingSelected = Tov::MakeResult(0xA0150190);
inline constexpr std::int32_t kResult_NoCurrentPreset = Tov::MakeResult(0xA01501C3);
inline constexpr std::int32_t kResult_PresetRefused = Tov::MakeResult(0xA01501C4);
inline constexpr std::int32_t kResult_CustomNotAllowed = Tov::MakeResult(0xA01501C5);
inline constexpr std::int32_t kResult_OutOfRange = Tov::MakeResult(0xA01501F4);
inline constexpr std::int32_t kResult_NotFound = Tov::MakeResult(0xA01501F5);
inline constexpr std::int32_t kResult_NullArgument = Tov::MakeResult(0xA01501F6);
inline constexpr std::int32_t kResult_Unexpected = Tov::MakeResult(0xA0150226);
inline constexpr std::int32_t kResult_NoReceiver = Tov::MakeResult(0xA0150229);
inline constexpr std::int32_t kResult_MediumNotOffered = Tov::MakeResult(0xA015022A);
inline constexpr std::int32_t kResult_EncoderNotReady = Tov::MakeResult(0xA015022B);
/// The host has not started the user-interface toolkit, and a window was asked for.
inline constexpr std::int32_t kResult_NoUserInterface = Tov::MakeResult(0xA015022C);
/// Of the preset manager: a preset of that name exists.
inline constexpr std::int32_t kResult_PresetExists = Vantry::kResult_Vantry_PresetExists;

/// Asks the encoder which parameters of the container changed with the last change and tells the parameter
/// views: a full update is posted, otherwise PropertyChanged is broadcast for each changed parameter.
void RefreshParamsChangedByEncoder(const std::u16string& inContainerID, const boost::shared_ptr<Transcoder>& inModel);
void RefreshParamsChangedByEncoder(const std::u16string& inContainerID, Transcoder& inModel);

} // namespace Orvo
