#pragma once

#include "gl/api/WzGLDrawClient.h"
#include "gl/api/WzGLScopes.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "kernel/WzSettings.h"
#include "kernel/WzViewDrawInfo.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <gmock/gmock.h>

#include <memory>
#include <vector>

/// The real driver, used as one of four kinds.
enum class GLDriver
{
    Core410,
    Core330,
    Glsl,
    NoGlsl
};
void PrintTo(GLDriver driver, std::ostream* out);

/// Drives a layer as the draw context does, but with no drawing behind it: output coordinates are pixels.
class PixelPass : public IWzGLDrawClient
{
public:
    static constexpr int kSize = 256;
    static constexpr std::uint32_t kHighlightColour = 0xFFFF8000;
    static constexpr std::uint32_t kNegativeColour = 0xFF00FFFF;

    const CWzViewDrawInfo* CurrentDrawInfo() const override { return &info; }
    void FlushAggregators() override {}
    void DrawHeldBack() override {}
    const OdGeMatrix3d& CurrentModelToOutput() override { return modelToOutput; }
    const OdGeMatrix3d& CurrentModelToWorld() override { return OdGeMatrix3d::kIdentity; }
    OdGeMatrix3d GetGlViewportMatrix(const CWzViewDrawInfo*) const override;
    const OdGeMatrix3d* GetProjectionCorrection() const override { return nullptr; }
    bool UsesHardwareTransformations() const override { return true; }
    CWzGLDrawOrder CurrentDrawOrder() const override { return order; }
    void CorrectDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues) override;
    std::uint32_t CurrentHighlightColor() const override { return kHighlightColour; }
    std::uint32_t CurrentTrackHighlightColor() const override { return kHighlightColour; }
    std::uint32_t GetNegativeHighlightColor() const override { return kNegativeColour; }
    /// Every other column.
    const std::uint8_t* GetSelectionPattern() const override;
    float GetBlurHighlightLWShift() const override { return float(WzSettings().blurHighlightLineweightShift); }
    bool IsProcessingTTF() const override { return false; }
    bool IsImageProcessing() const override { return false; }
    bool IsRealCoreprofile() const override { return true; }

    CWzViewDrawInfo info;
    CWzGLDrawOrder order;
    OdGeMatrix3d modelToOutput;

private:
    std::vector<OdGePoint3d> m_corrected;
};

/// A current GL context with its platform context and a framebuffer to draw into. Any GL error fails the test.
class GLLayerFixture : public testing::TestWithParam<GLDriver>
{
protected:
    using Points = std::vector<OdGePoint3d>;

    static constexpr int kSize = PixelPass::kSize;
    static constexpr std::uint32_t kBlack = 0xFF000000;
    static constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    static constexpr std::uint32_t kRed = 0xFF0000FF;
    static constexpr std::uint32_t kGreen = 0xFF00FF00;

    void SetUp() override;
    void TearDown() override;
    bool IsCore() const { return GetParam() == GLDriver::Core410 || GetParam() == GLDriver::Core330; }
    CWzGLShaderManager& Manager() const { return *m_gl->GetShaderManager(); }

    /// Ends the running pass, if any, and begins one on a cleared picture.
    void BeginPass(OdGsView::RenderMode mode = OdGsView::k2DOptimized, std::uint32_t background = kBlack);
    void EndPass();
    void Draw(GLenum mode, const Points& points, std::uint32_t colour);
    /// Counter-clockwise, in strip order.
    static Points Rectangle(double left, double bottom, double right, double top, double z = 0.0);
    void FillView(std::uint32_t colour) { Draw(GL_TRIANGLE_STRIP, Rectangle(0, 0, kSize, kSize), colour); }
    /// Leaves it bound.
    GLuint MakeTexture(int width, int height, const std::vector<std::uint32_t>& texels);

    /// As a colour word, made opaque; y counts from the bottom.
    std::uint32_t Pixel(int x, int y) const { return wzOpaque(Row(y).at(x)); }
    std::vector<std::uint32_t> Row(int y) const;
    /// The lengths of the runs along a row, alternately black and not, beginning with black.
    std::vector<int> Runs(int y) const;
    int CountPixels(std::uint32_t colour) const;

    const CWzSettings m_originalSettings = WzSettings();
    const QSurfaceFormat m_originalFormat = QSurfaceFormat::defaultFormat();
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_target;
    std::unique_ptr<CWzGLPlatformContextImpl> m_platform;
    CWzGLImplCommon* m_gl = nullptr;
    PixelPass m_pass;
};

/// Compares a colour word's red, green and blue, allowing for rounding.
MATCHER_P3(IsNearRgb, red, green, blue, "")
{
    const int actual[] = {int(arg & 0xFF), int(arg >> 8 & 0xFF), int(arg >> 16 & 0xFF)};
    *result_listener << testing::PrintToString(actual);
    return std::abs(actual[0] - red) <= 2 && std::abs(actual[1] - green) <= 2 && std::abs(actual[2] - blue) <= 2;
}

class EveryLayer : public GLLayerFixture
{
};
class ShaderLayers : public GLLayerFixture
{
};
class CoreLayers : public GLLayerFixture
{
};
