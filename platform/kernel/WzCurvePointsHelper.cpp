#include "kernel/WzCurvePointsHelper.h"

#include "kernel/WzAperture.h"
#include "kernel/WzGeomUtils.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUtils.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/curves/OdDbCurve.h"
#include "sdk/db/entities/curves/OdDbEllipse.h"
#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/ge/OdGePlane.h"

#include <optional>

namespace WzCurvePointsHelper
{
namespace
{
using Mode = CWzOsnapPoint::OsnapMode;

constexpr std::size_t kMaxRememberedCenters = 8;
/// Only so many curves, those nearest to the cursor, are crossed with each other.
constexpr std::size_t kMaxCrossedCurves = 32;

/// One entity, or one piece of it, that can be snapped to.
struct Target
{
    const CWzDetailedSubentPath* path = nullptr;
    OdDbEntityPtr entity;
    /// The identity for a curve that could be copied into the world, where angles and crossings come out true.
    OdGeMatrix3d toWorld;
    OdGsMarker marker = 0;
    bool isWorldCurve = false;
    std::optional<OdGePoint3d> nearest;
    /// The round entity as it is in its block, when the transform kept it round: its quadrants lie on the block's
    /// axes, and turn with the block. An ellipse's are the ends of its axes wherever it lies.
    OdDbEntityPtr inBlock;
    OdGeMatrix3d blockToWorld;
    /// The references on the way to the entity that clip their blocks, with the transform from the world into each.
    std::vector<std::pair<OdDbBlockReferencePtr, OdGeMatrix3d>> clips;
};

/// The clipping references among those that lead to the entity at the end of the path.
std::vector<std::pair<OdDbBlockReferencePtr, OdGeMatrix3d>> ClipsOn(const OdDbObjectIdArray& path)
{
    std::vector<std::pair<OdDbBlockReferencePtr, OdGeMatrix3d>> clips;
    OdGeMatrix3d blockToWorld;
    for (std::size_t index = 0; index + 1 < path.size(); ++index)
    {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(path[index].openObject());
        if (!reference)
            break;
        blockToWorld *= reference->blockTransform();
        if (reference->isClipped())
            clips.emplace_back(reference, CWzUtils::InvertTransform(blockToWorld));
    }
    return clips;
}

/// The pieces of a curve that a transform distorts beyond what its own kind can hold, as the arcs of a polyline in a
/// block scaled unevenly are, each copied into the world as the curve that it is drawn as there: a circular arc turns
/// elliptical. Only the piece that the marker names, or all of them.
std::vector<OdDbCurvePtr> WorldPieces(const OdDbCurve& curve, OdGsMarker marker, const OdGeMatrix3d& toWorld)
{
    const unsigned count = curve.numSegments();
    const bool isOnePiece = marker > 0 && marker <= OdGsMarker(count);
    const unsigned first = isOnePiece ? unsigned(marker - 1) : 0;
    std::vector<OdDbCurvePtr> pieces;
    for (unsigned index = first; index < (isOnePiece ? first + 1 : count); ++index)
    {
        std::unique_ptr<OdGeCurve3d> segment = curve.segmentAt(index);
        if (const auto* arc = dynamic_cast<const OdGeCircArc3d*>(segment.get()))
            segment = std::make_unique<OdGeEllipArc3d>(*arc);
        segment->transformBy(toWorld);
        if (OdDbCurvePtr piece; OdDbCurve::createFromOdGeCurve(*segment, piece) == eOk)
            pieces.push_back(piece);
    }
    return pieces;
}

/// The edge of a body that a path names, as a curve of its own in the body's coordinates, so that it is snapped to and
/// crossed as the curve that it is. Null for any other path.
OdDbEntityPtr EdgeOf(const OdDbEntityPtr& entity, const OdDbFullSubentPath& path)
{
    if (!entity || OdDbCurve::cast(entity) || path.subentId().type() != OdDb::kEdgeSubentType)
        return nullptr;
    return OdDbCurve::cast(entity->subentPtr(path));
}

/// A curve comes into the world whole when it can, else piece by piece, so that angles, lengths and crossings are
/// those of what is drawn. Anything else is asked in its own coordinates.
std::vector<Target> OpenTargets(const CWzDetailedSubentPath& path)
{
    Target target;
    target.path = &path;
    target.entity = path.rxPath;
    if (const OdDbFullSubentPath& full = path.fullPath(); !full.objectIds().isEmpty())
    {
        target.entity = OdDbEntity::cast(full.objectIds().last().openObject());
        target.toWorld = CWzGeomUtils::GetTransform(full);
        target.clips = ClipsOn(full.objectIds());
        if (const OdDbEntityPtr edge = EdgeOf(target.entity, full))
            target.entity = edge;
        else if (OdGsMarkerArray markers;
                 target.entity && target.entity->getGsMarkersAtSubentPath(full, markers) == eOk && markers.size() == 1)
            target.marker = markers.first();
    }
    if (!target.entity)
        return {};

    const OdDbCurvePtr curve = OdDbCurve::cast(target.entity);
    if (!curve)
        return {target};
    target.isWorldCurve = true;
    if (OdDbEntityPtr copy = target.entity;
        target.toWorld == OdGeMatrix3d::kIdentity || curve->getTransformedCopy(target.toWorld, copy) == eOk)
    {
        if (target.toWorld != OdGeMatrix3d::kIdentity && copy->isA() == target.entity->isA() &&
            !target.entity->isKindOf(OdDbEllipse::desc()))
        {
            target.inBlock = target.entity;
            target.blockToWorld = target.toWorld;
        }
        target.entity = copy;
        target.toWorld = {};
        return {target};
    }
    std::vector<Target> pieces;
    for (const OdDbCurvePtr& piece : WorldPieces(*curve, target.marker, target.toWorld))
        pieces.push_back({.path = &path, .entity = piece, .isWorldCurve = true, .clips = target.clips});
    return pieces;
}

bool IsStraight(const Target& target)
{
    const OdDbCurvePtr curve = OdDbCurve::cast(target.entity);
    const auto segment = curve && curve->numSegments() > 0
                             ? curve->segmentAt(static_cast<unsigned>(std::max<OdGsMarker>(target.marker - 1, 0)))
                             : nullptr;
    return segment && segment->isKindOf(OdGe::kLinearEnt3d);
}

/// One search around one cursor position.
class Search
{
public:
    Search(const CWzAperture& aperture, std::int16_t osmode, const OdGePoint3dArray& basePoints,
           const OdGeTol& tolerance)
        : m_aperture(aperture), m_osmode(osmode), m_basePoints(basePoints), m_tolerance(tolerance)
    {
    }

