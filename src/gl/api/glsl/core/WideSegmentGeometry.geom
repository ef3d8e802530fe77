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

vec2 onScreen(vec4 position)
{
    // A point behind the eye is cut off later; its place only has to be finite.
    return viewportMatrix * (position.w > 0.0 ? position.xy / position.w : position.xy);
}

// Every output is undefined after each vertex is emitted, so the length goes with each of them.
void emitRung(int end, vec2 extension, vec2 side, float along, float length)
{
    roundParam = vec2(along, 1.0);
    capsuleLength = length;
    emitShifted(end, extension + side);
    roundParam = vec2(along, -1.0);
    capsuleLength = length;
    emitShifted(end, extension - side);
}

void main()
{
    // The fragment stage measures the caps along the quad, so the quad must lie along the segment's picture; in
    // perspective that is not the direction of its ends before the division by w.
    bool bothInFront = gl_in[0].gl_Position.w > 0.0 && gl_in[1].gl_Position.w > 0.0;
    vec2 pixels = onScreen(gl_in[1].gl_Position) - onScreen(gl_in[0].gl_Position);
    vec2 front, side;
    segmentFrame(bothInFront ? pixels : clipPixels(), front, side);
    // Half a width along the segment, in pixels: the length is measured in its steps.
    vec2 halfStep = viewportMatrix * front;
    float stepSquared = dot(halfStep, halfStep);
    float length = stepSquared > 0.0 ? max(dot(pixels, halfStep) / stepSquared, 0.0) : 0.0;
    emitRung(0, -front, side, -1.0, length);
    emitRung(1, front, side, length + 1.0, length);
    EndPrimitive();
}
