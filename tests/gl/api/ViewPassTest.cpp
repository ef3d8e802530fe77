// What needs a database or a view behind the pass: linetypes and the view's clip planes.
#include "common/WzIndexedVertexData.h"
#include "gl/api/GLLayerFixture.h"
#include "gl/api/linetypes/WzGLLineTypeCache.h"
#include "host/WzHostDocument.h"
#include "host/WzHostSession.h"
#include "kernel/WzView.h"
#include "sdk/db/tables/OdDbLinetypeTableRecord.h"
#include "views/clip/WzClipInfo.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/traits/WzGiSubEntityTraitsData.h"

#include <QScopeGuard>

#include <clocale>

using namespace testing;

namespace
{

constexpr double kPixelsPerUnit = 100.0;
// Lines with y = 0 land on this row: the matrix adds half a pixel, so they run through pixel
// centres and not along the border between two rows.
constexpr int kRow = 10;
constexpr CWzPolylineLinetypeRequest kBySegment{.thin = true};

// Allows a pixel either way, for lengths that are not whole pixels.
auto About(int pixels)
{
    return AllOf(Ge(pixels - 1), Le(pixels + 1));
}

class ViewPass : public GLLayerFixture
{
protected:
    CWzView& View() const { return dynamic_cast<CWzView&>(*m_device->viewAt(0)); }

    // The order of these members matters: the device is created from the document, so it has to be
    // built after it and destroyed before it.
    CWzHostSession m_session;
    CWzHostDocument m_document{CWzHostDocument::Cache::Off};
    CWzBitmapDeviceImplPtr m_device = m_document.CreateBitmapDevice();
};

class LineTypes : public ViewPass
{
protected:
    void SetUp() override
    {
        ViewPass::SetUp();
        m_device->onSize(OdGsDCRect({0, kSize}, {kSize, 0}));
        // The view decides which patterns are too fine to show, at the scale at which the pass draws.
        View().setViewport(OdGsDCRectDouble({0, kSize}, {kSize, 0}));
        // The view spans kSize / 100 units, the same 100 pixels per unit at which modelToOutput
        // draws, so the view judges the patterns at their true size.
        View().setView(OdGePoint3d::kOrigin + OdGeVector3d::kZAxis, OdGePoint3d::kOrigin, OdGeVector3d::kYAxis,
                       kSize / kPixelsPerUnit, kSize / kPixelsPerUnit);
        // The info is read from the view, so this comes after the view is set up, and line weights
        // are switched on afterwards so that they are not overwritten.
        m_pass.info.InitializeFromWzView(&View());
        m_pass.info.SetUseLineWeights(true);
        m_document.Database().setLWDISPLAY(true);
        m_pass.modelToOutput = OdGeMatrix3d::translation({0, kRow + 0.5, 0}) * OdGeMatrix3d::scaling(kPixelsPerUnit);
        m_traitsSource.BeginUpdate(m_pass.info);
        // The thinnest pen, because a wide one makes the cache refuse the linetype.
        Traits().SA_setLineWeight(OdDb::kLnWt000);
    }

    void TearDown() override
    {
        m_traitsSource.EndUpdate();
        ViewPass::TearDown();
    }

    CWzGsTraitsCalculator& Traits() { return m_traitsSource.GetWzGsTraitsCalculator(); }
    CWzGLLineTypeCache& Cache() { return *m_gl->GetLineTypeCache(); }

    // Positive numbers are dashes, negative ones gaps and zero a dot. The linetype becomes current
    // in the traits, and the record is returned so that a test can still alter it.
    OdDbLinetypeTableRecordPtr UseLinetype(const std::vector<double>& dashes)
    {
        const OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
        // Names come from a counter, so several linetypes in one test do not collide in the table.
        linetype->setName(QString::number(++m_linetypeCount));
        linetype->setDashes(dashes);
        const OdDbSymbolTablePtr table = m_document.Database().getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
        Traits().SA_setLineType(table->add(linetype.get()));
        return linetype;
    }

