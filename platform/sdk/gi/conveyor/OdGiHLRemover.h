/// The conveyor node that removes the lines that faces hide. It looks down the z axis: a greater z is nearer.
#pragma once

#include "sdk/gi/OdGiSubEntityTraits.h"
#include "sdk/gi/conveyor/OdGiSimplifyingNode.h"

#include <array>

/// Off at first. It keeps lines and faces until its draw context ends the pass, and then hands on the visible parts
/// of the lines, each with the traits and the draw state that it came with. Faces only hide; filled areas of the
/// drawing, filled text and images go on at once.
class OdGiHLRemover : public OdGiEdgeSimplifyingNode, public OdGiDeferredOutput
{
public:
    ODRX_DECLARE_MEMBERS(OdGiHLRemover);
    OdGiHLRemover() : OdGiEdgeSimplifyingNode(false) {}

    void flush() override;

    using OdGiEdgeSimplifyingNode::polylineOut;
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override;
    void triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal) override;

private:
    struct Line
    {
        std::vector<OdGePoint3d> points;
        OdGiSubEntityTraitsData traits;
        OdUInt64 drawState = 0;
    };

    bool handsOnAreas() const override;
    void holdBack();

    std::vector<Line> m_lines;
    std::vector<std::array<OdGePoint3d, 3>> m_triangles;
};

using OdGiHLRemoverPtr = OdSmartPtr<OdGiHLRemover>;
