/*
 * Builds usage events and holds the process-wide pointer to the logger that callers fetch through
 * Instance.
 */
#include "kescore/UsageLogger.h"

#include <atomic>

namespace kescore::config {

namespace {

// Null until SetInstance is called, so callers must check. The pointer is atomic but not owned:
// replacing it deletes nothing.
std::atomic<UsageLogger*> gLogger{nullptr};

} // namespace

UsageEvent::UsageEvent(std::string inCategory, std::string inSubcategory, std::string inName, std::string inDetail)
    : mCategory(std::move(inCategory)), mSubcategory(std::move(inSubcategory)), mName(std::move(inName)),
      mDetail(std::move(inDetail))
{
}

void UsageEvent::AddField(std::string inKey, std::string inValue)
{
    // Appends without looking for the key, so a repeated key gives a second field.
    mFields.emplace_back(std::move(inKey), std::move(inValue));
}

UsageLogger* UsageLogger::Instance()
{
    return gLogger.load();
}

void UsageLogger::SetInstance(UsageLogger* inLogger)
{
    gLogger.store(inLogger);
}

UsageEvent UsageLogger::MakeEvent(std::string inCategory, std::string inSubcategory, std::string inName,
                                  std::string inDetail) const
{
    return UsageEvent(std::move(inCategory), std::move(inSubcategory), std::move(inName), std::move(inDetail));
}

} // namespace kescore::config
