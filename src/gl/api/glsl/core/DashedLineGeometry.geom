// Measures each segment in repeats of the 16-bit line stipple, from where the stipple lies on the screen rather than
// from the segment's first end: segments that cover each other, such as the edge of two faces drawn once each way,
// then show the same dashes, and a gap of one cannot open where the other is dashed.
layout(lines) in;
layout(line_strip, max_vertices = 2) out;

uniform mat4 viewportMatrix;
uniform float factor;
in vec4 vertexColor[];
out vec4 fColor;
noperspective out float fDashParam;

vec2 inWindow(vec4 position)
{
    // A point behind the eye is cut off later; its place only has to be finite.
    vec4 projected = position.w > 0.0 ? vec4(position.xyz / position.w, 1.0) : position;
    return (viewportMatrix * projected).xy;
}

void emitEnd(int end, float dashParam)
{
    gl_Position = gl_in[end].gl_Position;
    fColor = vertexColor[end];
    fDashParam = dashParam;
    EmitVertex();
}

void main()
{
    const float patternBits = 16.0;
    vec2 from = inWindow(gl_in[0].gl_Position);
    vec2 to = inWindow(gl_in[1].gl_Position);
    vec2 line = to - from;
    // The same way along the line whichever end comes first.
    vec2 along = line.x < 0.0 || (line.x == 0.0 && line.y < 0.0) ? -line : line;
    along /= max(length(along), 1e-6);
    float repeat = patternBits * factor;
    emitEnd(0, dot(from, along) / repeat);
    emitEnd(1, dot(to, along) / repeat);
    EndPrimitive();
}
