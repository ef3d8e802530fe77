#define MAX_VERTICES 6
#include "compat/TriangleStage.glsl"
#include "shared/GrownTriangle.glsl"

void emitCorner(int corner, vec2 shift)
{
    gl_Position = POSITION_IN(corner) + vec4(shift, 0.0, 0.0);
    EmitVertex();
}

void main()
{
    emitGrownTriangle(POSITION_IN(0), POSITION_IN(1), POSITION_IN(2));
}
