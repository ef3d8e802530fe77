/*
 * Builds, combines, inverts and classifies 4 × 4 transforms. The factories put the images of the
 * axes and the origin into columns through setCoordSystem, so these matrices have the bottom row
 * 0, 0, 0, 1. The inverse and the determinant share one cofactor helper. The classifying tests
 * look at the three axis columns, and treat a perspective bottom row as a case of its own.
 */
#include "sdk/ge/OdGeMatrix3d.h"

#include "sdk/ge/OdGePlane.h"

namespace
{
constexpr int kSize = 4;

/// The signed determinant of what is left without one row and one column.
double cofactor(const OdGeMatrix3d& m, int row, int col)
{
    // Entry i lists the indexes other than i in rising order; the sign rule below depends on that
    // order.
    constexpr int kOthers[kSize][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    const auto rest = [&](int index) {
        const double* values = m[kOthers[row][index]];
        return OdGeVector3d(values[kOthers[col][0]], values[kOthers[col][1]], values[kOthers[col][2]]);
    };
    // The triple product of three rows is their 3 × 3 determinant.
    const double minor = rest(0).dotProduct(rest(1).crossProduct(rest(2)));
    return (row + col) % 2 ? -minor : minor;
}

/// The linear map with these axes, applied about a point that stays where it is.
OdGeMatrix3d aboutCenter(const OdGePoint3d& center, const OdGeVector3d& x, const OdGeVector3d& y, const OdGeVector3d& z)
{
    // The origin is chosen so that the center maps to itself. Scaling by 2 about (1, 0, 0) gives
    // the origin (-1, 0, 0), and x = 1 goes to 2 - 1 = 1.
    return OdGeMatrix3d().setCoordSystem(center - (x * center.x + y * center.y + z * center.z), x, y, z);
}
} // namespace

OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& offset)
{
    return OdGeMatrix3d().setTranslation(offset);
}

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
    // The columns of a linear map are the images of the unit axes, so turning those three gives
    // the whole matrix.
    const auto turned = [&](OdGeVector3d v) { return v.rotateBy(angle, axis); };
    return aboutCenter(center, turned(OdGeVector3d::kXAxis), turned(OdGeVector3d::kYAxis),
                       turned(OdGeVector3d::kZAxis));
}

OdGeMatrix3d OdGeMatrix3d::scaling(double factor, const OdGePoint3d& center)
{
    return scaling(OdGeScale3d(factor), center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& factors, const OdGePoint3d& center)
{
    return aboutCenter(center, {factors.sx, 0, 0}, {0, factors.sy, 0}, {0, 0, factors.sz});
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal)
{
    // A zero normal has no direction, so the world z axis stands in for it.
    const OdGeVector3d z = normal.lengthSqrd() > 0 ? normal.normal() : OdGeVector3d::kZAxis;
    const OdGeVector3d x = z.perpVector();
    // z × x gives a right-handed system. worldToPlane inverts this matrix by transposing it, which
    // holds only while the axes are orthonormal and the origin is zero.
    return OdGeMatrix3d().setCoordSystem({}, x, z.crossProduct(x), z);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlanarEnt& plane)
{
    OdGePoint3d origin;
    OdGeVector3d x, y;
    plane.getCoordSystem(origin, x, y);
    // The origin of the plane need not be zero, so the matching worldToPlane takes the full
    // inverse, not the transpose.
    return OdGeMatrix3d().setCoordSystem(origin, x, y, plane.normal());
}

OdGeMatrix3d OdGeMatrix3d::alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                         const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                         const OdGePoint3d& toOrigin, const OdGeVector3d& toX, const OdGeVector3d& toY,
                                         const OdGeVector3d& toZ)
{
    // The right factor applies first: it turns a point into coordinates of the first system, which
    // the left factor then lays out along the second. If the first system is flat, its inverse is
    // the identity.
    return OdGeMatrix3d().setCoordSystem(toOrigin, toX, toY, toZ) *
           OdGeMatrix3d().setCoordSystem(fromOrigin, fromX, fromY, fromZ).inverse();
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& x, const OdGeVector3d& y,
                                           const OdGeVector3d& z)
{
    // Every entry is replaced, so an earlier translation or perspective row does not survive.
    return *this = {{{x.x, y.x, z.x, origin.x}, {x.y, y.y, z.y, origin.y}, {x.z, y.z, z.z, origin.z}, {0, 0, 0, 1}}};
}

OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& offset)
{
    for (int row = 0; row < 3; ++row)
        entry[row][3] = offset[row];
    return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const
{
    origin = getCsOrigin();
    xAxis = getCsXAxis();
    yAxis = getCsYAxis();
    zAxis = getCsZAxis();
}

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& right) const
{
    // A separate result is needed, because each entry of both operands is read for several entries
    // of the product.
    OdGeMatrix3d product;
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
            product.entry[row][col] = entry[row][0] * right.entry[0][col] + entry[row][1] * right.entry[1][col] +
                                      entry[row][2] * right.entry[2][col] + entry[row][3] * right.entry[3][col];
    return product;
}

OdGeMatrix3d OdGeMatrix3d::inverse(const OdGeTol&) const
{
    const double determinant = det();
    OdGeMatrix3d result;
    // Turns away a determinant that is zero, subnormal, infinite or NaN before it is divided by;
    // the result is still the identity here.
    if (!std::isnormal(determinant))
        return result;
    // The inverse is the transposed matrix of cofactors over the determinant, hence the swapped
    // indexes on the left.
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
            result.entry[col][row] = cofactor(*this, row, col) / determinant;
    // Rounding must not make the inverse of an affine matrix projective.
    if (!isPerspective() && entry[3][3] == 1)
        std::copy_n(kIdentity.entry[3], kSize, result.entry[3]);
    return result;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const
{
    OdGeMatrix3d result;
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
            result.entry[col][row] = entry[row][col];
    return result;
}

// Expands along the bottom row and skips its zeros, so an affine matrix costs a single cofactor.
double OdGeMatrix3d::det() const
{
    double sum = 0;
    for (int col = 0; col < kSize; ++col)
        if (entry[3][col] != 0)
            sum += entry[3][col] * cofactor(*this, 3, col);
    return sum;
}

double OdGeMatrix3d::scale() const
{
    // Squared lengths are compared, so only one root is taken. Axes of length 2, 3 and 1 give 3;
    // the translation plays no part.
    return std::sqrt(std::max({column(0).lengthSqrd(), column(1).lengthSqrd(), column(2).lengthSqrd()}));
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol) const
{
    // One absolute tolerance, the one for points, serves the axes and the translation alike.
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
            if (!OdEqual(entry[row][col], other.entry[row][col], tol.equalPoint()))
                return false;
    return true;
}

bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const
{
    if (isPerspective())
        return !std::isnormal(det());
    // Normalising the columns removes their lengths: a uniform scale of 0.001 still gives a volume
    // of 1, while axes in one plane give 0.
    const double unitVolume = column(0).normal().dotProduct(column(1).normal().crossProduct(column(2).normal()));
    // The negated comparison makes a NaN volume count as singular.
    return !(std::abs(unitVolume) > tol.equalVector());
}

bool OdGeMatrix3d::isScaledOrtho(const OdGeTol& tol) const
{
    // Only the angles between the axes are tested, so unequal lengths and mirrored axes pass.
    return !isPerspective() && column(0).isPerpendicularTo(column(1), tol) &&
           column(1).isPerpendicularTo(column(2), tol) && column(2).isPerpendicularTo(column(0), tol);
}

bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTol& tol) const
{
    // Lengths are compared as ratios to the first axis, so the tolerance is relative: 1000 against
    // 1001 counts as 1.001 against 1.
    const double size = column(0).length();
    return isScaledOrtho(tol) && OdEqual(column(1).length() / size, 1, tol.equalVector()) &&
           OdEqual(column(2).length() / size, 1, tol.equalVector());
}
