/*
 * Converts handles to and from hexadecimal text and opens objects through their ids.
 * safeOpenObject builds on openObject and turns its null answer into an exception.
 */
#include "sdk/db/OdDbObjectId.h"

#include "sdk/db/OdDbObject.h"

namespace
{
constexpr int kHexadecimal = 16;
}

OdDbHandle::OdDbHandle(const OdString& hexadecimal) : m_value(hexadecimal.toULongLong(nullptr, kHexadecimal)) {}

OdString OdDbHandle::ascii() const
{
    // No prefix and no padding: 255 gives "FF".
    return QString::number(qulonglong(m_value), kHexadecimal).toUpper();
}

bool OdDbObjectId::isErased() const
{
    return !m_stub || !m_stub->object() || m_stub->object()->isErased();
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const
{
    OdDbObject* object = m_stub ? m_stub->object() : nullptr;
    if (!object || (object->isErased() && !openErased))
        return nullptr;
    // Opening for read leaves the state alone, so an object already open for write stays so.
    if (mode == OdDb::kForWrite)
        object->upgradeOpen();
    return object;
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const
{
    OdDbObjectPtr object = openObject(mode, openErased);
    if (!object)
        throw OdError(isNull() ? eNullObjectId : eWasErased);
    return object;
}
