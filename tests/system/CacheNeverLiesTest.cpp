// However a drawing is edited, viewed and selected, its cache shows what a graphics model built afresh from the same
// database would show, and a selection finds the same entities in it.
//
// The number of steps is short by default; WZ_CACHE_STEPS sets another, and WZ_CACHE_SEED another start of the run.

#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "selection/SelectionFixture.h"
#include "support/Environment.h"

#include <QDir>
#include <QElapsedTimer>

#include <deque>
#include <optional>
#include <random>
#include <sstream>

namespace
{
constexpr int kDefaultSteps = 400;
constexpr unsigned kDefaultSeed = 16;
/// A check follows after a random number of steps up to this, so that the cache is seen both young and old.
constexpr int kMostStepsBetweenChecks = 30;
/// Enough entities to crowd the window, few enough to keep each pass short over a long run.
constexpr std::size_t kMostLiveEntities = 60;
constexpr std::size_t kStepsRemembered = 40;
constexpr int kLayerCount = 3;
constexpr int kBlockCount = 2;
constexpr double kPointSize = 3.0;
/// A cross, which is seen where the default dot would hardly be.
constexpr std::int16_t kCrossMode = 3;
/// Long enough that a change of the linetype scale moves the dashes by many pixels.
constexpr double kDash = 6.0;
constexpr double kGap = 4.0;

/// Everything is of one colour, so that the order in which the cache draws cannot show in the picture.
constexpr OdCmEntityColor kInk = kRed;
static_assert(kInk.red() != kInk.green(), "the ink must not be grey");
/// The crossing window of every check, in the units of whichever layout is shown.
const At kCrossingFrom{-60, -40};
const At kCrossingTo{70, 50};

/// How far an edge may lie from where the other picture has it: a cache that was built up bit by bit may round an edge
/// otherwise than one built at once, and a viewport's frame may cover the pixel next to the edge.
constexpr int kRoundingPixels = 2;

bool HasColorNear(const QImage& picture, const QPoint& pixel, QRgb color)
{
    for (int y = pixel.y() - kRoundingPixels; y <= pixel.y() + kRoundingPixels; ++y)
        for (int x = pixel.x() - kRoundingPixels; x <= pixel.x() + kRoundingPixels; ++x)
            if (picture.valid(x, y) && picture.pixel(x, y) == color)
                return true;
    return false;
}

/// The drawing is in one colour that is not grey; the backgrounds of model space, the sheet and its paper are grey.
bool IsInk(QRgb color)
{
    return qRed(color) != qGreen(color) || qGreen(color) != qBlue(color);
}

/// The first inked pixel of `picture` whose colour `other` lacks nearby.
std::optional<QPoint> FindUnmatchedInk(const QImage& picture, const QImage& other)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (const QRgb color = picture.pixel(x, y); IsInk(color) && !HasColorNear(other, {x, y}, color))
                return QPoint(x, y);
    return std::nullopt;
}

struct Placed
{
    OdDbObjectId id;
    /// Model space, or a block that is inserted.
    OdDbObjectId ownerId;
};

class CacheNeverLies : public SelectionFixture, public testing::WithParamInterface<Renderer>
{
protected:
    CacheNeverLies() : SelectionFixture(GetParam())
    {
        for (int i = 0; i < kLayerCount; ++i)
            m_layers.push_back(AddLayer(Database(), QString("Layer%1").arg(i)));
        m_dashed = AddLinetype(Database(), "Dashes", {kDash, -kGap});
        for (int i = 0; i < kBlockCount; ++i)
            m_blocks.push_back(AddBlock(Database(), QString("Block%1").arg(i)));
        // The blocks are seen where they are inserted, and their contents are edited by the run.
        for (const At& at : {At{-40, -20}, At{30, 20}})
            for (const OdDbObjectId& block : m_blocks)
                Add(Insert(block, at).Color(kInk));
        AddViewport({0, 0}, 180, 120);
        // Points sized as a share of the view keep the size of their last regeneration until the next, as meant.
        Database().setPDSIZE(kPointSize);
        m_highlighted->SetHighlightEnabled(true);
        LookAt({0, 0}, 2.0);
    }

    ~CacheNeverLies() override { m_highlighted->Clear(); }

