#include "gl/resources/images/WzGLTilePainter.h"

#include "gl/api/WzGL.h"
#include "gl/api/WzGLDrawClient.h"
#include "gl/api/shaders/WzGLShaderManager.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/images/WzScaleWorkerCache.h"
#include "kernel/WzViewDrawInfo.h"

using WzScaleWorker::Cache;
using WzScaleWorker::Data;

namespace
{
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
/// Beyond so many device pixels, a source pixel is shown as a square instead of a blur.
constexpr double kSharpPixelScale = 150.0;
constexpr float kLargestTexel = 255.0f;
constexpr float kHalfTexel = 0.5f / kLargestTexel;

// The gates at which the monochrome program does something else than select a texel value.
constexpr float kPaperGate = -1.0f;
constexpr float kLightInkGate = 2.0f;
constexpr float kDarkInkGate = 3.0f;

/// Without the image programs, inks a reduced one-bit level in the current colour by the share of ink that its texels
/// hold as alpha, over the paper already drawn, while it lives.
class InkShareScope
{
public:
    InkShareScope(CWzGL& api, bool condition) : m_api(condition ? &api : nullptr)
    {
        if (!m_api)
            return;
        api.SaveBlendState();
        api.Enable(GL_BLEND);
        api.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
        api.SetTextureGivesAlphaOnly(true);
    }

    ~InkShareScope()
    {
        if (!m_api)
            return;
        m_api->SetTextureGivesAlphaOnly(false);
        m_api->RestoreBlendState();
    }

private:
    Q_DISABLE_COPY_MOVE(InkShareScope)

    CWzGL* const m_api; ///< Null when there is nothing to undo.
};

/// The texel that has ink in the planes whose bits are set in `planes`.
unsigned TexelOf(unsigned planes, int bitsPerPlane)
{
    unsigned texel = 0;
    for (int plane = 0; planes >> plane != 0; ++plane)
        if (planes >> plane & 1)
            texel |= ((1u << bitsPerPlane) - 1) << bitsPerPlane * plane;
    return texel;
}
} // namespace

CWzGLTilePainter::CWzGLTilePainter(CWzGL& api, const Cache& baseLevel, bool isMonochrome, std::uint32_t ink)
    : m_api(api), m_client(api.GetDrawContext()), m_baseLevel(baseLevel), m_isMonochrome(isMonochrome),
      m_usesPrograms(api.IsCoreProfile() ||
                     (m_client->UsesHardwareTransformations() &&
                      CWzGLDriverInfo::isGLSLSupported(api.GetPlatformContext()->CurrentProfile()))),
      m_ink(ink), m_colourBefore(*api.GetCurrentColor())
{
    if (!m_client->UsesHardwareTransformations() || !api.ApplyModifierTransform(nullptr, 0))
    {
        // The corners are taken to output coordinates here, in double precision.
        api.LoadModelViewMatrix(nullptr);
        m_modelToLayer = m_client->CurrentModelToOutput();
    }
    if (m_usesPrograms)
    {
        api.GetShaderManager()->LockProgram(true);
        if (isMonochrome)
            SetGate(0.0f);
        else
            api.GetShaderManager()->UseImageProgram(m_client);
    }
    if (Blends())
    {
        api.SaveBlendState();
        api.Enable(GL_BLEND);
        api.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    }
    api.Enable(GL_TEXTURE_2D);
}

CWzGLTilePainter::~CWzGLTilePainter()
{
    m_api.Disable(GL_TEXTURE_2D);
    m_api.BindTexture2D(0);
    if (Blends())
        m_api.RestoreBlendState();
    if (m_usesPrograms)
    {
        m_api.GetShaderManager()->LockProgram(false);
        m_api.GetShaderManager()->RestorePassProgram(m_client);
    }
    m_api.SetColor(m_colourBefore);
    m_api.DisableAttributeArray(kTexCoordAttribute);
    m_api.ResetArrays();
}

bool CWzGLTilePainter::Blends() const
{
    return m_usesPrograms || (!m_isMonochrome && m_api.GetTraits().imageTransparency);
}

