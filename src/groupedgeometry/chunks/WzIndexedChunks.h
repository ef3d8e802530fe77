#pragma once

// The four kinds of indexed chunk.

#include "groupedgeometry/chunks/WzIndexedDataStorage.h"
#include "groupedgeometry/recorder/WzPolylineInfo.h"

/// Separate line segments.
class WZRENDER_EXPORT CWzGi3DMetafileNode_LineStripeIndexed final : public CWzIndexedDataStorage
{
public:
    CWzGi3DMetafileNode_LineStripeIndexed(CWzGsGroupedGeometryItem* owner, bool withColors, bool withNormals)
        : CWzIndexedDataStorage(owner, withColors, withNormals)
    {
    }
    int GetPrimitiveType() const override { return 2; }

private:
    const wchar_t* GetDrawTimerLabel() const override;
    void ReportMemory(CWzMemoryReport& report, std::size_t extraBytes) const override;
};

/// Line strips, each ended by the index 0, for contexts that have primitive restart.
class WZRENDER_EXPORT CWzGi3DMetafileNode_PLineStripeIndexed final : public CWzIndexedDataStorage
{
public:
    CWzGi3DMetafileNode_PLineStripeIndexed(CWzGsGroupedGeometryItem* owner, bool withColors, bool withNormals)
        : CWzIndexedDataStorage(owner, withColors, withNormals)
    {
    }

    /// Appends a strip, joined to the one before when `info` says that it continues it, and adds its length to `info`.
    void AppendPolyline(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, std::size_t count,
                        const OdGePoint3d* points, float orderValue, std::int64_t marker,
                        std::optional<CWzPolylineInfo>& info);

    int GetPrimitiveType() const override { return 2; }
    void AddToDrawList(const CWzGsOffset& range, const OdGeExtents2d& area) override;
    /// The pieces overlap by one index, so that no segment is lost between them.
    std::uint32_t Classify(const CWzGsOffset& range, int axis, double value,
                           std::vector<Segment>& segments) const override;

private:
    const wchar_t* GetDrawTimerLabel() const override;
    void ReportMemory(CWzMemoryReport& report, std::size_t extraBytes) const override;

    /// The last strip was part of a curve whose linetype runs on, which cutting ranges would restart.
    bool m_isContinued = false;
};

/// Points.
class WZRENDER_EXPORT CWzGi3DMetafileNode_PointsIndexed final : public CWzIndexedDataStorage
{
public:
    CWzGi3DMetafileNode_PointsIndexed(CWzGsGroupedGeometryItem* owner, bool withColors, bool withNormals)
        : CWzIndexedDataStorage(owner, withColors, withNormals)
    {
    }
    int GetPrimitiveType() const override { return 1; }

private:
    const wchar_t* GetDrawTimerLabel() const override;
    void ReportMemory(CWzMemoryReport& report, std::size_t extraBytes) const override;
};

/// Separate triangles.
class WZRENDER_EXPORT CWzGi3DMetafileNode_TriangleStripeIndexed final : public CWzIndexedDataStorage
{
public:
    CWzGi3DMetafileNode_TriangleStripeIndexed(CWzGsGroupedGeometryItem* owner, bool withColors, bool withNormals)
        : CWzIndexedDataStorage(owner, withColors, withNormals)
    {
    }
    int GetPrimitiveType() const override { return 3; }

private:
    const wchar_t* GetDrawTimerLabel() const override;
    void ReportMemory(CWzMemoryReport& report, std::size_t extraBytes) const override;
};
