#pragma once

#include "sdk/ge/OdGeExtents2d.h"
#include "sdk/ge/OdGePoint3d.h"

#include <array>

/// An axis-parallel box. The empty one runs from 1e20 to -1e20.
class OdGeExtents3d
{
public:
    enum IntersectionStatus
    {
        kIntersectUnknown, ///< One of the boxes is empty.
        kIntersectNot,
        kIntersectOpIn,  ///< The operand lies inside this box.
        kIntersectOpOut, ///< This box lies inside the operand.
        kIntersectOk,
    };
    static constexpr double kEmpty = OdGeExtents2d::kEmpty;
    static const OdGeExtents3d kInvalid;

    constexpr OdGeExtents3d() = default;
    constexpr OdGeExtents3d(const OdGePoint3d& min, const OdGePoint3d& max) : m_min(min), m_max(max) {}

    const OdGePoint3d& minPoint() const { return m_min; }
    const OdGePoint3d& maxPoint() const { return m_max; }
    OdGePoint3d center() const { return m_min + diagonal() / 2; }
    OdGeVector3d diagonal() const { return m_max - m_min; }
    std::array<OdGePoint3d, 8> corners() const;
    OdGeExtents2d convert2d() const { return {m_min.convert2d(), m_max.convert2d()}; }
    bool isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y && m_max.z >= m_min.z; }

    void set(const OdGePoint3d& min, const OdGePoint3d& max) { *this = {min, max}; }
    /// Takes any two opposite corners.
    void comparingSet(const OdGePoint3d& a, const OdGePoint3d& b) { *this = OdGeExtents3d(a, a).addPoint(b); }
    OdGeExtents3d& addPoint(const OdGePoint3d& p) { return unite(p, p); }
    OdGeExtents3d& addExt(const OdGeExtents3d& other)
    {
        return other.isValidExtents() ? unite(other.m_min, other.m_max) : *this;
    }
    /// Grows to hold the box moved by the vector as well.
    void expandBy(const OdGeVector3d& sweep)
    {
        if (isValidExtents())
            unite(m_min + sweep, m_max + sweep);
    }
    /// Becomes the box around the transformed corners. An empty box stays empty.
    void transformBy(const OdGeMatrix3d& matrix);

    bool contains(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return !isDisjoint({p, p}, tol);
    }
    bool contains(const OdGeExtents3d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return contains(other.m_min, tol) && contains(other.m_max, tol);
    }
    bool isDisjoint(const OdGeExtents3d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return convert2d().isDisjoint(other.convert2d(), tol) || other.m_min.z - tol.equalPoint() > m_max.z ||
               other.m_max.z + tol.equalPoint() < m_min.z;
    }
    /// The result, which may be this box, is the overlap, and empty when there is none.
    IntersectionStatus intersectWith(const OdGeExtents3d& other, OdGeExtents3d* result = nullptr) const;
    bool isEqualTo(const OdGeExtents3d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return m_min.isEqualTo(other.m_min, tol) && m_max.isEqualTo(other.m_max, tol);
    }
    bool operator==(const OdGeExtents3d& other) const { return isEqualTo(other); }

private:
    void transformByAffine(const OdGeMatrix3d& matrix);
    OdGeExtents3d& unite(OdGePoint3d min, OdGePoint3d max)
    {
        if (!isValidExtents())
            return *this = {min, max};
        m_min = {std::min(m_min.x, min.x), std::min(m_min.y, min.y), std::min(m_min.z, min.z)};
        m_max = {std::max(m_max.x, max.x), std::max(m_max.y, max.y), std::max(m_max.z, max.z)};
        return *this;
    }

    OdGePoint3d m_min{kEmpty, kEmpty, kEmpty};
    OdGePoint3d m_max{-kEmpty, -kEmpty, -kEmpty};
};

inline constexpr OdGeExtents3d OdGeExtents3d::kInvalid{};
