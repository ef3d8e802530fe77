/*
 * Fills a drawing with a mix of mostly small entities on many layers, and adds paper sheets that
 * look at the same place. FillSitePlan first adds what the entities refer to, namely the tree
 * block, the layers and the image definition, and then walks the scatter lines. An entity's index,
 * which is the size of m_ids before it is added, settles its kind, its layer and any label. The
 * helpers build the parts that take more than one builder call.
 */
#include "bench/Drawing.h"

#include "bench/Scatter.h"
#include "host/WzEntityBuilders.h"
#include "sdk/db/entities/annotation/OdDbDimension.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/entities/text/OdDbMText.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"

#include <QImage>

using namespace WzBuild;

namespace
{
constexpr int kLayerCount = 300;
constexpr int kSheetCount = 3;
constexpr std::size_t kColorCount = 7;
/// One entity in so many is an image.
constexpr std::size_t kImageStride = 10'000;
constexpr int kPictureSide = 8;
// In units, and so in pixels.
constexpr double kTreeScale = 0.2;
constexpr double kLabelHeight = 0.4;
constexpr double kNoteHeight = 0.3;
constexpr double kDimensionTextHeight = 0.5;
constexpr double kManholeRadius = 0.25;
constexpr int kPolylineVertices = 24;
/// How far a polyline's zigzag strays from its line, and how much longer the polyline is than the line.
constexpr double kZigzag = 1.5;
constexpr double kPolylineStretch = 4.0;
/// The other entities are this much shorter than the lines of the scatter scene, so that most are smaller than a
/// pixel, as in a plan of a whole site.
constexpr double kShrink = 0.1;

// Indexes run through these nine kinds in turn. The two line kinds both end in the default branch
// of FillSitePlan, which makes lines two in nine.
enum Kind
{
    kTree,
    kLabel,
    kNote,
    kDimension,
    kHatch,
    kPolyline,
    kManhole,
    kLine,
    kSecondLine,
    kKindCount
};

OdDbObjectId AddTreeBlock(OdDbDatabase& database)
{
    return AddBlock(database, "Tree", {Circle({0, 0}, 1.0), Line({-1, 0}, {1, 0}), Line({0, -1}, {0, 1})});
}

std::vector<OdDbObjectId> AddLayers(OdDbDatabase& database)
{
    std::vector<OdDbObjectId> layers;
    // Colour indexes go from 1 to 7 and start over: layer 6 gets 7, and layer 7 gets 1 again.
    for (int index = 0; index < kLayerCount; ++index)
        layers.push_back(AddLayer(database, OdString("Site ") + QString::number(index),
                                  OdCmEntityColor::fromIndex(1 + int(index % kColorCount))));
    return layers;
}

void AddSheets(OdDbDatabase& database)
{
    for (int sheet = 0; sheet < kSheetCount; ++sheet)
    {
        const OdDbLayoutPtr layout =
            database.createLayout(OdString("Sheet ") + QString::number(sheet + 1)).safeOpenObject(OdDb::kForWrite);
        // Made anew for each sheet, since an entity belongs to one block.
        const Entity<OdDbViewport> viewport;
        viewport->setCenterPoint({kViewCenter.x(), kViewCenter.y(), 0.0});
        viewport->setWidth(kViewSize.width());
        viewport->setHeight(kViewSize.height());
        viewport->setViewCenter({kViewCenter.x(), kViewCenter.y()});
        const OdDbBlockTableRecordPtr paper = layout->getBlockTableRecordId().safeOpenObject(OdDb::kForWrite);
        paper->appendOdDbEntity(viewport);
    }
}

// Twenty-four vertices make 23 steps that together cover four times the line. For a line of length
// 10, a step is 40 / 23, about 1.74, and the last vertex lies 40 units along, well past the line's
// end. The vertices stand 1.5 units off to alternate sides, beginning on the negative one.
Outline Zigzag(const OdGePoint2d& from, const OdGePoint2d& to)
{
    const OdGeVector2d step = (to - from) * (kPolylineStretch / (kPolylineVertices - 1));
    const OdGeVector2d aside = step.perpVector().normal() * kZigzag;
    Outline points;
    for (int index = 0; index < kPolylineVertices; ++index)
    {
        const OdGePoint2d point = from + step * index + aside * (index % 2 ? 1 : -1);
        points.emplace_back(point.x, point.y);
    }
    return points;
}

Entity<OdDbBlockReference> Tree(OdDbObjectId block, const At& at, std::size_t index)
{
    const auto tree = Insert(block, at, 0.0, kTreeScale);
    // The block's circle has radius 1, so after scaling, the attribute stands at its right edge,
    // 0.2 from the centre.
    tree->appendAttribute(Entity<OdDbAttribute>()
                              .With(&OdDbAttribute::setPosition, At(at.x + kTreeScale, at.y))
                              .With(&OdDbAttribute::setHeight, kTreeScale)
                              .With(&OdDbAttribute::setTextString, ScatterLabel(index)));
    return tree;
}
} // namespace