std::optional<CWzImageAdjustment> CWzGLTilePainter::TexelAdjustment(const Cache& level) const
{
    const CWzGLTraits& traits = m_api.GetTraits();
    const std::uint32_t background = m_api.GetDrawInfo()->GetBackground();
    const CWzImageAdjustment adjustment{traits.imageBrightness, traits.imageContrast, traits.imageFade,
                                        qRgb(background & 0xFF, background >> 8 & 0xFF, background >> 16 & 0xFF)};
    const bool isColourLevel = !m_isMonochrome && level.GetDepth() != 1;
    if (m_usesPrograms || !isColourLevel || adjustment.IsNeutral())
        return std::nullopt;
    return adjustment;
}

void CWzGLTilePainter::DrawTiles(Cache& level, const QRect& range, const OdGeMatrix3d& toModel, double neededScale)
{
    const InkShareScope inkShares(m_api, !m_usesPrograms && level.IsReducedOneBit());
    const std::optional<CWzImageAdjustment> adjustment = TexelAdjustment(level);
    Cache::AdjustedTiles* adjustedTiles = adjustment ? &level.GetAdjustedTiles(*adjustment) : nullptr;
    for (int column = range.left(); column <= range.right(); ++column)
    {
        for (int row = range.top(); row <= range.bottom(); ++row)
        {
            Data& tile = level.GetTile(column, row);
            if (tile.texture == 0)
                continue;
            Data& shown = adjustedTiles ? level.GetAdjustedTile(*adjustedTiles, *adjustment, column, row) : tile;
            m_api.BindTexture2D(shown.texture);
            shown.ApplyMagFilter(m_api, neededScale > kSharpPixelScale);
            SetQuad(level, {column, row}, m_modelToLayer * toModel);

            if (level.GetDepth() == 1)
                DrawOneBitTile(tile, level.GetBitsPerPlane());
            else if (m_isMonochrome)
                DrawGreyTile(level.GetScale().width());
            else
                DrawColourTile();
        }
    }
}

void CWzGLTilePainter::SetQuad(const Cache& level, QPoint cell, const OdGeMatrix3d& toLayer)
{
    const QRect pixels = level.PixelsOf(cell);
    const auto corner = [&](int dx, int dy) {
        return toLayer * OdGePoint3d((pixels.x() + dx) * level.GetScale().width(),
                                     (pixels.y() + dy) * level.GetScale().height(), 0.0);
    };
    m_corners = {corner(0, 0), corner(0, pixels.height()), corner(pixels.width(), 0),
                 corner(pixels.width(), pixels.height())};

    const float s = float(pixels.width()) / float(level.GetTileEdge());
    const float t = float(pixels.height()) / float(level.GetTileEdge());
    m_texCoords = {0, 0, 0, t, s, 0, s, t};

    // The image programs turn draw order into depth themselves.
    const OdGePoint3d* corners = m_corners.data();
    if (const float* noOrderValues = nullptr; !m_usesPrograms && m_client->CurrentDrawOrder().enabled)
        m_client->CorrectDrawOrder(std::uint32_t(m_corners.size()), corners, noOrderValues);
    m_api.SetVertexArray(corners, std::uint32_t(m_corners.size()));
    m_api.SetTexCoordArray(m_texCoords.data(), std::uint32_t(m_corners.size()));
}

void CWzGLTilePainter::DrawQuad()
{
    m_api.DrawArrays(GL_TRIANGLE_STRIP, std::uint32_t(m_corners.size()), 0);
}

void CWzGLTilePainter::SetGate(float reference)
{
    m_api.GetTraits().imageAlphaReference = reference;
    m_api.GetShaderManager()->UseMonochromeImageProgram(m_client);
}

void CWzGLTilePainter::DrawColourTile()
{
    m_api.SetColor(m_usesPrograms ? kOpaqueWhite : wzPackRGBA(1.0f, 1.0f, 1.0f, m_api.GetTraits().imageOpacity));
    DrawQuad();
    if (m_api.GetTraits().imageTransparency || m_api.GetTraits().imageOpacity < 1.0f)
        DrawAlphaPass(false);
}

