#include "host/samples/WzSamples.h"
#include "support/Fixture.h"

using Samples = RenderFixture;

TEST_F(Samples, SheetLooksTheSameFromTheCacheAsFromTheEntities)
{
    WzSamples::BuildPlan(m_document);
    Resize(1290, 790);
    ShowLayout(Database().findLayoutNamed("Sheet"));
    const QImage cached = Render();
    const QImage direct = PainterSurface(m_document, Database().currentLayoutId(), false).Render(cached.size());

    // The cache draws by traits, so where two things cross, the other may lie on top.
    const int ink = direct.width() * direct.height() - CountPixels(direct, kBackground);
    ASSERT_GT(ink, 20'000);
    EXPECT_THAT(cached, LooksLike(direct, ink / 20));
}