    /// One strip along the x axis, through the given abscissas.
    void DrawContinuous(const std::vector<double>& stations, bool fit)
    {
        constexpr std::uint32_t kRestart = 0xFFFFFFFF;
        Points points;
        std::vector<std::uint32_t> indices;
        for (const double x : stations)
        {
            // Taken before the point is added, when the size equals the index that point will get.
            indices.push_back(points.size());
            points.emplace_back(x, 0, 0);
        }
        indices.push_back(kRestart);

        CWzIndexedVertexData lines;
        lines.restartIndex = kRestart;
        lines.primitiveKind = kWzLineStrip;
        lines.vertices = points.data();
        lines.vertexCount = points.size();
        lines.indices = indices.data();
        lines.indexCount = indices.size();

        Cache().BeginLineType(Traits(), {.thin = true, .curved = true, .closed = fit}, 1.0);
        // Gets the whole strip before anything is drawn, since fitting or centring the pattern
        // needs the full length.
        ASSERT_TRUE(Cache().DrawLineType(lines, true));
        const std::vector<float> normals(points.size() * 3, 1.0f);
        m_gl->SetNormalArray(normals.data(), points.size(), false);
        Draw(GL_LINE_STRIP, points, kWhite);
        Cache().EndLineType();
    }

    CWzGsMetafileContext m_traitsSource;
    int m_linetypeCount = 0;
};

INSTANTIATE_TEST_SUITE_P(, ViewPass, Values(GLDriver::Core410, GLDriver::Glsl), PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, LineTypes, Values(GLDriver::Core410, GLDriver::Core330), PrintToStringParamName());

} // namespace

TEST_P(ViewPass, DrawOrderDropsWhatIsBeyondTheClipPlanes)
{
    View().setEnableFrontClip(true);
    View().setFrontClip(5.0);
    View().setEnableBackClip(true);
    View().setBackClip(-5.0);
    // Read again because SetUp knows nothing of the planes just set.
    m_pass.info.InitializeFromWzView(&View());
    // All four quads share one order value, so only their own z can decide what is dropped: 4 and
    // -4 lie between the planes at 5 and -5, 6 and -6 beyond them.
    m_pass.order = {.enabled = true, .value = 0.5};

    for (const auto& [z, expected] : {std::pair(4.0, kRed), {6.0, kBlack}, {-4.0, kRed}, {-6.0, kBlack}})
    {
        BeginPass();
        const Points quad = Rectangle(0, 0, 50, 50, z);
        const OdGePoint3d* points = quad.data();
        const float* noValues = nullptr;
        const CWzGLDrawOrderScope scope(m_gl, true, points, 4, noValues);
        Draw(GL_TRIANGLE_STRIP, quad, kRed);
        EXPECT_EQ(Pixel(25, 25), expected) << z;
    }
}

TEST_P(LineTypes, DashDotRepeatsInsideAClipAndInAnyLocale)
{
    // Takes effect where such a locale is installed.
    const std::string locale = std::setlocale(LC_NUMERIC, nullptr);
    // The name was copied into a string because a later setlocale may overwrite the buffer it came
    // from. The guard restores it even when an ASSERT leaves the test early.
    const auto restoreLocale = qScopeGuard([&] { std::setlocale(LC_NUMERIC, locale.c_str()); });
    // Set before the linetype is first used, so any number written into program text is formatted
    // under this locale, where a decimal comma would break the source.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    UseLinetype({0.5, -0.25, 0, -0.25});
    BeginPass();
    ASSERT_TRUE(Cache().CanDraw(Traits(), kBySegment));
    Cache().BeginLineType(Traits(), kBySegment, 1.0);
    OdGiClipBoundary boundary;
    boundary.m_Points = {{0, 0}, {220, 100}};
    const CLIP_INFO clip(boundary, {});
    m_gl->PushClipBoundary(&clip);

    // The pattern is laid out in eye coordinates, where the view's zoom does not yet apply.
    m_gl->LoadProjectionMatrix(
        wzToGLOrder(m_pass.GetGlViewportMatrix(nullptr).inverse() * m_pass.modelToOutput).data());
    // One pattern is 1 unit, or 100 pixels: a dash on 0 to 50 (51 pixels), a dot on 75, the next
    // dash from 100. The line would reach 250, but the clip ends it at 220, leaving 20 pixels of
    // the third dash.
    Draw(GL_LINES, {{0, 0, 0}, {2.5, 0, 0}}, kWhite);
    // A dash lights the pixels from its start to its end, and a dot one pixel, as lines and points do.
    EXPECT_THAT(Runs(kRow), ElementsAre(0, 51, 24, 1, 24, 51, 24, 1, 24, 20, _));

    Cache().EndLineType();
    // The same line is solid once the linetype has ended, and still clipped.
    Draw(GL_LINES, {{0, 0, 0}, {2.5, 0, 0}}, kWhite);
    EXPECT_THAT(Runs(kRow), ElementsAre(0, 220, _));
}

