// Lights each triangle flat with its own geometric normal.
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;

#include "core/Material.glsl"
#include "core/Lights.glsl"

uniform mat4 projMat;
in vec4 gColor[];
out vec4 frontColor;
out vec4 backColor;

/// Whether the triangle winds counter-clockwise on the screen, which is the side towards which its normal points.
/// gl_FrontFacing cannot tell it: under a mirroring transform the layer makes the clockwise side the front one.
bool windsCounterClockwise(vec4 first, vec4 second, vec4 third)
{
    return determinant(mat3(first.xyw, second.xyw, third.xyw)) >= 0.0;
}

void main()
{
    vec3 first = gl_in[0].gl_Position.xyz;
    vec3 normal = normalize(cross(gl_in[1].gl_Position.xyz - first, gl_in[2].gl_Position.xyz - first));
    vec4 corners[3] = vec4[3](projMat * gl_in[0].gl_Position, projMat * gl_in[1].gl_Position,
                              projMat * gl_in[2].gl_Position);
    // Both sides are lit, so the one that is seen is lit with the normal that points at the eye.
    vec3 seenNormal = windsCounterClockwise(corners[0], corners[1], corners[2]) ? normal : -normal;
    Surface surface = Surface(ambientOf(gColor[0]), diffuseOf(gColor[0]), uSpecularMaterial);
    vec4 seen = litColor(seenNormal, surface);
    for (int i = 0; i < 3; ++i)
    {
        frontColor = seen;
        backColor = seen;
        gl_Position = corners[i];
        EmitVertex();
    }
    EndPrimitive();
}
