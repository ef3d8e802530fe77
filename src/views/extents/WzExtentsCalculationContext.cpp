/*
 * Measures a view by drawing it into a context that keeps boxes instead of output. Vertex data
 * reaches the accumulator behind GetCalculatedExtents as indexed stripes, while shapes and
 * owner-drawn pictures are first reduced to a box and go through AddExtents. What arrives from the
 * conveyor is in eye coordinates and is mapped back to model coordinates first.
 * wzCalculateViewExtents runs the whole pass, and reads the result only after EndUpdate.
 */
#include "views/extents/WzExtentsCalculationContext.h"

#include "kernel/WzDisplayDevice.h"
#include "kernel/WzView.h"
#include "sdk/gi/OdGiContext.h"
#include "views/extents/WzStoredExtents.h"

#include <QLoggingCategory>
#include <QScopeGuard>

#include <algorithm>

namespace
{
/// Nothing is culled inside an active area that reaches this far.
constexpr double kEverywhere = 1e300;
/// Makes textExtentsBox take the character's code as the number of a shape.
constexpr std::uint32_t kMeasureAsShape = 16;

/// Silent unless QT_LOGGING_RULES holds "wz.extents.debug=true".
Q_LOGGING_CATEGORY(extentsLog, "wz.extents", QtInfoMsg)
} // namespace

// The address of the flag is kept, not its value, so the flag has to outlive the context.
CWzExtentsCalculationContext::CWzExtentsCalculationContext(const volatile bool* abortFlag) : m_abortFlag(abortFlag) {}

CWzExtentsCalculationContext::~CWzExtentsCalculationContext()
{
    qCDebug(extentsLog) << "CWzExtentsCalculationContext: " << QString::number(m_operationCount) << " operations.";
}

bool CWzExtentsCalculationContext::CheckRegenAbortRoutine() const
{
    // The flag is read afresh at each call, so a change made during the pass is seen at the next
    // check; without a flag the answer is always false.
    return m_abortFlag && *m_abortFlag;
}

void CWzExtentsCalculationContext::PushExtentsVisitor(OdGeExtents3d* visitor)
{
    GetCalculatedExtents().PushExtentsVisitor(visitor);
}

void CWzExtentsCalculationContext::PopExtentsVisitor(OdGeExtents3d* visitor)
{
    GetCalculatedExtents().PopExtentsVisitor(visitor);
}

void CWzExtentsCalculationContext::AddExtents(const OdGeExtents3d& box)
{
    ++m_operationCount;
    CWzGsMetafileContext::AddExtents(box);
}

void CWzExtentsCalculationContext::AddIndexedStripe(std::uint32_t count, const OdGePoint3d* vertices,
                                                    const std::uint32_t* indices, CWzModifierTransformations* modifiers,
                                                    bool clip)
{
    ++m_operationCount;
    GetCalculatedExtents().DrawIndexedStripe(count, vertices, indices, modifiers, clip);
}

void CWzExtentsCalculationContext::AddIndexedVertices(const CWzIndexedVertexData& data,
                                                      CWzModifierTransformations* modifiers)
{
    if (!data.restartIndex)
        return AddIndexedStripe(data.indexCount, data.vertices, data.indices, modifiers, true);

    // The restart index names no vertex, so it is passed on as a removed one.
    m_indices.resize(data.indexCount);
    // Copying leaves the caller's indices as they were. With a restart index of 65535, the run 5,
    // 6, 65535, 7 becomes 5, 6, 0, 7.
    std::replace_copy(data.indices, data.indices + data.indexCount, m_indices.begin(), *data.restartIndex, 0U);
    AddIndexedStripe(data.indexCount, data.vertices, m_indices.data(), modifiers, true);
}

// Triangles, lines and points are measured alike, since only their vertices matter to a box; the
// extents passed in are ignored.
void CWzExtentsCalculationContext::DrawTrianglesIndexed(CWzIndexedVertexData data, const OdGeExtents3d*,
                                                        CWzModifierTransformations* modifiers)
{
    AddIndexedVertices(data, modifiers);
}

void CWzExtentsCalculationContext::DrawLinesIndexed(CWzIndexedVertexData data, const OdGeExtents3d*,
                                                    CWzModifierTransformations* modifiers)
{
    AddIndexedVertices(data, modifiers);
}

void CWzExtentsCalculationContext::DrawMultiplePoints(CWzIndexedVertexData data, const OdGeExtents3d*,
                                                      CWzModifierTransformations* modifiers)
{
    AddIndexedVertices(data, modifiers);
}

