/*
 * Follows presets from an encoder's settings into a file and back into another encoder, and
 * through the preset manager that lists, saves, replaces, deletes and recommends them. Two helpers
 * form a pair: one edits an encoder's settings, the other expects those same values after the
 * preset was applied, so a new setting belongs in both. Encoders and managers are made from a
 * scripted exporter module that lives as long as its scope; a second module with another file type
 * serves as the foreign format. Saved presets land in a user folder on disk, which ties the
 * manager tests to its contents.
 */
#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "Pell/AudioChannelConfiguration.h"
#include "Tov/PathUtils.h"
#include "Vantry/PresetManager.h"
#include "Vantry/Results.h"
#include "Vantry/VantryHost.h"
#include "kescore/FileSupport.h"

#include <gtest/gtest.h>

using namespace TestSupport;
namespace P = ScriptedParams;
namespace fs = kescore::filesupport;
using Vantry::FileBasedPresetHandler::ReadPresetFromFile;
using Vantry::FileBasedPresetHandler::WritePresetToFile;

namespace {

// The search runs in the encoder's selected target, so the same ID reaches another parameter after
// SelectTarget.
Tov::InterfaceRef<Corv::IExporterParam> Param(Vantry::IEncoder& inEncoder, const char16_t* inID)
{
    return Vantry::FindTargetParam(inEncoder, inID);
}

// T is deduced from the argument, so the literal decides the stored type: 1280 is set as an int,
// 3.25 as a double. A 64-bit value needs its cast at the call.
template <class T>
void Set(Vantry::IEncoder& inEncoder, const char16_t* inID, T inValue)
{
    Corv::ExporterParams::EditorOf(Param(inEncoder, inID))->SetValue(Corv::ParamValue<T>(inValue));
}

// T appears only in the return type, so the caller has to name it; use the type that Set was
// given.
template <class T>
T Get(Vantry::IEncoder& inEncoder, const char16_t* inID)
{
    return Corv::ExporterParams::GetValueAs<T>(Param(inEncoder, inID));
}

// Every kind of setting a preset carries, changed from its default.
void EditEverything(Vantry::IEncoder& inEncoder)
{
    // The edits from here to the duplication go to target 0, where ExpectEverything looks for
    // them.
    Set(inEncoder, P::kVideoWidth, 1280);
    Set(inEncoder, P::kVideoBitrate, 3.25);
    Set(inEncoder, P::kVideoAspect, Corv::ParamPoint(4, 3));
    // Letters outside ASCII, angle brackets, an ampersand and quotes: each would be damaged in an
    // XML file without correct encoding or escaping.
    Set(inEncoder, P::kTitle, std::u16string(u"Ünïcode <&> \"title\""));
    // 1 << 35 is 34359738368, which does not fit into 32 bits, so a narrowing anywhere on the way
    // would show.
    Set(inEncoder, P::kStartFrame, (long long)(1) << 35);
    Corv::ExporterParams::EditorOf(Param(inEncoder, P::kKeyframes))->SetEnabled(true);
    // The streams travel as binary data rather than as a plain value. One 5.1 stream makes the six
    // channels expected later.
    Pell::AudioChannelConfigurationParam channels;
    channels.AppendStream(kesmediatypes::Create51ChannelLayout());
    Corv::ExporterParams::EditorOf(Param(inEncoder, P::kAudioStreams))
        ->SetBinaryData(channels.SerializeChannelConfiguration());
    Corv::ExporterParams::EditorOf(Param(inEncoder, u"GaussianBlurFilterGroup"))->SetDisabled(false);
    Set(inEncoder, u"KOVXGaussianBlurRadius", 12.5);
    const auto root = inEncoder.GetParamContainer();
    // The copy starts with the values set so far, a width of 1280 among them. It gets an
    // identifier, name and number of its own to tell it from the first target.
    const auto second = root->GetParam(0)->Duplicate(root);
    Corv::ExporterParams::EditorOf(second)->SetIdentifier(u"1");
    Corv::ExporterParams::EditorOf(second)->SetDisplayName(u"Mobile");
    Corv::ExporterParams::EditorOf(second)->SetTargetNumber(7);
    // The selection has to change before the next width is set, or 480 would overwrite the 1280 of
    // target 0. Leaving target 1 selected also tests that a preset carries the selection.
    inEncoder.SelectTarget(1);
    Set(inEncoder, P::kVideoWidth, 480);
    const auto filter = inEncoder.GetStandardFilterSettings();
    filter->SetCropEnabled(true);
    // Four different numbers, so that two swapped edges would be noticed.
    filter->SetCropRect(1, 2, 3, 4);
    filter->SetScalingMode(Vantry::kScalingMode_StretchToFill);
    inEncoder.SetExportAudio(false, true);
    inEncoder.SetUsePreviews(true);
    inEncoder.SetUseMaximumRenderQuality(true);
    inEncoder.SetTimeInterpolation(2);
}

// Counterpart of EditEverything. It reads the selected target before it changes the selection
// itself, and leaves target 0 selected. A failing ASSERT returns from this function only; the
// calling test goes on.
void ExpectEverything(Vantry::IEncoder& inEncoder)
{
    const auto root = inEncoder.GetParamContainer();
    // Asserted, not just expected, because the next lines reach for the second target.
    ASSERT_EQ(root->GetCount(), 2u);
    EXPECT_EQ(root->GetParam(1)->GetDisplayName(), u"Mobile");
    EXPECT_EQ(root->GetParam(1)->GetTargetNumber(), 7u);
    EXPECT_EQ(inEncoder.GetSelectedTarget(), 1u);
    EXPECT_EQ(Get<int>(inEncoder, P::kVideoWidth), 480);
    // The remaining parameters are read from target 0; its width of 1280 also proves that the two
    // targets did not get mixed up.
    inEncoder.SelectTarget(0);
    EXPECT_EQ(Get<int>(inEncoder, P::kVideoWidth), 1280);
    EXPECT_EQ(Get<double>(inEncoder, P::kVideoBitrate), 3.25);
    EXPECT_EQ(Get<Corv::ParamPoint>(inEncoder, P::kVideoAspect), Corv::ParamPoint(4, 3));
    EXPECT_EQ(Get<std::u16string>(inEncoder, P::kTitle), u"Ünïcode <&> \"title\"");
    EXPECT_EQ(Get<long long>(inEncoder, P::kStartFrame), (long long)(1) << 35);
    EXPECT_TRUE(Param(inEncoder, P::kKeyframes)->IsEnabled());
    Pell::AudioChannelConfigurationParam channels;
    // The channel count means something only if the bytes could be read, hence the assertion.
    ASSERT_TRUE(channels.InitializeFromSerializedData(Param(inEncoder, P::kAudioStreams)->GetBinaryData()));
    EXPECT_EQ(channels.GetTotalChannelCount(), 6u);
    EXPECT_FALSE(Param(inEncoder, u"GaussianBlurFilterGroup")->IsDisabled());
    EXPECT_EQ(Get<double>(inEncoder, u"KOVXGaussianBlurRadius"), 12.5);
    const auto filter = inEncoder.GetStandardFilterSettings();
    std::int32_t l, t, r, b;
    filter->GetCropRect(l, t, r, b);
    EXPECT_EQ(std::vector({l, t, r, b}), std::vector({1, 2, 3, 4}));
    EXPECT_TRUE(filter->GetCropEnabled());
    EXPECT_EQ(filter->GetScalingMode(), Vantry::kScalingMode_StretchToFill);
    EXPECT_FALSE(inEncoder.GetExportAudio());
    EXPECT_TRUE(inEncoder.GetUsePreviews());
    EXPECT_TRUE(inEncoder.GetUseMaximumRenderQuality());
    EXPECT_EQ(inEncoder.GetTimeInterpolation(), 2u);
}

// The folder in which the manager's saved presets are looked for, below the preferences folder.
// Tests count its files and plant a broken one in it, so they need it to be empty when they start.
std::u16string UserFolder()
{
    return Tov::PathUtils::MakeFullPath(fs::Dir::PrefDir(), u"Presets");
}

} // namespace

