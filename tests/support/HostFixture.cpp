/*
 * Builds lines and viewports with the few properties that tests need and adds them to the
 * document.
 */
#include "support/HostFixture.h"

#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/views/OdDbLayout.h"

OdDbObjectId HostFixture::AddLine(const OdGePoint3d& from, const OdGePoint3d& to, const OdDbObjectId& blockId)
{
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return m_document.Add(line, blockId);
}

OdDbObjectId HostFixture::AddViewport(const OdGePoint2d& center, double width, double height)
{
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({center.x, center.y, 0.0});
    viewport->setWidth(width);
    viewport->setHeight(height);
    // A view as high as the viewport gives a scale of 1. A test that wants another scale sets it
    // afterwards.
    viewport->setViewHeight(height);
    return m_document.Add(viewport, OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId());
}
