// Grows a triangle outward by half the border thickness, which is given in pixels.
uniform mat2 viewportMatrix;
uniform mat2 viewportMatrixInverse;
uniform float borderThickness;

// Defined by the including stage: emits a vertex that belongs to the triangle's given corner.
void emitCorner(int corner, vec2 shift);

vec3 pixelDirection(vec4 from, vec4 to)
{
    return vec3(normalize(viewportMatrix * (to - from).xy), 0.0);
}

vec2 sideShift(vec3 direction, vec3 winding)
{
    return viewportMatrixInverse * normalize(cross(direction, winding)).xy * borderThickness * 0.5;
}

vec2 endShift(vec3 direction)
{
    return viewportMatrixInverse * direction.xy * borderThickness * 0.25;
}

void emitGrownTriangle(vec4 a, vec4 b, vec4 c)
{
    vec3 ab = pixelDirection(a, b);
    vec3 bc = pixelDirection(b, c);
    vec3 ca = pixelDirection(c, a);
    vec3 winding = cross(ca, ab);

    emitCorner(0, sideShift(ab, winding) - endShift(ab));
    emitCorner(1, sideShift(ab, winding) + endShift(ab));
    emitCorner(0, sideShift(ca, winding) + endShift(ca));
    emitCorner(1, sideShift(bc, winding) - endShift(bc));
    emitCorner(2, sideShift(ca, winding) - endShift(ca));
    emitCorner(2, sideShift(bc, winding) + endShift(bc));
    EndPrimitive();
}
