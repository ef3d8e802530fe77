// Shaded and translucent triangles, which are filled in an image of their own and then laid onto the painter.

#include "groupedgeometry/WzModifierScopes.h"
#include "groupedgeometry/WzModifierTransformations.h"
#include "painter/WzGDIContext.h"
#include "painter/WzGradients.h"
#include "painter/WzPainterHelpers.h"
#include "painter/WzQtPainterUtils.h"
#include "sdk/ge/OdGeScale3d.h"
#include "sdk/gi/conveyor/OdGiPrimitives.h"
#include "views/WzViewImpl.h"
#include "views/conveyor/WzGiXForm.h"

#include <QPrintEngine>
#include <QtMath>

#include <span>

namespace
{
constexpr double kLongestImageSide = 2048.0;
constexpr QRgb kTransparentWhite = 0x00FFFFFF;
constexpr std::size_t kCorners = 3;

OdGeExtents3d VisibleEdgeExtents(const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGeMatrix3d& matrix)
{
    const OdUInt8* edgesShown = edgeData ? edgeData->visibility() : nullptr;
    const OdUInt8* facesShown = faceData ? faceData->visibility() : nullptr;
    OdGeExtents3d extents;
    std::size_t edge = 0;
    std::size_t nextFace = 0;
    bool isFaceShown = true;
    odgiForEachLoop(faceListSize, faceList, [&](std::span<const OdInt32> loop, bool isHole) {
        if (!isHole && facesShown)
            isFaceShown = facesShown[nextFace++] != kOdGiInvisible;
        for (std::size_t i = 0; i < loop.size(); ++i, ++edge)
            if (isFaceShown && (!edgesShown || edgesShown[edge] != kOdGiInvisible))
                extents.addPoint(matrix * vertices[loop[i]]).addPoint(matrix * vertices[loop[(i + 1) % loop.size()]]);
    });
    return extents;
}

/// No value for a box that is empty, or too thin to have pixels of its own.
std::optional<QRectF> OutputRectOf(const OdGeExtents3d& eyeBox, const OdGeMatrix3d& eyeToOutput)
{
    if (!eyeBox.isValidExtents())
        return std::nullopt;
    const OdGeVector3d margin(1e-6, 1e-6, 1e-6);
    const QRectF rect = QRectF(wzToQPoint(eyeToOutput * (eyeBox.minPoint() - margin)),
                               wzToQPoint(eyeToOutput * (eyeBox.maxPoint() + margin)))
                            .normalized();
    return rect.width() >= 1.0 && rect.height() >= 1.0 ? std::optional(rect) : std::nullopt;
}

/// The pixels of a pattern brush's tile, opaque, and nothing between them.
QImage OpaquePatternOf(const QBrush& brush)
{
    QImage tile = brush.textureImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, qAlpha(tile.pixel(x, y)) ? kWzOpaque : 0);
    return tile;
}

/// Gives each inked pixel of an image the colour of a track highlight.
void LightenInk(QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
    {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qAlpha(row[x]) ? wzLightened(row[x]) : row[x];
    }
}

/// Switches off, for a scope, a property of those print engines that would otherwise treat an image their own way.
class PrintImageScope
{
public:
    explicit PrintImageScope(const QPrinter* printer) : m_engine(printer ? printer->printEngine() : nullptr)
    {
        if (!m_engine)
            return;
        m_value = m_engine->property(kKey);
        m_engine->setProperty(kKey, false);
    }
    ~PrintImageScope()
    {
        if (m_engine)
            m_engine->setProperty(kKey, m_value);
    }
    Q_DISABLE_COPY_MOVE(PrintImageScope)

private:
    static constexpr auto kKey = QPrintEngine::PrintEnginePropertyKey(30);

    QPrintEngine* m_engine;
    QVariant m_value;
};
} // namespace

