#pragma once

#include "common/WzExport.h"
#include "kernel/WzOsnapPoint.h"
#include "sdk/ge/OdGePoint3d.h"

/// An ortho point as a plain value.
class WZRENDER_EXPORT CWzOrthoPointImpl : public CWzOrthoPoint
{
public:
    CWzOrthoPointImpl() = default;
    explicit CWzOrthoPointImpl(const OdGePoint3d& point) : m_point(point) {}
    explicit CWzOrthoPointImpl(const CWzOrthoPoint& other) : m_point(other.GetPoint()) {}
    CWzOrthoPointImpl(const CWzOrthoPointImpl&) = default;
    CWzOrthoPointImpl& operator=(const CWzOrthoPointImpl& other)
    {
        return *this = static_cast<const CWzOrthoPoint&>(other);
    }
    CWzOrthoPointImpl& operator=(const CWzOrthoPoint& other) override
    {
        m_point = other.GetPoint();
        return *this;
    }

    const OdGePoint3d& GetPoint() const override { return m_point; }

private:
    OdGePoint3d m_point;
};