TEST(Preset, CarriesEverySettingThroughAFile)
{
    ScopedScriptedModule module;
    const auto source = MakeTestEncoder(module.GetModule());
    EditEverything(*source);
    Tov::InterfaceRef<Vantry::IPreset> preset;
    ASSERT_EQ(source->CreatePreset(preset), 0);
    // Name and comments are set on the preset, not on the encoder; the line break in the comments
    // must survive the file too.
    preset->SetName(u"All of it");
    preset->SetComments(u"line one\nline two");
    const auto path = TempPath(u"all.ovpr");
    ASSERT_EQ(WritePresetToFile(preset, path), 0);

    Tov::InterfaceRef<Vantry::IPreset> read;
    ASSERT_EQ(ReadPresetFromFile(path, read), 0);
    // The ID is stored in the file, so a preset read back is still recognised as the same one.
    EXPECT_EQ(read->GetID(), preset->GetID());
    EXPECT_EQ(read->GetComments(), u"line one\nline two");
    EXPECT_EQ(read->GetScalingMode(), Vantry::kScalingMode_StretchToFill);
    // A new encoder with default settings: whatever ExpectEverything finds there can only have
    // come through the file.
    const auto target = MakeTestEncoder(module.GetModule());
    ASSERT_EQ(target->ApplyPreset(read, true, nullptr), 0);
    ExpectEverything(*target);
}