/// A cleared image that stands for the part of an output rectangle which the painter can show.
class CWzGDIContext::OffscreenFill
{
public:
    OffscreenFill(const QRectF& wanted, const QPainter& painter)
        : rect((wanted & wzPaintableRect(painter)).toAlignedRect())
    {
        if (rect.isEmpty())
            return;
        const double scale = std::min(1.0, kLongestImageSide / std::max(rect.width(), rect.height()));
        size = rect.size() * scale;
        image = QImage(qCeil(size.width()), qCeil(size.height()), QImage::Format_ARGB32);
        image.fill(kTransparentWhite);
        outputToImage = OdGeMatrix3d::scaling(scale) * OdGeMatrix3d::translation({-rect.left(), -rect.top(), 0.0});
    }

    QRectF rect;
    QSizeF size;
    QImage image; ///< Null when nothing of the rectangle can show.
    OdGeMatrix3d outputToImage;
};

OdGeExtents3d CWzGDIContext::GetTriStripeExtents(std::size_t count, const OdGePoint3d* points,
                                                 const OdGeMatrix3d& matrix)
{
    OdGeExtents3d extents;
    for (const OdGePoint3d& point : std::span(points, count))
        extents.addPoint(matrix * point);
    return extents;
}

/// Perspective and hidden lines are the conveyor's work, which an off-screen fill goes past.
bool CWzGDIContext::CanFillOffscreen() const
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    return !info.IsDrawSkipped() && !info.IsPerspective() && info.GetRenderMode() != OdGsView::kHiddenLine &&
           GetWzGsTraitsCalculator().IsVisible();
}

std::uint8_t CWzGDIContext::FillAlpha() const
{
    return GetViewDrawInfo()->UseTransparency() ? std::uint8_t(m_cache.GetPenColor() >> kWzAlphaShift) : UINT8_MAX;
}

/// A fill that the pass highlights keeps only the pixels of the highlight's pattern, as a plain fill does by taking
/// the pattern for its brush: between them the drawing shows, and the cursor drawn over it. There a hovered fill
/// lightens its own colours and a selected one takes the highlight's colour.
QImage CWzGDIContext::InHighlightPattern(const OffscreenFill& fill) const
{
    const QBrush& brush = m_painter->brush();
    if (brush.style() != Qt::TexturePattern)
        return fill.image;

    QImage image = fill.image;
    QPainter masker(&image);
    masker.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    // The pattern keeps to the painter's pixels wherever the fill lies, as the brush's does.
    masker.setBrushOrigin(-fill.rect.topLeft() * (fill.size.width() / fill.rect.width()));
    masker.fillRect(image.rect(), QBrush(OpaquePatternOf(brush)));
    // The kinds of highlight take precedence over one another as they do for the brush.
    const bool keepsOwnColours = IsHighlighted();
    if (!keepsOwnColours && IsNegativeHighlighted())
    {
        masker.setCompositionMode(QPainter::CompositionMode_SourceIn);
        masker.fillRect(image.rect(), brush.color());
    }
    masker.end();

    if (!keepsOwnColours && !IsNegativeHighlighted() && IsTrackHighlighted())
        LightenInk(image);
    return image;
}

void CWzGDIContext::Compose(const OffscreenFill& fill)
{
    const QImage image = InHighlightPattern(fill);
    SaveVisiblePoint();
    const CWzPainterStateSaver saver(*m_painter);
    ClipToView(GetViewDrawInfo()->GetWzView(), false);
    ClipToBlockBoundaries();

    const PrintImageScope printing(wzPrinterOf(*m_painter));
    // A device that knows no transparency would cover the whole rectangle.
    if (!GetViewDrawInfo()->UseTransparency())
        wzSetClipMask(kWzMaskByAlpha, {}, image, m_painter, fill.rect, fill.size);
    m_painter->setBrush(Qt::NoBrush); // the PDF engine would apply its alpha to the image once more
    m_painter->drawImage(fill.rect, image, QRectF({}, fill.size));
}

