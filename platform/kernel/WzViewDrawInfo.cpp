/*
 * Gathers what one drawing pass needs to know about its view and turns it into matrices and an
 * eye-space box. The camera snapshot is filled first, and the visible rectangle, pixel sizes and
 * perspective flag read later come from it. The database may be given beforehand or be taken from
 * the view's device, and the frozen layers are collected again once the viewport is known. Each
 * way of setting the active area from a view or a contour ends in SetActiveArea, which widens the
 * window for perspective. The projection and viewport matrices are computed on demand from the
 * same camera.
 */
#include "kernel/WzViewDrawInfo.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzView.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/ge/OdGeBoundBlock3d.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiPalettes.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kForegroundIndex = 7;
/// Room in front of and behind the drawing, as a share of its diagonal, so that its outermost faces are not clipped.
constexpr double kDepthMargin = 0.05;
/// How near to the eye a perspective view draws, as a share of its distance from the target.
constexpr double kNearestShare = 1e-3;

OdGeMatrix3d ClipSpaceToPixels(double width, double height)
{
    // Scale and offset are equal, so -1 maps to 0 and 1 to the full size: at a width of 800, clip
    // x 0.5 becomes 400 * 0.5 + 400 = 600. Depth goes from -1..1 to 0..1.
    OdGeMatrix3d matrix;
    matrix(0, 0) = matrix(0, 3) = width / 2;
    matrix(1, 1) = matrix(1, 3) = height / 2;
    matrix(2, 2) = matrix(2, 3) = 0.5;
    return matrix;
}

/// What an eye on the z axis sees of a slab of space through a rectangle in the plane z = 0.
OdGeExtents2d SeenThrough(const OdGeExtents2d& window, double eyeZ, double lowZ, double highZ)
{
    OdGeExtents2d seen;
    for (const double z : {lowZ, highZ})
    {
        // The sight lines spread linearly with distance from the eye, so the two end faces of the
        // slab bound all between them. With the eye at 10, a window from 4 to 6 spans 8 to 12 at z
        // = -10 and 2 to 3 at z = 5, which gives 2 to 12. Depths behind the eye shrink to a spread
        // of 0 rather than turning the window over, and the upper limit tames unbounded depths.
        const double spread = std::clamp(1.0 - z / eyeZ, 0.0, OdGeExtents2d::kEmpty);
        for (const OdGePoint2d& corner : {window.minPoint(), window.maxPoint()})
            seen.addPoint({corner.x * spread, corner.y * spread});
    }
    return seen;
}
} // namespace

CWzViewDrawInfo::CWzViewDrawInfo()
{
    SetPalette(odcmAcadPalette(0));
    SetActiveArea(m_camera.GetVisibleRect(), -kUnboundedDepth, kUnboundedDepth);
}

// A null database empties the frozen layers but leaves the other settings at their earlier values.
void CWzViewDrawInfo::InitializeDatabase(CWzDatabase* database)
{
    m_database = database;
    m_frozenLayers.clear();
    if (!database)
        return;
    m_layoutId = database->currentLayoutId();
    m_isModelLayout = database->IsModelLayoutActive();
    m_textFill = database->getTEXTFILL();
    m_quickTextMode = database->getQTEXTMODE();
    m_imageFrame = database->getIMAGEFRAME();
    m_pdfFrame = database->getPDFFRAME();
    CollectFrozenLayers();
}

void CWzViewDrawInfo::InitializeFromWzView(const CWzView* view)
{
    // Must come before everything below: the active area set at the end is built from this camera.
    if (!m_camera.InitializeFromView(view))
        return;
    m_view = const_cast<CWzView*>(view);
    m_viewportId = view->viewportObjectId();
    m_cadWindowId = view->GetCadWindowId();
    m_renderMode = view->mode();
    m_dragging = view->IsDragging();
    m_frontClipped = view->isFrontClipped();
    m_backClipped = view->isBackClipped();
    m_frontClip = m_frontClipped ? view->frontClip() : kUnboundedDepth;
    m_backClip = m_backClipped ? view->backClip() : -kUnboundedDepth;
    if (const auto* settings = dynamic_cast<const OdDbViewportSettings*>(m_viewportId.openObject().get()))
        m_viewRes = settings->circleSides();

    // Needs the viewport id set above, because taking the device's database also collects the
    // frozen layers of that viewport.
    if (CWzVectorizeDevice* device = m_view->GetWzVectorizeDevice())
        InitializeFromDevice(*device);
    // Repeated here because a database set before this call was read without this view's viewport.
    CollectFrozenLayers();
    SetActiveArea(m_camera.GetVisibleRect(), -kUnboundedDepth, kUnboundedDepth);
}

