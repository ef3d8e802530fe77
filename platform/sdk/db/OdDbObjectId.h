#pragma once

#include "sdk/db/OdDbEnums.h"
#include "sdk/db/OdDbStub.h"
#include "sdk/rx/OdArray.h"
#include "sdk/rx/OdRxObject.h"

#include <cstddef>
#include <functional>

using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

/// Names an object of a database, erased or not, for as long as that database lives. Converts freely to and from
/// the stub pointer that the graphics layers use.
class OdDbObjectId
{
public:
    static const OdDbObjectId kNull;

    constexpr OdDbObjectId() = default;
    constexpr OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}
    constexpr operator OdDbStub*() const { return m_stub; }

    bool isNull() const { return !m_stub; }
    void setNull() { m_stub = nullptr; }
    /// True also for the null id.
    bool isErased() const;
    bool isValid() const { return !isErased(); }

    OdDbDatabase* database() const { return m_stub ? m_stub->database() : nullptr; }
    OdDbHandle getHandle() const { return m_stub ? m_stub->handle() : OdDbHandle(); }

    /// Null for the null id, and for an erased object unless asked for.
    OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
    /// Throws eNullObjectId or eWasErased where openObject answers null.
    OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

    /// Compares addresses only, so it is safe for the ids that a cache keeps of a database that is gone.
    friend std::strong_ordering operator<=>(const OdDbObjectId& a, const OdDbObjectId& b)
    {
        return std::compare_three_way()(a.m_stub, b.m_stub);
    }

private:
    OdDbStub* m_stub = nullptr;
};

inline constexpr OdDbObjectId OdDbObjectId::kNull;

using OdDbObjectIdArray = OdArray<OdDbObjectId>;

template <>
struct std::hash<OdDbObjectId>
{
    std::size_t operator()(const OdDbObjectId& id) const noexcept { return std::hash<OdDbStub*>()(id); }
};