std::uint32_t CWzGLTilePainter::PaperColour() const
{
    // The palette's background has no alpha of its own, and would leave a blending pass without paper.
    CWzGLVector4 paper = wzUnpackRGBA(m_api.GetDrawInfo()->GetBackground());
    paper.back() = m_api.GetTraits().imageOpacity;
    return wzPackRGBA(paper.data());
}

void CWzGLTilePainter::DrawPaper()
{
    if (m_api.GetTraits().imageTransparency)
        return;
    m_api.SetColor(PaperColour());
    if (m_usesPrograms)
        SetGate(kPaperGate);
    m_api.Disable(GL_TEXTURE_2D);
    DrawQuad();
    m_api.Enable(GL_TEXTURE_2D);
}

void CWzGLTilePainter::DrawGreyTile(double scaleRatio)
{
    DrawPaper();
    if (m_usesPrograms)
    {
        m_api.GetTraits().imageContrast = float(scaleRatio);
        SetGate(m_baseLevel.AreSetBitsMarked() ? kDarkInkGate : kLightInkGate);
    }
    m_api.SetColor(m_ink);
    DrawQuad();
}

void CWzGLTilePainter::DrawOneBitTile(const Data& tile, int bitsPerPlane)
{
    // Through a translucent image, paper laid across the whole tile would show under the ink: each texel then gets
    // the one or the other.
    const CWzGLTraits& traits = m_api.GetTraits();
    const bool isPaperApart = !traits.imageTransparency && traits.imageOpacity < 1.0f;
    if (!isPaperApart)
        DrawPaper();
    if (!m_usesPrograms)
        m_api.Enable(GL_ALPHA_TEST);
    m_api.SetColor(m_ink);
    DrawPlane(tile, bitsPerPlane, true);
    if (isPaperApart)
    {
        m_api.SetColor(PaperColour());
        DrawPlane(tile, bitsPerPlane, false);
    }
    m_api.Disable(GL_ALPHA_TEST);
    DrawAlphaPass(!traits.imageTransparency);
}

/// Neither the alpha test nor the old shading language can test one bit, so every texel value that has it, or that
/// lacks it for the paper, gets a pass.
void CWzGLTilePainter::DrawPlane(const Data& tile, int bitsPerPlane, bool isInk)
{
    const unsigned own = 1u << tile.planeIndex;
    if (isInk && !m_usesPrograms && tile.planeIndex == tile.planeCount - 1)
    {
        // Every texel from the plane's lowest value up has its ink. The reference is that value exactly, since a
        // driver may round it to a whole value, and half a value below rounds down to the one before.
        const float lowest = float(TexelOf(own, bitsPerPlane)) / kLargestTexel;
        const bool isIntelWorkaround = bitsPerPlane > 1;
        m_api.AlphaFunc(GL_GEQUAL, isIntelWorkaround ? std::max(std::min(lowest, 1.0f) - kHalfTexel, 0.0f) : lowest);
        DrawQuad();
        return;
    }

    for (unsigned planes = 0; planes < 1u << tile.planeCount; ++planes)
    {
        if (((planes & own) != 0) != isInk)
            continue;
        const float reference = float(TexelOf(planes, bitsPerPlane)) / kLargestTexel;
        if (m_usesPrograms)
            SetGate(reference);
        else
            m_api.AlphaFunc(GL_EQUAL, reference);
        DrawQuad();
    }
}

void CWzGLTilePainter::DrawAlphaPass(bool writesDepth)
{
    m_api.glDepthMask(writesDepth);
    m_api.Disable(GL_TEXTURE_2D);
    m_api.glColorMask(false, false, false, true);
    DrawQuad();
    m_api.glColorMask(true, true, true, true);
    m_api.Enable(GL_TEXTURE_2D);
    m_api.glDepthMask(true);
}
