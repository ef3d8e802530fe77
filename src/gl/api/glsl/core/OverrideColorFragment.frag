uniform vec4 overrideColor;
out vec4 resultColor;

void main()
{
    resultColor = overrideColor;
}
