/*
 * Builds a small scene of boxes, turned shapes and a ramp on a slab, then lights it and aims the
 * camera. Round shapes start as a profile of points and normals, which Revolve turns into a
 * faceted shell with smooth shading. The camera comes last, and it reuses the plan view's framing
 * before it tilts the view.
 */
#include "host/WzEntityBuilders.h"
#include "host/WzHostDocument.h"
#include "host/samples/WzSamples.h"
#include "sdk/db/entities/scene/OdDbLight.h"
#include "sdk/db/views/OdDbViewTableRecord.h"

using namespace WzBuild;

namespace
{
constexpr int kSegments = 32;

/// A point of an outline that is turned about the z axis, and the outline's normal there: x is the radius, y the
/// height.
struct ProfilePoint
{
    OdGePoint2d point;
    OdGeVector2d normal;
};

/// The profile runs upwards on the outside.
Entity<OdDbShell> Revolve(const At& base, const std::vector<ProfilePoint>& profile)
{
    OdGePoint3dArray vertices;
    OdGeVector3dArray normals;
    // Each profile point becomes a ring of kSegments vertices, so the vertex of a ring at a step
    // has the index ring * kSegments + step. The faces below count on that layout, and on one
    // normal for each vertex.
    for (const auto& [point, normal] : profile)
        for (int step = 0; step < kSegments; ++step)
        {
            const OdGeVector3d radial(std::cos(Oda2PI * step / kSegments), std::sin(Oda2PI * step / kSegments), 0.0);
            vertices.push_back(base + radial * point.x + OdGeVector3d::kZAxis * point.y);
            normals.push_back((radial * normal.x + OdGeVector3d::kZAxis * normal.y).normal());
        }

    OdInt32Array faces;
    for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring)
    {
        // A repeated point only turns the normal, for a sharp edge.
        if (profile[ring].point == profile[ring + 1].point)
            continue;
        const int first = int(ring) * kSegments;
        for (int step = 0; step < kSegments; ++step)
        {
            const int here = first + step;
            // The remainder closes the ring: after step 31 comes step 0 again.
            const int next = first + (step + 1) % kSegments;
            // On the axis two corners fall together, and a face is a triangle.
            if (OdZero(profile[ring].point.x))
                faces.insert(faces.end(), {3, here, next + kSegments, here + kSegments});
            else if (OdZero(profile[ring + 1].point.x))
                faces.insert(faces.end(), {3, here, next, here + kSegments});
            else
                faces.insert(faces.end(), {4, here, next, next + kSegments, here + kSegments});
        }
    }
    return Entity<OdDbShell>().With(&OdDbShell::setShell, vertices, faces).With(&OdDbShell::setVertexNormals, normals);
}

std::vector<ProfilePoint> ArcProfile(const OdGePoint2d& center, double radius, double sweep)
{
    std::vector<ProfilePoint> profile;
    for (int step = 0; step <= kSegments / 2; ++step)
    {
        // The arc starts at its lowest point and runs counter-clockwise, which goes upwards on the
        // outside as Revolve wants it. Half a turn about a centre on the axis makes a sphere; a
        // full turn about a centre off the axis makes a ring, whose last point meets the first.
        const double angle = -OdaPI2 + sweep * step / (kSegments / 2.0);
        const OdGeVector2d outwards(std::cos(angle), std::sin(angle));
        profile.push_back({center + outwards * radius, outwards});
    }
    return profile;
}

std::vector<ProfilePoint> FrustumProfile(double baseRadius, double topRadius, double height)
{
    // This is at right angles to the slope: for radii 1.4 and 0.1 and height 3.4 the slope is
    // (-1.3, 3.4) and the normal (3.4, 1.3). Its length does not matter, since Revolve normalizes.
    const OdGeVector2d side(height, baseRadius - topRadius);
    // The top edge appears twice, first with the side's normal and then with the upward one. The
    // underside gets no face.
    return {{{baseRadius, 0}, side}, {{topRadius, height}, side}, {{topRadius, height}, {0, 1}}, {{0, height}, {0, 1}}};
}

/// Gives the dynamic UCS a slanted face.
Entity<OdDb3dSolid> Ramp(const At& corner)
{
    const std::vector<OdGePoint2dArray> side{{{0, 0}, {2, 0}, {2, 1.2}}};
    // The triangle's x becomes the model's y, its y the height, and the extrusion runs along x.
    // The ramp at (-0.7, -3.7) thus spans x to 0.7 and rises to 1.2 at y = -1.7.
    const OdGeMatrix3d upright =
        OdGeMatrix3d().setCoordSystem(corner, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
    return Entity<OdDb3dSolid>()
        .With(&OdDb3dSolid::createExtrusion, side, 1.4)
        .With(&OdDb3dSolid::transformBy, upright);
}

void AddLights(CWzHostDocument& document)
{
    OdGiLightTraitsData sun;
    sun.type = OdGiLightTraitsData::kDistantLight;
    sun.color = {255, 248, 235};
    sun.intensity = 0.8;
    sun.direction = OdGeVector3d(0.4, 0.6, -0.8).normal();

    OdGiLightTraitsData lamp;
    lamp.color = {200, 215, 255};
    lamp.intensity = 0.5;
    lamp.position = {8, -2, 6};

    for (const OdGiLightTraitsData& light : {sun, lamp})
        document.Add(Entity<OdDbLight>().With(&OdDbLight::setLight, light));
}

void AimCamera(CWzHostDocument& document)
{
    // FrameModel sets the size of the view; the lines below turn it to the scene.
    WzSamples::FrameModel(document, {-9, -5.5}, {9, 5.5});
    const OdDbViewportTableRecordPtr viewport = document.Database().activeViewportId().safeOpenObject(OdDb::kForWrite);
    viewport->setViewTarget({0, 0, 0.8});
    // The direction points from the target to the eye, so the scene is seen from the front,
    // slightly right and above.
    viewport->setViewDirection({9, -20, 13});
    viewport->setRenderMode(OdDb::kGouraudShaded);
    // With the default lighting off, the scene is lit by the lights added to it.
    viewport->setDefaultLightingOn(false);
}
} // namespace

void WzSamples::BuildSolids(CWzHostDocument& document)
{
    // From the back to the front, which is all the depth sorting that a painter gets.
    document.Add(SolidBox({-6, -4, -0.3}, {6, 4, 0}).Color({190, 190, 185}));
    document.Add(SolidBox({-5, 1, 0}, {-2.5, 3.2, 2.5}).Color({200, 70, 60}));
    document.Add(SolidCylinder({0, 2.2}, 1.1, 3.2).Color({70, 130, 200}));
    document.Add(Revolve({3.8, 2}, FrustumProfile(1.4, 0.1, 3.4)).Color({230, 180, 50}));
    document.Add(Revolve({-2.8, -1.8}, ArcProfile({1.4, 0.5}, 0.5, Oda2PI)).Color({80, 170, 110}));
    // The centre is as high as the radius, so the sphere rests on the slab.
    document.Add(Revolve({2.4, -1.8}, ArcProfile({0, 1.3}, 1.3, OdaPI)).Color({170, 100, 190}));
    document.Add(Ramp({-0.7, -3.7}).Color({220, 130, 70}));
    AddLights(document);
    AimCamera(document);
}
