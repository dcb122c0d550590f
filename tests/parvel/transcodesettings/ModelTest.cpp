/*
 * Runs the Transcoder through whole sessions: choosing a format, adding sources, saving, exporting
 * and deleting presets, editing targets, and OK or Cancel. Scripted formats and scripted save
 * answers stand in for real exporters and a user, and a MessageRecorder on the model's station
 * shows which messages follow and in what order. Steps within a test build on each other, so the
 * expected names, numbers and message lists depend on the steps before them. Targets are reached
 * through the list the model hands out, which works on the settings of the current encoder.
 */
#include "ModelSupport.h"

#include "Exceptions.h"
#include "Messages.h"
#include "Targets.h"

#include "Nimbrel/PostEncoderEvents.h"
#include "Pell/ExportEvents.h"
#include "Tov/PathUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <boost/date_time/posix_time/conversion.hpp>

using namespace Orvo;
using namespace TestSupport;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Fixture with a format of two targets, identifiers "0" and "1", named Target 1 and Target 2.
// SetUp adds a source, so the tests start with an encoder and with the first system preset
// applied. The format is declared before the model because the model is built from it.
struct Model : testing::Test {
    ScopedScriptedModule format{ScriptedModuleOptions{.mTargetCount = 2}};
    boost::shared_ptr<Transcoder> model = MakeModel(format.GetModule());

    void SetUp() override { AddTestSource(*model); }

    // Asks a preset manager of its own for the folder, so the file checks do not rest on anything
    // the model reports.
    std::u16string UserPresetFolder() const
    {
        return Vantry::InstantiatePresetManager(format.GetModule(), nullptr)->GetUserPresetFolder();
    }
};

} // namespace

