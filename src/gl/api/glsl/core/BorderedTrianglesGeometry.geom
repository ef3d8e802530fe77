layout(triangles) in;
layout(triangle_strip, max_vertices = 6) out;

#include "shared/GrownTriangle.glsl"

in vec4 vertexColor[];
out vec4 fColor;

void emitCorner(int corner, vec2 shift)
{
    gl_Position = gl_in[corner].gl_Position + vec4(shift, 0.0, 0.0);
    fColor = vertexColor[corner];
    EmitVertex();
}

void main()
{
    emitGrownTriangle(gl_in[0].gl_Position, gl_in[1].gl_Position, gl_in[2].gl_Position);
}
