/*
 * Wraps one snap point node in the abstract point interface: Clear, GetMode and GetPoint work
 * straight on that node. It can be filled from separate parts or from another implementation of
 * the interface.
 */
#pragma once

#include "common/WzExport.h"
#include "kernel/WzOsnapPointNode.h"

/// An object snap point as a plain value, which can paint its own marker.
class WZRENDER_EXPORT CWzOsnapPointImpl : public CWzOsnapPoint
{
public:
    CWzOsnapPointImpl() = default;
    CWzOsnapPointImpl(OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& first = {},
                      const OdDbFullSubentPath& second = {});
    // Explicit, so a point of another implementation is not converted silently.
    explicit CWzOsnapPointImpl(const CWzOsnapPoint& other);
    CWzOsnapPointImpl(const CWzOsnapPointImpl&) = default;
    // Declaring this hides the base's assignment operators, so the using declaration below has to
    // bring them back.
    CWzOsnapPointImpl& operator=(const CWzOsnapPointImpl& other);
    using CWzOsnapPoint::operator=;

    void Clear() override { m_node.clear(); }
    void Set(OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& first,
             const OdDbFullSubentPath& second) override;
    void Set(const CWzOsnapPoint& other) override;
    OsnapMode GetMode() const override { return m_node.mode; }
    CWzString GetModeName() const override;
    // The reference leads into this object: it shows later changes and must not outlive it.
    const OdGePoint3d& GetPoint() const override { return m_node.point; }
    const OdDbFullSubentPath& GetSubentPath(bool first) const override;
    bool IsEqualTo(const CWzOsnapPoint& other, double tolerance) const override;
    static bool IsEqual(const CWzOsnapPointNode& node, const CWzOsnapPoint& point, double tolerance);

    /// Leaves the colour's pen and brush on the context's painter.
    void Draw(CWzTrackerContext* context, std::uint32_t color) const;

private:
    CWzOsnapPointNode m_node;
};
