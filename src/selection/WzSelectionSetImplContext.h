#pragma once

#include "selection/WzSelectionContour.h"
#include "views/context/WzGsMetafileContext.h"

#include <exception>

class CWzSelectionSetImplPrivate;
class CWzTemporarySet;

/// The draw context through which a contour selects. It is drawn into like a renderer, and tests each primitive against
/// the contour instead of painting it. For every level of block nesting it keeps where the entity being drawn has been
/// found, and when the cache closes that entity's record it reports a hit to the temporary set.
///
/// A crossing is reported at once. A window must know about all of an entity, whose records the spatial index visits
/// in any order or not at all, so its hits are confirmed when the whole space has been drawn.
class CWzSelectionSetImplContext final : public CWzGsMetafileContext
{
public:
    explicit CWzSelectionSetImplContext(bool allowAbort);

    /// Draws the view, under the painting lock, against a contour in world coordinates.
    void Select(const CWzView* view, const OdGePoint3dArray& contour, CWzSelectionSetImpl::WzSelectionMode mode,
                CWzTemporarySet& candidates);
    /// After a nested selection on a sheet: selects, into a set of its own, through each viewport under the contour.
    void SelectInViewports(const CWzView* sheet, const CWzSelectionSetImplPrivate& set,
                           OdArray<CWzSelectionSetImpl::PaperSpaceSelection>& results);

    bool CheckRegenAbort() const override;

    // What the cache asks and tells.
    int GetSelectionMode() const override { return m_pTempSet ? m_contour.GetTest() : kNoSelectionMode; }
    bool CheckSelectionBreakCriteria() const override;
    /// Whether an open sub-record, or one around it, needs no more drawing.
    bool CheckSelectionDecided(const CWzSubGsData* record) const;
    bool CheckSimpleFilters(const OdDbObjectId& id) override;
    bool IsCompletelyInsideSupported(CWzGsGroupedGeometry* geometry) const override;
    void SetInside(bool inside) override;
    void SetOutside(bool outside) override;
    void PushGsGeometry(CWzGsGroupedGeometry* geometry, CWzModifierTransformations* modifiers) override;
    void PopGsGeometry(CWzModifierTransformations* modifiers) override;
    void PushGsData(CWzGsData* record) override;
    void PopGsData() override;
    void PushSubGsData(CWzSubGsData* record) override;
    void PopSubGsData() override;

    // Primitives in model coordinates.
    void DrawPolyline(int count, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeExtents3d* extents,
                      OdGsMarker marker) override;
    /// A point is only a stand-in for something small; real ones come as polylines and indexed points.
    void DrawPoint(const OdGePoint3d&, std::uint32_t, bool) override {}
    void DrawBox(const OdGeExtents3d& box, std::uint32_t color, bool inOutputSpace) override;
    void DrawOwnerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiSelfGdiDrawable*, bool, bool) override;
    void DrawImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                   const OdGiRasterImage* image, const OdGePoint2d* boundary, std::uint32_t boundaryCount, bool, double,
                   double, double, const OdGePoint2dArray* extraPoints) override;
    void DrawCircle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    OdGsMarker marker) override;
    void DrawCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, OdGsMarker marker) override;
    void DrawCircularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end, OdGiArcType type,
                         OdGsMarker marker) override;
    void DrawCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweep, OdGiArcType type, OdGsMarker marker) override;
    void DrawEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                      OdGsMarker marker) override;
    void DrawTrianglesIndexed(CWzIndexedVertexData data, const OdGeExtents3d*, CWzModifierTransformations*) override;
    void DrawLinesIndexed(CWzIndexedVertexData data, const OdGeExtents3d*, CWzModifierTransformations*) override;
    void DrawMultiplePoints(CWzIndexedVertexData data, const OdGeExtents3d*, CWzModifierTransformations*) override;

    // What leaves the conveyor, in eye coordinates.
    using CWzGsMetafileContext::polylineOut;
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override;
    void triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                         bool transparency, double brightness, double contrast, double fade) override;

private:
    /// The entity being drawn in one block, or in the space.
    struct Level
    {
        CWzHit hit;
        /// Null while the entity is vectorised instead of drawn from the cache.
        CWzSubGsData* subRecord = nullptr;
        /// Set when something was found without a sub-record; `ids` then lead to the first thing found inside.
        bool decided = false;
        OdDbObjectIdArray ids;
    };

    /// The part of a pick contour that lies in a viewport, in the world coordinates of what that shows.
    struct ViewportContour;

    void DrawView(const CWzView& view, const OdGePoint3dArray& contour);
    void SelectInViewport(const ViewportContour& overlap, const CWzSelectionSetImplPrivate& sheetSet,
                          CWzSelectionSetImplPrivate& set);

    bool IsWindowTest() const { return m_contour.GetTest() == CWzSelectionContour::kWindowTest; }
    bool IsDecided(const CWzHit& hit) const;
    Level& CurrentLevel() { return m_levels.back(); }
    void Mark(const CWzHit& hit);
    void Mark(Level& level, const CWzHit& hit);
    OdDbObjectIdArray GetDrawablePath() const;
    void FinishEntity();
    void ConfirmWindowHits();
    void ReportLevels();
    void Report(std::span<const OdDbObjectId> path);
    void ReportNested(std::span<const OdDbObjectId> path);

    bool IsIgnored() const;
    bool BeginCurve(OdGsMarker marker);
    bool AreImagesFilled() const;
    OdGePoint2d ToViewPlane(const OdGePoint3d& eyePoint) const;
    void TestIndexed(const CWzIndexedVertexData& data);
    /// Tests a segment in eye coordinates; the parts beyond the reach area count as lying outside.
    void TestSegment(OdGePoint3d start, OdGePoint3d end, const OdGeExtents2d& reach);
    void TestInfiniteLine(const OdGePoint3d& first, const OdGePoint3d& second, bool isRay);

    /// Null between selections.
    CWzTemporarySet* m_pTempSet = nullptr;
    CWzSelectionContour m_contour;
    bool m_isNested = false;
    /// The eye's distance from the view plane; 0 in a parallel view.
    double m_focalLength = 0.0;
    bool m_filledArea = false;
    const bool m_isProduct;

    /// Outermost first. The first, for the space, is always there.
    std::vector<Level> m_levels;
    /// The markers found inside the current entity; kept for nested selection only.
    OdGsMarkerArray m_markerHits;
    /// The top-level sub-records whose hit flags a window has set.
    std::vector<CWzSubGsData*> m_pendingWindow;
    /// Reporting runs inside destructors, so what it throws waits here for the end of the pass.
    std::exception_ptr m_reportFailure;

    // Kept between uses, so that testing and reporting allocate nothing.
    std::vector<OdGePoint2d> m_projected;
    OdDbObjectIdArray m_path;
};
