// Properties that entities take from their layers and from the insertions that show them: what every renderer
// shows, drawn afresh or from its cache after any edit, is what the properties say.
//
// WZ_CACHE_STEPS sets another length of the random run, and WZ_CACHE_SEED another start.

#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "support/Environment.h"
#include "support/Fixture.h"

#include <random>
#include <sstream>

using testing::AllOf;

namespace
{
constexpr unsigned kDefaultSeed = 7;
constexpr int kSteps = 60;
constexpr int kLayerCount = 3;
/// Squares of this side, far enough apart that none covers another however the insertions place them.
constexpr double kSquare = 4;
constexpr double kPixelsPerUnit = 2.5;
/// Renderers round blended and faded channels differently.
constexpr int kChannelTolerance = 4;
constexpr double kLockedLayerFade = 0.5;
constexpr std::uint8_t kForegroundIndex = 7;

/// The properties that a chain of entities, outermost insertion first, gives the last of them.
struct Resolved
{
    OdCmEntityColor color = OdCmEntityColor::fromIndex(kForegroundIndex);
    std::uint8_t alpha = OdCmTransparency::kOpaque;
    OdDbObjectId layerId;
    bool hidden = false;
};

/// A square that is drawn, and the insertions through which it is.
struct Leaf
{
    std::vector<OdDbObjectId> chain;
    OdGePoint3d center;
};

class InheritedProperties : public EveryRenderer
{
protected:
    // Random choices.
    int Below(int count) { return int(m_random() % unsigned(count)); }
    bool OneIn(int count) { return Below(count) == 0; }
    template <class T>
    const T& AnyOf(const std::vector<T>& items)
    {
        return items[std::size_t(Below(int(items.size())))];
    }

    /// By block and by layer only where an entity may have them.
    OdCmEntityColor AnyColor(bool forEntity)
    {
        switch (Below(forEntity ? 5 : 3))
        {
        case 0:
            return OdCmEntityColor::fromIndex(1 + Below(6));
        case 1:
            return OdCmEntityColor(std::uint8_t(Below(256)), std::uint8_t(Below(256)), std::uint8_t(Below(256)));
        case 2:
            return OdCmEntityColor::fromIndex(kForegroundIndex);
        case 3:
            return OdCmEntityColor(OdCmEntityColor::kByBlock);
        default:
            return OdCmEntityColor(OdCmEntityColor::kByLayer);
        }
    }
    OdCmTransparency AnyTransparency(bool forEntity)
    {
        constexpr int kFaintest = 100;
        switch (Below(forEntity ? 4 : 2))
        {
        case 0:
            return OdCmTransparency(OdCmTransparency::kOpaque);
        case 1:
            return OdCmTransparency(std::uint8_t(kFaintest + Below(OdCmTransparency::kOpaque - kFaintest)));
        case 2:
            return OdCmTransparency(OdCmTransparency::kByBlock);
        default:
            return OdCmTransparency(OdCmTransparency::kByLayer);
        }
    }

    // The drawing.
    template <class T>
    OdDbObjectId AddDressed(const Entity<T>& entity, const OdDbObjectId& blockId)
    {
        entity->setColor(AnyColor(true));
        entity->setTransparency(AnyTransparency(true));
        entity->setLayer(AnyOf(m_layers));
        const OdDbObjectId id = Add(entity, blockId);
        m_dressed.push_back(id);
        return id;
    }
    void AddSquare(const At& corner, const OdDbObjectId& blockId = {})
    {
        AddDressed(Face(Rectangle(corner, {corner.x + kSquare, corner.y + kSquare})), blockId);
    }
    void AddInsert(const OdDbObjectId& block, const At& position, const OdDbObjectId& blockId = {})
    {
        AddDressed(Insert(block, position), blockId);
    }

    /// Three blocks, each inserting the one before twice, and inserted twice in a row of model space each.
    void AddDrawing()
    {
        m_layers.push_back(Database().getLayerZeroId());
        for (int i = 0; i < kLayerCount; ++i)
        {
            const OdDbObjectId layer = AddLayer(Database(), QString("Layer%1").arg(i), AnyColor(false));
            Edit<OdDbLayerTableRecord>(layer)->setTransparency(AnyTransparency(false));
            m_layers.push_back(layer);
        }
        const OdDbObjectId inner = AddBlock(Database(), "Inner");
        for (const double x : {0, 6, 12})
            AddSquare({x, 0}, inner);
        const OdDbObjectId middle = AddBlock(Database(), "Middle");
        AddInsert(inner, {0, 0}, middle);
        AddInsert(inner, {20, 0}, middle);
        AddSquare({40, 0}, middle);
        const OdDbObjectId outer = AddBlock(Database(), "Outer");
        AddInsert(middle, {0, 0}, outer);
        AddInsert(middle, {0, 6}, outer);
        AddSquare({50, 0}, outer);

        constexpr double kRowHeight = 14;
        double y = -56;
        for (const OdDbObjectId& block : {outer, outer, middle, middle, inner, inner})
        {
            AddInsert(block, {-50, y});
            AddInsert(block, {10, y});
            y += kRowHeight;
        }
        for (const double x : {-50, -42, -34, -26})
            AddSquare({x, y});
    }

