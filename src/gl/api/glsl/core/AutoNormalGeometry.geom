// Lights each triangle flat with its own geometric normal.
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;

#include "core/Material.glsl"
#include "core/Lights.glsl"

uniform mat4 projMat;
in vec4 gColor[];
out vec4 frontColor;
out vec4 backColor;

void main()
{
    vec3 first = gl_in[0].gl_Position.xyz;
    vec3 normal = normalize(cross(gl_in[1].gl_Position.xyz - first, gl_in[2].gl_Position.xyz - first));
    Surface surface = Surface(ambientOf(gColor[0]), diffuseOf(gColor[0]), uSpecularMaterial);
    vec4 front = litColor(normal, surface);
    vec4 back = litColor(-normal, surface);
    for (int i = 0; i < 3; ++i)
    {
        frontColor = front;
        backColor = back;
        gl_Position = projMat * gl_in[i].gl_Position;
        EmitVertex();
    }
    EndPrimitive();
}
