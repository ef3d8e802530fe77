#pragma once

#include "sdk/ge/OdGePoint3d.h"
#include "sdk/ge/OdGeScale3d.h"

/// A projective transform of space. Points are columns, so `a * b` applies b first and the translation is column 3.
class OdGeMatrix3d
{
public:
    static const OdGeMatrix3d kIdentity;

    static OdGeMatrix3d translation(const OdGeVector3d& offset);
    static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center = {});
    static OdGeMatrix3d scaling(double factor, const OdGePoint3d& center = {});
    static OdGeMatrix3d scaling(const OdGeScale3d& factors, const OdGePoint3d& center = {});
    /// From the coordinates of the plane through the origin whose x axis is `normal.perpVector()`.
    static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
    static OdGeMatrix3d planeToWorld(const OdGePlanarEnt& plane);
    static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal) { return planeToWorld(normal).transpose(); }
    static OdGeMatrix3d worldToPlane(const OdGePlanarEnt& plane) { return planeToWorld(plane).inverse(); }
    /// Carries the first coordinate system onto the second.
    static OdGeMatrix3d alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                      const OdGeVector3d& fromY, const OdGeVector3d& fromZ, const OdGePoint3d& toOrigin,
                                      const OdGeVector3d& toX, const OdGeVector3d& toY, const OdGeVector3d& toZ);

    OdGeMatrix3d& setToIdentity() { return *this = {}; }
    OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal) { return *this = planeToWorld(normal); }
    /// Makes the matrix that carries the world axes onto the given ones.
    OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                 const OdGeVector3d& zAxis);
    /// Changes only the translation.
    OdGeMatrix3d& setTranslation(const OdGeVector3d& offset);

    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis, OdGeVector3d& zAxis) const;
    OdGeVector3d getCsXAxis() const { return column(0); }
    OdGeVector3d getCsYAxis() const { return column(1); }
    OdGeVector3d getCsZAxis() const { return column(2); }
    OdGePoint3d getCsOrigin() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
    OdGeVector3d translation() const { return column(3); }

    double operator()(int row, int col) const { return entry[row][col]; }
    double& operator()(int row, int col) { return entry[row][col]; }
    const double* operator[](int row) const { return entry[row]; }
    double* operator[](int row) { return entry[row]; }

    OdGeMatrix3d operator*(const OdGeMatrix3d& right) const;
    OdGeMatrix3d& operator*=(const OdGeMatrix3d& right) { return *this = *this * right; }
    OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left) { return *this = left * *this; }
    /// Divides by w, unless w is 0.
    OdGePoint3d operator*(const OdGePoint3d& p) const
    {
        const OdGePoint3d image{rowTimes(0, p), rowTimes(1, p), rowTimes(2, p)};
        const double w = rowTimes(3, p);
        return w == 1 || w == 0 ? image : image / w;
    }
    OdGeVector3d operator*(const OdGeVector3d& v) const { return column(0) * v.x + column(1) * v.y + column(2) * v.z; }

    /// The identity for a matrix that has no inverse.
    OdGeMatrix3d inverse(const OdGeTol& = OdGeContext::gTol) const;
    OdGeMatrix3d& invert() { return *this = inverse(); }
    OdGeMatrix3d transpose() const;
    double det() const;
    /// The length of the longest axis.
    double scale() const;

    bool isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    bool operator==(const OdGeMatrix3d& other) const { return isEqualTo(other); }
    /// Whether the matrix flattens space. A mere small scale does not.
    bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
    bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
    bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerspective(const OdGeTol& = OdGeContext::gTol) const
    {
        return entry[3][0] != 0 || entry[3][1] != 0 || entry[3][2] != 0;
    }

    double entry[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

private:
    OdGeVector3d column(int col) const { return {entry[0][col], entry[1][col], entry[2][col]}; }
    double rowTimes(int row, const OdGePoint3d& p) const
    {
        return entry[row][0] * p.x + entry[row][1] * p.y + entry[row][2] * p.z + entry[row][3];
    }
};

inline constexpr OdGeMatrix3d OdGeMatrix3d::kIdentity{};
