// Selecting model space through the viewports of a sheet.

#include "selection/WzSelectionSetImplContext.h"

#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzView.h"
#include "sdk/ge/FacetModeler.h"
#include "selection/WzSelectionSetImplPrivate.h"
#include "selection/WzTemporarySet.h"

#include <QScopeGuard>

// Takes a contour picked on a sheet, cuts it to each visible viewport and selects in the model
// through what is left. SelectInViewports lays the contour on the sheet as a flat profile,
// SeenThrough intersects it with a viewport's outline and turns every piece into world points, and
// SelectInViewport runs a complete operation of its own on each piece. The sheet's set is only
// read, for its points, mode and filters; the finished sets go into the results, each with the id
// of its viewport.
struct CWzSelectionSetImplContext::ViewportContour
{
    const CWzView* view;
    OdGePoint3dArray points;
};

namespace
{
FacetModeler::Profile2D OnSheet(const OdGePoint3dArray& points, const OdGeMatrix3d& toSheet)
{
    FacetModeler::Contour2D contour;
    for (const OdGePoint3d& point : points)
        contour.appendVertex((toSheet * point).convert2d());
    // The region and the viewport's outline both come through here, so both reach the intersection
    // closed, counterclockwise and without repeated neighbours, whichever way they were drawn.
    contour.deleteCoincident();
    contour.setClosed();
    contour.makeCCW();
    return FacetModeler::Profile2D(std::move(contour));
}

/// The parts of a region of the sheet that lie in a viewport, in the world coordinates of what that shows.
std::vector<OdGePoint3dArray> SeenThrough(const CWzView& viewport, const FacetModeler::Profile2D& region)
{
    const OdGeMatrix3d toViewPlane =
        viewport.isPerspective() ? viewport.perspectiveMatrix() * viewport.viewingMatrix() : viewport.viewingMatrix();
    FacetModeler::Profile2D overlap;
    FacetModeler::Profile2D::PerformOperation(
        FacetModeler::eIntersection, region,
        OnSheet(viewport.GetViewportExternalRegionWCS(), viewport.EyeToPaperSpace() * toViewPlane), overlap);

    const OdGeMatrix3d toEye = viewport.PaperSpaceToEye();
    const OdGeMatrix3d toWorld = viewport.viewingMatrix().inverse();
    std::vector<OdGePoint3dArray> parts;
    for (const FacetModeler::Contour2D& contour : overlap)
    {
        OdGePoint3dArray& part = parts.emplace_back();
        // Back from the sheet to the eye, flattened there to depth 0, and then out into the world.
        for (const OdGePoint2d& point : contour.points())
            part.append(toWorld * OdGePoint3d((toEye * OdGePoint3d(point, 0.0)).convert2d(), 0.0));
    }
    return parts;
}
} // namespace

void CWzSelectionSetImplContext::SelectInViewports(const CWzView* sheet, const CWzSelectionSetImplPrivate& set,
                                                   OdArray<CWzSelectionSetImpl::PaperSpaceSelection>& results)
{
    if (!sheet || !sheet->IsPaperSpaceOverall() || !set.IsNestedEntSelect())
        return;
    results.clear();

    const OdGePoint3dArray* eyePoints = nullptr;
    set.GetSelectionPoints(eyePoints);
    const FacetModeler::Profile2D region = OnSheet(*eyePoints, sheet->viewingMatrix().inverse());

    CWzVectorizeDevice* device = const_cast<CWzView*>(sheet)->GetWzVectorizeDevice();
    for (int i = 0; device && i < device->numViews(); ++i)
    {
        const CWzViewPtr view = device->viewAt(i);
        if (view.get() == sheet || view->IsOverall() || !view->isVisible())
            continue;
        // A concave contour can leave several pieces in one viewport. Each gets a set of its own,
        // so the same viewport id may occur more than once in the results.
        for (OdGePoint3dArray& part : SeenThrough(*view, region))
        {
            auto viewportSet = std::make_unique<CWzSelectionSetImplPrivate>(set.GetWzDocument(), false, false);
            SelectInViewport({view, std::move(part)}, set, *viewportSet);
            results.push_back({view->viewportObjectId(), std::move(viewportSet)});
        }
    }
}

void CWzSelectionSetImplContext::SelectInViewport(const ViewportContour& overlap,
                                                  const CWzSelectionSetImplPrivate& sheetSet,
                                                  CWzSelectionSetImplPrivate& set)
{
    set.SetNestedEntSelect(true);
    set.SetObjectFilters(sheetSet.GetObjectFilters());
    set.SetFilter(sheetSet.GetFilter());
    set.SetView(overlap.view);
    set.OnSelectionStarted(false, CWzSelectionData::kCrossingPolygon, overlap.points, overlap.view,
                           CWzSelectionData::kNoMethod);
    try
    {
        // Through a viewport, the gaps of a linetype can be picked like its dashes.
        OdGiLinetyper* linetyper = GetWzGsViewGate().GetLinetyper();
        linetyper->disable();
        // Runs on a throw too, so a failed viewport does not leave the linetyper disabled.
        const auto dashAgain = qScopeGuard([linetyper] { linetyper->enable(); });

        set.SetSelectData(overlap.points, sheetSet.GetSelectionMode());
        CWzTemporarySet candidates(set);
        Select(overlap.view, overlap.points, sheetSet.GetSelectionMode(), candidates);
        set.MergeImpl(candidates);
    }
    catch (const OdError&)
    {
        // A viewport that fails costs only itself.
    }
    // Outside the try block, so that the start above is matched by an end after a failure too.
    set.OnSelectionEnded(false);
    // The filter is a borrowed pointer, and this set lives on in the results, so it must not keep
    // it.
    set.SetFilter(nullptr);
    set.ClearObjectFilters();
}
