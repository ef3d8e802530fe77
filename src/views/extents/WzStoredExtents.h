/// The extents that a drawing keeps in its system variables, which follow what its views draw and measure.
#pragma once

class CWzView;
class OdGeExtents3d;

/// Only the application's thread may write to a database.
bool wzCanStoreExtents();

/// Stores the extents for the space that the view shows: the sheet or the model.
void wzStoreExtents(CWzView& view, const OdGeExtents3d& extents);
