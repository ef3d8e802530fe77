// The library's cases and their targets. A case leaves its drawing as it found it, or has the suite drop it.

#include "bench/Drawing.h"
#include "bench/Scatter.h"
#include "bench/Suite.h"
#include "kernel/WzSelectionSetImpl.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"

namespace
{
constexpr std::size_t kGrowthStep = Suite::kGrowthStep;
/// By how much a time may grow when the scene grows by a step.
constexpr double kGrowthLimit = 15.0;
/// Selecting everything, with its highlight, must keep closer to the work.
constexpr double kSelectAllGrowthLimit = 11.0;

/// Where a line left by accident lies, as drawings from other programs often hold one: far beyond single precision.
constexpr double kStrayDistance = 1e9;

/// A drawing that cases share.
struct Scene
{
    std::string title;
    Content content;
    std::size_t count;
    WzRenderer renderer = WzRenderer::GLCore;
    /// Adds a line far away from the others, out of sight.
    bool hasStray = false;

    // Both the name under which the suite is asked for the drawing and the start of its case
    // names, as in "lines/5000". Content, renderer and stray are not part of it, so scenes that
    // differ in these need different titles.
    std::string Name() const { return title + '/' + std::to_string(count); }
    Scene Shrunk() const { return {title, content, count / kGrowthStep, renderer, hasStray}; }
};

/// Gives the cases of a scene their drawing, and checks their pictures.
class Stage
{
public:
    Stage(Suite& suite, Scene scene) : m_suite(suite), m_scene(std::move(scene)) {}

    std::size_t Count() const { return m_scene.count; }

    Drawing& Empty() const
    {
        // Empty and Drawn ask for the same name, so a filled drawing left there by another case
        // has to go first.
        Discard();
        return m_suite.Scene(m_scene.Name(), [this] { return std::make_shared<Drawing>(m_scene.renderer); });
    }

    /// Filled, and with its cache warm.
    Drawing& Drawn() const
    {
        // The drawing is filled and painted in here, outside a trial's timed part, so a case that
        // starts from it does not pay for the first frame.
        return m_suite.Scene(m_scene.Name(), [this] {
            auto drawing = std::make_shared<Drawing>(m_scene.renderer);
            Fill(*drawing);
            drawing->Paint();
            return drawing;
        });
    }

    void Fill(Drawing& drawing) const
    {
        drawing.Fill(m_scene.content, m_scene.count);
        // The stray copies the first entity's layer and colour, so it has to follow Fill.
        if (m_scene.hasStray)
            drawing.AddStrayLine({kStrayDistance, kStrayDistance});
    }
    void Discard() const { m_suite.DropScene(); }