void CWzGDIContext::DrawShell(std::int32_t vertexCount, const OdGePoint3d* vertices, std::int32_t faceListSize,
                              const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                              const OdGiVertexData* vertexData)
{
    const CWzGsMatrixCalculator& matrices = GetWzGsMatrixCalculator();
    std::optional<QRectF> rect;
    if (wzHasVertexColors(vertexData) && CanFillOffscreen() && fillMode())
        rect = OutputRectOf(
            VisibleEdgeExtents(vertices, faceListSize, faceList, edgeData, faceData, matrices.GetModelToEyeMatrix()),
            matrices.GetEyeToOutputMatrix());
    if (!rect)
        return CWzGsMetafileContext::DrawShell(vertexCount, vertices, faceListSize, faceList, edgeData, faceData,
                                               vertexData);

    OffscreenFill fill(*rect, *m_painter);
    if (fill.image.isNull())
        return;
    UpdateTraits();
    {
        QPainter imagePainter(&fill.image);
        CWzGDIGradients gradients(&imagePainter, FillAlpha());
        gradients.setDrawContext(drawContext());
        OdStaticRxObject<CWzGiXForm> toImage;
        toImage.setTransform(fill.outputToImage * matrices.GetModelToOutputMatrix());
        toImage.output().setDestGeometry(gradients);
        toImage.shellProc(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
    }
    Compose(fill);
}

bool CWzGDIContext::FillTrianglesOffscreen(const CWzIndexedVertexData& data, const OdGeExtents3d* extents)
{
    const CWzGsMatrixCalculator& matrices = GetWzGsMatrixCalculator();
    OdGeExtents3d eyeBox = extents ? *extents : OdGeExtents3d();
    eyeBox.transformBy(matrices.GetModelToEyeMatrix());
    if (!eyeBox.isValidExtents())
        eyeBox = GetTriStripeExtents(data.vertexCount, data.vertices, matrices.GetModelToEyeMatrix());
    const std::optional<QRectF> rect = OutputRectOf(eyeBox, matrices.GetEyeToOutputMatrix());
    if (!rect)
        return false;

    OffscreenFill fill(*rect, *m_painter);
    if (fill.image.isNull())
        return true;
    const OdGeMatrix3d toImage = fill.outputToImage * matrices.GetModelToOutputMatrix();
    const std::uint32_t alpha = std::uint32_t(FillAlpha()) << kWzAlphaShift;
    for (std::size_t first = 0; first + kCorners <= data.indexCount; first += kCorners)
    {
        QPointF corners[kCorners];
        QColor colors[kCorners];
        for (std::size_t i = 0; i < kCorners; ++i)
        {
            const std::uint32_t index = data.indices[first + i];
            const std::uint32_t color = data.colors ? data.colors[index] : m_cache.GetPenColor();
            corners[i] = wzToQPoint(toImage * data.vertices[index]);
            colors[i] = wzToQColor((color & ~kWzOpaque) | alpha, true);
        }
        DrawTriangle(fill.image, fill.rect, corners, colors);
    }
    Compose(fill);
    return true;
}

void CWzGDIContext::DrawTrianglesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                                         CWzModifierTransformations* modifiers)
{
    UpdateTraits();
    const bool isGradient = GetWzGsTraitsCalculator().GetEffectiveDrawFlags() & OdGiSubEntityTraits::kDrawGradientFill;
    const bool isPlainList = data.primitiveKind != kWzTriangleStrip && !data.restartIndex;
    if (!(isGradient || FillAlpha() != UINT8_MAX || data.colors) || !isPlainList || !CanFillOffscreen())
        return CWzGsMetafileContext::DrawTrianglesIndexed(std::move(data), extents, modifiers);

    const auto drawInstance = [&] {
        if (!FillTrianglesOffscreen(data, extents))
            CWzGsMetafileContext::DrawTrianglesIndexed(data, extents, nullptr);
    };
    if (!modifiers)
        return drawInstance();
    const CWzModifierTransformScope transforms(GetWzGsMatrixCalculator(), modifiers);
    for (std::size_t i = 0; i < modifiers->GetCount(); ++i)
    {
        if (!modifiers->GetModifier(i))
            continue;
        const CWzModifierInstanceScope instance(this, *modifiers, i);
        drawInstance();
    }
}
