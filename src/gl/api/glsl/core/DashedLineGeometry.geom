// Measures each segment in repeats of the 16-bit line stipple.
layout(lines) in;
layout(line_strip, max_vertices = 2) out;

uniform mat4 viewportMatrix;
uniform float factor;
in vec4 vertexColor[];
out vec4 fColor;
out float fDashParam;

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
    vec2 line = (viewportMatrix * gl_in[1].gl_Position).xy - (viewportMatrix * gl_in[0].gl_Position).xy;
    emitEnd(0, 0.0);
    emitEnd(1, length(line) / patternBits / factor);
    EndPrimitive();
}
