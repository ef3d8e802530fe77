#pragma once

#include "common/WzCustomEvent.h"
#include "sdk/ge/OdGePoint3d.h"

#include <QMouseEvent>

#include <cstdint>

/// Says that a button or a drag has been held for a while, and where it began.
class WZRENDER_EXPORT CWzContinuousEvent : public CWzCustomEvent
{
public:
    CWzContinuousEvent(CWzDocument* document, std::int32_t flags, const OdGePoint3d& point)
        : CWzCustomEvent(document, WzEvent::kContinuous), m_flags(flags), m_point(point)
    {
    }

    std::int32_t GetFlags() const { return m_flags; }
    const OdGePoint3d& GetPoint() const { return m_point; }

private:
    std::int32_t m_flags;
    OdGePoint3d m_point;
};

/// The last mouse move, kept until it is replayed.
class CWzIdleEvent : public QEvent
{
public:
    CWzIdleEvent() : QEvent(WzEvent::kReplayMouseMove) {}

    QMouseEvent move{QEvent::MouseMove, QPointF(), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier};
    bool stored = false;
};
