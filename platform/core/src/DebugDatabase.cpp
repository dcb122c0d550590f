#include "kescore/DebugDatabase.h"

namespace kescore::debug {

DebugDatabase& DebugDatabase::Instance()
{
    static auto* const database = new DebugDatabase;
    return *database;
}

std::string DebugDatabase::GetEntry(const std::string& inKey, const std::string& inDefault) const
{
    const std::lock_guard lock(mMutex);
    const auto entry = mEntries.find(inKey);
    return entry == mEntries.end() ? inDefault : entry->second;
}

void DebugDatabase::SetEntry(const std::string& inKey, const std::string& inValue)
{
    const std::lock_guard lock(mMutex);
    mEntries[inKey] = inValue;
}

} // namespace kescore::debug
