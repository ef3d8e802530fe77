#pragma once

#include "gl/context/WzGLContext.h"

#include <QObject>
#include <QRectF>

class CWzQGLContext;
class QImage;
class QPainter;

/// Brings a shaded view onto a printer or into a bitmap: draws the pass into the calling thread's off-screen GL
/// context, reduced to the texture size limit if need be, and paints the result. Does not own the painter.
class WZRENDER_EXPORT CWzGLPrintContext : public QObject, public CWzGLContext
{
    Q_OBJECT

public:
    explicit CWzGLPrintContext(QPainter* painter);

    /// Throws OdError when no off-screen context can be had.
    void BeginUpdate(const CWzViewDrawInfo& info) override;
    void EndUpdate() override;
    void ClearBackground(std::uint32_t color) override;
    /// The views of a bitmap device keep no recordings.
    void ClearRecording(CWzPicture&) override {}

    // Paper shows the corners of the shared unit circles, so curves are always tessellated.
    void DrawCachedCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, int pixels,
                          OdGsMarker marker, bool inOutputSpace) override;
    void DrawCachedArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweep, int pixels, OdGsMarker marker,
                       bool inOutputSpace) override;

    OdGeMatrix3d GetGlViewportMatrix(const CWzViewDrawInfo* info) const override;
    /// The off-screen one during a pass; otherwise that of the active document's window, if it has one.
    CWzGLPlatformContextImpl* GetGLPlatformContext() const override;
    bool IsRealCoreprofile() const override;

    static bool IsPrintDebuggingEnabled();
    /// The corners of the device's plot area in the output coordinates of the pass; none without one, or in
    /// perspective.
    std::vector<OdGePoint3d> GetPlottableAreaViewportPts();

private:
    std::optional<QRectF> GetPlotArea() const;
    void PaintPicture(const QImage& picture);

    QPainter* const m_painter;
    CWzQGLContext* m_offscreenContext = nullptr;
    double m_reduction = 1.0; ///< Device pixels for each pixel of the pass.
};
