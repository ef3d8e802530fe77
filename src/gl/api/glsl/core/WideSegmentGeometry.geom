// Widens a segment and extends it by half its width at both ends, where the fragment stage cuts out round caps. One
// quad carries the whole capsule, since the processor-side rasterisers that draw many selected lines pay for every
// triangle far more than for its pixels.
layout(lines) in;
layout(triangle_strip, max_vertices = 4) out;

#include "core/WideSegmentFrame.glsl"

// Along the segment in half widths from its first end, and across it from -1 to 1.
noperspective out vec2 roundParam;
// The segment's length in half widths, beyond which the far cap begins.
flat out float capsuleLength;

// An end behind the eye, or this near it for the other end's w, moves along the segment to that nearness. Its
// picture then lies far off the screen, where the clipper cuts the quad, but the caps are measured along the part
// that shows. The share keeps that far end within the reach of the fragment stage's precision.
const float kNearestShareOfW = 1.0e-4;

vec4 ends[2];
vec4 endColours[2];

// False when the whole segment is behind the eye.
bool takePartInFront()
{
    float nearest = kNearestShareOfW * max(gl_in[0].gl_Position.w, gl_in[1].gl_Position.w);
    if (nearest <= 0.0)
        return false;
    for (int end = 0; end < 2; ++end)
    {
        vec4 here = gl_in[end].gl_Position;
        vec4 there = gl_in[1 - end].gl_Position;
        float share = here.w < nearest ? (nearest - here.w) / (there.w - here.w) : 0.0;
        ends[end] = mix(here, there, share);
        endColours[end] = mix(vertexColor[end], vertexColor[1 - end], share);
    }
    return true;
}

vec2 onScreen(vec4 position)
{
    return viewportMatrix * (position.xy / position.w);
}

// Every output is undefined after each vertex is emitted, so the length goes with each of them.
void emitRung(int end, vec2 extension, vec2 side, float along, float length)
{
    roundParam = vec2(along, 1.0);
    capsuleLength = length;
    emitAt(ends[end], endColours[end], extension + side);
    roundParam = vec2(along, -1.0);
    capsuleLength = length;
    emitAt(ends[end], endColours[end], extension - side);
}

void main()
{
    if (!takePartInFront())
        return;
    // The fragment stage measures the caps along the quad, so the quad must lie along the segment's picture; in
    // perspective that is not the direction of its ends before the division by w.
    vec2 pixels = onScreen(ends[1]) - onScreen(ends[0]);
    vec2 front, side;
    segmentFrame(pixels, front, side);
    // Half a width along the segment, in pixels: the length is measured in its steps.
    vec2 halfStep = viewportMatrix * front;
    float stepSquared = dot(halfStep, halfStep);
    float length = stepSquared > 0.0 ? max(dot(pixels, halfStep) / stepSquared, 0.0) : 0.0;
    emitRung(0, -front, side, -1.0, length);
    emitRung(1, front, side, length + 1.0, length);
    EndPrimitive();
}
