/*
 * Chooses between a hatch's pattern and a solid fill at each draw, and records the chosen one if
 * it is absent. AnalysePattern reduces the pattern to its widest gap and longest dash,
 * IsPatternVisible compares the gap with a pixel, and DoDraw passes the choice to PrepareGeometry
 * and DrawAs. The first cache belongs to the pattern and the second to the fill. A negative
 * spacing means that the analysis is due, and both Invalidate and ClearHostGeometry bring that
 * state back.
 */
#include "gsmodel/WzGsHatchNodeImpl.h"

#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/WzDbExtension.h"
#include "sdk/db/annotation/OdDbAnnotationScale.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/gi/conveyor/OdGiLinetyper.h"
#include "views/context/WzGsMetafileContext.h"

#include <QDataStream>
#include <QScopeGuard>
#include <limits>

namespace
{
// Tries the fill on a clone, so the hatch itself stays as it is. One unclosed loop, or an error on
// the way, rules the fill out.
bool CanBeFilled(const OdDbHatch& hatch)
{
    try
    {
        const OdDbHatchPtr solid = hatch.clone();
        solid->setPattern(OdDbHatch::kPreDefined, "SOLID");
        for (int loop = 0; loop < solid->numLoops(); ++loop)
            if (solid->loopTypeAt(loop) & OdDbHatch::kNotClosed)
                return false;
        return true;
    }
    catch (const OdError&)
    {
        return false;
    }
}

double ValueOf(const OdDbAnnotationScale* scale)
{
    // A missing or unreadable scale counts as 1, which is neutral in a division.
    double value = 1;
    return scale && scale->getScale(value) == eOk ? value : 1;
}

/// How much coarser than stored an annotative hatch shows in a viewport.
double AnnotationFactor(const OdDbHatch& hatch, OdDbObjectId viewportId)
{
    const OdDbObjectContextPEPtr contexts = OdDbObjectContextPE::cast(&hatch);
    const double own = contexts ? ValueOf(contexts->getCurrentContext(&hatch)) : 1;
    if (viewportId.isNull())
        return own;
    // An id that does not open as a viewport falls back on the database's current scale. A hatch
    // scale of 0.02 over a viewport scale of 0.01 gives 2, so gaps count as twice as wide.
    const auto viewport = OdDbViewport::cast(viewportId.openObject());
    return own / ValueOf(viewport ? viewport->annotationScale() : viewportId.database()->getCANNOSCALE());
}
} // namespace

CWzGsHatchNodeImpl::CWzGsHatchNodeImpl(CWzGsModelImpl* model, const OdDbEntity* hatch)
    : CWzGsGeometryHostNode(model, hatch)
{
    // The base constructor has already added the pattern's cache at index 0, so this one lands at
    // index 1, where GetCache looks for the fill.
    AddCache();
    AnalysePattern();
}

OdDbHatchPtr CWzGsHatchNodeImpl::GetHatch() const
{
    return underlyingDrawable();
}

void CWzGsHatchNodeImpl::AnalysePattern()
{
    const OdDbHatchPtr hatch = GetHatch();
    if (hatch->isSolidFill())
    {
        // With the fill disallowed, DoDraw takes the first cache, in which a solid hatch is
        // recorded just as it draws itself.
        m_patternSpacing = m_longestDash = 0;
        m_isFillAllowed = false;
        return;
    }

    m_patternSpacing = kNotAnalysed;
    m_isFillAllowed = CanBeFilled(*hatch);
    for (const OdHatchPatternLine& line : hatch->getRawPattern())
    {
        // A line without dashes is unbroken, so DrawAs finds no linetype too long for it.
        if (line.m_dashes.isEmpty())
            m_longestDash = std::numeric_limits<double>::max();
        for (const double dash : line.m_dashes)
        {
            // Negative entries are gaps. The entries 0.5 and -0.25 raise the longest dash to 0.5
            // and the spacing to 0.25.
            double& longest = dash < 0 ? m_patternSpacing : m_longestDash;
            longest = std::max(longest, std::abs(dash));
        }
        // Turned back by the line's angle, the offset has the distance between neighbouring lines
        // in y: (-0.5, 0.5) at 45 degrees gives about 0.707.
        const double lineSpacing = OdGeVector2d(line.m_patternOffset).rotateBy(-line.m_dLineAngle).y;
        m_patternSpacing = std::max(m_patternSpacing, std::abs(lineSpacing));
    }
}

bool CWzGsHatchNodeImpl::IsPatternVisible(const CWzGsMetafileContext* context) const
{
    const double factor =
        HasFlag(kGsNodeAnnotative) ? AnnotationFactor(*GetHatch(), context->GetViewDrawInfo()->GetViewportId()) : 1;
    // A spacing of 0.2 with a factor of 2 counts as 0.4, which shows at a pixel size of 0.3 but
    // not at 0.5.
    return m_patternSpacing != 0 && factor * m_patternSpacing > context->GetScreenPixelSize();
}

