#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Orvo::foundation {

/// The user's preferences, kept in "preferences.xml" of the preferences folder.
/// Values are bool, std::uint32_t, double, std::u16string or std::vector<std::int32_t>.
class CPreferences
{
public:
    using Value = std::variant<bool, std::uint32_t, double, std::u16string, std::vector<std::int32_t>>;
    /// Left, top, right, bottom on the screen.
    using WindowPos = std::array<std::int32_t, 4>;

    static CPreferences& GetInstance();

    /// None when the key is missing or holds another type.
    template <class T>
    std::optional<T> Get(const std::string& inKey)
    {
        const auto value = Find(inKey);
        const T* const typed = value ? std::get_if<T>(&*value) : nullptr;
        return typed ? std::optional<T>(*typed) : std::nullopt;
    }
    /// Writes the file at once. When that fails it says so on the error stream and answers false;
    /// the value then holds for this process only.
    bool Set(const std::string& inKey, Value inValue);
    bool ClearPreferences();

    std::optional<WindowPos> GetWindowPos(const std::string& inKey);
    bool SetWindowPos(const std::string& inKey, const WindowPos& inPos);
    std::optional<WindowPos> GetSettingsWindowPos() { return GetWindowPos("SettingsWindowPos"); }
    bool SetSettingsWindowPos(const WindowPos& inPos) { return SetWindowPos("SettingsWindowPos", inPos); }
    std::optional<WindowPos> GetMetadataWindowPos() { return GetWindowPos("MetadataWindowPos"); }
    bool SetMetadataWindowPos(const WindowPos& inPos) { return SetWindowPos("MetadataWindowPos", inPos); }

    static constexpr char kXMPExportDisabled[] = "XMPExportDisabled";
    bool IsXMPExportDisabled() { return Get<bool>(kXMPExportDisabled).value_or(false); }

private:
    CPreferences() = default;

    std::optional<Value> Find(const std::string& inKey);
    void ReloadIfChanged();
    bool Save();

    std::mutex mMutex;
    std::map<std::string, Value> mValues;
    std::u16string mPath;
    std::string mFileStamp; ///< tells whether another process has written the file since it was read
    bool mFileDamaged = false;
    bool mUnsaved = false;
};

} // namespace Orvo::foundation
