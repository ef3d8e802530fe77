/*
 * Draws a viewpoint as a wire pyramid whose size follows the given factor.
 */
#include "sdk/db/entities/scene/OdDbCamera.h"

ODDB_DEFINE_MEMBERS(OdDbCamera, OdDbEntity, "CAMERA")

namespace
{
constexpr double kGlyphLength = 2.0;
constexpr double kGlyphHalfWidth = 0.5;
} // namespace

OdDbFigure OdDbCamera::figure(double factor) const
{
    const OdGePoint3d apex = m_points[kPosition];
    const OdGeVector3d sight = OdDbPlaneFrame::unitNormal(m_points[kTarget] - apex);
    // The corners lie at plus and minus 1, so at factor 1 the base is 1 wide and stands 2 from the
    // apex.
    const OdGeMatrix3d base =
        OdDbPlaneFrame{apex + sight * (kGlyphLength * factor), sight, 0.0, kGlyphHalfWidth * factor}.toWorld();
    const OdGePoint3d corners[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};

    OdDbFigure figure;
    // Each stroke draws one slanting edge and one base side; the remainder joins corner 3 back to
    // corner 0.
    for (std::size_t i = 0; i < std::size(corners); ++i)
        figure.addStroke({apex, base * corners[i], base * corners[(i + 1) % std::size(corners)]});
    return figure;
}
