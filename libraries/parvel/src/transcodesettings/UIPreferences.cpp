#include "UIPreferences.h"

#include "foundation/Preferences.h"

namespace Orvo {

namespace {

constexpr std::uint32_t kStored = 1;

bool GetNumber(foundation::CPreferences& inStore, const char* inKey, std::uint32_t& outValue)
{
    outValue = 0;
    const auto value = inStore.Get<std::uint32_t>(inKey);
    if (value) outValue = *value;
    return value.has_value();
}

std::uint32_t Store(foundation::CPreferences& inStore, const char* inKey, foundation::CPreferences::Value inValue)
{
    inStore.Set(inKey, std::move(inValue));
    return kStored;
}

std::int32_t GetPos(const std::optional<foundation::CPreferences::WindowPos>& inPos, std::int32_t& outLeft,
                    std::int32_t& outTop, std::int32_t& outRight, std::int32_t& outBottom)
{
    if (!inPos) return -1;
    outLeft = (*inPos)[0];
    outTop = (*inPos)[1];
    outRight = (*inPos)[2];
    outBottom = (*inPos)[3];
    return 0;
}

} // namespace

UIPreferences::UIPreferences() : mStore(foundation::CPreferences::GetInstance()) {}

UIPreferences::~UIPreferences() = default;

bool UIPreferences::GetOutputViewPercent(std::uint32_t& outValue) const
{
    return GetNumber(mStore, kOutputViewPercent, outValue);
}
std::uint32_t UIPreferences::SetOutputViewPercent(std::uint32_t inValue)
{
    return Store(mStore, kOutputViewPercent, inValue);
}

bool UIPreferences::GetSourceViewPercent(std::uint32_t& outValue) const
{
    return GetNumber(mStore, kSourceViewPercent, outValue);
}
std::uint32_t UIPreferences::SetSourceViewPercent(std::uint32_t inValue)
{
    return Store(mStore, kSourceViewPercent, inValue);
}

std::uint32_t UIPreferences::GetAspect(std::uint32_t& outValue) const
{
    return GetNumber(mStore, kAspect, outValue) ? 0 : kAspectMissing;
}
std::uint32_t UIPreferences::SetAspect(std::uint32_t inValue)
{
    return Store(mStore, kAspect, inValue);
}

std::uint32_t UIPreferences::SetSource(const std::u16string& inSource)
{
    return Store(mStore, kSource, inSource);
}

bool UIPreferences::GetSummaryExpanded() const
{
    return mStore.Get<bool>(kSummaryExpanded).value_or(true);
}
std::uint32_t UIPreferences::SetSummaryExpanded(bool inExpanded)
{
    return Store(mStore, kSummaryExpanded, inExpanded);
}

bool UIPreferences::GetExportRange(std::uint32_t& outValue) const
{
    return GetNumber(mStore, kExportRange, outValue);
}
std::uint32_t UIPreferences::SetExportRange(std::uint32_t inValue)
{
    return Store(mStore, kExportRange, inValue);
}

bool UIPreferences::GetLastFolder(std::u16string& outFolder) const
{
    const auto folder = mStore.Get<std::u16string>(kLastFolder);
    if (folder) outFolder = *folder;
    return folder.has_value();
}
std::uint32_t UIPreferences::SetLastFolder(const std::u16string& inFolder)
{
    return Store(mStore, kLastFolder, inFolder);
}

bool UIPreferences::GetTab(std::uint32_t& outValue) const
{
    return GetNumber(mStore, kTab, outValue);
}
std::uint32_t UIPreferences::SetTab(std::uint32_t inValue)
{
    return Store(mStore, kTab, inValue);
}

bool UIPreferences::GetSettingsTab(std::uint32_t& outValue) const
{
    return GetNumber(mStore, kSettingsTab, outValue);
}
std::uint32_t UIPreferences::SetSettingsTab(std::uint32_t inValue)
{
    return Store(mStore, kSettingsTab, inValue);
}

std::int32_t UIPreferences::GetSettingsWindowPos(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight,
                                                 std::int32_t& outBottom) const
{
    return GetPos(mStore.GetSettingsWindowPos(), outLeft, outTop, outRight, outBottom);
}
std::int32_t UIPreferences::SetSettingsWindowPos(std::int32_t inLeft, std::int32_t inTop, std::int32_t inRight,
                                                 std::int32_t inBottom)
{
    return mStore.SetSettingsWindowPos({inLeft, inTop, inRight, inBottom}) ? 0 : -1;
}

std::int32_t UIPreferences::GetMetadataWindowPos(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight,
                                                 std::int32_t& outBottom) const
{
    return GetPos(mStore.GetMetadataWindowPos(), outLeft, outTop, outRight, outBottom);
}
std::int32_t UIPreferences::SetMetadataWindowPos(std::int32_t inLeft, std::int32_t inTop, std::int32_t inRight,
                                                 std::int32_t inBottom)
{
    return mStore.SetMetadataWindowPos({inLeft, inTop, inRight, inBottom}) ? 0 : -1;
}

std::int32_t UIPreferences::ClearPreferences()
{
    mStore.ClearPreferences();
    return 0;
}

} // namespace Orvo
