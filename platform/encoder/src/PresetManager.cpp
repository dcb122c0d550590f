/*
 * Gives an export module its presets: system presets built from the format's default parameters,
 * user presets read from a folder, and one Custom preset per format. A manager loads its two lists
 * on first use and keeps them; the Custom presets are shared by the managers of the process under
 * a mutex, keyed by class ID and file type. Saving and replacing prepare a clone and pass it to
 * Write, which writes the file, rescans the folder and broadcasts the change; deleting ends with
 * the same rescan and broadcast. The free functions at the end create a manager and choose a
 * preset that suits a sequence.
 */
#include "PresetData.h"

#include "Tov/PathUtils.h"
#include "Vantry/ExportFormat.h"
#include "Vantry/PresetManager.h"
#include "Vantry/Results.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace Vantry {

namespace {

namespace fs = kescore::filesupport;
using ModuleKey = std::pair<std::uint32_t, std::uint32_t>;

// The Custom preset of each format lives as long as the process.
struct CustomPresets {
    // Held for each access to mPresets, from the managers and from ForgetCustomPreset.
    std::mutex mMutex;
    std::map<ModuleKey, Tov::InterfaceRef<IPreset>> mPresets;
};
// Created on first use and never deleted, so the map and its mutex stay usable while other static
// objects are destroyed at exit.
CustomPresets& TheCustomPresets()
{
    static auto* presets = new CustomPresets;
    return *presets;
}

/// The last of the presets with that name (a folder edited by hand may hold two).
Tov::InterfaceRef<IPreset> FindUserPreset(const PresetList& inPresets, const std::u16string& inName)
{
    Tov::InterfaceRef<IPreset> named;
    for (const auto& preset : inPresets)
        if (preset->GetName(false) == inName) named = preset;
    return named;
}

/// A title that names a file of the folder and nothing else: no separator, and not hidden.
bool IsPlainFileTitle(const std::u16string& inTitle)
{
    return !inTitle.empty() && inTitle.front() != u'.' && inTitle.find_first_of(u"/\\") == std::u16string::npos;
}

// Used when the host names no folder of its own.
std::u16string DefaultUserFolder()
{
    return Tov::PathUtils::MakeFullPath(fs::Dir::PrefDir(), u"Presets");
}

class PresetManager final : public Tov::UnknownImpl<IPresetManager>
{
public:
    // inModule must not be null, since its IDs are read here. The key is taken from mModule
    // because inModule has been moved from by then; this relies on mModule being declared before
    // mKey.
    PresetManager(Tov::InterfaceRef<Pell::IExporterModule> inModule, std::u16string inFolder)
        : mModule(std::move(inModule)), mKey(mModule->GetClassID(), mModule->GetFileType()),
          mFolder(inFolder.empty() ? DefaultUserFolder() : std::move(inFolder))
    {
    }

    PresetList GetSystemPresets() override
    {
        if (!mSystemLoaded) LoadSystemPresets();
        return mSystemPresets;
    }
    PresetList GetUserPresets() override
    {
        if (!mUserLoaded) Rescan();
        return mUserPresets;
    }
    PresetList EnumerateUserPresets(bool inRescan) override
    {
        if (inRescan || !mUserLoaded) Rescan();
        return mUserPresets;
    }
    // Null both when no Custom preset was set and when a null one was set.
    Tov::InterfaceRef<IPreset> GetCustomPreset() override
    {
        auto& custom = TheCustomPresets();
        std::lock_guard lock(custom.mMutex);
        const auto found = custom.mPresets.find(mKey);
        return found == custom.mPresets.end() ? Tov::InterfaceRef<IPreset>() : found->second;
    }
    void SetCustomPreset(const Tov::InterfaceRef<IPreset>& inPreset) override
    {
        auto& custom = TheCustomPresets();
        std::lock_guard lock(custom.mMutex);
        custom.mPresets[mKey] = inPreset;
    }
    // Creates the folder if needed. A failure is not reported here: the path is returned either
    // way, and Write calls this only for the side effect.
    std::u16string GetUserPresetFolder() override
    {
        std::error_code error;
        std::filesystem::create_directories(fs::ToNativePath(mFolder), error);
        return mFolder;
    }
    Tov::Result SavePreset(const Tov::InterfaceRef<IPreset>& inPreset, const std::u16string& inName,
                           const std::u16string& inDescription, bool inOverwrite,
                           const std::u16string& inFileTitle) override;
    Tov::Result ReplacePreset(const Tov::InterfaceRef<IPreset>& inExisting, const Tov::InterfaceRef<IPreset>& inNew,
                              const std::u16string& inName) override;
    Tov::Result DeletePreset(const Tov::InterfaceRef<IPreset>& inPreset) override;
    // Rescans first, so the answer follows the files now in the folder; an empty string means no
    // preset has that name.
    std::u16string FindUserPresetFile(const std::u16string& inName) override
    {
        const auto named = FindUserPreset(EnumerateUserPresets(true), inName);
        return named ? named->GetFilePath() : std::u16string();
    }

private:
    void LoadSystemPresets();
    void Rescan();
    Tov::Result Write(const Tov::InterfaceRef<IPreset>& inPreset, const std::u16string& inPath);

