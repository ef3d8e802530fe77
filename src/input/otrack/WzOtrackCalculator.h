#pragma once

#include "common/WzExport.h"
#include "kernel/WzEditorReactor.h"
#include "kernel/WzOtrackCurve.h"

#include <memory>
#include <vector>

class CWzInputPointManagerImpl;
class OdGePlane;

/// The geometry of object and polar tracking. For every calculation it builds the tracking curves of the manager's
/// acquired points anew, and reports the point on the curve nearest to the cursor, or the crossing of two.
/// It listens to the editor to know whether the running command has drawn a segment to measure polar angles from.
class WZRENDER_EXPORT CWzOtrackCalculator : public OdStaticRxObject<CWzEditorReactor>
{
public:
    /// The calculator owns them, until its next calculation.
    using Curves = std::vector<CWzOtrackCurve*>;

    explicit CWzOtrackCalculator(CWzInputPointManagerImpl* owner);
    ~CWzOtrackCalculator() override;
    CWzOtrackCalculator(const CWzOtrackCalculator&) = delete;
    CWzOtrackCalculator& operator=(const CWzOtrackCalculator&) = delete;

    /// Reports through the owner's `SetOtrackPointAndCurves`, if there is anything. The aperture is in pixels.
    void CalculateOtrackPoint(const OdGeTol& viewportTolerance, double aperture);
    /// The tracking curves that pass through the aperture around the cursor.
    void CalculateCurves(double aperture, Curves& candidates);
    /// Whether each tracked point also gets a line along the Z axis of the UCS.
    void SetZLineEnabled(bool enabled) { m_isZLineEnabled = enabled; }

    void sysVarChanged(OdDbDatabase*, const OdString& name) override;
    void commandWillStart(OdEdCommand*, OdEdCommandContext*) override { m_hasLastAngleChanged = false; }
    void commandEnded(OdEdCommand*, OdEdCommandContext*) override { m_hasLastAngleChanged = false; }
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override
    {
        commandEnded(command, context);
    }
    void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override { commandEnded(command, context); }

private:
    const CWzView& View() const;
    const CWzDatabase& Database() const;
    OdGeVector3d WorkingNormal() const;
    /// Ortho mode is on, and there is a base point for it to hold the cursor to.
    bool IsOrthoConstrained() const;

    // Building the curves
    template <class Curve, class... Arguments>
    void Add(const Arguments&... arguments)
    {
        m_curves.push_back(std::make_unique<Curve>(arguments...));
    }
    void AddCurvesOf(const CWzOsnapPoint& acquired);
    void AddPolarLines(const CWzOsnapPoint& point);
    std::vector<double> GetPolarAngles() const;
    static std::vector<double> GetAdditionalPolarAngles();
    void AddBasePointLine(const CWzOsnapPoint& acquired);
    void AddExtensionCurves(const OdGePlane& plane, const OdGeVector3d& viewDirection, const CWzOsnapPoint& acquired);
    void AddPolylineExtensions(const OdDbCurve& curve, const OdGePlane& plane, const OdGeVector3d& viewDirection,
                               const CWzOsnapPoint& acquired);
    void AddParallelLines(const OdGePoint3dArray& basePoints, const CWzOsnapPoint& acquired);
    void AddPerpendicularLines(const OdGePoint3dArray& basePoints, const CWzOsnapPoint& acquired);
    /// The zero vector for a curve that is no line, ray or construction line.
    static OdGeVector3d GetLinearDirection(const OdDbCurve& curve);

    // Choosing among them
    void CollectCurvesInAperture(double aperture, Curves& candidates) const;
    void RemoveCoincidentCurves(Curves& candidates) const;
    bool IsSameLine(const CWzOtrackCurve& a, const CWzOtrackCurve& b) const;
    static bool CompareCursorDistance(const CWzOtrackCurve* a, const CWzOtrackCurve* b);
    /// Sorts the candidates, and answers the one that crosses the nearest at the point; null when none does.
    const CWzOtrackCurve* FindCrossing(Curves& candidates, OdGePoint3d& point) const;
    bool IntersectOnScreen(CWzOtrackCurve& nearest, CWzOtrackCurve& other, OdGePoint3d& point) const;

    // The cursor's point on one curve. These also set the curve's cursor distance.
    bool CalculateCurvePoint(CWzOtrackCurve& curve, OdGePoint3d& point) const;
    bool ProjectCursorOnCurve(CWzOtrackCurve& curve, OdGePoint3d& point) const;
    bool CalculateViewCurvePoint(CWzOtrackCurve& line, OdGePoint3d& point) const;
    bool CalculateOrthoCurvePoint(CWzOtrackCurve& curve, OdGePoint3d& point) const;
    /// Steps back to a whole multiple of the distance from the acquired point.
    static OdGePoint3d SnapAlongCurve(const OdGePoint3d& point, const CWzOtrackCurve& curve, double distance);

    CWzInputPointManagerImpl* const m_owner;
    std::vector<std::unique_ptr<CWzOtrackCurve>> m_curves;
    OdGeTol m_tolerance;
    bool m_isZLineEnabled = true;
    bool m_hasLastAngleChanged = false; ///< Since the running command began.
};
