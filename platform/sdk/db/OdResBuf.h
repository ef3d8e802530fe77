#pragma once

#include "sdk/ge/OdGePoint3d.h"
#include "sdk/rx/OdRxObject.h"
#include "sdk/rx/OdString.h"

#include <cstdint>
#include <variant>

class OdResBuf;
using OdResBufPtr = OdSmartPtr<OdResBuf>;

/// One link of a list of values, each tagged with a group code: the form of an object's extended data.
class OdResBuf : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdResBuf);

    enum GroupCode
    {
        kDxfXdAsciiString = 1000,
        kDxfRegAppName = 1001,
        kDxfXdXCoord = 1010,
        kDxfXdReal = 1040,
        kDxfXdInteger16 = 1070,
        kDxfXdInteger32 = 1071
    };
    using Value = std::variant<std::int32_t, double, OdString, OdGePoint3d>;

    static OdResBufPtr newRb(int groupCode, Value value);

    int restype() const { return m_groupCode; }
    const Value& value() const { return m_value; }

    OdResBufPtr next() const { return m_next; }
    /// Answers the new successor, so that calls chain.
    OdResBufPtr setNext(OdResBufPtr next) { return m_next = next; }

private:
    int m_groupCode = 0;
    Value m_value;
    OdResBufPtr m_next;
};