    Tov::InterfaceRef<Pell::IExporterModule> mModule;
    ModuleKey mKey;
    std::u16string mFolder;
    bool mSystemLoaded = false;
    bool mUserLoaded = false;
    PresetList mSystemPresets;
    PresetList mUserPresets;
};

// Makes each system preset from a copy of the format's default parameters with the preset's own
// values set on top.
void PresetManager::LoadSystemPresets()
{
    // Set before the format is looked up, so a module without an export format keeps an empty list
    // and is not asked again.
    mSystemLoaded = true;
    const auto format = GetExportFormat(mModule);
    if (!format) return;
    const auto defaults = format->CreateDefaultParams();
    const std::string moduleName = Tov::FourCCToString(mKey.first) + Tov::FourCCToString(mKey.second);
    for (const auto& info : format->GetSystemPresets()) {
        detail::PresetData data;
        data.mClassID = mKey.first;
        data.mFileType = mKey.second;
        // Derived from the module's two codes and the preset's name instead of being drawn at
        // random; renaming a system preset therefore changes its ID.
        data.mID = Tov::Guid::FromName(moduleName + "/" + kescore::ToUTF8(info.mName));
        data.mKind = kPresetKind_System;
        data.mName = info.mName;
        data.mDescription = info.mDescription;
        // A preset cannot switch on a stream the module does not have: both the preset and the
        // module must say yes.
        data.mExportVideo = info.mExportVideo && mModule->HasVideo();
        data.mExportAudio = info.mExportAudio && mModule->HasAudio();
        data.mMuxOption = format->GetTraits().mMuxOption;
        data.mIngest = info.mIngest;
        // Each preset needs its own copy, because the loop below changes values in it.
        data.mTargets = Pell::CloneParamList(defaults);
        // Every value goes to each target that has a parameter of that identifier. Targets without
        // children, unknown identifiers and parameters that offer no editor are passed over.
        for (const auto& target : data.mTargets->GetParams())
            for (const auto& [identifier, value] : info.mValues)
                if (const auto children = target->GetChildren())
                    if (const auto param = children->FindParam(identifier))
                        if (const auto editor = param.Query<Corv::IExporterParamEditor>())
                            editor->SetValue(Corv::AnyParamValue(value));
        mSystemPresets.push_back(detail::MakePreset(std::move(data)));
    }
}

// Rebuilds the list with new preset objects, so references handed out earlier stay valid but are
// no longer the ones in the list. Iterators into mUserPresets do not survive this call.
void PresetManager::Rescan()
{
    mUserLoaded = true;
    mUserPresets.clear();
    for (const auto& path : fs::Dir::ListFiles(mFolder, FileBasedPresetHandler::kPresetFileExtension)) {
        Tov::InterfaceRef<IPreset> preset;
        // A damaged file is left where it is; it must not keep the others from loading.
        if (Tov::Failed(FileBasedPresetHandler::ReadPresetFromFile(path, preset))) continue;
        // The folder may hold presets of several formats; only those whose class ID and file type
        // both match belong to this manager.
        if (preset->GetClassID() != mKey.first || preset->GetFileType() != mKey.second) continue;
        // Whatever kind the document states, a preset found in the user folder counts as a user
        // preset.
        detail::DataOf(preset)->mKind = kPresetKind_User;
        mUserPresets.push_back(preset);
    }
    // Sorted by localized name. The sort is stable, so presets of equal name keep the order of the
    // file listing, and FindUserPreset takes the last of them.
    std::stable_sort(mUserPresets.begin(), mUserPresets.end(), [](const auto& inLeft, const auto& inRight) {
        return inLeft->GetName(true) < inRight->GetName(true);
    });
}

// The list is rescanned before the broadcast, so a listener that asks this manager already sees
// the new file. When writing fails, neither happens and the old list stays.
Tov::Result PresetManager::Write(const Tov::InterfaceRef<IPreset>& inPreset, const std::u16string& inPath)
{
    GetUserPresetFolder();
    const auto result = FileBasedPresetHandler::WritePresetToFile(inPreset, inPath);
    if (Tov::Failed(result)) return result;
    Rescan();
    Tov::StationUtils::BroadcastMessage(FileBasedPresetHandler::kWorkerStation, PresetListModified());
    return Tov::kResult_OK;
}

// Saves under a name. An existing preset of that name is replaced in its own file if inOverwrite
// is set, and inFileTitle then has no effect; otherwise a new file is made.
Tov::Result PresetManager::SavePreset(const Tov::InterfaceRef<IPreset>& inPreset, const std::u16string& inName,
                                      const std::u16string& inDescription, bool inOverwrite,
                                      const std::u16string& inFileTitle)
{
    if (!inPreset || !detail::DataOf(inPreset) || inName.empty()) return kResult_Vantry_PresetInvalid;
    // The rescan catches files added or removed since the last load, which the name check would
    // otherwise miss.
    const auto sameName = FindUserPreset(EnumerateUserPresets(true), inName);
    if (sameName && !inOverwrite) return kResult_Vantry_PresetExists;
    // A plain title such as "Web HD" is used as it is. One like "a/b" or ".web" is encoded first,
    // and an empty title falls back to the encoded preset name.
    const auto stem = IsPlainFileTitle(inFileTitle)
                          ? inFileTitle
                          : kescore::utility::FileUtils::EncodeFileName(inFileTitle.empty() ? inName : inFileTitle);
    // A file of that name that is no preset of ours (another format's, or a damaged one) is left alone.
    const auto path = sameName ? sameName->GetFilePath() : detail::FreePresetFilePath(mFolder, stem);
    // Name, description, kind and path are set on a clone with a new ID, so the caller's preset is
    // not the one being renamed.
    auto copy = inPreset->Clone(true);
    auto* data = detail::DataOf(copy);
    data->mName = inName;
    data->mDescription = inDescription;
    data->mKind = kPresetKind_User;
    data->mFilePath = path;
    return Write(copy, path);
}

// Puts the content of inNew into the file of inExisting. The ID and path stay those of inExisting,
// as does the name when inName is empty; the rest, the description included, comes from inNew.
Tov::Result PresetManager::ReplacePreset(const Tov::InterfaceRef<IPreset>& inExisting,
                                         const Tov::InterfaceRef<IPreset>& inNew, const std::u16string& inName)
{
    if (!inExisting || !inNew || !detail::DataOf(inNew)) return kResult_Vantry_PresetInvalid;
    // The file of a preset of another format keeps its preset.
    if (inExisting->GetClassID() != mKey.first || inExisting->GetFileType() != mKey.second)
        return kResult_Vantry_PresetWrongFormat;
    const auto path = inExisting->GetFilePath();
    // A preset that has no file, such as one never saved, cannot be replaced.
    if (path.empty()) return kResult_Vantry_PresetNotFound;
    auto copy = inNew->Clone(false);
    auto* data = detail::DataOf(copy);
    data->mID = inExisting->GetID();
    data->mName = inName.empty() ? inExisting->GetName(false) : inName;
    data->mKind = kPresetKind_User;
    data->mFilePath = path;
    return Write(copy, path);
}

Tov::Result PresetManager::DeletePreset(const Tov::InterfaceRef<IPreset>& inPreset)
{
    if (!inPreset) return kResult_Vantry_PresetNotFound;
    // Scans only if the list was never loaded. A fresh scan could give a preset without a stored
    // ID another one, and the comparison below would then miss it.
    EnumerateUserPresets(!mUserLoaded);
    // Compared by ID and path, not by reference, because a rescan makes new objects. The ID alone
    // is not enough: a copied preset file carries the same ID as its source.
    const auto found = std::find_if(mUserPresets.begin(), mUserPresets.end(), [&](const auto& inPresetOfFolder) {
        return inPresetOfFolder->GetID() == inPreset->GetID() &&
               inPresetOfFolder->GetFilePath() == inPreset->GetFilePath();
    });
    if (found == mUserPresets.end()) return kResult_Vantry_PresetNotFound;
    // A file that another manager over the folder, or the user, has removed already is as good as deleted; only a
    // file that stays is a failure.
    std::error_code error;
    std::filesystem::remove(fs::ToNativePath((*found)->GetFilePath()), error);
    if (error) return kResult_Vantry_FileWriteFailed;
    // From here on found is no longer valid, as the rescan clears the list it points into.
    Rescan();
    Tov::StationUtils::BroadcastMessage(FileBasedPresetHandler::kWorkerStation, PresetListModified());
    return Tov::kResult_OK;
}

// 0 stands for a preset of another implementation, one without targets or one without the
// parameter; GetRecommendedPreset skips such a size.
std::int32_t PresetValue(const Tov::InterfaceRef<IPreset>& inPreset, const char16_t* inIdentifier)
{
    const auto* data = detail::DataOf(inPreset);
    if (!data || !data->mTargets) return 0;
    const auto param = data->mTargets->FindParam(inIdentifier);
    return param ? Corv::ExporterParams::GetValueAs<int>(param) : 0;
}

// Frames per second, or 0.0 when the preset has no such parameter.
double PresetRate(const Tov::InterfaceRef<IPreset>& inPreset)
{
    const auto* data = detail::DataOf(inPreset);
    const auto param = data && data->mTargets ? data->mTargets->FindParam(u"KOVXVideoFPS") : nullptr;
    return param ? Corv::ExporterParams::GetValueAs<double>(param) : 0.0;
}

} // namespace