    void AddPointsOf(const CWzDetailedSubentPath& path)
    {
        for (Target& target : OpenTargets(path))
        {
            target.nearest = ClosestOffer(target, Mode::kNearest);
            // A tracking curve is there only to be crossed.
            if (!path.rxPath)
                AddOwnPoints(target);
            if (target.isWorldCurve && target.nearest)
                m_curves.push_back(std::move(target));
        }
    }

    /// False when waiting input has ended the search.
    bool AddIntersections(bool checkAbort)
    {
        if (!IsOn(Mode::kIntersection) && !IsOn(Mode::kVisualIntersection))
            return true;
        std::ranges::stable_sort(m_curves, {},
                                 [this](const Target& curve) { return m_aperture.DistanceTo(*curve.nearest); });
        for (std::size_t second = 1; second < std::min(m_curves.size(), kMaxCrossedCurves); ++second)
        {
            if (checkAbort && GetWzSystemServices()->IsUserInterrupt())
                return false;
            for (std::size_t first = 0; first < second; ++first)
                Cross(m_curves[first], m_curves[second]);
        }
        return true;
    }

    /// Offers the remembered centres that the cursor has come to, and remembers those just found.
    void ExchangeCenters(CWzOsnapPointNodes& centers)
    {
        std::erase_if(centers, [this](const CWzOsnapPointNode& center) {
            return !IsOn(Mode::kCenter) || !IsStillCenter(center);
        });
        for (const CWzOsnapPointNode& found : m_found)
            if (found.mode == Mode::kCenter && !Holds(centers, found))
                centers.push_back(found);
        if (centers.size() > kMaxRememberedCenters)
            centers.erase(centers.begin(), centers.end() - kMaxRememberedCenters);
        // A centre remembered in one view may lie where this one shows nothing, as beyond the edge of another tile.
        for (const CWzOsnapPointNode& center : centers)
            if (m_aperture.Contains(center.point) && !m_aperture.IsClippedAway(center.point) && !Holds(m_found, center))
                m_found.push_back(center);
    }

