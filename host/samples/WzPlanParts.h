#pragma once

// What the sources of the floor plan share.

#include "host/WzEntityBuilders.h"

#include <QStringList>

class CWzHostDocument;

namespace WzPlan
{
/// The layers and the text style, added to the drawing on construction.
struct Styles
{
    explicit Styles(OdDbDatabase& database);

    OdDbObjectId walls, hatching, openings, furniture, fittings, floors, overhead, grid, notes, dimensions, garden;
    OdDbObjectId lettering;
};

/// A line of text whose baseline has its middle at the point.
WzBuild::Entity<OdDbText> CenteredText(const WzBuild::At& middle, double height, const OdString& text,
                                       OdDbObjectId style);
/// Gives a reference one attribute for each attribute definition of its block, with the values in their order.
void FillAttributes(OdDbBlockReference& reference, const QStringList& values);
WzBuild::Entity<OdDbText> AttributeDefinition(const WzBuild::At& position, double height, const OdString& tag,
                                              OdDbObjectId style);

void AddFurnishings(CWzHostDocument& document, const Styles& styles);
void AddGarden(CWzHostDocument& document, const Styles& styles);
/// The column beside the plan: schedule, notes, a photograph and the location map.
void AddLegend(CWzHostDocument& document, const Styles& styles);
void AddSheet(CWzHostDocument& document, const Styles& styles);
} // namespace WzPlan
