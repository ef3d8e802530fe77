#include "groupedgeometry/spatial/WzGsSpatialContext.h"

#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "views/context/WzStackGuards.h"

#include <limits>

namespace
{
/// Meets every record and holds none, so that each is visited and tested on its own.
CWzSpatialBox2d Everything()
{
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    return CWzSpatialBox2d(OdGeExtents2d(), OdGeExtents2d({-kEndless, -kEndless}, {kEndless, kEndless}));
}

/// The active area in the plane of the geometry's index, reaching as far beyond it as the context's culling does.
CWzSpatialBox2d GetQueryShape(const CWzGsGroupedGeometry& geometry, CWzGsMetafileContext* context)
{
    // A transform that flattens the geometry, as a block inserted with a zero scale has, cannot be undone: no box in
    // the index's plane then stands for the area, and the primitives' own tests must decide.
    if (context->GetWzGsMatrixCalculator().GetModelToEyeMatrix().isSingular())
        return Everything();

    OdGeMatrix3d eyeTo2d = geometry.GetGeometryTo2dMatrix() * context->GetWzGsMatrixCalculator().GetEyeToModelMatrix();

    // The area is unbounded in depth, so mere rounding in a plane that faces the eye would make the box endless.
    constexpr double kFacingTolerance = 1e-12;
    if (eyeTo2d.getCsZAxis().convert2d().length() <= kFacingTolerance * eyeTo2d.getCsZAxis().length())
        eyeTo2d(0, 2) = eyeTo2d(1, 2) = 0.0;
    const auto inPlane = [&eyeTo2d](OdGeExtents3d box) {
        box.transformBy(eyeTo2d);
        return box.convert2d();
    };

    const OdGeExtents3d& area = context->GetActiveAreaEye();
    const OdGeVector3d reach(CWzGsMetafileContext::kTouchingReach, CWzGsMetafileContext::kTouchingReach, 0.0);
    return CWzSpatialBox2d(inPlane(area), inPlane({area.minPoint() - reach, area.maxPoint() + reach}));
}
} // namespace

CWzGsSpatialContext::CWzGsSpatialContext(CWzGsMetafileContext* context, bool trustsInside)
    : m_context(context), m_fillsDrawLists(!context->GetViewDrawInfo()->IsInsideSelect() &&
                                           !context->GetViewDrawInfo()->IsExtentsCalculationActive()),
      m_trustsInside(trustsInside)
{
}

bool CWzGsSpatialContext::DrawSpatial(CWzGsGroupedGeometry& geometry, CWzGsMetafileContext* context)
{
    const CWzIncrementalTimerHelper timer(L"_DrawSpatial");
    if (!context->GetActiveAreaEye().isValidExtents())
        return false;
    CWzGsSpatialContext visitor(context, context->IsCompletelyInsideSupported(&geometry));
    return geometry.GetSpatialIndex()->Query(context->GetViewDrawInfo()->GetWzView(), GetQueryShape(geometry, context),
                                             visitor);
}

bool CWzGsSpatialContext::Visit(CWzSubGsData* record, bool inside, bool, bool)
{
    if (IsAborted() || record->GetSize() == 0.0)
        return false;
    const CWzSubGsDataStackGuard guard(m_context, record);
    if (m_fillsDrawLists)
        record->AddToDrawList();
    else
        record->DrawSubGsData(m_context, m_trustsInside && inside, nullptr);
    return true;
}

bool CWzGsSpatialContext::IsAborted()
{
    return m_context->CheckRegenAbort();
}

void CWzGsSpatialContext::Outside()
{
    if (CWzNodeStatus* status = m_context->GetActiveNodeStatus())
        status->SetOnePointOutside(true);
}