void CWzGsHatchNodeImpl::PrepareGeometry(CWzGsMetafileContext* context, bool pattern)
{
    const OwnCache& cache = GetCache(pattern);
    if (cache.geometry->GraphicsExist(context->GetViewDrawInfo()))
        return;
    if (pattern)
        return Record(context, cache);

    CWzDbExtension* extension = GetWzDbExtension();
    // Both switches are undone on leaving, even if Record throws. The pattern has returned above
    // and is recorded without them.
    const QScopedValueRollback solid(extension->GetHatchSolidFill(GetHatch()), true);
    const auto optimization = qScopeGuard([extension] { extension->EnableHatchOptimization(false); });
    extension->EnableHatchOptimization(true);
    Record(context, cache);
}

bool CWzGsHatchNodeImpl::DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations*, bool)
{
    if (IsGone())
        return false;
    const bool isMeasuring = context->GetViewDrawInfo()->IsExtentsCalculationActive();
    if (isMeasuring && IsMeasured())
        return AddExtentsTo(context);

    if (!IsSizeCalculated())
        RecalculateExtents();
    if (m_patternSpacing < 0)
        AnalysePattern();

    // A hatch that cannot be filled keeps its pattern however fine it is. Measuring prefers the
    // fill, so the choice does not depend on the zoom.
    bool pattern = !m_isFillAllowed || (!isMeasuring && IsPatternVisible(context));
    PrepareGeometry(context, pattern);
    // A pattern can leave nothing in its cache, for instance when no stroke meets the area. The
    // fill then stands in for it.
    if (pattern && m_isFillAllowed && GetCache(pattern).geometry->IsEmptyExtents())
    {
        pattern = false;
        PrepareGeometry(context, pattern);
    }
    if (GetCache(pattern).geometry->IsEmptyExtents())
    {
        // Neither form drew anything, and the zero size lets IsMeasured answer later extents
        // passes without another recording.
        SetZeroSize();
        return false;
    }

    if (isMeasuring)
        return AddExtentsTo(context);
    if (!context->IsVisibilityCheck())
        return DrawAs(context, pattern);
    // A visibility check only asks whether something would show, so the cache is not drawn.
    context->SaveVisiblePoint();
    return true;
}

bool CWzGsHatchNodeImpl::IsMeasured() const
{
    const auto hasExtents = [](const OwnCache& cache) {
        return cache.geometry->IsExtentsValid() && !cache.geometry->IsEmptyExtents();
    };
    return IsSizeCalculated() && (IsZeroSize() || std::ranges::any_of(m_caches, hasExtents));
}

bool CWzGsHatchNodeImpl::AddExtentsTo(CWzGsMetafileContext* context) const
{
    if (!IsZeroSize())
        context->AddExtents(m_extents);
    return true;
}

bool CWzGsHatchNodeImpl::DrawAs(CWzGsMetafileContext* context, bool pattern)
{
    // A linetype cannot show on a fill, nor on strokes shorter than its own pattern.
    OdGiLinetyper* linetyper = context->GetWzGsViewGate().GetLinetyper();
    // A linetype 2 units long is switched off over dashes of at most 0.5, but kept over dashes of
    // 3.
    const bool isUndashed = linetyper->enabled() &&
                            !context->GetWzGsTraitsCalculator().IsEffectiveLinetypeContinuous() &&
                            (!pattern || linetyper->patternLength() > m_longestDash);
    if (isUndashed)
        linetyper->disable();
    const auto restore = qScopeGuard([=] {
        if (isUndashed)
            linetyper->enable();
    });
    return DrawOwnCache(context, GetCache(pattern), m_data->GetGroupedGeometry());
}

bool CWzGsHatchNodeImpl::UseSimplifiedDraw(const CWzGsMetafileContext*) const
{
    const OdDbHatchPtr hatch = GetHatch();
    return hatch && hatch->isSolidFill();
}

void CWzGsHatchNodeImpl::Invalidate(const CWzView* view)
{
    CWzGsGeometryHostNode::Invalidate(view);
    // Sends the next DoDraw back to AnalysePattern, since a changed hatch may have another
    // pattern.
    m_patternSpacing = kNotAnalysed;
}

void CWzGsHatchNodeImpl::ClearHostGeometry(const CWzView* view)
{
    CWzGsGeometryHostNode::ClearHostGeometry(view);
    m_patternSpacing = kNotAnalysed;
}

void CWzGsHatchNodeImpl::WriteOwnFields(QDataStream& stream) const
{
    // The longest dash and the permission to fill are not stored, as the constructor's analysis
    // has set them. ReadOwnFields must match this layout.
    stream << m_patternSpacing;
}

void CWzGsHatchNodeImpl::ReadOwnFields(QDataStream& stream)
{
    stream >> m_patternSpacing;
}

void CWzGsHatchNodeImpl::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsHatchNodeImpl", sizeof(*this));
    ReportParts(report);
}
