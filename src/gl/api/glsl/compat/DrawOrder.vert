// The order value travels as the fog coordinate. The fragment stage is fixed function.
#include "shared/DrawOrderDepth.glsl"

uniform vec4 params;
uniform vec4 lift;

void main()
{
    gl_Position = gl_ProjectionMatrix * placeInDrawOrder(gl_ModelViewMatrix * gl_Vertex, gl_FogCoord, params, lift);
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
}
