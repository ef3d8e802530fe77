#pragma once

#include "sdk/db/entities/common/OdDbFigure.h"

/// An aligned dimension: the distance between two points, shown on a line through a third.
class OdDbDimension : public OdDbFigureEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbDimension);

    OdDbDimension() : OdDbFigureEntity(kPointCount) {}

    void setPoints(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& onDimensionLine)
    {
        modify(m_points, OdGePoint3dArray{first, second, onDimensionLine});
    }
    double measurement() const { return m_points[kFirst].distanceTo(m_points[kSecond]); }
    /// Of the letters and the arrow heads.
    void setTextHeight(double height) { modify(m_textHeight, height); }

    /// Whether it shows a dimensional constraint; a dynamic one is an aid on screen, and is not plotted.
    bool isConstraintObject() const { return m_constraint; }
    bool isConstraintDynamic() const { return m_constraint && m_dynamic; }
    void setConstraint(bool constraint, bool dynamic = false);

protected:
    OdDbFigure figure(double factor) const override;
    bool isPlotted() const override { return !isConstraintDynamic(); }

private:
    enum Point
    {
        kFirst,
        kSecond,
        kOnDimensionLine,
        kPointCount
    };

    double m_textHeight = 1.0;
    bool m_constraint = false;
    bool m_dynamic = false;
};
using OdDbDimensionPtr = OdSmartPtr<OdDbDimension>;
