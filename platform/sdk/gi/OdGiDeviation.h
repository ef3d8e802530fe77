/// How far a tessellation may stray from the true curve.
#pragma once

class OdGePoint3d;

enum OdGiDeviationType
{
    kOdGiMaxDevForCircle = 0,
    kOdGiMaxDevForCurve = 1,
    kOdGiMaxDevForBoundary = 2,
    kOdGiMaxDevForIsoline = 3,
    kOdGiMaxDevForFacet = 4,
};

class OdGiDeviation
{
public:
    /// The greatest distance allowed near a point, both in the space that this object serves.
    virtual double deviation(OdGiDeviationType type, const OdGePoint3d& point) const = 0;
    virtual ~OdGiDeviation() = default;
};
