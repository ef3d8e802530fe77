/*
 * Each update runs between a save and a restore of the painter, so BeginUpdate and EndUpdate must
 * come in pairs, and a clip set between them ends with the update.
 */
#include "painter/WzGDIFullScreenContext.h"

#include "kernel/WzView.h"
#include "painter/WzQtPainterUtils.h"

#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>

void CWzGDIFullScreenContext::BeginUpdate(const CWzViewDrawInfo& info)
{
    GetPainter()->save();
    // If the base class throws, this undoes the save; after success EndUpdate does.
    auto restoreOnFailure = qScopeGuard([this] { GetPainter()->restore(); });

    CWzViewDrawInfo placed = info;
    if (const CWzView* view = info.GetWzView())
    {
        OdGeMatrix3d eyeToOutput = view->getEyeToScreenMatrix();
        if (view->IsPaperSpaceOverall())
            WzQtPainterUtils::SetOsCorrections(GetPainter(), eyeToOutput);
        placed.SetEyeToOutput(eyeToOutput);
    }
    CWzGDIContext::BeginUpdate(placed);
    restoreOnFailure.dismiss();
}

void CWzGDIFullScreenContext::EndUpdate()
{
    // Declared first so that it runs last, once the base class has finished painting.
    const auto restore = qScopeGuard([this] { GetPainter()->restore(); });
    CWzGDIContext::EndUpdate();
}

void CWzGDIFullScreenContext::SetClipPath(const OdGePoint2dArray& points)
{
    if (!points.isEmpty())
        GetPainter()->setClipPath(WzQtPainterUtils::ClosedPath(points), Qt::ReplaceClip);
}
