#pragma once

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/WzSubGsData.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/entities/curves/OdDbPolyline.h"
#include "sdk/db/entities/text/OdDbText.h"
#include "sdk/gi/OdGiWorldDraw.h"
#include "support/HostFixture.h"

#include <QImage>
#include <QSurfaceFormat>

#include <string>
#include <vector>

/// A line that counts how often it is vectorised.
class CountedLine : public OdDbLine
{
public:
    mutable int drawCount = 0;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        ++drawCount;
        return OdDbLine::subWorldDraw(draw);
    }
};

/// Draws its points as one polyline, where a lightweight polyline draws segment by segment.
class OnePolyline : public OdDbLine
{
public:
    OdGePoint3dArray points;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        draw->geometry().polyline(OdInt32(points.size()), points.data());
        return true;
    }
};

/// What the cache asked a draw context to draw in one pass.
struct Calls
{
    /// The level-of-detail choices: "point", "box", "cached circle 12", "circle", "cached arc 40", "arc", "frame",
    /// "outlines", "glyphs"...
    std::vector<std::string> primitives;
    std::vector<OdGePoint3d> worldPoints;
    /// The indices that came through draw lists.
    std::size_t listedIndices = 0;
    std::size_t segments = 0;
};

/// A bitmap device that paints, with or without the cache, or else only takes note of what it is asked to paint.
class CacheDevice : public OdStaticRxObject<CWzBitmapDeviceImpl>
{
public:
    static constexpr int kSize = 400;

    explicit CacheDevice(CWzHostDocument& document);

    CWzViewImpl& View() { return *static_cast<CWzViewImpl*>(viewAt(0)); }
    /// Looks down on a square of the given width.
    void Look(const OdGePoint2d& center, double width, double twist = 0.0);

    QImage Paint();
    QImage PaintWithoutCache();
    Calls Watch();

    CWzViewDrawContext* CreateDrawContext(int kind, void* painter, int renderMode) const override;
    void AdjustBeforeUpdate(CWzViewDrawContext& context, CWzViewDrawInfo& info, CWzView& view) override;

private:
    Calls* m_calls = nullptr;
    bool m_usesCache = true;
};

/// Model space with its cache, seen from above at four pixels to a unit between (0, 0) and (100, 100).
class CacheFixture : public HostFixture
{
protected:
    using Item = CWzGsGroupedGeometryItem;
    static constexpr int kRed = 1;
    static constexpr int kGreen = 3;
    static constexpr int kByBlock = 0;

    CacheFixture() { UsePrimitiveRestart(false); }
    ~CacheFixture() override;

    /// Makes an entity, lets `setUp` shape it, and adds it to a block, by default to model space.
    /// These helpers answer plain pointers, since an object that is held is never closed.
    template <class Entity, class SetUp>
    Entity* Add(SetUp setUp, const OdDbObjectId& blockId = {})
    {
        const OdSmartPtr<Entity> entity = Entity::createObject();
        setUp(*entity);
        m_document.Add(entity, blockId);
        return entity.get();
    }
    CountedLine* Line(const OdGePoint2d& from, const OdGePoint2d& to, int color = kRed,
                      const OdDbObjectId& blockId = {});
    OdDbPolyline* Polyline(const std::vector<OdGePoint2d>& points, double bulge = 0.0,
                           const OdDbObjectId& blockId = {});
    OdDbText* Text(const OdGePoint2d& position, double height, const OdDbObjectId& blockId = {});
    OdDbBlockReference* Insert(const OdDbObjectId& blockId, const OdGePoint2d& position, double scale = 1.0,
                               double rotation = 0.0, const OdDbObjectId& ownerId = {});
    void FilledSquare(const OdGePoint2d& corner, double side, const OdDbObjectId& blockId = {});
    OdDbObjectId NewBlock();
    OdDbObjectId DashedLinetype();
    /// Short separate lines, one in each unit square from the origin on.
    std::vector<CountedLine*> Grid(int columns, int rows);
    /// Has polylines recorded as strips, as for the core profile.
    static void UsePrimitiveRestart(bool use);
    static void InlineBlocks() { WzSettings().regenOptions.Set(RegenOption::InlineBlocks); }

    CWzGsModelImpl& Model() const { return *CWzGsModelImpl::Of(&Database()); }
    static CWzGsEntityNodeImpl& NodeOf(const OdDbObject* object) { return *wzAsEntityNode(wzGsNodeFromObject(object)); }
    /// The cache of a block, by default of model space.
    CWzGsGroupedGeometry& Cache(const OdDbObjectId& blockId = {}) const;
    /// The chunks of one list, over all items of model space.
    template <class Chunk>
    std::vector<Chunk*> Chunks(int list) const
    {
        std::vector<Chunk*> chunks;
        for (const auto& [key, item] : Cache().GetItems())
            for (const Item::ListedChunk& entry : item->GetChunks(list, list + 1))
                chunks.push_back(static_cast<Chunk*>(entry.chunk.get()));
        return chunks;
    }

    /// Whether the cache paints something, and the same as vectorising every entity does.
    testing::AssertionResult PaintsAsWithoutCache() { return PaintsAsWithoutCache(m_device); }
    static testing::AssertionResult PaintsAsWithoutCache(CacheDevice& device);
    static bool IsBlank(const QImage& picture);

    CacheDevice m_device{m_document};

private:
    const QSurfaceFormat m_originalFormat = QSurfaceFormat::defaultFormat();
    int m_blockCount = 0;
};
