// Half a line width along and across the input segment, in clip space.
uniform mat2 viewportMatrix;
uniform mat2 viewportMatrixInverse;
uniform float lineWidth;
in vec4 vertexColor[];
out vec4 fColor;

// The difference of the ends before the division by w, in pixels.
vec2 clipPixels()
{
    return viewportMatrix * (gl_in[1].gl_Position - gl_in[0].gl_Position).xy;
}

// Along and across `pixels`, the segment's run on the screen.
void segmentFrame(vec2 pixels, out vec2 front, out vec2 side)
{
    // A segment of no length has no direction, but its round caps still make a dot.
    vec2 direction = dot(pixels, pixels) > 0.0 ? normalize(pixels) : vec2(1.0, 0.0);
    front = viewportMatrixInverse * direction * lineWidth * 0.5;
    side = viewportMatrixInverse * vec2(-direction.y, direction.x) * lineWidth * 0.5;
}

// A point shifted by `shift` pixels' worth of clip space, which the division by w brings back to those pixels.
void emitAt(vec4 position, vec4 colour, vec2 shift)
{
    gl_Position = position + position.w * vec4(shift, 0.0, 0.0);
    fColor = colour;
    EmitVertex();
}

void emitShifted(int end, vec2 shift)
{
    emitAt(gl_in[end].gl_Position, vertexColor[end], shift);
}
