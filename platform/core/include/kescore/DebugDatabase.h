#pragma once

#include <map>
#include <mutex>
#include <string>

namespace kescore::debug {

/// Named switches of the process, set by the host.
class DebugDatabase
{
public:
    static DebugDatabase& Instance();

    std::string GetEntry(const std::string& inKey, const std::string& inDefault) const;
    void SetEntry(const std::string& inKey, const std::string& inValue);

private:
    mutable std::mutex mMutex;
    std::map<std::string, std::string> mEntries;
};

} // namespace kescore::debug
