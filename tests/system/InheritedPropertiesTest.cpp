// Properties that entities take from their layers.

#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "support/Fixture.h"

using testing::AllOf;

namespace
{
class InheritedProperties : public EveryRenderer
{
};
WZ_RUN_ON_EVERY_RENDERER(InheritedProperties);
} // namespace

/// A drawing from another program may keep entities on a layer whose record it has erased: they look as the record
/// says, whether the view draws them afresh or from a cache, and a frozen one hides them.
TEST_P(InheritedProperties, AnErasedLayerKeepsTheLookOfWhatRemainsOnIt)
{
    const OdDbObjectId shown = AddLayer(Database(), "Shown", kGreen);
    const OdDbObjectId frozen = AddLayer(Database(), "Frozen", kBlue);
    Add(Line({-100, 50}, {100, 50}).Layer(shown));
    Add(Line({-100, -50}, {100, -50}).Layer(frozen));
    Edit<OdDbLayerTableRecord>(frozen)->setIsFrozen(true);
    Edit(shown)->erase();
    Edit(frozen)->erase();
    const auto looksAsItsLayerSays = AllOf(HasColorAt(World(0, 50), kGreen), IsBlankAt(World(0, -50)));
    EXPECT_THAT(Render(), looksAsItsLayerSays);
    ShowAfresh();
    EXPECT_THAT(Render(), looksAsItsLayerSays);
}