    void RequireDrawn(const QImage& picture, double zoom = 1.0) const
    {
        // The zoom matters to the check of lines alone; the site plan brings its own pixel figure.
        if (m_scene.content == Content::SitePlan)
            return RequireEntitiesDrawn(picture, m_scene.count, kSitePlanPixels);
        if (m_scene.content == Content::Lines)
            return RequireLinesDrawn(picture, m_scene.count, zoom);
        RequireEntitiesDrawn(picture, m_scene.count);
    }

private:
    Suite& m_suite;
    const Scene m_scene;
};

// `run` is a plain function pointer, which lets the cases below be constants. AddGrowth alone
// reads `growthLimit`.
struct Case
{
    const char* name;
    void (*run)(const Stage&, Trial&);
    int trials;
    double growthLimit = kGrowthLimit;
};

OdGePoint3d World(const QPointF& point)
{
    return {point.x(), point.y(), 0.0};
}

/// Times a frame of a view that has moved by a pixel, and answers it.
QImage TimeRedraw(Drawing& drawing, double zoom, Trial& trial)
{
    // Both pictures are taken outside the timed part, since reading pixels back is no part of a
    // redraw. Aim shifts the view, so equal pictures would mean that no new frame was drawn.
    const QImage before = drawing.Picture();
    trial.Time([&] {
        drawing.Aim(zoom);
        drawing.Paint();
    });
    QImage after = drawing.Picture();
    Require(after != before, "a new picture");
    return after;
}

// Times the adding of the entities together with their first painting. It starts from an empty
// drawing and leaves a filled and painted one under the scene's name.
void FirstPicture(const Stage& stage, Trial& trial)
{
    Drawing& drawing = stage.Empty();
    const double bytesBefore = ResidentBytes();
    trial.Time([&] {
        stage.Fill(drawing);
        drawing.Paint();
    });
    // The first pick builds the index, which counts towards the memory.
    drawing.CreateSelectionSet()->SelectByPoint(World(kViewCenter), kPickBoxSize / 2, &drawing.View(), nullptr, false);
    // The growth of the whole process, shared among the entities: 50,000,000 bytes more for
    // 100,000 entities makes 500 each.
    trial.SetBytesPerEntity((ResidentBytes() - bytesBefore) / double(stage.Count()));
    stage.RequireDrawn(drawing.Picture());
}

void Redraw(const Stage& stage, Trial& trial)
{
    stage.RequireDrawn(TimeRedraw(stage.Drawn(), 1.0, trial));
}

void ZoomedRedraw(const Stage& stage, Trial& trial)
{
    Drawing& drawing = stage.Drawn();
    stage.RequireDrawn(TimeRedraw(drawing, kCloseZoom, trial), kCloseZoom);
    // Back to zoom 1. This second shift undoes the one in TimeRedraw, so the next case finds the
    // view as it was.
    drawing.Aim();
    drawing.Paint();
}

void MoveOneLine(const Stage& stage, Trial& trial)
{
    // The topmost line, so that no other hides its move.
    Drawing& drawing = stage.Drawn();
    const QImage before = drawing.Picture();
    trial.Time([&] {
        {
            // The inner braces release the line before Paint, so that it is no longer open for
            // writing when the view draws it.
            const OdDbLinePtr line = drawing.Ids().back().safeOpenObject(OdDb::kForWrite);
            // Twice the way to the centre mirrors the start point in it: with the centre at x 400,
            // a start at 100 moves by 600 to 700, and the next trial takes it back by -600.
            const OdGeVector3d toOppositeSide = (World(kViewCenter) - line->startPoint()) * 2;
            line->transformBy(OdGeMatrix3d::translation(toOppositeSide));
        }
        drawing.Paint();
    });
    Require(drawing.Picture() != before, "the line to move");
    stage.RequireDrawn(drawing.Picture());
}

void MoveMouse(const Stage& stage, Trial& trial)
{
    constexpr std::size_t kMoveCount = 10;
    Drawing& drawing = stage.Drawn();
    CWzHostInputManager& input = drawing.Input();
    // The request is there for the snap point, and the flag is cleared after it so that the
    // rollover highlight shows too; the loop requires both.
    input.RequestPoint();
    // A command that asks for a point shows no rollover highlight. Outside one, a move pays for both.
    drawing.Document().State().command.insideCommand = false;
    for (const QPointF& point : PickPoints(kMoveCount))
    {
        const QImage before = drawing.Picture();
        trial.Time([&] {
            drawing.MoveMouse(point);
            drawing.Paint();
        });
        Require(input.GetOsnapPoint(false), "a snap point");
        Require(!input.GetSelectionPreviewData().isNull(), "a highlighted line");
        Require(drawing.Picture() != before, "the cursor to move");
    }
    // Ten timed moves make up one trial, and this tells it how many operations its time covers.
    trial.SetOperationCount(kMoveCount);
    // Ends the request and takes the cursor out, so that neither is left in the drawing for later
    // cases.
    input.CancelRequest();
    drawing.HideCursor();
}

/// The pointer goes from dimension to dimension, outside a command, and each lights up in turn.
void HoverDimensions(const Stage& stage, Trial& trial)
{
    constexpr std::size_t kMoveCount = 10;
    Drawing& drawing = stage.Drawn();
    CWzHostInputManager& input = drawing.Input();
    const std::vector<QPointF>& points = drawing.DimensionPoints();
    // One entity in nine is a dimension, the first at index 3, so ten of them take at least 85
    // entities. The check also keeps points[index] in range.
    Require(points.size() >= kMoveCount, "enough dimensions");
    for (std::size_t index = 0; index < kMoveCount; ++index)
    {
        const QImage before = drawing.Picture();
        trial.Time([&] {
            drawing.MoveMouse(points[index]);
            drawing.Paint();
        });
        Require(!input.GetSelectionPreviewData().isNull(), "a highlighted entity");
        Require(drawing.Picture() != before, "the highlight to move");
    }
    trial.SetOperationCount(kMoveCount);
    drawing.HideCursor();
}

void Pick(const Stage& stage, Trial& trial)
{
    Drawing& drawing = stage.Drawn();
    const auto set = drawing.CreateSelectionSet();
    const std::vector<QPointF> points = PickPoints(kPickCount);
    std::size_t found = 0;
    for (const QPointF& point : points)
    {
        trial.Time([&] {
            // The set is reused, so without Clear a pick would also count what earlier picks
            // found.
            set->Clear();
            set->SelectByPoint(World(point), kPickBoxSize / 2, &drawing.View(), nullptr, false);
            // A line found from two points counts twice: `found` is a sum over the picks, not a
            // number of distinct lines.
            found += set->GetLength();
        });
    }
    trial.SetOperationCount(points.size());
    RequireLinesPicked(found, stage.Count(), points);
}

void SelectWindow(const Stage& stage, Trial& trial)
{
    Drawing& drawing = stage.Drawn();
    const auto set = drawing.CreateSelectionSet();
    std::size_t found = 0;
    trial.Time([&] {
        set->SelectByWindow(World(kMiddleQuarter.topLeft()), World(kMiddleQuarter.bottomRight()), &drawing.View(),
                            nullptr);
        found = set->GetIdArray().size();
    });
    RequireLinesEnclosed(found, stage.Count(), kMiddleQuarter);
}

void RequireAllMembers(const CWzSelectionSet& set, const Drawing& drawing)
{
    Require(std::ranges::all_of(drawing.Ids(), [&](const OdDbObjectId& id) { return set.IsMember(id); }),
            "every entity in the set");
}

void SelectAll(const Stage& stage, Trial& trial)
{
    Drawing& drawing = stage.Drawn();
    CWzSelectionSetImpl& set = drawing.Input().MainSelection();
    const QImage before = drawing.Picture();
    trial.Time([&] {
        set.SelectAll(nullptr);
        drawing.Paint();
    });
    RequireAllMembers(set, drawing);
    Require(drawing.Picture() != before, "a highlight");
    // Without this, the highlight would stay in the shared drawing, and the next trial's `before`
    // would already show it.
    set.Clear();
    drawing.Paint();
}

void AddIds(const Stage& stage, Trial& trial)
{
    Drawing& drawing = stage.Drawn();
    const auto set = drawing.CreateSelectionSet();
    trial.Time([&] {
        // The ids go in one by one. Were Add to search the whole set, the time would grow with the
        // square of the count, which the growth target would show.
        for (const OdDbObjectId& id : drawing.Ids())
            set->Add(id);
    });
    RequireAllMembers(*set, drawing);
}

void FreezeAndThaw(const Stage& stage, Trial& trial)
{
    Drawing& drawing = stage.Drawn();
    const auto freeze = [&](bool frozen) {
        trial.Time([&] {
            // The temporary pointer releases the layer at the end of this statement, before Paint.
            OdDbLayerTableRecordPtr(drawing.Layer().safeOpenObject(OdDb::kForWrite))->setIsFrozen(frozen);
            drawing.Paint();
        });
        return drawing.Picture();
    };
    // Fill puts the entities on Layer(), and a stray goes there too, so freezing this one layer
    // must leave a blank picture. Freezing comes first, which leaves the layer thawed for later
    // cases. The two timed parts make up one trial.
    Require(InkDepth(freeze(true)) == 0.0, "a frozen layer to show nothing");
    stage.RequireDrawn(freeze(false));
}

void EraseTenth(const Stage& stage, Trial& trial)
{
    constexpr std::size_t kStride = 10;
    constexpr double kLeastInkLeft = 0.8;
    constexpr double kMostInkLeft = 0.97;
    Drawing& drawing = stage.Drawn();
    const auto eraseAndPaint = [&](bool erased) {
        // Opening with `true` accepts erased objects, which the second pass needs in order to
        // bring them back.
        for (std::size_t index = 0; index < stage.Count(); index += kStride)
            drawing.Ids()[index].safeOpenObject(OdDb::kForWrite, true)->erase(erased);
        drawing.Paint();
    };
    const double inkBefore = InkDepth(drawing.Picture());
    trial.Time([&] { eraseAndPaint(true); });
    // Of 1000 entities, 100 go and 900 stay, a share near 0.9. Overlaps and differing lengths move
    // the share of ink, hence a range from 0.8 to 0.97.
    RequireBetween(InkDepth(drawing.Picture()) / inkBefore, kLeastInkLeft, kMostInkLeft, "the share of ink left");
    // Not timed; it restores the entities for the cases that share the drawing.
    eraseAndPaint(false);
}

constexpr Case kFirstPicture{"first-picture", FirstPicture, 2};
constexpr Case kRedraw{"redraw", Redraw, 7};
constexpr Case kZoomedRedraw{"zoomed-redraw", ZoomedRedraw, 5};
constexpr Case kMoveOneLine{"move-one-line", MoveOneLine, 4}; // an even number puts it back
constexpr Case kMoveMouse{"move-mouse", MoveMouse, 3};
constexpr Case kPick{"pick", Pick, 3};
constexpr Case kSelectWindow{"window", SelectWindow, 3};
constexpr Case kSelectAll{"select-all", SelectAll, 2, kSelectAllGrowthLimit};
constexpr Case kAddIds{"add-ids", AddIds, 9};
constexpr Case kFreezeAndThaw{"freeze-and-thaw", FreezeAndThaw, 2};
constexpr Case kEraseTenth{"erase-tenth", EraseTenth, 2};
constexpr Case kHoverDimensions{"hover-dimensions", HoverDimensions, 3};

std::string NameOf(const Scene& scene, const Case& benchCase)
{
    return scene.Name() + '/' + benchCase.name;
}

void AddCases(Suite& suite, const Scene& scene, const std::vector<Case>& cases)
{
    for (const Case& benchCase : cases)
    {
        // The cases run later, when the scene and the list passed in may be gone, so the lambda
        // holds its own Stage and function pointer. Stage keeps a reference to the suite, which
        // must outlive the cases.
        suite.AddCase(NameOf(scene, benchCase), benchCase.trials,
                      [stage = Stage(suite, scene), run = benchCase.run](Trial& trial) { run(stage, trial); });
    }
}

/// Adds the cases for the scene that is a step smaller, and their targets.
void AddGrowth(Suite& suite, const Scene& scene, const std::vector<Case>& cases)
{
    // The caller has to add the same cases for the larger scene, since the targets name both. For
    // 50,000 and 5000 lines, the target of select-all reads "lines/50000/select-all : 5000" and
    // has the limit 11.
    const Scene smaller = scene.Shrunk();
    AddCases(suite, smaller, cases);
    for (const Case& benchCase : cases)
    {
        suite.AddTarget({NameOf(scene, benchCase) + " : " + std::to_string(smaller.count), NameOf(scene, benchCase),
                         NameOf(smaller, benchCase), benchCase.growthLimit});
    }
}

void AddScatterCases(Suite& suite)
{
    const Scene lines{"lines", Content::Lines, suite.EntityCount()};
    const Scene painted{"painter", Content::Lines, suite.EntityCount(), WzRenderer::Painter};
    const Scene stray{"stray", Content::Lines, suite.EntityCount(), WzRenderer::GLCore, true};
    AddCases(suite, painted, {{kRedraw.name, kRedraw.run, 3}});
    AddCases(suite, stray, {kRedraw});
    AddCases(suite, lines,
             {kFirstPicture, kRedraw, kZoomedRedraw, kPick, kSelectWindow, kMoveMouse, kMoveOneLine, kSelectAll,
              kAddIds, kFreezeAndThaw, kEraseTenth});

    const std::string redraw = NameOf(lines, kRedraw);
    const std::string firstPicture = NameOf(lines, kFirstPicture);
    // A target sets one case against another and limits their ratio: if a full redraw takes 50 ms,
    // 0.2 leaves 10 ms for the zoomed one. The reference cases are named by plain strings, so
    // renaming one where it is added means changing it here too.
    for (const Target& target : std::initializer_list<Target>{
             {"redraw : bare OpenGL", redraw, "bare-opengl/redraw", 1.5},
             {"redraw with the painter : Graphics View", NameOf(painted, kRedraw), "graphics-view/redraw", 0.5},
             {"first picture : Graphics View", firstPicture, "graphics-view/first-picture", 0.5},
             {"redraw zoomed in ten times : full redraw", NameOf(lines, kZoomedRedraw), redraw, 0.2},
             {"move one line, then redraw : full redraw", NameOf(lines, kMoveOneLine), redraw, 1.5},
             {"mouse move with snap and highlight : full redraw", NameOf(lines, kMoveMouse), redraw, 0.2},
             {"pick : Graphics View", NameOf(lines, kPick), "graphics-view/pick", 4.0},
             {"window over a quarter : Graphics View", NameOf(lines, kSelectWindow), "graphics-view/window", 1.0},
             {"memory for an entity : Graphics View", firstPicture, "graphics-view/first-picture", 0.8,
              Target::Figure::Memory},
             {"select all, then its highlight : full redraw", NameOf(lines, kSelectAll), redraw, 3.0}})
    {
        suite.AddTarget(target);
    }

    // Two steps of growth. The second turn takes as its larger scene the one whose cases the first
    // has just added.
    for (const Scene& scene : {lines, lines.Shrunk()})
        AddGrowth(suite, scene, {kFirstPicture, kSelectAll, kAddIds, kFreezeAndThaw, kEraseTenth});
}

void AddOtherContentCases(Suite& suite)
{
    const std::size_t count = suite.OtherContentCount();
    const std::vector cases{kFirstPicture, {kRedraw.name, kRedraw.run, 3}, kEraseTenth};
    // The highlight of a selection takes other roads for references and texts than for lines: the instances of the
    // nested block, and the strokes of the glyphs.
    const auto withSelectAll = [&] {
        std::vector<Case> more = cases;
        more.push_back(kSelectAll);
        return more;
    };
    // `own` is run at full size and `growing` at the smaller size, so `growing` must not hold a
    // case that `own` lacks. Texts have select-all at full size but no growth target for it.
    for (const auto& [scene, own, growing] :
         {std::tuple{Scene{"references", Content::References, count}, withSelectAll(), withSelectAll()},
          {Scene{"texts", Content::Texts, count}, withSelectAll(), cases},
          {Scene{"circles", Content::Circles, count}, cases, cases},
          {Scene{"dashed", Content::DashedLines, count}, cases, cases},
          {Scene{"translucent", Content::TranslucentLines, count}, cases, cases}})
    {
        AddCases(suite, scene, own);
        AddGrowth(suite, scene, growing);
    }

    // The same labels in the same font, drawn by bare QPainter.
    const Scene texts{"texts", Content::Texts, count};
    // A title of its own keeps this drawing apart from the OpenGL one, which has the same content
    // and count.
    const Scene paintedTexts{"painter-texts", Content::Texts, count, WzRenderer::Painter};
    AddCases(suite, paintedTexts, {{kRedraw.name, kRedraw.run, 3}});
    suite.AddTarget({"texts redraw : bare QPainter texts", NameOf(texts, kRedraw), "bare-painter/texts", 1.0});
    suite.AddTarget({"texts redraw with the painter : bare QPainter texts", NameOf(paintedTexts, kRedraw),
                     "bare-painter/texts", 1.0});
}

/// A drawing as users meet one, of many kinds of entity, most of them smaller than a pixel.
void AddSitePlanCases(Suite& suite)
{
    const Scene sitePlan{"site-plan", Content::SitePlan, suite.EntityCount()};
    const std::vector cases{kFirstPicture, {kRedraw.name, kRedraw.run, 3}, kSelectAll, kHoverDimensions};
    AddCases(suite, sitePlan, cases);
    AddGrowth(suite, sitePlan, {kSelectAll, kHoverDimensions});
    const std::string redraw = NameOf(sitePlan, kRedraw);
    suite.AddTarget(
        {"site plan: select all, then its highlight : full redraw", NameOf(sitePlan, kSelectAll), redraw, 3.0});
    suite.AddTarget(
        {"site plan: a mouse move over a dimension : full redraw", NameOf(sitePlan, kHoverDimensions), redraw, 0.2});
}

void AddConstructionLineCases(Suite& suite, const std::string& name, bool dashed)
{
    constexpr int kLineCount = 10;
    constexpr int kTrials = 30;
    // At this zoom a dash of 3 units is 3,000,000 pixels long, and a shift by one pixel is a
    // millionth of a unit.
    constexpr int kDeepZoom = 1'000'000;
    // The same work at either zoom meets the target, and two timings of the same work differ by this much.
    constexpr double kNoSlower = 1.1;
    // From the centre, a line goes at least this far, and so does a dash at the deep zoom.
    constexpr double kLeastPixels = kLineCount * kViewCenter.y() / 2;

    const auto caseName = [&](int zoom) { return name + "/zoom-" + std::to_string(zoom); };
    for (const int zoom : {1, kDeepZoom})
    {
        suite.AddCase(caseName(zoom), kTrials, [=, &suite](Trial& trial) {
            // Both zooms share one drawing under one name. The zoom needs no putting back, since
            // TimeRedraw sets it afresh in each trial.
            Drawing& drawing = suite.Scene(name, [=] {
                auto created = std::make_shared<Drawing>();
                created->AddConstructionLines(kLineCount, dashed);
                return created;
            });
            const QImage picture = TimeRedraw(drawing, zoom, trial);
            // Multiplying by the number of pixels turns the picture's ink depth into an amount
            // that can be held against a number of pixels.
            Require(InkDepth(picture) * picture.width() * picture.height() > kLeastPixels, "the lines to show");
        });
    }
    suite.AddTarget({caseName(kDeepZoom) + " : zoom-1", caseName(kDeepZoom), caseName(1), kNoSlower});
}
} // namespace

void AddLibraryCases(Suite& suite)
{
    AddScatterCases(suite);
    AddOtherContentCases(suite);
    AddSitePlanCases(suite);
    AddConstructionLineCases(suite, "xlines", false);
    AddConstructionLineCases(suite, "dashed-xlines", true);
}
