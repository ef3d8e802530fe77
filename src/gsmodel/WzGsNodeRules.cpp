/*
 * Derives caching rules from the class and settings of an entity: whether one recording can serve
 * all views, and whether plotting needs its own. Both functions share ShowsBackgroundColor, since
 * a text filled with the background colour changes with the view as well as with the plot.
 */
#include "gsmodel/WzGsNodeRules.h"

#include "gsmodel/WzGsNodeImpl.h"
#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/entities/annotation/OdDbDimension.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/curves/OdDb2dPolyline.h"
#include "sdk/db/entities/curves/OdDb3dPolyline.h"
#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/entities/curves/OdDbPoint.h"
#include "sdk/db/entities/curves/OdDbPolyline.h"
#include "sdk/db/entities/curves/OdDbRay.h"
#include "sdk/db/entities/curves/OdDbXline.h"
#include "sdk/db/entities/text/OdDbMText.h"
#include "sdk/db/entities/text/OdDbText.h"
#include "sdk/gi/OdGiDrawableOverrule.h"

namespace
{
// Matches derived classes too, as isKindOf does.
template <class... Classes>
bool IsAnyOf(const OdDbEntity& entity)
{
    return (entity.isKindOf(Classes::desc()) || ...);
}

bool ShowsBackgroundColor(const OdDbMText& text)
{
    return text.backgroundFillOn() && text.useBackgroundColorOn();
}
} // namespace

bool wzIsViewIndependent(const OdDbEntity& entity)
{
    // An overrule can replace how the entity draws, so its class no longer proves anything.
    if (OdGiDrawableOverrule::find(&entity))
        return false;
    // Block references are compared with isA, so classes derived from them do not pass here,
    // unlike those derived from the classes in the list.
    if (IsAnyOf<OdDbLine, OdDbCircle, OdDbArc, OdDbText, OdDbPolyline, OdDbXline, OdDbRay>(entity) ||
        entity.isA() == OdDbBlockReference::desc())
        return true;
    // The points that dimensions leave on DEFPOINTS are plain dots, whatever the point style.
    if (IsAnyOf<OdDbPoint>(entity))
        return entity.database() && !entity.layerId().isNull() &&
               entity.layerId() == entity.database()->getLayerDefpointsId();
    if (const auto* text = wzKindOf<OdDbMText>(&entity))
        return !ShowsBackgroundColor(*text);
    // Relies on the order of the enumeration: simple and curve-fit polylines pass, spline-fit ones
    // come later and do not.
    if (const auto* polyline = wzKindOf<OdDb2dPolyline>(&entity))
        return polyline->polyType() <= OdDb::k2dFitCurvePoly;
    if (const auto* polyline = wzKindOf<OdDb3dPolyline>(&entity))
        return polyline->polyType() <= OdDb::k3dSimplePoly;
    return false;
}

void wzUpdatePlotDependence(CWzGsNodeImpl& node, const OdDbEntity& entity)
{
    if (const auto* dimension = wzKindOf<OdDbDimension>(&entity))
        node.SetFlag(kGsNodePlotDependent, dimension->isConstraintObject());
    else if (const auto* paragraphs = wzKindOf<OdDbMText>(&entity))
        node.SetFlag(kGsNodePlotDependent, ShowsBackgroundColor(*paragraphs) || paragraphs->hasFields());
    else if (const auto* text = wzKindOf<OdDbText>(&entity); text && text->hasFields())
        node.SetFlag(kGsNodePlotDependent);
}