TEST(Preset, SavedWithoutEffectsLeavesTheEncodersEffects)
{
    ScopedScriptedModule module;
    const auto encoder = MakeTestEncoder(module.GetModule());
    Tov::InterfaceRef<Vantry::IPreset> preset;
    encoder->CreatePreset(preset);
    // With false as the first argument the effects are left out of the file.
    preset->SetSaveOptions(false, true);
    const auto path = TempPath(u"plain.ovpr");
    ASSERT_EQ(WritePresetToFile(preset, path), 0);
    // Switched on only after the preset was made with the effect still off. If the file did carry
    // effects, applying it would switch this one off again.
    Corv::ExporterParams::EditorOf(Param(*encoder, u"TimecodeFilterGroup"))->SetDisabled(false);
    Tov::InterfaceRef<Vantry::IPreset> read;
    ASSERT_EQ(ReadPresetFromFile(path, read), 0);
    ASSERT_EQ(encoder->ApplyPreset(read, true, nullptr), 0);
    EXPECT_FALSE(Param(*encoder, u"TimecodeFilterGroup")->IsDisabled());
}

TEST(Preset, RefusesPresetsOfAnotherFormatWhenChecked)
{
    ScopedScriptedModule module;
    // Differs from the first module in its file type, which is what makes its presets foreign.
    ScopedScriptedModule other({.mFileType = Tov::FourCC("OTHR")});
    Tov::InterfaceRef<Vantry::IPreset> preset;
    MakeTestEncoder(other.GetModule())->CreatePreset(preset);
    const auto encoder = MakeTestEncoder(module.GetModule());
    EXPECT_EQ(encoder->ApplyPreset(preset, true, nullptr), Vantry::kResult_Vantry_PresetWrongFormat);
    // The second argument asks for the format check: without it the very same preset is accepted.
    EXPECT_EQ(encoder->ApplyPreset(preset, false, nullptr), 0);
}

