/*
 * Builds lines, circles, arcs and one fixed polyline for tests, and gives gtest readable output
 * for points and boxes. The builders set geometry and nothing else: they append nothing to a
 * database, so a test that needs a resident entity appends it itself.
 */
#pragma once

#include "sdk/db/DatabaseFixture.h"
#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbPolyline.h"

#include <ostream>

// Found by argument-dependent lookup, so it has to stay in the namespace of the point type.
inline void PrintTo(const OdGePoint3d& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ", " << point.z << ')';
}

inline void PrintTo(const OdGeExtents3d& box, std::ostream* out)
{
    *out << testing::PrintToString(box.minPoint()) << " to " << testing::PrintToString(box.maxPoint());
}

/// Short ways to make the entities that many tests need.
class EntityFixture : public DatabaseFixture
{
protected:
    static OdDbLinePtr Line(const OdGePoint3d& start, const OdGePoint3d& end)
    {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(start);
        line->setEndPoint(end);
        return line;
    }

    // Works for a type that has setCenter and setRadius, which is how Arc shares it.
    template <class Round = OdDbCircle>
    static OdSmartPtr<Round> Circle(const OdGePoint3d& center, double radius)
    {
        const auto circle = Round::createObject();
        circle->setCenter(center);
        circle->setRadius(radius);
        return circle;
    }

    static OdDbArcPtr Arc(const OdGePoint3d& center, double radius, double startAngle, double endAngle)
    {
        const OdDbArcPtr arc = Circle<OdDbArc>(center, radius);
        arc->setStartAngle(startAngle);
        arc->setEndAngle(endAngle);
        return arc;
    }

    /// Runs from (0, 0) to (10, 0), round a half circle through (15, 5) to (10, 10), and on to (0, 10).
    static OdDbPolylinePtr Hairpin()
    {
        const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        // A bulge belongs to the vertex where its segment starts; 1.0 is the tangent of a quarter
        // of 180 degrees.
        polyline->setPath({{{{0, 0}}, {{10, 0}, 1.0}, {{10, 10}}, {{0, 10}}}});
        return polyline;
    }

    static OdGeExtents3d Extents(const OdDbEntity* entity)
    {
        // A failed query gives a default box, dropping whatever the call left in the local one.
        OdGeExtents3d extents;
        return entity->getGeomExtents(extents) == eOk ? extents : OdGeExtents3d();
    }
};
