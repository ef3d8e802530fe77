/*
 * Renders views into an image in memory, or onto a painter that is lent to the device. Update
 * decides whether one painter reaches the whole picture or it has to be put together from tiles.
 * BeginDeviceUpdate and EndDeviceUpdate bracket a pass, making and dropping the device's own
 * painter but leaving a lent one in place. Drawing goes through OpenGL or QPainter, depending on
 * the render mode and on what is permitted.
 */
#include "devices/WzBitmapDeviceImpl.h"

#include "gl/context/WzGLPrintContext.h"
#include "gl/resources/driver/WzDriverBlacklist.h"
#include "kernel/WzColor.h"
#include "kernel/WzResources.h"
#include "painter/WzGDIFullScreenContext.h"
#include "sdk/gi/OdGiPalettes.h"

#include <QPainter>
#include <QScopedValueRollback>

#include <cstring>

namespace
{
/// QPainter's raster engine lights no pixel of an image at or beyond this column or row.
constexpr int kRasterCoordinateLimit = 32767;
/// The edge of the tiles of a picture that the raster engine does not reach whole, well within that limit.
constexpr int kTileEdge = 16384;

// Goes row by row, as the lines of the two images differ in length. Both need four bytes a pixel,
// and the tile must fit at its place, since nothing is checked here.
void CopyInto(QImage& whole, const QImage& tile, const QPoint& place)
{
    const std::size_t rowBytes = std::size_t(tile.width()) * sizeof(QRgb);
    for (int row = 0; row < tile.height(); ++row)
        std::memcpy(whole.scanLine(place.y() + row) + std::size_t(place.x()) * sizeof(QRgb), tile.constScanLine(row),
                    rowBytes);
}
} // namespace

OdSmartPtr<CWzBitmapDeviceImpl> CWzBitmapDeviceImpl::createObject()
{
    return OdRxObjectImpl<CWzBitmapDeviceImpl>::createObject();
}

CWzBitmapDeviceImpl::CWzBitmapDeviceImpl()
{
    SetPalette(odcmAcadPlotPalette());
}

CWzBitmapDeviceImpl::~CWzBitmapDeviceImpl() = default;

CWzGDIContext* CWzBitmapDeviceImpl::CreateGDIContext() const
{
    return new CWzGDIFullScreenContext;
}

CWzViewDrawContext* CWzBitmapDeviceImpl::CreateDrawContext(int, void* painter, int renderMode) const
{
    // Modes up to hidden line stay with QPainter. For the others a setting or the driver blacklist
    // can rule OpenGL out, and a null context falls through to the painter as well.
    const bool usesOpenGL = renderMode > OdGsView::kHiddenLine && !GetWzResources()->forbidOffscreenOpenGL &&
                            CWzDriverBlacklist::DriverFlags() != kDriverForbidsOpenGL;
    if (CWzGLContext* context = usesOpenGL ? CreateGLContext() : nullptr)
    {
        context->GetViewDrawInfo()->SetUseTransparency(UsePlotTransparency());
        return context;
    }

    CWzGDIContext* context = CreateGDIContext();
    // The untyped pointer has to be a QPainter, as the cast cannot check it. It takes precedence
    // over the device's own.
    context->SetPainter(painter ? static_cast<QPainter*>(painter) : GetPainter());
    context->SetUseTextAntialiasing(m_usesTextAntialiasing);
    context->GetViewDrawInfo()->SetUseTransparency(UsePlotTransparency());
    return context;
}

CWzGLContext* CWzBitmapDeviceImpl::CreateGLContext() const
{
    return new CWzGLPrintContext(GetPainter());
}

void CWzBitmapDeviceImpl::SetBackground(std::uint32_t color, bool plot)
{
    SetPaletteWithBackground(plot ? odcmAcadPlotPalette() : odcmAcadPalette(color), color);
}

void CWzBitmapDeviceImpl::SetBackground(std::uint32_t color)
{
    // Without a context the colour is taken as one for the screen, not for a plot.
    SetBackground(color, userGiContext() && userGiContext()->isPlotGeneration());
}

void CWzBitmapDeviceImpl::Update(double width, double height, bool initialUpdate)
{
    const QSize size(odgsRoundToPixel(width), odgsRoundToPixel(height));
    // The limit itself is already out of reach: 32766 pixels are drawn in one go, 32767 in tiles.
    const bool painterReachesAll = size.width() < kRasterCoordinateLimit && size.height() < kRasterCoordinateLimit;
    // A painter that is already set gets the picture whatever its size, because tiles would end up
    // in m_image instead.
    if (m_painter || painterReachesAll)
        return CWzVectorizeDeviceImpl::Update(width, height, initialUpdate);
    UpdateInTiles(size, width, height, initialUpdate);
}

/// Every tile is a whole update of its own, on a painter moved so that the tile's corner is its origin.
void CWzBitmapDeviceImpl::UpdateInTiles(const QSize& size, double width, double height, bool initialUpdate)
{
    QImage whole = NewPicture(size);
    // QImage is null when its memory cannot be had; the picture is then drawn without tiles.
    if (whole.isNull())
        return CWzVectorizeDeviceImpl::Update(width, height, initialUpdate);

    for (int top = 0; top < size.height(); top += kTileEdge)
    {
        for (int left = 0; left < size.width(); left += kTileEdge)
        {
            // The intersection trims the last column and row: a width of 40000 gives tiles of
            // 16384, 16384 and 7232.
            const QRect place = QRect(left, top, kTileEdge, kTileEdge) & whole.rect();
            QImage tile = NewPicture(place.size());
            {
                // The inner block ends the painter before its tile is read. The rollback, declared
                // later, is undone first, so m_painter never points to a dead painter.
                QPainter painter(&tile);
                painter.translate(-place.topLeft());
                // While m_painter is set, CreatePainter returns at once and DestroyPainter leaves
                // it alone, so the pass draws on this tile.
                const QScopedValueRollback lent(m_painter, &painter);
                CWzVectorizeDeviceImpl::Update(width, height, initialUpdate);
            }
            CopyInto(whole, tile, place.topLeft());
        }
    }
    m_image = std::move(whole);
}

void CWzBitmapDeviceImpl::BeginDeviceUpdate()
{
    // Every update starts on a new image or page, from which a view that is still valid would be missing.
    for (const CWzViewImplPtr& view : Views())
        view->invalidate();
    CreatePainter();
    CWzBitmapDevice::BeginDeviceUpdate();
}

void CWzBitmapDeviceImpl::EndDeviceUpdate()
{
    CWzBitmapDevice::EndDeviceUpdate();
    DestroyPainter();
}

void CWzBitmapDeviceImpl::CreatePainter()
{
    if (m_painter)
        return;

    m_image = NewPicture({odgsRoundToPixel(GetDeviceWidth()), odgsRoundToPixel(GetDeviceHeight())});

    // The painter is made even for a null image, but is then never begun and draws nothing.
    m_ownPainter = std::make_unique<QPainter>();
    if (!m_image.isNull())
        m_ownPainter->begin(&m_image);
    m_painter = m_ownPainter.get();
}

QImage CWzBitmapDeviceImpl::NewPicture(const QSize& size) const
{
    // This format has four bytes a pixel, which CopyInto relies on.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(toQRgb(GetBackground()));
    return picture;
}

void CWzBitmapDeviceImpl::DestroyPainter()
{
    // Compared before the reset, while the own painter's address is still known; a lent painter
    // stays set.
    if (m_painter == m_ownPainter.get())
        m_painter = nullptr;
    m_ownPainter.reset();
}
