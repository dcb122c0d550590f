/*
 * Follows presets from the manager's lists into the model: which are listed, which one is current,
 * and what happens when they are edited, restored, matched to a sequence or imported from files.
 * The host callbacks filter the lists, and the mode flags and the application type decide how
 * Custom settings are treated. Applying a preset needs an encoder, so the tests add a source or
 * bind an exporter before they look at the current preset.
 */
#include "ModelSupport.h"

#include "Exceptions.h"
#include "Messages.h"

#include "Qor/ApplicationType.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

using namespace Orvo;
using namespace TestSupport;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Leaves out the third user preset.
struct RefuseThirdUserPreset : ParvelCallbacks {
    bool AllowListNextPreset(std::uint32_t inIndex, bool inSystem, std::u16string) override
    {
        // Indexes start at 0, so 2 is the third preset. System presets pass whatever their index
        // is.
        return inSystem || inIndex != 2;
    }
};

// Returns void because ASSERT_EQ leaves the function it stands in with a plain return. A failure
// here therefore ends only this helper, not the test that called it.
void SaveUserPresets(Transcoder& ioModel, std::initializer_list<std::u16string> inNames)
{
    for (const auto& name : inNames)
        ASSERT_EQ(ioModel.SavePresetAs(ScriptedSave::Named(name)), 0);
}

} // namespace

TEST(PresetLists, ARefusedPresetIsLeftOutAndTheOthersKeepTheirPlaceInTheManager)
{
    ScopedScriptedModule format;
    const auto model = MakeModel(format.GetModule(), 0, std::make_unique<RefuseThirdUserPreset>());
    AddTestSource(*model);
    SaveUserPresets(*model, {u"a", u"b", u"c", u"d", u"e"});
    std::vector<std::int32_t> indexes;
    for (const auto& preset : model->GetUserPresetList())
        indexes.push_back(preset.GetIndex());
    // Index 2 is missing and the later ones are not moved up: a preset keeps the index it has in
    // the manager, so "d" is 3 although it is third in the filtered list.
    EXPECT_THAT(indexes, ElementsAre(0, 1, 3, 4));
    EXPECT_THAT(NamesOf(model->GetUserPresets()), ElementsAre(u"a", u"b", u"d", u"e"));
    EXPECT_TRUE(model->IsPresetKnown(u"d", false));
    EXPECT_FALSE(model->IsPresetKnown(u"c", false));
    // The flag selects the system list, and "d" is a user preset, so the same name is unknown
    // there.
    EXPECT_FALSE(model->IsPresetKnown(u"d", true));
}

TEST(PresetLists, WithoutAnyPresetTheSettingsStartAsCustom)
{
    ScopedScriptedModule format(ScriptedModuleOptions{.mWithSystemPresets = false});
    const auto model = MakeModel(format.GetModule());
    AddTestSource(*model);
    const auto current = model->GetCurrentPreset();
    EXPECT_EQ(current.GetType(), kPresetType_Custom);
    EXPECT_EQ(current.GetName(), u"Custom");
    EXPECT_TRUE(model->GetCustomPreset().GetIPreset());
    // Deleting every user preset then falls back to the manager's Custom preset.
    SaveUserPresets(*model, {u"x", u"y"});
    // Preset::None() names no single preset: it deletes every user preset. With no system presets
    // either, Custom is all that is left to become current.
    model->DeletePreset(Preset::None());
    EXPECT_THAT(model->GetUserPresetList(), IsEmpty());
    EXPECT_EQ(model->GetCurrentPreset().GetType(), kPresetType_Custom);
}

TEST(PresetLists, AnEditMakesCustomUnlessTheModeHasNoPresets)
{
    for (const std::uint32_t mode : {0u, kDialogMode_NoPresets}) {
        ScopedScriptedModule format;
        const auto model = MakeModel(format.GetModule(), mode);
        // Keeps the second round from starting with a preset remembered from the first.
        model->SetRestoreLastPreset(false);
        AddTestSource(*model);
        MessageRecorder heard(model->GetStationID());
        Tov::StationUtils::BroadcastMessage(model->GetStationID(), SettingsChanged());
        const bool custom = mode == 0;
        EXPECT_EQ(model->GetCurrentPreset().GetType(), custom ? kPresetType_Custom : kPresetType_System);
        // With kDialogMode_NoPresets the edit is heard but the current preset stays a system one,
        // so no selection is announced.
        EXPECT_EQ(heard.All<SelectNewPreset>().size(), custom ? 1u : 0u);
    }
}

