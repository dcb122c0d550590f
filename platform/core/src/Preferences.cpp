/*
 * Keeps typed values under text keys, in a map in memory and in an XML file. Find, Set and
 * ClearPreferences lock the mutex and first reload the map if the file's stamp has changed, so
 * changes made by another process are seen. The two that change values then write the whole map
 * through a safe save. ReloadIfChanged and Save take no lock themselves and rely on their caller
 * holding it.
 */
#include "foundation/Preferences.h"

#include "Tov/PathUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <sys/stat.h>
#include <utility>

namespace Orvo::foundation {

using namespace kescore::filesupport;

namespace {

using Value = CPreferences::Value;
using Numbers = std::vector<std::int32_t>;

constexpr char kRootElement[] = "Preferences";
/// In the order of Value's alternatives.
constexpr const char* kTypeElements[] = {"Bool", "Number", "Real", "Text", "Numbers"};

// The whole text must be a number that fits the type: "12x", an empty text, and "-1" for an
// unsigned type all give nothing.
template <class T>
std::optional<T> ParseNumber(std::string_view inText)
{
    T number{};
    const auto [end, failure] = std::from_chars(inText.begin(), inText.end(), number);
    return failure == std::errc() && end == inText.end() ? std::optional(number) : std::nullopt;
}

// An empty result means an unreadable element, which makes the caller mark the file as damaged. A
// Bool other than "true" or "false" falls through to the Numbers test and is refused there.
std::optional<Value> ReadValue(const pugi::xml_node& inElement)
{
    const std::string_view type = inElement.name();
    const std::string_view text = inElement.attribute("value").value();
    if (type == "Bool" && (text == "true" || text == "false")) return text == "true";
    if (type == "Number") return ParseNumber<std::uint32_t>(text);
    if (type == "Real") return ParseNumber<double>(text);
    if (type == "Text") return kescore::ToUTF16(text);
    if (type != "Numbers") return std::nullopt;

    Numbers numbers;
    for (const auto& item : inElement.children("Item")) {
        const auto number = ParseNumber<std::int32_t>(item.child_value());
        // One bad item refuses the whole list, since dropping it would shift the positions of the
        // others.
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

// Visits a value and writes it in the form ReadValue expects: a "value" attribute, or Item
// children for a list. An empty list leaves an element without children, which reads back as an
// empty list.
struct ValueWriter {
    void operator()(const auto& inNumber) { element.append_attribute("value") = inNumber; }
    void operator()(const std::u16string& inText) { (*this)(kescore::ToUTF8(inText).c_str()); }
    void operator()(const Numbers& inNumbers)
    {
        for (const auto number : inNumbers)
            element.append_child("Item").text() = number;
    }

    pugi::xml_node element;
};

// Empty when the file cannot be examined. The inode number reveals a file replaced by rename even
// if size and time agree.
std::string GetFileStamp(const std::u16string& inPath)
{
    struct stat status = {};
    if (stat(ToNativePath(inPath).c_str(), &status) != 0) return {};
    return std::to_string(status.st_ino) + ' ' + std::to_string(status.st_size) + ' ' +
           std::to_string(status.st_mtim.tv_sec) + ' ' + std::to_string(status.st_mtim.tv_nsec);
}

} // namespace

CPreferences& CPreferences::GetInstance()
{
    // Never destroyed, so code that runs during exit can still use it.
    static auto* const preferences = new CPreferences;
    return *preferences;
}

std::optional<Value> CPreferences::Find(const std::string& inKey)
{
    const std::lock_guard lock(mMutex);
    ReloadIfChanged();
    const auto found = mValues.find(inKey);
    return found == mValues.end() ? std::nullopt : std::optional(found->second);
}

bool CPreferences::Set(const std::string& inKey, Value inValue)
{
    const std::lock_guard lock(mMutex);
    ReloadIfChanged();
    // An equal value needs no write, unless the last save failed; then the write is tried again.
    if (const auto found = mValues.find(inKey); !mUnsaved && found != mValues.end() && found->second == inValue)
        return true;
    mValues[inKey] = std::move(inValue);
    return Save();
}

bool CPreferences::ClearPreferences()
{
    const std::lock_guard lock(mMutex);
    ReloadIfChanged();
    mValues.clear();
    return Save();
}

std::optional<CPreferences::WindowPos> CPreferences::GetWindowPos(const std::string& inKey)
{
    const auto edges = Get<Numbers>(inKey).value_or(Numbers());
    // No screen reaches that far, and callers subtract the edges.
    constexpr std::int32_t kFarthest = 1 << 20;
    // Edges up to 1048575 either way pass, so a difference is at most 2097150 and cannot overflow.
    const auto plausible = [](std::int32_t inEdge) { return inEdge > -kFarthest && inEdge < kFarthest; };
    if (edges.size() != 4 || !std::ranges::all_of(edges, plausible)) return std::nullopt;
    return WindowPos{edges[0], edges[1], edges[2], edges[3]};
}

bool CPreferences::SetWindowPos(const std::string& inKey, const WindowPos& inPos)
{
    return Set(inKey, Numbers(inPos.begin(), inPos.end()));
}

void CPreferences::ReloadIfChanged()
{
    const auto path = Tov::PathUtils::MakeFullPath(Dir::PrefDir(), u"preferences.xml");
    const auto stamp = GetFileStamp(path);
    if (path == mPath && stamp == mFileStamp) return;
    mPath = path;
    mFileStamp = stamp;
    // The file wins over memory: values that could not be saved are dropped once the file changes.
    mValues.clear();
    mFileDamaged = mUnsaved = false;
    // A missing file means no preferences, not damage.
    if (stamp.empty()) return;

    pugi::xml_document document;
    try {
        const auto bytes = File::Read(path);
        mFileDamaged = !document.load_buffer(bytes.data(), bytes.size()) || !document.child(kRootElement);
    } catch (const FileError&) {
        mFileDamaged = true;
    }
    for (const auto& element : document.child(kRootElement).children()) {
        // Readable values are kept beside unreadable ones; for a repeated key the last one counts.
        if (auto value = ReadValue(element))
            mValues[element.attribute("key").value()] = std::move(*value);
        else
            mFileDamaged = true;
    }
}

bool CPreferences::Save()
{
    pugi::xml_document document;
    auto root = document.append_child(kRootElement);
    root.append_attribute("version") = 1;
    for (const auto& [key, value] : mValues) {
        auto element = root.append_child(kTypeElements[value.index()]);
        element.append_attribute("key") = key.c_str();
        std::visit(ValueWriter{element}, value);
    }
    std::ostringstream text;
    document.save(text, "  ");

    try {
        Tov::Directory::ConstructDirectory(Dir::PrefDir());
        SafeSave save(mPath);
        save.Write(text.view());
        if (mFileDamaged) {
            // The user may want to mend it: keep it under another name.
            const auto kept =
                kescore::utility::FileUtils::UniqueFileName(Dir::PrefDir(), u"preferences-damaged-", u".xml");
            // Done only after the new text is written, so a failed write leaves the damaged file
            // in its place. The flag is cleared before the commit because a retry would find
            // nothing left to rename.
            std::filesystem::rename(ToNativePath(mPath), ToNativePath(kept));
            mFileDamaged = false;
        }
        save.Commit();
        mUnsaved = false;
    } catch (const std::runtime_error& failure) {
        // Only the first of several failures in a row is printed.
        if (!std::exchange(mUnsaved, true)) std::fprintf(stderr, "%s\n", failure.what());
    }
    // Taken after a failure too: with a matching stamp the next call does not reload, and unsaved
    // values stay in memory.
    mFileStamp = GetFileStamp(mPath);
    return !mUnsaved;
}

} // namespace Orvo::foundation
