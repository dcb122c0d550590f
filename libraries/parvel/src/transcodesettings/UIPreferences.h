#pragma once

#include <cstdint>
#include <string>

namespace Orvo::foundation {
class CPreferences;
}

namespace Orvo {

/// Typed access to the user-interface preferences of the dialog and the panel in the host's preference store.
/// Nothing is cached: every read sees the store as it is. The settings model holds one.
class UIPreferences
{
public:
    UIPreferences();
    virtual ~UIPreferences();

    /// The getters of numbers set the output to 0 first and answer whether the key was found.
    bool GetOutputViewPercent(std::uint32_t& outValue) const;
    std::uint32_t SetOutputViewPercent(std::uint32_t inValue);
    bool GetSourceViewPercent(std::uint32_t& outValue) const;
    std::uint32_t SetSourceViewPercent(std::uint32_t inValue);
    /// 0 when found, kAspectMissing when not.
    std::uint32_t GetAspect(std::uint32_t& outValue) const;
    std::uint32_t SetAspect(std::uint32_t inValue);
    std::uint32_t SetSource(const std::u16string& inSource);
    /// True when the store holds no value.
    bool GetSummaryExpanded() const;
    std::uint32_t SetSummaryExpanded(bool inExpanded);
    bool GetExportRange(std::uint32_t& outValue) const;
    std::uint32_t SetExportRange(std::uint32_t inValue);
    bool GetLastFolder(std::u16string& outFolder) const;
    std::uint32_t SetLastFolder(const std::u16string& inFolder);
    bool GetTab(std::uint32_t& outValue) const;
    std::uint32_t SetTab(std::uint32_t inValue);
    bool GetSettingsTab(std::uint32_t& outValue) const;
    std::uint32_t SetSettingsTab(std::uint32_t inValue);

    /// Screen coordinates as the store keeps them; 0 when the store answers yes, -1 otherwise.
    std::int32_t GetSettingsWindowPos(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight,
                                      std::int32_t& outBottom) const;
    std::int32_t SetSettingsWindowPos(std::int32_t inLeft, std::int32_t inTop, std::int32_t inRight,
                                      std::int32_t inBottom);
    std::int32_t GetMetadataWindowPos(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight,
                                      std::int32_t& outBottom) const;
    std::int32_t SetMetadataWindowPos(std::int32_t inLeft, std::int32_t inTop, std::int32_t inRight,
                                      std::int32_t inBottom);
    std::int32_t ClearPreferences();

    static constexpr std::uint32_t kAspectMissing = 0x80000000;
    static constexpr char kOutputViewPercent[] = "OutputViewPercent";
    static constexpr char kSourceViewPercent[] = "SourceViewPercent";
    static constexpr char kAspect[] = "Aspect";
    static constexpr char kSource[] = "Source";
    static constexpr char kSummaryExpanded[] = "SummaryExpanded";
    static constexpr char kExportRange[] = "ExportRange";
    static constexpr char kLastFolder[] = "LastFolder";
    static constexpr char kTab[] = "Tab";
    static constexpr char kSettingsTab[] = "SettingsTab";

private:
    foundation::CPreferences& mStore;
};

} // namespace Orvo
