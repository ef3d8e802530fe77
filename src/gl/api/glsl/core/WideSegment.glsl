in vec4 fColor;
in vec2 roundParam;
out vec4 resultColor;

void main()
{
    compute();
    if (dot(roundParam, roundParam) > 1.0001)
        discard;
    resultColor = fColor;
}
