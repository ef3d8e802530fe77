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
/// open table of slots (linear probing) holds, for each id, where its value lies and which slot is its home. Finding
/// an id reads its slot and, where the homes agree, its value; that a set does not hold an id is told mostly from the
/// slots alone. Ids that lie close together in memory, as a database's stubs do in the order they were made, have
/// neighbouring homes, so that ids looked up in that order read the slots in order too, and the processor fetches
/// them ahead; only each small block of addresses is sent to a place of its own. The node-based hash map that this
/// replaces cost each id an allocation and, at a million ids, three misses of the processor's caches for each lookup.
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
        Place(m_entries.size(), HomeOf(id));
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
    /// What a slot holds: the index of its entry plus one in the lower half, 0 for an empty slot, and the entry's home
    /// in the upper half.
    using Slot = std::uint64_t;

    static constexpr Slot kEmpty = 0;
    static constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();
    static constexpr unsigned kHalfBits = 32;
    static constexpr Slot kIndexMask = 0xFFFFFFFFU;
    static constexpr std::size_t kLeastSlots = 16;
    /// Linear probing stays short below three quarters full.
    static constexpr std::size_t kLoadNumerator = 3;
    static constexpr std::size_t kLoadDenominator = 4;
    /// Addresses of ids are counted in words, and in blocks of 64 words each block is sent elsewhere.
    static constexpr unsigned kWordBits = 3;
    static constexpr unsigned kBlockBits = 9;
    static constexpr std::uintptr_t kWordsPerBlock = std::uintptr_t(1) << (kBlockBits - kWordBits);
    /// Spreads the blocks over the whole table (Fibonacci hashing).
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ULL;

    static Slot SlotOf(std::size_t index, std::size_t home) { return (Slot(home) << kHalfBits) | Slot(index + 1); }
    static std::size_t IndexIn(Slot slot) { return std::size_t(slot & kIndexMask) - 1; }
    static std::size_t HomeIn(Slot slot) { return std::size_t(slot >> kHalfBits); }

    std::size_t HomeOf(const OdDbObjectId& id) const
    {
        const auto address = reinterpret_cast<std::uintptr_t>(static_cast<OdDbStub*>(id));
        const std::uint64_t blockPlace = (std::uint64_t(address >> kBlockBits) * kSpread) >> (64 - m_slotBits);
        const std::uintptr_t withinBlock = (address >> kWordBits) & (kWordsPerBlock - 1);
        return std::size_t(blockPlace + withinBlock) & (m_slots.size() - 1);
    }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }

    /// Puts an entry in the first empty slot from its home on.
    void Place(std::size_t index, std::size_t home)
    {
        std::size_t slot = home;
        while (m_slots[slot] != kEmpty)
            slot = Next(slot);
        m_slots[slot] = SlotOf(index, home);
    }

    std::size_t FindSlot(const OdDbObjectId& id) const
    {
        if (m_slots.empty() || id.isNull())
            return kNoSlot;
        const std::size_t home = HomeOf(id);
        for (std::size_t slot = home;; slot = Next(slot))
        {
            const Slot held = m_slots[slot];
            if (held == kEmpty)
                return kNoSlot;
            if (HomeIn(held) == home && m_entries[IndexIn(held)].id == id)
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
            const std::size_t fromHome = (slot - HomeIn(m_slots[slot])) & mask;
            const std::size_t gapFromHome = (gap - HomeIn(m_slots[slot])) & mask;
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
            const std::size_t home = HomeOf(m_entries[last].id);
            std::size_t slot = home;
            while (IndexIn(m_slots[slot]) != last)
                slot = Next(slot);
            m_slots[slot] = SlotOf(index, home);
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
            Place(index, HomeOf(m_entries[index].id));
    }

    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
    unsigned m_slotBits = 0;
};
