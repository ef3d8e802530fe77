/*
 * Puts the GL layers through the same drawings and compares the pixels, so that layers with and
 * without shaders must agree. Most tests begin a pass on a cleared picture, set state and arrays
 * on the layer, draw, and count or sample what arrived. The expected counts follow from rectangles
 * on whole pixels. Tests that draw in an overlay load a null projection and then work in the range
 * -1 to 1 instead of pixels. The last group, for core layers only, covers vertex buffers, missing
 * programs and the debug log.
 */
#include "gl/api/GLLayerFixture.h"
#include "gl/api/helpers/WzGLStaticVBOBuffers.h"
#include "gl/api/layers/WzGLImplCore_4_4.h"
#include "kernel/WzSystemServices.h"
#include "views/clip/WzClipInfo.h"
#include "views/context/WzGsMetafileContext.h"

#include <QFile>
#include <QTemporaryDir>

using namespace testing;

namespace
{

// With the default matrix the points are output coordinates, which in these tests are pixels.
CLIP_INFO Clip(const OdGePoint2dArray& points, const OdGeMatrix3d& toOutput = {})
{
    OdGiClipBoundary boundary;
    boundary.m_Points = points;
    return CLIP_INFO(boundary, toOutput);
}

// The two triangles of a quad in strip order, wound the same way, so one index list fits anything
// Rectangle returns.
constexpr std::uint32_t kQuadIndices[] = {0, 1, 2, 2, 1, 3};

} // namespace

TEST_P(EveryLayer, PlatformContextChoosesItByProfileAndGlsl)
{
    // Both core drivers share one kind; the other two differ only in whether GLSL is there.
    const int expectedKind = IsCore() ? 4 : GetParam() == GLDriver::Glsl ? 2 : 3;
    EXPECT_EQ(int(m_platform->GetAPIKind()), expectedKind);
    EXPECT_EQ(m_gl->IsCoreProfile(), IsCore());
    EXPECT_EQ(m_gl->SupportsHardwareTransformations(), GetParam() != GLDriver::NoGlsl);
    EXPECT_EQ(m_platform->GetGLAPI(), m_gl);
    EXPECT_TRUE(m_platform->IsActive());
}

TEST_P(EveryLayer, AlphaBlendsAlsoAfterAnOverlayWithinThePass)
{
    BeginPass(OdGsView::k2DOptimized, kWhite);
    m_gl->GetTraits().transparencyOn = true;
    m_gl->Enable(GL_BLEND);
    Draw(GL_TRIANGLE_STRIP, Rectangle(0, 0, 10, 10), 0x800000FF);
    // Alpha 0x80 is 128 / 255, so white keeps 127 of its green and blue while red stays full.
    EXPECT_THAT(Pixel(5, 5), IsNearRgb(255, 127, 127));

    m_gl->BeginOverlayDraw(CWzGL::kColouredOverlay);
    // Overlays nest, and the state of the pass must come back only with the outermost end. The
    // colour set between the two ends below must not upset that.
    m_gl->BeginOverlayDraw(CWzGL::kColouredOverlay);
    m_gl->LoadProjectionMatrix(nullptr);
    // Under the null projection this covers the quadrant from the middle to the upper right
    // corner, 128 by 128 pixels, which is the quarter counted below.
    Draw(GL_TRIANGLE_STRIP, Rectangle(0, 0, 1, 1), kGreen);
    m_gl->EndOverlayDraw(CWzGL::kColouredOverlay);
    m_gl->SetColor(0x80FF0000);
    m_gl->EndOverlayDraw(CWzGL::kColouredOverlay);

    Draw(GL_TRIANGLE_STRIP, Rectangle(20, 0, 30, 10), 0x80FF0000);
    EXPECT_EQ(CountPixels(kGreen), kSize * kSize / 4);
    EXPECT_THAT(Pixel(25, 5), IsNearRgb(127, 127, 255));
}