namespace detail {
// Does nothing when the format has no Custom preset.
void ForgetCustomPreset(std::uint32_t inClassID, std::uint32_t inFileType)
{
    auto& custom = TheCustomPresets();
    std::lock_guard lock(custom.mMutex);
    custom.mPresets.erase({inClassID, inFileType});
}
} // namespace detail

// With fewer than two system presets there is nothing to choose between.
bool AllowSmartSelection(const Tov::InterfaceRef<Pell::IExporterModule>& inModule)
{
    const auto format = GetExportFormat(inModule);
    return format && inModule->HasVideo() && format->GetSystemPresets().size() > 1;
}

// Returns an index into inPresets. 0 also stands for "no sequence video", "no usable preset" and
// an empty list, so the caller must check for an empty list before using it.
std::uint32_t GetRecommendedPreset(const Tov::InterfaceRef<Brn::ISequence>& inSequence, const PresetList& inPresets,
                                   const Tov::InterfaceRef<Pell::IExporterModule>&)
{
    if (!inSequence || !inSequence->HasVideo() || inPresets.empty()) return 0;
    const auto rect = inSequence->GetFrameRect();
    const auto rate = inSequence->GetFrameRate();
    // The sequence's rate is a frame's length in ticks, so it is inverted to get frames per
    // second; 0 means unknown.
    const double fps = rate > 0 ? double(kesmediatypes::kTicksPerSecond) / double(rate) : 0.0;
    // Same size counts most, then the same rate, then how close the size is.
    std::uint32_t best = 0;
    // Below any real score, so the first preset with a size is taken. The comparison is strict, so
    // the earlier of two equal presets wins.
    double bestScore = -1;
    for (std::uint32_t i = 0; i < inPresets.size(); ++i) {
        const double width = PresetValue(inPresets[i], u"KOVXVideoWidth");
        const double height = PresetValue(inPresets[i], u"KOVXVideoHeight");
        if (width <= 0 || height <= 0) continue;
        const bool sameSize = width == rect.Width() && height == rect.Height();
        // The tolerance lets 29.97 match 30000/1001 but keeps 30 apart from it, a difference of
        // about 0.03. The fps check stops an unknown rate from matching a preset without one.
        const bool sameRate = fps > 0 && std::abs(PresetRate(inPresets[i]) - fps) < 0.01;
        const double distance = std::abs(width * height - double(rect.Width()) * rect.Height());
        // For a 1920x1080 sequence at 25 fps, a 1920x1080 preset at 30 scores 4 + 0 + 1 = 5. A
        // 1280x720 preset at 25 differs by 1152000 pixels and scores just over 2. Without the same
        // size the most is 3, so size always wins.
        const double score = (sameSize ? 4.0 : 0.0) + (sameRate ? 2.0 : 0.0) + 1.0 / (1.0 + distance);
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

// Null for a null module, which the manager's constructor could not take. Without a host
// configuration the empty folder name makes the constructor choose the default folder.
Tov::InterfaceRef<IPresetManager> InstantiatePresetManager(const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                                           const AbstractHostConfig* inHostConfig)
{
    if (!inModule) return {};
    return Tov::InterfaceRef<IPresetManager>(
        Tov::MakeRef<PresetManager>(inModule, inHostConfig ? inHostConfig->GetUserPresetFolder() : std::u16string())
            .Get());
}

} // namespace Vantry
