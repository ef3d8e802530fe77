#pragma once

#include "sdk/ge/OdGeExtents2d.h"

#include <cstdint>
#include <vector>

template <class T>
class CWzSpatialBucket;

/// The base of a record that a spatial index can hold. It knows its place, so that it leaves in constant time,
/// and it leaves when it dies: an index never points at a freed record.
template <class T>
class CWzSpatialRecord
{
public:
    /// False when the record was in no index.
    bool LeaveSpatialIndex()
    {
        if (!m_bucket)
            return false;
        m_bucket->Erase(*this);
        return true;
    }

protected:
    CWzSpatialRecord() = default;
    /// A copy starts outside every index.
    CWzSpatialRecord(const CWzSpatialRecord&) {}
    CWzSpatialRecord& operator=(const CWzSpatialRecord&) = delete;
    ~CWzSpatialRecord() { LeaveSpatialIndex(); }

private:
    friend class CWzSpatialBucket<T>;

    CWzSpatialBucket<T>* m_bucket = nullptr;
    std::uint32_t m_position = 0;
};

/// An unordered set of records inside a spatial index; a record is in one bucket at a time.
/// Each record's box lies beside its pointer, so that a query scans a bucket without touching the records it rejects.
template <class T>
class CWzSpatialBucket
{
public:
    struct Entry
    {
        OdGeExtents2d box;
        T* record;
    };

    CWzSpatialBucket() = default;
    CWzSpatialBucket(const CWzSpatialBucket&) = delete;
    CWzSpatialBucket& operator=(const CWzSpatialBucket&) = delete;
    virtual ~CWzSpatialBucket() { Take(); }

    void Insert(const Entry& entry)
    {
        CWzSpatialRecord<T>& record = *entry.record;
        record.LeaveSpatialIndex();
        m_entries.push_back(entry);
        record.m_bucket = this;
        record.m_position = static_cast<std::uint32_t>(m_entries.size() - 1);
    }

    /// Empties the bucket and hands out what it held.
    std::vector<Entry> Take()
    {
        for (const Entry& entry : m_entries)
            static_cast<CWzSpatialRecord<T>*>(entry.record)->m_bucket = nullptr;
        return std::move(m_entries);
    }

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }
    std::size_t GetExtraBytes() const { return m_entries.capacity() * sizeof(Entry); }

protected:
    /// Called when the last record has left of its own accord. May delete the bucket.
    virtual void OnEmptied() {}

private:
    friend class CWzSpatialRecord<T>;

    void Erase(CWzSpatialRecord<T>& record)
    {
        if (record.m_position + 1 != m_entries.size())
        {
            m_entries[record.m_position] = m_entries.back();
            static_cast<CWzSpatialRecord<T>*>(m_entries.back().record)->m_position = record.m_position;
        }
        m_entries.pop_back();
        record.m_bucket = nullptr;
        if (m_entries.empty())
            OnEmptied();
    }

    std::vector<Entry> m_entries;
};
