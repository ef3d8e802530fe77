#pragma once

#include "views/context/WzGsMetafileContext.h"

#include <optional>

/// A draw context that measures what it is given instead of drawing it. Made on the stack for one pass, whose draw
/// info must have extents calculation active; afterwards GetCalculatedExtents holds the result.
class WZRENDER_EXPORT CWzExtentsCalculationContext : public CWzGsMetafileContext
{
public:
    /// Only the caller's flag, which may be null and may be set from another thread, stops the pass.
    explicit CWzExtentsCalculationContext(const volatile bool* abortFlag);
    ~CWzExtentsCalculationContext() override;

    bool CheckRegenAbort() const override { return CheckRegenAbortRoutine(); }
    bool CheckRegenAbortRoutine() const override;

    void DrawOwnerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping) override;
    void DrawTrianglesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                              CWzModifierTransformations* modifiers) override;
    void DrawLinesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                          CWzModifierTransformations* modifiers) override;
    void DrawMultiplePoints(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                            CWzModifierTransformations* modifiers) override;

    void PushExtentsVisitor(OdGeExtents3d* visitor) override;
    void PopExtentsVisitor(OdGeExtents3d* visitor) override;
    void AddExtents(const OdGeExtents3d& box) override;
    virtual void AddIndexedStripe(std::uint32_t count, const OdGePoint3d* vertices, const std::uint32_t* indices,
                                  CWzModifierTransformations* modifiers, bool clip);

    // The conveyor's end, in eye coordinates.
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                   int shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override;
    using CWzGsMetafileContext::polylineOut;
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override;
    void polygonOut(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal) override;

protected:
    /// Unbounded lines have no extents, whether they come from the cache or straight from a drawable.
    void wz_xline(const OdGePoint3d& first, const OdGePoint3d& second) override { DrawXline(first, second); }
    void wz_ray(const OdGePoint3d& base, const OdGePoint3d& through) override { DrawRay(base, through); }

private:
    /// A complex linetype repeats one shape many times over.
    struct MeasuredShape
    {
        int number;
        const OdGiTextStyle* style; ///< Only compared.
        OdGeExtents3d unitBox;
    };

    const OdGeExtents3d& UnitBoxOfShape(int number, const OdGiTextStyle& style);
    void AddIndexedVertices(const CWzIndexedVertexData& data, CWzModifierTransformations* modifiers);

    std::optional<MeasuredShape> m_lastShape;
    std::vector<std::uint32_t> m_indices;
    std::uint32_t m_operationCount = 0;
    const volatile bool* m_abortFlag;
};

/// Measures everything that the view draws, in world coordinates; the empty box when aborted.
/// On the application's thread the result is also stored in the database.
WZRENDER_EXPORT OdGeExtents3d wzCalculateViewExtents(CWzView* view, const volatile bool* abortFlag);