    CWzOsnapPointNodes TakeBestFirst()
    {
        // Of two points in one place, the mode with the lower number wins: an end point over an intersection.
        constexpr double kStepsPerPixel = 1000;
        std::vector<std::tuple<int, double, int, std::size_t>> order;
        for (const CWzOsnapPointNode& node : m_found)
            order.emplace_back(RankOf(node), std::round(m_aperture.DistanceTo(node.point) * kStepsPerPixel), node.mode,
                               order.size());
        std::ranges::sort(order);

        CWzOsnapPointNodes sorted;
        for (const auto& [rank, distance, mode, index] : order)
            sorted.push_back(std::move(m_found[index]));
        return sorted;
    }

private:
    enum Rank
    {
        kInsideAperture,
        kParallelToCurve,
        kOnCurve,
        kElsewhere
    };

    bool IsOn(Mode mode) const { return CWzUtils::IsModeEnabled(m_osmode, mode); }

    Rank RankOf(const CWzOsnapPointNode& node) const
    {
        if (node.mode == Mode::kParallel)
            return kParallelToCurve;
        if (node.mode == Mode::kNearest)
            return kOnCurve;
        return m_aperture.Contains(node.point) ? kInsideAperture : kElsewhere;
    }

    bool Holds(const CWzOsnapPointNodes& nodes, const CWzOsnapPointNode& node) const
    {
        return std::ranges::any_of(
            nodes, [&](const CWzOsnapPointNode& held) { return held.isEqualTo(node, m_tolerance.equalPoint()); });
    }

    /// The entity may have been moved or erased since.
    bool IsStillCenter(const CWzOsnapPointNode& center) const
    {
        return std::ranges::any_of(OpenTargets(center.paths.first), [&](const Target& target) {
            return OffersOf(target, Mode::kCenter, {}).contains(center.point);
        });
    }

    OdGePoint3dArray OffersOf(const Target& target, Mode mode, const OdGePoint3d& from) const
    {
        OdGePoint3dArray points;
        if (target.isWorldCurve)
        {
            target.entity->getOsnapPoints(OdDb::OsnapMode(mode), target.marker, m_aperture.GetCursor(), from,
                                          m_aperture.GetSight(), points);
            return points;
        }
        const CWzAperture local = m_aperture.Inside(target.toWorld);
        target.entity->getOsnapPoints(OdDb::OsnapMode(mode), target.marker, local.GetCursor(),
                                      target.toWorld.inverse() * from, local.GetSight(), points);
        for (OdGePoint3d& point : points)
            point = target.toWorld * point;
        return points;
    }

    std::optional<OdGePoint3d> Closest(OdGePoint3dArray points) const
    {
        const auto distance = [this](const OdGePoint3d& point) { return m_aperture.DistanceTo(point); };
        std::erase_if(points, [&](const OdGePoint3d& point) { return !std::isfinite(distance(point)); });
        return points.isEmpty() ? std::nullopt : std::optional(std::ranges::min(points, {}, distance));
    }

    std::optional<OdGePoint3d> ClosestOffer(const Target& target, Mode mode, const OdGePoint3d& from = {}) const
    {
        return Closest(Shown(OffersOf(target, mode, from), target));
    }

    /// Where a clip of the view or of a block hides the entity, nothing of it can be snapped to.
    OdGePoint3dArray Shown(OdGePoint3dArray points, const Target& target) const
    {
        std::erase_if(points, [this](const OdGePoint3d& point) { return m_aperture.IsClippedAway(point); });
        for (const auto& [reference, worldToBlock] : target.clips)
            std::erase_if(points,
                          [&](const OdGePoint3d& point) { return reference->isClippedAway(worldToBlock * point); });
        return points;
    }

    void Add(Mode mode, const std::optional<OdGePoint3d>& point, const Target& first, const Target* second = nullptr)
    {
        if (point)
            m_found.push_back({mode, *point, {*first.path, second ? *second->path : CWzDetailedSubentPath()}});
    }

