#pragma once

#include "sdk/db/OdCmColor.h"
#include "sdk/db/OdDbFullSubentPath.h"
#include "sdk/db/OdDbObject.h"
#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint3d.h"

class OdDbEntity;
class OdGePlane;
using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
using OdRxObjectPtrArray = OdArray<OdRxObjectPtr>;
using OdDbEntityPtrArray = OdArray<OdDbEntityPtr>;

/// An object that is drawn: its common properties, and the geometric questions that every kind answers in its own
/// way. Unless said otherwise those answer eNotApplicable here, and append to the arrays that they are given.
class OdDbEntity : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbEntity);

    // Properties. A null layer or linetype becomes the database's current one when the entity is added.

    OdCmColor color() const { return m_color; }
    OdCmEntityColor entityColor() const { return m_color; }
    void setColor(const OdCmEntityColor& color) { modify(m_color, color); }
    std::uint16_t colorIndex() const { return std::uint16_t(m_color.colorIndex()); }
    void setColorIndex(int index) { setColor(OdCmEntityColor::fromIndex(index)); }
    OdCmTransparency transparency() const { return m_transparency; }
    void setTransparency(OdCmTransparency value) { modify(m_transparency, value); }
    OdDb::LineWeight lineWeight() const { return m_lineWeight; }
    void setLineWeight(OdDb::LineWeight value) { modify(m_lineWeight, value); }
    OdDb::Visibility visibility() const { return m_visibility; }
    void setVisibility(OdDb::Visibility value) { modify(m_visibility, value); }
    OdDbObjectId layerId() const { return m_layerId; }
    void setLayer(OdDbObjectId value) { modify(m_layerId, value); }
    OdDbObjectId linetypeId() const { return m_linetypeId; }
    void setLinetype(OdDbObjectId value) { modify(m_linetypeId, value); }
    double linetypeScale() const { return m_linetypeScale; }
    void setLinetypeScale(double value) { modify(m_linetypeScale, value); }
    /// Null means by layer.
    OdDbObjectId materialId() const { return m_materialId; }
    void setMaterial(OdDbObjectId value) { modify(m_materialId, value); }
    OdString layer() const;
    OdString linetype() const;
    /// By name: eNoDatabase or eKeyNotFound when it cannot be looked up.
    OdResult setLayer(const OdString& name);
    OdResult setLinetype(const OdString& name);
    void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbObjectId id = OdDbObjectId::kNull);

    /// Fills the ids that are still null from the given database, or else from the entity's own.
    virtual void setDatabaseDefaults(OdDbDatabase* database = nullptr);
    void setPropertiesFrom(const OdDbEntity* source);

    /// The block that holds the entity, also when it is owned through another entity.
    OdDbObjectId blockId() const;
    /// The database whose settings apply: the entity's own or, for a clone or a piece, that of its layer.
    OdDbDatabase* settingsDatabase() const { return isDBRO() ? database() : m_layerId.database(); }
    /// The block that this entity shows. An override is all it takes to be counted among the block's references.
    virtual OdDbObjectId referencedBlockId() const { return OdDbObjectId::kNull; }
    /// How much larger than stored an annotative entity is shown in a viewport (null for the current annotation
    /// scale): 0 when it is hidden there, and 1 for an entity that is not annotative.
    double annotationFactor(OdDbObjectId viewportId) const;
    bool isAnnotative() const;

    // Geometry

    /// Replaces the extents; eInvalidExtents when the entity has none.
    virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
    virtual OdResult transformBy(const OdGeMatrix3d& transform);
    /// Transforms a clone; overridden where the result may be of another class.
    virtual OdResult getTransformedCopy(const OdGeMatrix3d& transform, OdDbEntityPtr& copy) const;
    virtual OdResult explode(OdRxObjectPtrArray& pieces) const;
    /// The snap points of one mode, limited to one piece when the marker is not 0. The last point is where a
    /// perpendicular or a tangent starts.
    virtual OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                                    const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                    OdGePoint3dArray& points) const;
    /// The points where two entities meet in space.
    OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect extend, OdGePoint3dArray& points,
                           OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const
    {
        return subIntersectWith(other, extend, nullptr, points, thisMarker, otherMarker);
    }
    /// The points of this entity where the two meet when seen along a plane's normal.
    OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect extend, const OdGePlane& projection,
                           OdGePoint3dArray& points, OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const
    {
        return subIntersectWith(other, extend, &projection, points, thisMarker, otherMarker);
    }

    // Subentities

    /// The insert stack lists the containing references, outermost first, and ends with the entity itself.
    virtual OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker marker, const OdGePoint3d& pickPoint,
                                              const OdGeMatrix3d& transform, OdDbFullSubentPathArray& paths,
                                              const OdDbObjectIdArray* insertStack = nullptr) const;
    virtual OdResult getGsMarkersAtSubentPath(const OdDbFullSubentPath& path, OdGsMarkerArray& markers) const;
    /// A subentity as a new entity outside the database, or null.
    virtual OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const;

protected:
    /// Hands over the common properties; an override calls this first.
    std::uint32_t subSetAttributes(OdGiDrawableTraits* traits) const override;
    /// The projection is null for an intersection in space.
    virtual OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect extend, const OdGePlane* projection,
                                      OdGePoint3dArray& points, OdGsMarker thisMarker, OdGsMarker otherMarker) const;
    /// To be called after referencedBlockId() has changed.
    void referencedBlockChanged(OdDbObjectId previousBlockId);

private:
    void presenceChanged(bool present) final;
    void detach() final;

    OdCmEntityColor m_color;
    OdCmTransparency m_transparency;
    OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLayer;
    OdDb::Visibility m_visibility = OdDb::kVisible;
    OdDbObjectId m_layerId;
    OdDbObjectId m_linetypeId;
    double m_linetypeScale = 1.0;
    OdDbObjectId m_materialId;
    OdDbObjectId m_plotStyleId;
    OdDb::PlotStyleNameType m_plotStyleType = OdDb::kPlotStyleNameByLayer;
};