    // The edits.
    /// One random change of a layer or of an entity, in model space or in a block; answers what it did.
    std::string EditAny()
    {
        const OdDbObjectId layerId = AnyOf(m_layers);
        const bool isRequired = layerId == Database().getLayerZeroId() || layerId == Database().getCLAYER();
        const OdDbLayerTableRecordPtr layer = layerId.safeOpenObject(OdDb::kForWrite, true);
        // Nobody edits an erased record but to bring it back.
        if (layer->isErased())
        {
            layer->erase(false);
            return "layer unerased";
        }
        switch (Below(8))
        {
        case 0:
            layer->setColor(AnyColor(false));
            return "layer colour";
        case 1:
            layer->setIsOff(!layer->isOff() && OneIn(2));
            return layer->isOff() ? "layer off" : "layer on";
        case 2:
            if (isRequired)
                return "nothing";
            layer->setIsFrozen(!layer->isFrozen() && OneIn(2));
            return layer->isFrozen() ? "layer frozen" : "layer thawed";
        case 3:
            layer->setIsLocked(!layer->isLocked());
            return layer->isLocked() ? "layer locked" : "layer unlocked";
        case 4:
            layer->setTransparency(AnyTransparency(false));
            return "layer transparency";
        case 5:
            // Drawings of other programs may keep entities on a layer whose record they erased.
            if (isRequired)
                return "nothing";
            layer->erase();
            return "layer erased";
        default:
            return EditEntity();
        }
    }
    std::string EditEntity()
    {
        const OdDbEntityPtr entity = Edit<OdDbEntity>(AnyOf(m_dressed));
        switch (Below(3))
        {
        case 0:
            entity->setColor(AnyColor(true));
            return "entity colour";
        case 1:
            entity->setLayer(AnyOf(m_layers));
            return "entity layer";
        default:
            entity->setTransparency(AnyTransparency(true));
            return "entity transparency";
        }
    }

    // What the properties say.
    static Resolved Resolve(const std::vector<OdDbObjectId>& chain)
    {
        Resolved outer;
        for (std::size_t depth = 0; depth < chain.size(); ++depth)
        {
            const bool isInside = depth > 0;
            const bool isDrawn = depth + 1 == chain.size();
            const OdDbEntityPtr entity = chain[depth].safeOpenObject();
            Resolved mine;
            // What lies on layer 0 inside a block takes the layer of the insertion.
            mine.layerId = isInside && entity->layerId() == entity->database()->getLayerZeroId() ? outer.layerId
                                                                                                 : entity->layerId();
            const OdDbLayerTableRecordPtr layer = mine.layerId.openObject(OdDb::kForRead, true);
            // A frozen layer hides an insertion and all it holds; a layer that is off, only what it has itself.
            mine.hidden = outer.hidden || layer->isFrozen() || (isDrawn && layer->isOff());
            const OdCmEntityColor color = entity->entityColor();
            mine.color = color.isByLayer() ? layer->color() : color.isByBlock() ? outer.color : color;
            const OdCmTransparency transparency = entity->transparency();
            mine.alpha = transparency.isByLayer()   ? layer->transparency().alpha()
                         : transparency.isByBlock() ? outer.alpha
                                                    : transparency.alpha();
            outer = mine;
        }
        return outer;
    }

    /// On the fixture's white background, on which the foreground is black.
    static OdCmEntityColor Shown(const Resolved& resolved)
    {
        if (resolved.hidden)
            return kBackground;
        const bool isForeground = resolved.color.isByACI() && resolved.color.colorIndex() == kForegroundIndex;
        const bool isLocked = OdDbLayerTableRecordPtr(resolved.layerId.openObject(OdDb::kForRead, true))->isLocked();
        const auto channel = [&](int value, int background) {
            if (isForeground)
                value = 0;
            if (isLocked)
                value = int(value * (1 - kLockedLayerFade)) + int(background * kLockedLayerFade);
            return std::uint8_t((value * resolved.alpha + background * (OdCmTransparency::kOpaque - resolved.alpha)) /
                                OdCmTransparency::kOpaque);
        };
        return {channel(resolved.color.red(), kBackground.red()), channel(resolved.color.green(), kBackground.green()),
                channel(resolved.color.blue(), kBackground.blue())};
    }