    /// The same entity asked in its block's coordinates.
    static Target InBlock(const Target& target)
    {
        return {.path = target.path,
                .entity = target.inBlock,
                .toWorld = target.blockToWorld,
                .marker = target.marker,
                .clips = target.clips};
    }

    void AddOwnPoints(const Target& target)
    {
        for (const Mode mode : {Mode::kEnd, Mode::kMid, Mode::kCenter, Mode::kNode, Mode::kInsertion})
            if (IsOn(mode))
                Add(mode, ClosestOffer(target, mode), target);
        if (IsOn(Mode::kQuadrant))
            Add(Mode::kQuadrant, ClosestOffer(target.inBlock ? InBlock(target) : target, Mode::kQuadrant), target);
        for (const Mode mode : {Mode::kPerpendicular, Mode::kTangent})
            for (const OdGePoint3d& base : m_basePoints)
                if (IsOn(mode))
                    Add(mode, ClosestOffer(target, mode, base), target);
        if (IsOn(Mode::kNearest))
            Add(Mode::kNearest, target.nearest, target);

        // These two mark the place where the user rests, to track from there afterwards.
        if (const auto end =
                IsOn(Mode::kExtension) && target.isWorldCurve ? ClosestOffer(target, Mode::kEnd) : std::nullopt;
            end && m_aperture.Contains(*end))
            Add(Mode::kExtension, end, target);
        if (IsOn(Mode::kParallel) && !m_basePoints.isEmpty() && IsStraight(target))
            Add(Mode::kParallel, target.nearest, target);
    }

    void Cross(const Target& first, const Target& second)
    {
        // The pieces of one curve meet only where one ends and the next begins.
        if (first.path == second.path)
            return;
        // Where tracking curves cross each other is the tracking point's business.
        if (first.path->rxPath)
            return second.path->rxPath ? void() : Cross(second, first);

        const auto insideAperture = [&](OdGePoint3dArray points) {
            std::erase_if(points, [this](const OdGePoint3d& point) { return !m_aperture.Contains(point); });
            return Closest(Shown(Shown(std::move(points), first), second));
        };
        OdGePoint3dArray points;
        first.entity->intersectWith(second.entity, OdDb::kOnBothOperands, points, first.marker, second.marker);
        if (const auto crossing = insideAperture(std::exchange(points, {})))
            return Add(IsOn(Mode::kIntersection) ? Mode::kIntersection : Mode::kVisualIntersection, crossing, first,
                       &second);
        if (!IsOn(Mode::kVisualIntersection))
            return;
        const OdGePlane screen(m_aperture.GetCursor(), m_aperture.GetSight().transpose().getCsZAxis());
        first.entity->intersectWith(second.entity, OdDb::kOnBothOperands, screen, points, first.marker, second.marker);
        Add(Mode::kVisualIntersection, insideAperture(std::move(points)), first, &second);
    }

    const CWzAperture& m_aperture;
    std::int16_t m_osmode;
    const OdGePoint3dArray& m_basePoints;
    OdGeTol m_tolerance;
    std::vector<Target> m_curves;
    CWzOsnapPointNodes m_found;
};
} // namespace

OsnapResult GetClosestOsnapPoint(const CWzView* view, std::int16_t osmode, const CWzSubentPaths& paths,
                                 CWzOsnapPointNode& closest, CWzOsnapPointNodes& centers,
                                 CWzOsnapPointNodes& candidates, const OdGePoint3d& cursor,
                                 const OdGePoint3dArray& basePoints, double aperture, const OdGeTol& tolerance,
                                 bool checkAbort)
{
    const CWzAperture area(*view, cursor, aperture);
    Search search(area, osmode, basePoints, tolerance);
    for (const CWzDetailedSubentPath& path : paths)
        search.AddPointsOf(path);
    search.ExchangeCenters(centers);
    if (!search.AddIntersections(checkAbort))
        return kOsnapAborted;

    candidates = search.TakeBestFirst();
    if (candidates.empty())
        return kOsnapNotFound;
    closest = candidates.front();
    return kOsnapFound;
}
} // namespace WzCurvePointsHelper
