/*
 * Draws the sheet of a paper layout, with QPainter or with OpenGL, and the solid, gradient or
 * image background of a view record. For a sheet, the corners come from the plot settings in world
 * coordinates, are turned into pixels, and are painted in order: surround, paper, dashed printable
 * area. The GL helpers work in coordinates with y running down, either window pixels for the sheet
 * or a unit square for a background, which the viewport stretches over its rectangle. They pass
 * their vertices through DrawVertices, inside an overlay scope that their caller or they
 * themselves open.
 */
#include "devices/display/WzLayoutPaper.h"

#include "commands/WzLayoutControl.h"
#include "gl/api/WzGLScopes.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/images/WzGLTextureBuffer.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzPaperProperties.h"
#include "kernel/WzSettings.h"
#include "painter/WzPainterHelpers.h"
#include "sdk/db/views/OdDbBackground.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "views/WzViewImpl.h"

#include <QPainter>
#include <QScopeGuard>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint32_t kLightSurround = 0xDCDCDC;
constexpr std::uint32_t kDarkSurround = 0x646464;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr int kFirstDarkColorScheme = 2;
constexpr int kGapsOnFirstEdge = 15;
/// An absurdly narrow sheet must not ask for more dashes than any screen has pixels.
constexpr double kMostGapsOnAnEdge = 4096;
constexpr double kLeastGradientHeight = 1e-10;
constexpr unsigned kTriangleCorners = 3;
/// The sine of the smallest turn at a corner of the sheet's outline that counts as a corner.
constexpr double kLeastTurn = 1e-9;

/// The corners of a sheet and of its printable area, in order.
struct Sheet
{
    OdGePoint3dArray paper;
    OdGePoint3dArray printable;
};

bool ShowsSheet(const CWzDocument* document)
{
    return document && !document->GetWzDatabase()->IsModelLayoutActive();
}

// The settings are collected in a temporary object, from which the corners are worked out. Both
// outlines are in world coordinates, and the drawing code relies on four corners in each.
Sheet CurrentSheet(const CWzDocument& document)
{
    const OdDbLayoutPtr layout = document.GetWzDatabase()->currentLayoutId().safeOpenObject();
    const OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    CWzLayoutControl::LayoutSettings(layout->objectId(), settings);
    Sheet sheet;
    GetPaperProperties(settings, sheet.paper, sheet.printable);
    return sheet;
}

/// Dashes and gaps of one length, with a dash at either end.
void AppendDashes(OdGePoint3dArray& ends, const OdGePoint3d& start, const OdGeVector3d& edge, int gaps)
{
    // With 2 gaps there are 5 steps and 6 points, at 0, 0.2, 0.4, 0.6, 0.8 and 1, which pair up as
    // three dashes. The number of points is even for any number of gaps, so edges appended one
    // after another never pair a point with one of the next edge.
    const int steps = 2 * gaps + 1;
    for (int step = 0; step <= steps; ++step)
        ends.push_back(start + edge * (double(step) / steps));
}

/// Two points for each dash. Those of all four edges are about equally long.
OdGePoint3dArray DashedRectangle(const OdGePoint3dArray& corners)
{
    // An edge without length would give a dash length of zero to divide by, or dashes that are
    // mere points.
    if (corners.at(0).isEqualTo(corners.at(1)) || corners.at(1).isEqualTo(corners.at(2)))
        return {};

    const OdGeVector3d along = corners[1] - corners[0];
    const OdGeVector3d across = corners[2] - corners[1];
    const double dashLength = along.length() / (2 * kGapsOnFirstEdge + 1);
    // For edges of 310 and 200 the dash is 310 / 31 = 10 long, and (200 / 10 - 1) / 2 = 9.5 gives
    // 9 gaps, so the second edge has 19 steps of about 10.5. An edge shorter than a dash gets no
    // gaps and becomes one solid line. The limit is applied before the conversion, since a huge
    // quotient would not fit an int.
    const int gapsAcross = int(std::min(kMostGapsOnAnEdge, (across.length() / dashLength - 1.0) / 2.0));

    OdGePoint3dArray ends;
    AppendDashes(ends, corners[0], along, kGapsOnFirstEdge);
    // Opposite edges are equal and parallel, so the third is the first walked backwards from
    // corner 2 to corner 3.
    AppendDashes(ends, corners[2], -along, kGapsOnFirstEdge);
    AppendDashes(ends, corners[1], across, gapsAcross);
    AppendDashes(ends, corners.at(3), -across, gapsAcross);
    return ends;
}

