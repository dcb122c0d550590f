#include "PresetData.h"

#include "Tov/PathUtils.h"
#include "Vantry/ExportFormat.h"
#include "Vantry/PresetManager.h"
#include "Vantry/Results.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Vantry {

namespace {

namespace fs = kescore::filesupport;
using ModuleKey = std::pair<std::uint32_t, std::uint32_t>;

// The Custom preset of each format lives as long as the process.
struct CustomPresets {
    std::mutex mMutex;
    std::map<ModuleKey, Tov::InterfaceRef<IPreset>> mPresets;
};
CustomPresets& TheCustomPresets()
{
    static auto* presets = new CustomPresets;
    return *presets;
}

std::u16string DefaultUserFolder()
{
    return Tov::PathUtils::MakeFullPath(fs::Dir::PrefDir(), u"Presets");
}

class PresetManager final : public Tov::UnknownImpl<IPresetManager>
{
public:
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

private:
    void LoadSystemPresets();
    void Rescan();
    std::u16string PathFor(const std::u16string& inStem) const
    {
        return Tov::PathUtils::MakeFullPath(mFolder, kescore::utility::FileUtils::EncodeFileName(inStem),
                                            FileBasedPresetHandler::kPresetFileExtension);
    }
    Tov::Result Write(const Tov::InterfaceRef<IPreset>& inPreset, const std::u16string& inPath);

    Tov::InterfaceRef<Pell::IExporterModule> mModule;
    ModuleKey mKey;
    std::u16string mFolder;
    bool mSystemLoaded = false;
    bool mUserLoaded = false;
    PresetList mSystemPresets;
    PresetList mUserPresets;
};

void PresetManager::LoadSystemPresets()
{
    mSystemLoaded = true;
    const auto format = GetExportFormat(mModule);
    if (!format) return;
    const auto defaults = format->CreateDefaultParams();
    const std::string moduleName = Tov::FourCCToString(mKey.first) + Tov::FourCCToString(mKey.second);
    for (const auto& info : format->GetSystemPresets()) {
        detail::PresetData data;
        data.mClassID = mKey.first;
        data.mFileType = mKey.second;
        data.mID = Tov::Guid::FromName(moduleName + "/" + kescore::ToUTF8(info.mName));
        data.mKind = kPresetKind_System;
        data.mName = info.mName;
        data.mDescription = info.mDescription;
        data.mExportVideo = info.mExportVideo && mModule->HasVideo();
        data.mExportAudio = info.mExportAudio && mModule->HasAudio();
        data.mMuxOption = format->GetTraits().mMuxOption;
        data.mIngest = info.mIngest;
        data.mTargets = Pell::CloneParamList(defaults);
        for (const auto& target : data.mTargets->GetParams())
            for (const auto& [identifier, value] : info.mValues)
                if (const auto children = target->GetChildren())
                    if (const auto param = children->FindParam(identifier))
                        if (const auto editor = param.Query<Corv::IExporterParamEditor>())
                            editor->SetValue(Corv::AnyParamValue(value));
        mSystemPresets.push_back(detail::MakePreset(std::move(data)));
    }
}

void PresetManager::Rescan()
{
    mUserLoaded = true;
    mUserPresets.clear();
    for (const auto& path : fs::Dir::ListFiles(mFolder, FileBasedPresetHandler::kPresetFileExtension)) {
        Tov::InterfaceRef<IPreset> preset;
        // A damaged file is left where it is; it must not keep the others from loading.
        if (Tov::Failed(FileBasedPresetHandler::ReadPresetFromFile(path, preset))) continue;
        if (preset->GetClassID() != mKey.first || preset->GetFileType() != mKey.second) continue;
        detail::DataOf(preset)->mKind = kPresetKind_User;
        mUserPresets.push_back(preset);
    }
    std::stable_sort(mUserPresets.begin(), mUserPresets.end(), [](const auto& inLeft, const auto& inRight) {
        return inLeft->GetName(true) < inRight->GetName(true);
    });
}

Tov::Result PresetManager::Write(const Tov::InterfaceRef<IPreset>& inPreset, const std::u16string& inPath)
{
    GetUserPresetFolder();
    const auto result = FileBasedPresetHandler::WritePresetToFile(inPreset, inPath);
    if (Tov::Failed(result)) return result;
    Rescan();
    Tov::StationUtils::BroadcastMessage(FileBasedPresetHandler::kWorkerStation, PresetListModified());
    return Tov::kResult_OK;
}

Tov::Result PresetManager::SavePreset(const Tov::InterfaceRef<IPreset>& inPreset, const std::u16string& inName,
                                      const std::u16string& inDescription, bool inOverwrite,
                                      const std::u16string& inFileTitle)
{
    if (!inPreset || !detail::DataOf(inPreset) || inName.empty()) return kResult_Vantry_PresetInvalid;
    EnumerateUserPresets(true);
    Tov::InterfaceRef<IPreset> sameName;
    for (const auto& preset : mUserPresets)
        if (preset->GetName(false) == inName) sameName = preset;
    if (sameName && !inOverwrite) return kResult_Vantry_PresetExists;
    const auto stem = inFileTitle.empty() ? inName : inFileTitle;
    auto path = sameName ? sameName->GetFilePath() : PathFor(stem);
    // A file of that name that is no preset of ours (another format's, or a damaged one) is left alone.
    if (!sameName && fs::File::Exists(path))
        path = FileBasedPresetHandler::CreateFreeUserPresetFile(mFolder, stem, false);
    auto copy = inPreset->Clone(true);
    auto* data = detail::DataOf(copy);
    data->mName = inName;
    data->mDescription = inDescription;
    data->mKind = kPresetKind_User;
    data->mFilePath = path;
    return Write(copy, path);
}

Tov::Result PresetManager::ReplacePreset(const Tov::InterfaceRef<IPreset>& inExisting,
                                         const Tov::InterfaceRef<IPreset>& inNew, const std::u16string& inName)
{
    if (!inExisting || !inNew || !detail::DataOf(inNew)) return kResult_Vantry_PresetInvalid;
    const auto path = inExisting->GetFilePath();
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
    EnumerateUserPresets(!mUserLoaded);
    const auto found = std::find_if(mUserPresets.begin(), mUserPresets.end(), [&](const auto& inPresetOfFolder) {
        return inPresetOfFolder->GetID() == inPreset->GetID() &&
               inPresetOfFolder->GetFilePath() == inPreset->GetFilePath();
    });
    if (found == mUserPresets.end()) return kResult_Vantry_PresetNotFound;
    std::error_code error;
    if (!std::filesystem::remove(fs::ToNativePath((*found)->GetFilePath()), error) || error)
        return kResult_Vantry_FileWriteFailed;
    Rescan();
    Tov::StationUtils::BroadcastMessage(FileBasedPresetHandler::kWorkerStation, PresetListModified());
    return Tov::kResult_OK;
}

} // namespace

Tov::InterfaceRef<IPresetManager> InstantiatePresetManager(const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                                           const AbstractHostConfig* inHostConfig)
{
    if (!inModule) return {};
    return Tov::InterfaceRef<IPresetManager>(
        Tov::MakeRef<PresetManager>(inModule, inHostConfig ? inHostConfig->GetUserPresetFolder() : std::u16string())
            .Get());
}

} // namespace Vantry
