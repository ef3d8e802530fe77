/*
 * Puts a view that is already drawn on a spying device, so that a test sees only the steps caused
 * by its own calls. Tests move the camera, update the view and compare the steps, or map model
 * points to pixels.
 */
#pragma once

#include "support/HostFixture.h"
#include "support/SpyDevice.h"

#include <ostream>

MATCHER_P3(IsAt, x, y, z, "")
{
    *result_listener << "which is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    // The tolerance lets points match that differ only by rounding.
    return OdGePoint3d(arg.x, arg.y, arg.z).isEqualTo(OdGePoint3d(x, y, z), 1e-6);
}

/// The model layout on 1000 x 800 pixels, seen from above onto the origin with a reference field of 100 x 50.
class ViewFixture : public HostFixture
{
protected:
    ViewFixture() : HostFixture(CWzHostDocument::Cache::Off)
    {
        m_device.InitializeLayout(Database().modelLayoutId());
        LookDown(OdGsView::kParallel);
        Update();
        // Drops the steps of the first update, which has left the view valid.
        m_device.steps.clear();
    }

    CWzViewImpl& View(int index = 0) { return m_device.View(index); }
    void Update() { m_device.Update(1000, 800, false); }
    void LookDown(OdGsView::Projection projection)
    {
        View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 100, 50, projection);
    }

    QPoint PixelOf(const OdGePoint3d& point, int viewIndex = 0)
    {
        QPoint pixel;
        View(viewIndex).PointToSCS(point, pixel);
        return pixel;
    }

    SpyDevice m_device;
};