QPolygon OnScreen(const CWzView& view, const OdGePoint3dArray& points)
{
    QPolygon pixels(int(points.size()));
    for (int index = 0; index < pixels.size(); ++index)
        view.PointToSCS(points[index], pixels[index]);
    return pixels;
}

// With the paper hidden, the background colour fills everything, as there is no sheet to set off
// from its surround.
std::uint32_t SurroundColor(std::uint32_t background)
{
    if (!WzSettings().showPaper)
        return background;
    return WzSettings().colorScheme >= kFirstDarkColorScheme ? kDarkSurround : kLightSurround;
}

/// Has x run from 0 at the left of the GL viewport to `width`, and y from 0 at its top to `height`.
void LoadScreenMatrices(CWzGL& api, double width, double height)
{
    api.LoadProjectionMatrix(wzOrthoMatrix(0.0, width, height, 0.0, -1.0, 1.0).data());
    api.LoadModelViewMatrix(nullptr);
}

void DrawVertices(CWzGL& api, GLenum mode, const OdGePoint3dArray& vertices)
{
    api.SetVertexArray(vertices.data(), std::uint32_t(vertices.size()));
    api.DrawArrays(mode, std::uint32_t(vertices.size()), 0);
    api.ResetArrays();
}

void DrawInColor(CWzGL& api, GLenum mode, const OdGePoint3dArray& vertices, std::uint32_t color)
{
    // The colours handed in may lack an alpha byte, as the surround constants do.
    api.SetColor(wzOpaque(color));
    DrawVertices(api, mode, vertices);
}

void DrawShaded(CWzGL& api, GLenum mode, const OdGePoint3dArray& vertices, const std::vector<std::uint32_t>& colors)
{
    api.SetColorArray(colors.data(), std::uint32_t(colors.size()));
    DrawVertices(api, mode, vertices);
    // While a colour array is enabled, GL takes colours from it and not from a constant one, so a
    // DrawInColor that follows depends on this.
    api.DisableAttributeArray(kColourAttribute);
}

/// One side of the window: a point is within it while its coordinate on the axis lies on the same side of the bound
/// as the window.
struct WindowSide
{
    bool isAlongX;
    double bound;
    double inward;

    // Zero or more means inside. For the right side of a window 800 wide, x = 750 gives -1 * (750
    // - 800) = 50, and x = 830 gives -30.
    double Depth(const OdGePoint3d& point) const { return inward * ((isAlongX ? point.x : point.y) - bound); }
};

/// The part of a convex outline that lies in the window from the origin to `size`. A sheet far larger than the window
/// keeps its shape in a view that turns it, and no corner lies so far out that GL cannot place it exactly.
OdGePoint3dArray WithinWindow(OdGePoint3dArray outline, const QSizeF& size)
{
    // Each side cuts what the sides before it have left. An outline wholly outside one of them
    // becomes empty and stays so, as the inner loop then has nothing to visit.
    for (const WindowSide& side : {WindowSide{true, 0.0, 1.0}, WindowSide{true, size.width(), -1.0},
                                   WindowSide{false, 0.0, 1.0}, WindowSide{false, size.height(), -1.0}})
    {
        OdGePoint3dArray kept;
        for (unsigned index = 0; index < outline.size(); ++index)
        {
            const OdGePoint3d& from = outline[index];
            const OdGePoint3d& to = outline[(index + 1) % outline.size()];
            const double fromDepth = side.Depth(from);
            const double toDepth = side.Depth(to);
            if (fromDepth >= 0.0)
                kept.push_back(from);
            // The edge crosses the bound, and the new corner goes where the depth is zero: from
            // depth 50 to depth -50 that is halfway. The two depths lie on different sides of the
            // test, so their difference is not zero. A start lying exactly on the bound may be
            // added twice; WithoutStraightCorners drops the repeat.
            if ((fromDepth >= 0.0) != (toDepth >= 0.0))
                kept.push_back(from + (to - from) * (fromDepth / (fromDepth - toDepth)));
        }
        outline = std::move(kept);
    }
    return outline;
}