    void CollectLeaves(const OdDbObjectId& id, std::vector<OdDbObjectId> chain, const OdGeMatrix3d& toWorld,
                       std::vector<Leaf>& leaves) const
    {
        chain.push_back(id);
        const OdDbEntityPtr entity = id.safeOpenObject();
        if (const OdDbBlockReferencePtr insert = OdDbBlockReference::cast(entity))
        {
            const OdDbBlockTableRecordPtr block = insert->blockTableRecord().safeOpenObject();
            for (const OdDbObjectId& child : block->entityIds())
                CollectLeaves(child, chain, toWorld * insert->blockTransform(), leaves);
            return;
        }
        OdGeExtents3d extents;
        entity->getGeomExtents(extents);
        leaves.push_back({chain, toWorld * (extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2)});
    }

    /// The squares whose middles do not show what their properties say, one to a line.
    std::string Misdrawn(const QImage& picture) const
    {
        std::vector<Leaf> leaves;
        const OdDbBlockTableRecordPtr model = Database().getModelSpaceId().safeOpenObject();
        for (const OdDbObjectId& id : model->entityIds())
            CollectLeaves(id, {}, OdGeMatrix3d::kIdentity, leaves);
        std::ostringstream misdrawn;
        for (const Leaf& leaf : leaves)
        {
            const OdCmEntityColor expected = Shown(Resolve(leaf.chain));
            const QRgb actual = picture.pixel(World(leaf.center.x, leaf.center.y));
            const auto near = [](int a, int b) { return std::abs(a - b) <= kChannelTolerance; };
            if (!near(qRed(actual), expected.red()) || !near(qGreen(actual), expected.green()) ||
                !near(qBlue(actual), expected.blue()))
                misdrawn << "at " << leaf.center.x << ", " << leaf.center.y << " through " << leaf.chain.size()
                         << " entities: " << int(expected.red()) << ", " << int(expected.green()) << ", "
                         << int(expected.blue()) << " expected, " << qRed(actual) << ", " << qGreen(actual) << ", "
                         << qBlue(actual) << " drawn\n";
        }
        return misdrawn.str();
    }

    std::mt19937 m_random{RandomRunSeed(kDefaultSeed)};
    std::vector<OdDbObjectId> m_layers;
    std::vector<OdDbObjectId> m_dressed;
};
WZ_RUN_ON_EVERY_RENDERER(InheritedProperties);
} // namespace

TEST_P(InheritedProperties, FollowEveryEditOfLayersInsertionsAndContents)
{
    LookAt({20, -2}, kPixelsPerUnit);
    AddDrawing();
    ASSERT_EQ(Misdrawn(Render()), "");
    std::string edits;
    const int steps = PositiveFromEnvironment("WZ_CACHE_STEPS", kSteps);
    for (int step = 0; step < steps; ++step)
    {
        edits += EditAny() + "; ";
        // A cache is kept through some edits and rebuilt after others.
        if (OneIn(2))
            Render();
        if (!OneIn(5))
            continue;
        ASSERT_EQ(Misdrawn(Render()), "") << "from the cache, after " << edits;
        ShowAfresh();
        ASSERT_EQ(Misdrawn(Render()), "") << "afresh, after " << edits;
    }
}

/// A drawing from another program may keep entities on a layer whose record it has erased: they look as the record
/// says, whether the view draws them afresh or from a cache, and a frozen one hides them.
TEST_P(InheritedProperties, AnErasedLayerKeepsTheLookOfWhatRemainsOnIt)
{
    const OdDbObjectId shown = AddLayer(Database(), "Shown", kGreen);
    const OdDbObjectId frozen = AddLayer(Database(), "Frozen", kBlue);
    Add(Line({-100, 50}, {100, 50}).Layer(shown));
    Add(Line({-100, -50}, {100, -50}).Layer(frozen));
    Edit<OdDbLayerTableRecord>(frozen)->setIsFrozen(true);
    Edit(shown)->erase();
    Edit(frozen)->erase();
    const auto looksAsItsLayerSays = AllOf(HasColorAt(World(0, 50), kGreen), IsBlankAt(World(0, -50)));
    EXPECT_THAT(Render(), looksAsItsLayerSays);
    ShowAfresh();
    EXPECT_THAT(Render(), looksAsItsLayerSays);
}
