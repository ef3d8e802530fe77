#pragma once

#include "sdk/db/entities/areas/OdHatchPattern.h"
#include "sdk/db/entities/common/OdDbDrawnEntity.h"
#include "sdk/db/entities/curves/OdDbPlanarPath.h"

#include <optional>

/// A flat area filled with a line pattern, one colour or a linear gradient. Loops are given in the coordinates of
/// its plane and nest by the even-odd rule. A pattern too dense to draw is shown as a fill; FILLMODE 0 hides all.
/// Its snap points are those of its loops. Snapping passes hatches over unless the user asks for them, since their
/// points would crowd out those of the entities that bound them.
class OdDbHatch : public OdDbScalableEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbHatch);

    enum HatchPatternType
    {
        kUserDefined = 0,
        kPreDefined = 1,
        kCustomDefined = 2
    };
    enum HatchLoopType
    {
        kDefault = 0,
        kExternal = 0x1,
        kPolyline = 0x2,
        kNotClosed = 0x20
    };

    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    void setElevation(double elevation);

    /// The type is a set of HatchLoopType bits. Missing bulges are 0.
    void appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges = {});
    int numLoops() const { return static_cast<int>(m_loops.size()); }
    OdInt32 loopTypeAt(int index) const { return m_loops[index].type; }

    /// The entities that the boundary was taken from.
    bool associative() const { return !m_associated.isEmpty(); }
    void getAssocObjIds(OdDbObjectIdArray& ids) const { ids.append(m_associated); }
    void setAssocObjIds(const OdDbObjectIdArray& ids) { modify(m_associated, ids); }

    /// "SOLID" or one of OdHatching's predefined patterns; a user-defined pattern is continuous lines one unit
    /// apart. Throws eInvalidInput for an unknown name.
    void setPattern(HatchPatternType type, const OdString& name);
    void setPattern(const OdHatchPattern& pattern);
    void setPatternScale(double scale) { modify(m_patternScale, scale); }
    void setPatternAngle(double angle) { modify(m_patternAngle, angle); }
    /// The lines as they are drawn: scaled and rotated.
    OdHatchPattern getRawPattern() const;

    /// Makes it a solid fill that blends from one colour to the other along the pattern angle.
    void setGradient(const OdCmColor& from, const OdCmColor& to);
    bool isGradient() const { return m_gradient.has_value(); }

    bool isSolidFill() const { return m_solidFill; }
    /// Lets the graphics cache record a patterned hatch as a fill for a moment, without modifying it.
    bool& solidFillSwitch() const { return m_solidFill; }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    OdDb::SubentType subentityType() const override { return OdDb::kFaceSubentType; }
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;
    void drawScaled(OdGiWorldDraw* draw, double factor) const override;

private:
    struct Loop
    {
        OdInt32 type = kDefault;
        OdDbPlanarPath path;
    };
    struct Gradient
    {
        OdCmColor from;
        OdCmColor to;
    };

    OdHatchPattern patternAt(double factor) const;
    OdHatchContours flattenLoops(const OdGiWorldDraw& draw) const;
    bool drawPattern(OdGiWorldDraw& draw, const OdHatchContours& contours, double factor) const;
    void drawFill(OdGiWorldDraw& draw, const OdHatchContours& contours) const;
    std::vector<OdCmEntityColor> gradientColors(const OdHatchContours& contours) const;
    OdGeMatrix3d planeToWorld() const;

    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_elevation = 0.0;
    OdArray<Loop> m_loops;
    OdDbObjectIdArray m_associated;
    OdHatchPattern m_pattern;
    OdGePoint2d m_patternOrigin;
    double m_patternScale = 1.0;
    double m_patternAngle = 0.0;
    std::optional<Gradient> m_gradient;
    mutable bool m_solidFill = true;
};
using OdDbHatchPtr = OdSmartPtr<OdDbHatch>;