TEST_P(EveryLayer, NestedClipBoundariesLeaveTheirIntersection)
{
    // The second lies far outside the depth range, and a stipple is on while both are written.
    const CLIP_INFO box = Clip({{20, 20}, {120, 120}});
    const CLIP_INFO ell =
        Clip({{0, 0}, {200, 0}, {200, 40}, {40, 40}, {40, 200}, {0, 200}}, OdGeMatrix3d::translation({0, 0, -50}));
    for (const bool hasDrawOrder : {false, true})
    {
        m_pass.order.enabled = hasDrawOrder;
        BeginPass();
        // The pattern has every other column off. If it applied to the clip shapes, they would be
        // written with gaps and the counts would come out too low.
        m_gl->SetPolygonStipple(m_pass.GetSelectionPattern());
        m_gl->PushClipBoundary(&box);
        m_gl->PushClipBoundary(&ell);
        m_gl->DisablePolygonStipple();
        FillView(kRed);
        // The box is 100 by 100 pixels. The L misses the part of it from 40 to 120 in both
        // directions, 80 by 80, so 3600 pixels remain.
        EXPECT_EQ(CountPixels(kRed), 100 * 100 - 80 * 80);

        // Boundaries are popped in reverse order. With the L gone the whole box must open again,
        // including what the L had shut out.
        m_gl->PopClipBoundary(&ell);
        FillView(kGreen);
        EXPECT_EQ(CountPixels(kGreen), 100 * 100);
        m_gl->PopClipBoundary(&box);
        FillView(kWhite);
        EXPECT_EQ(CountPixels(kWhite), kSize * kSize);
    }
}

TEST_P(EveryLayer, ClipBoundaryGivesTheArraysBack)
{
    BeginPass();
    const Points quad = Rectangle(0, 0, 100, 100);
    const std::vector<std::uint32_t> colours(4, kGreen);
    m_gl->SetVertexArray(quad.data(), 4);
    m_gl->SetColorArray(colours.data(), 4);
    m_gl->SetIndexArray(kQuadIndices, 6);

    const CLIP_INFO clip = Clip({{90, 90}, {200, 200}});
    // Writing the boundary is itself a draw. The position, colour and index arrays set above must
    // be back afterwards, because the next call relies on them.
    m_gl->PushClipBoundary(&clip);
    m_gl->DrawElements(GL_TRIANGLES, 6, kQuadIndices, 0);
    // Quad and clip overlap from 90 to 100 in both directions.
    EXPECT_EQ(CountPixels(kGreen), 100);
}

TEST_P(EveryLayer, ClipPathHoldsUntilTheOverlayEnds)
{
    m_gl->ClearBackground(kBlack);
    for (const bool clipped : {true, false})
    {
        m_gl->BeginOverlayDraw(CWzGL::kColouredOverlay);
        m_gl->LoadProjectionMatrix(nullptr);
        // Two points are the opposite corners of a rectangle, here the upper right quadrant.
        if (clipped)
            m_gl->SetClipPath({{0, 0}, {1, 1}});
        m_gl->SetColor(kRed);
        m_gl->DrawFullScreenQuad();
        if (clipped)
        {
            m_gl->Enable(GL_STENCIL_TEST); // The quad switches it off.
            Draw(GL_TRIANGLE_STRIP, Rectangle(-1, -1, 1, 1), kGreen);
        }
        m_gl->EndOverlayDraw(CWzGL::kColouredOverlay);
        // The clipped round lets green into one quadrant only, 128 by 128 pixels. The other round
        // draws no green, and its red quad paints over what was left.
        EXPECT_EQ(CountPixels(kGreen), clipped ? kSize * kSize / 4 : 0);
    }
}