TEST(ModelLife, OneModelFromStartToEndAndASecondOneFindsWhatItLeft)
{
    // Choosing the format makes no encoder yet; the first source does, and the format's first preset is applied.
    ScopedScriptedModule format{ScriptedModuleOptions{.mTargetCount = 2}};
    auto model = MakeModel(format.GetModule());
    ASSERT_EQ(model->GetExporterModule(), format.GetModule());
    EXPECT_FALSE(model->GetEncoder());
    MessageRecorder heard(model->GetStationID());
    AddTestSource(*model);
    EXPECT_THAT(heard.TakeNames(), ElementsAre("MediaAdded", "MediaAdded", "DiskSpaceRequirementChanged", "MediaAdded",
                                               "MediaAdded", "FormatChanged"));
    ASSERT_TRUE(model->GetEncoder());
    EXPECT_EQ(model->GetCurrentPreset().GetType(), kPresetType_System);
    EXPECT_THAT(NamesOf(model->GetSystemPresetList()), ElementsAre(u"Scripted HD", u"Scripted SD"));

    // The name has no extension, so the model appends that of the format: film becomes film.tst.
    const auto output = TempPath(u"film");
    model->SetOutputFileName(output, output, false);
    EXPECT_EQ(model->GetOutputFilePath(), output + u".tst");
    EXPECT_THAT(heard.TakeNames(), ElementsAre("OutputFileNameChanged"));

    // An edit makes the settings Custom, based on the preset they came from. The model hears the edit after every
    // other listener, which may write into the encoder in turn, so what it broadcasts in answer comes after it.
    const auto base = model->GetCurrentPreset().GetName();
    // Broadcasting on the model's station is how these tests make an edit; no parameter has to
    // change for the settings to count as Custom.
    Tov::StationUtils::BroadcastMessage(model->GetStationID(), SettingsChanged());
    EXPECT_EQ(model->GetCurrentPreset().GetType(), kPresetType_Custom);
    EXPECT_EQ(model->GetBasePresetName(), base);
    EXPECT_THAT(heard.TakeNames(), ElementsAre("SettingsChanged", "SelectNewPreset", "OutputFileNameChanged"));

    // Save: the name is asked with a proposal, the saved preset becomes current and the lists are announced.
    auto log = std::make_shared<ScriptedSave::Log>();
    // The save object is handed over to the model, so its log is shared to stay readable
    // afterwards. The empty second queue holds no overwrite answers, because the name is not taken
    // yet.
    EXPECT_EQ(model->SavePresetAs(
                  std::make_unique<ScriptedSave>(std::deque<std::u16string>{u"Mine"}, std::deque<bool>{}, log)),
              0);
    EXPECT_THAT(log->proposedNames, ElementsAre(u"Copy of " + base));
    EXPECT_EQ(model->GetCurrentPreset().GetName(), u"Mine");
    EXPECT_THAT(NamesOf(model->GetUserPresetList()), ElementsAre(u"Mine"));
    EXPECT_THAT(heard.TakeNames(), testing::Contains("PresetListChanged"));

    // Export and import: the imported preset is saved under its file's name and made current.
    const auto exported = TempPath(u"Shared.ovpr");
    EXPECT_EQ(model->ExportPreset(exported, u"for the team"), 0);
    ASSERT_TRUE(kescore::filesupport::File::Exists(exported));
    EXPECT_EQ(model->ImportPreset(exported, ScriptedSave::Named(u"Shared"), false), 0);
    EXPECT_EQ(model->GetCurrentPreset().GetName(), u"Shared");
    EXPECT_THAT(NamesOf(model->GetUserPresetList()), ElementsAre(u"Mine", u"Shared"));
    heard.TakeNames();

    // Deleting the current preset moves to the next one, or to the first system preset at the end.
    const auto shared = model->GetCurrentPreset();
    // "Shared" is the last user preset, after "Mine", so there is no next one and the model falls
    // back to "Scripted HD".
    model->DeletePreset(shared);
    EXPECT_THAT(NamesOf(model->GetUserPresetList()), ElementsAre(u"Mine"));
    EXPECT_EQ(model->GetCurrentPreset().GetName(), u"Scripted HD");
    EXPECT_EQ(heard.TakeNames().back(), "PresetListChanged");
    EXPECT_THROW(model->DeletePreset(model->GetSystemPresetList().front()), CantDeleteSystemPreset);
    // The copy taken before the deletion no longer stands for a preset in the list, and deleting
    // it again is an error rather than a silent success.
    EXPECT_THROW(model->DeletePreset(shared), PresetDeleteError);

    // Targets: a copy gets a fresh name and number; the model follows and the settings become Custom.
    const auto targets = model->GetTargets();
    ASSERT_EQ(targets->GetTargetCount(), 2);
    Targets::ParamRef added;
    // The first argument receives the copy. With "0" and "1" in use the copy gets identifier "2",
    // and its name is built from that of the target it was copied from.
    targets->AddTargets(added, targets->GetTarget(0));
    EXPECT_EQ(targets->GetTargetCount(), 3);
    EXPECT_EQ(added->GetDisplayName(), u"Copy of Target 1");
    EXPECT_EQ(added->GetIdentifier(), u"2");
    // The vault refresh comes first and the target message last; between them stands the same run
    // of messages that an edit causes.
    EXPECT_THAT(heard.TakeNames(), ElementsAre("RefreshPropertyVault", "SettingsChanged", "SelectNewPreset",
                                               "OutputFileNameChanged", "TargetSettingsChanged"));
    targets->RemoveTargets(targets->GetTarget(0));
    EXPECT_EQ(targets->GetTargetCount(), 2);
    EXPECT_EQ(model->GetCurrentPreset().GetType(), kPresetType_Custom);
    heard.TakeNames();

    // OK refuses Custom settings unless the mode allows them; Cancel gives the commit state back.
    EXPECT_EQ(model->PrepareForOK(), std::uint32_t(kResult_CustomNotAllowed));
    model->SetModeFlags(kDialogMode_AllowCustomPreset);
    EXPECT_EQ(model->PrepareForOK(), 0u);
    // The commit state is 0 after an accepted OK and goes back to 1 when the settings are
    // restored.
    EXPECT_EQ(model->GetCommitState(), 0u);
    model->RestoreExporterSettings();
    EXPECT_EQ(model->GetCommitState(), 1u);

    // Changed here only so that the second model has a value to find that this one did not start
    // with.
    model->SetWidthHeightConstraint(false);
    model->LoadPreset(kPresetType_User, model->GetUserPresetList().front().GetIPreset());
    EXPECT_EQ(model->GetCurrentPreset().GetName(), u"Mine");
    // The first model is released before the second is made, so what the second one knows cannot
    // come from a living model.
    model.reset();

    // A second model chooses the last format by itself and starts with the last preset.
    auto second = Transcoder::Create(0, std::make_unique<Vantry::HostConfig>(), nullptr);
    // Null names no format and leaves the choice to the model, which takes the one used last.
    second->ChooseExporterModule(nullptr);
    EXPECT_EQ(second->GetExporterModule(), format.GetModule());
    AddTestSource(*second);
    EXPECT_EQ(second->GetCurrentPreset().GetName(), u"Mine");
    EXPECT_THAT(NamesOf(second->GetUserPresetList()), ElementsAre(u"Mine"));
    EXPECT_FALSE(second->GetWidthHeightConstraint());
    const auto preferences = kescore::filesupport::File::Read(
        Tov::PathUtils::MakeFullPath(kescore::filesupport::Dir::PrefDir(), u"preferences.xml"));
    EXPECT_THAT(preferences, testing::HasSubstr("sLastSelectedPresetName"));
}

