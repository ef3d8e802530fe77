/*
 * Entities and the records they refer to are put together here. The entity builders return a new
 * object that is in no database yet, and the caller adds it to a drawing or a block. The functions
 * that add a layer, linetype, text style, block or image definition write to the database at once
 * and answer an id. Those ids feed the entity builders, so a block or image definition has to be
 * made before the entity that shows it.
 */
#include "host/WzEntityBuilders.h"

#include "kernel/WzRasterImage.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/entities/images/OdDbRasterImageDef.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/tables/OdDbLinetypeTableRecord.h"
#include "sdk/db/tables/OdDbTextStyleTableRecord.h"

#include <numeric>

namespace WzBuild
{
namespace
{
template <class Record>
OdSmartPtr<Record> AddRecord(OdDbObjectId tableId, const OdString& name)
{
    // The name is set before the record joins its table, which looks records up by name. No search
    // for an existing record of that name comes first. The record is returned still open, so
    // callers can go on setting its properties.
    const OdSmartPtr<Record> record = Record::createObject();
    record->setName(name);
    // The pointer to the table is a temporary, so this hold on the table, open for writing, ends
    // with the statement.
    OdDbSymbolTablePtr(tableId.safeOpenObject(OdDb::kForWrite))->add(record);
    return record;
}

template <class T>
Entity<T> Infinite(const At& base, const At& through)
{
    // The second point gives only a direction: (0, -45) through (1, -44) passes on (1, 1, 0),
    // which is not scaled to unit length here. Two equal points would leave no direction.
    return Entity<T>().With(&T::setBasePoint, base).With(&T::setUnitDir, through - base);
}
} // namespace

Outline Rectangle(const At& min, const At& max)
{
    // The first two corners take the z of min and the last two that of max, so different heights
    // give a tilted outline.
    return {min, {max.x, min.y, min.z}, max, {min.x, max.y, max.z}};
}

Entity<OdDbPoint> Point(const At& position)
{
    return Entity<OdDbPoint>().With(&OdDbPoint::setPosition, position);
}

Entity<OdDbLine> Line(const At& from, const At& to)
{
    return Entity<OdDbLine>().With(&OdDbLine::setStartPoint, from).With(&OdDbLine::setEndPoint, to);
}

Entity<OdDbXline> Xline(const At& base, const At& through)
{
    return Infinite<OdDbXline>(base, through);
}

Entity<OdDbRay> Ray(const At& base, const At& through)
{
    return Infinite<OdDbRay>(base, through);
}

Entity<OdDbCircle> Circle(const At& center, double radius)
{
    return Entity<OdDbCircle>().With(&OdDbCircle::setCenter, center).With(&OdDbCircle::setRadius, radius);
}

Entity<OdDbArc> Arc(const At& center, double radius, double startAngle, double endAngle)
{
    // The wrapper is const, but its arrow operator hands out a plain pointer, so the setters still
    // work.
    const Entity<OdDbArc> arc;
    arc->setCenter(center);
    arc->setRadius(radius);
    arc->setStartAngle(startAngle);
    arc->setEndAngle(endAngle);
    return arc;
}

Entity<OdDbEllipse> Ellipse(const At& center, const At& endOfMajorAxis, double radiusRatio)
{
    const Entity<OdDbEllipse> ellipse;
    // The major axis is a vector from the centre: centre (5, 5) and end (9, 5) give (4, 0, 0), and
    // a ratio of 0.5 then makes the minor radius 2.
    ellipse->set(center, OdGeVector3d::kZAxis, endOfMajorAxis - center, radiusRatio);
    return ellipse;
}

Entity<OdDbPolyline> Polyline(const Outline& points, double width)
{
    const Entity<OdDbPolyline> polyline;
    // Inserting at the current vertex count appends, which keeps the order of the outline. The
    // bulge of 0 makes straight segments, and z is dropped.
    for (const At& point : points)
        polyline->addVertexAt(polyline->numVerts(), point.convert2d(), 0.0, width, width);
    return polyline;
}

Entity<OdDbPolyline> ClosedPolyline(const Outline& points, double width)
{
    return Polyline(points, width).With(&OdDbPolyline::setClosed, true);
}

Entity<OdDbText> Text(const At& position, double height, const OdString& text, OdDbObjectId style)
{
    const Entity<OdDbText> entity;
    entity->setPosition(position);
    entity->setHeight(height);
    entity->setTextString(text);
    entity->setTextStyle(style);
    return entity;
}

Entity<OdDbHatch> Hatch(const Outline& outline, const OdString& pattern, double scale)
{
    OdGePoint2dArray loop;
    for (const At& point : outline)
        loop.push_back(point.convert2d());
    const Entity<OdDbHatch> hatch;
    hatch->appendLoop(OdDbHatch::kExternal, loop);
    hatch->setPattern(OdDbHatch::kPreDefined, pattern);
    hatch->setPatternScale(scale);
    return hatch;
}

Entity<OdDbShell> Face(const Outline& corners, const OdArray<OdCmEntityColor>& colors)
{
    // The face list is a corner count followed by indices: four corners give 4, 0, 1, 2, 3.
    OdInt32Array loop(corners.size() + 1);
    loop.front() = OdInt32(corners.size());
    std::iota(loop.begin() + 1, loop.end(), 0);
    const Entity<OdDbShell> shell;
    shell->setShell(OdGePoint3dArray(corners.begin(), corners.end()), loop);
    shell->setVertexColors(colors);
    shell->setFilled(true);
    return shell;
}

Entity<OdDbShell> Box(const At& min, const At& max)
{
    OdGePoint3dArray corners;
    // Corners 0 to 3 lie at min.z and 4 to 7 above them in the same order; the face list below
    // relies on this numbering.
    for (const double z : {min.z, max.z})
        for (const At& corner : Rectangle(min, max))
            corners.push_back({corner.x, corner.y, z});
    const Entity<OdDbShell> shell;
    // Each face is a 4 and four indices, counter-clockwise seen from outside. The bottom therefore
    // runs 3, 2, 1, 0 and the top 4, 5, 6, 7. This holds while min is below max on each axis.
    shell->setShell(corners,
                    {4, 3, 2, 1, 0, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4, 4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7});
    return shell;
}

Entity<OdDb3dSolid> SolidBox(const At& min, const At& max)
{
    return Entity<OdDb3dSolid>().With(&OdDb3dSolid::createBox, min, max);
}

Entity<OdDb3dSolid> SolidCylinder(const At& baseCenter, double radius, double height)
{
    return Entity<OdDb3dSolid>().With(&OdDb3dSolid::createCylinder, baseCenter, radius, height);
}

Entity<OdDbBlockReference> Insert(OdDbObjectId block, const At& position, double rotation, double scale)
{
    const Entity<OdDbBlockReference> reference;
    reference->setBlockTableRecord(block);
    reference->setPosition(position);
    reference->setRotation(rotation);
    reference->setScaleFactors({scale, scale, scale});
    return reference;
}

Entity<OdDbRasterImage> Image(OdDbObjectId definition, const At& lowerLeft, double width, double height)
{
    const Entity<OdDbRasterImage> image;
    image->setImageDefId(definition);
    // The two vectors are the picture's full edges in drawing units, not the size of a pixel.
    image->setOrientation(lowerLeft, {width, 0.0, 0.0}, {0.0, height, 0.0});
    return image;
}

OdDbObjectId AddLayer(OdDbDatabase& database, const OdString& name, const OdCmEntityColor& color)
{
    const auto layer = AddRecord<OdDbLayerTableRecord>(database.getLayerTableId(), name);
    layer->setColor(color);
    return layer->objectId();
}

OdDbObjectId AddLinetype(OdDbDatabase& database, const OdString& name, const std::vector<double>& dashes)
{
    const auto linetype = AddRecord<OdDbLinetypeTableRecord>(database.getLinetypeTableId(), name);
    linetype->setDashes(dashes);
    return linetype->objectId();
}

OdDbObjectId AddTrueTypeStyle(OdDbDatabase& database, const OdString& name, const OdString& family, bool bold)
{
    const auto style = AddRecord<OdDbTextStyleTableRecord>(database.getTextStyleTableId(), name);
    style->setFont(family, bold, false);
    return style->objectId();
}

OdDbObjectId AddBlock(OdDbDatabase& database, const OdString& name, std::initializer_list<OdDbEntity*> entities)
{
    const auto block = AddRecord<OdDbBlockTableRecord>(database.getBlockTableId(), name);
    // The raw pointers stay valid because builder temporaries in the caller's list live until the
    // whole call expression ends.
    for (OdDbEntity* entity : entities)
        block->appendOdDbEntity(entity);
    return block->objectId();
}

OdDbObjectId AddImageDefinition(OdDbDatabase& database, const QImage& picture)
{
    const CWzRasterImagePtr image = GetWzSystemServices()->CreateRasterImage();
    image->SetQImage(picture);
    const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    definition->setImage(image);
    // The named objects dictionary is passed as the owner, and the id returned is what Image takes
    // as its definition.
    return database.addOdDbObject(definition, database.getNamedObjectsDictionaryId());
}
} // namespace WzBuild