// A damaged or hostile preset may claim a limit of its own and hold thousands of audio streams: the format's
// limit decides. Past it the preset is refused and the settings stay; within it the format's limit is kept.
TEST(Preset, HoldsNoMoreAudioChannelsThanItsFormatTakes)
{
    ScopedScriptedModule module;
    const auto encoder = MakeTestEncoder(module.GetModule());
    // Decodes the audio streams an encoder holds at the moment of the call, so the checks below
    // see its current state and not a copy taken earlier.
    auto streams = [&](Vantry::IEncoder& inEncoder) {
        Pell::AudioChannelConfigurationParam config;
        EXPECT_TRUE(config.InitializeFromSerializedData(Param(inEncoder, P::kAudioStreams)->GetBinaryData()));
        return config;
    };
    // Taken from an untouched encoder, so the test follows the format's limit instead of repeating
    // its number.
    const auto formatLimit = streams(*encoder).GetMaxNumAudioChannels();
    // The two refused counts come first and the allowed one last, because the same encoder is used
    // in all rounds: after a refusal it must still hold its single original stream.
    for (const std::uint64_t count : {formatLimit + 1, std::uint64_t(4096), formatLimit}) {
        SCOPED_TRACE(count);
        const auto source = MakeTestEncoder(module.GetModule());
        Pell::AudioChannelConfigurationParam damaged;
        // This claim is serialized along with the streams. In the accepted round the encoder must
        // come out with the format's limit, not with 4096.
        damaged.SetMaxNumAudioChannels(4096);
        // Mono streams make the number of streams equal to the number of channels, which is why
        // the message below names the same count twice.
        for (std::uint64_t i = 0; i < count; ++i)
            damaged.AppendStream(kesmediatypes::CreateMonoChannelLayout());
        Corv::ExporterParams::EditorOf(Param(*source, P::kAudioStreams))
            ->SetBinaryData(damaged.SerializeChannelConfiguration());
        Set(*source, P::kVideoWidth, 640);
        Tov::InterfaceRef<Vantry::IPreset> preset;
        ASSERT_EQ(source->CreatePreset(preset), 0);

        // 1280 here against 640 in the preset tells whether anything was applied. It is set anew
        // in each round.
        Set(*encoder, P::kVideoWidth, 1280);
        std::u16string message;
        const auto result = encoder->ApplyPreset(preset, true, &message);
        if (count > formatLimit) {
            EXPECT_EQ(result, Vantry::kResult_Vantry_PresetTooManyAudioStreams);
            EXPECT_EQ(kescore::ToUTF8(message), "The preset holds " + std::to_string(count) + " audio channels in " +
                                                    std::to_string(count) + " streams; this format takes at most " +
                                                    std::to_string(formatLimit) + ".");
            // The refusal has to come before any setting is changed: the width would otherwise
            // already be 640.
            EXPECT_EQ(Get<int>(*encoder, P::kVideoWidth), 1280);
            EXPECT_EQ(streams(*encoder).GetStreamCount(), 1u);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(Get<int>(*encoder, P::kVideoWidth), 640);
            // Exactly the limit is still allowed; only a count above it is refused.
            EXPECT_EQ(streams(*encoder).GetStreamCount(), count);
            EXPECT_EQ(streams(*encoder).GetMaxNumAudioChannels(), formatLimit);
        }
    }
}

TEST(PresetFile, ReportsDamageClearly)
{
    // Each case is a label and the bytes of the file. Empty bytes mean that no file is written at
    // all, which makes the missing case.
    const std::pair<const char*, std::string> cases[] = {
        {"missing", ""},
        {"not XML", "<OrvoPreset version='1'"},
        {"another document", "<Other/>"},
        {"newer version", "<OrvoPreset version='2' classID='53435054' fileType='54455354'><Targets/></OrvoPreset>"},
        {"bad value", "<OrvoPreset version='1' classID='53435054' fileType='54455354'><Targets><Param id='0' "
                      "type='2' valueType='5' value='12x'/></Targets></OrvoPreset>"},
    };
    for (const auto& [what, bytes] : cases) {
        const auto path = TempPath(u"damaged.ovpr");
        if (!bytes.empty()) fs::File::Write(path, bytes);
        Tov::InterfaceRef<Vantry::IPreset> preset;
        // Damage of every kind listed gives the same result code, and the reference stays empty,
        // so callers need to check only one of the two.
        EXPECT_EQ(ReadPresetFromFile(path, preset), Vantry::kResult_Vantry_PresetInvalid) << what;
        EXPECT_FALSE(preset) << what;
        // Cleans up before the next round. In the missing case there is nothing to remove, which
        // std::filesystem::remove answers with false instead of an exception.
        std::filesystem::remove(fs::ToNativePath(path));
    }
}

