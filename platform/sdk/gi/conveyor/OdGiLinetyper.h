/// The conveyor node that cuts lines and curves into the dashes of the current linetype, in eye space.
#pragma once

#include "sdk/gi/OdGiLinetypeTraits.h"
#include "sdk/gi/conveyor/OdGiSimplifyingNode.h"

class OdGiViewport;

/// Whether a pattern of that length, in eye space, is too fine to show in the viewport, so that its lines are drawn
/// continuous. Whatever dashes a line, this node or a renderer of its own, decides so, and the picture does not
/// depend on which of them dashed it.
bool odgiIsLinetypeTooFine(double patternLength, const OdGiViewport& viewport);

/// On at first. The pattern starts at the start of each polyline or curve. Text and filled areas are never dashed,
/// nor is what lies far outside the view. The wide segments of a polyline are filled areas, which the polyline's
/// simplifier cuts into the dashes that the node gives it.
class OdGiLinetyper : public OdGiEdgeSimplifyingNode
{
public:
    OdGiLinetyper() : OdGiEdgeSimplifyingNode(true) {}

    /// Takes the pattern and the factor for its lengths.
    void setLinetype(const OdGiLinetypeTraits& linetype, double scale);
    /// Both tell of the current linetype, whether or not the node is on. The length is the scaled one.
    bool isContinuous() const { return m_dashes.empty(); }
    double patternLength() const { return m_patternLength; }
    /// Whether the lines that reach the node now leave it cut into dashes, whose ends are the pattern's and not
    /// the line's.
    bool cutsIntoDashes() const { return enabled() && !isTooFine(); }
    /// Cuts a stretch as long as that into the dashes and dots of the pattern, from `phase` into it, and moves the
    /// phase on; whether or not the node is on, for a stage that dashes what the node does not see. A pattern too
    /// fine to show leaves the stretch whole.
    void cutIntoDashes(double length, double& phase, OdGiDashSink& sink) const;
    /// The wide segments of polylines are filled areas, which reach the node only whole.
    void wideSegmentDashes(double length, OdGiDashSink& sink) override;

    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 fromIndex,
                   OdUInt32 numSegs) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* message,
                  OdInt32 length, bool raw, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override;
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, int shapeNumber,
                   const OdGiTextStyle* style, const OdGeVector3d* extrusion) override;
    using OdGiEdgeSimplifyingNode::polylineOut;
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;

private:
    bool isBypassed() const override { return !enabled() || isContinuous(); }
    /// Filled areas are never dashed.
    bool handsOnAreas() const override { return fillMode(); }
    bool isTooFine() const;
    void dashInfiniteLine(const OdGePoint3d& base, const OdGePoint3d& through, double from);
    void dashSegment(const OdGePoint3d& start, const OdGePoint3d& end);
    void dashStretch(const OdGePoint3d& start, const OdGeVector3d& direction, double from, double to);
    void extendDash(const OdGePoint3d& start, const OdGePoint3d& end);
    void endDash();
    void drawTexts(std::size_t dashIndex, const OdGePoint3d& position, const OdGeVector3d& direction);

    std::vector<double> m_dashes;
    std::vector<OdGiLinetypeText> m_texts;
    double m_scale = 1.0;
    double m_patternLength = 0.0;
    /// How far into the pattern the next segment starts.
    double m_phase = 0.0;
    bool m_keepsPhase = false;
    /// The dash being drawn, which may turn corners.
    std::vector<OdGePoint3d> m_dash;
};
