/// The tips that a document window shows beside the cursor while a point is picked. A manager may be null.
#pragma once

class CWzInputPointManagerImpl;

namespace WzCursorTips
{
/// Takes away a tip whose point is gone.
void HideStaleTip(CWzInputPointManagerImpl* manager);
/// Names the object-snap point under the resting cursor.
void ShowSnapTip(CWzInputPointManagerImpl* manager);
/// Gives the distance and the angle at which ortho mode or polar tracking holds the cursor.
void ShowDirectionTip(CWzInputPointManagerImpl* manager);
} // namespace WzCursorTips