TEST_F(Model, AFailedSaveOrImportLeavesTheCurrentPreset)
{
    const auto before = model->GetCurrentPreset();
    // An encoder that is not ready stops the save before a name is asked, which the empty log
    // shows.
    format->SetReady(false);
    auto log = std::make_shared<ScriptedSave::Log>();
    EXPECT_EQ(model->SavePresetAs(
                  std::make_unique<ScriptedSave>(std::deque<std::u16string>{u"Never"}, std::deque<bool>{}, log)),
              kResult_EncoderNotReady);
    EXPECT_THAT(log->proposedNames, IsEmpty());
    // Has to be put back: otherwise the failures below would come from the encoder and not from
    // the disk.
    format->SetReady(true);

    const auto exported = TempPath(u"Elsewhere.ovpr");
    // The file must be written before the size limit starts, since the import below has to get as
    // far as saving.
    ASSERT_EQ(model->ExportPreset(exported, {}), 0);
    {
        // The limit holds to the end of this block, so neither save can write its file.
        const FileSizeLimit diskFull(0);
        EXPECT_TRUE(Tov::Failed(model->SavePresetAs(ScriptedSave::Named(u"Full"))));
        EXPECT_TRUE(Tov::Failed(model->ImportPreset(exported, ScriptedSave::Named(u"Elsewhere"), false)));
    }
    EXPECT_EQ(model->GetCurrentPreset(), before);
    EXPECT_EQ(model->GetCurrentPreset().GetName(), before.GetName());
    // A preset whose file could not be written must not stay in the list.
    EXPECT_THAT(NamesOf(model->GetUserPresetList()), IsEmpty());
}

