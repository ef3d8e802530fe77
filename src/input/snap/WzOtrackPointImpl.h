/*
 * Keeps a tracking type and a position by value behind the tracking point interface; copying from
 * another implementation goes through the two-argument Set.
 */
#pragma once

#include "common/WzExport.h"
#include "kernel/WzOtrackPoint.h"

/// An object tracking point as a plain value.
class WZRENDER_EXPORT CWzOtrackPointImpl : public CWzOtrackPoint
{
public:
    CWzOtrackPointImpl() = default;
    CWzOtrackPointImpl(OtrackType type, const OdGePoint3d& point) : m_type(type), m_point(point) {}
    explicit CWzOtrackPointImpl(const CWzOtrackPoint& other) : m_type(other.GetOtrackType()), m_point(other.GetPoint())
    {
    }
    CWzOtrackPointImpl(const CWzOtrackPointImpl&) = default;
    CWzOtrackPointImpl& operator=(const CWzOtrackPointImpl&) = default;
    using CWzOtrackPoint::operator=;

    // The position comes by value, so a caller may pass this object's own GetPoint().
    void Set(OtrackType type, OdGePoint3d point) override
    {
        m_type = type;
        m_point = point;
    }
    void Set(const CWzOtrackPoint& other) override { Set(other.GetOtrackType(), other.GetPoint()); }
    OtrackType GetOtrackType() const override { return m_type; }
    const OdGePoint3d& GetPoint() const override { return m_point; }

private:
    // A default-constructed point reports this type until it is set or assigned.
    OtrackType m_type = kUnset;
    OdGePoint3d m_point;
};
