/*
 * Keeps the bounds of points and rectangles as two corners that start out reversed, which is what
 * marks them as empty. Growth goes through unite, which replaces an empty rectangle and widens a
 * valid one. Containment is the negation of isDisjoint, so both follow one tolerance rule.
 */
#pragma once

#include "sdk/ge/OdGePoint2d.h"

/// An axis-parallel rectangle; empty until it is given a point.
class OdGeExtents2d
{
public:
    static constexpr double kEmpty = 1e20;
    static const OdGeExtents2d kInvalid;

    constexpr OdGeExtents2d() = default;
    constexpr OdGeExtents2d(const OdGePoint2d& min, const OdGePoint2d& max) : m_min(min), m_max(max) {}

    const OdGePoint2d& minPoint() const { return m_min; }
    const OdGePoint2d& maxPoint() const { return m_max; }
    OdGePoint2d center() const { return m_min + diagonal() / 2; }
    OdGeVector2d diagonal() const { return m_max - m_min; }
    bool isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y; }

    // The corners are stored unchecked; a pair reversed on either axis makes the rectangle empty.
    void set(const OdGePoint2d& min, const OdGePoint2d& max) { *this = {min, max}; }
    /// Takes any two opposite corners.
    void comparingSet(const OdGePoint2d& a, const OdGePoint2d& b) { *this = OdGeExtents2d(a, a).addPoint(b); }
    OdGeExtents2d& addPoint(const OdGePoint2d& p) { return unite(p, p); }
    OdGeExtents2d& addExt(const OdGeExtents2d& other)
    {
        // An empty operand is skipped, because its reversed corners could otherwise stretch the
        // bounds.
        return other.isValidExtents() ? unite(other.m_min, other.m_max) : *this;
    }

    bool contains(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return !isDisjoint({p, p}, tol);
    }
    bool contains(const OdGeExtents2d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return contains(other.m_min, tol) && contains(other.m_max, tol);
    }
    bool isDisjoint(const OdGeExtents2d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        const double gap = tol.equalPoint();
        // Rectangles that only touch are not disjoint. The negated form makes a NaN coordinate
        // count as disjoint.
        return !(other.m_min.x - gap <= m_max.x && other.m_min.y - gap <= m_max.y && other.m_max.x + gap >= m_min.x &&
                 other.m_max.y + gap >= m_min.y);
    }
    bool operator==(const OdGeExtents2d&) const = default;

private:
    OdGeExtents2d& unite(const OdGePoint2d& min, const OdGePoint2d& max)
    {
        // Reversed corners must not take part in the minimum and maximum below. Adding (2, 3) to
        // an empty rectangle gives that point alone; adding (5, 1) then gives (2, 1) to (5, 3).
        if (!isValidExtents())
            return *this = {min, max};
        m_min = {std::min(m_min.x, min.x), std::min(m_min.y, min.y)};
        m_max = {std::max(m_max.x, max.x), std::max(m_max.y, max.y)};
        return *this;
    }

    OdGePoint2d m_min{kEmpty, kEmpty};
    OdGePoint2d m_max{-kEmpty, -kEmpty};
};

// Defined after the class, because a constexpr object needs its type to be complete.
inline constexpr OdGeExtents2d OdGeExtents2d::kInvalid{};
