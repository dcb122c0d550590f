/*
 * An exporter module whose settings tree, answers to changes, validation, presets, previews and
 * writer follow what a test sets up beforehand. The trees are built anew on each request, so a
 * change to one does not carry over to the next. Parameter changes and button presses take the
 * same path: the id is logged, then a scripted change for it, if there is one, fills the answer.
 * ScopedScriptedModule keeps a module registered while it lives, and the functions at the end make
 * a sequence and an encoder to run it with.
 */
#include "ScriptedExporterModule.h"
#include "ScriptedMedia.h"

#include "Pell/AudioChannelConfiguration.h"
#include "Tov/ClassFactory.h"
#include "Vantry/Results.h"
#include "Vantry/VantryHost.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <gtest/gtest.h>

#include <sstream>

namespace TestSupport {

using namespace Corv;
namespace P = ScriptedParams;

namespace {

// Returns the new child rather than the target, so that the caller can hang parameters below it.
Tov::InterfaceRef<IExporterParam> Container(const Tov::InterfaceRef<IExporterParam>& inTarget, const char16_t* inID,
                                            std::uint32_t inNumericID, const char16_t* inName)
{
    return ExporterParams::AddChild(
        inTarget,
        {.mIdentifier = inID, .mNumericID = inNumericID, .mDataType = kExParamType_Container, .mDisplayName = inName});
}

// Builds one complete target with video, audio and other tabs. Only the target's own id, name,
// number and bit rate vary. The parameters below have the same ids and defaults in every target,
// so an id tells them apart only within one target.
Tov::InterfaceRef<IExporterParam> MakeTarget(std::u16string inID, std::u16string inName, std::uint32_t inNumber,
                                             std::uint32_t inBitRate)
{
    auto target = CreateExporterParam({.mIdentifier = std::move(inID),
                                       .mNumericID = 1,
                                       .mDataType = kExParamType_MultiGroup,
                                       .mDisplayName = std::move(inName),
                                       .mTargetNumber = inNumber,
                                       .mBitRate = inBitRate});

    // Numeric ids go by hundreds: 100 for this tab and its contents, 200 for audio, 300 for other,
    // and 400 for the publish group. A new parameter needs a number not yet used in its range.
    const auto video = Container(target, P::kVideoTab, 100, u"Video");
    // The value and the list entries are both spelled as std::int32_t, so that they have the same
    // type when a choice is matched against the list.
    ExporterParams::AddChild(video, {.mIdentifier = P::kVideoCodec,
                                     .mNumericID = 101,
                                     .mDataType = kExParamType_Int,
                                     .mDisplayName = u"Video Codec",
                                     .mValue = std::int32_t(0),
                                     .mValueList = {{u"Alpha", std::int32_t(0)}, {u"Beta", std::int32_t(1)}}});
    // Width and height differ only in id, number, name and default, and share the range 16 to
    // 4096. A test that wants a number just outside it can take 15 or 4097.
    for (const auto& [id, numeric, name, value] :
         {std::tuple{P::kVideoWidth, 102u, u"Width", 1920}, std::tuple{P::kVideoHeight, 103u, u"Height", 1080}})
        ExporterParams::AddChild(video, {.mIdentifier = id,
                                         .mNumericID = numeric,
                                         .mDataType = kExParamType_Int,
                                         .mDisplayName = name,
                                         .mValue = std::int32_t(value),
                                         .mMinimum = std::int32_t(16),
                                         .mMaximum = std::int32_t(4096)});
    ExporterParams::AddChild(video, {.mIdentifier = P::kFrameSizeLock,
                                     .mNumericID = 104,
                                     .mDataType = kExParamType_Bool,
                                     .mDisplayName = u"Lock",
                                     .mValue = false});
    // The default is the same literal as the 29.97 entry, that is 30000/1001 in full. Writing
    // 29.97 here would give another double, equal to no entry of the list.
    ExporterParams::AddChild(
        video, {.mIdentifier = P::kVideoFPS,
                .mNumericID = 105,
                .mDataType = kExParamType_Float,
                .mDisplayName = u"Frame Rate",
                .mValue = 29.97002997002997,
                .mValueList = {{u"23.976", 23.976023976023978}, {u"25", 25.0}, {u"29.97", 29.97002997002997}}});
    // The entries are points, not plain numbers, and this is the one list in the tree that carries
    // the typed-list flag.
    ExporterParams::AddChild(
        video, {.mIdentifier = P::kVideoAspect,
                .mNumericID = 106,
                .mDataType = kExParamType_Point,
                .mDisplayName = u"Pixel Aspect Ratio",
                .mValue = ParamPoint(1, 1),
                .mValueList = {{u"Square", ParamPoint(1, 1)}, {u"4:3", ParamPoint(4, 3)}, {u"16:9", ParamPoint(16, 9)}},
                .mFlags = kExParamFlag_TypedValueList});
    // A group inside the video tab, so its two parameters sit one level deeper than the codec or
    // the width. Code that looks only at the direct children of a tab does not meet them.
    const auto bitrate = ExporterParams::AddChild(video, {.mIdentifier = P::kBitrateGroup,
                                                          .mNumericID = 107,
                                                          .mDataType = kExParamType_Group,
                                                          .mDisplayName = u"Bitrate Settings"});
    // The default does not follow inBitRate, which is stored on the target alone: a target made
    // with 5000 still starts with 10.0 here.
    ExporterParams::AddChild(bitrate, {.mIdentifier = P::kVideoBitrate,
                                       .mNumericID = 108,
                                       .mDataType = kExParamType_Float,
                                       .mDisplayName = u"Target Bitrate [Mbps]",
                                       .mValue = 10.0,
                                       .mMinimum = 0.1,
                                       .mMaximum = 100.0,
                                       .mFlags = kExParamFlag_Slider});
    // Holds 90 from the start although its flags mark it as optional and off, so having a value
    // does not mean that the setting is in use.
    ExporterParams::AddChild(bitrate, {.mIdentifier = P::kKeyframes,
                                       .mNumericID = 109,
                                       .mDataType = kExParamType_Int,
                                       .mDisplayName = u"Key Frame Distance",
                                       .mValue = std::int32_t(90),
                                       .mMinimum = std::int32_t(1),
                                       .mMaximum = std::int32_t(1000),
                                       .mFlags = kExParamFlag_Optional | kExParamFlag_OptionalOff});
    // Carries no value. A press reaches OnButtonPressed and does what the test scripted for this
    // id, or is just logged.
    ExporterParams::AddChild(video, {.mIdentifier = P::kMatchSource,
                                     .mNumericID = 110,
                                     .mDataType = kExParamType_Button,
                                     .mDisplayName = u"Match Source"});

    const auto audio = Container(target, P::kAudioTab, 200, u"Audio");
    // Starts on 1, the second entry, whereas the video codec starts on its first. Code that takes
    // the first entry for the default therefore gets this one wrong.
    ExporterParams::AddChild(audio, {.mIdentifier = P::kAudioCodec,
                                     .mNumericID = 201,
                                     .mDataType = kExParamType_Int,
                                     .mDisplayName = u"Audio Codec",
                                     .mValue = std::int32_t(1),
                                     .mValueList = {{u"PCM", std::int32_t(0)}, {u"AAC", std::int32_t(1)}}});
    ExporterParams::AddChild(audio, {.mIdentifier = P::kAudioRate,
                                     .mNumericID = 202,
                                     .mDataType = kExParamType_Float,
                                     .mDisplayName = u"Sample Rate",
                                     .mValue = 48000.0,
                                     .mValueList = {{u"44100 Hz", 44100.0}, {u"48000 Hz", 48000.0}}});
    // One stereo stream. The layout travels as serialized bytes in mBinaryData, and mValue stays
    // unset, so readers of this parameter have to decode the bytes.
    Pell::AudioChannelConfigurationParam channels;
    channels.AppendStream(kesmediatypes::CreateStereoChannelLayout());
    ExporterParams::AddChild(audio, {.mIdentifier = P::kAudioStreams,
                                     .mNumericID = 203,
                                     .mDataType = kExParamType_AudioStreams,
                                     .mDisplayName = u"Audio Streams",
                                     .mBinaryData = channels.SerializeChannelConfiguration()});

    const auto other = Container(target, P::kOtherTab, 300, u"Other");
    // A time in 64-bit integers, hence the std::int64_t on the value and both limits.
    const auto start = ExporterParams::AddChild(other, {.mIdentifier = P::kStartFrame,
                                                        .mNumericID = 301,
                                                        .mDataType = kExParamType_Time,
                                                        .mDisplayName = u"Start",
                                                        .mValue = std::int64_t(0),
                                                        .mMinimum = std::int64_t(0),
                                                        .mMaximum = std::int64_t(1'000'000)});
    // This and the next parameter hang below the start time itself, not beside it, so a parameter
    // that is no group can have children too. They describe how the time is shown: the NTSC frame
    // rate and the drop-frame timecode that goes with it. Both are hidden and have no display
    // name.
    ExporterParams::AddChild(start, {.mIdentifier = P::kHiddenTicksPerFrame,
                                     .mNumericID = 302,
                                     .mDataType = kExParamType_Time,
                                     .mValue = std::int64_t(kesmediatypes::kFrameRate_VideoNTSC),
                                     .mFlags = kExParamFlag_Hidden});
    ExporterParams::AddChild(start, {.mIdentifier = P::kHiddenTimeDisplay,
                                     .mNumericID = 303,
                                     .mDataType = kExParamType_Int,
                                     .mValue = std::int32_t(kesmediatypes::kTimeDisplay_2997DropTimecode),
                                     .mFlags = kExParamFlag_Hidden});
    // Four text settings that differ in their flags: 0 is a plain field, the others ask for a
    // different kind of editing.
    const std::tuple<const char16_t*, std::uint32_t, const char16_t*, std::uint32_t> texts[] = {
        {P::kTitle, 304, u"Title", 0},
        {P::kPassword, 305, u"Password", kExParamFlag_EditStyle5},
        {P::kNotes, 306, u"Notes", kExParamFlag_MultiLine},
        {P::kLogFolder, 307, u"Log Folder", kExParamFlag_FileOrFolder}};
    // The empty std::u16string is given outright, so that the parameter starts with a value of
    // string type and not with none.
    for (const auto& [id, numeric, name, flags] : texts)
        ExporterParams::AddChild(other, {.mIdentifier = id,
                                         .mNumericID = numeric,
                                         .mDataType = kExParamType_String,
                                         .mDisplayName = name,
                                         .mValue = std::u16string(),
                                         .mFlags = flags});
    // Unlike the hidden children of the start time, this one has a display name, so a test can
    // search a window for "Hidden" and expect not to find it.
    ExporterParams::AddChild(other, {.mIdentifier = P::kHiddenSetting,
                                     .mNumericID = 308,
                                     .mDataType = kExParamType_Int,
                                     .mDisplayName = u"Hidden",
                                     .mValue = std::int32_t(7),
                                     .mFlags = kExParamFlag_Hidden});
    // Starts as true, so a disabled setting still has a value that differs from the default of a
    // bool.
    ExporterParams::AddChild(other, {.mIdentifier = P::kDisabledSetting,
                                     .mNumericID = 309,
                                     .mDataType = kExParamType_Bool,
                                     .mDisplayName = u"Disabled",
                                     .mValue = true,
                                     .mFlags = kExParamFlag_Disabled});
    return target;
}

// Builds the group that stands beside the targets at the top of the tree. It has the same data
// type as a target, so code that walks the top level has to tell them apart by the identifier. Its
// FTP group starts disabled, while the server field inside carries no such flag.
Tov::InterfaceRef<IExporterParam> MakePublishGroup()
{
    auto publish = CreateExporterParam({.mIdentifier = Vantry::kPublishMultiGroup,
                                        .mNumericID = 2,
                                        .mDataType = kExParamType_MultiGroup,
                                        .mDisplayName = u"Publish"});
    const auto ftp = ExporterParams::AddChild(publish, {.mIdentifier = P::kPublishTab,
                                                        .mNumericID = 400,
                                                        .mDataType = kExParamType_Group,
                                                        .mDisplayName = u"FTP",
                                                        .mFlags = kExParamFlag_Disabled});
    ExporterParams::AddChild(ftp, {.mIdentifier = u"KOVXPublishFTPServer",
                                   .mNumericID = 401,
                                   .mDataType = kExParamType_String,
                                   .mDisplayName = u"Server",
                                   .mValue = std::u16string()});
    return publish;
}

std::u16string Number(std::uint32_t inValue)
{
    return kescore::NumberToString(inValue);
}

} // namespace

// The base class is initialised before the members, so it can still read inOptions; the move into
// mOptions comes last and empties it.
ScriptedExporterModule::ScriptedExporterModule(ScriptedModuleOptions inOptions)
    : Vantry::ExporterModuleBase({inOptions.mName, inOptions.mClassID, inOptions.mFileType, inOptions.mFileExtension,
                                  inOptions.mHasAudio, inOptions.mHasVideo, inOptions.mIsStill, inOptions.mIsUnlisted,
                                  inOptions.mMaxTargets},
                                 inOptions.mTraits),
      mOptions(std::move(inOptions))
{
    // Read from mOptions, as inOptions has been moved from by now.
    mTraits.mLegacyPresetExtensions = mOptions.mLegacyPresetExtensions;
}

// Stays in force until the next call: ValidateSettings gives the same result and text however the
// settings change.
void ScriptedExporterModule::SetValidation(std::int32_t inResult, std::u16string inText)
{
    mValidationResult = inResult;
    mValidationText = std::move(inText);
}

// One script for each id: a second call with the same id replaces the first and does not add to
// it.
void ScriptedExporterModule::ScriptChange(const std::u16string& inParamID, ScriptedChange inChange)
{
    mChanges[inParamID] = std::move(inChange);
}

void ScriptedExporterModule::SetSourceValue(const std::u16string& inParamID, ParamData inValue)
{
    mSourceValues[inParamID] = std::move(inValue);
}

Tov::InterfaceRef<IExporterParamList> ScriptedExporterModule::CreateDefaultParams()
{
    auto root = CreateExporterParamList();
    // At least one target is made, even for a count of 0. A count of 2 gives the ids "0" and "1",
    // the names "Target 1" and "Target 2", and the bit rates 1000 and 2000.
    for (std::uint32_t i = 0; i < std::max(mOptions.mTargetCount, 1u); ++i)
        root->AddParam(MakeTarget(Number(i), u"Target " + Number(i + 1), i, 1000 * (i + 1)));
    // Added after the targets, so that their positions in the list equal their target numbers with
    // or without this group.
    if (mOptions.mWithPublishGroup) root->AddParam(MakePublishGroup());
    return root;
}

Tov::InterfaceRef<IExporterParamList> ScriptedExporterModule::CreateSystemTargets()
{
    auto list = CreateExporterParamList();
    // Without the option the list is empty, not null. The numbers 10 and 11 do not meet those of
    // the default targets as long as there are at most ten of these, numbered 0 to 9.
    if (mOptions.mWithSystemTargets) {
        list->AddParam(MakeTarget(u"High", u"High", 10, 5000));
        list->AddParam(MakeTarget(u"Low", u"Low", 11, 500));
    }
    return list;
}

std::vector<Vantry::SystemPresetInfo> ScriptedExporterModule::GetSystemPresets()
{
    if (!mOptions.mWithSystemPresets) return {};
    // A preset lists only the parameters it sets, here width and height. The frame rate in the
    // descriptions is the default of the tree and is not set by the preset.
    return {{u"Scripted HD",
             u"1920x1080 at 29.97",
             {{P::kVideoWidth, std::int32_t(1920)}, {P::kVideoHeight, std::int32_t(1080)}}},
            {u"Scripted SD",
             u"720x480 at 29.97",
             {{P::kVideoWidth, std::int32_t(720)}, {P::kVideoHeight, std::int32_t(480)}}}};
}

// Adds the scripted change to the answer that the caller passes in. Shared by parameter changes
// and button presses, so the log holds both in the order they came.
void ScriptedExporterModule::Answer(Vantry::IEncoder& inEncoder, const Tov::InterfaceRef<IExporterParam>& inParam,
                                    Vantry::ParamChangeAnswer& outAnswer)
{
    const auto id = inParam->GetIdentifier();
    // Logged before the lookup, so that ids without a script show up too; for those the answer
    // stays as it was.
    mChangedLog.push_back(id);
    const auto found = mChanges.find(id);
    if (found == mChanges.end()) return;
    const auto& change = found->second;
    // Runs before the records are gathered, so that the lookups below see the tree as the action
    // leaves it.
    if (change.mAction) change.mAction(inEncoder);
    // Only ever switches the full update on: one that was already asked for is kept.
    outAnswer.mFullUpdate = outAnswer.mFullUpdate || change.mFullUpdate;
    for (std::size_t i = 0; i < change.mChanged.size(); ++i) {
        Vantry::ParamChange record{Vantry::FindTargetParam(inEncoder, change.mChanged[i]), change.mWholeChange, {}};
        // The children go to the first record alone. With width and height as changed and the lock
        // as child, the answer gets two records, and the lock is listed under width. If no changed
        // id is scripted, the children are not reported at all.
        if (i == 0)
            for (const auto& child : change.mChildren)
                record.mChildren.push_back({Vantry::FindTargetParam(inEncoder, child), false, {}});
        outAnswer.mChanges.push_back(std::move(record));
    }
}

// The string argument is not used here or for buttons: the id comes from the parameter itself.
void ScriptedExporterModule::OnParamChanged(Vantry::IEncoder& inEncoder, const std::u16string&,
                                            const Tov::InterfaceRef<IExporterParam>& inParam,
                                            Vantry::ParamChangeAnswer& outAnswer)
{
    Answer(inEncoder, inParam, outAnswer);
}

void ScriptedExporterModule::OnButtonPressed(Vantry::IEncoder& inEncoder, const std::u16string&,
                                             const Tov::InterfaceRef<IExporterParam>& inParam,
                                             Vantry::ParamChangeAnswer& outAnswer)
{
    Answer(inEncoder, inParam, outAnswer);
}

bool ScriptedExporterModule::GetSourceValue(Vantry::IEncoder& inEncoder, const std::u16string& inParamID,
                                            ParamData& outValue)
{
    const auto found = mSourceValues.find(inParamID);
    // The comma operator assigns first and then returns true. A scripted value goes before the
    // base class, which is asked only for ids without one.
    if (found != mSourceValues.end()) return outValue = found->second, true;
    return ExporterModuleBase::GetSourceValue(inEncoder, inParamID, outValue);
}

std::int32_t ScriptedExporterModule::ValidateSettings(Vantry::IEncoder&, std::u16string& outText)
{
    outText = mValidationText;
    return mValidationResult;
}

// Reads a text file of three lines: name, description and width. The lines "HD", "Big" and "1280"
// set the width of the encoder to 1280 and return the first two in the record. Fewer than three
// lines make the preset invalid; further lines are ignored.
Tov::Result ScriptedExporterModule::ImportLegacyPreset(Vantry::IEncoder& inEncoder, const std::u16string& inPath,
                                                       Vantry::ImportedPresetRecord& outRecord)
{
    std::istringstream lines(kescore::filesupport::File::Read(inPath));
    std::string name, description, width;
    if (!std::getline(lines, name) || !std::getline(lines, description) || !std::getline(lines, width))
        return Vantry::kResult_Vantry_PresetInvalid;
    const auto param = Vantry::FindTargetParam(inEncoder, P::kVideoWidth);
    // atoi gives 0 for text that does not start with a number, and it is then up to SetValue
    // whether 0 is accepted.
    if (!param || !ExporterParams::EditorOf(param)->SetValue(ParamValue<int>(std::atoi(width.c_str()))))
        return Vantry::kResult_Vantry_PresetInvalid;
    // Filled in last, so a preset that fails leaves the caller's record untouched.
    outRecord = {mOptions.mName, kescore::ToUTF16(name), kescore::ToUTF16(description), true, true};
    return Tov::kResult_OK;
}

Tov::InterfaceRef<Vantry::IPreviewRenderer> ScriptedExporterModule::CreatePreviewRenderer(Vantry::IEncoder& inEncoder,
                                                                                          bool inOutput)
{
    if (!mOptions.mWithPreviews) return {};
    // The temporary from MakeRef lives until the end of the whole expression, so the renderer
    // still exists when the interface reference is made from its pointer.
    return Tov::InterfaceRef<Vantry::IPreviewRenderer>(
        Tov::MakeRef<ScriptedPreviewRenderer>(Tov::InterfaceRef<Vantry::IEncoder>(&inEncoder), inOutput).Get());
}

// The start result and the reports are handed to the writer here, so a test sets them before the
// export begins. mLastWriter keeps the newest writer within reach after the caller lets go of it;
// the next call replaces it.
Tov::InterfaceRef<Vantry::IExportWriter> ScriptedExporterModule::CreateExportWriter(const Tov::UnknownRef&)
{
    if (!mOptions.mWithWriter) return {};
    mLastWriter = Tov::InterfaceRef<Vantry::IExportWriter>(
        Tov::MakeRef<ScriptedExportWriter>(mWriterStartResult, mWriterReports).Get());
    return mLastWriter;
}

// The module is made in the initialiser list, so it exists when it is registered. The object has
// to live as long as the test needs the host to find the module.
ScopedScriptedModule::ScopedScriptedModule(ScriptedModuleOptions inOptions)
    : mModule(Tov::MakeRef<ScriptedExporterModule>(std::move(inOptions)))
{
    Vantry::RegisterExporterModule(GetModule());
}

ScopedScriptedModule::~ScopedScriptedModule()
{
    Vantry::UnregisterExporterModule(GetModule());
}

// Fills in only a missing name and a zero duration and keeps the other fields. A duration of zero
// counts as not given, so this cannot make an empty sequence: it becomes ten seconds long.
Tov::InterfaceRef<Brn::IEditableSequence> MakeTestSequence(Brn::SequenceInfo inInfo)
{
    if (inInfo.mName.empty()) inInfo.mName = u"Test Sequence";
    if (inInfo.mDuration == kesmediatypes::kTime_Zero) inInfo.mDuration = kesmediatypes::TickTime::FromSeconds(10);
    return Brn::CreateSequence(std::move(inInfo));
}

// A null sequence is replaced by a default test sequence, so tests that do not care about the
// source can leave it out. The host hands the new encoder back through the first argument.
Tov::InterfaceRef<Vantry::IEncoder> MakeTestEncoder(const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                                    Tov::InterfaceRef<Brn::ISequence> inSequence)
{
    if (!inSequence) inSequence = Tov::InterfaceRef<Brn::ISequence>(MakeTestSequence().Get());
    Tov::InterfaceRef<Vantry::IEncoder> encoder;
    Vantry::GetVantryHost()->CreateEncoder(encoder, inSequence, {}, inModule, {}, 0, false, {});
    return encoder;
}

} // namespace TestSupport