TEST_P(EveryLayer, OrderValueAndNotSubmissionDecidesWhatIsOnTop)
{
    m_pass.order = {.enabled = true, .offset = 0.1, .scale = 10.0};
    BeginPass();
    const auto draw = [&](std::uint32_t colour, const float* values) {
        // At z = -500 the quad is far outside the depth range, so it shows only if its depth comes
        // from the order value.
        const Points quad = Rectangle(0, 0, 50, 50, -500);
        const OdGePoint3d* points = quad.data();
        // The scope takes points by name and may exchange them for corrected ones, so the draw
        // below reads points and not quad. It has to last until that draw is done.
        const CWzGLDrawOrderScope scope(m_gl, true, points, 4, values);
        if (values)
            m_gl->SetOrderValueArray(values, 4);
        Draw(GL_TRIANGLE_STRIP, {points, points + 4}, colour);
    };

    // Depth is 5 / 10 + 0.1 = 0.6. The temporary vector lives until the whole call has returned.
    draw(kRed, std::vector(4, 5.0f).data());
    // Gives 0.4, which is below the red quad although drawn later; the 6 further down gives 0.7
    // and wins.
    m_pass.order.value = 3.0;
    draw(kGreen, nullptr);
    EXPECT_EQ(Pixel(25, 25), kRed);
    m_pass.order.value = 6.0;
    draw(kGreen, nullptr);
    EXPECT_EQ(Pixel(25, 25), kGreen);
}

TEST_P(EveryLayer, HighlightStipplesTrianglesAndThenRestoresTheLook)
{
    m_pass.info.SetDrawDecoration(CWzViewDrawInfo::kNegativeHighlight);
    BeginPass(OdGsView::kHiddenLine);
    m_gl->UpdateStencilMode(nullptr);
    // Without the depth test, nothing but the stipple decides which of the two colours a pixel
    // keeps.
    m_gl->Disable(GL_DEPTH_TEST);
    const Points quad = Rectangle(0, 0, 32, 32, 0.5);
    m_gl->SetColor(0x400000FF);
    m_gl->SetLineWidth(3.0f);
    m_gl->SetVertexArray(quad.data(), 4);
    for (const auto& triangle : {std::array{0, 1, 2}, std::array{2, 1, 3}})
        m_gl->DrawTriangle(triangle.data(), nullptr);

    // The pattern leaves 16 of the 32 columns in the object's colour and gives the other 16 to the
    // highlight. The two triangles must meet without a gap or a change of phase.
    EXPECT_EQ(CountPixels(kRed), 32 * 16);
    EXPECT_EQ(CountPixels(PixelPass::kNegativeColour), 32 * 16);
    // The alpha of 0x40 is gone, as transparency was not turned on in this pass.
    EXPECT_EQ(*m_gl->GetCurrentColor(), kRed);
    EXPECT_THAT(m_gl->GetTraits(),
                AllOf(Field(&CWzGLTraits::lineWidth, 3.0f), Field(&CWzGLTraits::polygonOffsetOn, true),
                      Field(&CWzGLTraits::polygonStippleOn, false)));
}

TEST_P(EveryLayer, HiddenLineHighlightIsCoveredByLinesButNotByFaces)
{
    m_pass.info.SetDrawDecoration(CWzViewDrawInfo::kHighlighted);
    BeginPass(OdGsView::kHiddenLine);
    Draw(GL_TRIANGLE_STRIP, Rectangle(0, 0, 50, 50, 0.2), kRed);
    // Nearer and drawn later, yet the red face stays on top: in this mode a highlighted face does
    // not cover another.
    Draw(GL_TRIANGLE_STRIP, Rectangle(0, 0, 50, 50, 0.4), kGreen);
    // A height of 10.5 runs through the pixel centres of row 10, so the line falls on that row
    // without rounding.
    Draw(GL_LINES, {{0, 10.5, 0.6}, {50, 10.5, 0.6}}, kWhite);
    EXPECT_EQ(Pixel(25, 25), kRed);
    EXPECT_EQ(Pixel(25, 10), kWhite);
}