TEST_F(Model, AnyPresetNameStaysInsideTheUserPresetFolderInAFileOfItsOwn)
{
    // Names that would leave the folder, hide the file or meet in one file if taken as paths. If
    // only the slash were escaped, "a/b" would become "a%2Fb" and share a file with the fourth
    // name, so the percent sign needs care as well.
    const std::u16string names[] = {u"../escape", u"a/b", u"..", u"a%2Fb", u".hidden"};
    for (const auto& name : names)
        ASSERT_EQ(model->SavePresetAs(ScriptedSave::Named(name)), 0) << kescore::ToUTF8(name);
    EXPECT_EQ(ListFolder(UserPresetFolder()).size(), std::size(names));
    auto folder = kescore::filesupport::ToNativePath(UserPresetFolder());
    // A folder path that ends in a separator has an empty file name, and its parent is the same
    // folder without the separator. Dropping that first makes the parent_path below climb a real
    // level, to where "../escape" would have landed.
    if (!folder.has_filename()) folder = folder.parent_path();
    EXPECT_THAT(ListFolder(kescore::filesupport::FromNativePath(folder.parent_path())),
                testing::Not(testing::Contains("escape.ovpr")));

    // Saving under a taken name asks first; yes replaces that very file.
    auto log = std::make_shared<ScriptedSave::Log>();
    // The name is taken and the scripted answer is yes, so the number of files stays at five.
    EXPECT_EQ(model->SavePresetAs(
                  std::make_unique<ScriptedSave>(std::deque<std::u16string>{u"a/b"}, std::deque<bool>{true}, log)),
              0);
    EXPECT_THAT(log->overwriteQuestions, ElementsAre(u"a/b"));
    EXPECT_EQ(ListFolder(UserPresetFolder()).size(), std::size(names));
    // No asks for another name.
    log = std::make_shared<ScriptedSave::Log>();
    // The name ".." is taken and the answer is no, so the model asks again and gets "fresh". Two
    // proposals in the log mean two rounds of asking.
    EXPECT_EQ(model->SavePresetAs(std::make_unique<ScriptedSave>(std::deque<std::u16string>{u"..", u"fresh"},
                                                                 std::deque<bool>{false}, log)),
              0);
    EXPECT_EQ(log->proposedNames.size(), 2u);
    EXPECT_EQ(model->GetCurrentPreset().GetName(), u"fresh");
}

TEST_F(Model, TargetIdentifiersStayUniqueAndRemovalTakesTheOneAsked)
{
    const auto targets = model->GetTargets();
    Targets::ParamRef added;
    targets->RemoveTargets(targets->GetTarget(0)); // "1" is left at index 0
    // New numbers go one above the highest in use, not by the count: with only "1" left the copies
    // become "2" and "3", where the count of one would have given "1" again.
    targets->AddTargets(added, targets->GetTarget(0));
    targets->AddTargets(added, targets->GetTarget(0));
    std::vector<std::u16string> identifiers;
    for (int i = 0; i < targets->GetTargetCount(); ++i)
        identifiers.push_back(targets->GetTarget(i)->GetIdentifier());
    EXPECT_THAT(identifiers, ElementsAre(u"1", u"2", u"3"));
    // Both copies are made from Target 2. The first takes "Copy of Target 2", so the second gets
    // the prefix once more to stay unique.
    EXPECT_EQ(targets->GetTarget(2)->GetDisplayName(), u"Copy of Copy of Target 2");

    const auto second = targets->GetTarget(1);
    // Removing the middle target closes the gap: "3" moves from index 2 to index 1 and keeps its
    // identifier.
    targets->RemoveTargets(second);
    EXPECT_EQ(targets->GetTarget(1)->GetIdentifier(), u"3");
    // Index 0 holds the target that is itself called Target 2 by now, so a name in use is refused
    // even to its owner.
    EXPECT_THROW(targets->RenameTarget(targets->GetTarget(0), u"Target 2"), OrvoMsgIDException);
    // Two targets are left here. Two copies bring them to the four this format allows, and a fifth
    // is refused.
    targets->AddTargets(added, targets->GetTarget(0));
    targets->AddTargets(added, targets->GetTarget(0));
    EXPECT_THROW(targets->AddTargets(added, targets->GetTarget(0)), MaxTargetExceeded);
    // Stops at one target, because removing the last one throws.
    while (targets->GetTargetCount() > 1)
        targets->RemoveTargets(targets->GetTarget(0));
    EXPECT_THROW(targets->RemoveTargets(targets->GetTarget(0)), AtleastOneTargetNeeded);
}