void Drawing::FillSitePlan(std::size_t count)
{
    OdDbDatabase& database = m_document.Database();
    const OdDbObjectId tree = AddTreeBlock(database);
    const std::vector<OdDbObjectId> layers = AddLayers(database);
    QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const OdDbObjectId aerial = AddImageDefinition(database, picture);
    AddSheets(database);

    const auto build = [&](const OdGePoint2d& from, const OdGePoint2d& to, std::size_t index) -> OdDbEntityPtr {
        const At start(from.x, from.y);
        const OdGePoint2d near = from + (to - from) * kShrink;
        const At end(near.x, near.y);
        // Takes precedence over the kind: index 9999 would be a tree, as 9999 % 9 is 0, but
        // becomes an image. A count below 10,000 gives no image.
        if (index % kImageStride == kImageStride - 1)
            return static_cast<OdDbEntity*>(Image(aerial, start, kPictureSide, kPictureSide));
        switch (index % kKindCount)
        {
        case kTree:
            return static_cast<OdDbEntity*>(Tree(tree, start, index));
        case kLabel:
            return static_cast<OdDbEntity*>(Text(start, kLabelHeight, ScatterLabel(index)));
        case kNote:
            return static_cast<OdDbEntity*>(Entity<OdDbMText>()
                                                .With(&OdDbMText::setLocation, start)
                                                .With(&OdDbMText::setTextHeight, kNoteHeight)
                                                .With(&OdDbMText::setContents, "PLOT\\P" + ScatterLabel(index)));
        case kDimension:
            // Noted in this branch, so that an index that became an image leaves no point behind.
            m_dimensionPoints.emplace_back(from.x, from.y);
            return static_cast<OdDbEntity*>(Entity<OdDbDimension>()
                                                .With(&OdDbDimension::setPoints, start, end, start)
                                                .With(&OdDbDimension::setTextHeight, kDimensionTextHeight));
        case kHatch:
            // A right triangle with its legs along the axes; the shortened line is its longest
            // side.
            return static_cast<OdDbEntity*>(Hatch({start, end, At(from.x, near.y)}));
        case kPolyline:
            return static_cast<OdDbEntity*>(Polyline(Zigzag(from, to)));
        case kManhole:
            return static_cast<OdDbEntity*>(Circle(start, kManholeRadius));
        default:
            return static_cast<OdDbEntity*>(Line(start, end));
        }
    };

    const OdDbBlockTableRecordPtr space = database.getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    WzSamples::ForEachScatterLine(count, [&](const OdGePoint2d& from, const OdGePoint2d& to, int) {
        const std::size_t index = m_ids.size();
        const OdDbEntityPtr entity = build(from, to, index);
        // With 300 layers and 9 kinds, a layer meets three kinds: layer 0 gets indexes 0, 300 and
        // 600, which are a tree, a dimension and a manhole. Layer() gets none of these entities,
        // and no colour is set on them, unlike in Fill.
        entity->setLayer(layers[index % layers.size()]);
        m_ids.push_back(space->appendOdDbEntity(entity));
    });
}