TEST_P(LineTypes, ContinuousPatternIsFittedOrCentredAlongTheWholePolyline)
{
    // Ten units at 24 pixels make 240, which leaves 16 unlit pixels at the end of the row.
    m_pass.modelToOutput = OdGeMatrix3d::translation({0, kRow + 0.5, 0}) * OdGeMatrix3d::scaling(24.0);
    UseLinetype({1, -0.5});
    Traits().SA_setLineTypeScale(0.5);
    // The two scales multiply to 2, so a dash is 48 pixels and a gap 24.
    m_document.Database().setLTSCALE(4.0);

    BeginPass();
    DrawContinuous({0, 1, 4.5, 10}, true);
    // Fitted, 240 / 72 = 3.3 is rounded to 3 repeats of 80 pixels: dashes of 53.3 and gaps of
    // 26.7. The uneven inner vertices must not restart the pattern.
    EXPECT_THAT(Runs(kRow), ElementsAre(0, About(53), About(27), About(53), About(27), About(53), About(27 + 16)));

    EndPass();
    // The second drawing must also work after GL data has been released between passes.
    m_platform->ShrinkGLData();
    BeginPass();
    DrawContinuous({0, 1, 4.5, 10}, false);
    // Centred, the pattern keeps its size. Two full dashes and three gaps take 168 pixels, and the
    // remaining 72 are shared by the end dashes, 36 each. A dash also lights its end pixel, hence
    // 49 and 23.
    EXPECT_THAT(Runs(kRow), ElementsAre(0, 37, 23, 49, 23, 49, 23, 36, 16));
}

TEST_P(LineTypes, AreRefusedForWhatAProgramCannotDash)
{
    const auto canDraw = [this] { return Cache().CanDraw(Traits(), kBySegment); };
    UseLinetype({});
    EXPECT_FALSE(canDraw());
    // The same dashes are accepted below without a shape, so the shape alone causes this refusal.
    UseLinetype({1, -1})->setShapeStyleAt(1, m_document.Database().getLinetypeTableId());
    EXPECT_FALSE(canDraw());

    UseLinetype({1, -1});
    // The accepted case against which the rest is measured. Each later change is undone before the
    // next, so every refusal has a single cause.
    ASSERT_TRUE(canDraw());
    EXPECT_FALSE(Cache().CanDraw(Traits(), {.thin = false}));

    Traits().SA_setThickness(1.0);
    EXPECT_FALSE(canDraw());
    Traits().SA_setThickness(0.0);

    Traits().SA_setLineWeight(OdDb::kLnWt211);
    // Makes sure the pen really is more than one pixel wide; otherwise the refusal would prove
    // nothing about width.
    ASSERT_GE(Traits().GetEffectivePenWidth(), 2);
    EXPECT_FALSE(canDraw());
    Traits().SA_setLineWeight(OdDb::kLnWt000);

    // Not undone within the test, so it has to stay last.
    WzSettings().kernelOptions.Set(KernelOption::NoLinetypeShaders);
    EXPECT_FALSE(canDraw());
}