TEST_F(Model, TheSelectedTargetStaysInRangeWhenTheFormatHasFewerTargets)
{
    // The list and the model each keep a selected index, so both are set to 1 to show that both
    // are brought back into range.
    model->GetTargets()->SelectTarget(1);
    model->SelectTarget(1);
    // This format has a single target, so index 1 would point past its end.
    ScopedScriptedModule single(ScriptedModuleOptions{.mName = u"Single", .mClassID = Tov::FourCC("SNGL")});
    ASSERT_EQ(model->SelectFormat(single.GetModule()), 0);
    EXPECT_EQ(model->GetSelectedTarget(), 0u);
    EXPECT_EQ(model->GetTargets()->GetSelectedIndex(), 0u);
    EXPECT_TRUE(model->GetCurrentMultiGroup());
    // The model takes the list's selection whenever targets change.
    Targets::ParamRef added;
    // The copy takes index 1, but the selection stays at 0 because the list did not move its own.
    model->GetTargets()->AddTargets(added, model->GetTargets()->GetTarget(0));
    EXPECT_EQ(model->GetSelectedTarget(), 0u);
}

TEST_F(Model, SourcesClampTheirRangesAndTheRangeMessagesFollow)
{
    MessageRecorder heard(model->GetStationID());
    const auto seconds = [](double inSeconds) { return kesmediatypes::TickTime::FromSeconds(inSeconds); };
    // A range whose two ends are equal is accepted without an error, but nothing is announced.
    auto in = seconds(4), out = seconds(4);
    EXPECT_EQ(model->SetExportRange(0, in, out), 0u);
    EXPECT_THAT(heard.TakeNames(), IsEmpty());
    in = seconds(-1), out = seconds(3);
    // The arguments go both ways: the in point of -1 second comes back to the caller as zero. The
    // read further down still gives -1, so the model holds the range as it was asked for.
    EXPECT_EQ(model->SetExportRange(0, in, out), 0u);
    EXPECT_EQ(in, kesmediatypes::kTime_Zero);
    EXPECT_EQ(model->SetExportRangeOption(0, Transcoder::kRange_KeepCurrent), 0u);
    // There is no source 7. The call reports that and broadcasts nothing, which is why the option
    // message appears once in the list below.
    EXPECT_EQ(model->SetExportRangeOption(7, 0), std::uint32_t(kResult_OutOfRange));
    EXPECT_THAT(heard.TakeNames(),
                ElementsAre("ExportWorkAreaChanged", "ExportRangeOptionChanged", "DiskSpaceRequirementChanged"));
    std::uint32_t option = 0;
    EXPECT_EQ(model->GetExportRange(0, option, in, out), 0u);
    // KeepCurrent is no state of its own: setting a range made the option Custom, and Custom it
    // stays.
    EXPECT_EQ(option, std::uint32_t(Transcoder::kRange_Custom));
    EXPECT_EQ(in, seconds(-1));

    const auto sequence = MakeTestSequence();
    // The 60 seconds given here do not survive: the source is stored with a range from 0 to 2
    // seconds.
    model->AddPreviewSource(nullptr, Tov::InterfaceRef<Brn::ISequence>(sequence.Get()), sequence->GetTimeDisplay(),
                            seconds(60), seconds(2), {}, {}, {}, {});
    const auto& record = model->GetSources().at(1);
    EXPECT_EQ(record.inPoint, kesmediatypes::kTime_Zero);
    EXPECT_EQ(record.outPoint, seconds(2));
    // Adding a source does not make it the current one.
    EXPECT_EQ(model->GetCurrentSourceIndex(), 0);
}

