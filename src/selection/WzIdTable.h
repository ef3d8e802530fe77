#pragma once

#include "sdk/db/OdDbObjectId.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

/// A table from object ids to values, for sets that hold up to millions of ids which come and go one at a time.
///
/// The values lie side by side in one array, in the order they came, and a removal moves the last of them into the
/// gap: a walk of all of them reads memory in order, and adding one costs no allocation of its own. Beside them an
/// open table of slots (linear probing) holds, for each id, where its value lies and the upper half of the id's hash.
/// Finding an id reads its slot and, where the hash halves agree, its value; that a set does not hold an id is told
/// mostly from the slots alone. The node-based hash map that this replaces cost each id an allocation and, at a
/// million ids, three misses of the processor's caches for each lookup.
///
/// Adding and removing may move values: hold no pointer to one across either. The null id is never a key.
template <class Value>
class CWzIdTable
{
public:
    struct Entry
    {
        OdDbObjectId id;
        Value value;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    /// Null where the table does not hold the id.
    Value* Find(const OdDbObjectId& id)
    {
        const std::size_t slot = FindSlot(id);
        return slot == kNoSlot ? nullptr : &m_entries[IndexIn(m_slots[slot])].value;
    }
    const Value* Find(const OdDbObjectId& id) const { return const_cast<CWzIdTable&>(*this).Find(id); }
    bool Contains(const OdDbObjectId& id) const { return FindSlot(id) != kNoSlot; }

    /// The id's value, made by default where the table did not hold it, and whether it was made.
    std::pair<Value*, bool> TryEmplace(const OdDbObjectId& id)
    {
        assert(!id.isNull());
        if (Value* found = Find(id))
            return {found, false};
        Reserve(m_entries.size() + 1);
        const Hash hash = HashOf(id);
        std::size_t slot = HomeOf(hash);
        while (m_slots[slot] != kEmpty)
            slot = Next(slot);
        m_slots[slot] = SlotOf(m_entries.size(), hash);
        return {&m_entries.emplace_back(Entry{id, Value{}}).value, true};
    }

    /// False where the table did not hold the id.
    bool Erase(const OdDbObjectId& id)
    {
        const std::size_t slot = FindSlot(id);
        if (slot == kNoSlot)
            return false;
        const std::size_t index = IndexIn(m_slots[slot]);
        EmptySlot(slot);
        MoveLastEntryTo(index);
        return true;
    }

    /// How many ids the table holds without growing.
    std::size_t Capacity() const { return m_slots.size() / kLoadDenominator * kLoadNumerator; }

    /// Room for `count` ids in all, so that adding them moves nothing.
    void Reserve(std::size_t count)
    {
        if (count <= Capacity())
            return;
        std::size_t slotCount = std::max(kLeastSlots, std::bit_ceil(count));
        while (slotCount / kLoadDenominator * kLoadNumerator < count)
            slotCount *= 2;
        // The values grow when the slots do, and not again in between.
        m_entries.reserve(slotCount / kLoadDenominator * kLoadNumerator);
        Rehash(slotCount);
    }

private:
    /// What a slot holds: the index of its entry plus one in the lower half, 0 for an empty slot, and the upper half
    /// of the entry's hash in the upper half, which also names the slot where the entry would lie alone.
    using Slot = std::uint64_t;
    using Hash = std::uint64_t;

    static constexpr Slot kEmpty = 0;
    static constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();
    static constexpr unsigned kHalfBits = 32;
    static constexpr Slot kIndexMask = 0xFFFFFFFFU;
    static constexpr std::size_t kLeastSlots = 16;
    /// Linear probing stays short below three quarters full.
    static constexpr std::size_t kLoadNumerator = 3;
    static constexpr std::size_t kLoadDenominator = 4;
    /// Spreads the addresses of stubs, which lie a few words apart, over the whole hash (Fibonacci hashing).
    static constexpr Hash kSpread = 0x9E3779B97F4A7C15ULL;

    static Hash HashOf(const OdDbObjectId& id)
    {
        return Hash(reinterpret_cast<std::uintptr_t>(static_cast<OdDbStub*>(id))) * kSpread;
    }
    static Slot SlotOf(std::size_t index, Hash hash) { return (hash >> kHalfBits << kHalfBits) | Slot(index + 1); }
    static std::size_t IndexIn(Slot slot) { return std::size_t(slot & kIndexMask) - 1; }
    static bool SameHash(Slot slot, Hash hash) { return (slot >> kHalfBits) == (hash >> kHalfBits); }

    /// The slot where an entry of this hash lies when nothing is in its way: the top bits of the hash.
    std::size_t HomeOf(Hash hash) const { return std::size_t(hash >> (64 - m_slotBits)); }
    std::size_t HomeOfSlot(Slot slot) const { return HomeOf(slot); }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }

    std::size_t FindSlot(const OdDbObjectId& id) const
    {
        if (m_slots.empty() || id.isNull())
            return kNoSlot;
        const Hash hash = HashOf(id);
        for (std::size_t slot = HomeOf(hash);; slot = Next(slot))
        {
            const Slot held = m_slots[slot];
            if (held == kEmpty)
                return kNoSlot;
            if (SameHash(held, hash) && m_entries[IndexIn(held)].id == id)
                return slot;
        }
    }

    /// Empties a slot and moves back into it the slots after it that would otherwise lie beyond a gap from their
    /// home, so that every probe still ends at the first empty slot.
    void EmptySlot(std::size_t gap)
    {
        for (std::size_t slot = Next(gap); m_slots[slot] != kEmpty; slot = Next(slot))
        {
            // How far each lies past its home, in the order of probing.
            const std::size_t mask = m_slots.size() - 1;
            const std::size_t fromHome = (slot - HomeOfSlot(m_slots[slot])) & mask;
            const std::size_t gapFromHome = (gap - HomeOfSlot(m_slots[slot])) & mask;
            if (gapFromHome < fromHome)
            {
                m_slots[gap] = m_slots[slot];
                gap = slot;
            }
        }
        m_slots[gap] = kEmpty;
    }

    /// Fills the gap of a removed entry with the last one, and points the last one's slot at its new place.
    void MoveLastEntryTo(std::size_t index)
    {
        const std::size_t last = m_entries.size() - 1;
        if (index != last)
        {
            const Hash hash = HashOf(m_entries[last].id);
            std::size_t slot = HomeOf(hash);
            while (IndexIn(m_slots[slot]) != last)
                slot = Next(slot);
            m_slots[slot] = SlotOf(index, hash);
            m_entries[index] = std::move(m_entries[last]);
        }
        m_entries.pop_back();
    }

    void Rehash(std::size_t slotCount)
    {
        assert(std::has_single_bit(slotCount) && std::countr_zero(slotCount) <= int(kHalfBits));
        m_slots.assign(slotCount, kEmpty);
        m_slotBits = unsigned(std::countr_zero(slotCount));
        for (std::size_t index = 0; index < m_entries.size(); ++index)
        {
            const Hash hash = HashOf(m_entries[index].id);
            std::size_t slot = HomeOf(hash);
            while (m_slots[slot] != kEmpty)
                slot = Next(slot);
            m_slots[slot] = SlotOf(index, hash);
        }
    }

    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
    unsigned m_slotBits = 0;
};
