// Widens a segment and extends it by half its width at both ends, where the fragment stage cuts out round caps.
layout(lines) in;
layout(triangle_strip, max_vertices = 8) out;

#include "core/WideSegmentFrame.glsl"

out vec2 roundParam;

void emitRung(int end, vec2 extension, vec2 side, float capParam)
{
    roundParam = vec2(capParam, 1.0);
    emitShifted(end, extension + side);
    roundParam = vec2(capParam, -1.0);
    emitShifted(end, extension - side);
}

void main()
{
    vec2 front, side;
    segmentFrame(front, side);
    emitRung(0, -front, side, 1.0);
    emitRung(0, vec2(0.0), side, 0.0);
    emitRung(1, vec2(0.0), side, 0.0);
    emitRung(1, front, side, 1.0);
    EndPrimitive();
}