TEST(ModelMedia, AFormatWithoutAMediumRefusesItAsTheModelsOwnRulesSay)
{
    ScopedScriptedModule videoOnly(ScriptedModuleOptions{.mHasAudio = false});
    const auto model = MakeModel(videoOnly.GetModule());
    AddTestSource(*model);
    MessageRecorder heard(model->GetStationID());
    // Turning audio off is refused too, because the format has no audio to switch. Video is
    // offered, so the same request succeeds there.
    EXPECT_EQ(model->SetExportAudio(false), kResult_MediumNotOffered);
    EXPECT_EQ(model->SetExportVideo(false), 0);
    // A removal is announced for both media, audio first, although the audio call returned an
    // error.
    ASSERT_EQ(heard.All<MediaRemoved>().size(), 2u);
    EXPECT_EQ(heard.All<MediaRemoved>()[0]->mValue, kMediaType_Audio);
    // The video group goes off with its medium, while a group that belongs to neither medium stays
    // on.
    EXPECT_FALSE(model->IsTabGroupEnabled(u"KOVXVideoTabGroup"));
    EXPECT_TRUE(model->IsTabGroupEnabled(u"KOVXOtherTabGroup"));
}

TEST_F(Model, EventsAreRecordedOnlyWhileOnAndWithATitle)
{
    MessageRecorder heard(model->GetStationID());
    model->SetEventsEnabled(false);
    model->OnExportEvent(1, u"Title", u"Text");
    model->SetEventsEnabled(true);
    // An event without a title is dropped even while recording is on, so the recorder stays empty
    // after both attempts.
    model->OnExportEvent(1, u"", u"Text");
    EXPECT_THAT(heard.TakeNames(), IsEmpty());
    // Sent on the encoder's station, not the model's: the model listens there and answers on its
    // own station, where the recorder hears it.
    Tov::StationUtils::BroadcastMessage(model->GetEncoder()->GetStationID(),
                                        Pell::ExportEventMessage(1, u"Failed", u"The disk is full."));
    EXPECT_THAT(heard.TakeNames(), ElementsAre("NewEventGenerated"));
    EXPECT_EQ(model->GetLastEvent().text, u"The disk is full.");

    // A publish event replaces the whole record; a later export event keeps its value, time and flag.
    Tov::StationUtils::BroadcastMessage(model->GetEncoder()->GetStationID(),
                                        Nimbrel::PostEncoderEventMessage(3, 42, 1'000'000, u"Upload", u"Done", 1));
    // The export event brings only kind 2 and its texts. The value 42, the flag 1 and the time
    // still come from the publish event before it.
    model->OnExportEvent(2, u"Note", u"Later");
    const auto record = model->GetLastEvent();
    EXPECT_EQ(std::tie(record.kind, record.value, record.flag, record.title), std::tuple(2u, 42u, 1, u"Note"));
    // The publish event carried 1'000'000 and the record shows one second after the epoch, so that
    // number counts microseconds.
    EXPECT_EQ(record.time, boost::posix_time::from_time_t(1));
}

TEST_F(Model, AnotherCurrentSourceGetsAnEncoderOfItsOwnWithTheSamePreset)
{
    const auto sequence = MakeTestSequence();
    model->AddPreviewSource(nullptr, Tov::InterfaceRef<Brn::ISequence>(sequence.Get()), sequence->GetTimeDisplay(), {},
                            {}, {}, {}, {}, {});
    // The second preset is chosen because a new encoder would start with the first; only a preset
    // carried over gives "Scripted SD" at the end.
    model->LoadPreset(kPresetType_System, model->GetSystemPresetList().at(1).GetIPreset());
    const auto firstEncoder = model->GetEncoder();
    // Index 5 names no source, so the call changes nothing and the encoder stays the same object.
    model->SetCurrentSourceIndex(5);
    EXPECT_EQ(model->GetEncoder(), firstEncoder);
    model->SetCurrentSourceIndex(1);
    EXPECT_EQ(model->GetCurrentSourceIndex(), 1);
    EXPECT_NE(model->GetEncoder(), firstEncoder);
    // The cast takes the test sequence to the interface the encoder returns, so that two pointers
    // of the same type are compared.
    EXPECT_EQ(model->GetEncoder()->GetSequence().Get(), static_cast<Brn::ISequence*>(sequence.Get()));
    EXPECT_EQ(model->GetCurrentPreset().GetName(), u"Scripted SD");
}