void CWzViewDrawInfo::InitializeFromDevice(CWzVectorizeDevice& device)
{
    // A database that was set explicitly wins over the device's.
    if (!m_database)
        InitializeDatabase(device.GetWzDatabase());
    SetPalette(device.GetPalette());
    const OdGiContext* context = device.userGiContext();
    m_plotGeneration = context && context->isPlotGeneration();
    if (const OdDbLayoutPtr layout = OdDbLayout::cast(device.GetLayoutId().openObject()))
    {
        // Replaces the layout taken from the database, since a device may draw another one than
        // the current.
        m_layoutId = layout->objectId();
        m_isModelLayout = layout->modelType();
        m_scalingLineweights = !m_isModelLayout && layout->scaleLineweights();
    }
}

void CWzViewDrawInfo::CollectFrozenLayers()
{
    m_frozenLayers.clear();
    if (!m_database)
        return;
    if (const OdDbViewportPtr viewport = OdDbViewport::cast(m_viewportId.openObject()))
        viewport->getFrozenLayerList(m_frozenLayers);
    const OdDbSymbolTablePtr layers = m_database->getLayerTableId().safeOpenObject();
    for (const OdDbObjectId& id : layers->recordIds())
    {
        // An erased layer that was frozen still hides the entities left on it.
        const OdDbLayerTableRecordPtr layer = id.openObject(OdDb::kForRead, true);
        if (layer && layer->isFrozen())
            m_frozenLayers.push_back(id);
    }
    // A layer frozen both everywhere and in the viewport is in the list twice. Sorting brings the
    // copies together, as std::unique removes only neighbours.
    std::sort(m_frozenLayers.begin(), m_frozenLayers.end());
    m_frozenLayers.erase(std::unique(m_frozenLayers.begin(), m_frozenLayers.end()), m_frozenLayers.end());
}

void CWzViewDrawInfo::SetPalette(const std::uint32_t* indexedColors)
{
    // Reads 256 entries from the source, so a shorter table must not be passed. The extra last
    // slot repeats entry 7, and GetColor also falls back to it.
    std::copy_n(indexedColors, kPaletteSize - 1, m_palette.begin());
    m_palette.back() = m_palette[kForegroundIndex];
}

int CWzViewDrawInfo::GetCadWindowId(const OdDbObjectId& viewportId)
{
    const OdDbObjectPtr object = viewportId.openObject();
    if (const OdDbViewportPtr viewport = OdDbViewport::cast(object))
        return viewport->number();
    if (const OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(object))
        return record->number();
    return 0;
}

OdArray<OdDbStub*> CWzViewDrawInfo::GetFrozenLayerStubs() const
{
    OdArray<OdDbStub*> stubs;
    for (const OdDbObjectId& id : m_frozenLayers)
        stubs.push_back(id);
    return stubs;
}

