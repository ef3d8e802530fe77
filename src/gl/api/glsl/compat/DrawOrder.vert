// The order value travels as the fog coordinate. The fragment stage is fixed function.
#include "shared/DrawOrderDepth.glsl"

uniform vec4 params;

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    eye.z = drawOrderDepth(eye.z, gl_FogCoord, params);
    gl_Position = gl_ProjectionMatrix * eye;
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
}
