#pragma once

#include "Tov/Messaging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// What every test can use. Each test runs with a fresh folder, which also holds its XDG_CONFIG_HOME.
namespace TestSupport {

/// The running test's own folder; removed when the test ends.
const std::filesystem::path& TempFolder();
void RemoveTempFolder();
/// A path in that folder; nothing is created.
std::u16string TempPath(std::u16string_view inName);
/// The names in a folder, hidden ones included, sorted.
std::vector<std::string> ListFolder(std::u16string_view inFolder);

/// Runs posted work until the condition holds; false when it still doesn't after the time.
bool RunPostedWorkUntil(const std::function<bool()>& inCondition,
                        std::chrono::milliseconds inLimit = std::chrono::seconds(60));
/// Runs posted work, and what that posts.
void RunPostedWork();

struct ProgramResult {
    int exitCode = -1;
    std::string output;
    std::string errors;
};
/// Runs a program from the search path, without a shell, and waits for it.
ProgramResult RunProgram(const std::vector<std::string>& inArguments);
/// Whether the program is on the search path; tests of outside judges skip without theirs.
bool HasProgram(const std::string& inName);

/// Keeps every message of a station.
class MessageRecorder : public Tov::Listener
{
public:
    explicit MessageRecorder(const Tov::StationID& inStation);

    void HandleMessage(const Tov::Message& inMessage) override;

    /// Class names without their namespace, in order of arrival; the recorder is empty afterwards.
    std::vector<std::string> TakeNames();

    template <class X>
    std::vector<const X*> All() const
    {
        std::vector<const X*> found;
        for (const auto& message : mMessages)
            if (const X* typed = message->As<X>()) found.push_back(typed);
        return found;
    }

private:
    std::vector<std::unique_ptr<Tov::Message>> mMessages;
};

/// While it lives, no file of this process grows beyond the size: a full disk that also stops root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(std::uint64_t inBytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    std::uint64_t mPrevious;
};

} // namespace TestSupport
