/*
 * Saves, imports, exports and deletes the user's presets, and moves the model's current preset
 * along with each change. The save variants all end in SavePresetData, which asks for a name,
 * stores the preset through the manager and then reloads the lists. An import reads the file
 * either by itself or through the encoder, tries it on the encoder, saves it the same way and then
 * applies it to the whole model. Since the encoder may be changed on the way, an import that
 * reports a failing result code first puts earlier settings back. A deletion takes the entry from
 * the manager before mUserPresets, then chooses another preset and applies it.
 */
#include "Transcoder.h"

#include "Exceptions.h"
#include "Messages.h"
#include "parvel/ParvelCallbacks.h"

#include "Qor/ApplicationType.h"
#include "Tov/ClassFactory.h"
#include "Tov/PathUtils.h"
#include "kescore/Error.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <algorithm>

namespace Orvo {

namespace {

// @0 takes the name of the base preset, or a file type name when there is none; see SavePresetAs.
constexpr char kCopyOf[] = "$$$/OrvoParvel/PresetCopyOfString=Copy of @0";
constexpr char kIngestPresetFile[] = "$$$/OrvoParvel/IngestPresetFilterTypeName=Ingest Preset File";
constexpr char kVideoPresetFile[] = "$$$/OrvoParvel/PresetFilterTypeName=Video Preset File";
constexpr char kNotIngest[] = "$$$/OrvoParvel/EncodePresetInvalidForIngest=The selected preset is not a valid Ingest "
                              "preset. Please select an Ingest preset.";
constexpr char kIngestNotEncode[] = "$$$/OrvoParvel/IngestPresetInvalidForEncode=The selected preset is an Ingest "
                                    "preset. Please select a preset for @0 format.";
constexpr char kNoExporter[] = "$$$/OrvoParvel/PresetInvalidForWriterFormatUnavailable=The selected preset is not a "
                               "valid @0 preset. No exporter found for this preset.";
// @0 is the exporter now selected, @1 the one that was found for the preset.
constexpr char kOtherExporter[] = "$$$/OrvoParvel/PresetInvalidForWriterSuggestWriter=The selected preset is not a "
                                  "valid @0 preset. Please import this preset for @1 format.";
// Searched for inside the extension rather than compared with it, so a leading dot does not
// matter.
constexpr char16_t kLegacyPresetExtension[] = u"vpr";

bool IsUsableFolder(const std::u16string& inFolder)
{
    return !inFolder.empty() && kescore::filesupport::Dir::Exists(inFolder);
}

} // namespace

// Makes one attempt to save under ioName. outDeclined tells a refused overwrite apart from any
// other kResult_PresetExists, so that SavePresetData knows when to ask for a name again.
std::int32_t Transcoder::SaveUnderName(Vantry::IPreset& inPreset, SavePresetCallbacks& inCallbacks,
                                       std::u16string& ioName, bool& outDeclined)
{
    const auto folder = mPresetManager->GetUserPresetFolder();
    // Stays empty in other applications or without a usable folder; the manager then gets no file
    // title.
    std::u16string fileTitle;
    if (Qor::GetApplicationType() == Qor::kApplicationType_PresetLibrary && IsUsableFolder(folder))
        fileTitle = Tov::PathUtils::GetFilePart(
            Vantry::FileBasedPresetHandler::CreateFreeUserPresetFile(folder, ioName, false));

    const PresetRef preset(&inPreset);
    // These options hold for this save only. Both are set to true again below, on the caller's own
    // object, before the result is returned.
    inPreset.SetSaveOptions(mSaveEffectsSettings, mSavePublishSettings);
    // The first attempt passes false where the confirmed retry passes true, so a name in use comes
    // back as kResult_PresetExists and the user can be asked.
    std::int32_t result = mPresetManager->SavePreset(preset, ioName, inPreset.GetDescription(true), false, fileTitle);
    outDeclined = false;
    if (result == kResult_PresetExists) {
        if (inCallbacks.ConfirmOverwrite(ioName)) {
            // Every format shares the folder, so the preset's file need not bear its name: the manager knows it.
            if (const auto path = mPresetManager->FindUserPresetFile(ioName); !path.empty()) {
                PresetRef existing;
                // If the file yields no preset, the result of this read goes to the caller and
                // nothing is replaced.
                result = Vantry::FileBasedPresetHandler::ReadPresetFromFile(path, existing);
                if (existing) {
                    existing->SetFilePath(path);
                    result = mPresetManager->ReplacePreset(existing, preset, u"");
                }
            } else {
                // The manager knows no file for the name, so the same save is repeated, now with
                // the overwrite confirmed.
                result = mPresetManager->SavePreset(preset, ioName, inPreset.GetDescription(true), true, fileTitle);
            }
        } else {
            // The result stays kResult_PresetExists; together with this flag it starts another
            // round of the name question.
            outDeclined = true;
        }
    }
    inPreset.SetSaveOptions(true, true);
    return result;
}

// Takes ownership of the callbacks, which must not be null. The preset gets its final name only
// after a successful save, and the current preset changes only then.
std::int32_t Transcoder::SavePresetData(PresetRef inPreset, std::unique_ptr<SavePresetCallbacks> inCallbacks,
                                        const std::u16string& inProposedName)
{
    kescore::Require(inCallbacks.get() != nullptr, "inSaveCallbacks.get() != NULL");
    // Nothing is saved from an encoder that is not ready, and the current preset stays.
    if (!Encoder().IsReady()) return kResult_EncoderNotReady;

    std::int32_t result = 0;
    std::u16string savedName;
    for (;;) {
        // Each round starts again from the proposed name, not from the one whose overwrite was
        // declined.
        std::u16string name = inProposedName;
        bool saveEffects = Encoder().GetSaveEffectsDefault(), savePublish = false;
        // A cancel leaves without reloading or broadcasting. It returns the last attempt's result:
        // 0 if no name was tried, kResult_PresetExists if the user declined an overwrite and then
        // gave up.
        if (!inCallbacks->GetPresetName(name, saveEffects, savePublish)) return result;
        bool declined = false;
        result = SaveUnderName(*inPreset, *inCallbacks, name, declined);
        if (result == kResult_PresetExists && declined) continue;
        // A preset that was not saved must not become current.
        if (!Tov::Failed(result)) {
            // The settings carry the name they were saved under.
            inPreset->SetName(name);
            // The index -1 marks a preset that is not tied to a list entry; the lookup after the
            // reload replaces it.
            mCurrentPreset = Preset(-1, kPresetType_User, inPreset);
            savedName = name;
        }
        break;
    }
    // Reloads quietly, also after a failed save. The broadcast waits until the current preset has
    // been matched to its entry, so listeners do not see the interim one.
    RefreshPresetLists(false);
    // The manager keeps a copy of its own; making that entry current lets the lists and a later delete find it.
    if (!savedName.empty())
        if (const auto listed = std::ranges::find_if(
                mUserPresets, [&](const Preset& inListed) { return inListed.GetName() == savedName; });
            listed != mUserPresets.end())
            mCurrentPreset = *listed;
    Broadcast(PresetListChanged());
    return result;
}

// Proposes a name built on mBasePreset, the preset that the Custom settings started from, because
// the current name may just be that of Custom. With a base called HD the default text gives "Copy
// of HD".
std::int32_t Transcoder::SavePresetAs(std::unique_ptr<SavePresetCallbacks> inCallbacks)
{
    const auto current = mCurrentPreset.GetIPreset();
    std::u16string base = mBasePreset.GetName();
    if (base.empty()) base = kescore::Localize(current->IsIngestPreset() ? kIngestPresetFile : kVideoPresetFile);
    return SavePresetCopyNamed(std::move(inCallbacks), kescore::Localize(kCopyOf, {base}));
}

// Proposes the text last given to SetPresetNameText.
std::int32_t Transcoder::SavePresetCopy(std::unique_ptr<SavePresetCallbacks> inCallbacks)
{
    return SavePresetCopyNamed(std::move(inCallbacks), mPresetNameText);
}

// Takes the settings from the encoder, so changes made since the current preset was applied are
// saved too. Only the description and comments come from the current preset; SavePresetData sets
// the name.
std::int32_t Transcoder::SavePresetCopyNamed(std::unique_ptr<SavePresetCallbacks> inCallbacks,
                                             const std::u16string& inProposedName)
{
    const auto current = mCurrentPreset.GetIPreset();
    PresetRef settings;
    Encoder().CreatePreset(settings);
    settings->SetDescription(current->GetDescription(true));
    settings->SetComments(current->GetComments());
    return SavePresetData(settings, std::move(inCallbacks), inProposedName);
}

// Lets a preset through only if its exporter is the very object now selected: the pointers are
// compared, not the names. Otherwise it throws a message for the user, which names the other
// exporter if there is one.
Transcoder::ExporterModuleRef Transcoder::CheckPresetFormat(ExporterModuleRef inFound) const
{
    const auto currentName = mExporterModule->GetName();
    if (!inFound) throw OrvoMessageException(kescore::Localize(kNoExporter, {currentName}));
    if (inFound.Get() != mExporterModule.Get())
        throw OrvoMessageException(kescore::Localize(kOtherExporter, {currentName, inFound->GetName()}));
    return inFound;
}

Transcoder::PresetRef Transcoder::BackUpSettings()
{
    // The encoder's own settings: they hold what the host set beside the preset, such as the render options.
    const auto current = mCurrentPreset.GetIPreset();
    PresetRef backup;
    Encoder().CreatePreset(backup);
    // Without a backup an import could not be undone, so this throws before the encoder reads the
    // file.
    if (!backup) Tov::ThrowNullInterface();
    backup->SetName(current->GetName(false));
    backup->SetDescription(current->GetDescription(false));
    backup->SetComments(current->GetComments());
    return backup;
}

void Transcoder::PutBackSettings(const PresetRef& inBackup)
{
    // The settings come back under the preset they were shown with, which stays current as it was.
    const Preset current = mCurrentPreset;
    const PresetRef params = mPresetParams;
    // Keeps the type and index of the current preset around the backup's settings, so ApplyPreset
    // treats them as that kind of preset.
    Preset settings = current;
    settings.SetIPreset(inBackup);
    // Forced, because ApplyPreset returns early for a preset that compares equal to the current
    // one.
    ApplyPreset(settings, true, true);
    mCurrentPreset = current;
    mPresetParams = params;
}

// Has the encoder read the file into its own settings and builds a preset from them. A null return
// means that the previous settings are already back and outResult says why; other failures throw.
Transcoder::PresetRef Transcoder::ImportLegacyPresetFile(const std::u16string& inPath, const PresetRef& inBackup,
                                                         std::int32_t& outResult)
{
    Vantry::ImportedPresetRecord record;
    outResult = Encoder().ImportPresetFile(inPath, record);
    // The encoder took the file only in part, or not at all: the previous settings come back.
    if (outResult == Vantry::kResult_Vantry_LegacyImportRefused ||
        outResult == Vantry::kResult_Vantry_LegacyImportPartial) {
        PutBackSettings(inBackup);
        return {};
    }
    if (Tov::Failed(outResult)) throw InvalidPresetFile();
    SetExportAudio(record.mExportAudio);
    SetExportVideo(record.mExportVideo);
    PresetRef preset;
    // The settings now live in the encoder, so the preset is made there; the record supplies the
    // name and description.
    Encoder().CreatePreset(preset);
    preset->SetName(record.mName);
    preset->SetDescription(record.mDescription);
    return preset;
}

// Throws for a file that is unreadable or made for another format, and returns a code when the
// encoder or host refuses it or a later step fails. Cancelling the name question is not a failure:
// the settings are applied but stay unlisted.
std::int32_t Transcoder::ImportPreset(const std::u16string& inPath, std::unique_ptr<SavePresetCallbacks> inCallbacks,
                                      bool inIngest)
{
    const auto extension = Tov::PathUtils::GetExtensionPart(inPath);
    // The settings before a file that the encoder reads into its own settings.
    PresetRef backup;
    PresetRef preset;
    // This kind of file is read without touching the encoder. The backup therefore stays null, and
    // a refusal by the host has nothing to undo.
    if (extension.find(Vantry::FileBasedPresetHandler::kPresetFileExtensionOnly) != std::u16string::npos) {
        Vantry::FileBasedPresetHandler::ReadPresetFromFile(inPath, preset);
        if (!preset) throw InvalidPresetFile();
        if (inIngest && !preset->IsIngestPreset()) throw OrvoMessageException(kescore::Localize(kNotIngest));
        if (!inIngest && preset->IsIngestPreset())
            throw OrvoMessageException(kescore::Localize(kIngestNotEncode, {mExporterModule->GetName()}));
        // When both IDs match, the preset belongs to the selected exporter and no search is
        // needed. Otherwise the search mainly finds the exporter to name in the message.
        if (preset->GetClassID() != mExporterModule->GetClassID() ||
            preset->GetFileType() != mExporterModule->GetFileType()) {
            const auto factory = Tov::CreateClassInstanceRef<Vantry::IVantryHost>(Vantry::kEncoderFactoryClassID);
            ExporterModuleRef found;
            factory->FindExporterModule(found, preset->GetFileType(), preset->GetClassID());
            CheckPresetFormat(found);
        }
    } else {
        // Asks which exporter the file belongs to before the encoder reads it, so a mismatch
        // leaves the encoder's settings alone.
        if (extension.find(kLegacyPresetExtension) != std::u16string::npos) {
            ExporterModuleRef found;
            mEncoderFactory->GetExporterModuleForPresetFile(found, inPath);
            CheckPresetFormat(found);
        }
        std::int32_t result = 0;
        backup = BackUpSettings();
        preset = ImportLegacyPresetFile(inPath, backup, result);
        // The previous settings are back already; result tells whether the file was refused or
        // taken in part.
        if (!preset) return result;
    }

    if (!preset) throw InvalidPresetFile();
    // The host decides before anything is saved or made current.
    if (!mCallbacks->AllowImportPreset(preset)) {
        if (backup) PutBackSettings(backup);
        return kResult_PresetRefused;
    }
    // A copy, since both the save and ApplyPreset change mCurrentPreset.
    const Preset previous = mCurrentPreset;
    // Hands back the failure that led here, not the outcome of applying the old preset again.
    const auto restore = [&](std::int32_t inFailure) {
        ApplyPreset(previous, true, true);
        return inFailure;
    };
    // A trial on the encoder alone, so a preset it does not take is never saved. Any result but 0
    // ends the import here.
    if (const auto result = Encoder().ApplyPreset(preset, false, nullptr); result != 0) return restore(result);
    // A preset that could not be saved is not imported: the previous settings come back.
    if (const auto saved = SavePresetData(preset, std::move(inCallbacks), preset->GetName(true)); Tov::Failed(saved))
        return restore(saved);
    // Also covers a cancelled save, which returns before SavePresetData reloads the lists.
    RefreshPresetLists(true);
    // After a save the saved entry is current; a save the user cancelled leaves the imported settings unlisted.
    const Preset imported = mCurrentPreset != previous ? mCurrentPreset : Preset(-1, kPresetType_User, preset);
    // The trial reached only the encoder; this brings the model's fields, target and output name
    // in step. It is forced because a saved preset is current already.
    if (const auto result = ApplyPreset(imported, true, true); result != 0) return restore(result);
    return 0;
}

// Writes the encoder's present settings, not the current preset, under the file's name. An empty
// path writes nothing and counts as success.
std::int32_t Transcoder::ExportPreset(const std::u16string& inPath, const std::u16string& inComments)
{
    if (inPath.empty()) return 0;
    PresetRef preset;
    const auto made = Encoder().CreatePreset(preset);
    if (Tov::Failed(made) || !preset) return made;
    preset->SetName(Tov::PathUtils::GetFilePart(inPath));
    preset->SetComments(inComments);
    return Vantry::FileBasedPresetHandler::WritePresetToFile(preset, inPath);
}

// Deletes one user preset, or all of them when given the none preset. Failures are thrown; the
// return value is always 0.
std::uint32_t Transcoder::DeletePreset(const Preset& inPreset)
{
    if (inPreset.GetType() == kPresetType_System || inPreset.GetType() == kPresetType_Custom)
        throw CantDeleteSystemPreset();

    // What becomes current once no user preset is left: the first system preset, else the
    // manager's Custom one.
    const auto fallback = [this] {
        if (!mSystemPresets.empty()) return mSystemPresets.front();
        return Preset(-1, kPresetType_Custom, mPresetManager->GetCustomPreset());
    };

    if (inPreset.IsNone()) {
        try {
            // Goes from the back so that no removal shifts an entry still to come: three presets
            // go as 2, 1, 0, and an empty list skips the loop.
            for (auto i = mUserPresets.size(); i-- > 0;)
                RemoveUserPresetAt(std::uint32_t(i));
            // Set before the reload, which keeps whatever is current and would leave a deleted
            // preset there.
            mCurrentPreset = fallback();
            RefreshPresetLists(false);
        } catch (...) {
            // What went before the failure is gone; the current preset stays unless it went with it.
            const bool currentGone = mCurrentPreset.GetType() == kPresetType_User &&
                                     std::ranges::find(mUserPresets, mCurrentPreset) == mUserPresets.end();
            // None makes the reload choose a new preset. With A, B and C listed, C current and the
            // deletion of B failing, C is gone while A and B stay, so a replacement is needed.
            if (currentGone) mCurrentPreset = Preset::None();
            RefreshPresetLists(false);
            if (currentGone && !mCurrentPreset.IsNone()) ApplyPreset(mCurrentPreset, true, true);
            Broadcast(PresetListChanged());
            // Rethrown only after the lists and the current preset agree again and listeners have
            // been told.
            throw;
        }
    } else {
        const auto found = std::ranges::find(mUserPresets, inPreset);
        if (found == mUserPresets.end()) throw PresetDeleteError(inPreset.GetName());
        const auto position = std::size_t(found - mUserPresets.begin());
        // Read before the removal, since inPreset may refer to the very entry that is erased.
        const auto name = inPreset.GetIPreset()->GetName(true);
        RemoveUserPresetAt(std::uint32_t(position));
        mCallbacks->OnDeletePreset(std::uint32_t(position), name);
        // The entry that moved into the gap becomes current: from A, B, C, deleting B gives C.
        // Deleting C leaves position 2 in a list of two, so a system preset is taken.
        if (position < mUserPresets.size())
            mCurrentPreset = mUserPresets[position];
        else if (!mSystemPresets.empty())
            mCurrentPreset = mSystemPresets.front();
        else if (auto custom = mPresetManager->GetCustomPreset())
            mCurrentPreset = Preset(-1, kPresetType_Custom, std::move(custom));
    }

    // Forced, as the preset to apply has already been stored as the current one.
    if (!mCurrentPreset.IsNone()) ApplyPreset(mCurrentPreset, true, true);
    Broadcast(PresetListChanged());
    return 0;
}

// Deletes through the manager first and drops the list entry only if that worked. A position
// outside the list throws from at().
void Transcoder::RemoveUserPresetAt(std::uint32_t inPosition)
{
    const Preset& preset = mUserPresets.at(inPosition);
    // A preset whose file stays is still there: it stays listed, and the caller hears which it is.
    if (Tov::Failed(mPresetManager->DeletePreset(preset.GetIPreset()))) throw PresetDeleteError(preset.GetName());
    mUserPresets.erase(mUserPresets.begin() + inPosition);
    // Indexes are positions in the manager's list, which can have gaps where the host filtered
    // entries out. With indexes 0, 2, 3, removing position 1 leaves 0 and 3, and the last becomes
    // 2.
    for (auto i = std::size_t(inPosition); i < mUserPresets.size(); ++i)
        mUserPresets[i].SetIndex(mUserPresets[i].GetIndex() - 1);
}

} // namespace Orvo
