#pragma once

#include "painter/WzGDIContext.h"
#include "support/Fixture.h"

#include <QPainter>

/// Runs each test on both of the painter's roads: straight from the entities, and from the cache.
class PainterTest : public EveryRenderer
{
protected:
    void Decorate(CWzViewDrawInfo::DrawDecoration decoration)
    {
        Painter().onPass = [decoration](CWzViewDrawInfo& info) { info.SetDrawDecoration(decoration); };
    }

    /// Has the device draw on the caller's painter.
    void RenderOn(QPainter& painter)
    {
        Painter().Device().SetPainter(&painter);
        View().invalidate();
        Render();
        Painter().Device().SetPainter(nullptr);
    }

    static QImage BlankPage()
    {
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(Qt::white);
        return page;
    }
};

#define WZ_RUN_ON_BOTH_ROADS(Suite)                                                                                    \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(DirectPainter(), CachedPainter()),                               \
                             testing::PrintToStringParamName())
