#pragma once

#include "commands/trackers/WzCursor.h"
#include "kernel/WzSelectionSetImpl.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "support/InputFixture.h"

#include <optional>

/// An interactive window whose pictures show the library's own trackers without the crosshair.
class TrackerFixture : public InputFixture
{
protected:
    using Mode = CWzOsnapPoint::OsnapMode;

    explicit TrackerFixture(WzRenderer renderer = WzRenderer::Painter) : InputFixture(renderer) { SaveCamera(); }
    explicit TrackerFixture(const Renderer& renderer) : InputFixture(renderer) { SaveCamera(); }

    /// A change of the viewport object brings back the camera that it holds.
    void SaveCamera()
    {
        View().StartTransaction();
        View().EndTransaction();
    }

    QImage Overlay()
    {
        Input().GetCursor()->Hide();
        return Screen();
    }

    /// Whether the surroundings of a point no longer look as they did.
    bool HasChangedAt(const QImage& before, const At& point)
    {
        constexpr int kReach = 5;
        const QRect area = QRect(Pixel(point), QSize(1, 1)).adjusted(-kReach, -kReach, kReach, kReach);
        return PartOf(Overlay(), area) != PartOf(before, area);
    }

    /// Where a click would land with only that mode on, the pointer having come a few pixels from the point, after
    /// passing over another first when one is given; or nowhere.
    std::optional<OdGePoint3d> SnapAt(const OdGePoint3d& point, Mode mode, const std::optional<OdGePoint3d>& via = {})
    {
        const QPoint aside(2, -1);
        Request({mode});
        if (via)
            MoveToPixel(Pixel(*via) + aside);
        MoveToPixel(Pixel(point) + aside * 3);
        MoveToPixel(Pixel(point) + aside);
        const CWzOsnapPoint* snap = Input().GetOsnapPoint(false);
        if (!snap || snap->GetMode() != mode)
            return std::nullopt;
        return snap->GetPoint();
    }

    OdDbViewportTableRecordPtr Viewport() const { return Edit<OdDbViewportTableRecord>(View().viewportObjectId()); }

    /// At the origin, one unit to a pixel.
    void LookFrom(const OdGeVector3d& direction)
    {
        View().StartTransaction();
        View().setView(OdGePoint3d::kOrigin + direction, {}, OdGeVector3d::kZAxis, View().fieldWidth(),
                       View().fieldHeight());
        View().EndTransaction();
    }
};

/// For what is drawn through a draw context, and so differently by each renderer.
class EveryWindow : public testing::WithParamInterface<WzRenderer>, public TrackerFixture
{
protected:
    EveryWindow() : TrackerFixture(GetParam()) {}
};

#define WZ_RUN_IN_EVERY_WINDOW(Suite)                                                                                  \
    INSTANTIATE_TEST_SUITE_P(                                                                                          \
        , Suite, testing::Values(WzRenderer::Painter, WzRenderer::GLCore, WzRenderer::GLFixed, WzRenderer::GLGlsl),    \
        [](const auto& test) { return wzRendererName(test.param).replace('-', '_').toStdString(); })
