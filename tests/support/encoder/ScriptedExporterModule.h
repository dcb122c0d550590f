#pragma once

#include "ScriptedMedia.h"

#include "Vantry/ExportFormat.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

/// A scripted export format for tests: every parameter data type, a few system presets and system targets,
/// several targets, and hooks through which a test decides what the encoder answers.
namespace TestSupport {

/// Identifiers of the scripted module's parameters (numeric ids in brackets).
namespace ScriptedParams {
inline constexpr char16_t kVideoTab[] = u"KOVXVideoTabGroup";       // container [100]
inline constexpr char16_t kVideoCodec[] = u"KOVXVideoCodec";        // int, value list 0 "Alpha", 1 "Beta" [101]
inline constexpr char16_t kVideoWidth[] = u"KOVXVideoWidth";        // int 16..4096, 1920 [102]
inline constexpr char16_t kVideoHeight[] = u"KOVXVideoHeight";      // int 16..4096, 1080 [103]
inline constexpr char16_t kFrameSizeLock[] = u"91";                 // bool [104]
inline constexpr char16_t kVideoFPS[] = u"KOVXVideoFPS";            // double list 23.976 / 25 / 29.97 [105]
inline constexpr char16_t kVideoAspect[] = u"KOVXVideoAspect";      // point, typed list 1:1 / 4:3 / 16:9 [106]
inline constexpr char16_t kBitrateGroup[] = u"KOVXBitrateGroup";    // group [107]
inline constexpr char16_t kVideoBitrate[] = u"KOVXVideoBitrate";    // double 0.1..100, slider [108]
inline constexpr char16_t kKeyframes[] = u"KOVXKeyframeDistance";   // int, optional, off [109]
inline constexpr char16_t kMatchSource[] = u"KOVXVideoMatchSource"; // button [110]
inline constexpr char16_t kAudioTab[] = u"KOVXAudioTabGroup";       // container [200]
inline constexpr char16_t kAudioCodec[] = u"KOVXAudioCodec";        // int list 0 "PCM", 1 "AAC" [201]
inline constexpr char16_t kAudioRate[] = u"KOVXAudioSampleRate";    // double list 44100 / 48000 [202]
inline constexpr char16_t kAudioStreams[] = u"KOVXAudioStreams";    // audio streams, one stereo stream [203]
inline constexpr char16_t kOtherTab[] = u"KOVXOtherTabGroup";       // container [300]
inline constexpr char16_t kStartFrame[] =
    u"KOVXStartFrame"; // time (frames); its hidden members give rate and display [301]
inline constexpr char16_t kHiddenTicksPerFrame[] = u"KOVXHiddenTicksPerFrame"; // int64 [302]
inline constexpr char16_t kHiddenTimeDisplay[] = u"KOVXHiddenTimeDisplay";     // int [303]
inline constexpr char16_t kTitle[] = u"KOVXTitle";                             // string [304]
inline constexpr char16_t kPassword[] = u"KOVXPassword";                       // string, edit style 5 [305]
inline constexpr char16_t kNotes[] = u"KOVXNotes";                             // string, multi-line [306]
inline constexpr char16_t kLogFolder[] = u"KOVXLogFolder";                     // string, file or folder [307]
inline constexpr char16_t kHiddenSetting[] = u"KOVXHiddenSetting";             // int, hidden [308]
inline constexpr char16_t kDisabledSetting[] = u"KOVXDisabledSetting";         // bool, disabled [309]
inline constexpr char16_t kPublishTab[] = u"KOVXPublishFTP";                   // group of the publish multigroup [400]
} // namespace ScriptedParams

struct ScriptedModuleOptions {
    std::u16string mName = u"Scripted Format";
    std::uint32_t mClassID = 0x53435054;  // 'SCPT'
    std::uint32_t mFileType = 0x54455354; // 'TEST'
    std::u16string mFileExtension = u"tst";
    bool mHasAudio = true;
    bool mHasVideo = true;
    bool mIsStill = false;
    bool mIsUnlisted = false;
    std::int32_t mMaxTargets = 4;
    /// Targets of the default settings: multigroups "0", "1" ... named "Target 1" ..., numbered 0, 1 ..., with bit
    /// rates 1000, 2000 ...
    std::uint32_t mTargetCount = 1;
    /// System targets "High" (number 10, 5000) and "Low" (number 11, 500) when set.
    bool mWithSystemTargets = true;
    /// System presets "Scripted HD" (1920x1080, 29.97) and "Scripted SD" (720x480, 29.97); none when cleared.
    bool mWithSystemPresets = true;
    /// Appends the publish multigroup kPublishMultiGroup to the root list.
    bool mWithPublishGroup = false;
    /// Previews by ScriptedPreviewRenderer and a ScriptedExportWriter (ScriptedMedia.h).
    bool mWithPreviews = true;
    bool mWithWriter = true;
    /// Legacy preset extensions ImportLegacyPreset reads ("tlp": a text file "name\ndescription\nwidth").
    std::vector<std::u16string> mLegacyPresetExtensions{u"tlp"};
    Vantry::FormatTraits mTraits;
};

/// What the scripted format answers to a change of one parameter (by identifier).
struct ScriptedChange {
    /// Parameters (by identifier, in the selected target) reported changed, as top-level records.
    std::vector<std::u16string> mChanged;
    /// Records of mChanged that say "whole change".
    bool mWholeChange = false;
    /// Identifiers of child records under the first changed parameter.
    std::vector<std::u16string> mChildren;
    bool mFullUpdate = false;
    /// Run before the answer is given (to edit other parameters, say).
    std::function<void(Vantry::IEncoder&)> mAction;
};

class ScriptedExporterModule : public Vantry::ExporterModuleBase
{
public:
    explicit ScriptedExporterModule(ScriptedModuleOptions inOptions = {});

