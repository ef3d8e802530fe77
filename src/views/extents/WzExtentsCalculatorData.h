#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <cstdint>
#include <vector>

class CWzGsSimpleItem;
class CWzModifierTransformations;
struct OdGiClipBoundary;

/// The extents accumulator: grows one box by everything it is given, after mapping it through the pushed transforms
/// and cutting it by the pushed clips. Boxes of the caller's (visitors) can be grown along with it.
/// An invalid box stands for something unbounded: it leaves the result invalid, and not empty, until Init.
class WZRENDER_EXPORT CWzExtentsCalculatorData
{
public:
    CWzExtentsCalculatorData() = default;
    CWzExtentsCalculatorData(const CWzExtentsCalculatorData&) = default;
    CWzExtentsCalculatorData& operator=(const CWzExtentsCalculatorData&) = default;
    virtual ~CWzExtentsCalculatorData() = default;

    /// Forgets everything but the visitors.
    void Init();

    void PushTransform(const OdGeMatrix3d& transform);
    void PopTransform();
    /// The boundary is measured at once, under the current transform, and need not outlive the call.
    void PushClipping(const OdGiClipBoundary* boundary);
    void PopClipping();
    /// The box must live until it is popped.
    void PushExtentsVisitor(OdGeExtents3d* visitor);
    void PopExtentsVisitor(OdGeExtents3d* visitor);

    void AddExtents(const OdGeExtents3d& box, bool alreadyTransformed = false);
    /// Measures the indexed vertices, once for each instance. Index 0 stands for a removed vertex.
    void DrawIndexedStripe(std::uint32_t count, const OdGePoint3d* vertices, const std::uint32_t* indices,
                           CWzModifierTransformations* modifiers, bool clip);

    const OdGeExtents3d& GetExtents() const { return m_extents; }
    bool IsEmptyExtents() const { return m_empty; }
    void SetEmptyExtents(bool empty) { m_empty = empty; }

    /// Maps and cuts a box as AddExtents would; false when it is clipped away. An invalid box leaves the result alone.
    bool TransformExtents(const OdGeExtents3d& box, OdGeExtents3d* result) const;
    /// Whether adding the box would leave the extents as they are, so that its contents need not be drawn.
    bool ContainsExtents(const OdGeExtents3d& box) const;
    bool ContainsGeometryExtents(const CWzGsSimpleItem* item) const;

protected:
    void DrawPoint(const OdGePoint3d& point);
    /// Cuts the box by the clip box; false when nothing is left.
    static bool IntersectExtents(OdGeExtents3d& box, const OdGeExtents3d& clipBox);
    void UpdateClippingExtents();

private:
    const OdGeMatrix3d* CurrentTransform() const { return m_transforms.empty() ? nullptr : &m_transforms.back(); }
    OdGeExtents3d MeasureBoundary(const OdGiClipBoundary& boundary) const;
    void Grow(const OdGeExtents3d& box);

    /// Each entry is the product of the transforms pushed up to it, so that a pop computes nothing.
    std::vector<OdGeMatrix3d> m_transforms;
    std::vector<OdGeExtents3d> m_clipBoxes;
    OdGeExtents3d m_clippingExtents;
    OdGeExtents3d m_extents;
    std::vector<OdGeExtents3d*> m_visitors;
    bool m_empty = true;
};