TEST_P(EveryLayer, LineStippleDashesALine)
{
    BeginPass();
    m_gl->SetLineStipple(2, 0xFF00);
    Draw(GL_LINES, {{0, 10.5, 0}, {64, 10.5, 0}}, kWhite);
    // The pattern is read from its lowest bit, so eight zeros come first, and the factor 2 makes
    // each bit two pixels long. Over 64 pixels that is 16 off, 16 on, and the same again.
    EXPECT_THAT(Runs(10), ElementsAre(16, 16, 16, 16, kSize - 64));
}

TEST_P(EveryLayer, SingleNormalIsLitFromBothSides)
{
    // The direction has length 1 and its last component 0 marks a directional light. Against the
    // normal (0, 0, 1) the cosine is 0.8.
    constexpr float kTowardLight[] = {0, 0.6f, 0.8f, 0}, kGrey[] = {0.5f, 0.5f, 0.5f, 1}, kDark[] = {0, 0, 0, 1},
                    kNormal[] = {0, 0, 1};
    for (const auto mode : {OdGsView::kFlatShaded, OdGsView::kGouraudShaded})
    {
        BeginPass(mode);
        m_gl->EnableLighting();
        m_gl->SetMaterialColor(GL_SPECULAR, kDark);
        m_gl->SetDefaultLightModel();
        m_gl->Enable(GL_COLOR_MATERIAL);
        const auto litPixel = [&](const Points& face) {
            m_gl->SetNormalArray(kNormal, 1, true);
            Draw(GL_TRIANGLE_STRIP, face, kWhite);
            return Pixel(25, 25);
        };

        // No light is set yet, so this is the light model's own share, 0.4 of white.
        EXPECT_THAT(litPixel(Rectangle(0, 0, 50, 50)), IsNearRgb(102, 102, 102));
        m_gl->SetLight(0, kTowardLight, kGrey, kDark, kDark, nullptr, 0);
        // The light adds 0.5 * 0.8 = 0.4 to the 0.4 from before, and 0.8 * 255 is 204.
        EXPECT_THAT(litPixel(Rectangle(0, 0, 50, 50)), IsNearRgb(204, 204, 204));
        // Left and right are swapped, so this is a back face. Its normal is turned round and
        // points away from the light, leaving only the first share.
        EXPECT_THAT(litPixel(Rectangle(50, 0, 0, 50)), IsNearRgb(102, 102, 102));
    }
}

TEST_P(EveryLayer, StaticCirclesAreClosedAndSurviveFreeingTheBuffers)
{
    // The circles must be uploaded again on demand after their buffers were freed.
    m_platform->FreeGLData();
    for (const int pointCount : {16, 256})
    {
        BeginPass();
        const CachedCircle& circle = CWzGsMetafileContext::GetCachedCircle(pointCount);
        // The circle has radius 1, so this gives it a radius of 100 around the centre of pixel
        // 128.
        m_gl->LoadModelViewMatrix(
            wzToGLOrder(OdGeMatrix3d::translation({128.5, 128.5, 0}) * OdGeMatrix3d::scaling(100)).data());
        m_gl->SetColor(kWhite);
        m_gl->DrawStaticCircle(circle.points.getPtr(), pointCount, circle.indices.size(), circle.indices.data(),
                               circle.firstVertex);
        // A closed outline crosses a row twice: black, line, black, line, black. A missing last
        // chord would leave fewer runs on one of these rows.
        for (const int y : {40, 127, 222})
            EXPECT_THAT(Runs(y), SizeIs(5)) << y;
        // Just below the middle the circle reaches from about 28.5 to 228.5, so pixels 28 and 228
        // are lit.
        EXPECT_THAT(Runs(127), ElementsAre(28, 1, 199, 1, 27));
    }
    EXPECT_EQ(CWzGsMetafileContext::GetCachedCircle(256).firstVertex, 244u);
}

