#include "shared/DrawOrderDepth.glsl"

uniform bool useOrder;
uniform float z_order;
uniform vec4 lift;

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    if (useOrder)
        eye = placeAtOrderDepth(eye, z_order, lift);
    gl_Position = gl_ProjectionMatrix * eye;
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
