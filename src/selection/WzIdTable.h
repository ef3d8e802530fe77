#pragma once

#include "sdk/db/OdDbObjectId.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

/// A table from object ids to values, for sets that hold up to millions of ids which come and go one at a time.
///
/// The values lie side by side in blocks, in the order they came, and a removal moves the last of them into the gap: a
/// walk of all of them reads memory in order, and adding one costs no allocation of its own. The blocks are small
/// enough for the heap to hand out again the memory of a set that was cleared, which the system would otherwise have
/// to map and clear anew, page by page, for the next large selection.
///
/// Beside them an open table of slots (linear probing) holds, for each id, where its value lies, which slot is its
/// home and a few bits of its hash. Finding an id reads its slot and, where home and bits agree, its value; that a set
/// does not hold an id is told mostly from the slots alone. Ids that lie close together in memory, as a database's
/// stubs do in the order they were made, have neighbouring homes, so that ids looked up in that order read the slots
/// in order too, and the processor fetches them ahead; only each small block of addresses is sent to a place of its
/// own. The node-based hash map that this replaces cost each id an allocation.
///
/// Removing may move a value: hold no pointer to one across a removal. The null id is never a key.
template <class Value>
class CWzIdTable
{
public:
    struct Entry
    {
        OdDbObjectId id;
        Value value;
    };

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        const_iterator(const CWzIdTable& table, std::size_t index) : m_table(&table), m_index(index) {}
        reference operator*() const { return m_table->EntryAt(m_index); }
        pointer operator->() const { return &**this; }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const CWzIdTable* m_table = nullptr;
        std::size_t m_index = 0;
    };

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, m_size}; }

    /// Null where the table does not hold the id.
    Value* Find(const OdDbObjectId& id)
    {
        const std::size_t slot = FindSlot(id);
        return slot == kNoSlot ? nullptr : &EntryAt(IndexIn(m_slots[slot])).value;
    }
    const Value* Find(const OdDbObjectId& id) const { return const_cast<CWzIdTable&>(*this).Find(id); }
    bool Contains(const OdDbObjectId& id) const { return FindSlot(id) != kNoSlot; }

    /// The id's value, made by default where the table did not hold it, and whether it was made.
    std::pair<Value*, bool> TryEmplace(const OdDbObjectId& id)
    {
        if (Value* found = Find(id))
            return {found, false};
        return {&EmplaceNew(id), true};
    }

    /// A value made by default for an id that the table does not hold, which the caller has just found out.
    Value& EmplaceNew(const OdDbObjectId& id)
    {
        assert(!id.isNull() && !Contains(id));
        Reserve(m_size + 1);
        if (m_blocks.empty() || m_blocks.back().size() == kEntriesPerBlock)
            m_blocks.emplace_back().reserve(kEntriesPerBlock);
        // The entry first: where memory runs out, no slot names an entry that is not there.
        Value& value = m_blocks.back().emplace_back(Entry{id, Value{}}).value;
        Place(m_size++, KeyOf(id));
        return value;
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
        // A slot has room for the home and the index of so many and no more.
        if (slotCount > kMostSlots)
            throw std::length_error("too many ids for one table");
        Rehash(slotCount);
    }