/// Bound to the host's exporter, a model has applied no preset until it gets a source; an edit still makes the
/// settings Custom, and OK takes them.
TEST(PresetLists, AnEditBeforeAnyPresetStartsCustomFromTheEncodersSettings)
{
    ScopedScriptedModule format;
    const auto model =
        Transcoder::Create(kDialogMode_AllowCustomPreset, std::make_unique<Vantry::HostConfig>(), nullptr);
    // Init takes over an exporter that exists already, so there is an encoder to read settings
    // from while the current preset is still none.
    model->Init(Pell::CreateExporter(format.GetModule()), format.GetModule(), true, true);
    ASSERT_TRUE(model->GetCurrentPreset().IsNone());
    MessageRecorder heard(model->GetStationID());
    Tov::StationUtils::BroadcastMessage(model->GetStationID(), SettingsChanged());
    EXPECT_EQ(model->GetCurrentPreset().GetType(), kPresetType_Custom);
    ASSERT_TRUE(model->GetCurrentPreset().GetIPreset());
    EXPECT_EQ(model->GetCurrentPreset().GetIPreset()->GetName(true), u"Custom");
    // No preset was applied before the edit, so Custom has no base to name.
    EXPECT_EQ(model->GetBasePresetName(), u"");
    EXPECT_EQ(heard.All<SelectNewPreset>().size(), 1u);
    // Custom passes here because the model was created with kDialogMode_AllowCustomPreset.
    EXPECT_EQ(model->PrepareForOK(), 0u);
    EXPECT_EQ(model->GetCommitState(), 0u);
}

TEST(PresetLists, ApplyingTheCurrentPresetNeedsForceAndResetsTheTarget)
{
    ScopedScriptedModule format(ScriptedModuleOptions{.mTargetCount = 2});
    const auto model = MakeModel(format.GetModule());
    AddTestSource(*model);
    model->SelectTarget(1);
    MessageRecorder heard(model->GetStationID());
    // The last argument is the force flag. Without it, applying the current preset again returns
    // success but does nothing, and target 1 stays selected.
    EXPECT_EQ(model->ApplyPreset(model->GetCurrentPreset(), false, false), 0);
    EXPECT_THAT(heard.TakeNames(), IsEmpty());
    EXPECT_EQ(model->GetSelectedTarget(), 1u);
    EXPECT_EQ(model->ApplyPreset(model->GetCurrentPreset(), false, true), 0);
    // Forcing it loads the settings anew, and the selection goes back to the first target.
    EXPECT_EQ(model->GetSelectedTarget(), 0u);
    EXPECT_THAT(heard.TakeNames(), testing::Contains("DiskSpaceRequirementChanged"));
}

TEST(PresetLists, TheLastPresetIsRestoredOnceByTheNextModel)
{
    ScopedScriptedModule format;
    {
        const auto first = MakeModel(format.GetModule());
        AddTestSource(*first);
        // The second preset is used because the first would also be chosen with nothing
        // remembered, and the test would prove nothing.
        first->LoadPreset(kPresetType_System, first->GetSystemPresetList().at(1).GetIPreset());
        EXPECT_EQ(first->GetCurrentPreset().GetName(), u"Scripted SD");
    }
    const auto second = MakeModel(format.GetModule());
    AddTestSource(*second);
    EXPECT_EQ(second->GetCurrentPreset().GetName(), u"Scripted SD");
    // Only the first format selection restores it.
    second->LoadPreset(kPresetType_System, second->GetSystemPresetList().at(0).GetIPreset());
    // A second restore would not stop at "Scripted HD" by right: the format is selected again
    // after that preset was loaded, and it must stay current.
    ASSERT_EQ(second->SelectFormat(format.GetModule()), 0);
    EXPECT_EQ(second->GetCurrentPreset().GetName(), u"Scripted HD");
}

TEST(PresetLists, MatchSequenceNeedsASequencePresetOfAKnownFormat)
{
    ScopedScriptedModule format;
    const auto model = MakeModel(format.GetModule());
    AddTestSource(*model);
    // No sequence preset has been set yet, so the request is refused and the switch stays off.
    EXPECT_EQ(model->SetMatchSequence(true), kResult_PresetRefused);
    EXPECT_FALSE(model->GetMatchSequence());

    // A preset of the format: its settings come in as a preset of no list, and off brings the old preset back.
    Transcoder::PresetRef sequencePreset;
    model->GetEncoder()->CreatePreset(sequencePreset);
    sequencePreset->SetName(u"Sequence");
    model->SetSequencePreset(sequencePreset);
    EXPECT_EQ(model->SetMatchSequence(true), 0);
    // The sequence preset is in neither the system nor the user list, so its type is None although
    // it has a name and is current.
    EXPECT_EQ(model->GetCurrentPreset().GetType(), kPresetType_None);
    EXPECT_EQ(model->GetCurrentPreset().GetName(), u"Sequence");
    EXPECT_EQ(model->SetMatchSequence(false), 0);
    EXPECT_EQ(model->GetCurrentPreset().GetName(), u"Scripted HD");
}

