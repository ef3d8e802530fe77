/*
 * Gives every test a GL context, a framebuffer and a platform context, and reads the drawn pixels
 * back. The driver's facts are limited before the platform context is made, since the choice of
 * layer depends on them. A test then begins a pass, draws in pixel coordinates and looks at rows,
 * runs or counts. Teardown goes the other way and puts back the global settings, format and driver
 * facts, which would otherwise leak into the next test.
 */
#include "gl/api/GLLayerFixture.h"

#include <algorithm>

namespace
{

/// Qt warns of a change of profile once its shared context exists, but these contexts share with none.
void SetDefaultFormatQuietly(const QSurfaceFormat& format)
{
    // Installing a handler returns the one before it, which is put back below, so only messages
    // from this one call are lost.
    const QtMessageHandler handler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QSurfaceFormat::setDefaultFormat(format);
    qInstallMessageHandler(handler);
}

void LimitDriverTo(GLDriver driver)
{
    if (driver == GLDriver::Core330)
    {
        // Starts from the real facts and lowers only the version. Core410 and Glsl need no limit
        // and fall through both branches.
        CWzGLDriverInfo::Facts facts = CWzGLDriverInfo::GetFacts(kCoreProfile);
        facts.majorVersion = 4;
        facts.minorVersion = 0;
        CWzGLDriverInfo::Override(kCoreProfile, facts);
    }
    else if (driver == GLDriver::NoGlsl)
    {
        CWzGLDriverInfo::Facts facts = CWzGLDriverInfo::GetFacts(kCompatibilityProfile);
        facts.glsl = facts.geometryShaders = facts.shaderFiltering = false;
        CWzGLDriverInfo::Override(kCompatibilityProfile, facts);
    }
}

} // namespace

// The names must stay in the order of the enum, whose value is the index. They also become the
// suffixes of the test names.
void PrintTo(GLDriver driver, std::ostream* out)
{
    *out << std::array{"Core410", "Core330", "Glsl", "NoGlsl"}[std::size_t(driver)];
}

OdGeMatrix3d PixelPass::GetGlViewportMatrix(const CWzViewDrawInfo*) const
{
    // The right-hand matrix acts first: -1 becomes 0 and then pixel 0, while 1 becomes 2 and then
    // pixel 256.
    return OdGeMatrix3d::scaling(kSize / 2.0) * OdGeMatrix3d::translation({1, 1, 0});
}

void PixelPass::CorrectDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues)
{
    m_corrected.assign(points, points + count);
    // With value 5, scale 10 and offset 0.1 the depth becomes 0.6. Without values for each point,
    // the current order value serves them all.
    for (std::uint32_t i = 0; i < count; ++i)
        m_corrected[i].z = (orderValues ? orderValues[i] : order.value) / order.scale + order.offset;
    points = m_corrected.data();
    // The values are now part of z, so nulling them keeps the caller from applying them twice. The
    // points live in m_corrected and hold only until the next call.
    orderValues = nullptr;
}

const std::uint8_t* PixelPass::GetSelectionPattern() const
{
    static const std::vector<std::uint8_t> pattern(sizeof(CWzGLStippleMask), 0xAA);
    return pattern.data();
}

void GLLayerFixture::SetUp()
{
    QSurfaceFormat format;
    if (IsCore())
    {
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
    }
    SetDefaultFormatQuietly(format);
    LimitDriverTo(GetParam());

    m_surface = std::make_unique<QOffscreenSurface>();
    m_surface->create();
    m_context = std::make_unique<QOpenGLContext>();
    // On failure SetUp stops here, and so TearDown must cope with a missing platform context.
    ASSERT_TRUE(m_context->create() && m_context->makeCurrent(m_surface.get()));
    m_target = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize, QOpenGLFramebufferObject::CombinedDepthStencil);
    m_target->bind();
    glViewport(0, 0, kSize, kSize);

    m_platform = std::make_unique<CWzGLPlatformContextImpl>(m_context.get());
    m_gl = m_platform->GetGLAPIptr().get();
    m_pass.info.AllowHardwareTransformations(true);
}

