#include "XMPNode.h"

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
        if (const auto found = mPrefixes.find(inURI); found != mPrefixes.end()) return found->second;
        std::string stem(inSuggestedPrefix);
        if (!stem.empty() && stem.back() == ':') stem.pop_back();
        if (!IsNCName(stem) || stem.starts_with("xml")) stem = "ns";
        std::string prefix = stem;
        if (mURIs.contains(prefix)) {
            // The registry only grows: numbers up to the last one a stem got are all taken.
            int& number = mLastNumber[stem];
            do
                prefix = stem + std::to_string(++number);
            while (mURIs.contains(prefix));
        }
        Add(inURI, prefix);
        return prefix;
    }

    bool FindPrefix(std::string_view inURI, std::string* outPrefix)
    {
        const std::lock_guard lock(mMutex);
        const auto found = mPrefixes.find(inURI);
        if (found == mPrefixes.end()) return false;
        if (outPrefix) *outPrefix = found->second;
        return true;
    }

    bool FindURI(std::string_view inPrefix, std::string* outURI)
    {
        const std::lock_guard lock(mMutex);
        const auto found = mURIs.find(inPrefix);
        if (found == mURIs.end()) return false;
        if (outURI) *outURI = found->second;
        return true;
    }

private:
    void Add(std::string_view inURI, const std::string& inPrefix)
    {
        mPrefixes.emplace(inURI, inPrefix);
        mURIs.emplace(inPrefix, inURI);
    }

    using Table = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

    std::mutex mMutex;
    Table mPrefixes;
    Table mURIs;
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