    // Random choices.
    int Below(int count) { return int(m_random() % unsigned(count)); }
    bool OneIn(int count) { return Below(count) == 0; }
    double Between(double low, double high) { return low + (high - low) * Below(1001) / 1000.0; }
    At Anywhere(double reach) { return {Between(-reach, reach), Between(-reach, reach)}; }
    template <class T>
    const T& AnyOf(const std::vector<T>& items)
    {
        return items[std::size_t(Below(int(items.size())))];
    }

    /// One random action on the drawing, its view or its selection.
    void Step()
    {
        using Action = void (CacheNeverLies::*)();
        struct Weighted
        {
            int weight;
            Action action;
        };
        static constexpr Weighted kActions[] = {
            {6, &CacheNeverLies::AddEntity},
            {4, &CacheNeverLies::MoveEntity},
            {3, &CacheNeverLies::EraseOrUnerase},
            {3, &CacheNeverLies::EditBlock},
            {2, &CacheNeverLies::FreezeOrThawLayer},
            {2, &CacheNeverLies::ChangeVariable},
            {2, &CacheNeverLies::Zoom},
            {1, &CacheNeverLies::SwitchLayout},
            {2, &CacheNeverLies::SelectSome},
        };
        int total = 0;
        for (const Weighted& entry : kActions)
            total += entry.weight;
        int choice = Below(total);
        for (const Weighted& entry : kActions)
            if ((choice -= entry.weight) < 0)
            {
                std::invoke(entry.action, this);
                break;
            }
        // The cache lies only about what it has drawn before, so most steps are seen.
        if (!OneIn(4))
            Render();
    }

    /// The cache's picture and selection against those of a new model; the new one goes on from there.
    testing::AssertionResult ShowsAsAfresh()
    {
        // What is highlighted is no part of the drawing; ending the selection must take it away again.
        m_highlighted->Clear();
        const QImage cached = Render();
        const Ids cachedMembers = Sorted(Crossing(kCrossingFrom, kCrossingTo));
        ShowAfresh();
        const QImage fresh = Render();
        const Ids freshMembers = Sorted(Crossing(kCrossingFrom, kCrossingTo));
        ++m_checks;
        if (cached.size() != fresh.size())
            return testing::AssertionFailure() << "the pictures differ in size" << History();
        for (const auto& [picture, other, what] :
             {std::tuple(&cached, &fresh, "the cache adds"), std::tuple(&fresh, &cached, "the cache lacks")})
            if (const auto pixel = FindUnmatchedInk(*picture, *other))
                return testing::AssertionFailure() << what << " pixel " << pixel->x() << ", " << pixel->y() << ", see "
                                                   << Keep(cached, fresh) << History();
        if (cachedMembers != freshMembers)
            return testing::AssertionFailure()
                   << "the crossing selection differs: " << cachedMembers.size() << " members against "
                   << freshMembers.size() << "," << Unshared("only the cache finds", cachedMembers, freshMembers)
                   << Unshared("only the new model finds", freshMembers, cachedMembers) << History();
        return testing::AssertionSuccess();
    }

    int m_checks = 0;
    std::mt19937 m_random{RandomRunSeed(kDefaultSeed)};

private:
    // The actions.
    void AddEntity()
    {
        const bool intoBlock = OneIn(4);
        PlaceEntity(intoBlock ? AnyOf(m_blocks) : OdDbObjectId());
    }

    /// Into model space, or else into a block, which inserts no other block so that none can hold itself. A full
    /// drawing loses an entity instead.
    void PlaceEntity(const OdDbObjectId& ownerId)
    {
        if (LiveEntities() >= kMostLiveEntities)
            return EraseAny();
        const bool intoBlock = !ownerId.isNull();
        const int kind = Below(intoBlock ? kKindsInBlocks : kKinds);
        const OdDbEntityPtr entity = NewEntity(kind, Anywhere(intoBlock ? 10 : 80));
        entity->setColor(kInk);
        entity->setLayer(AnyOf(m_layers));
        m_placed.push_back({Add(entity, ownerId), ownerId});
        Note(std::string("add ") + kKindNames[kind] + (intoBlock ? " in block" : ""));
    }