TEST(PresetManager, ListsSystemAndUserPresetsAndSkipsDamagedFiles)
{
    ScopedScriptedModule module;
    ScopedScriptedModule other({.mFileType = Tov::FourCC("OTHR")});
    const auto manager = Vantry::InstantiatePresetManager(module.GetModule(), nullptr);
    const auto system = manager->GetSystemPresets();
    // Asserted because the second preset is used by its index below.
    ASSERT_EQ(system.size(), 2u);
    EXPECT_EQ(system[1]->GetName(true), u"Scripted SD");
    // Another manager must give the same system preset the same ID; an ID made up anew on each
    // load would fail here.
    EXPECT_EQ(system[1]->GetID(),
              Vantry::InstantiatePresetManager(module.GetModule(), nullptr)->GetSystemPresets()[1]->GetID());
    const auto encoder = MakeTestEncoder(module.GetModule());
    ASSERT_EQ(encoder->ApplyPreset(system[1], true, nullptr), 0);
    EXPECT_EQ(Get<int>(*encoder, P::kVideoHeight), 480);

    Tov::InterfaceRef<Vantry::IPreset> preset;
    encoder->CreatePreset(preset);
    // Saved as Zeta, then Alpha, but expected as Alpha, then Zeta: the list is sorted by name, not
    // by the order of saving.
    ASSERT_EQ(manager->SavePreset(preset, u"Zeta", u"", false, u""), 0);
    ASSERT_EQ(manager->SavePreset(preset, u"Alpha", u"first", false, u""), 0);
    Tov::InterfaceRef<Vantry::IPreset> foreign;
    MakeTestEncoder(other.GetModule())->CreatePreset(foreign);
    // Saved through the manager of its own format; it must not appear among the presets of the
    // first one.
    ASSERT_EQ(
        Vantry::InstantiatePresetManager(other.GetModule(), nullptr)->SavePreset(foreign, u"Foreign", u"", false, u""),
        0);
    const auto damaged = Tov::PathUtils::MakeFullPath(UserFolder(), u"Broken.ovpr");
    fs::File::Write(damaged, "<OrvoPreset version='1'");

    // Listed by a manager that did none of the saving. Of the four files written, the foreign and
    // the broken one are left out, which leaves two.
    const auto users = Vantry::InstantiatePresetManager(module.GetModule(), nullptr)->EnumerateUserPresets(true);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]->GetName(false), u"Alpha");
    EXPECT_EQ(users[0]->GetDescription(false), u"first");
    EXPECT_EQ(users[1]->GetName(false), u"Zeta");
    // A damaged file is passed over in the list but stays on the disk.
    EXPECT_TRUE(fs::File::Exists(damaged));
}