TEST(PresetFiles, ImportChecksTheFileAndTheFormat)
{
    ScopedScriptedModule format, other(ScriptedModuleOptions{.mName = u"Other", .mClassID = Tov::FourCC("OTHR")});
    const auto model = MakeModel(other.GetModule());
    AddTestSource(*model);
    const auto foreign = TempPath(u"foreign.ovpr");
    // The file is written by the same model while it uses the other format, which makes it a valid
    // preset file of the wrong format.
    ASSERT_EQ(model->ExportPreset(foreign, {}), 0);
    ASSERT_EQ(model->SelectFormat(format.GetModule()), 0);

    try {
        model->ImportPreset(foreign, ScriptedSave::Named(u"x"), false);
        // Reached only if no exception came. Without it the test would pass when the import is
        // wrongly accepted.
        ADD_FAILURE() << "a preset of another format was imported";
    } catch (const OrvoMessageException& caught) {
        EXPECT_EQ(caught.GetMessage(), u"The selected preset is not a valid Scripted Format preset. Please import "
                                       u"this preset for Other format.");
    }
    // The last argument makes no difference for a preset of another format.
    EXPECT_THROW(model->ImportPreset(foreign, ScriptedSave::Named(u"x"), true), OrvoMessageException);

    const auto broken = TempPath(u"broken.ovpr");
    kescore::filesupport::File::Write(broken, "<not a preset");
    // A file that cannot be read as a preset raises a different type from one that merely belongs
    // to another format.
    EXPECT_THROW(model->ImportPreset(broken, ScriptedSave::Named(u"x"), false), InvalidPresetFile);

    // A file of the format's own legacy kind goes through the encoder, and is then saved like any other.
    const auto legacy = TempPath(u"old.tlp");
    kescore::filesupport::File::Write(legacy, "Old One\nfrom before\n640\n");
    EXPECT_EQ(model->ImportPreset(legacy, ScriptedSave::Named(u"Old One"), false), 0);
    EXPECT_EQ(model->GetCurrentPreset().GetName(), u"Old One");
    EXPECT_THAT(NamesOf(model->GetUserPresetList()), ElementsAre(u"Old One"));
    // The description is the second line of the legacy file, so the encoder's reading of it came
    // through the save.
    EXPECT_THAT(model->GetUserPresetList().front().GetIPreset()->GetDescription(true), u"from before");
    EXPECT_THAT(NamesOf(model->GetUserPresetList()), testing::Not(testing::Contains(u"x")));
}

TEST(PresetFiles, OKAndCancelFollowTheApplicationType)
{
    ScopedScriptedModule format;
    // With this application type OK accepts Custom settings although the mode is 0 and has no flag
    // to allow them.
    Qor::SetApplicationType(Qor::kApplicationType_ExporterOwner);
    const auto exporter = Pell::CreateExporter(format.GetModule());
    const auto model = Transcoder::Create(0, std::make_unique<Vantry::HostConfig>(), nullptr);
    EXPECT_TRUE(model->GetExportAudio() && model->GetExportVideo());
    exporter->SetExportFlags(true, true);
    model->Init(exporter, format.GetModule(), true, true);
    AddTestSource(*model);
    Tov::StationUtils::BroadcastMessage(model->GetStationID(), SettingsChanged());
    ASSERT_EQ(model->GetCurrentPreset().GetType(), kPresetType_Custom);
    EXPECT_EQ(model->PrepareForOK(), 0u);

    format->SetReady(false);
    // Readiness is still checked: Custom settings are accepted, but an encoder that is not ready
    // makes OK fail.
    EXPECT_EQ(model->PrepareForOK(), std::uint32_t(kResult_EncoderNotReady));
    model->SetExportVideo(false);
    // Sets the exporter against the model, which has video off, so that the restore has something
    // to put right.
    exporter->SetExportFlags(true, true);
    model->RestoreExporterSettings();
    // Restoring writes the model's own video flag to the exporter, so the true set just before is
    // replaced by false.
    EXPECT_FALSE(exporter->GetExportVideo());
    EXPECT_EQ(model->GetCommitState(), 1u);
}
