#include "foundation/AppUtils.h"

#include "Tov/PathUtils.h"
#include "foundation/Preferences.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <algorithm>
#include <cstdio>

namespace Orvo::foundation {

using namespace Tov::PathUtils;

namespace AppUtils {

std::u16string SecondsToHHMMSSString(double inSeconds)
{
    const auto seconds = inSeconds > 0 ? static_cast<long long>(std::min(inSeconds, 1e15)) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return kescore::ToUTF16(text);
}

std::u16string GetXMPTemplateFolderDir(bool inExportTemplates)
{
    auto folder = MakeFullPath(kescore::filesupport::Dir::PrefDir(),
                               inExportTemplates ? u"metadata-templates" : u"metadata-rules");
    Tov::Directory::ConstructDirectory(folder);
    return folder;
}

namespace AppendPresetNameUtils {

namespace {

/// What is appended; empty while the preference is off.
std::u16string GetSuffix(std::u16string inPresetName)
{
    if (inPresetName.empty() || !CPreferences::GetInstance().Get<bool>(kPreferenceKey).value_or(false)) return {};
    std::ranges::replace_if(
        inPresetName, [](char16_t c) { return c < u' ' || c == u'/' || c == u'\\'; }, u'-');
    return u"_" + inPresetName;
}

} // namespace

std::u16string AppendPresetNameIfNecessary(const std::u16string& inBasePath, const std::u16string& inPresetName)
{
    const auto suffix = GetSuffix(inPresetName);
    return suffix.empty() ? suffix : RemoveExtension(inBasePath) + suffix;
}

std::u16string GetBaseOutputFilePath(const std::u16string& inPath, const std::u16string& inPresetName)
{
    const auto suffix = GetSuffix(inPresetName);
    auto base = RemoveExtension(inPath);
    if (base.ends_with(suffix)) base.resize(base.size() - suffix.size());
    return base + GetExtensionPart(inPath);
}

} // namespace AppendPresetNameUtils
} // namespace AppUtils

kescore::threads::Executor& OrvoSharedAsyncExecutor::GetInstance()
{
    return kescore::threads::GetRegisteredMainThread();
}

} // namespace Orvo::foundation
