/*
 * Places the shared item of a definition in the drawing. The item is fetched from the definition
 * at each use and not stored here, so a load or unload there shows at the next draw. Drawing the
 * outline, measuring and snapping all start from frame(). The definition lists the reference as a
 * reactor, and that link has to follow each change of the definition id.
 */
#include "sdk/db/entities/underlays/OdDbUnderlayReference.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/db/entities/common/OdDbPlaneFrame.h"
#include "sdk/gi/OdGiViewportDraw.h"

ODDB_DEFINE_MEMBERS(OdDbUnderlayReference, OdDbEntity, "UNDERLAY")

void OdDbUnderlayReference::setDefinitionId(OdDbObjectId id)
{
    assertWriteEnabled();
    // The old definition must be unlinked while m_definitionId still names it; afterwards its
    // reactor entry could not be found from here.
    linkToDefinition(false);
    m_definitionId = id;
    linkToDefinition(true);
}

void OdDbUnderlayReference::linkToDefinition(bool link)
{
    // An erased definition is opened too, so that its list of reactors stays right if it comes
    // back.
    const OdDbObjectPtr definition = m_definitionId.openObject(OdDb::kForRead, true);
    if (definition && link)
        definition->addPersistentReactor(objectId());
    else if (definition)
        definition->removePersistentReactor(objectId());
}

OdDbUnderlayItemPtr OdDbUnderlayReference::item() const
{
    const OdDbUnderlayDefinitionPtr definition = OdDbUnderlayDefinition::cast(m_definitionId.openObject());
    return definition ? definition->getUnderlayItem() : nullptr;
}

OdGeVector3d OdDbUnderlayReference::normal() const
{
    return OdDbPlaneFrame::unitNormal(m_transform.getCsXAxis().crossProduct(m_transform.getCsYAxis()));
}

OdGePoint2dArray OdDbUnderlayReference::frame() const
{
    if (!m_clipBoundary.isEmpty())
        return OdDbDrawHelpers::contourCorners(m_clipBoundary);
    const OdDbUnderlayItemPtr content = item();
    const OdGeExtents2d box = content ? content->extents() : OdGeExtents2d();
    return box.isValidExtents() ? OdDbDrawHelpers::contourCorners({box.minPoint(), box.maxPoint()})
                                : OdGePoint2dArray();
}

OdGePoint2dArray OdDbUnderlayReference::invertedClip() const
{
    const OdDbUnderlayItemPtr content = item();
    return OdDbDrawHelpers::invertContour(m_clipBoundary, content ? content->extents() : OdGeExtents2d());
}

OdResult OdDbUnderlayReference::getUnderlayLayer(int index, OdUnderlayLayer& layer) const
{
    // std::ssize is signed, so a negative index is not turned into a huge one. On failure `layer`
    // keeps its value.
    if (index < 0 || index >= std::ssize(m_layers))
        return eInvalidIndex;
    layer = m_layers[index];
    return eOk;
}

void OdDbUnderlayReference::subViewportDraw(OdGiViewportDraw* draw) const
{
    const OdGiModelTransformSaver placed(beginPiece(draw), m_transform);
    if (const OdDbUnderlayItemPtr content = item(); content && m_on)
    {
        // The clip ends with this block, so it does not cut the frame drawn below.
        const OdDbClipScope clipped(*draw, m_clipBoundary, m_clipInverted ? invertedClip() : OdGePoint2dArray());
        content->draw(*draw, *this);
    }
    const OdDbDatabase* settings = settingsDatabase();
    beginPiece(draw);
    // The frame is passed with an identity transform because `placed` still applies m_transform.
    // It is drawn even when the reference is off.
    if (!settings || OdDbDrawHelpers::isFrameShown(settings->getPDFFRAME(), *draw))
        OdDbDrawHelpers::outlinePolygon(*draw, OdDbDrawHelpers::placeContour(frame(), {}));
}

OdResult OdDbUnderlayReference::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdDbDrawHelpers::extentsOf(OdDbDrawHelpers::placeContour(frame(), m_transform));
    // An inverted clip shows content outside the boundary, so the frame alone would be too small.
    if (const OdDbUnderlayItemPtr content = item(); content && m_clipInverted && content->extents().isValidExtents())
        for (const OdGePoint3d& corner :
             OdDbDrawHelpers::placeContour({content->extents().minPoint(), content->extents().maxPoint()}, m_transform))
            extents.addPoint(corner);
    return statusOf(extents);
}

OdResult OdDbUnderlayReference::transformBy(const OdGeMatrix3d& xform)
{
    // The new transform goes on the left, so it acts on the content after its present placement.
    setTransform(xform * m_transform);
    return eOk;
}

void OdDbUnderlayReference::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    if (query.mode == OdDb::kOsModeIns)
        points.append(position());
    else
        query.snapToPath(OdDbDrawHelpers::placeContour(frame(), m_transform), true, points);
}