TEST_P(EveryLayer, PassWithoutHardwareTransformationsDrawsUntransformed)
{
    const auto shift = wzToGLOrder(OdGeMatrix3d::translation({100, 0, 0}));
    m_gl->BeginOverlayDraw();
    // A matrix loaded within an overlay must not leak into the pass that follows.
    m_gl->LoadModelViewMatrix(shift.data());
    m_gl->EndOverlayDraw();

    m_pass.info.AllowHardwareTransformations(false);
    BeginPass();
    // This load must have no effect. If it had, the square would start at x = 100 and the pixel
    // below would stay black.
    m_gl->LoadModelViewMatrix(shift.data());
    Draw(GL_TRIANGLE_STRIP, Rectangle(0, 0, 10, 10), kRed);
    EXPECT_EQ(Pixel(5, 5), kRed);
}

TEST_P(EveryLayer, OffscreenTargetsAreCompleteAndKeptWhileTheSizeStays)
{
    m_gl->ResizeOffscreenTargets(8, 4);
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_gl->GetOffscreenFramebuffer(3));
    m_gl->ClearBackground(kRed);
    // Asking for the same size again must keep the targets, so the red from before is still there.
    // The pixel checked is the last corner of the 8 by 4 target.
    m_gl->ResizeOffscreenTargets(8, 4);
    EXPECT_EQ(Pixel(7, 3), kRed);
    // Index 3 is still a target, as used above, while 4 is past the end and gives no texture.
    EXPECT_EQ(m_gl->GetOffscreenTexture(4), 0u);
}

TEST_P(EveryLayer, DyingUnderAnotherContextLeavesThatContextsObjectsAlone)
{
    m_gl->ResizeOffscreenTargets(4, 4);
    const GLuint texture = m_gl->GetOffscreenTexture(0);
    const GLuint buffer = m_platform->GetStaticVBOs()->GetCirclesBuffer();

    // It shares nothing with the first context, so the same number can name a different object in
    // each.
    QOpenGLContext other;
    ASSERT_TRUE(other.create() && other.makeCurrent(m_surface.get()));
    CWzGLPlatformContextImpl twin(&other);
    const std::shared_ptr<CWzGLImplCommon> gl = twin.GetGLAPIptr();
    // Frees the number in case this context already uses it, so that the loop can be handed
    // exactly that name.
    gl->glDeleteTextures(1, &texture);
    GLuint made = 0;
    while (made < texture)
        glGenTextures(1, &made);
    // A generated name becomes a texture only once it is bound, and glIsTexture would say no
    // before that.
    glBindTexture(GL_TEXTURE_2D, texture);

    // The wrong context is current here. Deleting by number now would hit the twin's texture and
    // buffer instead of its own.
    m_platform.reset();
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_TRUE(gl->glIsBuffer(buffer));
    EXPECT_EQ(gl->GetShaderManager()->UseAlphaBlitProgram(gl.get()), GetParam() != GLDriver::NoGlsl);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // TearDown makes GL calls, and they need the fixture's context.
    m_context->makeCurrent(m_surface.get());
}