private:
    /// What a slot holds, from the lowest bits up: the index of its entry plus one (0 for an empty slot), a few bits of
    /// a hash of the id, which spare reading entries whose ids only share the home, and the entry's home.
    using Slot = std::uint64_t;
    /// An id's home and hash bits, as a slot holds them above the index.
    using Key = std::uint64_t;

    static constexpr Slot kEmpty = 0;
    static constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();
    static constexpr unsigned kIndexBits = 28;
    static constexpr unsigned kTagBits = 8;
    static constexpr unsigned kMostSlotBits = 64 - kIndexBits - kTagBits;
    static constexpr Slot kIndexMask = (Slot(1) << kIndexBits) - 1;
    static constexpr std::size_t kMostSlots = std::size_t(1) << kMostSlotBits;
    static constexpr std::size_t kLeastSlots = 16;
    /// Small enough that the heap, not the system, gives a block its memory.
    static constexpr std::size_t kEntriesPerBlock = 1024;
    /// At most half full: the ids of a block of addresses come in runs, and linear probing past three quarters would
    /// walk long clusters of them (tens of slots a new id, against a few at half).
    static constexpr std::size_t kLoadNumerator = 1;
    static constexpr std::size_t kLoadDenominator = 2;
    /// Addresses of ids are counted in words, and in blocks of 64 words each block is sent elsewhere.
    static constexpr unsigned kWordBits = 3;
    static constexpr unsigned kBlockBits = 9;
    static constexpr std::uintptr_t kWordsPerBlock = std::uintptr_t(1) << (kBlockBits - kWordBits);
    /// Spreads the blocks over the whole table (Fibonacci hashing).
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ULL;

    static Slot SlotOf(std::size_t index, Key key)
    {
        assert(index < kIndexMask);
        return (key << kIndexBits) | Slot(index + 1);
    }
    static std::size_t IndexIn(Slot slot) { return std::size_t(slot & kIndexMask) - 1; }
    static Key KeyIn(Slot slot) { return slot >> kIndexBits; }
    static std::size_t HomeOfKey(Key key) { return std::size_t(key >> kTagBits); }
    static std::size_t HomeIn(Slot slot) { return HomeOfKey(KeyIn(slot)); }

    Key KeyOf(const OdDbObjectId& id) const
    {
        const auto address = reinterpret_cast<std::uintptr_t>(static_cast<OdDbStub*>(id));
        const std::uint64_t blockPlace = (std::uint64_t(address >> kBlockBits) * kSpread) >> (64 - m_slotBits);
        const std::uintptr_t withinBlock = (address >> kWordBits) & (kWordsPerBlock - 1);
        const std::size_t home = std::size_t(blockPlace + withinBlock) & (m_slots.size() - 1);
        const Key tag = (std::uint64_t(address) * kSpread) >> (64 - kTagBits);
        return (Key(home) << kTagBits) | tag;
    }
    Entry& EntryAt(std::size_t index) { return m_blocks[index / kEntriesPerBlock][index % kEntriesPerBlock]; }
    const Entry& EntryAt(std::size_t index) const
    {
        return m_blocks[index / kEntriesPerBlock][index % kEntriesPerBlock];
    }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }

    /// Puts an entry in the first empty slot from its home on.
    void Place(std::size_t index, Key key)
    {
        std::size_t slot = HomeOfKey(key);
        while (m_slots[slot] != kEmpty)
            slot = Next(slot);
        m_slots[slot] = SlotOf(index, key);
    }

    std::size_t FindSlot(const OdDbObjectId& id) const
    {
        if (m_slots.empty() || id.isNull())
            return kNoSlot;
        const Key key = KeyOf(id);
        for (std::size_t slot = HomeOfKey(key);; slot = Next(slot))
        {
            const Slot held = m_slots[slot];
            if (held == kEmpty)
                return kNoSlot;
            if (KeyIn(held) == key && EntryAt(IndexIn(held)).id == id)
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
        const std::size_t last = m_size - 1;
        if (index != last)
        {
            const Key key = KeyOf(EntryAt(last).id);
            std::size_t slot = HomeOfKey(key);
            while (IndexIn(m_slots[slot]) != last)
                slot = Next(slot);
            m_slots[slot] = SlotOf(index, key);
            EntryAt(index) = std::move(EntryAt(last));
        }
        m_blocks.back().pop_back();
        if (m_blocks.back().empty())
            m_blocks.pop_back();
        --m_size;
    }

    void Rehash(std::size_t slotCount)
    {
        assert(std::has_single_bit(slotCount) && std::countr_zero(slotCount) <= int(kMostSlotBits));
        m_slots.assign(slotCount, kEmpty);
        m_slotBits = unsigned(std::countr_zero(slotCount));
        for (std::size_t index = 0; index < m_size; ++index)
            Place(index, KeyOf(EntryAt(index).id));
    }

    std::vector<std::vector<Entry>> m_blocks;
    std::size_t m_size = 0;
    std::vector<Slot> m_slots;
    unsigned m_slotBits = 0;
};