/// Corners that repeat the one before or lie on the line through their neighbours add triangles without area to a fan,
/// which llvmpipe can drop together with the rest of the fan.
OdGePoint3dArray WithoutStraightCorners(const OdGePoint3dArray& points)
{
    OdGePoint3dArray outline;
    for (const OdGePoint3d& point : points)
        if (outline.empty() || !point.isEqualTo(outline.last()))
            outline.push_back(point);
    // The outline is closed, so its last point is also the one before the first.
    while (outline.size() > 1 && outline.first().isEqualTo(outline.last()))
        outline.removeLast();

    OdGePoint3dArray corners;
    for (unsigned index = 0; index < outline.size(); ++index)
    {
        // The size is added before the 1 is taken away because the index is unsigned and would
        // wrap below zero.
        const OdGePoint3d& before = outline[(index + outline.size() - 1) % outline.size()];
        const OdGePoint3d& after = outline[(index + 1) % outline.size()];
        const OdGeVector3d in = outline[index] - before;
        const OdGeVector3d out = after - outline[index];
        // The cross product is the product of both lengths and the sine of the turn, so comparing
        // it with the lengths makes the test independent of scale. Edges (10, 0) and (0, 5) give
        // 50 and keep the corner; (10, 0) and (10, 0) give 0 and drop it. An outline of one or two
        // points loses them all.
        if (std::abs(in.x * out.y - in.y * out.x) > kLeastTurn * in.length() * out.length())
            corners.push_back(outline[index]);
    }
    return corners;
}

void DrawPaper(CWzGL& api, OdGePoint3dArray corners, const QSizeF& size, std::uint32_t outline, std::uint32_t fill)
{
    const OdGePoint3dArray sheet =
        WithoutStraightCorners(WithinWindow({corners.at(0), corners.at(1), corners.at(2), corners.at(3)}, size));
    // Fewer than three corners means that no part of the sheet with any area is in the window.
    if (sheet.size() >= kTriangleCorners)
        DrawInColor(api, GL_TRIANGLE_FAN, sheet, fill);

    // The line follows the uncut corners; along the cut outline it would also run down the edges
    // of the window. It comes after the fill so as to lie on top.
    corners.push_back(corners.front());
    DrawInColor(api, GL_LINE_STRIP, corners, outline);
}

OdGePoint3dArray Fan(const QRectF& rect)
{
    return {{rect.left(), rect.top(), 0.0},
            {rect.right(), rect.top(), 0.0},
            {rect.right(), rect.bottom(), 0.0},
            {rect.left(), rect.bottom(), 0.0}};
}

constexpr QRectF kWholeView(0.0, 0.0, 1.0, 1.0);

void DrawSolid(CWzGL& api, const OdDbSolidBackground& solid)
{
    const CWzGLOverlayScope overlay(api, CWzGL::kColouredOverlay);
    LoadScreenMatrices(api, 1.0, 1.0);
    DrawShaded(api, GL_TRIANGLE_FAN, Fan(kWholeView), std::vector(4, CWzLayoutPaper::ColorToRgb(solid.colorSolid())));
}

void DrawGradient(CWzGL& api, const OdDbGradientBackground& gradient)
{
    // The bands reach beyond the view, so that they still cover it when they are turned.
    constexpr double kReach = 1.5;
    constexpr double kMiddle = 0.5;

    OdGePoint3dArray strip;
    std::vector<std::uint32_t> colors;
    const auto addEdge = [&](double y, const OdCmEntityColor& color) {
        strip.insert(strip.end(), {{-kReach, y, 0.0}, {kReach, y, 0.0}});
        colors.insert(colors.end(), 2, CWzLayoutPaper::ColorToRgb(color));
    };
    // The turn is about (0.5, 0.5). The nearest edge of the strip is 1.5 - 0.5 = 1 away from there
    // and a corner of the view only about 0.71, so the strip covers the view at any angle. The
    // outer bands have the same colour at both edges and so stay flat.
    addEdge(-kReach, gradient.colorTop());
    addEdge(0.0, gradient.colorTop());
    // Without this edge the colours blend straight from the top one to the bottom one.
    if (std::abs(gradient.height()) > kLeastGradientHeight)
        addEdge(kMiddle, gradient.colorMiddle());
    addEdge(1.0, gradient.colorBottom());
    addEdge(kReach, gradient.colorBottom());

    const CWzGLOverlayScope overlay(api, CWzGL::kColouredOverlay);
    LoadScreenMatrices(api, 1.0, 1.0);
    // As y runs down, the minus sign makes a positive rotation turn counterclockwise on the
    // screen.
    const OdGeMatrix3d turn =
        OdGeMatrix3d::rotation(-qDegreesToRadians(gradient.rotation()), OdGeVector3d::kZAxis, {kMiddle, kMiddle, 0.0});
    api.LoadModelViewMatrix(wzToGLOrder(turn).data());
    api.SetSmoothShading();
    DrawShaded(api, GL_TRIANGLE_STRIP, strip, colors);
}