    /// What an action adds. Blocks hold no insertions, so that none can hold itself.
    enum Kind
    {
        kCircle,
        kWidePolyline,
        kHatch,
        kText,
        kPoint,
        kDashedLine,
        kLine,
        kInsertion,
        kKinds,
        kKindsInBlocks = kInsertion,
    };
    static constexpr const char* kKindNames[kKinds] = {"circle", "wide polyline", "hatch", "text",
                                                       "point",  "dashed line",   "line",  "insertion"};

    /// The entity of an entity builder, held.
    template <class T>
    static OdDbEntityPtr Held(const Entity<T>& entity)
    {
        return OdDbEntityPtr(static_cast<T*>(entity));
    }

    OdDbEntityPtr NewEntity(int kind, const At& at)
    {
        const auto lineEnd = [&] { return At{at.x + Between(-30, 30), at.y + Between(-30, 30)}; };
        switch (kind)
        {
        case kCircle:
            return Held(Circle(at, Between(1, 12)));
        case kWidePolyline:
            return Held(Polyline({at, {at.x + 12, at.y}, {at.x + 12, at.y + 6}}, Between(0, 3)));
        case kHatch:
            return Held(Hatch(Rectangle(at, {at.x + Between(2, 15), at.y + Between(2, 15)})));
        case kText:
            return Held(Text(at, Between(2, 6), "Cache"));
        case kPoint:
            return Held(Point(at));
        case kDashedLine:
            return Held(Line(at, lineEnd()).Linetype(m_dashed));
        case kLine:
            return Held(Line(at, lineEnd()));
        default:
            return Held(Insert(AnyOf(m_blocks), at, Between(0, OdaPI), Between(0.5, 2)));
        }
    }

    void MoveEntity()
    {
        if (const Placed* placed = AnyPlaced(); placed && !placed->id.isErased())
        {
            Edit<OdDbEntity>(placed->id)
                ->transformBy(OdGeMatrix3d::translation({Between(-10, 10), Between(-10, 10), 0}));
            Note("move");
        }
    }

    void EraseAny()
    {
        std::vector<OdDbObjectId> live;
        for (const Placed& placed : m_placed)
            if (!placed.id.isErased())
                live.push_back(placed.id);
        Edit(AnyOf(live))->erase();
        Note("erase, as the drawing is full");
    }

    void EraseOrUnerase()
    {
        if (const Placed* placed = AnyPlaced())
        {
            const bool erasing = !placed->id.isErased();
            Edit(placed->id)->erase(erasing);
            Note(erasing ? "erase" : "unerase");
        }
    }

    /// Changes what an inserted block holds: moves, erases or adds one of its entities.
    void EditBlock()
    {
        std::vector<const Placed*> inBlocks;
        for (const Placed& placed : m_placed)
            if (!placed.ownerId.isNull() && !placed.id.isErased())
                inBlocks.push_back(&placed);
        if (inBlocks.empty() || OneIn(3))
            return PlaceEntity(AnyOf(m_blocks));
        const Placed& placed = *AnyOf(inBlocks);
        if (OneIn(3))
        {
            Edit(placed.id)->erase();
            Note("erase in block");
        }
        else
        {
            Edit<OdDbEntity>(placed.id)->transformBy(OdGeMatrix3d::translation({Between(-3, 3), Between(-3, 3), 0}));
            Note("move in block");
        }
    }

    void FreezeOrThawLayer()
    {
        const OdDbObjectId layer = AnyOf(m_layers);
        const bool freezing = !OdDbLayerTableRecordPtr(layer.safeOpenObject())->isFrozen();
        Edit<OdDbLayerTableRecord>(layer)->setIsFrozen(freezing);
        Note(freezing ? "freeze" : "thaw");
    }

    void ChangeVariable()
    {
        switch (Below(3))
        {
        case 0:
            Database().setFILLMODE(!Database().getFILLMODE());
            Note("FILLMODE");
            break;
        case 1:
        {
            static constexpr std::int16_t kPointModes[] = {0, 2, 3, 34, 66};
            Database().setPDMODE(kPointModes[Below(std::size(kPointModes))]);
            Note("PDMODE");
            break;
        }
        default:
            Database().setLTSCALE(Between(0.5, 3));
            Note("LTSCALE");
        }
    }

    void Zoom()
    {
        LookAt(Anywhere(20), Between(1, 4));
        Note("zoom");
    }

