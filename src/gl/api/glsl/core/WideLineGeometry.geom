// Widens a segment to a rectangle that ends flat at its vertices.
layout(lines) in;
layout(triangle_strip, max_vertices = 4) out;

#include "core/WideSegmentFrame.glsl"

void main()
{
    vec2 front, side;
    segmentFrame(clipPixels(), front, side);
    emitShifted(0, side);
    emitShifted(0, -side);
    emitShifted(1, side);
    emitShifted(1, -side);
    EndPrimitive();
}