/// Where the image lies in the view, which is the unit square.
QRectF ImagePlace(const OdDbImageBackground& image, const QSizeF& imageSize, const QSizeF& viewSize)
{
    if (image.fitToScreen() || image.useTiling())
        return kWholeView;
    // An image 400 pixels wide at scale 1 in a view 800 wide takes up 0.5 of it; an offset of 80
    // then moves its centre from 0.5 to 0.6.
    QRectF place(0.0, 0.0, image.xScale() * imageSize.width() / viewSize.width(),
                 image.yScale() * imageSize.height() / viewSize.height());
    place.moveCenter(kWholeView.center() +
                     QPointF(image.xOffset() / viewSize.width(), image.yOffset() / viewSize.height()));
    return place;
}

/// The part of the endlessly repeated texture that fills that place.
QRectF TexturePart(const OdDbImageBackground& image, const QSizeF& imageSize, const QSizeF& viewSize)
{
    if (!image.useTiling())
        return kWholeView;
    // The values are left, top, width and height, counted in repeats of the image. At scale 1, an
    // image 400 wide with an offset of 100 in a view 800 wide starts at 1 - 0.25 = 0.75 and spans
    // 2 repeats, up to 2.75.
    return {1.0 - std::fmod(image.xOffset() / imageSize.width(), 1.0),
            1.0 - std::fmod(image.yOffset() / imageSize.height(), 1.0),
            viewSize.width() / (image.xScale() * imageSize.width()),
            viewSize.height() / (image.yScale() * imageSize.height())};
}

void DrawImage(CWzGLPlatformContextImpl& platform, const OdDbImageBackground& image, const QSizeF& viewSize)
{
    const CWzGLTextureBuffer::Entry entry = platform.GetTextureBuffer()->GetTexture(image.imageFilename());
    if (entry.texture == 0)
        return;

    // The texture has its bottom row first.
    const QSizeF imageSize(entry.imageWidth, entry.imageHeight);
    const QRectF part = TexturePart(image, imageSize, viewSize);
    const auto s0 = float(part.left()), s1 = float(part.right()), t0 = float(part.top()), t1 = float(part.bottom());
    // The pairs follow the corner order of Fan: top left, top right, bottom right, bottom left.
    const float coordinates[] = {s0, t1, s1, t1, s1, t0, s0, t0};

    CWzGL& api = *platform.GetGLAPI();
    const CWzGLOverlayScope overlay(api, CWzGL::kTexturedOverlay);
    LoadScreenMatrices(api, 1.0, 1.0);
    api.Enable(GL_TEXTURE_2D);
    api.BindTexture2D(entry.texture);
    api.SetTexCoordArray(coordinates, 4);
    DrawInColor(api, GL_TRIANGLE_FAN, Fan(ImagePlace(image, imageSize, viewSize)), kOpaqueWhite);
    api.BindTexture2D(0);
    api.Disable(GL_TEXTURE_2D);
}
} // namespace

void CWzLayoutPaper::Draw(QPainter* painter, CWzDocument* document, CWzView* view, std::uint32_t foreground,
                          std::uint32_t background)
{
    if (!painter || !view || !ShowsSheet(document))
        return;

    // As with OpenGL, so that a sheet looks the same on every renderer.
    const Sheet sheet = CurrentSheet(*document);
    const QColor ink = QColor::fromRgb(toQRgb(foreground));
    const CWzPainterStateSaver saver(*painter);
    painter->fillRect(painter->window(), QColor::fromRgb(toQRgb(SurroundColor(background))));
    painter->setPen(ink);
    if (WzSettings().showPaper)
    {
        painter->setBrush(QColor::fromRgb(toQRgb(background)));
        painter->drawPolygon(OnScreen(*view, sheet.paper), Qt::OddEvenFill);
    }
    // The points go to drawLines in pairs, one pair for each dash.
    if (WzSettings().showPaperMargins)
        painter->drawLines(OnScreen(*view, DashedRectangle(sheet.printable)));
}