TEST_P(CoreLayers, VboSetDrawsWithItsOwnIndicesOrExternalOnesAndRestarts)
{
    // Two quads in strip order: vertices 0 to 3 span x from 0 to 10, and vertices 4 to 7 from 20
    // to 40.
    const float vertices[] = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0, 20, 0, 0, 40, 0, 0, 20, 10, 0, 40, 10, 0};
    // The two leading sevens are skipped by the offset of 2 in the draw, which leaves nine
    // indices. 0xFFFF ends the first strip.
    const std::uint16_t ownIndices[] = {7, 7, 0, 1, 2, 3, 0xFFFF, 4, 5, 6, 7};
    VBOInfo vbo;
    vbo.vertexCount = 8;
    vbo.indexType = GL_UNSIGNED_SHORT;
    BeginPass();
    ASSERT_TRUE(m_platform->CopyPtrToDevice(vertices, &vbo.names[kPositionAttribute], sizeof vertices, GL_ARRAY_BUFFER,
                                            GL_STATIC_DRAW));
    ASSERT_TRUE(m_platform->CopyPtrToDevice(ownIndices, &vbo.names[kIndexAttribute], sizeof ownIndices,
                                            GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW));

    CWzGLPrimitiveRestart restart{true, 0xFFFF};
    EXPECT_TRUE(m_gl->ApplyPrimitiveRestart(restart));
    m_gl->SetColor(kRed);
    m_gl->BindVBO(vbo, 0, 0.0, false);
    m_gl->DrawElements(GL_TRIANGLE_STRIP, 9, nullptr, 2);
    // Without the restart the strip would run on and fill the gap from 10 to 20.
    EXPECT_THAT(Runs(5), ElementsAre(0, 10, 10, 20, kSize - 40));

    m_gl->SetColor(kGreen);
    // Starting at vertex 4 makes the external indices 0 to 3 mean the second quad.
    m_gl->BindVBO(vbo, 4, 0.0, true);
    m_gl->SetIndexArray(kQuadIndices, 6);
    const CLIP_INFO clip = Clip({{0, 0}, {30, 30}});
    m_gl->PushClipBoundary(&clip);
    m_gl->DrawElements(GL_TRIANGLES, 6, kQuadIndices, 0);
    // The clip leaves x from 20 to 30 of that quad. It would let the first quad through as well,
    // so green there would show a lost vertex offset.
    EXPECT_EQ(CountPixels(kGreen), 100);
    EXPECT_EQ(Pixel(25, 5), kGreen);
    vbo.Release(m_gl);
}

TEST_P(CoreLayers, WithoutAProgramNothingIsDrawnAndMatricesStillPop)
{
    BeginPass();
    m_gl->PushProjectionMatrix();
    m_gl->PushModelViewMatrix();
    m_gl->LoadProjectionMatrix(nullptr);
    m_gl->LoadModelViewMatrix(wzToGLOrder(OdGeMatrix3d::scaling(3)).data());
    // The pops below then have no program to send the matrices to, but must still take them off
    // the stacks.
    Manager().UseNoProgram();
    m_gl->PopModelViewMatrix();
    m_gl->PopProjectionMatrix();
    FillView(kRed);
    EXPECT_EQ(CountPixels(kRed), 0);

    Manager().RestorePassProgram(&m_pass);
    const Points quad = Rectangle(0, 0, 10, 10);
    m_gl->SetVertexArray(quad.data(), 4);
    m_gl->DrawElements(GL_TRIANGLES, 6, kQuadIndices, 0);
    // 100 pixels come out only if the pixel projection and the unscaled model view are both back;
    // a leftover scaling by 3 would give 900.
    EXPECT_EQ(CountPixels(kRed), 100);
}

TEST_P(CoreLayers, DebugLayerLogsAllButNotifications)
{
    const QTemporaryDir folder;
    GetWzSystemServices()->SetDiagnosticsFolder(QDir(folder.path()));
    {
        const CWzGLImplCore_4_4 layer(m_platform.get(), true);
        // Drops whatever was logged while the layer was being set up, so the file holds only the
        // two messages inserted here.
        QFile::remove(folder.filePath("gl_debug_output.txt"));
        QOpenGLExtraFunctions* gl = m_context->extraFunctions();
        // The length -1 means the text ends at its null character. Its severity keeps this message
        // out of the log.
        gl->glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1, GL_DEBUG_SEVERITY_NOTIFICATION,
                                 -1, "chatter");
        gl->glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_PERFORMANCE, 2, GL_DEBUG_SEVERITY_MEDIUM,
                                 -1, "slow");
    }
    // The temporary folder is deleted at the end of the test, so the setting must not go on naming
    // it.
    GetWzSystemServices()->SetDiagnosticsFolder(std::nullopt);

    QFile log(folder.filePath("gl_debug_output.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().toStdString(), "APPLICATION : Performance : SEVERITY_MEDIUM : slow\n");
}
