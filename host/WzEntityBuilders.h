#pragma once

// Short ways to put a drawing together in code, for the samples, the tests and the benchmarks:
//
//     document.Add(Line({0, 0}, {10, 0}).Color(kRed).Layer(walls));

#include "sdk/br/OdDb3dSolid.h"
#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/areas/OdDbShell.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbEllipse.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/entities/curves/OdDbPoint.h"
#include "sdk/db/entities/curves/OdDbPolyline.h"
#include "sdk/db/entities/curves/OdDbRay.h"
#include "sdk/db/entities/images/OdDbRasterImage.h"
#include "sdk/db/entities/text/OdDbText.h"

#include <functional>
#include <vector>

class QImage;

namespace WzBuild
{
constexpr OdCmEntityColor kRed(255, 0, 0);
constexpr OdCmEntityColor kGreen(0, 255, 0);
constexpr OdCmEntityColor kBlue(0, 0, 255);
constexpr OdCmEntityColor kYellow(255, 255, 0);
constexpr OdCmEntityColor kBlack(0, 0, 0);
constexpr OdCmEntityColor kWhite(255, 255, 255);

/// A point whose z may be left out.
struct At : OdGePoint3d
{
    At(double x, double y, double z = 0.0) : OdGePoint3d(x, y, z) {}
    At(const OdGePoint3d& point) : OdGePoint3d(point) {}
};

using Outline = std::vector<At>;

/// A new entity on its way into a drawing. It keeps the entity open, so let it go with the statement that adds it.
template <class T>
class Entity
{
public:
    explicit Entity(OdSmartPtr<T> entity = T::createObject()) : m_entity(std::move(entity)) {}

    /// Calls any setter, or any function of the entity: `.With(&OdDbText::setRotation, angle)`.
    template <class Change, class... Arguments>
    Entity With(Change change, Arguments&&... arguments) const
    {
        std::invoke(change, *m_entity, std::forward<Arguments>(arguments)...);
        return *this;
    }
    Entity Color(const OdCmEntityColor& color) const { return With(&OdDbEntity::setColor, color); }
    Entity Color(int index) const { return With(&OdDbEntity::setColorIndex, index); }
    Entity Weight(OdDb::LineWeight weight) const { return With(&OdDbEntity::setLineWeight, weight); }
    /// 255 is opaque.
    Entity Alpha(std::uint8_t alpha) const { return With(&OdDbEntity::setTransparency, OdCmTransparency(alpha)); }
    Entity Layer(OdDbObjectId id) const
    {
        return With([id](OdDbEntity& entity) { entity.setLayer(id); });
    }
    Entity Linetype(OdDbObjectId id) const
    {
        return With([id](OdDbEntity& entity) { entity.setLinetype(id); });
    }

    T* operator->() const { return m_entity.get(); }
    operator T*() const { return m_entity.get(); }

private:
    OdSmartPtr<T> m_entity;
};

/// The corners, counter-clockwise.
Outline Rectangle(const At& min, const At& max);

// Angles are in radians.
Entity<OdDbPoint> Point(const At& position);
Entity<OdDbLine> Line(const At& from, const At& to);
Entity<OdDbXline> Xline(const At& base, const At& through);
Entity<OdDbRay> Ray(const At& base, const At& through);
Entity<OdDbCircle> Circle(const At& center, double radius);
Entity<OdDbArc> Arc(const At& center, double radius, double startAngle, double endAngle);
Entity<OdDbEllipse> Ellipse(const At& center, const At& endOfMajorAxis, double radiusRatio);
Entity<OdDbPolyline> Polyline(const Outline& points, double width = 0.0);
Entity<OdDbPolyline> ClosedPolyline(const Outline& points, double width = 0.0);
/// The null style is the drawing's standard one, which has a stroke font.
Entity<OdDbText> Text(const At& position, double height, const OdString& text, OdDbObjectId style = {});
/// Solid unless one of the predefined patterns is named.
Entity<OdDbHatch> Hatch(const Outline& outline, const OdString& pattern = "SOLID", double scale = 1.0);
/// One face that is filled in every render mode, optionally with a colour for each corner.
Entity<OdDbShell> Face(const Outline& corners, const OdArray<OdCmEntityColor>& colors = {});
/// Six faces that look outwards.
Entity<OdDbShell> Box(const At& min, const At& max);
// Bodies, whose faces and edges can be picked.
Entity<OdDb3dSolid> SolidBox(const At& min, const At& max);
Entity<OdDb3dSolid> SolidCylinder(const At& baseCenter, double radius, double height);
Entity<OdDbBlockReference> Insert(OdDbObjectId block, const At& position, double rotation = 0.0, double scale = 1.0);
Entity<OdDbRasterImage> Image(OdDbObjectId definition, const At& lowerLeft, double width, double height);

// What entities refer to. Each is added to the database.
OdDbObjectId AddLayer(OdDbDatabase& database, const OdString& name,
                      const OdCmEntityColor& color = OdCmEntityColor::fromIndex(OdCmEntityColor::kACIforeground));
/// Positive lengths are dashes, negative ones gaps, and 0 is a dot.
OdDbObjectId AddLinetype(OdDbDatabase& database, const OdString& name, const std::vector<double>& dashes);
OdDbObjectId AddTrueTypeStyle(OdDbDatabase& database, const OdString& name, const OdString& family = "DejaVu Sans",
                              bool bold = false);
OdDbObjectId AddBlock(OdDbDatabase& database, const OdString& name, std::initializer_list<OdDbEntity*> entities = {});
OdDbObjectId AddImageDefinition(OdDbDatabase& database, const QImage& picture);
} // namespace WzBuild