OdGeMatrix3d CWzViewDrawInfo::GetAdjustedProjectionMatrix(const CWzViewDrawInfo* info, double highZ, double lowZ)
{
    OdGeMatrix3d matrix;
    if (!info)
        return matrix;

    // Clip w is 1 + wPerZ * z: constant in a parallel view, and falling to 0 at the eye in perspective.
    double wPerZ = 0.0;
    if (info->IsPerspective())
    {
        const double eyeZ = info->m_camera.GetFocalLength();
        wPerZ = -1.0 / eyeZ;
        // At the eye w is 0 and the division by it breaks down, so the near face stays a
        // thousandth of the eye distance in front: with the eye at 10, an unbounded highZ becomes
        // 9.99.
        highZ = std::min(highZ, eyeZ - eyeZ * kNearestShare);
        // A slab wholly behind that limit would be turned inside out; it is replaced by one as
        // deep as the eye distance, here from 9.99 to -0.01.
        if (lowZ >= highZ)
            lowZ = highZ - eyeZ;
    }
    matrix(3, 2) = wPerZ;

    const OdGeExtents2d& window = info->GetVisibleScreenRectInViewCoordinates();
    const OdGeVector2d half = window.diagonal() / 2;
    matrix(0, 0) = 1.0 / half.x;
    matrix(1, 1) = 1.0 / half.y;
    matrix(0, 3) = -window.center().x / half.x;
    matrix(1, 3) = -window.center().y / half.y;
    // Makes the centring offset grow with w, so that after the division by w the window's centre
    // is shifted equally at every depth. In a parallel view both terms are 0.
    matrix(0, 2) = matrix(0, 3) * wPerZ;
    matrix(1, 2) = matrix(1, 3) * wPerZ;

    const double highW = 1.0 + wPerZ * highZ;
    const double lowW = 1.0 + wPerZ * lowZ;
    // Chosen so that highZ gives -w and lowZ gives +w, the near and far planes of clip space. In a
    // parallel view from 10 to -10 the scale is -2 / 20 = -0.1 and the offset 0, so 10 maps to -1
    // and -10 to 1. A slab without depth takes the scale -1 to avoid dividing by zero.
    matrix(2, 2) = highZ != lowZ ? -(highW + lowW) / (highZ - lowZ) : -1.0;
    matrix(2, 3) = -highW - matrix(2, 2) * highZ;
    return matrix;
}

OdGeMatrix3d CWzViewDrawInfo::GetAdjustedViewportMatrix(const CWzViewDrawInfo* info)
{
    return info ? ClipSpaceToPixels(info->GetVisiblePixelWidth(), info->GetVisiblePixelHeight()) : OdGeMatrix3d();
}

OdGeMatrix3d CWzViewDrawInfo::GetViewportMatrix(const CWzViewDrawInfo* info)
{
    return info ? ClipSpaceToPixels(info->GetPixelWidth(), info->GetPixelHeight()) : OdGeMatrix3d();
}

void CWzViewDrawInfo::SetInitialActiveAreaByViewport(const CWzView* view)
{
    OdGeBoundBlock3d drawing;
    // The extents are asked for last, so a 2D pass never pays for measuring the drawing. The
    // render mode must therefore be set before this call.
    if (!view || m_renderMode == OdGsView::k2DOptimized || !view->GetGeomExtents(drawing))
    {
        SetActiveArea(m_camera.GetVisibleRect(), -kUnboundedDepth, kUnboundedDepth);
        return;
    }
    const OdGeExtents3d box = drawing.extents();
    // A box with a diagonal of 200 gets 10 units of room at each end. The diagonal is used rather
    // than the depth, so a flat drawing gets room too.
    const double margin = box.diagonal().length() * kDepthMargin;
    SetActiveArea(m_camera.GetVisibleRect(), box.minPoint().z - margin, box.maxPoint().z + margin);
}

void CWzViewDrawInfo::SetInitialActiveAreaByWCSContour(const CWzView* view, const OdArray<OdGePoint3d>& contour)
{
    const OdGeMatrix3d toEye = view ? view->viewingMatrix() : GetWorldToEyeMatrix();
    // The eye matrix acts first, then perspective brings each point onto the view plane, which is
    // where SetActiveArea expects its window.
    const OdGeMatrix3d toViewPlane = view && view->isPerspective() ? view->perspectiveMatrix() * toEye : toEye;
    OdGeExtents2d window;
    for (const OdGePoint3d& point : contour)
        window.addPoint((toViewPlane * point).convert2d());
    SetActiveArea(window, -kUnboundedDepth, kUnboundedDepth);
}

void CWzViewDrawInfo::SetActiveArea(const OdGeExtents2d& window, double lowZ, double highZ)
{
    // An empty window is passed on as it is, since adding its inverted corners as points would
    // make a real box of it.
    const OdGeExtents2d rect = IsPerspective() && window.isValidExtents()
                                   ? SeenThrough(window, m_camera.GetFocalLength(), lowZ, highZ)
                                   : window;
    m_activeArea.set({rect.minPoint().x, rect.minPoint().y, lowZ}, {rect.maxPoint().x, rect.maxPoint().y, highZ});
}
