#pragma once

#include "sdk/db/entities/common/OdDbDrawnEntity.h"
#include "sdk/db/entities/common/OdDbPlaneFrame.h"

#include <optional>
#include <vector>

/// A picture of straight strokes and centred labels. Entities that work their look out from a few values build one,
/// and draw, measure and snap through it.
class OdDbFigure
{
public:
    /// Without a colour a stroke has that of its entity.
    void addStroke(OdGePoint3dArray points, std::optional<OdCmEntityColor> color = {});
    /// A filled head at `tip`, pointing away from `tail`.
    void addArrowHead(const OdGePoint3d& tip, const OdGePoint3d& tail, double size, const OdGeVector3d& normal);
    /// The frame's origin is the middle of the baseline, and its scale the height of the letters.
    void addLabel(const OdString& text, const OdDbPlaneFrame& frame);
    static double labelWidth(const OdString& text, double height);

    void draw(OdGiWorldDraw& draw) const;
    OdGeExtents3d extents() const;
    void snap(const OdDbSnapQuery& query, OdGePoint3dArray& points) const;

private:
    struct Stroke
    {
        OdGePoint3dArray points;
        std::optional<OdCmEntityColor> color;
    };
    struct Label
    {
        OdString text;
        /// Has its origin at the start of the baseline.
        OdDbPlaneFrame frame;
        OdGeExtents3d extents;
    };

    /// Filled while FILLMODE is on, else their outlines.
    void drawArrowHeads(OdGiWorldDraw& draw) const;

    std::vector<Stroke> m_strokes;
    std::vector<OdGePoint3dArray> m_arrowHeads;
    std::vector<Label> m_labels;
};

/// An entity that is a figure hung on a few points. A transform moves the points; the sizes of arrows and letters
/// stay. Only an implementation base.
class OdDbFigureEntity : public OdDbScalableEntity
{
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    explicit OdDbFigureEntity(std::size_t pointCount = 0) : m_points(pointCount) {}

    /// With arrows and letters that many times their stored size.
    virtual OdDbFigure figure(double factor) const = 0;
    virtual bool isPlotted() const { return true; }

    OdDb::SubentType subentityType() const override { return OdDb::kClassSubentType; }
    void drawScaled(OdGiWorldDraw* draw, double factor) const override;
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

    OdGePoint3dArray m_points;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
