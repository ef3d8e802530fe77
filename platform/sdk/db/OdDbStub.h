#pragma once

#include <compare>
#include <cstdint>

class OdDbDatabase;
class OdDbObject;
class OdString;

/// The number that names an object within its database. Handles ascend in the order of creation; 0 is null.
class OdDbHandle
{
public:
    constexpr OdDbHandle(std::uint64_t value = 0) : m_value(value) {}
    /// From hexadecimal text; anything else gives the null handle.
    explicit OdDbHandle(const OdString& hexadecimal);

    constexpr operator std::uint64_t() const { return m_value; }
    constexpr bool isNull() const { return m_value == 0; }
    /// Upper-case hexadecimal.
    OdString ascii() const;

private:
    std::uint64_t m_value;
};

/// A database's entry for one object. Its address is the object's id and is stable for the life of the database,
/// which is what makes opening an object constant time. The graphics layers pass stubs around as opaque ids.
class OdDbStub
{
public:
    OdDbStub(OdDbDatabase* database, OdDbObject* object, OdDbHandle handle)
        : m_database(database), m_object(object), m_handle(handle)
    {
    }

    OdDbDatabase* database() const { return m_database; }
    OdDbHandle handle() const { return m_handle; }
    /// The object, erased or not, without opening it. Null only while the database is being destroyed.
    OdDbObject* object() const { return m_object; }

private:
    friend class OdDbDatabase;

    OdDbDatabase* m_database;
    OdDbObject* m_object;
    OdDbHandle m_handle;
};