void GLLayerFixture::TearDown()
{
    if (m_platform)
        EndPass();
    // Released while its context is still current, and before the error check so that errors from
    // the release count too.
    m_platform.reset();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    m_target.reset();

    WzSettings() = m_originalSettings;
    SetDefaultFormatQuietly(m_originalFormat);
    CWzGLDriverInfo::Override(kCoreProfile, std::nullopt);
    CWzGLDriverInfo::Override(kCompatibilityProfile, std::nullopt);
}

void GLLayerFixture::BeginPass(OdGsView::RenderMode mode, std::uint32_t background)
{
    EndPass();
    m_pass.info.SetRenderMode(mode);
    // The layer needs its client before BeginDraw; EndPass undoes the two in reverse order.
    m_gl->AttachDrawContext(&m_pass);
    m_gl->UpdateHighlightFlags();
    m_gl->BeginDraw(&m_pass.info);
    m_gl->ResetDrawAttributes();
    m_gl->ClearBackground(background);

    // Pixels across; in depth 0 to 1, higher on top.
    const OdGeMatrix3d projection =
        OdGeMatrix3d::translation({-1, -1, 1}) * OdGeMatrix3d::scaling(OdGeScale3d(2.0 / kSize, 2.0 / kSize, -2.0));
    // x = 64 becomes 64 * 2 / 256 - 1 = -0.5. Depth is turned round: z = 0 goes to 1, the far
    // plane, and z = 1 to -1, the near one.
    m_gl->LoadProjectionMatrix(wzToGLOrder(projection).data());
    m_gl->ApplyModifierTransform(nullptr, 0);
}

void GLLayerFixture::EndPass()
{
    // Without a client no pass is running, so ending twice or before the first pass does no harm.
    if (!m_gl->GetDrawContext())
        return;
    m_gl->EndDraw();
    m_gl->DetachDrawContext(&m_pass);
}

void GLLayerFixture::Draw(GLenum mode, const Points& points, std::uint32_t colour)
{
    m_gl->SetColor(colour);
    m_gl->SetVertexArray(points.data(), points.size());
    m_gl->DrawArrays(mode, points.size(), 0);
    // The points are often a temporary of the caller, so the layer must not keep pointing at them.
    m_gl->ResetArrays();
}

GLLayerFixture::Points GLLayerFixture::Rectangle(double left, double bottom, double right, double top, double z)
{
    // Passing left and right swapped reverses the winding, which is how a test gets a back face.
    return {{left, bottom, z}, {right, bottom, z}, {left, top, z}, {right, top, z}};
}

GLuint GLLayerFixture::MakeTexture(int width, int height, const std::vector<std::uint32_t>& texels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    m_gl->BindTexture2D(texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Only level 0 exists, and the default minifying filter would need mipmaps and leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

std::vector<std::uint32_t> GLLayerFixture::Row(int y) const
{
    std::vector<std::uint32_t> row(kSize);
    glReadPixels(0, y, kSize, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    return row;
}

std::vector<int> GLLayerFixture::Runs(int y) const
{
    std::vector<int> runs{0};
    for (const std::uint32_t pixel : Row(y))
    {
        const bool isBlackRun = runs.size() % 2 == 1;
        // An odd number of runs means the last is black. A row that starts with three white pixels
        // gives 0, 3, 253: the leading zero keeps black at the even places.
        if (isBlackRun != (wzOpaque(pixel) == kBlack))
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

int GLLayerFixture::CountPixels(std::uint32_t colour) const
{
    std::vector<std::uint32_t> pixels(kSize * kSize);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The pixels are made opaque before comparing, so the colour asked for must be opaque too.
    return int(std::ranges::count(pixels, colour, wzOpaque));
}

using enum GLDriver;
INSTANTIATE_TEST_SUITE_P(, EveryLayer, testing::Values(Core410, Glsl, NoGlsl), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, ShaderLayers, testing::Values(Core410, Core330, Glsl), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, CoreLayers, testing::Values(Core410, Core330), testing::PrintToStringParamName());
