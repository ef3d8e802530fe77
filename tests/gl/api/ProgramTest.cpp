/*
 * Draws simple figures with one shader program after another and reads the picture back, so that a
 * wrong uniform, attribute or matrix shows as a wrong pixel; other tests check what is reported or
 * refused. A test usually opens a pass or an overlay, sets state, makes a program current through
 * the manager, supplies arrays, draws, and then looks at pixels. Programs, traits and matrices all
 * hang on the shared m_gl and m_pass, so the order of these calls is part of what is tested. Tests
 * of ShaderLayers use the common manager interface, while those of CoreLayers may also cast it to
 * the core profile manager.
 */
#include "gl/api/GLLayerFixture.h"
#include "gl/api/layers/WzGLImplCoreProfile.h"
#include "gl/api/shaders/WzGLShaderManagerCoreProfile.h"
#include "gl/api/shaders/WzGLShaderProgramCommon.h"
#include "kernel/WzSystemServices.h"

#include <QFile>
#include <QTemporaryDir>

using namespace testing;

namespace
{

using CoreManager = CWzGLShaderManagerCoreProfile;

// Four coordinate pairs in strip order, (0,0), (1,0), (0,1), (1,1), one for each corner of the
// quad that covers the view.
constexpr float kQuadTexCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
constexpr float kDark[] = {0, 0, 0, 1};
constexpr float kGrey[] = {0.25f, 0.25f, 0.25f, 1};
// Of unit length, as 0.6² + 0.8² = 1. A face lying in the picture plane therefore gets the cosine
// 0.8. The last 0 makes it a direction and not a position.
constexpr float kObliqueLight[] = {0, 0.6f, 0.8f, 0};

// The cast is unchecked, so the manager must really be the core profile one; only tests of
// CoreLayers may call this.
CoreManager& AsCore(CWzGLShaderManager& manager)
{
    return static_cast<CoreManager&>(manager);
}

// A program whose shaders each test supplies itself. It borrows the id StandardDrawOrder, which is
// why the expected error texts begin with that name.
struct CustomProgram : CWzGLShaderProgramCommon
{
    explicit CustomProgram(CWzGLShaderManager* manager)
        : CWzGLShaderProgramCommon(manager, WzGLShaderId::StandardDrawOrder)
    {
    }
    // Has nothing to set and cannot fail, so a refusal to make the program current must come from
    // the program's own state.
    bool Setup(CWzGL*) override { return true; }
};

} // namespace

