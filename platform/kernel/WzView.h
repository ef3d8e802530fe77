#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/gs/OdGsView.h"

class CWzFiler;
class CWzGsDumpContext;
class CWzPicture;
class CWzPictureImpl;
class CWzVectorizeDevice;
class CWzViewReactor;
class CWzViewportSnapShot;
class OdGeBoundBlock3d;
class OdGeExtents3d;
class OdGePlane;
class QPainterPath;
class QPoint;
class QPointF;

/// A view as the application sees it: one tiled viewport, one paper-space viewport or the sheet of a layout.
/// Adds point conversions, extents, outlines and a camera history to the SDK's view.
class CWzView : public OdGsView
{
public:
    ODRX_DECLARE_MEMBERS(CWzView);

    /// From the eye coordinates of a paper-space viewport to its sheet; the identity for any other object.
    static OdGeMatrix3d EyeToPaperSpace(const OdDbObjectId& viewportId);

    virtual CWzVectorizeDevice* GetWzVectorizeDevice() = 0;
    virtual const CWzVectorizeDevice* GetWzVectorizeDevice() const = 0;

    // The outline on the device and on the UCS plane. The external one is a pixel wider on every side.
    virtual const QPainterPath& GetViewportInternalRegion() const = 0;
    virtual const QPainterPath& GetViewportExternalRegion() const = 0;
    virtual const OdArray<OdGePoint3d>& GetViewportInternalRegionWCS() const = 0;
    virtual const OdArray<OdGePoint3d>& GetViewportExternalRegionWCS() const = 0;

    /// True for an auxiliary view that the device made while updating. It is never the sheet's view.
    virtual bool IsOverall() const = 0;
    /// True for the view that shows the sheet of a paper layout.
    virtual bool IsPaperSpaceOverall() const = 0;
    virtual bool IsActive() const = 0;

    /// Goes back to the camera at the start of the last transaction; false when there is none left.
    virtual bool SetPreviousData() = 0;
    virtual void StartTransaction() = 0;
    /// Writes the camera into the viewport object.
    virtual void EndTransaction() = 0;
    virtual bool InsideTransaction() const = 0;

    // Conversions between screen (SCS), eye (view) and world coordinates. Those that can fail answer the
    // application's result codes and then leave the result untouched.
    virtual int PointToWCS(const QPointF& screenPoint, const OdGePlane& plane, OdGePoint3d& worldPoint) const = 0;
    virtual int PointToWCS(const OdGsDCPoint& screenPoint, const OdGePlane& plane, OdGePoint3d& worldPoint) const = 0;
    virtual int PointToWCSOnUCS(const OdGePoint2d& screenPoint, OdGePoint3d& worldPoint) const = 0;
    virtual int PointToWCSOnUCS(const OdGePoint3d& screenPoint, OdGePoint3d& worldPoint) const = 0;
    virtual int PointToWCSOnUCS(const OdGsDCPoint& screenPoint, OdGePoint3d& worldPoint) const = 0;
    virtual int PointToSCS(const OdGePoint3d& worldPoint, QPointF& screenPoint) const = 0;
    virtual int PointToSCS(const OdGePoint3d& worldPoint, QPoint& screenPoint) const = 0;
    virtual int PointToSCS(const OdGePoint3d& worldPoint, OdGsDCPoint& screenPoint) const = 0;
    virtual int PointToView(const OdGePoint2d& screenPoint, OdGePoint2d& viewPoint) const = 0;
    virtual int PointToView(const OdGsDCPoint& screenPoint, OdGePoint2d& viewPoint) const = 0;
    virtual OdGeMatrix3d EyeToPaperSpace() const = 0;
    virtual OdGeMatrix3d PaperSpaceToEye() const = 0;

    virtual std::int16_t GetCadWindowId() const = 0;
    /// The camera before the last change.
    virtual const CWzViewportSnapShot* GetPreviousViewSettings() const = 0;
    /// The field as it was set, before it is fitted to the window.
    virtual OdGeVector2d GetReferenceField() const = 0;
    /// Takes position, target, up vector, reference field, lens length and projection from a snapshot as they are:
    /// nothing is checked, the view is not invalidated and no reactor is told. Cached matrices are dropped.
    virtual void RestoreCamera(const CWzViewportSnapShot& snapshot) = 0;
    virtual void AddViewReactor(CWzViewReactor* reactor) = 0;
    virtual void RemoveViewReactor(CWzViewReactor* reactor) = 0;
    virtual void SetElevation(double elevation) = 0;
    virtual double Elevation() const = 0;
    virtual bool IsRectangular() const = 0;

