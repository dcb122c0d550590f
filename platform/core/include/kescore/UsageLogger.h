#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kescore::config {

/// One event of the host's usage log: its names, from the widest to the narrowest, and its fields in the order
/// they were added.
class UsageEvent
{
public:
    using Field = std::pair<std::string, std::string>;

    UsageEvent(std::string inCategory, std::string inSubcategory, std::string inName, std::string inDetail);

    void AddField(std::string inKey, std::string inValue);

    const std::string& GetCategory() const { return mCategory; }
    const std::string& GetSubcategory() const { return mSubcategory; }
    const std::string& GetName() const { return mName; }
    const std::string& GetDetail() const { return mDetail; }
    const std::vector<Field>& GetFields() const { return mFields; }

private:
    std::string mCategory, mSubcategory, mName, mDetail;
    std::vector<Field> mFields;
};

/// The host's usage log. A host that keeps one installs it; without one, nothing is recorded and callers skip
/// their events. The logger is the host's and outlives its installation.
class UsageLogger
{
public:
    virtual ~UsageLogger() = default;

    /// The installed logger, or null.
    static UsageLogger* Instance();
    /// Installs the logger (not owned); null removes it.
    static void SetInstance(UsageLogger* inLogger);

    UsageEvent MakeEvent(std::string inCategory, std::string inSubcategory, std::string inName,
                         std::string inDetail) const;
    /// Records a finished event.
    virtual void Log(const UsageEvent& inEvent) = 0;
};

} // namespace kescore::config