    // Hooks.
    /// ValidateSettings answers the code (negative: invalid) and text.
    void SetValidation(std::int32_t inResult, std::u16string inText);
    void SetReady(bool inReady) { mReady = inReady; }
    /// What the writers made from now on answer to StartExport (a failure, or 0).
    void SetWriterStartResult(Tov::Result inResult) { mWriterStartResult = inResult; }
    /// What the writers made from now on report while they export, in place of their plain progress.
    void SetWriterReports(std::vector<ScriptedReport> inReports) { mWriterReports = std::move(inReports); }
    /// The last writer made; empty before the first.
    Tov::InterfaceRef<Vantry::IExportWriter> GetLastWriter() const { return mLastWriter; }
    /// The answer to a change of the parameter (and to a button press on it).
    void ScriptChange(const std::u16string& inParamID, ScriptedChange inChange);
    /// Source values offered for matching; parameters without one cannot match the source.
    void SetSourceValue(const std::u16string& inParamID, Corv::ParamData inValue);
    /// Identifiers of the parameters whose change the format was told of, in order.
    const std::vector<std::u16string>& GetChangedLog() const { return mChangedLog; }
    void ClearChangedLog() { mChangedLog.clear(); }
    ScriptedModuleOptions& Options() { return mOptions; }

    Tov::InterfaceRef<Corv::IExporterParamList> CreateDefaultParams() override;
    Tov::InterfaceRef<Corv::IExporterParamList> CreateSystemTargets() override;
    std::vector<Vantry::SystemPresetInfo> GetSystemPresets() override;
    void OnParamChanged(Vantry::IEncoder& inEncoder, const std::u16string& inContainerID,
                        const Tov::InterfaceRef<Corv::IExporterParam>& inParam,
                        Vantry::ParamChangeAnswer& outAnswer) override;
    void OnButtonPressed(Vantry::IEncoder& inEncoder, const std::u16string& inContainerID,
                         const Tov::InterfaceRef<Corv::IExporterParam>& inParam,
                         Vantry::ParamChangeAnswer& outAnswer) override;
    bool GetSourceValue(Vantry::IEncoder& inEncoder, const std::u16string& inParamID,
                        Corv::ParamData& outValue) override;
    std::int32_t ValidateSettings(Vantry::IEncoder& inEncoder, std::u16string& outText) override;
    bool IsReady(Vantry::IEncoder&) override { return mReady; }
    Tov::Result ImportLegacyPreset(Vantry::IEncoder& inEncoder, const std::u16string& inPath,
                                   Vantry::ImportedPresetRecord& outRecord) override;
    Tov::InterfaceRef<Vantry::IPreviewRenderer> CreatePreviewRenderer(Vantry::IEncoder& inEncoder,
                                                                      bool inOutput) override;
    Tov::InterfaceRef<Vantry::IExportWriter> CreateExportWriter(const Tov::UnknownRef& inSource) override;

private:
    void Answer(Vantry::IEncoder& inEncoder, const Tov::InterfaceRef<Corv::IExporterParam>& inParam,
                Vantry::ParamChangeAnswer& outAnswer);

    ScriptedModuleOptions mOptions;
    std::int32_t mValidationResult = 0;
    std::u16string mValidationText;
    bool mReady = true;
    std::map<std::u16string, ScriptedChange> mChanges;
    std::map<std::u16string, Corv::ParamData> mSourceValues;
    std::vector<std::u16string> mChangedLog;
    Tov::Result mWriterStartResult = Tov::kResult_OK;
    std::vector<ScriptedReport> mWriterReports;
    Tov::InterfaceRef<Vantry::IExportWriter> mLastWriter;
};

/// Makes a scripted module and registers it for the life of this object (unregistered afterwards).
class ScopedScriptedModule
{
public:
    explicit ScopedScriptedModule(ScriptedModuleOptions inOptions = {});
    ~ScopedScriptedModule();
    ScopedScriptedModule(const ScopedScriptedModule&) = delete;
    ScopedScriptedModule& operator=(const ScopedScriptedModule&) = delete;

    ScriptedExporterModule& operator*() const { return *mModule; }
    ScriptedExporterModule* operator->() const { return mModule.Get(); }
    Tov::InterfaceRef<Pell::IExporterModule> GetModule() const
    {
        return Tov::InterfaceRef<Pell::IExporterModule>(mModule.Get());
    }

private:
    Tov::InterfaceRef<ScriptedExporterModule> mModule;
};

/// A sequence for tests: 1920x1080 square pixels at 29.97 non-drop, stereo 48 kHz, ten seconds, unless told.
Tov::InterfaceRef<Brn::IEditableSequence> MakeTestSequence(Brn::SequenceInfo inInfo = {});

/// An encoder of the module for a test sequence (made with MakeTestSequence when none is given).
Tov::InterfaceRef<Vantry::IEncoder> MakeTestEncoder(const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                                    Tov::InterfaceRef<Brn::ISequence> inSequence = {});

} // namespace TestSupport