TEST_F(Model, AnEncoderChangeIsReportedPerChangedParameter)
{
    using namespace ScriptedParams;
    // A change of the codec is scripted to touch three parameters: the width as changed, and the
    // height and frame rate as children.
    format->ScriptChange(kVideoCodec, {.mChanged = {kVideoWidth}, .mChildren = {kVideoHeight, kVideoFPS}});
    bool refresh = false, full = false;
    // The encoder takes the change before the recorder exists, so the two messages counted below
    // come from the refresh call alone.
    model->GetEncoder()->ParamChanged(kVideoTab, kVideoCodec, &refresh, &full);
    MessageRecorder heard(model->GetStationID());
    RefreshParamsChangedByEncoder(kVideoTab, model);
    ASSERT_EQ(heard.All<PropertyChanged>().size(), 2u);
    EXPECT_EQ(heard.All<PropertyChanged>()[0]->mValue, 103u);
}

TEST(ModelTargets, TheAudienceWriterNamesItsTargetsAndAFormatWithoutLimitTakesAny)
{
    // A maximum of -1 means that the number of targets has no limit.
    ScopedScriptedModule audiences(ScriptedModuleOptions{
        .mName = u"Audiences", .mClassID = Tov::FourCC("ORV_"), .mFileType = Tov::FourCC("wmv_"), .mMaxTargets = -1});
    const auto model = MakeModel(audiences.GetModule());
    // The name is singular before a source is added and plural once the targets are in use.
    EXPECT_EQ(model->GetTargets()->GetTargetName(), u"Audience");
    AddTestSource(*model);
    const auto targets = model->GetTargets();
    EXPECT_TRUE(targets->AreTargetsInUse());
    EXPECT_TRUE(targets->ShowsBitRates());
    EXPECT_EQ(targets->GetTargetName(), u"Audiences");
    EXPECT_TRUE(targets->GetPostProcessObject());
    Targets::ParamRef added;
    // Twelve copies join the one target. The thirteen go well past the four at which the other
    // scripted formats refuse, and nothing throws.
    for (int i = 0; i < 12; ++i)
        targets->AddTargets(added, targets->GetTarget(0));
    EXPECT_EQ(targets->GetTargetCount(), 13);
    // One above the highest number among the targets and the system targets ("Low" is 11).
    EXPECT_EQ(targets->GetTarget(1)->GetTargetNumber(), 12u);
    // An index outside the list, below or above, gives an empty reference and not an exception.
    EXPECT_FALSE(targets->GetTarget(-1));
    EXPECT_FALSE(targets->GetTarget(13));
}