TEST(PresetManager, SavesReplacesAndDeletesUserPresets)
{
    ScopedScriptedModule module;
    ScopedScriptedModule other({.mFileType = Tov::FourCC("OTHR")});
    const auto manager = Vantry::InstantiatePresetManager(module.GetModule(), nullptr);
    const auto encoder = MakeTestEncoder(module.GetModule());
    Tov::InterfaceRef<Vantry::IPreset> preset;
    encoder->CreatePreset(preset);
    // Has to exist before the first save, as the count at the end covers every change made in this
    // test.
    MessageRecorder recorder(Vantry::FileBasedPresetHandler::kWorkerStation);

    // The name contains path parts. They must not lead the file out of the preset folder, yet the
    // name itself is kept as typed.
    ASSERT_EQ(manager->SavePreset(preset, u"../Mine/x", u"", false, u""), 0);
    EXPECT_EQ(TestSupport::ListFolder(UserFolder()).size(), 1u);
    // The fourth argument allows overwriting: with false an existing name is refused, with true
    // the file is replaced and the folder still holds one preset.
    EXPECT_EQ(manager->SavePreset(preset, u"../Mine/x", u"", false, u""), Vantry::kResult_Vantry_PresetExists);
    Set(*encoder, P::kVideoWidth, 1000);
    Tov::InterfaceRef<Vantry::IPreset> changed;
    encoder->CreatePreset(changed);
    ASSERT_EQ(manager->SavePreset(changed, u"../Mine/x", u"", true, u""), 0);
    auto users = manager->EnumerateUserPresets(true);
    ASSERT_EQ(users.size(), 1u);
    const auto existing = users[0];
    // The file name "a" is arbitrary: it gives the helper a full path, so that both sides are cut
    // down to a folder in the same way.
    EXPECT_EQ(Tov::PathUtils::GetFullDirectoryPart(existing->GetFilePath()),
              Tov::PathUtils::GetFullDirectoryPart(Tov::PathUtils::MakeFullPath(UserFolder(), u"a")));

    Set(*encoder, P::kVideoWidth, 800);
    encoder->CreatePreset(changed);
    // The settings come from the second preset, while file, ID and name stay those of the first,
    // as the next checks show.
    ASSERT_EQ(manager->ReplacePreset(existing, changed, u""), 0);
    users = manager->EnumerateUserPresets(true);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]->GetID(), existing->GetID());
    EXPECT_EQ(users[0]->GetName(false), u"../Mine/x");
    const auto check = MakeTestEncoder(module.GetModule());
    check->ApplyPreset(users[0], true, nullptr);
    EXPECT_EQ(Get<int>(*check, P::kVideoWidth), 800);

    Tov::InterfaceRef<Vantry::IPreset> foreign;
    MakeTestEncoder(other.GetModule())->CreatePreset(foreign);
    // The path names a real preset of this format, so only the format of the preset itself can be
    // the reason for the refusal.
    foreign->SetFilePath(users[0]->GetFilePath());
    EXPECT_EQ(manager->ReplacePreset(foreign, changed, u""), Vantry::kResult_Vantry_PresetWrongFormat);

    ASSERT_EQ(manager->DeletePreset(users[0]), 0);
    EXPECT_TRUE(manager->EnumerateUserPresets(true).empty());
    // The preset object outlives its file: deleting it a second time reports that it was not
    // found.
    EXPECT_EQ(manager->DeletePreset(users[0]), Vantry::kResult_Vantry_PresetNotFound);
    // Four messages for four changes: the first save, the overwriting save, the replacement and
    // the deletion. The three refused calls send none.
    EXPECT_EQ(recorder.TakeNames().size(), 4u);
}

TEST(PresetManager, AFailedSaveReportsAndKeepsTheOldFile)
{
    ScopedScriptedModule module;
    const auto manager = Vantry::InstantiatePresetManager(module.GetModule(), nullptr);
    const auto encoder = MakeTestEncoder(module.GetModule());
    Tov::InterfaceRef<Vantry::IPreset> preset;
    encoder->CreatePreset(preset);
    ASSERT_EQ(manager->SavePreset(preset, u"Kept", u"", false, u""), 0);
    const auto path = manager->EnumerateUserPresets(true)[0]->GetFilePath();
    const auto before = fs::File::Read(path);
    {
        // Holds until the end of the block. The opening of a preset file alone is longer than 16
        // bytes, so both saves fail while writing.
        FileSizeLimit limit(16);
        EXPECT_EQ(manager->SavePreset(preset, u"Kept", u"", true, u""), Vantry::kResult_Vantry_DiskFull);
        EXPECT_EQ(manager->SavePreset(preset, u"New", u"", false, u""), Vantry::kResult_Vantry_DiskFull);
    }
    // The overwriting save failed, but the old preset is still there byte for byte.
    EXPECT_EQ(fs::File::Read(path), before);
    // Neither a partial "New" nor a temporary file is left beside the old preset.
    EXPECT_EQ(TestSupport::ListFolder(UserFolder()), std::vector<std::string>{"Kept.ovpr"});
}

