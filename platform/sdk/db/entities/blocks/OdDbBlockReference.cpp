/*
 * Places a block by a frame, scale factors and the block's own origin, which transformAt joins
 * into one matrix for both drawing and extents. The clip contour is applied in the block's
 * coordinates, inside that matrix, whereas attributes already lie in the owner's coordinates and
 * are drawn, measured and transformed separately. A transform is folded back into frame and scale,
 * so one that would skew the axes is refused.
 */
#include "sdk/db/entities/blocks/OdDbBlockReference.h"

#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/gi/OdGiWorldDraw.h"

#include <QScopeGuard>

ODDB_DEFINE_MEMBERS(OdDbBlockReference, OdDbEntity, "INSERT")

namespace
{
/// Products of many transforms keep right angles only this nearly.
constexpr OdGeTol kRightAngleTolerance(1e-8);

OdDbBlockTableRecordPtr openBlock(OdDbObjectId id)
{
    return OdDbBlockTableRecord::cast(id.openObject());
}
} // namespace

void OdDbBlockReference::setBlockTableRecord(OdDbObjectId blockId)
{
    assertWriteEnabled();
    // The new id is already stored when the call receives the old one.
    referencedBlockChanged(std::exchange(m_blockId, blockId));
}

void OdDbBlockReference::setClipBoundary(const OdGePoint2dArray& contour, bool inverted)
{
    modify(m_clipContour, contour);
    m_clipInverted = inverted && !contour.isEmpty();
}

bool OdDbBlockReference::isClippedAway(const OdGePoint3d& inBlock) const
{
    if (m_clipContour.isEmpty())
        return false;
    // Counts the sides that a ray from the point towards +x crosses.
    const OdGePoint2dArray corners = OdDbDrawHelpers::contourCorners(m_clipContour);
    bool isInside = false;
    for (std::size_t i = 0, previous = corners.size() - 1; i < corners.size(); previous = i++)
    {
        const OdGePoint2d& a = corners[i];
        const OdGePoint2d& b = corners[previous];
        // An end level with the point counts as not above it, so a corner shared by a rising pair
        // of sides is crossed once. Level sides fail the first test, which also keeps the division
        // from a zero divisor. In a square from (0, 0) to (4, 4), the point (1, 2) crosses just
        // the side at x = 4 and is inside.
        if ((a.y > inBlock.y) != (b.y > inBlock.y) && inBlock.x < a.x + (b.x - a.x) * (inBlock.y - a.y) / (b.y - a.y))
            isInside = !isInside;
    }
    // A plain clip hides points outside the contour, an inverted one those inside.
    return isInside == m_clipInverted;
}

OdGeMatrix3d OdDbBlockReference::transformAt(double factor) const
{
    const OdGeVector3d x = m_frame.xAxis();
    const OdGeVector3d y = m_frame.normal.crossProduct(x);
    OdGeMatrix3d transform;
    transform.setCoordSystem(m_frame.origin, x * (m_scale.sx * factor), y * (m_scale.sy * factor),
                             m_frame.normal * (m_scale.sz * factor));
    // Makes the block's origin land on the insertion point: unrotated at (10, 0, 0) with scale 2
    // and a block origin of (1, 0, 0), the translation is 10 - 2 = 8, and 2 * 1 + 8 gives 10
    // again.
    if (const OdDbBlockTableRecordPtr block = openBlock(m_blockId))
        transform.setTranslation(m_frame.origin.asVector() - transform * block->origin().asVector());
    return transform;
}

OdUInt32 OdDbBlockReference::subSetAttributes(OdGiDrawableTraits* traits) const
{
    const OdUInt32 flags = OdDbEntity::subSetAttributes(traits) | kDrawableUsesNesting | kDrawableIsCompoundObject;
    return m_attributes.isEmpty() ? flags : flags | kDrawableHasAttributes;
}

void OdDbBlockReference::drawScaled(OdGiWorldDraw* draw, double factor) const
{
    drawBlock(draw, factor);
    if (m_attributes.isEmpty())
        return;
    // The block's transform and clip ended with drawBlock, so neither affects the attributes. They
    // are drawn even if drawBlock returned early.
    draw->geometry().startAttributesSegment();
    for (const OdDbEntityPtr& attribute : m_attributes.open())
        draw->geometry().draw(attribute);
}