TEST_P(CoreLayers, AllSeventeenProgramsLinkAndTheLogIsEmpty)
{
    CoreManager& manager = AsCore(Manager());
    EXPECT_EQ(manager.GetVersionLine(), GetParam() == GLDriver::Core410 ? "#version 410\n" : "#version 330\n");
    BeginPass();
    // Pointers in one braced list must have one type, so the calls are grouped by parameter:
    // thirteen take the GL object, three the pass, and the blur needs further numbers. Together
    // they make seventeen.
    for (const auto use :
         {&CoreManager::Use2DOptimizedProgram, &CoreManager::Use3DSimpleProgram, &CoreManager::UseFlatModeProgram,
          &CoreManager::UseGouraudProgram, &CoreManager::UsePhongProgram, &CoreManager::UseBufferCopyProgram,
          &CoreManager::UseTriangleHighlighter, &CoreManager::UseDashedLineHighlighter,
          &CoreManager::UseLineWeightLinesProgram, &CoreManager::UseLineWeightSegmentsProgram,
          &CoreManager::UseSizedPointsProgram, &CoreManager::UseBorderedTrianglesProgram,
          &CoreManager::UseAlphaBlitProgram})
        EXPECT_TRUE((manager.*use)(m_gl)) << "after " << int(manager.GetCurrentShaderId());
    for (const auto use :
         {&CoreManager::UseImageProgram, &CoreManager::UseMonochromeImageProgram, &CoreManager::UseAutoNormalProgram})
        EXPECT_TRUE((manager.*use)(&m_pass));
    EXPECT_TRUE(manager.UseGaussianBlurProgram(m_gl, 2, 1, 1));

    const QTemporaryDir folder;
    GetWzSystemServices()->SetDiagnosticsFolder(QDir(folder.path()));
    // Without the ShaderLog option nothing may be written, which the empty folder proves. Only
    // then is the option set and the programs created again, which produces the log read below.
    manager.WriteLog();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    WzSettings().diagnosticsOptions.Set(DiagnosticsOption::ShaderLog);
    manager.CreatePrograms();
    // Reset before the first ASSERT that could leave the test early, since the temporary folder is
    // deleted at the end of the test and the shared services must not keep pointing to it.
    GetWzSystemServices()->SetDiagnosticsFolder(std::nullopt);

    QFile log(folder.filePath("gl_shader_log_core.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Both headings stand with nothing beneath them: no program gave an error or a warning.
    EXPECT_EQ(log.readAll().toStdString(), "Errors:\n\n\n\nWarnings:\n\n");
}

TEST_P(ShaderLayers, BrokenProgramIsReportedAndFallsBackToNone)
{
    // The test keeps ownership of this shader and attaches it to both programs below, so it has to
    // outlive them.
    const auto vertex = CustomProgram::CreateShader(m_gl, CWzGLShader::kVertex,
                                                    "#version 330\nvoid main() { gl_Position = vec4(0.0); }");
    const auto broken = CustomProgram::CreateShader(m_gl, CWzGLShader::kFragment, "#version 330\ndeliberately broken");
    CustomProgram uncompiled(&Manager());
    EXPECT_FALSE(uncompiled.Create(vertex.get(), nullptr, broken.get()));
    // Exactly one entry, naming the stage that failed: the sound vertex shader adds none, and no
    // linking error follows a failed compilation.
    EXPECT_THAT(Manager().GetErrors(), ElementsAre("StandardDrawOrderShader: FragmentShader\n\n"));

    const QTemporaryDir folder;
    QFile file(folder.filePath("long.frag"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A complete function stands before the long line, so the stage still compiles without main,
    // and its absence only comes out when the program is linked.
    file.write("#version 330\nvoid other() {}\n//" + QByteArray(250, '-') + "\nvoid main() {}\n");
    // Closed so that the text is on disk before AttachShaderFile reads it by name.
    file.close();
    CustomProgram unlinked(&Manager());
    EXPECT_TRUE(unlinked.AttachShader(*vertex));
    EXPECT_TRUE(unlinked.AttachShaderFile(CWzGLShader::kFragment, file.fileName().toStdString()));
    ASSERT_FALSE(unlinked.Link()) << "the long line ends the source before main";
    unlinked.ReportToManager();
    EXPECT_THAT(Manager().GetErrors().back(), StartsWith("StandardDrawOrderShader: Linking failed:\\n"));

    BeginPass();
    EXPECT_FALSE(Manager().SetCurrentProgram(m_gl, &unlinked));
    EXPECT_EQ(Manager().GetCurrentShaderId(), WzGLShaderId::NoShader);
}

TEST_P(ShaderLayers, LockRefusesDrawOrderAndGeneratedNormals)
{
    BeginPass();
    // Enabling succeeds first, so the refusal after LockProgram is due to the lock and not to the
    // driver. Draw order is switched off before locking, or the last check would see this earlier
    // success.
    ASSERT_TRUE(Manager().EnableDrawOrder(&m_pass));
    Manager().DisableDrawOrder();
    Manager().LockProgram(true);
    EXPECT_FALSE(Manager().EnableDrawOrder(&m_pass));
    EXPECT_FALSE(Manager().UseAutoNormalProgram(&m_pass));
    EXPECT_FALSE(Manager().IsDrawOrderEnabled());
}

// The texel 0xFF9933CC has red in its lowest byte: red 204, green 51, blue 153. Brightness 50 with
// contrast 50 leaves it as it is. Brightness 25 halves each channel (51 becomes 25.5, so 26) and
// 100 gives white. Contrast 100 drives channels to 0 or 255, contrast 0 brings them all to the
// middle, 128.
TEST_P(ShaderLayers, ImageFollowsBrightnessContrastAndFade)
{
    const struct
    {
        float brightness, contrast, fade;
        int red, green, blue;
    } cases[] = {{50, 50, 0, 204, 51, 153}, {100, 50, 0, 255, 255, 255}, {25, 50, 0, 102, 26, 77},
                 {50, 100, 0, 255, 0, 255}, {50, 0, 0, 128, 128, 128},   {50, 50, 100, 0, 0, 0}};

    BeginPass(OdGsView::k2DOptimized, kGreen);
    // Full fade ends in the background colour of the pass. The picture is cleared to green, so the
    // black expected for fade 100 cannot be mistaken for a quad that was not drawn.
    ASSERT_EQ(wzOpaque(m_pass.info.GetBackground()), kBlack);
    MakeTexture(1, 1, {0xFF9933CC});
    for (const auto& [brightness, contrast, fade, red, green, blue] : cases)
    {
        CWzGLTraits& traits = m_gl->GetTraits();
        // Every case sets its values before it calls UseImageProgram again; the test says nothing
        // of values changed while the program is current.
        traits.imageBrightness = brightness;
        traits.imageContrast = contrast;
        traits.imageFade = fade;
        ASSERT_TRUE(Manager().UseImageProgram(&m_pass));
        m_gl->SetTexCoordArray(kQuadTexCoords, 4);
        FillView(kWhite);
        EXPECT_THAT(Pixel(9, 9), IsNearRgb(red, green, blue)) << brightness << ' ' << contrast << ' ' << fade;
    }
}

TEST_P(ShaderLayers, MonochromeImageDrawsOnePlaneInTheCurrentColour)
{
    BeginPass(OdGsView::k2DOptimized, kGreen);
    MakeTexture(2, 1, {0x00000000, 0xFFFFFFFF});
    // Samples one pixel in each half of the view, the left one under the texel that is all zero
    // and the right one under the white texel.
    const auto drawPlane = [&](float gate) {
        m_gl->GetTraits().imageAlphaReference = gate;
        EXPECT_TRUE(Manager().UseMonochromeImageProgram(&m_pass));
        m_gl->SetTexCoordArray(kQuadTexCoords, 4);
        FillView(kRed);
        return std::pair(Pixel(10, 10), Pixel(kSize - 10, 10));
    };
    // Green is the colour the pass was cleared to, so the zero texel was left out and only the
    // other took the current red.
    EXPECT_THAT(drawPlane(1.0f), Pair(kGreen, kRed));
    // No new pass begins in between, so this draws over the first result: black has to replace the
    // green on the left as well as the red on the right.
    EXPECT_THAT(drawPlane(-1.0f), Pair(kBlack, kBlack));
}

TEST_P(ShaderLayers, BlurSpreadsATexelAlongOneAxis)
{
    std::vector<std::uint32_t> texels(kSize * kSize);
    // A single white texel in a texture as large as the view, so one texel falls on one pixel and
    // the picture shows the weights of the blur directly.
    texels[100 * kSize + 100] = kWhite;
    MakeTexture(kSize, kSize, texels);
    for (const int vertical : {0, 1})
    {
        m_gl->BeginOverlayDraw();
        ASSERT_TRUE(Manager().UseGaussianBlurProgram(m_gl, vertical, kSize, kSize));
        // Without blending the quad overwrites the whole picture, so the horizontal trace of the
        // first round cannot linger and upset the count in the second.
        m_gl->Disable(GL_BLEND);
        m_gl->DrawFullScreenQuad();
        m_gl->EndOverlayDraw();

        for (int k = -3; k <= 3; ++k)
        {
            // Weights by distance from the texel, scaled to 255. Both sides together give 64 + 2 *
            // (53 + 30 + 12) = 254, so the blur keeps the brightness but for rounding.
            const int level = std::array{64, 53, 30, 12}[std::abs(k)];
            EXPECT_THAT(vertical ? Pixel(100, 100 + k) : Pixel(100 + k, 100), IsNearRgb(level, level, level));
        }
        // Seven pixels, from -3 to 3, may differ from black. One more would mean a wider kernel or
        // a spread along the other axis.
        EXPECT_EQ(CountPixels(kBlack), kSize * kSize - 7);
    }
}

TEST_P(ShaderLayers, BlitAppliesAnOpacitySetAfterTheProgram)
{
    m_gl->ClearBackground(kBlack);
    MakeTexture(1, 1, {kRed});
    m_gl->BeginOverlayDraw();
    ASSERT_TRUE(Manager().UseAlphaBlitProgram(m_gl));
    // Set while the program is already current, and it must count for the next draw without
    // another Use call. Red at half opacity over black gives 127.5, so 128.
    Manager().SetAlphaBlitOpacity(0.5f);
    m_gl->DrawFullScreenQuad();
    m_gl->EndOverlayDraw();
    EXPECT_THAT(Pixel(9, 9), IsNearRgb(128, 0, 0));
}

TEST_P(CoreLayers, BufferCopyMakesCoveredTexelsOpaque)
{
    m_gl->ClearBackground(kGreen);
    // Both texels are full red and differ only in alpha, 0 and 1 of 255. Ordinary blending would
    // leave the second almost invisible, yet it must come out as opaque red.
    MakeTexture(2, 1, {0x000000FF, 0x010000FF});
    // No program is named here, so the copying is done by whichever one BeginOverlayDraw leaves
    // current.
    m_gl->BeginOverlayDraw();
    m_gl->DrawFullScreenQuad();
    m_gl->EndOverlayDraw();
    EXPECT_EQ(Pixel(10, 10), kGreen);
    EXPECT_EQ(Pixel(kSize - 10, 10), kRed);
}

TEST_P(ShaderLayers, GlowImageGetsTrianglesGrownInTheHighlightColour)
{
    WzSettings().highlightStyle = HighlightStyle::Glow;
    WzSettings().blurHighlightLineweightShift = 6.0;
    m_pass.info.SetDrawDecoration(CWzViewDrawInfo::kNegativeHighlight);
    m_gl->SetDirectHighlight(false);
    BeginPass();
    // Taken after BeginPass, to check at the end that drawing the grown triangles puts the program
    // of the pass back.
    const CWzGLShaderProgramCommon* passProgram = Manager().GetCurrentProgram();
    Draw(GL_TRIANGLES, {{50, 50, 0}, {150, 50, 0}, {50, 150, 0}}, kRed);

    // The triangle's left edge is at x = 50. Pixels 46 to 49 belong to the growth, so 46 is lit in
    // the highlight colour, not in the red passed to Draw, and 45 stays black.
    EXPECT_EQ(Pixel(46, 80), PixelPass::kHighlightColour);
    EXPECT_EQ(Pixel(45, 80), kBlack);
    EXPECT_EQ(Manager().GetCurrentProgram(), passProgram);
}

TEST_P(ShaderLayers, GeneratedNormalsLightEachSideInVertexColourOrMaterial)
{
    BeginPass(OdGsView::kFlatShaded);
    m_gl->SetDefaultLightModel();
    m_gl->SetLight(0, kObliqueLight, kGrey, kDark, kDark, nullptr, 0);
    // Supplies no normals, so the program has to derive them from the triangles. The colour
    // 0xFF000080 is red 128.
    const auto litPixel = [&](const Points& face) {
        EXPECT_TRUE(Manager().UseAutoNormalProgram(&m_pass));
        Draw(GL_TRIANGLE_STRIP, face, 0xFF000080);
        return Pixel(25, 25);
    };

    // Ambient light comes to 0.4 in all: 128 * 0.4 = 51. The lamp adds 128 * 0.25 * 0.8 = 25.6, so
    // 26.
    const int ambient = 51;
    m_gl->Enable(GL_COLOR_MATERIAL);
    EXPECT_THAT(litPixel(Rectangle(0, 0, 50, 50)), IsNearRgb(ambient + 26, 0, 0));
    // The same square with its corners in the opposite winding. Equal light shows that the
    // generated normal is turned toward the viewer on either side.
    EXPECT_THAT(litPixel(Rectangle(50, 0, 0, 50)), IsNearRgb(ambient + 26, 0, 0));

    constexpr float kGreenMaterial[] = {0, 1, 0, 1}, kBlueMaterial[] = {0, 0, 1, 1};
    m_gl->Disable(GL_COLOR_MATERIAL);
    m_gl->SetMaterialColor(GL_AMBIENT, kGreenMaterial);
    m_gl->SetMaterialColor(GL_DIFFUSE, kBlueMaterial);
    // With colour material off, the vertex red must vanish: green comes from the ambient material,
    // 255 * 0.4 = 102, and blue from the diffuse one, 255 * 0.25 * 0.8 = 51.
    EXPECT_THAT(litPixel(Rectangle(0, 0, 50, 50)), IsNearRgb(0, 102, 51));
}

TEST_P(CoreLayers, PhongUsesSixLightsAndTheNormalMatrixOfTheMoment)
{
    constexpr float kFaint[] = {0.05f, 0.05f, 0.05f, 1}, kHeadLight[] = {0, 0, 1, 0}, kSidewaysNormal[] = {0, 1, 0};
    BeginPass(OdGsView::kGouraudShaded);
    // Seven lamps are set but six may count: 0.4 ambient + 6 * 0.05 = 0.7, which gives 178. A
    // seventh would raise it to about 191.
    for (int light = 0; light < 7; ++light)
        m_gl->SetLight(light, kHeadLight, kFaint, kDark, kDark, nullptr, 0);
    m_gl->SetDefaultLightModel();

    // Loaded while an unlit program is current: it turns the model's y axis toward the viewer.
    m_gl->LoadModelViewMatrix(wzToGLOrder(OdGeMatrix3d::rotation(std::numbers::pi / 2, {1, 0, 0})).data());
    ASSERT_TRUE(AsCore(Manager()).UsePhongProgram(m_gl));
    m_gl->SetNormalArray(kSidewaysNormal, 1, true);
    // The rotation takes (0, 0.5, -100) to (0, 100, 0.5), so the triangle faces the viewer and
    // covers pixel (25, 25). With a stale normal matrix the normal would still point along y, and
    // the lamps would add nothing.
    Draw(GL_TRIANGLES, {{0, 0.5, 0}, {100, 0.5, 0}, {0, 0.5, -100}}, kWhite);
    EXPECT_THAT(Pixel(25, 25), IsNearRgb(178, 178, 178));
}

TEST_P(CoreLayers, WideLinesEndFlatSegmentsAndPointsRound)
{
    CoreManager& manager = AsCore(Manager());
    BeginPass();
    m_gl->SetLineWidth(10.0f);
    m_gl->SetPointSize(8.0f);
    manager.UseLineWeightLinesProgram(m_gl);
    Draw(GL_LINES, {{50, 20, 0}, {100, 20, 0}}, kRed);
    FillView(kRed); // Refused: the program takes only lines.
    manager.UseLineWeightSegmentsProgram(m_gl);
    Draw(GL_LINES, {{50, 60, 0}, {100, 60, 0}, {50, 80, 0}, {50, 80, 0}}, kGreen);
    manager.UseSizedPointsProgram(m_gl);
    Draw(GL_POINTS, {{50, 100, 0}}, kWhite);

    // Pixels whose centres lie within 5 of a pixel corner: 5 + 5 + 4 + 4 + 2 = 20 in each quarter.
    constexpr int kDiscOfTen = 80;
    EXPECT_EQ(CountPixels(kRed), 50 * 10);
    // The two round ends of the long segment make one disc, and the segment of no length makes the
    // other.
    EXPECT_EQ(CountPixels(kGreen), 50 * 10 + 2 * kDiscOfTen);
    // Runs are lengths of unlit and lit pixels in turn. The round ends add 5 on each side, so the
    // segment lights 45 to 104.
    EXPECT_THAT(Runs(60), ElementsAre(45, 60, _));
    EXPECT_THAT(Runs(100), ElementsAre(46, 8, _));
    // The corner of the square around the point, which must stay dark for the point to be round.
    EXPECT_EQ(Pixel(46, 96), kBlack);

    m_gl->SetPolygonStipple(m_pass.GetSelectionPattern());
    manager.UseLineWeightLinesProgram(m_gl);
    Draw(GL_LINES, {{50, 200, 0}, {100, 200, 0}}, kRed);
    // The pattern lets half the pixels through, 25 * 10 of the new line; the 500 from before
    // remain.
    EXPECT_EQ(CountPixels(kRed), 50 * 10 + 25 * 10);
}

TEST_P(CoreLayers, WideSegmentsLightThePixelsWithinHalfTheirWidthAtEveryAngle)
{
    struct Segment
    {
        OdGePoint3d from, to;
        float width;
    };
    // All are seen in perspective, the first six at the depth where it changes nothing. Where the ends differ in depth,
    // the segment's direction on the screen is not that of its ends before the division by w: one points straight
    // away from the eye, another turns by more than a quarter of a right angle.
    const Segment segments[] = {
        {{40.3, 50.7, 0}, {200.6, 143.1, 0}, 1.0f},  {{60.5, 30.0, 0}, {101.25, 210.8, 0}, 3.0f},
        {{30.0, 200.0, 0}, {220.0, 170.4, 0}, 7.5f}, {{128.2, 128.9, 0}, {128.4, 129.1, 0}, 9.0f},
        {{90.0, 90.0, 0}, {90.0, 90.0, 0}, 6.0f},    {{20.5, 20.5, 0}, {235.5, 235.5, 0}, 2.0f},
        {{192, 192, 0}, {192, 192, 100}, 9.0f},      {{192, 64, 0}, {192, 192, 200}, 9.0f},
        {{64, 128, 0}, {160, 192, 100}, 5.0f},       {{64, 200, 50}, {200, 64, 50}, 7.0f},
        {{64, 128, 0}, {224, 128, -200}, 9.0f},      {{64, 128, 0}, {224, 160, -400}, 9.0f},
    };
    // Pixels across at depth 0; the eye looks down the z axis from below, so that w grows by one for each this much
    // depth and a point comes nearer the middle of the picture. The eye is at depth -kDepthPerW: the last two segments
    // reach behind it, and only their part in front shows, running off the picture.
    constexpr double kDepthPerW = 100.0;
    // Maps 0 to kSize onto -1 to 1. Clearing the z row puts every point at clip depth 0, so near
    // and far planes cut nothing off, and the last row makes w = 1 + z / 100.
    OdGeMatrix3d perspective = OdGeMatrix3d::translation({-1, -1, 0}) * OdGeMatrix3d::scaling(2.0 / kSize);
    perspective.entry[2][2] = 0.0;
    perspective.entry[3][2] = 1.0 / kDepthPerW;
    // Repeats the matrix by hand. At z = 100, w is 2 and a point moves halfway to the middle: with
    // a view of 256, x = 192 lands on 160. Only valid in front of the eye, where w is positive.
    const auto onScreen = [&](const OdGePoint3d& point) {
        const double w = 1.0 + point.z / kDepthPerW;
        return OdGePoint3d((point.x * 2.0 / kSize - 1.0) / w * kSize / 2.0 + kSize / 2.0,
                           (point.y * 2.0 / kSize - 1.0) / w * kSize / 2.0 + kSize / 2.0, 0.0);
    };
    // The picture of the part in front ends where its last point in front lies, or as far off as need be.
    const auto endOnScreen = [&](const OdGePoint3d& start, const OdGePoint3d& end) {
        constexpr double kStep = 1e-6;
        constexpr double kFarOff = 1e5;
        // An end exactly at the eye's depth has w = 0 and no place on the screen, so it takes the
        // other branch too.
        if (end.z > -kDepthPerW)
            return onScreen(end);
        // A straight line stays straight in perspective, so the picture of a tiny step from the
        // start gives the direction of the whole visible part. The start itself must lie in front
        // of the eye, as it does for every segment listed.
        const OdGeVector3d away = onScreen(start + (end - start) * kStep) - onScreen(start);
        return onScreen(start) + away.normal() * kFarOff;
    };
    // Rasterisers place corners on a grid of their own, so a pixel whose centre lies this close to the border may go
    // either way.
    constexpr double kHair = 1.0 / 64;
    CoreManager& manager = AsCore(Manager());
    for (const auto& [start, end, width] : segments)
    {
        // A fresh pass for each segment, since the segments overlap and earlier green would count
        // as wrong.
        BeginPass();
        m_gl->LoadProjectionMatrix(wzToGLOrder(perspective).data());
        m_gl->SetLineWidth(width);
        manager.UseLineWeightSegmentsProgram(m_gl);
        Draw(GL_LINES, {start, end}, kGreen);
        std::vector<std::uint32_t> pixels(kSize * kSize);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

        const OdGePoint3d from = onScreen(start);
        const OdGeVector3d along = endOnScreen(start, end) - from;
        int wrong = 0;
        int lit = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
            {
                const OdGePoint3d centre(x + 0.5, y + 0.5, 0);
                // The nearest point of the segment, as a share of its length. Clamping to 0 and 1
                // is what makes the expected ends round; a segment of no length would divide by
                // zero, so it is treated as a disc about its start.
                const double share = along.isZeroLength()
                                         ? 0.0
                                         : std::clamp((centre - from).dotProduct(along) / along.lengthSqrd(), 0.0, 1.0);
                // Negative inside the shape. For the segment at (90, 90) of width 6, the centre
                // (92.5, 90.5) is 2.55 away, which gives -0.45: it must be lit.
                const double outside = centre.distanceTo(from + along * share) - width / 2.0;
                const bool isLit = wzOpaque(pixels[y * kSize + x]) == kGreen;
                lit += isLit ? 1 : 0;
                if (std::abs(outside) > kHair && isLit != (outside < 0.0))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << start.x << "," << start.y << "," << start.z << " wide " << width;
        // If the expected shape lay wholly outside the picture, an empty picture would agree with
        // it; this rules that out.
        EXPECT_GT(lit, 0) << start.x << "," << start.y << "," << start.z << " wide " << width;
    }
}

TEST_P(CoreLayers, PolygonOffsetReturnsAfterARepeatedSetup)
{
    BeginPass(OdGsView::kHiddenLine);
    {
        // The inner block ends the scope before the last check, which is about the state it
        // restores.
        const CWzGLProgramScope scope(&Manager());
        AsCore(Manager()).UseLineWeightSegmentsProgram(m_gl);
        // Changes the width while the program is current, so that it is set up again. That second
        // setup finds the offset already off and must not take this for the state to bring back.
        m_gl->SetLineWidth(1.0f);
        EXPECT_FALSE(m_gl->GetTraits().polygonOffsetOn);
    }
    EXPECT_TRUE(m_gl->GetTraits().polygonOffsetOn);
}
