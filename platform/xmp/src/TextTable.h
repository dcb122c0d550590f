#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace xmp::detail {

/// A hash table from texts to values that only grows. A packet may use tens of thousands of namespaces, and each
/// is looked up several times as the packet is read and written, so the table is flat: a probe reads one array of
/// hashes and positions, and the entries sit together in blocks in the order they were added, not each in an
/// allocation of its own. Keys are mostly asked for in the order they were added (a packet is written in the order
/// it was read), so the entry after the one found last is tried before the hash. An entry stays where it is while
/// others are added. The keys are views: their text must outlive the table.
template <typename Value>
class TextTable
{
public:
    struct Entry {
        std::string_view mKey;
        Value mValue{};
    };

    /// The entry of the key; null when the table has none.
    Entry* Find(std::string_view inKey)
    {
        if (mNext < mEntries.size() && mEntries[mNext].mKey == inKey) return &mEntries[mNext++];
        if (mSlots.empty()) return nullptr;
        const Slot& slot = mSlots[Probe(inKey, Hash(inKey))];
        if (slot.mPosition == 0) return nullptr;
        mNext = slot.mPosition;
        return &mEntries[slot.mPosition - 1];
    }

    /// The position of the key's entry, added with a default value when it is new; the flag tells whether it was.
    std::pair<std::size_t, bool> Insert(std::string_view inKey)
    {
        if (mNext < mEntries.size() && mEntries[mNext].mKey == inKey) return {mNext++, false};
        if (2 * (mEntries.size() + 1) > mSlots.size()) Grow();
        const std::uint32_t hash = Hash(inKey);
        Slot& slot = mSlots[Probe(inKey, hash)];
        const bool added = slot.mPosition == 0;
        if (added) {
            mEntries.push_back({inKey, {}});
            slot = {hash, std::uint32_t(mEntries.size())};
        }
        mNext = slot.mPosition;
        return {slot.mPosition - 1, added};
    }

    Entry& At(std::size_t inPosition) { return mEntries[inPosition]; }

    /// Every entry, in the order the keys were added.
    std::deque<Entry>& Entries() { return mEntries; }

private:
    struct Slot {
        std::uint32_t mHash = 0;
        /// One past the entry's position; 0 for an empty slot.
        std::uint32_t mPosition = 0;
    };

    static std::uint32_t Hash(std::string_view inKey)
    {
        const std::size_t hash = std::hash<std::string_view>()(inKey);
        return std::uint32_t(hash ^ hash >> 32);
    }

    /// The slot that holds the key, or the empty slot where it belongs.
    std::size_t Probe(std::string_view inKey, std::uint32_t inHash) const
    {
        const std::size_t mask = mSlots.size() - 1;
        for (std::size_t at = inHash & mask;; at = (at + 1) & mask) {
            const Slot& slot = mSlots[at];
            if (slot.mPosition == 0 || (slot.mHash == inHash && mEntries[slot.mPosition - 1].mKey == inKey)) return at;
        }
    }

    void Grow()
    {
        std::vector<Slot> slots(std::max<std::size_t>(16, mSlots.size() * 2));
        const std::size_t mask = slots.size() - 1;
        for (const Slot& slot : mSlots) {
            if (slot.mPosition == 0) continue;
            std::size_t at = slot.mHash & mask;
            while (slots[at].mPosition != 0)
                at = (at + 1) & mask;
            slots[at] = slot;
        }
        mSlots = std::move(slots);
    }

    std::deque<Entry> mEntries;
    std::vector<Slot> mSlots;
    /// The position of the entry after the one found or added last.
    std::size_t mNext = 0;
};

} // namespace xmp::detail