// The publish settings stand in the root list beside the targets but are none of them: they are not counted, do not
// keep the last target alive, take no room below the maximum and are never selected.
TEST(ModelTargets, ThePublishGroupIsNeverATarget)
{
    ScopedScriptedModule two(ScriptedModuleOptions{.mTargetCount = 2, .mWithPublishGroup = true});
    const auto model = MakeModel(two.GetModule());
    AddTestSource(*model);
    const auto targets = model->GetTargets();
    EXPECT_EQ(targets->GetTargetCount(), 2);
    // Index 2 is where the publish settings would show if the list simply counted the entries of
    // the root.
    EXPECT_FALSE(targets->GetTarget(2));
    Targets::ParamRef added;
    targets->AddTargets(added, targets->GetTarget(0));
    targets->AddTargets(added, targets->GetTarget(0));
    EXPECT_EQ(targets->GetTargetCount(), 4);
    // Four targets fill the limit although the root list then holds five entries, so the publish
    // settings use up no place.
    EXPECT_THROW(targets->AddTargets(added, targets->GetTarget(0)), MaxTargetExceeded);

    // Copies go before the publish settings, so that the last of them can be chosen.
    model->SelectTarget(3);
    EXPECT_EQ(model->GetCurrentMultiGroup(), targets->GetTarget(3));
    // Index 3 does not exist in this format. A fallback to the last entry of the root would pick
    // the publish settings, and identifier "0" below shows that a real target was chosen.
    ScopedScriptedModule single(
        ScriptedModuleOptions{.mName = u"Single", .mClassID = Tov::FourCC("SNGL"), .mWithPublishGroup = true});
    ASSERT_EQ(model->SelectFormat(single.GetModule()), 0);
    EXPECT_EQ(model->GetSelectedTarget(), 0u);
    EXPECT_EQ(targets->GetSelectedIndex(), 0u);
    EXPECT_EQ(model->GetCurrentMultiGroup()->GetIdentifier(), u"0");
    EXPECT_EQ(targets->GetTargetCount(), 1);
    // One target and the publish settings make two entries in the root, but the removal counts the
    // target alone and refuses.
    EXPECT_THROW(targets->RemoveTargets(targets->GetTarget(0)), AtleastOneTargetNeeded);
    EXPECT_EQ(targets->GetTargetCount(), 1);
    // Being left out of the targets does not hide the publish settings: they have a container of
    // their own.
    EXPECT_TRUE(model->GetParamContainer(Transcoder::kContainer_Publish));
}

// Settings read from a preset file may put the publish settings before the targets: they stay out of the list there
// too, and the first target is the first multigroup of the format's own.
TEST(ModelTargets, ThePublishGroupIsSkippedWhereverItStands)
{
    ScopedScriptedModule format(ScriptedModuleOptions{.mTargetCount = 2, .mWithPublishGroup = true});
    const auto model = MakeModel(format.GetModule());
    AddTestSource(*model);
    const auto root = model->GetEncoder()->GetParamContainer();
    // Taking each target out and adding it again moves both behind the publish settings in their
    // old order. The braces look up both targets before the first removal, and the references keep
    // them alive while they are out of the root.
    for (const auto& target : {root->FindParam(u"0"), root->FindParam(u"1")}) {
        root->RemoveParam(target->GetIdentifier());
        root->AddParam(target);
    }
    // Without this check the rest would also pass if the reordering had not worked.
    ASSERT_EQ(root->GetParam(0)->GetIdentifier(), Vantry::kPublishMultiGroup);
    const auto targets = model->GetTargets();
    ASSERT_EQ(targets->GetTargetCount(), 2);
    EXPECT_EQ(targets->GetTarget(0)->GetIdentifier(), u"0");
    EXPECT_EQ(targets->GetTarget(1)->GetIdentifier(), u"1");
    EXPECT_FALSE(targets->GetTarget(2));
}

// The copy handed back is the target in the list, and targets taken from the list stay so while it changes: a rename
// through either is the list's.
TEST_F(Model, AddedAndListedTargetsStayTheListsMembers)
{
    const auto targets = model->GetTargets();
    Targets::ParamRef added;
    targets->AddTargets(added, targets->GetTarget(0));
    // The comparison is between references: the caller gets the listed target itself, not a second
    // copy of it.
    EXPECT_EQ(added, targets->GetTarget(2));
    targets->RenameTarget(added, u"Mobile");
    // Taken before another target is added, to show that a reference from the list still leads to
    // its member after the list has grown.
    const auto first = targets->GetTarget(0);
    Targets::ParamRef copy;
    targets->AddTargets(copy, targets->GetTarget(1));
    targets->RenameTarget(first, u"Desktop");
    std::vector<std::u16string> names;
    for (std::int32_t i = 0; i < targets->GetTargetCount(); ++i)
        names.push_back(targets->GetTarget(i)->GetDisplayName());
    // The list began as Target 1 and Target 2. The first copy was renamed to Mobile, the second
    // went to the end, and the late rename reached index 0.
    EXPECT_THAT(names, ElementsAre(u"Desktop", u"Target 2", u"Mobile", u"Copy of Target 2"));
}
