#pragma once

#include "sdk/db/OdDbEntity.h"
#include "sdk/db/entities/common/OdDbSnapQuery.h"

class OdGiWorldGeometry;

/// What the entities that draw themselves share. Their pieces are numbered from 1, and piece n is drawn with
/// selection marker n and named by subentity index n, so markers and paths map onto each other without a table.
/// Only an implementation base: it is no run-time class.
class OdDbDrawnEntity : public OdDbEntity
{
public:
    OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                            const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                            OdGePoint3dArray& points) const override;
    OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker marker, const OdGePoint3d& pickPoint,
                                      const OdGeMatrix3d& xform, OdDbFullSubentPathArray& paths,
                                      const OdDbObjectIdArray* insertStack = nullptr) const override;
    OdResult getGsMarkersAtSubentPath(const OdDbFullSubentPath& path, OdGsMarkerArray& markers) const override;

protected:
    static constexpr OdGsMarker kFirstMarker = 1;

    virtual unsigned numSubentities() const { return 1; }
    virtual OdDb::SubentType subentityType() const { return OdDb::kEdgeSubentType; }
    virtual void collectSnapPoints(const OdDbSnapQuery& /*query*/, OdGePoint3dArray& /*points*/) const {}

    /// Gives what is drawn next the marker of a piece.
    static OdGiWorldGeometry& beginPiece(OdGiWorldDraw* draw, OdGsMarker marker = kFirstMarker);

    static OdResult statusOf(const OdGeExtents3d& extents) { return extents.isValidExtents() ? eOk : eInvalidExtents; }

    /// For parts of another entity: has the owner drawn anew.
    void touchOwner() const;

private:
    OdResult checkSubentity(const OdDbSubentId& subentity) const;
};

/// An entity that can be annotative. While it is, its size depends on the viewport, so it draws there instead of
/// once for all views. Only an implementation base.
class OdDbScalableEntity : public OdDbDrawnEntity
{
protected:
    /// Draws with the annotation that many times its stored size.
    virtual void drawScaled(OdGiWorldDraw* draw, double factor) const = 0;
    /// The factor at the drawing's current annotation scale.
    double currentFactor() const;

    bool subWorldDraw(OdGiWorldDraw* draw) const final;
    void subViewportDraw(OdGiViewportDraw* draw) const final;
};