void CWzLayoutPaper::DrawGL(CWzDocument* document, CWzView* view, std::uint32_t foreground, std::uint32_t background)
{
    if (!m_platformContext || !view || !ShowsSheet(document))
        return;

    const CWzViewImplPtr sheetView = view;
    const QSize size(sheetView->GetGLScreenWidth(), sheetView->GetGLScreenHeight());
    // The points are taken by value, so the sheet keeps its world coordinates.
    const auto inGLPixels = [&, toDevice = view->worldToDeviceMatrix()](OdGePoint3dArray points) {
        for (OdGePoint3d& point : points)
        {
            point.transformBy(toDevice);
            // Device units are scaled to GL pixels: at 1000 units to 2000 pixels, x = 300 becomes
            // 600. Depth is flattened to 0, within the -1 to 1 that the projection keeps, so a
            // tilted view loses no part of the sheet.
            point = {point.x * size.width() / view->screenWidth(), point.y * size.height() / view->screenHeight(), 0.0};
        }
        return points;
    };

    CWzGL& api = *m_platformContext->GetGLAPI();
    const CWzGLOverlayScope overlay(api, CWzGL::kColouredOverlay);
    api.glViewport(0, 0, size.width(), size.height());
    LoadScreenMatrices(api, size.width(), size.height());

    const CWzGLVector4 surround = wzUnpackRGBA(SurroundColor(background));
    api.glClearColor(surround[0], surround[1], surround[2], 1.0f);
    api.glClear(GL_COLOR_BUFFER_BIT);

    const Sheet sheet = CurrentSheet(*document);
    if (WzSettings().showPaper)
        DrawPaper(api, inGLPixels(sheet.paper), size, foreground, background);
    if (WzSettings().showPaperMargins)
        DrawInColor(api, GL_LINES, inGLPixels(DashedRectangle(sheet.printable)), foreground);
}

// Needs an object made with a platform context. A record that is missing, of another type or
// without a background leaves the pixels as they are.
void CWzLayoutPaper::DrawBackground(const OdDbObjectId& viewportId, const OdGsDCRect& rect, CWzGLPlatformContext*)
{
    const OdDbAbstractViewTableRecordPtr record = OdDbAbstractViewTableRecord::cast(viewportId.openObject());
    const OdDbObjectPtr background = record ? OdDbObjectId(record->background()).openObject() : nullptr;
    if (!background)
        return;

    CWzGL& api = *m_platformContext->GetGLAPI();
    const QSize size(rect.m_max.x - rect.m_min.x, rect.m_max.y - rect.m_min.y);
    api.glViewport(rect.m_min.x, rect.m_min.y, size.width(), size.height());
    api.glScissor(rect.m_min.x, rect.m_min.y, size.width(), size.height());
    api.Enable(GL_SCISSOR_TEST);
    // The guard ends the scissor test however the function is left, so that later drawing is not
    // confined to this rectangle.
    const auto endScissor = qScopeGuard([&] { api.Disable(GL_SCISSOR_TEST); });

    if (const OdDbSolidBackgroundPtr solid = OdDbSolidBackground::cast(background))
        DrawSolid(api, *solid);
    else if (const OdDbGradientBackgroundPtr gradient = OdDbGradientBackground::cast(background))
        DrawGradient(api, *gradient);
    else if (const OdDbImageBackgroundPtr image = OdDbImageBackground::cast(background))
        DrawImage(*m_platformContext, *image, size);
}

std::uint32_t CWzLayoutPaper::ColorToRgb(const OdCmEntityColor& color)
{
    // Every other colour method comes out white, not just by layer and by block.
    if (!color.isByColor() && !color.isByACI())
        return kOpaqueWhite;
    return wzOpaque(wzColorWord(color.red(), color.green(), color.blue()));
}
