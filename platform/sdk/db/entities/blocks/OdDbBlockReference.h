#pragma once

#include "sdk/db/entities/common/OdDbPartList.h"
#include "sdk/db/entities/text/OdDbAttribute.h"

/// Shows a block under a transform, optionally clipped, with attributes of its own. Its traits are what "by block"
/// means for the block's entities. A reference met again while its block is being drawn draws nothing, as does one
/// nested deeper than OdDbBlockTableRecord::kDeepestNesting.
class OdDbBlockReference : public OdDbScalableEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbBlockReference);

    OdDbObjectId blockTableRecord() const { return m_blockId; }
    void setBlockTableRecord(OdDbObjectId blockId);
    OdDbObjectId referencedBlockId() const override { return m_blockId; }

    OdGePoint3d position() const { return m_frame.origin; }
    void setPosition(const OdGePoint3d& position) { modify(m_frame.origin, position); }
    OdGeVector3d normal() const { return m_frame.normal; }
    void setNormal(const OdGeVector3d& normal) { modify(m_frame.normal, OdDbPlaneFrame::unitNormal(normal)); }
    double rotation() const { return m_frame.rotation; }
    void setRotation(double angle) { modify(m_frame.rotation, angle); }
    void setScaleFactors(const OdGeScale3d& scale) { modify(m_scale, scale); }
    /// From the block's coordinates to those of the reference's owner.
    OdGeMatrix3d blockTransform() const { return transformAt(currentFactor()); }

    /// The contour is in the block's coordinates; two points are a rectangle and none end the clipping. An inverted
    /// clip hides what is inside. XCLIPFRAME says whether the contour is drawn.
    void setClipBoundary(const OdGePoint2dArray& contour, bool inverted = false);
    bool isClipped() const { return !m_clipContour.isEmpty(); }
    /// Whether the clip hides a point given in the block's coordinates.
    bool isClippedAway(const OdGePoint3d& inBlock) const;

    OdDbObjectId appendAttribute(OdDbAttribute* attribute) { return m_attributes.append(*this, attribute); }
    OdDbPartIteratorPtr attributeIterator() const { return m_attributes.newIterator(); }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    /// The pieces of a reference are entities, which have markers of their own.
    unsigned numSubentities() const override { return 0; }
    void subAppended() override { m_attributes.settle(*this); }
    OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
    void drawScaled(OdGiWorldDraw* draw, double factor) const override;
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

    OdGeMatrix3d transformAt(double factor) const;

private:
    void drawBlock(OdGiWorldDraw* draw, double factor) const;
    OdGeExtents3d blockExtents() const;

    OdDbObjectId m_blockId;
    OdDbPlaneFrame m_frame;
    OdGeScale3d m_scale;
    OdGePoint2dArray m_clipContour;
    bool m_clipInverted = false;
    OdDbPartList m_attributes;
};
using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;