void CWzExtentsCalculationContext::DrawOwnerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                   const OdGeVector3d& v, const OdGiSelfGdiDrawable*, bool, bool)
{
    OdGeExtents3d box(origin, origin);
    // Each step joins the box with itself shifted by the vector, which covers all four corners:
    // from the origin, u = (4, 1, 0) and v = (-1, 2, 0) give (-1, 0, 0) to (4, 3, 0).
    box.expandBy(u);
    box.expandBy(v);
    AddExtents(box);
}

void CWzExtentsCalculationContext::polylineOut(OdInt32 count, const OdGePoint3d* points)
{
    static constexpr std::uint32_t kFirstLiveIndex = 1;
    const OdGeMatrix3d& eyeToModel = GetWzGsMatrixCalculator().GetEyeToModelMatrix();
    for (OdInt32 i = 0; i < count; ++i)
    {
        // Index 0 means a removed vertex, so the point has to sit at index 1 behind a filler.
        // Points can go one by one because the segments between them never leave the box around
        // their ends.
        const OdGePoint3d vertices[] = {OdGePoint3d::kOrigin, eyeToModel * points[i]};
        // The conveyor has clipped already.
        AddIndexedStripe(1, vertices, &kFirstLiveIndex, nullptr, false);
    }
}

void CWzExtentsCalculationContext::polygonOut(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d*)
{
    polylineOut(count, points);
}

// Answers a reference into the one-entry cache, good until another shape or style is asked for; a
// caller that transforms the box has to copy it first.
const OdGeExtents3d& CWzExtentsCalculationContext::UnitBoxOfShape(int number, const OdGiTextStyle& style)
{
    if (!m_lastShape || m_lastShape->number != number || m_lastShape->style != &style)
    {
        const OdChar text[] = {static_cast<std::uint16_t>(number), 0};
        OdGePoint3d min;
        OdGePoint3d max;
        drawContext()->giContext().textExtentsBox(style, text, 1, kMeasureAsShape, min, max, nullptr);
        m_lastShape = {number, &style, {min, max}};
    }
    return m_lastShape->unitBox;
}

void CWzExtentsCalculationContext::shapeProc(const OdGePoint3d& position, const OdGeVector3d& direction,
                                             const OdGeVector3d& upVector, int shapeNumber, const OdGiTextStyle* style,
                                             const OdGeVector3d*)
{
    if (!style)
        return;
    OdGeMatrix3d shapeToEye;
    // The unit box's x axis follows direction and its y axis upVector, so their lengths scale it:
    // at position (10, 5, 0) with (2, 0, 0) and (0, 2, 0), the corner (1, 1, 0) lands on (12, 7,
    // 0).
    shapeToEye.setCoordSystem(position, direction, upVector, direction.crossProduct(upVector).normal());
    OdGeExtents3d box = UnitBoxOfShape(shapeNumber, *style);
    box.transformBy(GetWzGsMatrixCalculator().GetEyeToModelMatrix() * shapeToEye);
    // An invalid box would be taken for something unbounded and would spoil the whole result.
    if (box.isValidExtents())
        AddExtents(box);
}

OdGeExtents3d wzCalculateViewExtents(CWzView* view, const volatile bool* abortFlag)
{
    const auto painting = CWzDisplayDevice::lockDisplayDevicePainting();

    CWzViewDrawInfo info;
    info.InitializeFromWzView(view);
    info.SetExtentsCalculationActive(true);
    info.SetInitialActiveAreaInViewCoordinates(
        {{-kEverywhere, -kEverywhere, -kEverywhere}, {kEverywhere, kEverywhere, kEverywhere}});
    // Geometry passes through eye coordinates on its way to the box, and a target far from the drawing, as after
    // zooming out a long way about a point off the drawing, would round it all to one point. Where the camera
    // stands in a parallel view changes nothing else, since nothing is culled.
    if (!info.IsPerspective())
        info.MoveCameraBy(OdGePoint3d::kOrigin - info.GetTarget());

    CWzExtentsCalculationContext context(abortFlag);
    {
        context.BeginUpdate(info);
        // The guard ends the update however the block is left, by an exception too.
        const auto endPass = qScopeGuard([&] { context.EndUpdate(); });
        for (std::uint32_t i = 0; i < view->GetDrawableCount(); ++i)
            context.DrawObject(view->GetDrawableAt(i));
    }
    // A pass cut short may have seen only part of the drawing, so its box is dropped before it can
    // be stored.
    if (context.CheckRegenAbort())
        return {};

    const OdGeExtents3d& extents = context.GetCalculatedExtents().GetExtents();
    if (wzCanStoreExtents())
        wzStoreExtents(*view, extents);
    return extents;
}