void OdDbBlockReference::drawBlock(OdGiWorldDraw* draw, double factor) const
{
    // Shared by the references drawn on this thread, as a stack of the blocks that enclose the
    // current one. The guard below pops the entry on every way out, exceptions included; a
    // leftover id would keep that block from being drawn again.
    thread_local OdDbObjectIdArray blocksBeingDrawn;
    const OdDbBlockTableRecordPtr block = openBlock(m_blockId);
    if (!block || m_blockId == ownerId() || blocksBeingDrawn.contains(m_blockId) ||
        blocksBeingDrawn.size() >= OdDbBlockTableRecord::kDeepestNesting)
        return;
    blocksBeingDrawn.append(m_blockId);
    const auto leave = qScopeGuard([] { blocksBeingDrawn.pop_back(); });

    const OdGiModelTransformSaver placed(draw->geometry(), transformAt(factor));
    if (m_clipContour.isEmpty())
    {
        draw->geometry().draw(block);
        return;
    }
    {
        // The braces end the clip before the frame is outlined, while the block's transform stays
        // in force, because the contour is in block coordinates.
        const OdDbClipScope clipped(*draw, m_clipContour,
                                    m_clipInverted
                                        ? OdDbDrawHelpers::invertContour(m_clipContour, blockExtents().convert2d())
                                        : OdGePoint2dArray());
        draw->geometry().draw(block);
    }
    if (OdDbDrawHelpers::isFrameShown(block->database()->getXCLIPFRAME(), *draw))
        OdDbDrawHelpers::outlinePolygon(*draw, OdDbDrawHelpers::placeContour(m_clipContour, {}));
}

OdGeExtents3d OdDbBlockReference::blockExtents() const
{
    OdGeExtents3d extents;
    const OdDbBlockTableRecordPtr block = openBlock(m_blockId);
    if (!block || block->getGeomExtents(extents) != eOk)
        return {};
    // An inverted clip leaves the extents whole, and drawBlock relies on that when it inverts the
    // contour against them.
    if (!m_clipContour.isEmpty() && !m_clipInverted)
    {
        const OdGeExtents2d clip =
            OdDbDrawHelpers::extentsOf(OdDbDrawHelpers::placeContour(m_clipContour, {})).convert2d();
        // The contour limits x and y alone, so the block's own z range is passed through: x from 0
        // to 10 under a clip from 2 to 4 becomes 2 to 4, with z unchanged.
        extents.intersectWith({{clip.minPoint(), extents.minPoint().z}, {clip.maxPoint(), extents.maxPoint().z}},
                              &extents);
    }
    return extents;
}

OdResult OdDbBlockReference::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = blockExtents();
    extents.transformBy(blockTransform());
    for (const OdDbEntityPtr& attribute : m_attributes.open())
        if (OdGeExtents3d own; attribute->getGeomExtents(own) == eOk)
            extents.addExt(own);
    return statusOf(extents);
}

OdResult OdDbBlockReference::transformBy(const OdGeMatrix3d& xform)
{
    const OdGeVector3d x = xform * m_frame.xAxis();
    const OdGeVector3d y = xform * m_frame.yAxis();
    const OdGeVector3d z = xform * m_frame.normal;
    // Taken from the moved x and y axes, so the frame stays right-handed even when the transform
    // mirrors.
    const OdGeVector3d newNormal = x.crossProduct(y).normal();
    const bool keepsAxes =
        x.isPerpendicularTo(y, kRightAngleTolerance) && z.isParallelTo(newNormal, kRightAngleTolerance);
    // Attributes demand a uniform scale, while a bare reference also accepts uneven scaling that
    // keeps its axes square. Nothing has been changed yet when this refuses.
    if (!keepsAxes || (!m_attributes.isEmpty() && !xform.isUniScaledOrtho(kRightAngleTolerance)))
        return eCannotScaleNonUniformly;

    modify(m_frame, OdDbPlaneFrame{xform * m_frame.origin, newNormal, OdDbPlaneFrame::rotationOf(x, newNormal)});
    // The dot product carries the sign of a mirror: with x reversed, the new normal is (0, 0, -1)
    // while z stays (0, 0, 1), so sz is multiplied by -1.
    m_scale = {m_scale.sx * x.length(), m_scale.sy * y.length(), m_scale.sz * z.dotProduct(newNormal)};
    for (const OdDbEntityPtr& attribute : m_attributes.open(OdDb::kForWrite))
        attribute->transformBy(xform);
    return eOk;
}

void OdDbBlockReference::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    if (query.mode == OdDb::kOsModeIns)
        points.append(m_frame.origin);
}