    virtual bool ViewExtentsWCS(OdGeBoundBlock3d& extents) const = 0;
    /// Fits a world box into the view, or with null everything that the view draws.
    virtual bool ZoomExtentsWCS(const OdGeBoundBlock3d* extents = nullptr) = 0;

    virtual void EnterDragMode() = 0;
    virtual bool IsDragging() const = 0;
    virtual void LeaveDragMode() = 0;

    /// The world box of what the view draws; empty when there is nothing, or when `abort` is raised meanwhile.
    virtual OdGeExtents3d GetRealExtents(const volatile bool* abort = nullptr) const = 0;
    /// The same in eye coordinates, with the drawing's limits standing in for an empty drawing.
    virtual bool GetGeomExtents(OdGeBoundBlock3d& extents, const volatile bool* abort = nullptr) const = 0;

    // Set around interactive navigation, so that updates may take short cuts
    virtual void SetPanMode(bool on) = 0;
    virtual bool IsPanMode() const = 0;
    virtual void SetZoomMode(bool on) = 0;
    virtual bool IsZoomMode() const = 0;
    virtual void SetOrbitMode(bool on) = 0;
    virtual bool IsOrbitMode() const = 0;
    virtual bool IsPreviousVectorizationAborted() const = 0;

    /// The unit vector from the target towards the camera.
    virtual OdGeVector3d viewDir() const = 0;
    virtual double focalLength() const = 0;
    virtual OdGeMatrix3d getWorldToEyeTransform() const = 0;
    virtual OdGeMatrix3d getEyeToWorldTransform() const = 0;
    virtual OdGeMatrix3d getEyeToScreenMatrix() const = 0;
    /// The chord error, in world units, that cannot be seen at a point. It is the same for every `OdGiDeviationType`.
    virtual double GetDeviation(int deviationType, const OdGePoint3d& worldPoint) const = 0;

    // The view's rectangle in device pixels, y pointing down; "visible" is the part that lies on the device
    virtual void screenRect(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const = 0;
    virtual void screenRect(OdGsDCPoint& lowerLeft, OdGsDCPoint& upperRight) const = 0;
    virtual OdGsDCRectDouble visibleScreenRect() const = 0;
    virtual OdGsDCRectDouble visibleScreenRectInViewCoordinates() const = 0;
    virtual double screenWidth() const = 0;
    virtual double screenHeight() const = 0;
    virtual int visibleWidth() const = 0;
    virtual int visibleHeight() const = 0;

    virtual OdDbObjectId viewportObjectId() const = 0;
    virtual CWzPicture* GetWzPicture() = 0;
    virtual const CWzPicture* GetWzPicture() const = 0;
    virtual OdGeMatrix3d GetCorrectionScreenMatrix() const = 0;
    virtual std::uint32_t numDrawables() const = 0;
    virtual OdSmartPtr<OdGiDrawable> drawableAt(std::uint32_t index) const = 0;

    /// Whether the field is widened to the shape of the screen rectangle.
    virtual bool IsFieldAspectMaintained() const = 0;
    virtual void SetFieldAspectMaintained(bool maintained) = 0;
    virtual void InvalidateViewportRegion() = 0;
    virtual CWzPictureImpl* GetWzPictureImpl() const = 0;
    /// The picture of the last pass that was not interrupted.
    virtual CWzPictureImpl* GetWzLastCompletePictureImpl() const = 0;
    virtual std::uint32_t GetDrawableCount() const = 0;
    virtual OdSmartPtr<OdGiDrawable> GetDrawableAt(std::uint32_t index) const = 0;
    virtual void removeViewportClipRegion() = 0;
    virtual OdGeMatrix3d perspectiveMatrix() const = 0;
    virtual bool isViewportOnScreen() const = 0;

    /// The record names drawables by address, so it is good for this process only.
    virtual OdResult Save(CWzFiler* filer) const = 0;
    virtual OdResult Load(CWzFiler* filer, CWzGsDumpContext* dumpContext) = 0;
};

using CWzViewPtr = OdSmartPtr<CWzView>;
