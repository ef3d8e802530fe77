in vec4 vertexColor;
out vec4 resultColor;

void main()
{
    compute();
    vec2 radius = gl_PointCoord - vec2(0.5);
    if (dot(radius, radius) > 0.25)
        discard;
    resultColor = vertexColor;
}