    void SwitchLayout()
    {
        const bool toModel = Database().currentLayoutId() != Database().modelLayoutId();
        ShowLayout(toModel ? Database().modelLayoutId() : SheetId());
        LookAt({0, 0}, 2.0);
        Note(toModel ? "to model" : "to sheet");
    }

    void SelectSome()
    {
        if (OneIn(3))
        {
            m_highlighted->Clear();
            Note("deselect");
            return;
        }
        const At from = Anywhere(60);
        m_highlighted->SelectByCrossingWindow(from, At(from.x + Between(5, 40), from.y + Between(5, 40)), DrawnView(),
                                              nullptr);
        Note("select");
    }

    const Placed* AnyPlaced()
    {
        if (m_placed.empty())
            return nullptr;
        // A full window erases rather than brings back.
        const Placed& placed = AnyOf(m_placed);
        if (placed.id.isErased() && LiveEntities() >= kMostLiveEntities)
            return nullptr;
        return &placed;
    }

    std::size_t LiveEntities() const
    {
        return std::size_t(std::ranges::count_if(m_placed, [](const Placed& placed) { return !placed.id.isErased(); }));
    }

    // The report of a difference.
    void Note(std::string action)
    {
        m_history.push_back(std::move(action));
        if (m_history.size() > kStepsRemembered)
            m_history.pop_front();
    }

    std::string History() const
    {
        std::ostringstream out;
        out << "\nafter";
        for (const std::string& action : m_history)
            out << ' ' << action << ',';
        return out.str();
    }

    /// The members of `some` that `others` lacks, by handle and class.
    static std::string Unshared(const char* what, const Ids& some, const Ids& others)
    {
        std::ostringstream out;
        for (const OdDbObjectId& id : some)
            if (std::ranges::find(others, id) == others.end())
                out << ' ' << what << " #" << std::uint64_t(id.getHandle()) << ' '
                    << id.safeOpenObject(OdDb::kForRead, true)->isA()->name().toQString().toStdString();
        return out.str();
    }

    static Ids Sorted(Ids ids)
    {
        std::ranges::sort(ids,
                          [](const OdDbObjectId& a, const OdDbObjectId& b) { return a.getHandle() < b.getHandle(); });
        return ids;
    }

    /// Saves both pictures where they can be looked at, and answers where.
    std::string Keep(const QImage& cached, const QImage& fresh) const
    {
        const QString stem = QDir::temp().filePath(QString("cache-%1-%2").arg(GetParam().name.c_str()).arg(m_checks));
        cached.save(stem + "-cached.png");
        fresh.save(stem + "-fresh.png");
        return stem.toStdString() + "-*.png";
    }

    std::vector<OdDbObjectId> m_layers;
    std::vector<OdDbObjectId> m_blocks;
    OdDbObjectId m_dashed;
    std::vector<Placed> m_placed;
    std::deque<std::string> m_history;
    const std::unique_ptr<CWzSelectionSetImpl> m_highlighted = NewSet();
};
} // namespace

TEST_P(CacheNeverLies, ThroughARandomRunOfEditsViewsAndSelections)
{
    const int steps = PositiveFromEnvironment("WZ_CACHE_STEPS", kDefaultSteps);
    QElapsedTimer timer;
    timer.start();
    int step = 0;
    while (step < steps)
    {
        for (int quiet = 1 + Below(kMostStepsBetweenChecks); quiet > 0 && step < steps; --quiet, ++step)
            Step();
        ASSERT_TRUE(ShowsAsAfresh()) << "at step " << step;
    }
    RecordProperty("steps", steps);
    RecordProperty("checks", m_checks);
    RecordProperty("milliseconds", int(timer.elapsed()));
}

INSTANTIATE_TEST_SUITE_P(, CacheNeverLies, testing::Values(CachedPainter(), WindowRenderer(WzRenderer::GLCore)),
                         testing::PrintToStringParamName());

TEST_P(CacheNeverLies, VariablesOfTheDrawingReachTheViewsOfASheetsViewports)
{
    Add(Hatch(Rectangle({-20, -20}, {0, 0})).Color(kInk));
    Add(Point({20, 10}).Color(kInk));
    ShowLayout(SheetId());
    LookAt({0, 0}, 2.0);
    Render();
    Database().setFILLMODE(false);
    Database().setPDMODE(kCrossMode);
    Render();
    EXPECT_TRUE(ShowsAsAfresh());
}