TEST(PresetManager, KeepsTheCustomPresetOfEachFormatWhileItsModuleIsRegistered)
{
    ScopedScriptedModule other({.mFileType = Tov::FourCC("OTHR")});
    {
        // The inner block ends this module's registration before the last check, while the other
        // module stays registered throughout.
        ScopedScriptedModule module;
        Tov::InterfaceRef<Vantry::IPreset> preset;
        MakeTestEncoder(module.GetModule())->CreatePreset(preset);
        Vantry::InstantiatePresetManager(module.GetModule(), nullptr)->SetCustomPreset(preset);
        // Set through one manager and read through another, so the custom preset must be kept
        // outside the manager object.
        EXPECT_EQ(Vantry::InstantiatePresetManager(module.GetModule(), nullptr)->GetCustomPreset(), preset);
        EXPECT_FALSE(Vantry::InstantiatePresetManager(other.GetModule(), nullptr)->GetCustomPreset());
    }
    // The same format registered anew starts without a custom preset: the earlier one went with
    // its module.
    ScopedScriptedModule again;
    EXPECT_FALSE(Vantry::InstantiatePresetManager(again.GetModule(), nullptr)->GetCustomPreset());
}

TEST(PresetManager, RecommendsThePresetThatFitsTheSource)
{
    ScopedScriptedModule module;
    const auto presets = Vantry::InstantiatePresetManager(module.GetModule(), nullptr)->GetSystemPresets();
    EXPECT_TRUE(Vantry::AllowSmartSelection(module.GetModule()));
    const auto sd = MakeTestSequence({.mFrameRect = {0, 0, 720, 480}});
    const auto hd = MakeTestSequence({.mFrameRect = {0, 0, 1920, 1080}});
    // The answer is an index into the list passed in: the 720x480 source gets preset 1, the
    // 1920x1080 source preset 0.
    EXPECT_EQ(Vantry::GetRecommendedPreset(Tov::InterfaceRef<Brn::ISequence>(sd.Get()), presets, module.GetModule()),
              1u);
    EXPECT_EQ(Vantry::GetRecommendedPreset(Tov::InterfaceRef<Brn::ISequence>(hd.Get()), presets, module.GetModule()),
              0u);
    // 0 is also the answer for an empty list, so a caller must check the list before using it as
    // an index.
    EXPECT_EQ(Vantry::GetRecommendedPreset({}, {}, module.GetModule()), 0u);
}

TEST(Encoder, ImportsLegacyAndOwnPresetFiles)
{
    ScopedScriptedModule module;
    const auto encoder = MakeTestEncoder(module.GetModule());
    // The extension is in capitals here while the format names it "tlp": the match must not depend
    // on case.
    const auto legacy = TempPath(u"old.TLP");
    // The first line becomes the preset's name and the third its video width.
    fs::File::Write(legacy, "Old one\nfrom before\n1024\n");
    Vantry::ImportedPresetRecord record;
    ASSERT_EQ(encoder->ImportPresetFile(legacy, record), 0);
    EXPECT_EQ(record.mName, u"Old one");
    EXPECT_EQ(Get<int>(*encoder, P::kVideoWidth), 1024);
    Tov::InterfaceRef<Pell::IExporterModule> found;
    // The host gets nothing but the path and must still find the module that takes this file.
    EXPECT_EQ(Vantry::GetVantryHost()->GetExporterModuleForPresetFile(found, legacy), 0);
    EXPECT_EQ(found, module.GetModule());
    EXPECT_EQ(encoder->GetLegacyPresetFormatExtension(0), u"tlp");
    const auto junk = TempPath(u"junk.xyz");
    fs::File::Write(junk, "nothing");
    // A file that no format claims gives a negative result.
    EXPECT_LT(encoder->ImportPresetFile(junk, record), 0);
}
