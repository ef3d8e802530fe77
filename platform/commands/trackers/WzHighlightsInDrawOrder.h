#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/ge/OdGeExtents2d.h"

#include <functional>
#include <vector>

class CWzTrackerContext;
class CWzView;
class OdDbEntity;
class OdGeMatrix3d;
class OdRxClass;

/// Draws the highlights of some entities of a space so that a highlight shows only where its entity does: whatever
/// lies over a highlight that covers an area covers it, and so does an entity that covers an area itself over any
/// highlight. A cover leaves the views to show through a picture of its own, keeps out by depth the highlights
/// below it, or is drawn again as it looks straight over the views. Trackers use it where the draw order decides what
/// lies over what.
class CWzHighlightsInDrawOrder
{
public:
    /// Whether the draw order decides what lies over what in the view; elsewhere depth does.
    static bool Applies(const CWzView& view);

    /// `isHighlighted` is asked of every entity of the space in draw order before anything is drawn, and
    /// `highlight` called for those that are, from the bottom up, with the place of the entity among them: 0 for the
    /// first that `isHighlighted` answered yes for. A caller may so keep what it found, and not look it up again.
    static void Draw(CWzTrackerContext& context, const OdDbObjectId& spaceId,
                     const std::function<bool(const OdDbObjectId&)>& isHighlighted,
                     const std::function<void(const OdDbEntity&, std::size_t)>& highlight);
    /// The same over some entities of a space, in its draw order: enough when they hold every highlighted entity and
    /// every other whose `ScreenArea` meets that of a highlighted one, since no other can cover a highlight.
    static void DrawAmong(CWzTrackerContext& context, const std::vector<OdDbObjectId>& ids,
                          const std::function<bool(const OdDbObjectId&)>& isHighlighted,
                          const std::function<void(const OdDbEntity&, std::size_t)>& highlight);

    /// Whether its highlight, or it, may cover an area, rather than only the pixels along it.
    static bool HighlightsAnArea(const OdDbEntity& entity);

    /// Its box on the screen, grown by what a pen may reach; everything when it has none.
    static OdGeExtents2d ScreenArea(const OdDbEntity& entity, const OdGeMatrix3d& worldToScreen);
    /// How far beyond its geometry a pen may reach, in pixels.
    static constexpr double kPenReach = 8.0;

private:
    static bool HighlightsAnArea(const OdRxClass* entityClass);

    /// The answer of `HighlightsAnArea` for the class met last: a space holds long runs of entities of one class, and
    /// the class hierarchy is walked only where the class changes.
    class AreaClasses
    {
    public:
        bool HighlightsAnArea(const OdDbEntity& entity);

    private:
        const OdRxClass* m_last = nullptr;
        bool m_isArea = false;
    };

    /// Where the picture holds highlights so far, on the screen. Areas are told apart while they are few; beyond that
    /// only their union is, which may have an entity cover highlights that it does not reach.
    class HighlightedArea
    {
    public:
        bool IsEmpty() const { return !m_union.isValidExtents(); }
        void Add(const OdGeExtents2d& area);
        /// Adds the areas of those that the area meets.
        void CollectMet(const OdGeExtents2d& area, std::vector<OdGeExtents2d>& met) const;

    private:
        static constexpr std::size_t kMostAreasTested = 64;

        OdGeExtents2d m_union;
        std::vector<OdGeExtents2d> m_areas;
        bool m_isUnionOnly = false;
    };
};
