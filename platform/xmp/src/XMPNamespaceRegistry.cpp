#include "TextTable.h"
#include "XMPNode.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace xmp::detail {

namespace {

/// Every namespace a packet or a caller used in this process, with one prefix each.
class NamespaceRegistry
{
public:
    NamespaceRegistry()
    {
        for (const auto& standard : xmp::ns::kStandardNamespaces)
            Add(standard.mURI, std::string(standard.mPrefix));
    }

    std::string Register(std::string_view inURI, std::string_view inSuggestedPrefix)
    {
        const std::lock_guard lock(mMutex);
        if (const auto* found = mByURI.Find(inURI)) return found->mValue->mPrefix;
        std::string stem(inSuggestedPrefix);
        if (!stem.empty() && stem.back() == ':') stem.pop_back();
        if (!IsNCName(stem) || stem.starts_with("xml")) stem = "ns";
        std::string prefix = stem;
        if (mByPrefix.Find(prefix)) {
            // The registry only grows: numbers up to the last one a stem got are all taken.
            int& number = mLastNumber[stem];
            do
                prefix = stem + std::to_string(++number);
            while (mByPrefix.Find(prefix));
        }
        Add(inURI, prefix);
        return prefix;
    }

    bool FindPrefix(std::string_view inURI, std::string* outPrefix)
    {
        const std::lock_guard lock(mMutex);
        const auto* found = mByURI.Find(inURI);
        if (!found) return false;
        if (outPrefix) *outPrefix = found->mValue->mPrefix;
        return true;
    }

    bool FindURI(std::string_view inPrefix, std::string* outURI)
    {
        const std::lock_guard lock(mMutex);
        const auto* found = mByPrefix.Find(inPrefix);
        if (!found) return false;
        if (outURI) *outURI = found->mValue->mURI;
        return true;
    }

private:
    struct Namespace {
        std::string mURI;
        std::string mPrefix;
    };

    void Add(std::string_view inURI, std::string inPrefix)
    {
        const Namespace& added = mNamespaces.emplace_back(Namespace{std::string(inURI), std::move(inPrefix)});
        // A standard namespace that comes twice keeps its first prefix.
        for (auto* table : {&mByURI, &mByPrefix})
            if (const auto [entry, isNew] = table->Insert(table == &mByURI ? added.mURI : added.mPrefix); isNew)
                table->At(entry).mValue = &added;
    }

    std::mutex mMutex;
    /// The tables' keys are views of these texts, which stay where they are as the registry grows.
    std::deque<Namespace> mNamespaces;
    TextTable<const Namespace*> mByURI;
    TextTable<const Namespace*> mByPrefix;
    /// The last number added to each stem to make a prefix unique.
    std::unordered_map<std::string, int> mLastNumber;
};

NamespaceRegistry& Registry()
{
    static NamespaceRegistry registry;
    return registry;
}

} // namespace

std::string PrefixFor(std::string_view inURI)
{
    return TXMPMeta::RegisterNamespace(inURI, "ns");
}

} // namespace xmp::detail

std::string TXMPMeta::RegisterNamespace(std::string_view inURI, std::string_view inSuggestedPrefix)
{
    if (inURI.empty() || !xmp::detail::IsValidUTF8(inURI))
        xmp::detail::Fail(kXMPErrBadSchema, "A namespace needs a URI.");
    return xmp::detail::Registry().Register(inURI, inSuggestedPrefix);
}

bool TXMPMeta::GetNamespacePrefix(std::string_view inURI, std::string* outPrefix)
{
    return xmp::detail::Registry().FindPrefix(inURI, outPrefix);
}

bool TXMPMeta::GetNamespaceURI(std::string_view inPrefix, std::string* outURI)
{
    if (!inPrefix.empty() && inPrefix.back() == ':') inPrefix.remove_suffix(1);
    return xmp::detail::Registry().FindURI(inPrefix, outURI);
}
